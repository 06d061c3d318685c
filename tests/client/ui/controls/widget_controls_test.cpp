/*
 * Puts buttons, sprite clips, a tab row and a self-hiding object in a small widget scene, drives
 * them with taps, drags, fixed steps and whole frames, and checks names, sizes, active flags and
 * drawn pixels. Lua handlers store what they receive in globals, which later script calls read
 * back from the same VM. Setup order matters in the clip and timed-hide tests: fields are set
 * while the object is inactive, since enabling it starts the run.
 */
#include "client/ui/controls/extend_button.h"
#include "client/ui/controls/extend_movie_clip.h"
#include "client/ui/controls/extend_tab_group.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_button.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_grid.h"
#include "engine/scene/time.h"
#include "engine/script/lua_vm.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

class WidgetControls : public ToolkitTest {
public:
    WidgetControls() : ToolkitTest(200, 200) { eye->AddComponent<WidgetCamera>(); }
    // The callback is static, and the first button test sets it to a function from this fixture's
    // vm. A destructor body runs before members are destroyed, so the callback is gone before its
    // VM is.
    ~WidgetControls() override { ExtendButton::onPublicPressEvent = nullptr; }

    Value Lua(const std::string& code) {
        std::vector<Value> results = vm.DoString(code);
        return results.empty() ? Value() : results[0];
    }

    /// 48 x 16: the yellow skin "btn_anniuda1" (0..15), the grey skin "btn_anniuda6" (16..31) and "icon", white.
    static Ref<WidgetAtlas> SkinAtlas() {
        auto texture = MakeRef<Texture2D>(48, 16);
        std::vector<Color> pixels(48 * 16);
        // Colour depends on x alone, so the row order of the texture cannot affect the skins.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 48; ++x)
                pixels[std::size_t(y * 48 + x)] = x < 16   ? Color{1, 1, 0, 1}
                                                  : x < 32 ? Color{0.5f, 0.5f, 0.5f, 1}
                                                           : Color{1, 1, 1, 1};
        texture->SetPixels(pixels);
        // Without point filtering, a stretched sprite could mix in the colour of the neighbouring
        // third.
        texture->SetFilterMode(FilterMode::Point);
        texture->Apply();
        return WidgetAtlas::Parse(R"({"sprites": [
            {"name": "btn_anniuda1", "x": 0, "y": 0, "width": 16, "height": 16},
            {"name": "btn_anniuda6", "x": 16, "y": 0, "width": 16, "height": 16},
            {"name": "icon", "x": 32, "y": 0, "width": 16, "height": 16}]})",
                                  texture, "skins");
    }

    /// The yellow skin, under the button's hover or press tint.
    static bool Yellow(const std::array<uint8_t, 4>& pixel) {
        // Low blue is what separates the skins: the grey one has about 128 in each channel and
        // white has 255, both over the limit of 60.
        return pixel[0] > 150 && pixel[1] > 150 && pixel[2] < 60;
    }

    LuaVM vm;
};

TEST_F(WidgetControls, ADisabledButtonDrawsGreyTakesNoClickAndComesBackInItsOwnSkin) {
    Ref<WidgetAtlas> skins = SkinAtlas();
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetSprite* sprite = Add<WidgetSprite>("ok", panel->object());
    sprite->SetAtlas(skins.get());
    sprite->SetSpriteName("btn_anniuda1");
    sprite->SetDimensions(60, 30);
    sprite->object()->AddComponent<WidgetBoxCollider>();
    sprite->object()->AddComponent<WidgetButton>();
    // The icon is 10 wide around x = 20, so it covers 15 to 25; probes and taps at x = -10 hit the
    // bare button.
    WidgetSprite* icon = Add<WidgetSprite>("icon", sprite->object(), {20, 0, 0});
    icon->SetAtlas(skins.get());
    icon->SetSpriteName("icon");
    icon->SetDimensions(10, 10);
    icon->SetDepth(1);
    auto* button = sprite->object()->AddComponent<ExtendButton>();
    Lua(R"(
        clicks, presses = 0, {}
        local object = Engine.SceneObject.Find("ok")
        Client.WidgetEventListener.Get(object).onClick = function(o) clicks = clicks + 1 end
        Client.GameFrameWork.ExtendButton.onPublicPressEvent = function(o, pressed, kind)
            presses[#presses + 1] = o.name .. ":" .. tostring(pressed) .. ":" .. kind
        end
        object:GetComponent(Client.GameFrameWork.ExtendButton).publicEventType = "ui"
    )");
    Frame(2);
    const auto start = Pixel(ScreenX(-10), ScreenY(0));
    EXPECT_TRUE(Yellow(start)) << int(start[0]) << "," << int(start[1]) << "," << int(start[2]);
    Tap({-10, 0});
    EXPECT_EQ(Lua("return clicks").AsInt32(), 1);
    // One tap gives two press events, down then up, each carrying the kind set in publicEventType.
    EXPECT_EQ(Lua("return table.concat(presses, ' ')").AsText(), "ok:true:ui ok:false:ui");

    Lua("Engine.SceneObject.Find('ok'):GetComponent(Client.GameFrameWork.ExtendButton):SetButtonEnable(false)");
    EXPECT_EQ(sprite->spriteName(), "btn_anniuda6");
    // The repeat must not take the grey skin for the button's own, or enabling would bring back
    // btn_anniuda6 instead of btn_anniuda1.
    button->SetButtonEnable(false);  // Already grey: nothing more.
    Frame();
    const auto grey = Pixel(ScreenX(-10), ScreenY(0));
    EXPECT_TRUE(Near(grey, 128, 128, 128, 12)) << int(grey[0]) << "," << int(grey[1]) << "," << int(grey[2]);
    const auto iconGrey = Pixel(ScreenX(20), ScreenY(0));
    EXPECT_TRUE(iconGrey[0] == iconGrey[1] && iconGrey[1] == iconGrey[2]) << "the icon is grey too";
    Tap({-10, 0});
    EXPECT_EQ(Lua("return clicks").AsInt32(), 1) << "no click while disabled";

    button->SetButtonEnable(true);
    EXPECT_EQ(sprite->spriteName(), "btn_anniuda1");
    Frame();
    EXPECT_TRUE(Yellow(Pixel(ScreenX(-10), ScreenY(0))));
    Tap({-10, 0});
    EXPECT_EQ(Lua("return clicks").AsInt32(), 2);
}

TEST_F(WidgetControls, ButtonsWithoutASkinDigitASpriteOrAColliderStillWork) {
    struct Case {
        const char* skin;  // Empty: no sprite.
        bool collider;
    };
    // Each case leaves out the sprite or the collider, so switching off and on must cope with the
    // missing part.
    for (const Case c : {Case{"btn_anniuxiao", false}, Case{"", true}, Case{"white", false}}) {
        SCOPED_TRACE(c.skin);
        Ref<SceneObject> object = SceneObject::Create("button");
        object->transform().SetParent(&root->transform(), false);
        WidgetSprite* sprite = nullptr;
        if (*c.skin) {
            if (!atlas) atlas = MakeAtlas();
            sprite = object->AddComponent<WidgetSprite>();
            sprite->SetAtlas(atlas.get());
            sprite->SetSpriteName(c.skin);
        }
        if (c.collider) object->AddComponent<WidgetBoxCollider>();
        auto* button = object->AddComponent<ExtendButton>();
        button->grayLv = ExtendButton::GrayLv::Level2;
        EXPECT_NO_THROW(button->SetButtonEnable(false));
        EXPECT_FALSE(button->buttonEnabled());
        if (sprite) {
            // Level2 is seen as a red value of 2/255 with green and blue at 0; enabling must put
            // back plain white.
            EXPECT_EQ(sprite->color(), (Color{2 / 255.0f, 0, 0, 1})) << "tinted, skin kept";
        }
        if (c.collider) {
            EXPECT_FALSE(object->GetComponent<WidgetBoxCollider>()->enabled());
        }
        button->SetButtonEnable(true);
        if (sprite) {
            EXPECT_EQ(sprite->color(), (Color{1, 1, 1, 1}));
        }
    }
}

TEST_F(WidgetControls, MovieClipsAnimateLoopStopAndFireFrameEvents) {
    // Builds an atlas of two 8 x 8 frames side by side. Braces are doubled because fmt::format
    // reads single ones as placeholders.
    auto frames = [](const char* a, const char* b) {
        return WidgetAtlas::Parse(fmt::format(R"({{"sprites": [{{"name": "{}", "x": 0, "y": 0, "width": 8,
            "height": 8}}, {{"name": "{}", "x": 8, "y": 0, "width": 8, "height": 8}}]}})",
                                              a, b),
                                  MakeRef<Texture2D>(16, 8), "frames");
    };
    Ref<WidgetAtlas> first = frames("a0", "a1"), second = frames("b0", "b1");
    struct Case {
        std::vector<std::string> loops;
        bool endStop;
        float frameTime;
        int steps;
        const char* shown;  // The sprite name after those fixed steps.
        bool active;
    };
    // A fixed step is 0.02 s. At 0.04 s a frame, one pass over both atlases is four frames or 0.16
    // s, so 9 steps (0.18 s) are just past it. After 31 steps (0.62 s) the clip is in frame 15;
    // taking off a0 and a1 leaves 13, which is odd, so b1 shows. With a frame time of 0, two steps
    // go a0, a1, b0. The tiny time moves on one atlas in its step, not the 200 million frames that
    // would fit.
    const Case cases[] = {
        {{}, false, 0.04f, 3, "a1", true},        // 0.06 s: a0 shown 0.04 s, then a1.
        {{}, false, 0.04f, 9, "a0", false},       // Through both atlases and round again, hidden at the end.
        {{"1,1"}, false, 0.04f, 31, "b1", true},  // Atlas 1 repeats for ever after atlas 0: frame 15 is b1.
        {{}, true, 0.04f, 30, "b1", false},       // Stops on the last frame.
        {{}, false, 0, 2, "b0", true},            // A frame time of 0: one frame a step, not a hang.
        {{}, false, -1, 1, "a1", true},
        {{}, false, 1e-10f, 1, "b0", true},  // Far below the step: through the atlas, then the next one starts.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps at " << c.frameTime);
        Ref<SceneObject> object = SceneObject::Create("clip");
        // Kept inactive until the clip has its atlases and settings, since enabling shows the
        // first frame at once.
        object->SetActive(false);
        WidgetSprite* sprite = object->AddComponent<WidgetSprite>();
        auto* clip = object->AddComponent<ExtendMovieClip>();
        clip->srcSprite = sprite;
        clip->atlasList = {first, second};
        clip->atlasLoopTagList = c.loops;
        clip->isEndStop = c.endStop;
        clip->frameTime = c.frameTime;
        int fired = 0;
        clip->AddFrameEvent(0, 1, [&] { ++fired; });
        object->SetActive(true);
        EXPECT_EQ(sprite->spriteName(), "a0");
        // The steps are called by hand, so their number is exact; the stopping case gets 0.6 s for
        // 0.16 s of frames and must stay on b1.
        for (int i = 0; i < c.steps; ++i) clip->CallFixedUpdate();
        EXPECT_EQ(sprite->spriteName(), c.shown);
        EXPECT_EQ(object->activeSelf(), c.active);
        // The event is checked for the second to fourth cases, which run for at least a full pass;
        // the others end after at most 3 steps.
        if (c.steps >= 9 && c.frameTime > 0) {
            EXPECT_GE(fired, 1);
        }
    }
}

TEST_F(WidgetControls, TabsLayOutAcrossTheirWidthAndASwipeReachesLua) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetWidget* tabs = Add<WidgetWidget>("tabs", panel->object());
    auto* group = tabs->object()->AddComponent<ExtendTabGroup>();
    group->tabGroupGrid = tabs->object()->AddComponent<WidgetGrid>();
    Ref<SceneObject> slices = SceneObject::Create("slices");
    slices->transform().SetParent(tabs->transform(), false);
    group->sliceGrid = slices->AddComponent<WidgetGrid>();
    // These are raw pointers, and the first LayoutTabBtn destroys the last two tabs, so only
    // entries 0 to 2 may be used after it.
    std::vector<WidgetWidget*> buttons;
    for (int i = 0; i < 5; ++i) buttons.push_back(Add<WidgetWidget>(fmt::format("Tab{}", i + 1), tabs->object()));
    slices->transform().SetParent(panel->transform(), false);  // Only the tabs are children of the tab grid.
    Ref<SceneObject> slice = SceneObject::Create("slice");
    slice->transform().SetParent(&root->transform(), false);
    group->srcSlice = slice.get();
    group->btnNum = 3;
    group->LayoutTabBtn();
    EXPECT_EQ(tabs->transform()->childCount(), 3u) << "tabs 4 and 5 destroyed";
    // The tabs share a width of 740, cut to whole units: 740 / 3 gives 246, and later two tabs get
    // 370 each and four get 185.
    EXPECT_EQ(buttons[0]->width(), 246);
    EXPECT_EQ(group->tabGroupGrid->cellWidth, 246);
    // Slices stand between tabs, so three tabs need two; with two tabs left, the second slice is
    // hidden but kept.
    ASSERT_EQ(slices->transform().childCount(), 2u);
    EXPECT_TRUE(slices->transform().GetChild(1).object()->activeSelf());
    // A hidden tab gives its share to the others, and no tab shown divides by nothing.
    buttons[2]->object()->SetActive(false);
    group->LayoutTabBtn();
    EXPECT_EQ(buttons[0]->width(), 370);
    EXPECT_FALSE(slices->transform().GetChild(1).object()->activeSelf());
    for (int i = 0; i < 3; ++i) buttons[std::size_t(i)]->object()->SetActive(false);
    EXPECT_NO_THROW(group->LayoutTabBtn());
    // Four tabs: a new one cloned from the template.
    for (int i = 0; i < 3; ++i) buttons[std::size_t(i)]->object()->SetActive(true);
    // Adding a tab needs a template, which the earlier layouts did without because they had enough
    // tabs. The new tab is named by its place: index 3 becomes Tab4.
    group->srcTabBtn = buttons[0];
    group->btnNum = 4;
    group->LayoutTabBtn();
    ASSERT_EQ(tabs->transform()->childCount(), 4u);
    EXPECT_EQ(tabs->transform()->GetChild(3).object()->name(), "Tab4");
    EXPECT_EQ(buttons[0]->width(), 185);

    // A swipe across the tabs, of more than 20 units, reaches Lua with its direction.
    WidgetWidget* area = Add<WidgetWidget>("swipe", panel->object());
    area->SetDimensions(160, 60);
    area->SetDepth(10);
    area->object()->AddComponent<WidgetBoxCollider>();
    area->object()->AddComponent<DragTabEventHandler>();
    Lua(R"(
        swipes = {}
        Engine.SceneObject.Find("swipe"):GetComponent(Client.GameFrameWork.DragTabEventHandler).onDragTabEvent =
            function(right) swipes[#swipes + 1] = tostring(right) end
    )");
    Frame();
    // The first drag goes left and reports false, the second goes right and reports true; the
    // third adds no entry.
    DragFrom({30, 0}, {-40, 0});
    DragFrom({-30, 0}, {40, 0});
    DragFrom({0, 0}, {10, 0});  // Too short.
    EXPECT_EQ(Lua("return table.concat(swipes, ' ')").AsText(), "false true");
}

TEST_F(WidgetControls, ATimedHideWaitsForItsTimeAfterEachEnablingAndForgetsItWhenDisabled) {
    Ref<SceneObject> object = SceneObject::Create("toast");
    object->SetActive(false);
    object->AddComponent<DestroyGO>()->enTime = 0.5f;
    object->SetActive(true);
    Frame(10);  // A third of a second.
    EXPECT_TRUE(object->activeSelf());
    object->SetActive(false);
    object->SetActive(true);  // Counting starts again.
    // Had the first count gone on, these ten frames would bring it to 0.67 s, past the 0.5 s
    // limit.
    Frame(10);
    EXPECT_TRUE(object->activeSelf());
    // Sixteen frames since the second enabling are 0.53 s, clearly past 0.5 s; fifteen would land
    // right on the limit.
    Frame(6);
    EXPECT_FALSE(object->activeSelf()) << "hidden, not destroyed";
    EXPECT_TRUE(object->GetComponent<DestroyGO>());
}

}  // namespace
