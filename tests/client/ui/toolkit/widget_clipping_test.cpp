#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/toolkit/widget_draw_call.h"
#include "engine/graphics/mesh_renderer.h"

using namespace Engine;

namespace {

using Clipping = ToolkitTest;

WidgetPanel* ClipPanel(ToolkitTest& test, const char* name, SceneObject* parent, Vector3 at, Vector4 region,
                       int depth) {
    WidgetPanel* panel = test.Add<WidgetPanel>(name, parent, at);
    panel->SetClipping(WidgetPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion(region);
    panel->clipSoftness = {0, 0};
    panel->SetDepth(depth);
    return panel;
}

TEST_F(Clipping, NestedPanelsClipToTheIntersectionThreeDeep) {
    WidgetPanel* outer = ClipPanel(*this, "outer", nullptr, {0, 0, 0}, {0, 0, 80, 80}, 0);
    WidgetPanel* middle = ClipPanel(*this, "middle", outer->object(), {20, 0, 0}, {0, 0, 80, 80}, 1);
    WidgetPanel* inner = ClipPanel(*this, "inner", middle->object(), {0, 20, 0}, {0, 0, 80, 80}, 2);
    Sprite("white", {0, 0, 0}, 110, 110, inner->object());
    Frame(3);
    Save("toolkit-clipping");
    EXPECT_EQ(inner->clipCount(), 3);
    // Visible only where x in -20..40 of outer, x in -20..60 of middle: -20..40 and y in -20..40.
    EXPECT_TRUE(Near(Pixel(ScreenX(10), ScreenY(10)), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(ScreenX(-30), ScreenY(10)), 0, 0, 0));  // Cut by the middle and inner panels.
    EXPECT_TRUE(Near(Pixel(ScreenX(45), ScreenY(10)), 0, 0, 0));   // Cut by the outer panel.
    EXPECT_TRUE(Near(Pixel(ScreenX(10), ScreenY(-30)), 0, 0, 0));  // Cut by the inner panel.
    EXPECT_TRUE(Near(Pixel(ScreenX(10), ScreenY(45)), 0, 0, 0));
    EXPECT_TRUE(inner->IsVisible(inner->transform()->TransformPoint({0, 0, 0})));
    EXPECT_FALSE(inner->IsVisible(root->transform().TransformPoint({-30, 10, 0})));
}

TEST_F(Clipping, ScrollingMovesThePanelAndItsClipOffsetWithoutRefilling) {
    WidgetPanel* list = ClipPanel(*this, "list", nullptr, {0, 0, 0}, {0, 0, 60, 60}, 0);
    Sprite("white", {0, 0, 0}, 20, 20, list->object())->SetColor({1, 0, 0, 1});
    Sprite("white", {0, -40, 0}, 20, 20, list->object())->SetColor({0, 1, 0, 1});
    Frame(3);
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(0)), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(-40)), 0, 0, 0));
    const int uploads = WidgetDrawCall::uploads();
    const Vector4 bounds = list->finalClipRegion();
    // Scroll up by 40: content moves +40, the clip offset -40, so the clip stays on screen.
    list->transform()->SetLocalPosition({0, 40, 0});
    list->SetClipOffset({0, -40});
    Frame();
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(0)), 0, 255, 0));
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(40)), 0, 0, 0));
    EXPECT_EQ(WidgetDrawCall::uploads(), uploads);
    EXPECT_EQ(list->baseClipRegion(), (Vector4{0, 0, 60, 60}));
    EXPECT_EQ(list->finalClipRegion().y, bounds.y - 40);
}

TEST_F(Clipping, AMeshBetweenTwoSpritesTakesItsPlaceInTheQueues) {
    WidgetPanel* outer = ClipPanel(*this, "outer", nullptr, {0, 0, 0}, {0, 0, 100, 100}, 0);
    WidgetPanel* inner = ClipPanel(*this, "inner", outer->object(), {0, 0, 0}, {0, 0, 60, 60}, 1);
    inner->SetAlpha(0.5f);
    Sprite("white", {0, 0, 0}, 90, 90, outer->object())->SetColor({1, 0, 0, 1});
    Sprite("white", {10, 0, 0}, 90, 90, inner->object())->SetColor({0, 0, 1, 1});
    Frame(3);
    Save("toolkit-nested-alpha");
    // Inside the inner clip, blue at half alpha over red; outside it, red alone.
    const auto mixed = Pixel(ScreenX(5), ScreenY(0));
    EXPECT_NEAR(mixed[0], 128, 25);
    EXPECT_NEAR(mixed[2], 128, 25);
    EXPECT_TRUE(Near(Pixel(ScreenX(40), ScreenY(0)), 255, 0, 0));
    // A mesh queued between the two panels' draw calls draws over the red and under the blue.
    const int redQueue = outer->drawCalls()[0]->renderQueue, blueQueue = inner->drawCalls()[0]->renderQueue;
    ASSERT_LT(redQueue, blueQueue);
    Ref<SceneObject> quad = SceneObject::Create("mesh");
    quad->transform().SetParent(inner->transform(), false);
    auto mesh = MakeRef<Mesh>();
    mesh->SetVertices({{-20, -20, 0}, {-20, 20, 0}, {20, 20, 0}, {20, -20, 0}});
    mesh->SetColors({Color::green, Color::green, Color::green, Color::green});
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles);
    quad->AddComponent<MeshFilter>()->SetSharedMesh(mesh.get());
    auto material = MakeRef<Material>(Shader::Find("Hidden/Internal-Colored"));
    material->SetRenderQueue(redQueue);
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material.get());
    Frame();
    const auto over = Pixel(ScreenX(5), ScreenY(0));
    EXPECT_NEAR(over[1], 128, 25);  // Green under half-alpha blue, the red covered.
    EXPECT_LT(over[0], 30);
}

}  // namespace
