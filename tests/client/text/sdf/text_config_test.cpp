/*
 * Loads a template with two text controllers, one with custom fields and one with none, and checks
 * the values on an instance of it.
 */
#include "client/text/sdf/text_config.h"
#include "engine/scene/scene_file.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

using TextStyleData = ToolkitTest;

// The tools' style data travels in templates: a text's controller keeps its custom style, and an unset kind is 2.
TEST_F(TextStyleData, AControllerKeepsItsStyleThroughATemplate) {
    const Ref<SceneObject> loaded = SceneFile::LoadTemplate(R"({"object": {"id": 1, "name": "Title",
        "components": [
          {"id": 2, "type": "Client.GameFrameWork.SdfTextController",
           "fields": {"textKey": "title", "isCustom": true, "customOutLinePix": 2, "customOutLineColor": "FF0000"}},
          {"id": 3, "type": "Client.GameFrameWork.SdfTextController", "fields": {}}]}})",
                                                            "title.prefab");
    // The checks read the copy, so the fields have to survive both loading and instantiating.
    const Ref<SceneObject> title = SceneObject::Instantiate(*loaded, &root->transform());
    const auto controllers = title->GetComponents<SdfTextController>();
    // Asserted, since the lines below index both controllers.
    ASSERT_EQ(controllers.size(), 2u);
    EXPECT_EQ(controllers[0]->textKey, "title");
    EXPECT_TRUE(controllers[0]->isCustom);
    EXPECT_EQ(controllers[0]->customOutLinePix, 2);
    EXPECT_EQ(controllers[0]->customOutLineColor, "FF0000");
    // Neither controller names this field in the template, so the default shows even beside custom
    // values.
    EXPECT_EQ(controllers[0]->customTextType, 2);
    EXPECT_FALSE(controllers[1]->isCustom);
    EXPECT_EQ(controllers[1]->customTextType, 2);
}

}  // namespace
