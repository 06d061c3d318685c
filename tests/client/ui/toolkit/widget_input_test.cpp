/*
 * Drives buttons, listeners, toggles, sliders, text input, popup lists and drag and drop with
 * injected touches and keys, and checks what reaches C++ and Lua. The fixture supplies a panel, a
 * maker of sprites with hit boxes and one Lua VM. A test usually builds its widgets, installs
 * handlers from a script, runs frames so that the widgets are ready, injects input and reads the
 * results back. Script results travel through Lua globals, which last from one script call to the
 * next within a test.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_button.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_drag_drop.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_input.h"
#include "client/ui/toolkit/widget_popup_list.h"
#include "client/ui/toolkit/widget_progress_bar.h"
#include "client/ui/toolkit/widget_toggle.h"
#include "engine/base/error.h"
#include "engine/physics/physics_2d.h"
#include "engine/script/lua_vm.h"

using namespace Engine;

namespace {

class Controls : public ToolkitTest {
public:
    // The camera component and the panel come first, since the widgets that Hit makes are parented
    // to this panel unless a test names another parent.
    Controls() : ToolkitTest(200, 200) {
        eye->AddComponent<WidgetCamera>();
        panel = Add<WidgetPanel>("panel");
    }

    /// A sprite with a hit box.
    WidgetSprite* Hit(const std::string& name, Vector3 at, int w, int h, SceneObject* parent = nullptr) {
        WidgetSprite* sprite = Sprite("white", at, w, h, parent ? parent : panel->object());
        sprite->object()->SetName(name);
        // Fitted once the sprite has its size, so the box matches w x h. A test that resizes the
        // sprite later would have to fit it again.
        sprite->object()->AddComponent<WidgetBoxCollider>()->FitTo(*sprite);
        return sprite;
    }
    // Runs a chunk in the test's VM and gives back its first result, or an empty Value when the
    // chunk returns nothing. Globals set by one chunk are visible to the next, but its locals are
    // not.
    Value Lua(const std::string& code) {
        std::vector<Value> results = vm.DoString(code);
        return results.empty() ? Value() : results[0];
    }

    WidgetPanel* panel = nullptr;
    LuaVM vm;
};

TEST_F(Controls, InjectedTouchesReachLuaThroughButtonsListenersAndTheDelegateLists) {
    Hit("button", {-50, 50, 0}, 40, 30)->object()->AddComponent<WidgetButton>();
    Hit("plain", {50, 50, 0}, 40, 30);
    Lua(R"(
        clicks, listened, added, pressed, camera = 0, nil, nil, {}, {}
        local button = Engine.SceneObject.Find("button"):GetComponent(Client.WidgetButton)
        button.onClick:Add(function() clicks = clicks + 1 end)
        local listener = Client.WidgetEventListener.Get(Engine.SceneObject.Find("plain"))
        listener.onClick = function(go) listened = go.name end
        listener.onPress = function(go, down) pressed[#pressed + 1] = down end
        Client.WidgetCamera.onClick:Add(function(go) camera[#camera + 1] = go.name end)
    )");
    Frame(2);
    Tap({-50, 50});
    Tap({50, 50});
    EXPECT_EQ(Lua("return clicks").AsInt32(), 1);
    EXPECT_EQ(Lua("return listened").AsText(), "plain");
    // One tap gives two onPress calls, first with true and then with false, so the joined text is
    // the count 2 followed by both flags.
    EXPECT_EQ(Lua("return #pressed .. tostring(pressed[1]) .. tostring(pressed[2])").AsText(), "2truefalse");
    // The camera's own delegate list hears of both clicks, in tap order, whether the object
    // carries a button or a listener.
    EXPECT_EQ(Lua("return table.concat(camera, ',')").AsText(), "button,plain");
    // With an added handler only it runs, with the delegate object first.
    Lua(R"(
        local listener = Client.WidgetEventListener.Add(Engine.SceneObject.Find("plain"), "payload")
        listener.addClick = function(value, go) added = value .. ":" .. go.name end
        listened = nil
    )");
    // The script has just cleared the value that onClick writes, so if it is still nil after this
    // tap, onClick did not run.
    Tap({50, 50});
    EXPECT_EQ(Lua("return added").AsText(), "payload:plain");
    EXPECT_TRUE(Lua("return listened").IsNone());
    Tap({0, -80});  // Nothing there.
    // The three taps that hit an object are counted; the one on empty space adds nothing.
    EXPECT_EQ(Lua("return #camera").AsInt32(), 3);
}

TEST_F(Controls, AClickOnClippedAwayContentDoesNothingAndTheTopmostHitWins) {
    WidgetPanel* list = Add<WidgetPanel>("list", panel->object());
    list->SetDepth(1);
    list->SetClipping(WidgetPanel::Clipping::SoftClip);
    // Centre and size: the visible part runs from y = -30 to y = 30. The sprite at y = 60 covers
    // 50 to 70 and is wholly cut away, though its hit box is still there.
    list->SetBaseClipRegion({0, 0, 100, 60});
    Hit("inside", {0, 0, 0}, 40, 20, list->object());
    Hit("outside", {0, 60, 0}, 40, 20, list->object());
    WidgetSprite* under = Hit("under", {0, -60, 0}, 60, 30);
    under->SetDepth(0);
    // Shares x from -20 to 30 with the sprite below it, so the tap at x = 5 falls on both and
    // depth 3 against 0 decides.
    WidgetSprite* over = Hit("over", {10, -60, 0}, 60, 30);
    over->SetDepth(3);
    Lua(R"(seen = {} Client.WidgetCamera.onClick:Add(function(go) seen[#seen + 1] = go.name end))");
    Frame(2);
    Tap({0, 0});
    Tap({0, 60});
    Tap({5, -60});
    // The tap at y = 60 leaves no entry between the two names.
    EXPECT_EQ(Lua("return table.concat(seen, ',')").AsText(), "inside,over");
}

// The order of the taps matters: the toggle, the submit and the popup append to one shared log
// that is compared as a whole at the end. The slider writes to its own variable, so the number of
// its change calls does not affect that log.
TEST_F(Controls, ToggleSliderInputAndPopupListDriveLua) {
    WidgetSprite* box = Hit("toggle", {-60, 70, 0}, 30, 30);
    WidgetToggle* toggle = box->object()->AddComponent<WidgetToggle>();
    WidgetSprite* check = Sprite("white", {0, 0, 0}, 20, 20, box->object());
    check->SetColor({0, 1, 0, 1});
    check->SetDepth(1);
    toggle->activeSprite = check;
    WidgetSprite* track = Hit("slider", {40, 70, 0}, 100, 20);
    WidgetSlider* slider = track->object()->AddComponent<WidgetSlider>();
    slider->backgroundWidget = track;
    WidgetLabel* text = Add<WidgetLabel>("text", panel->object(), {0, 20, 0});
    text->SetDimensions(160, 24);
    // The label needs a hit box of its own, because the input field gets its focus from a tap on
    // it.
    text->object()->AddComponent<WidgetBoxCollider>()->FitTo(*text);
    WidgetInput* input = text->object()->AddComponent<WidgetInput>();
    input->label = text;
    WidgetSprite* popupButton = Hit("popup", {0, -30, 0}, 100, 24);
    WidgetPopupList* popup = popupButton->object()->AddComponent<WidgetPopupList>();
    popup->items = {"One", "Two", "Three"};
    Lua(R"(
        log = {}
        local toggle = Engine.SceneObject.Find("toggle"):GetComponent(Client.WidgetToggle)
        toggle.onChange:Add(function() log[#log + 1] = "toggle " .. tostring(Client.WidgetToggle.current.value) end)
        local slider = Engine.SceneObject.Find("slider"):GetComponent(Client.WidgetSlider)
        slider.onChange:Add(function() sliderValue = slider.value end)
        local input = Engine.SceneObject.Find("text"):GetComponent(Client.WidgetInput)
        input.onSubmit:Add(function() log[#log + 1] = "submit " .. input.value end)
        local popup = Engine.SceneObject.Find("popup"):GetComponent(Client.WidgetPopupList)
        popup.onChange:Add(function() log[#log + 1] = "popup " .. popup.value end)
    )");
    Frame(2);
    Tap({-60, 70});
    EXPECT_TRUE(toggle->value());
    // The track is 100 wide around x = 40, so it starts at -10 and the value is (65 + 10) / 100 =
    // 0.75.
    Tap({65, 70});  // Three quarters along the track.
    EXPECT_NEAR(Lua("return sliderValue").AsDouble(), 0.75, 0.03);
    Tap({0, 20});
    EXPECT_TRUE(input->isSelected());
    Input::Type("héllo");
    Frame();
    // Each key is held for a frame and then released, so that the frame sees it go down. After
    // five typed characters the cursor is at 5; left moves it to 4 and backspace removes the
    // second l, which leaves the cursor at 3.
    Input::Key("left", true);
    Frame();
    Input::Key("left", false);
    Input::Key("backspace", true);
    Frame();
    Input::Key("backspace", false);
    Frame();
    EXPECT_EQ(input->value(), "hélo");
    // Counted in characters: the é takes two bytes in UTF-8, so a byte position would be 4.
    EXPECT_EQ(input->cursorPosition(), 3);
    Input::Key("return", true);
    Frame();
    Input::Key("return", false);
    Tap({0, -30});
    ASSERT_TRUE(popup->isOpen());
    Frame(2);  // The list's panel draws from its second frame.
    // An item's line is the font size plus the padding above and below it.
    const float lineHeight = float(popup->fontSize) + popup->padding.y * 2;
    // The button is 24 high around y = -30, so its lower edge is at -42. The middle of the first
    // item is half a line below that and the middle of the second one and a half lines.
    Tap({0, -42 - lineHeight * 1.5f});  // The second item.
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(Lua("return table.concat(log, ',')").AsText(), "toggle true,submit hélo,popup Two");
}

TEST_F(Controls, DragAndDropMovesTheItemIntoTheContainerAndTellsLua) {
    WidgetSprite* item = Hit("item", {-50, 0, 0}, 30, 30);
    item->SetDepth(5);
    WidgetDragDropItem* drag = item->object()->AddComponent<WidgetDragDropItem>();
    WidgetSprite* target = Hit("container", {50, 0, 0}, 60, 60);
    target->object()->AddComponent<WidgetDragDropContainer>();
    (void)drag;
    Lua(R"(
        local item = Engine.SceneObject.Find("item"):GetComponent(Client.WidgetDragDropItem)
        moves = 0
        item.OnDragStartLua = function(it) started = true end
        item.OnDragLua = function(delta) moves = moves + 1 end
        item.OnDropLua = function(surface) dropped = surface.name end
    )");
    Frame(2);
    // Press, movement and release in one call, from the item's centre to the container's.
    DragFrom({-50, 0}, {50, 0});
    EXPECT_TRUE(Lua("return started").AsBool());
    // The handler runs once per drag step, so the test asks for several calls and does not fix
    // their number.
    EXPECT_GT(Lua("return moves").AsInt32(), 2);
    EXPECT_EQ(Lua("return dropped").AsText(), "container");
    // The drop changes the parent itself, not just the position on the screen.
    EXPECT_EQ(item->transform()->parent(), target->transform());
    EXPECT_FALSE(WidgetDragDropItem::IsDragged());
}

TEST_F(Controls, AContainerSwitchesItsHitBoxElseItsFlatCollider) {
    // Which colliders the object carries before the container is added.
    struct Case {
        bool box, flat;
    };
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        // Names the failing combination, since the same checks run four times.
        SCOPED_TRACE(testing::Message() << "box " << c.box << ", flat " << c.flat);
        Ref<SceneObject> go = SceneObject::Create("container");
        WidgetBoxCollider* box = c.box ? go->AddComponent<WidgetBoxCollider>() : nullptr;
        BoxCollider2D* flat = c.flat ? go->AddComponent<BoxCollider2D>() : nullptr;
        // Added after the colliders, because the container's choice is checked straight away, with
        // no frame run in between.
        WidgetDragDropContainer* container = go->AddComponent<WidgetDragDropContainer>();
        // The flat collider is taken up when there is no hit box. With both present it stays null,
        // and with neither it is null as well.
        EXPECT_EQ(container->_collider2D.get(), c.box ? nullptr : flat);
        container->SetColliderEnable(false);
        if (box) {
            EXPECT_FALSE(box->enabled());
        }
        if (flat) {
            // A flat collider beside a hit box is left alone and stays enabled; on its own it is
            // the one switched off.
            EXPECT_EQ(flat->enabled(), c.box);
        }
        container->SetColliderEnable(true);
        if (flat) {
            EXPECT_TRUE(flat->enabled());
        }
    }
    // The same choice seen from a script. A failed assert raises a Lua error there.
    Lua(R"(
        local go = Engine.SceneObject("flat container")
        local flat = go:AddComponent(Engine.BoxCollider2D)
        local container = go:AddComponent(Client.WidgetDragDropContainer)
        assert(container._collider2D == flat and container._collider == nil)
        container:SetColliderEnable(false)
        assert(not flat.enabled)
    )");
}

TEST_F(Controls, ScriptsBuildAndDriveWidgetsAndBadCallsRaiseLuaErrors) {
    // The script joins all its conditions into one boolean. The pcalls turn the two expected
    // errors, a broken atlas text and a string given as a font size, into false. No frame runs, so
    // the label's width and its panel have to be known at once.
    const Value result = Lua(R"(
        local go = Engine.SceneObject("made in lua")
        go.transform:SetParent(Engine.SceneObject.Find("panel").transform, false)
        local label = go:AddComponent(Client.WidgetLabel)
        label.overflowMethod = Client.WidgetLabel.Overflow.ResizeFreely
        label.text = "[00ff00]from[-] Lua"
        label.pivot = Client.WidgetElement.Pivot.Left
        local listener = Client.WidgetEventListener.Get(go)
        local ok = pcall(function() Client.WidgetAtlas.Parse("{", nil, "broken.json") end)
        local ok2 = pcall(function() label.fontSize = "big" end)
        return label.width > 20 and not ok and not ok2 and listener ~= nil and label.panel ~= nil
    )");
    EXPECT_TRUE(result.AsBool());
}

TEST_F(Controls, HandlersThatDestroyWhatTheyWereCalledForOrFailLeaveTheFrameGoingOn) {
    // Its release handler destroys it before the click is due, so the button goes away in the
    // middle of its own tap.
    Hit("doomed", {-50, 0, 0}, 40, 30)->object()->AddComponent<WidgetButton>();
    Hit("parent", {50, 0, 0}, 40, 30);
    Lua(R"(
        local doomed = Engine.SceneObject.Find("doomed")
        Client.WidgetEventListener.Get(doomed).onPress = function(go, down)
            if not down then Engine.SceneObject.DestroyImmediate(go) end
        end
        doomed:GetComponent(Client.WidgetButton).onClick:Add(function() error("a script error") end)
        Client.WidgetEventListener.Get(Engine.SceneObject.Find("parent")).onClick = function(go)
            Engine.SceneObject.DestroyImmediate(Engine.SceneObject.Find("panel"))
        end
    )");
    Frame(2);
    Tap({-50, 0});
    // Looked up by name, because a pointer kept from before the tap would refer to a destroyed
    // object.
    EXPECT_EQ(SceneObject::Find("doomed"), nullptr);
    Tap({50, 0});  // Destroys the panel the clicked sprite draws in.
    Frame(2);
    EXPECT_EQ(SceneObject::Find("parent"), nullptr);
    // Taps the place where the sprite used to be, to show that input still runs with the panel
    // gone.
    Tap({50, 0});
}

TEST_F(Controls, AToggleWhoseListenerFailsStillChangesAndGroupsKeepOneOn) {
    WidgetToggle* a = Hit("a", {-40, 0, 0}, 30, 30)->object()->AddComponent<WidgetToggle>();
    WidgetToggle* b = Hit("b", {40, 0, 0}, 30, 30)->object()->AddComponent<WidgetToggle>();
    // A shared group number ties the two together, so turning one on turns the other off.
    a->group = b->group = 1;
    a->startsActive = true;
    int calls = 0;
    b->onChange.Add([&] {
        ++calls;
        // Thrown after the count goes up, so the test can tell that the listener ran once and that
        // its failure undid neither toggle's change.
        throw Error("listener broke");
    });
    Frame(2);
    EXPECT_TRUE(a->value());
    EXPECT_EQ(calls, 0);  // The initial state notifies only with isStartNotify.
    Tap({40, 0});
    EXPECT_TRUE(b->value());
    EXPECT_FALSE(a->value());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(WidgetToggle::current(), nullptr);  // Restored after the failure.
}

}  // namespace
