/*
 * Exercises widgets inside panels: batching of self-drawn content, the vertex limit, saved
 * templates, late texture loads, text typed out over time, and nested clip regions. The tests
 * build widgets on the ToolkitTest fixture, call Frame so that panels bring their draw calls up to
 * date, and then read back state, log lines or pixels. Some of them set static hooks on
 * WidgetPanel and SceneFile; these are not tied to the fixture object, so the tests that set them
 * also put them back to null.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/toolkit/ui_texture_loader.h"
#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_ext.h"
#include "client/ui/toolkit/widget_shaders.h"
#include "client/ui/toolkit/widget_texture.h"
#include "client/ui/toolkit/widget_typewriter.h"
#include "engine/scene/scene_file.h"
#include "tests/support/log_capture.h"

using namespace Engine;

namespace {

using Parts = ToolkitTest;

/// Stands in for distance-field text: a widget that draws itself and records its draw call's queue.
class SelfDrawn final : public WidgetElement, public VirtualDrawCallTarget {
public:
    // The panel batches by this material, so two instances that share one look can land in the
    // same draw call.
    Material* material() const override { return look.get(); }
    VirtualDrawCallTarget* virtualTarget() override { return this; }
    // Records -1 when no draw call is assigned, which keeps that state apart from a real queue
    // value in the checks.
    void OnUpdateDrawCall() override { queues.push_back(drawCall() ? drawCall()->renderQueue : -1); }
    Ref<Material> look;
    std::vector<int> queues;
};

TEST_F(Parts, SelfDrawnTextSharesVirtualDrawCallsAndASpriteBetweenSplitsThem) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    auto look = MakeRef<Material>(WidgetShaders::Resolve(nullptr));  // Not the atlas's: another batch.
    // The returned raw pointer is used long after the local reference is gone, so the object
    // relies on its parent, the panel, to stay alive.
    auto make = [&](int depth) {
        Ref<SceneObject> object = SceneObject::Create("text");
        object->transform().SetParent(panel->transform(), false);
        auto text = MakeRef<SelfDrawn>();
        text->look = look;
        auto* attached = static_cast<SelfDrawn*>(object->Attach(text));
        attached->SetDepth(depth);
        return attached;
    };
    SelfDrawn* first = make(1);
    SelfDrawn* second = make(2);
    // Both texts have the same material and nothing lies between their depths 1 and 2, so one
    // virtual draw call has to serve both.
    Frame(3);
    ASSERT_EQ(panel->drawCalls().size(), 1u);
    EXPECT_TRUE(panel->drawCalls()[0]->IsVirtual);
    EXPECT_EQ(first->drawCall(), second->drawCall());
    ASSERT_FALSE(second->queues.empty());
    EXPECT_EQ(second->queues.back(), panel->drawCalls()[0]->renderQueue);
    // A sprite with another material between them: two virtual draw calls with the sprite's between.
    Sprite("white", {0, 0, 0}, 10, 10, panel->object())->SetDepth(1);
    // The sprite ties with first at depth 1. The expected order virtual, sprite, virtual needs
    // first to sort ahead of the sprite and second, now at 3, behind it. Were the sprite in front
    // of both, the two texts would still share one call and the count would be 2.
    second->SetDepth(3);
    panel->SortAndRebuild();
    Frame();
    ASSERT_EQ(panel->drawCalls().size(), 3u);
    EXPECT_TRUE(panel->drawCalls()[0]->IsVirtual);
    EXPECT_FALSE(panel->drawCalls()[1]->IsVirtual);
    EXPECT_TRUE(panel->drawCalls()[2]->IsVirtual);
    // The queue handed to each text is what places its own drawing around the sprite, so first
    // must have received a lower value than second.
    EXPECT_LT(first->queues.back(), second->queues.back());
}

TEST_F(Parts, ADrawCallPastTheVertexLimitDrawsNothingAndNamesItsWindow) {
    Ref<SceneObject> window = SceneObject::Create("Bag Window");
    window->transform().SetParent(&root->transform(), false);
    // The finder tells the panel which ancestor counts as its window. The error text takes the
    // name "Bag Window" from it.
    WidgetPanel::windowFinder = [](SceneObject& object) { return object.name() == "Bag Window"; };
    WidgetPanel* panel = Add<WidgetPanel>("Bag Panel", window.get());
    atlas = MakeAtlas();
    // Integer division plus one gives the smallest count that goes over the limit. With a limit of
    // 100 it would be 100 / 36 + 1 = 3 sprites, or 108 vertices, while 2 sprites with 72 would
    // still fit.
    const int sprites = WidgetDrawCall::vertexLimit / 36 + 1;  // Sliced sprites: 36 vertices each.
    for (int i = 0; i < sprites; ++i) {
        WidgetSprite* sprite = Sprite("frame", {0, 0, 0}, 12, 12, panel->object());
        sprite->SetType(WidgetBasicSprite::Type::Sliced);
    }
    std::vector<std::string> errors;
    {
        // The capture lives just for this block, and its errors are copied out before it ends.
        LogCapture capture;
        Frame(2);
        errors = capture.errors();
    }
    // Reset ahead of the assertions, because a failing ASSERT leaves the test at once and would
    // carry the static finder over into later tests.
    WidgetPanel::windowFinder = nullptr;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              fmt::format("Too many vertices on one panel: {},windowsName:Bag Window,panleName:Bag Panel,count:{}",
                          sprites * 36, sprites));
    ASSERT_EQ(panel->drawCalls().size(), 1u);
    // The draw call still exists but holds no vertices: an oversized batch is dropped whole, not
    // cut at the limit.
    EXPECT_EQ(panel->drawCalls()[0]->vertexCount(), 0);
}

TEST_F(Parts, TemplatesCarryWidgetStateAndInstancesDraw) {
    atlas = MakeAtlas();
    // The namer and the resolver are a matching pair. Saving writes the atlas as the name "test
    // atlas", and loading turns that name back into the same object, which is why the copy's atlas
    // can be compared by pointer below.
    SceneFile::SetAssetNamer([this](const Object& object) { return &object == atlas.get() ? "test atlas" : ""; });
    SceneFile::SetAssetResolver([this](std::string_view name, const Type&) -> Ref<Object> {
        return name == "test atlas" ? Ref<Object>(atlas) : nullptr;
    });
    Ref<SceneObject> prefab = SceneObject::CreateTemplate("Window");
    prefab->AddComponent<WidgetPanel>()->SetDepth(4);
    Ref<SceneObject> icon = SceneObject::Create("Icon");
    icon->transform().SetParent(&prefab->transform(), false);
    WidgetSprite* sprite = icon->AddComponent<WidgetSprite>();
    sprite->SetAtlas(atlas.get());
    sprite->SetSpriteName("frame");
    sprite->SetType(WidgetBasicSprite::Type::Sliced);
    sprite->SetDimensions(60, 40);
    sprite->SetColor({0.5f, 1, 1, 1});
    Ref<SceneObject> caption = SceneObject::Create("Caption");
    caption->transform().SetParent(&prefab->transform(), false);
    WidgetLabel* label = caption->AddComponent<WidgetLabel>();
    label->SetText("[ff0000]Hi[-]");
    label->SetOverflowMethod(WidgetLabel::Overflow::ResizeFreely);
    const std::string text = SceneFile::SaveTemplate(*prefab);
    // The state goes through text and back before it is instantiated, so the values checked below
    // come from the saved form and not from the prefab built above.
    Ref<SceneObject> loaded = SceneFile::LoadTemplate(text, "window.prefab");
    Ref<SceneObject> window = SceneObject::Instantiate(*loaded, &root->transform());
    WidgetSprite* copy = window->transform().Find("Icon")->object()->GetComponent<WidgetSprite>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->atlas(), atlas.get());
    EXPECT_EQ(copy->spriteName(), "frame");
    EXPECT_EQ(copy->type(), WidgetBasicSprite::Type::Sliced);
    EXPECT_EQ(copy->width(), 60);
    EXPECT_EQ(copy->color().r, 0.5f);
    EXPECT_EQ(window->GetComponent<WidgetPanel>()->depth(), 4);
    EXPECT_EQ(window->transform().Find("Caption")->object()->GetComponent<WidgetLabel>()->text(), "[ff0000]Hi[-]");
    // The icon is 60 wide and centred, so it spans -30 to 30. The point at 20 is 10 units inside
    // the right edge and hits the middle slice; 28 is 2 units inside and hits the border. The
    // tint's red of 0.5 turns 255 into 128 there, while its blue of 1 leaves the middle at 255.
    Frame(3);
    EXPECT_TRUE(Near(Pixel(ScreenX(20), ScreenY(0)), 0, 0, 255));  // The sliced middle.
    EXPECT_TRUE(Near(Pixel(ScreenX(28), ScreenY(0)), 128, 0, 0));  // Its border, at half red.
    // Both hooks captured this test's fixture, so they must not stay installed once it is
    // destroyed.
    SceneFile::SetAssetNamer(nullptr);
    SceneFile::SetAssetResolver(nullptr);
}

TEST_F(Parts, TheTextureLoaderCountsPathsAndIgnoresStaleAnswers) {
    using Widget::Scripts::Extend::UITextureLoader;
    WidgetTexture* texture = Add<WidgetTexture>("picture");
    UITextureLoader* loader = texture->object()->AddComponent<UITextureLoader>();
    auto picture = MakeRef<Texture2D>(8, 8);
    picture->name = "Picture";
    loader->SetAssetPath("UI/Tex/a.png");
    // An answer carries the path it was loaded for, and it is applied because that path equals the
    // one set last.
    loader->LoadCallBack(Value(Ref<Object>(picture)), Value(std::string("UI/Tex/a.png")));
    EXPECT_EQ(texture->mainTexture(), picture.get());
    loader->LoadCallBack(Value(Ref<Object>(picture)), Value(std::string("UI/Tex/old.png")));  // Stale: ignored.
    // A stale answer brings the same picture, so with the picture still showing its effect could
    // not be seen. Clearing the texture first means that a wrongly accepted answer would show up
    // as a non-null texture.
    texture->SetMainTexture(nullptr);
    loader->LoadCallBack(Value(Ref<Object>(picture)), Value(std::string("UI/Tex/old.png")));
    EXPECT_EQ(texture->mainTexture(), nullptr);
    // Sets the shared count by hand so that Remove starts from a known 1, whatever the calls above
    // did to it.
    UITextureLoader::dicRef()["UI/Tex/a.png"] = 1;
    loader->Remove();
    EXPECT_EQ(UITextureLoader::dicRef()["UI/Tex/a.png"], 0);
    EXPECT_EQ(loader->AssetPath(), "");
    // The first Remove has already cleared the path, so a second one has nothing to release and
    // the count stays at 0.
    loader->Remove();
    EXPECT_EQ(UITextureLoader::dicRef()["UI/Tex/a.png"], 0);  // Never below 0.
}

TEST_F(Parts, TheTypewriterRevealsTextKeepingCodesWhole) {
    WidgetLabel* label = Add<WidgetLabel>("typed");
    label->SetDimensions(100, 20);
    WidgetTypewriter* typewriter = label->object()->AddComponent<WidgetTypewriter>();
    // Six letters at 30 a second take 0.2 s. The colour codes are not typed out letter by letter.
    typewriter->charsPerSecond = 30;
    bool finished = false;
    typewriter->onFinished.Add([&] { finished = true; });
    typewriter->Play("[ff0000]abc[-]def");
    Frame(2);
    // The opening code has to appear complete together with the first letter; a partly revealed
    // code would show up as plain text in the label.
    EXPECT_TRUE(label->text().starts_with("[ff0000]a"));
    EXPECT_LT(label->text().size(), std::string("[ff0000]abc[-]def").size());
    Frame(10);
    EXPECT_EQ(label->text(), "[ff0000]abc[-]def");
    EXPECT_TRUE(finished);
}

TEST_F(Parts, SelfDrawnContentTakesItsPanelsClipInViewportUnits) {
    WidgetPanel* outer = Add<WidgetPanel>("outer");
    outer->SetClipping(WidgetPanel::Clipping::SoftClip);
    outer->SetBaseClipRegion({0, 0, 60, 80});
    outer->clipSoftness = {0, 0};
    WidgetPanel* inner = Add<WidgetPanel>("inner", outer->object());
    inner->SetClipping(WidgetPanel::Clipping::SoftClip);
    inner->SetBaseClipRegion({30, 0, 20, 20});
    // The two softness values differ, so a mix-up of the axes would show in the clip arguments
    // below.
    inner->clipSoftness = {5, 4};
    Frame();
    auto material = MakeRef<Material>(Shader::Find("Hidden/Internal-Colored"));
    // The panel is nested in another clipping panel, so the material gets two ranges: index 0 for
    // the panel itself and index 1 for its parent. The keyword for two regions replaces the one
    // for a single region.
    Widget::Scripts::Extend::WidgetExt::UpdateClip({material.get()}, *inner, *camera);
    EXPECT_TRUE(material->IsKeywordEnabled("SCROLL_VIEW_2"));
    EXPECT_FALSE(material->IsKeywordEnabled("SCROLL_VIEW_1"));
    // Ranges hold the centre in x and y and half the size in z and w, as fractions of the screen.
    // The inner centre is 0.5 + 30 / 120 = 0.75, and its half width is 10 of 120.
    const Vector4 own = material->GetVector("_ClipRange0"), parent = material->GetVector("_ClipRange1");
    EXPECT_NEAR(own.x, 0.75f, 1e-4f);  // 30 units right of the middle of a 120-wide screen.
    EXPECT_NEAR(own.z, 10.0f / 120, 1e-4f);
    EXPECT_NEAR(parent.w, 0.25f, 1e-4f);  // Half of 80 in a 160-tall screen.
    // The first two arguments are size over softness: 20 / 5 = 4 and 20 / 4 = 5. The parent's
    // softness is 0, which cannot be divided by, and 1000 stands in for a hard edge.
    EXPECT_EQ(material->GetVector("_ClipArgs0"), (Vector4{4, 5, 0, 1}));
    EXPECT_EQ(material->GetVector("_ClipArgs1").x, 1000);
}

}  // namespace
