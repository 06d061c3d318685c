#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/assets/atlas/web_loading_ui.h"
#include "client/ui/lists/simple_layout.h"
#include "client/ui/lists/ui_simple_list.h"
#include "client/ui/lists/ui_table_simple.h"
#include "client/ui/lists/widget_get_rect.h"
#include "client/ui/render_queue/render_queue_manage.h"
#include "engine/scene/scene_file.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

using Templates = ToolkitTest;

// Window templates carry these components with their settings and references.
TEST_F(Templates, ListLayoutQueueAndIndicatorComponentsSurviveASavedTemplate) {
    Ref<SceneObject> prefab = SceneObject::CreateTemplate("Window");
    prefab->AddComponent<WidgetPanel>();
    Ref<SceneObject> cells = SceneObject::Create("cells");
    cells->transform().SetParent(&prefab->transform(), false);
    auto* list = prefab->AddComponent<UISimpleList>();
    list->cellContainer = cells.get();
    list->interval = 45;
    auto* table = cells->AddComponent<UITableSimple>();
    table->sizeList = {10, 20};
    table->arrangement = UITableSimple::Arrangement::Vertical;
    table->Tag = 3;
    auto* layout = prefab->AddComponent<SimpleLayoutContainer>();
    layout->Gap = {4, 5};
    layout->layoutType = SimpleLayoutContainer::LayoutType::HorizontalRevert;
    auto* rect = prefab->AddComponent<WidgetGetRect>();
    rect->pivot = WidgetPivot::TopRight;
    rect->SetIsDo(false);
    rect->LastTrans = &cells->transform();
    auto* queue = cells->AddComponent<RenderQueueManage>();
    queue->depth = 7;
    queue->isUpdatePanelAlpha = true;
    auto* indicator = prefab->AddComponent<WebLoadingUI>();
    indicator->lessTime = 250;

    const std::string text = SceneFile::SaveTemplate(*prefab);
    Ref<SceneObject> loaded = SceneFile::LoadTemplate(text, "window.prefab");
    Ref<SceneObject> window = SceneObject::Instantiate(*loaded, &root->transform());
    SceneObject* copyCells = window->transform().Find("cells")->object();
    auto* copyList = window->GetComponent<UISimpleList>();
    EXPECT_EQ(copyList->cellContainer.get(), copyCells);
    EXPECT_EQ(copyList->interval, 45);
    auto* copyTable = copyCells->GetComponent<UITableSimple>();
    EXPECT_EQ(copyTable->sizeList, (std::vector<float>{10, 20}));
    EXPECT_EQ(copyTable->arrangement, UITableSimple::Arrangement::Vertical);
    EXPECT_EQ(copyTable->Tag, 3);
    EXPECT_EQ(window->GetComponent<SimpleLayoutContainer>()->Gap, (Vector2Int{4, 5}));
    EXPECT_EQ(window->GetComponent<SimpleLayoutContainer>()->layoutType,
              SimpleLayoutContainer::LayoutType::HorizontalRevert);
    EXPECT_EQ(window->GetComponent<WidgetGetRect>()->pivot, WidgetPivot::TopRight);
    EXPECT_FALSE(window->GetComponent<WidgetGetRect>()->isDo());
    EXPECT_EQ(window->GetComponent<WidgetGetRect>()->LastTrans.get(), &copyCells->transform());
    auto* copyQueue = copyCells->GetComponent<RenderQueueManage>();
    EXPECT_EQ(copyQueue->depth, 7);
    EXPECT_TRUE(copyQueue->isUpdatePanelAlpha);
    EXPECT_EQ(copyQueue->panel.get(), window->GetComponent<WidgetPanel>()) << "found when created";
    EXPECT_EQ(window->GetComponent<WebLoadingUI>()->lessTime, 250);
}

}  // namespace
