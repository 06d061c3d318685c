/*
 * Places coloured quads carrying RenderQueueManage beside toolkit sprites and checks where they
 * are drawn, how they are clipped and which material copies they use. Content builds a quad under
 * a panel, Frame runs the toolkit passes and draws, and the tests then compare the queues in
 * listMaterial with those of the panel's draw calls or read pixels back. The copies are shared
 * through a static pool that outlives a single test, so the fixture empties it first.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/render_queue/panel_content_shader.h"
#include "client/ui/render_queue/render_queue_manage.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/script/lua_vm.h"

using namespace Engine;

namespace {

class RenderQueue : public ToolkitTest {
public:
    RenderQueue() : ToolkitTest(120, 160) { RenderQueueManage::_matGlobalPool().clear(); }

    // Makes a soft-clipped panel whose region is centre x, centre y, width and height in the
    // panel's units. Softness is zero so that edges are sharp and a pixel a few units past an edge
    // can be tested; a higher panelDepth puts the panel's sprites over those of a lower one.
    WidgetPanel* ClipPanel(const std::string& name, SceneObject* parent, Vector4 region, int panelDepth) {
        WidgetPanel* panel = Add<WidgetPanel>(name, parent);
        panel->SetClipping(WidgetPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion(region);
        panel->clipSoftness = {0, 0};
        panel->SetDepth(panelDepth);
        return panel;
    }

    /// A square of `half` units and one colour under `parent`, drawn by the content shader, with the component.
    RenderQueueManage* Content(const std::string& name, SceneObject* parent, float half, Color color, int depth,
                               Material* shared = nullptr) {
        PanelContentShader::Install();
        Ref<SceneObject> quad = SceneObject::Create(name);
        quad->SetActive(false);  // Created with its depth, as from a template.
        quad->transform().SetParent(&parent->transform(), false);
        auto mesh = MakeRef<Mesh>();
        mesh->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
        mesh->SetColors({color, color, color, color});
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles);
        meshes.push_back(mesh);
        quad->AddComponent<MeshFilter>()->SetSharedMesh(mesh.get());
        if (!shared) {
            materials.push_back(MakeRef<Material>(Shader::Find(PanelContentShader::name)));
            materials.back()->name = name;
            shared = materials.back().get();
        }
        quad->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
        RenderQueueManage* manager = quad->AddComponent<RenderQueueManage>();
        manager->depth = depth;
        // Activation comes last so the component starts with its parent, mesh, material and depth
        // in place. The pooling test relies on this: it reads listMaterial right after Content
        // returns, with no frame run.
        quad->SetActive(true);
        return manager;
    }

    static int QueueOf(const RenderQueueManage& manager) { return manager.listMaterial()->at(0)->renderQueue(); }

    std::vector<Ref<Mesh>> meshes;
    std::vector<Ref<Material>> materials;
};

TEST_F(RenderQueue, ContentTakesQueuesBetweenDrawCallsByDepth) {
    struct Case {
        const char* name;
        std::vector<int> widgetDepths;  // Each widget draws with another atlas: one draw call each.
        std::vector<int> contentDepths;
        std::vector<int> keys;     // drawCallID of each content.
        std::vector<int> queues;   // Offset from the panel's first queue, per content.
        std::vector<int> batches;  // Offset per draw call.
    };
    // Second row traced: the widgets at 0 and 10 make two draw calls and the contents at 5, 5 and
    // 7 fall between them, so each gets key 1, the number of draw calls below it. The first call
    // keeps offset 0, both contents at 5 take 1, the one at 7 takes 2, and the second call moves
    // up to 3.
    const Case cases[] = {
        {"above every widget: after the last draw call", {0, 10}, {20}, {2}, {2}, {0, 1}},
        {"equal depths share a queue, each depth takes one", {0, 10}, {5, 5, 7}, {1, 1, 1}, {1, 1, 2}, {0, 3}},
        {"below every widget: before the first", {4, 10}, {1}, {0}, {0}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetPanel* panel = Add<WidgetPanel>("panel");
        std::vector<Ref<WidgetAtlas>> atlases;
        for (std::size_t i = 0; i < c.widgetDepths.size(); ++i) {
            atlases.push_back(MakeAtlas());
            WidgetSprite* sprite = Add<WidgetSprite>("w", panel->object());
            sprite->SetAtlas(atlases.back().get());
            sprite->SetSpriteName("white");
            sprite->SetDimensions(10, 10);
            sprite->SetDepth(c.widgetDepths[i]);
        }
        std::vector<RenderQueueManage*> contents;
        for (int depth : c.contentDepths) contents.push_back(Content("c", panel->object(), 5, Color::green, depth));
        Frame(2);
        ASSERT_EQ(panel->drawCalls().size(), c.widgetDepths.size());
        const int start = panel->startingRenderQueue;
        for (std::size_t i = 0; i < contents.size(); ++i) {
            EXPECT_EQ(contents[i]->drawCallID, c.keys[i]) << i;
            EXPECT_EQ(QueueOf(*contents[i]) - start, c.queues[i]) << i;
        }
        for (std::size_t i = 0; i < c.batches.size(); ++i)
            EXPECT_EQ(panel->drawCalls()[i]->renderQueue - start, c.batches[i]) << i;
        // Removes the row's sprites and contents along with their panel, so the next row starts
        // with a new panel; the pointers in contents must not be used after this.
        SceneObject::DestroyImmediate(panel->object());
    }
}

TEST_F(RenderQueue, AnInvisibleFirstWidgetLeavesContentUnderTheWidgetItBelongsUnder) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetSprite* hidden = Sprite("white", {0, 0, 0}, 10, 10, panel->object());
    hidden->SetDepth(0);
    hidden->SetAlpha(0);  // No vertices to draw.
    // Both sprites use the fixture's atlas and so share one draw call. The hidden one's depth 0
    // must not count as the start of that call: measured from the cover's depth 10, the content at
    // 5 belongs before it, which is key 0 and a lower queue.
    WidgetSprite* cover = Sprite("white", {0, 0, 0}, 60, 60, panel->object());
    cover->SetDepth(10);
    cover->SetColor({0, 0, 1, 1});
    RenderQueueManage* content = Content("under", panel->object(), 20, Color::green, 5);
    Frame(3);
    ASSERT_EQ(panel->drawCalls().size(), 1u);
    EXPECT_EQ(content->drawCallID, 0);
    EXPECT_LT(QueueOf(*content), panel->drawCalls()[0]->renderQueue);
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(0)), 0, 0, 255)) << "the blue sprite covers the green content";
}

TEST_F(RenderQueue, AMeshBetweenTwoSpritesInNestedClippingPanelsShowsOrderClipAndPanelAlpha) {
    // Red (outer, depth 0) under a green mesh (inner, depth 5) under a blue bar (inner, depth 10). The inner panel
    // clips to 40 x 40 inside the outer's 100 x 100 and has half alpha.
    WidgetPanel* outer = ClipPanel("outer", nullptr, {0, 0, 100, 100}, 0);
    WidgetPanel* inner = ClipPanel("inner", outer->object(), {0, 0, 40, 40}, 1);
    inner->SetAlpha(0.5f);
    Sprite("white", {0, 0, 0}, 90, 90, outer->object())->SetColor({1, 0, 0, 1});
    WidgetSprite* bar = Sprite("white", {0, 10, 0}, 90, 10, inner->object());
    bar->SetColor({0, 0, 1, 1});
    bar->SetDepth(10);
    RenderQueueManage* mesh = Content("mesh", inner->object(), 30, Color::green, 5);
    // Lets the panel's alpha of 0.5 reach the quad, whose own green is opaque; the half-green
    // pixel below depends on it.
    mesh->isUpdatePanelAlpha = true;
    Frame(3);
    Save("render-queue-nested");
    EXPECT_EQ(mesh->scrollIndex, 1);
    EXPECT_TRUE(mesh->listMaterial()->at(0)->IsKeywordEnabled("SCROLL_VIEW_2"));
    // Inside the inner clip: half green over red.
    const auto mixed = Pixel(ScreenX(0), ScreenY(-10));
    EXPECT_NEAR(mixed[0], 128, 30);
    EXPECT_NEAR(mixed[1], 128, 30);
    // The blue bar of the same panel lies over the mesh.
    const auto barPixel = Pixel(ScreenX(0), ScreenY(10));
    // Half-alpha blue over the mixed (128, 128, 0) gives about (64, 64, 128), so blue passes 90
    // and green stays under it. With the mesh on top the two values would be swapped.
    EXPECT_GT(barPixel[2], 90);
    EXPECT_LT(barPixel[1], 90);
    // Beyond the inner clip (the mesh reaches 30) only the outer red shows.
    EXPECT_TRUE(Near(Pixel(ScreenX(25), ScreenY(-10)), 255, 0, 0));
    // Both points lie outside the inner clip's 20 but inside the mesh's 30 and the red sprite's
    // 45, so a quad drawn unclipped would show up as green here.
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(-25)), 255, 0, 0));
}

TEST_F(RenderQueue, AMaskedPanelClipsItsContentByItsTexture) {
    WidgetPanel* panel = Add<WidgetPanel>("masked");
    panel->SetClipping(WidgetPanel::Clipping::TextureMask);
    panel->SetBaseClipRegion({0, 0, 40, 40});
    panel->clipTexture = MakeRef<Texture2D>(4, 4);
    Sprite("white", {0, 0, 0}, 10, 10, panel->object());
    RenderQueueManage* content = Content("content", panel->object(), 5, Color::green, 0);
    Frame(3);
    Material* material = content->listMaterial()->at(0).get();
    EXPECT_TRUE(material->IsKeywordEnabled("TEXTURE_CLIP"));
    EXPECT_FALSE(material->IsKeywordEnabled("SCROLL_VIEW_1"));
    EXPECT_EQ(material->GetTexture("_ClipTex"), panel->clipTexture.get());
    // Centre and half size in the viewport: a 40-unit square in the middle of a 120 x 160 screen.
    const Vector4 range = material->GetVector("_ClipRange0");
    EXPECT_NEAR(range.x, 0.5f, 0.01f);
    EXPECT_NEAR(range.y, 0.5f, 0.01f);
    EXPECT_NEAR(range.z, 20.0f / 120, 0.01f);
    EXPECT_NEAR(range.w, 20.0f / 160, 0.01f);
}

TEST_F(RenderQueue, CopiesArePooledPerPanelAndDepthAndDroppedWithTheComponent) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    Sprite("white", {0, 0, 0}, 10, 10, panel->object());
    auto source = MakeRef<Material>(Shader::Find(PanelContentShader::name));
    source->name = "shared";
    RenderQueueManage* a = Content("a", panel->object(), 5, Color::green, 5, source.get());
    RenderQueueManage* b = Content("b", panel->object(), 5, Color::green, 5, source.get());
    // Same panel and source at a different depth: this one must get a copy of its own, as two
    // depths need two queues and a material holds a single queue.
    RenderQueueManage* c = Content("c", panel->object(), 5, Color::green, 6, source.get());
    Material* copy = a->listMaterial()->at(0).get();
    EXPECT_EQ(copy->name, "shared(Instance)");
    EXPECT_EQ(b->listMaterial()->at(0).get(), copy);
    EXPECT_NE(c->listMaterial()->at(0).get(), copy);
    // The pool key is the panel's id, the depth and the id of the source material, not of the
    // copy, joined by underscores.
    const std::string key = std::to_string(panel->GetInstanceID()) + "_5_" + std::to_string(source->GetInstanceID());
    EXPECT_EQ(RenderQueueManage::_matGlobalPool().at(key).get(), copy);

    // A filled list is not collected again by a refresh of the panel; a copy is used unchanged.
    a->RefreshPanel();
    EXPECT_EQ(a->listMaterial()->at(0).get(), copy);
    a->refreshRenderQueue();
    EXPECT_EQ(a->listMaterial()->at(0).get(), copy);
    // Without the pool every collection copies anew.
    b->isCacheCombind = false;
    // The renderer already holds the pooled copy, so this collection copies the copy, which is why
    // the suffix appears twice.
    b->refreshRenderQueue();
    Material* own = b->listMaterial()->at(0).get();
    EXPECT_NE(own, copy);
    EXPECT_EQ(own->name, "shared(Instance)(Instance)");

    EXPECT_EQ(panel->renderQueueManagers().size(), 3u);
    // Destroying one component empties the whole pool and the panel's queue map, including the
    // entry that a was collected from. The copy survives because a's list holds its own reference.
    SceneObject::DestroyImmediate(c->object());
    EXPECT_EQ(panel->renderQueueManagers().size(), 2u);
    EXPECT_TRUE(panel->renderQueueMap().empty());
    EXPECT_TRUE(RenderQueueManage::_matGlobalPool().empty());
    EXPECT_EQ(a->listMaterial()->at(0).get(), copy);  // Still drawn by the others.
}

TEST_F(RenderQueue, ScriptsReachTheComponentAndThePanelSide) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    Sprite("white", {0, 0, 0}, 10, 10, panel->object());
    Content("content", panel->object(), 5, Color::green, 0);
    Frame(2);
    LuaVM vm;
    // The script takes the component off its panel and RefreshPanel puts it back, which the final
    // count of one manager checks. FillDrawCall then writes 3333 as the queue of the collected
    // material. listMaterial is indexed from 0 here, unlike a usual Lua table.
    const std::vector<Value> results = vm.DoString(R"(
        local manager = Engine.SceneObject.Find("content"):GetComponent(Client.RenderQueueManage)
        manager.depth = 3
        manager.isUpdatePanelAlpha = true
        Client.RenderQueueManage.InitStatic()
        local panel = manager.panel
        panel:removeRenderQueueManage(manager)
        manager:RefreshPanel()
        manager:FillDrawCall(3333)
        return manager.depth, manager.isCacheCombind, manager.listMaterial[0].renderQueue,
               Client.RenderQueueManage._ClipRange.Count
    )");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].AsInt32(), 3);
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_EQ(results[2].AsInt32(), 3333);
    EXPECT_EQ(results[3].AsInt32(), 2);
    EXPECT_EQ(panel->renderQueueManagers().size(), 1u);
}

}  // namespace
