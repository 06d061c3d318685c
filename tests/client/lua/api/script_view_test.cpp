#include <gtest/gtest.h>

#include "client/lua/api/script_view.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/scene/scene_manager.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::Rect;

class ScriptViewTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override { Engine::SceneManager::UnloadAll(); }
};

bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F(ScriptViewTest, WidgetRectangles) {
    EXPECT_TRUE(Same(ScriptView::GetWidgetFun(nullptr), {0, 0, 1, 1}));

    // From the widget's corners: its centre less half a unit, and its size.
    Engine::Ref<Engine::SceneObject> go = Engine::SceneObject::Create("sprite");
    auto* widget = go->AddComponent<WidgetSprite>();
    widget->SetDimensions(100, 40);
    widget->SetPivot(WidgetPivot::BottomLeft);
    const Rect rect = ScriptView::GetWidgetFun(go.get());
    EXPECT_TRUE(Same(rect, {49.5f, 19.5f, 100, 40})) << rect.x << ", " << rect.y << ", " << rect.width;

    // Neither a widget nor a sprite: the bounds of the widgets below, here none.
    Engine::Ref<Engine::SceneObject> empty = Engine::SceneObject::Create("empty");
    EXPECT_TRUE(Same(ScriptView::GetWidgetFun(empty.get()), {-0.5f, -0.5f, 0, 0}));
}

}  // namespace
}  // namespace GameFrameWork
