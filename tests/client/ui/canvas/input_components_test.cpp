/*
 * Drives the input components with simulated presses, moves and keyboard sizes and checks what
 * they report. Canvas components get their input through the event system, toolkit widgets through
 * WidgetCamera and colliders. Mostly a test registers Lua callbacks that append to a global `log`
 * table, advances frames so the input is handled, and compares the joined log, which fixes the
 * order of events as well as their number. Input, event system and platform state are global, so
 * they are reset at the end.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/platform/android/android_bright.h"
#include "client/platform/facade/platform_manager.h"
#include "client/scene/level/camera_manager.h"
#include "client/ui/canvas/button_ex.h"
#include "client/ui/canvas/drag_drop_lua_call_item.h"
#include "client/ui/canvas/keyboard_test.h"
#include "client/ui/canvas/point_event_triggers.h"
#include "client/ui/canvas/roller.h"
#include "client/ui/canvas/ui_joystick.h"
#include "client/ui/toolkit/widget_anchor.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_input.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_shaders.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/device/linux_hosts.h"
#include "engine/physics/collider.h"
#include "engine/script/lua_vm.h"

using namespace Engine;

namespace {

// A 200x200 screen with the toolkit's UI root and an overlay canvas over it, and a Lua VM for the callbacks.
class InputComponents : public ToolkitTest {
public:
    // The canvas and event phases are installed before the canvas is made, so frames run by the
    // tests update both.
    InputComponents() : ToolkitTest(200, 200) {
        Canvas::InstallPhase();
        EventSystem::InstallPhase();
        Ref<SceneObject> made = SceneObject::Create("canvas");
        made->AddComponent<RectTransform>();
        made->AddComponent<Canvas>();
        canvas = made.get();
    }
    // Clears what these tests leave in global state: the event system, a press still held and the
    // canvas materials.
    ~InputComponents() override {
        EventSystem::Reset();
        Input::Reset();
        CanvasMaterials::Release();
    }

    // A canvas image named `name` of 40x40 pixels centred at screen point `at`.
    SceneObject* Box(const std::string& name, Vector2 at) {
        Ref<SceneObject> child = SceneObject::Create(name);
        child->transform().SetParent(&canvas->transform(), false);
        RectTransform* rect = child->AddComponent<RectTransform>();
        // Both anchors at the lower left corner make the anchored position count from there, so
        // `at` is in screen pixels.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({40, 40});
        rect->SetAnchoredPosition(at);
        child->AddComponent<Image>();
        return child.get();
    }
    // Input is handled during a frame, so the press takes effect before this returns.
    void PressAt(Vector2 at) {
        Input::Press(at.x, at.y);
        Frame();
    }
    void ReleaseNow() {
        Input::Release();
        Frame();
    }
    // Gives the first result, or an empty value for code that returns nothing. Globals stay in the
    // VM between calls.
    Value Lua(const std::string& code) {
        std::vector<Value> results = vm.DoString(code);
        return results.empty() ? Value() : results[0];
    }
    // A test must set the global `log` to a table first.
    std::string Log() { return Lua("return table.concat(log, ',')").AsText(); }

    SceneObject* canvas = nullptr;
    LuaVM vm;
};

}  // namespace

// Checks which events a press gives by its length and by the time since the click before it.
TEST_F(InputComponents, ButtonExReportsShortAndLongPressesAndDoubleClicksToLua) {
    ButtonEx* button = Box("button", {100, 100})->AddComponent<ButtonEx>();
    // A double click is recognised only while this list has an entry; the test clears it further
    // down to show the difference.
    button->onDoubleClickCalls.emplace_back();  // As a template would set it up.
    Lua(R"(
        log = {}
        local button = Engine.SceneObject.Find("button"):GetComponent(Client.ButtonEx)
        for _, name in ipairs({"onLongPress", "onShortPress", "onDoubleClick", "onPointerUp", "onPointerDown"}) do
            button[name]:Add(function() log[#log + 1] = name end)
        end
        button.onClick:Add(function() log[#log + 1] = "click" end)
    )");
    Frame();
    PressAt({100, 100});
    ReleaseNow();
    EXPECT_EQ(Log(), "onPointerDown,onPointerUp,onShortPress,click");
    PressAt({100, 100});
    ReleaseNow();
    PressAt({100, 100});
    ReleaseNow();
    // The second click within the double-click time is a double click; the third starts again.
    EXPECT_EQ(Log(),
              "onPointerDown,onPointerUp,onShortPress,click,onPointerDown,onPointerUp,onShortPress,"
              "onDoubleClick,onPointerDown,onPointerUp,onShortPress,click");
    Lua("log = {}");
    PressAt({100, 100});
    // At 30 frames a second this is long enough for a long press, which is reported while the
    // pointer is still down.
    Frame(40);  // 1.3 s held.
    EXPECT_EQ(Log(), "onPointerDown,onLongPress");
    ReleaseNow();
    EXPECT_EQ(Log(), "onPointerDown,onLongPress,onPointerUp");  // No short press, no click.

    // Without template listeners a quick second click is an ordinary one.
    button->onDoubleClickCalls.clear();
    // Lets the double-click time run out, so the earlier presses can't pair with the next ones.
    Frame(40);
    Lua("log = {}");
    for (int i = 0; i < 2; ++i) {
        PressAt({100, 100});
        ReleaseNow();
    }
    // Both quick presses must count as plain clicks.
    EXPECT_EQ(Lua("local n = 0 for _, v in ipairs(log) do if v == 'click' then n = n + 1 end end return n").AsInt32(),
              2);
}

// Clicks on the trigger are limited by an interval, and a drag takes the place of a click.
TEST_F(InputComponents, PointEventTriggerClicksOncePerIntervalAndNotAfterADrag) {
    // The script adds a trigger to the same object again with both flags reversed; reading
    // "truefalse" shows that the later call's flags hold.
    UIPointEventTrigger::Add(&Box("trigger", {100, 100})->transform(), false, true);
    Lua(R"(
        log = {}
        local trigger = Client.UIPointEventTrigger.Add(Engine.SceneObject.Find("trigger").transform, true, false)
        trigger:AddPointerClickEvent(function(data) log[#log + 1] = "click" end)
        trigger.onBeginDrag:Add(function(data) log[#log + 1] = "begin" end)
        trigger.onEndDrag:Add(function(data) log[#log + 1] = "end" end)
        flags = tostring(trigger.isBlockEvent) .. tostring(trigger.isBuildIcon)
    )");
    EXPECT_EQ(Lua("return flags").AsText(), "truefalse");
    Frame(20);  // Past the first interval since the start.
    PressAt({100, 100});
    ReleaseNow();
    // Too soon after the first click, so the second press and release add nothing to the log.
    Frame(7);  // 0.3 s later.
    PressAt({100, 100});
    ReleaseNow();
    EXPECT_EQ(Log(), "click");
    Frame(20);
    PressAt({100, 100});
    // Moving 40 pixels while pressed starts a drag. The release then reports its end and no click.
    Input::Move(140, 100);
    Frame();
    ReleaseNow();
    EXPECT_EQ(Log(), "click,begin,end");
}

// The values follow from one rule: the unit direction to the pointer, depth included, times a
// strength that grows with the distance from the centre up to 1 at the radius.
TEST_F(InputComponents, JoystickFollowsPressAndDragAndReturnsOnRelease) {
    eye->AddComponent<WidgetCamera>();
    Add<WidgetPanel>("panel");
    WidgetSprite* back = Sprite("white", {0, 0, 0}, 80, 80);
    back->object()->SetName("stick");
    back->object()->AddComponent<WidgetBoxCollider>()->FitTo(*back);
    WidgetSprite* knob = Sprite("disc", {0, 0, 0}, 20, 20, back->object());
    UIJoystick* joystick = back->object()->AddComponent<UIJoystick>();
    joystick->handle = knob;
    // World units: the root shows 2 units over 200 pixels, and the widgets lie 0.99 beyond the near plane, which
    // the direction's length counts.
    joystick->radius = 0.5f;
    joystick->moveSensitivity = 1;
    Lua(R"(
        log = {}
        local stick = Engine.SceneObject.Find("stick"):GetComponent(Client.UIJoystick)
        stick.OnJoystickMoved = function(x, y) log[#log + 1] = string.format("%.2f/%.2f", x, y) end
        stick.onJoystickPress = function() log[#log + 1] = "press" end
        stick.onJoystickRelease = function() log[#log + 1] = "release" end
    )");
    Frame(2);
    PressAt({120, 100});  // 0.2 units right of the centre: 0.4 of the radius, along (0.2, 0, -0.99).
    // The direction (0.2, 0, -0.99) has length 1.01, so x is 0.198; times the strength 0.4 that is
    // 0.079, shown as 0.08. The move is reported before the press.
    EXPECT_EQ(Log(), "0.08/0.00,press");
    const float pressedX = knob->transform()->localPosition().x;
    // The knob moves by the same value times the radius: 0.198 * 0.4 * 0.5 = 0.0396.
    EXPECT_NEAR(pressedX, 0.0396f, 1e-3f);
    for (int x : {125, 130, 135, 140}) {  // Dragging goes on steering.
        Input::Move(float(x), 140);
        Frame();
    }
    EXPECT_GT(knob->transform()->localPosition().y, 0.1f);
    // At (140, 140) the pointer is 0.4 right and 0.4 up, 0.57 from the centre and so past the
    // radius. Each part is 0.4 / 1.14 = 0.35 at strength 1.
    EXPECT_EQ(Lua("return log[#log]").AsText(), "0.35/0.35");  // Full strength past the radius.
    ReleaseNow();
    EXPECT_EQ(Lua("return log[#log]").AsText(), "release");
    EXPECT_EQ(knob->transform()->localPosition(), Vector3(0, 0, 0));
    // A press at the very centre has no strength: nothing moves and nothing is reported.
    Lua("log = {}");
    PressAt({100, 100});
    EXPECT_EQ(Log(), "press");
    ReleaseNow();
    // A radius of 0 gives full strength off the centre instead of dividing by zero.
    joystick->radius = 0;
    Lua("log = {}");
    PressAt({120, 100});
    // Strength 1 leaves the plain direction, 0.198, shown as 0.20. The knob stays put because its
    // offset is multiplied by the radius of 0.
    EXPECT_EQ(Log(), "0.20/0.00,press");
    EXPECT_EQ(knob->transform()->localPosition(), Vector3(0, 0, 0));
}

// Drives a 3D object from a canvas trigger: the pad takes the pointer, and the piece moves to
// where it hits the ground's collider.
TEST_F(InputComponents, RollerDragsAlongPhysicsHitsAndReportsToLua) {
    eye->SetTag("MainCamera");
    Ref<SceneObject> ground = SceneObject::Create("ground");
    // A thin plate facing the camera, the surface that the pointer's ray hits during a drag.
    ground->AddComponent<BoxCollider>()->SetSize({10, 10, 0.1f});
    SceneObject* pad = Box("pad", {100, 100});
    // Enlarged to the size of the screen, so the pointer stays on the pad throughout the drag.
    RectOf(*pad->GetComponent<Image>())->SetSizeDelta({200, 200});
    Ref<SceneObject> piece = SceneObject::Create("piece");
    Roller::DragHandler* handler = piece->AddComponent<Roller::DragHandler>();
    Lua(R"(
        log = {}
        local trigger = Client.UIPointEventTrigger.Add(Engine.SceneObject.Find("pad").transform, true, false)
        local handler = Engine.SceneObject.Find("piece"):GetComponent(Client.Roller.DragHandler)
        handler:RegisterToUI(trigger, true)
        handler.OnBeginDragAction = function() log[#log + 1] = "begin" end
        handler.OnDragAction = function() log[#log + 1] = "drag" end
        handler.OnEndDragAction = function() log[#log + 1] = "end" end
        handler.OnClick = function() log[#log + 1] = "click" end
        handler.OnScreenDragRate = function(x, y) log[#log + 1] = string.format("rate %.2f %.2f", x, y) end
        follower = Engine.SceneObject("follower"):AddComponent(Client.Roller.Follower)
    )");
    // Waits out the trigger's click interval, so that a missing click below comes from the handler
    // being off.
    Frame(20);
    PressAt({100, 100});  // Off: nothing happens.
    ReleaseNow();
    EXPECT_EQ(Log(), "");
    Lua(R"(Engine.SceneObject.Find("piece"):GetComponent(Client.Roller.DragHandler):SetEnable(true, true))");
    Frame(20);
    PressAt({100, 100});
    ReleaseNow();
    EXPECT_EQ(Log(), "click");
    Lua("log = {}");
    const Vector3 before = piece->transform().position();
    PressAt({100, 100});
    Input::Move(120, 100);
    Frame();
    Input::Move(140, 100);
    Frame();
    ReleaseNow();
    // Each move of 20 pixels on a 200 pixel screen is a rate of 0.10, reported before its drag
    // event.
    EXPECT_EQ(Log(), "begin,rate 0.10 0.00,drag,rate 0.10 0.00,drag,end");
    EXPECT_GT(piece->transform().position().x, before.x);  // It followed the hits.
    // Turning it off ends a drag for the scripts; unregistered, the trigger drives it no more.
    handler->SetEnable(false, false);
    EXPECT_EQ(Lua("return log[#log]").AsText(), "end");

    // The numbers are an offset from the followed object: with the ground at x = 5 the follower
    // ends at 5 + 1 = 6 after a frame.
    Lua(R"(follower:SetFollow(Engine.SceneObject.Find("ground"), 1, 2, 3))");
    ground->transform().SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(Lua(R"(return Engine.SceneObject.Find("follower").transform.position.x)").AsFloat(), 6.0f);
}

// Drops a widget where no other widget lies and checks both the callback and the place it ends up.
TEST_F(InputComponents, DragDropItemReportsItsReleaseToLuaAndGoesHome) {
    eye->AddComponent<WidgetCamera>();
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetSprite* item = Sprite("white", {-50, 0, 0}, 30, 30, panel->object());
    item->object()->SetName("item");
    item->object()->AddComponent<WidgetBoxCollider>()->FitTo(*item);
    auto* drag = item->object()->AddComponent<UIDragDropLuaCallItem>();
    drag->IsAutoSetParentOnRelease = false;
    // The callback keeps its arguments in the global `released`, which is read after the drag.
    // With nothing under the pointer the surface is nil.
    const std::vector<Value> made = vm.DoString(R"(
        return function(transform, surface) released = transform.name .. ":" .. tostring(surface) end
    )");
    drag->SetLuaReleaseFunc(Convert<UIDragDropLuaCallItem::ReleaseFunction>::From(made[0]));
    Frame(2);
    DragFrom({-50, 0}, {60, 60});  // Onto empty space.
    EXPECT_EQ(Lua("return released").AsText(), "item:nil");
    // The item ends at its parent's origin, neither at the drop point nor at -50, where the drag
    // began.
    EXPECT_EQ(item->transform()->localPosition(), Vector3(0, 0, 0));
}

// Steps the simulated keyboard through several heights and checks how far the form is raised,
// first by the component itself and then through a script.
TEST_F(InputComponents, KeyboardTestRaisesTheFormAboveTheKeyboardWhileItsInputHasFocus) {
    LinuxHosts::Register();
    GameFrameWork::RegisterAndroidHosts();
    // The height is measured against this screen height and the camera set next. Both live in
    // singletons and are put back at the end.
    GameFrameWork::PlatformManager::instance()._screenHeight = height;
    GameFrameWork::CameraManager::instance().SetUiCamera(camera);
    eye->AddComponent<WidgetCamera>();
    Ref<SceneObject> form = SceneObject::Create("form");
    form->transform().SetParent(&root->transform(), false);
    // The label's bottom edge is 30 pixels above the screen's bottom.
    WidgetLabel* text = Add<WidgetLabel>("field", form.get(), {0, -60, 0});
    text->SetDimensions(160, 20);
    text->object()->AddComponent<WidgetBoxCollider>()->FitTo(*text);
    text->object()->AddComponent<WidgetInput>()->label = text;
    KeyboardTest* keyboard = form->AddComponent<KeyboardTest>();
    Frame();
    ASSERT_TRUE(keyboard->anchor);
    EXPECT_FALSE(keyboard->anchor->enabled()) << "until the first measurement";

    // The reach over the label counts the device's 10-pixel text bar; a drop of 50 pixels or less keeps the height.
    struct Step {
        int inset;
        bool focus;
        float height;
    } steps[] = {{0, true, 0}, {120, true, 100}, {110, true, 100}, {40, true, 20}, {120, false, 0}};
    // The height is inset + 10 - 30, not below 0. An inset of 120 gives 100; 110 would give 90,
    // but a drop of 10 keeps 100; 40 gives 20, a drop of 80 that counts. The first step gives -20
    // and so 0, and without focus the height is 0 whatever the inset.
    for (const Step& step : steps) {
        LinuxHosts::SetKeyboardInset(step.inset);
        // Taps only when the focus has to change: on the label to gain it, on empty space to lose
        // it.
        if (step.focus != (WidgetInput::selection() != nullptr)) Tap(step.focus ? Vector2{0, -60} : Vector2{0, 60});
        ASSERT_EQ(WidgetInput::selection() != nullptr, step.focus);
        // Gives the component time to measure the new inset before the checks.
        Frame(10);
        EXPECT_FLOAT_EQ(keyboard->height, step.height) << "inset " << step.inset;
        EXPECT_FLOAT_EQ(keyboard->anchor->pixelOffset.y, step.height);
        EXPECT_TRUE(keyboard->anchor->enabled());
        // The label's bottom edge must really have moved on the screen, from 30 pixels up by the
        // full height.
        EXPECT_NEAR(camera->WorldToScreenPoint(text->worldCorners()[0]).y, 30 + step.height, 1);
    }

    // With a script function the height goes to the script, which moves the UI itself.
    Lua(R"(
        heights = {}
        Engine.SceneObject.Find("form"):GetComponent(Client.KeyboardTest):SetLuaF(function(h, anchor)
            heights[#heights + 1] = h
        end)
    )");
    // The inset is still 120 from the last step, so focusing the field again gives 100, now passed
    // to the script.
    Tap({0, -60});
    Frame(10);
    EXPECT_NEAR(Lua("return heights[#heights]").AsDouble(), 100, 0.01);
    // With a script in charge the anchor isn't shifted as well; otherwise the form would be raised
    // twice.
    EXPECT_FLOAT_EQ(keyboard->anchor->pixelOffset.y, 0);
    LinuxHosts::SetKeyboardInset(0);
    GameFrameWork::PlatformManager::instance()._screenHeight = 0;
    GameFrameWork::CameraManager::instance().SetUiCamera(nullptr);
}
