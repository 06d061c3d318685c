/*
 * Checks the distance field text components through their materials, their keys and the pixels
 * they draw. A style component builds a key from its settings and asks the shared
 * SdfTextMaterialManager for a material, which counts references by key and frees the material
 * when the last one is given back. Inside a panel the text draws with a clipped copy instead and
 * returns to the style's material when disabled. The manager is a singleton that outlives a test,
 * so counts are compared with those taken at the start, and references taken by hand are given
 * back.
 */
#include <fmt/format.h>

#include "client/text/localization/x_sdf_text_ui_localize.h"
#include "client/text/sdf/sdf_input_field.h"
#include "client/text/sdf/sdf_text_dynamic_material_creater.h"
#include "client/text/sdf/sdf_text_material.h"
#include "client/text/sdf/sdf_text_widget.h"
#include "client/ui/controls/extend_button.h"
#include "client/ui/render_queue/render_queue_manage.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_draw_call.h"
#include "engine/script/lua_vm.h"
#include "engine/tween/tweens.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"
#include "tests/support/log_capture.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

// Fixture with a 160x120 screen. Pixel checks below use these dimensions, so rows 40 to 79 are the
// middle third of the picture.
class SdfTextStyles : public ToolkitTest {
public:
    SdfTextStyles() : ToolkitTest(160, 120) { eye->SetTag("UICamera"); }

    // A panel text with a style component, as templates make it.
    SdfTextDynamicMaterialCreater* Styled(const std::string& name, SceneObject* parent, Vector3 at,
                                          const std::string& text, bool outline = false) {
        // Without a parent the object goes under the fixture's root. The local reference ends with
        // this method, and callers work with the plain pointer while the object stays in the
        // scene.
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetParent(&(parent ? parent : root.get())->transform(), false);
        object->transform().SetLocalPosition(at);
        WidgetSdfText* widget = object->AddComponent<WidgetSdfText>();
        widget->SetDimensions(120, 40);
        SdfTextWidget* label = object->AddComponent<SdfTextWidget>();
        label->SetText(text);
        label->SetFontSize(28);
        label->SetColor({0, 1, 0, 1});
        SdfTextDynamicMaterialCreater* style = object->AddComponent<SdfTextDynamicMaterialCreater>();
        // Arguments are outline on, underlay on, outline colour, outline width, underlay colour,
        // underlay x and y, and shader name. An empty one leaves that part of the style as it was,
        // so this sets a red outline of width 4 and touches nothing else.
        if (outline) style->ChangeMaterialProperties(true, std::nullopt, Color(1, 0, 0, 1), 4, {}, {}, {}, {});
        return style;
    }
};

}  // namespace

// Walks one style through its life: fifty equal users, two of them leaving for styles of their
// own, a look from a script, and the end of all users.
TEST_F(SdfTextStyles, OneStyleSharesOneMaterialFreedWithItsLastUser) {
    SdfTextMaterialManager& manager = SdfTextMaterialManager::instance();
    // Other materials may already be held, so later counts are relative to this one.
    const int before = manager.materialCount();
    std::vector<SdfTextDynamicMaterialCreater*> styles;
    for (int i = 0; i < 50; ++i) styles.push_back(Styled("label", nullptr, {0, 0, 0}, "fifty"));
    Material* shared = styles[0]->heldMaterial();
    ASSERT_NE(shared, nullptr);
    for (SdfTextDynamicMaterialCreater* style : styles) EXPECT_EQ(style->heldMaterial(), shared);
    // One reference for each of the 50 labels, yet a single new material in the store.
    EXPECT_EQ(manager.ReferenceCount(styles[0]->meshKey), 50);
    EXPECT_EQ(manager.materialCount(), before + 1);
    EXPECT_EQ(shared->shader()->name(), SdfTextMaterialManager::widgetShaderName);

    // A new outline colour gives the old material back and takes one named after the colour.
    styles[0]->ChangeMaterialProperties(true, {}, Color(1, 0.5f, 0, 0.25f), 5, {}, 2, -3, {});
    Material* outlined = styles[0]->heldMaterial();
    ASSERT_NE(outlined, shared);
    // The last seven characters are a blank and six hex digits: red 1 gives FF, green 0.5 gives 80
    // and blue 0 gives 00. The alpha of 0.25 is left out of the name.
    EXPECT_EQ(outlined->name.substr(outlined->name.size() - 7), " FF8000");
    EXPECT_TRUE(outlined->IsKeywordEnabled("OUTLINE_ON"));
    // A width of 5 becomes 0.4, and the face is dilated by the same amount.
    EXPECT_FLOAT_EQ(outlined->GetFloat("_OutlineWidth"), 0.4f);
    EXPECT_FLOAT_EQ(outlined->GetFloat("_FaceDilate"), 0.4f);
    // Underlay offsets of 2 and -3 were passed, but they alone don't switch the underlay on.
    EXPECT_FALSE(outlined->IsKeywordEnabled("UNDERLAY_ON"));
    styles[1]->ChangeMaterialProperties(true, true, Color(1, 0.5f, 0, 1), 5, Color(0, 0, 0, 1), 2, -3, {});
    Material* shadowed = styles[1]->heldMaterial();
    EXPECT_NE(shadowed, outlined);  // The outline's alpha tells the styles apart, though not their names.
    EXPECT_EQ(shadowed->name, outlined->name);
    // Offsets are scaled by -0.3, which also turns their sign: 2 becomes -0.6 and -3 becomes 0.9.
    EXPECT_FLOAT_EQ(shadowed->GetFloat("_UnderlayOffsetX"), -0.6f);
    EXPECT_FLOAT_EQ(shadowed->GetFloat("_UnderlayOffsetY"), 0.9f);
    // Two of the 50 labels changed style and gave their references back, so 48 remain.
    EXPECT_EQ(manager.ReferenceCount(styles[2]->meshKey), 48);
    // Scripts read copies of the store by style hash; assigning them changes nothing.
    LuaVM vm;
    vm.globals()->Set(Value("hash"), Value(styles[2]->meshKey.GetHashCode()));
    vm.globals()->Set(Value("shared"), Value(shared));
    // Both tables hold one entry per style. Three were added since the start (the shared, the
    // outlined and the shadowed one), hence `before + 3` twice. If the nil assignments took
    // effect, the lookups after them would fail.
    EXPECT_EQ(vm.DoString(R"(
        local M = Client.GameFrameWork.SdfTextMaterialManager
        M.SdfReferenceCountDic = nil
        M.SdfMaterialInstanceDic = nil
        return M.SdfReferenceCountDic[hash] .. " " .. tostring(M.SdfMaterialInstanceDic[hash] == shared) .. " " ..
               M.SdfReferenceCountDic.Count .. " " .. M.SdfMaterialInstanceDic.Count
    )")[0]
                  .AsText(),
              fmt::format("48 true {0} {0}", before + 3));

    // Destroying a label at once also gives back its reference. After the loop no style made here
    // has a user, and the store is back to its starting size.
    for (SdfTextDynamicMaterialCreater* style : styles) SceneObject::DestroyImmediate(style->object());
    EXPECT_TRUE(shared->destroyed());
    EXPECT_TRUE(outlined->destroyed());
    EXPECT_EQ(manager.materialCount(), before);
}

// Equal hashes must not merge two styles, and a shader that can't be found must still give a
// usable material. Here the test calls the manager itself, so it must pair each GetMaterial with a
// SubReferenceCount.
TEST_F(SdfTextStyles, KeysCompareWholeAndUnknownShadersFallBack) {
    SdfTextMaterialKey plain;
    // The colours are cleared explicitly because the hash check below needs every field to add
    // nothing.
    plain._outlineColor = plain._underlayColor = Color(0, 0, 0, 0);
    EXPECT_EQ(plain.GetHashCode(), 954237711);  // Zero fields and empty names leave the constant part.
    // Offsets weighted 31^3 and 31^2: one more in x and 31 fewer in y give the same hash, not the same style.
    SdfTextMaterialKey a = plain, b = plain;
    a._shaderName = b._shaderName = SdfTextMaterialManager::sceneShaderName;
    a._enableUnderlay = b._enableUnderlay = true;
    // In the hash this adds 1 * 29791 - 31 * 961 = 0, so `b` collides with `a` while differing in
    // both offsets.
    b._underlayOffsetX = 1, b._underlayOffsetY = -31;
    ASSERT_EQ(a.GetHashCode(), b.GetHashCode());
    a._enableOutLine = true;
    b._enableOutLine = true;
    // Outline and underlay are both on in `a`, and each shows as a bit of its own: 0x100 and
    // 0x001.
    EXPECT_EQ(a.flags(), 0x101);

    SdfTextMaterialManager& manager = SdfTextMaterialManager::instance();
    // GetMaterial needs a text as well as a key; with a null text it returns null, as checked
    // further down.
    SdfTextDynamicMaterialCreater* holder = Styled("holder", nullptr, {0, 0, 0}, "x");
    SdfSceneText* text = holder->text();
    // Each call takes one reference under its key. The two keys land on the same hash, so
    // different materials here prove that the lookup compares the fields too.
    Material* first = manager.GetMaterial(a, text);
    Material* second = manager.GetMaterial(b, text);
    EXPECT_NE(first, second);
    // -31 scaled by -0.3 is 9.3; the tolerance covers float rounding.
    EXPECT_NEAR(second->GetFloat("_UnderlayOffsetY"), 9.3f, 1e-4f);
    const Ref<Material> watched(first);  // The manager lets go of it: keep it readable here.
    // This gives back the single reference of `a`, which destroys its material. The colliding `b`
    // must keep its own.
    manager.SubReferenceCount(a, text);
    EXPECT_TRUE(watched->destroyed());
    EXPECT_FALSE(second->destroyed());
    manager.SubReferenceCount(b, text);
    manager.SubReferenceCount(b, text);  // Nothing held: nothing happens.
    EXPECT_EQ(manager.GetMaterial(a, nullptr), nullptr);

    LogCapture log;
    SdfTextMaterialKey unknown = plain;
    unknown._shaderName = "No/Such Shader";
    // The lookup of the shader fails, which is logged once, and the material is made with the
    // scene shader instead of being null.
    Material* fallback = manager.GetMaterial(unknown, text);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->shader()->name(), SdfTextMaterialManager::sceneShaderName);
    EXPECT_EQ(log.Count("No/Such Shader"), 1u);
    // The reference is given back with the key that was asked for, although the material uses
    // another shader.
    manager.SubReferenceCount(unknown, text);
}

// Puts a text between two sprites of one panel and reads the screen back, to check the order of
// drawing, the clipping and the fading together.
TEST_F(SdfTextStyles, PanelTextIsClippedFadedAndSortedBetweenSprites) {
    WidgetPanel* panel = Add<WidgetPanel>("list");
    panel->SetClipping(WidgetPanel::Clipping::SoftClip);
    // Centre 0, 0 and size 100x80, so the panel shows x from -50 to 50.
    panel->SetBaseClipRegion({0, 0, 100, 80});
    // Without a soft border the cut is sharp, and pixels just past the edge can be expected to
    // hold no text at all.
    panel->clipSoftness = {0, 0};
    WidgetSprite* below = Sprite("white", {-40, 0, 0}, 40, 40, panel->object());
    below->SetColor({0, 0, 1, 1});
    below->SetDepth(0);
    SdfTextDynamicMaterialCreater* style = Styled("text", panel->object(), {-10, 0, 0}, "HHHHHH", true);
    WidgetSdfText* widget = style->GetComponent<WidgetSdfText>();
    widget->SetDepth(1);
    // Covers x from -16 to -4, a strip across the text, and is drawn last by its depth of 2.
    WidgetSprite* above = Sprite("white", {-10, 0, 0}, 12, 60, panel->object());
    above->SetColor({1, 1, 1, 1});
    above->SetDepth(2);
    Frame(3);
    Save("sdf-panel-text");
    SdfTextWidget* text = widget->text();
    ASSERT_TRUE(text);
    ASSERT_NE(widget->drawCall(), nullptr);
    // The text draws with the draw call's material, which carries both the panel's clipping
    // keyword and the outline keyword of the style.
    EXPECT_EQ(text->fontSharedMaterial(), widget->drawCall()->dynamicMaterial());
    EXPECT_TRUE(text->fontSharedMaterial()->IsKeywordEnabled("SCROLL_VIEW_1"));
    EXPECT_TRUE(text->fontSharedMaterial()->IsKeywordEnabled("OUTLINE_ON"));

    // The blue limit keeps the white sprite from counting as text, as white has full green too.
    // The blue sprite fails the green limit.
    auto greenIn = [&](int fromX, int toX) {
        int lit = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = 40; y < 80; ++y) lit += Pixel(x, y)[1] > 150 && Pixel(x, y)[2] < 100;
        return lit;
    };
    // This range lies over the blue sprite, which spans -60 to -20, and left of the white one.
    const int inside = greenIn(ScreenX(-45), ScreenX(-20));
    EXPECT_GT(inside, 30);                                              // over the blue sprite: the text sorts above it
    EXPECT_EQ(greenIn(ScreenX(51), ScreenX(60)), 0);                    // cut at the clip edge (x = 50)
    EXPECT_TRUE(Near(Pixel(ScreenX(-10), ScreenY(0)), 255, 255, 255));  // the white sprite above covers it
    int red = 0;
    // Low green tells the red outline from the white sprite, whose red is just as high.
    for (int x = ScreenX(-45); x < ScreenX(45); ++x)
        for (int y = 40; y < 80; ++y) red += Pixel(x, y)[0] > 150 && Pixel(x, y)[1] < 100;
    EXPECT_GT(red, 20);  // its outline

    panel->SetAlpha(0.3f);
    Frame(2);
    Save("sdf-panel-text-faded");
    EXPECT_FLOAT_EQ(text->finalAlpha, 0.3f);
    // At an alpha of 0.3 full green drops to about 77, under the limit of 150 in greenIn, so
    // hardly a pixel still counts.
    EXPECT_LT(greenIn(ScreenX(-45), ScreenX(-20)), inside / 3);

    // Disabled, it returns to its style material; enabled, it takes the panel's again.
    text->SetEnabled(false);
    EXPECT_EQ(text->fontSharedMaterial(), style->heldMaterial());
    text->SetEnabled(true);
    // The panel hands its material out during a frame, so the check has to wait for one.
    Frame();
    EXPECT_EQ(text->fontSharedMaterial(), widget->drawCall()->dynamicMaterial());
}

// A scene text isn't a widget, so the panel's clipping reaches it through RenderQueueManage, which
// makes the text draw with a copy and leaves the shared style material alone.
TEST_F(SdfTextStyles, SceneTextInsideAPanelTakesAClippedCopyOfItsStyle) {
    WidgetPanel* panel = Add<WidgetPanel>("list");
    panel->SetClipping(WidgetPanel::Clipping::SoftClip);
    // 80 wide around 0, so the edges are at x = -40 and 40.
    panel->SetBaseClipRegion({0, 0, 80, 80});
    panel->clipSoftness = {0, 0};
    Ref<SceneObject> object = SceneObject::Create("scene text");
    object->transform().SetParent(&panel->object()->transform(), false);
    SdfSceneText* text = object->AddComponent<SdfSceneText>();
    text->SetText("HHHHHHH");
    text->SetFontSize(30);
    text->SetColor({0, 1, 0, 1});
    auto* style = object->AddComponent<SdfTextSceneDynamicMaterialCreater>();
    ASSERT_NE(style->heldMaterial(), nullptr);
    EXPECT_EQ(style->heldMaterial()->shader()->name(), SdfTextMaterialManager::sceneShaderName);
    // Changes the shader alone, leaving the other seven settings. The style moves to another
    // material with this, so `held` is read after it.
    style->ChangeMaterialProperties({}, {}, {}, {}, {}, {}, {}, SdfTextMaterialManager::widgetShaderName);
    Material* held = style->heldMaterial();
    object->AddComponent<RenderQueueManage>();
    Frame(3);
    Save("sdf-scene-text-in-panel");
    Material* drawn = text->fontSharedMaterial();
    // Drawing with `held` itself would put this panel's clipping on every text that shares the
    // style.
    ASSERT_NE(drawn, held);
    EXPECT_NE(drawn->name.find("(Instance)"), std::string::npos);
    EXPECT_EQ(text->sharedMaterial(), drawn);
    // Nothing but the text is drawn here, so green alone identifies it and the full height can be
    // counted.
    auto greenIn = [&](int fromX, int toX) {
        int lit = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < height; ++y) lit += Pixel(x, y)[1] > 150;
        return lit;
    };
    EXPECT_GT(greenIn(ScreenX(-30), ScreenX(30)), 50);
    EXPECT_EQ(greenIn(ScreenX(42), ScreenX(70)), 0);  // cut at x = 40
}

// Runs a field through focus, typing, deleting and return, then sets its value through the
// localizer.
TEST_F(SdfTextStyles, InputFieldTakesTypingAndALocalizedValue) {
    eye->AddComponent<WidgetCamera>();
    WidgetPanel* panel = Add<WidgetPanel>("form");
    SdfTextDynamicMaterialCreater* style = Styled("field", panel->object(), {0, 0, 0}, "");
    WidgetSdfText* widget = style->GetComponent<WidgetSdfText>();
    // The collider covers the widget, so the tap at the centre lands on the field.
    widget->object()->AddComponent<WidgetBoxCollider>()->FitTo(*widget);
    SdfInputField* field = widget->object()->AddComponent<SdfInputField>();
    // The limit counts characters, not bytes: the four kept from the typed text take five bytes.
    field->characterLimit = 4;
    int changes = 0, ends = 0;
    field->onValueChanged.Add([&] { ++changes; });
    field->onEndEdit.Add([&] { ++ends; });
    Frame(2);
    Tap({0, 0});
    ASSERT_TRUE(field->isFocused());
    Input::Type("h\xC3\xA9llo");  // five characters, one of them two bytes
    Frame();
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    Input::Key("backspace", true);
    Frame();
    Input::Key("backspace", false);
    // The return key ends the edit: the field loses focus and keeps the text left by the
    // backspace.
    Input::Key("return", true);
    Frame();
    Input::Key("return", false);
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    EXPECT_EQ(style->text()->text(), "h\xC3\xA9l");
    EXPECT_FALSE(field->isFocused());
    // One change for the typed text as a whole and one for the backspace. Return adds no change,
    // just the end of the edit.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(style->text()->characterCount(), 0);

    // A localized text for the field's text becomes the field's value.
    auto* localizer = widget->object()->AddComponent<XSdfTextUILocalize>();
    // Seven characters are cut to the limit of 4, and the result shows in the field and in its
    // label without a frame in between.
    localizer->SetValue("Bonjour");
    EXPECT_EQ(field->text(), "Bonj");
    EXPECT_EQ(style->text()->text(), "Bonj");
}

// Compares the label's style key and the pixels on the screen before, during and after the button
// is disabled.
TEST_F(SdfTextStyles, DisabledButtonGreysTextOutlinesAndGivesThemBack) {
    WidgetSprite* skin = Add<WidgetSprite>("button");
    skin->SetSpriteName("btn_anniuxiao2");
    skin->SetDimensions(10, 10);
    ExtendButton* button = skin->object()->AddComponent<ExtendButton>();
    SdfTextDynamicMaterialCreater* style = Styled("label", skin->object(), {0, 0, 0}, "HHHH", true);
    // Adds a blue underlay and leaves the red outline from Styled, so the key has more in it that
    // the greying must not lose.
    style->ChangeMaterialProperties(std::nullopt, true, std::nullopt, std::nullopt, Color(0, 0, 1, 1), 1, -1, {});
    const SdfTextMaterialKey original = style->GetMaterialKeyByProp();
    // Draws two frames before counting, so a style change made just before the call is on the
    // screen.
    auto count = [&](auto&& is) {
        Frame(2);
        int n = 0;
        for (int x = 0; x < 160; ++x)
            for (int y = 0; y < 120; ++y) n += is(Pixel(x, y));
        return n;
    };
    auto red = [](const auto& p) { return p[0] > 150 && p[1] < 100 && p[2] < 100; };
    auto grey = [](const auto& p) { return std::abs(p[0] - 77) < 20 && std::abs(p[1] - 77) < 20 && p[2] < 100; };
    ASSERT_GT(count(red), 20);

    button->SetButtonEnable(false);
    EXPECT_EQ(skin->spriteName(), "btn_anniuxiao6");
    // Comparing whole keys shows that the width, the underlay and the shader stay as they were.
    SdfTextMaterialKey greyed = original;
    greyed._outlineColor = ExtendButton::greyOutline;
    EXPECT_EQ(style->GetMaterialKeyByProp(), greyed);  // only the outline colour changes
    EXPECT_EQ(count(red), 0);
    Save("sdf-button-disabled");
    EXPECT_GT(count(grey), 20);

    button->SetButtonEnable(true);
    EXPECT_EQ(style->GetMaterialKeyByProp(), original);
    EXPECT_GT(count(red), 20);
    // The style saved at the first greying is the one given back, however often the button goes grey.
    button->SetButtonEnable(false);
    button->SetButtonEnable(true);
    EXPECT_EQ(style->GetMaterialKeyByProp(), original);
}

// The script function must find the text's colour and tween its alpha alone. Time is advanced by
// hand, so no frames are drawn.
TEST_F(SdfTextStyles, ScriptFadeOfADistanceFieldTextTweensItsColourAlpha) {
    SdfTextWidget* text = Styled("faded", nullptr, {0, 0, 0}, "HHHH")->GetComponent<SdfTextWidget>();
    LuaVM vm;
    vm.DoString(R"(
        local text = Engine.SceneObject.Find("faded"):GetComponent(Client.SdfTextWidget)
        tween = Client.GameFrameWork.UIComponentExtention.Fade(text, 0.25, 0.2)
    )");
    Tweens::Update(UpdateType::Normal, 0.1f, 0.1f);
    // Halfway through 0.2 seconds a straight fade from 1 to 0.25 is at 0.625; the wide tolerance
    // leaves room for an easing curve.
    EXPECT_NEAR(text->color().a, 0.625f, 0.2f);
    // The total of 0.3 seconds is past the end, and the alpha must stop exactly at its target.
    Tweens::Update(UpdateType::Normal, 0.2f, 0.2f);
    EXPECT_FLOAT_EQ(text->color().a, 0.25f);
    EXPECT_EQ(text->color().g, 1.0f);  // only the alpha moves
}
