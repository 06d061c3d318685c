// Touch dispatch: handler order and the "handled" rule, twice-added handlers, lists changed during a dispatch,
// errors, the interface filter, and the static entry points before and after the root exists.

#include "client/scene/input/touch_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Finger;
using Engine::Input;
using Kind = TouchManager::eTouchEventType;
using ScriptRef = Engine::Ref<Engine::ScriptReference>;

constexpr Kind Tap = Kind::Tap;
constexpr Kind Down = Kind::Down;

// Tests either hand a Finger straight to DoEvent or press simulated fingers and let Frame() carry
// them through the gesture layer to the manager. Handlers leave a trace: typed ones append to
// _typed, Lua ones to the global table `calls`, so order and number of calls can be compared as
// text. The manager is reached through a static instance, so TearDown has to destroy it and run
// one more step for its object to go before the next test.
class TouchManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        Input::Reset();
        _vm.DoString("calls = {}");
    }
    void TearDown() override {
        Input::Reset();  // No finger is left for the last frame to hand to a test's handlers, gone with its body.
        TouchManager::Destroy();
        Engine::Player::Step(0.01f);
        // This hook is static, so a filter set by one test would otherwise still drop fingers in
        // the next.
        Engine::TouchGestures::overInterface = nullptr;
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        Input::Reset();
    }

    // Init creates the root object and fills Instance, so the reference holds only until Destroy.
    TouchManager& Manager() {
        TouchManager::Init();
        return *TouchManager::Instance.get();
    }
    /// A Lua handler that notes its name and answers `result`.
    ScriptRef Lua(const std::string& name, bool result) {
        // The name is pasted into the Lua source between single quotes, so it must not contain a
        // quote or a backslash. The finger's index is added to the entry: "first" called with
        // finger 3 notes "first3".
        const auto values = _vm.DoString("return function(finger) calls[#calls + 1] = '" + name +
                                         "' .. finger.index; return " + (result ? "true" : "false") + " end");
        return ScriptRef(values.at(0).AsScript());
    }
    std::string LuaCalls() { return _vm.DoString("return table.concat(calls, ' ')").at(0).AsText(); }
    TouchManager::FingerHandler Typed(const std::string& name, bool result) {
        // Writes into the fixture through `this`, so the handler must not run after the test
        // body's fixture is gone. The trailing space separates entries and is part of the expected
        // strings.
        return [this, name, result](const Finger&) {
            _typed += name + " ";
            return result;
        };
    }
    // The input frame opens before the player steps, so presses and releases made since the last
    // call are dispatched within this one.
    void Frame() {
        _clock.AdvanceRealtime(0.05);
        Input::BeginFrame();
        Engine::Player::Step(0.05f);
    }

    Engine::LuaVM _vm;
    Engine::TestClock _clock;
    std::string _typed;
};

TEST_F(TouchManagerTest, TypedHandlersRunFirstAndTheFirstThatHandlesEndsTheDispatch) {
    struct Case {
        const char* name;
        bool typedResult, firstLuaResult;
        const char* typed;
        const char* lua;
    };
    // A true result means handled and ends the dispatch. In the first case the typed handler
    // declines and "first" answers true, so "second" never runs; in the second case no Lua handler
    // is reached at all.
    for (const Case& c : {Case{"typed declines, Lua handles", false, true, "typed ", "first3"},
                          Case{"typed handles", true, true, "typed ", ""},
                          Case{"Lua declines, the next Lua runs", false, false, "typed ", "first3 second3"}}) {
        SCOPED_TRACE(c.name);
        TouchManager& manager = Manager();
        _typed.clear();
        _vm.DoString("calls = {}");
        manager.AddEvent(Tap, Typed("typed", c.typedResult));
        manager.AddEventLua(Tap, Lua("first", c.firstLuaResult));
        manager.AddEventLua(Tap, Lua("second", true));
        Finger finger;
        finger.index = 3;
        manager.DoEvent(Kind::Tap, finger);
        EXPECT_EQ(_typed, c.typed);
        EXPECT_EQ(LuaCalls(), c.lua);
        manager.DoEvent(Kind::Swipe, finger);  // No handlers: nothing.
        // Gives the next case a new root with empty handler lists. Instance is cleared at once,
        // but the object goes only in the following step.
        TouchManager::Destroy();
        Engine::Player::Step(0.01f);
    }
}

TEST_F(TouchManagerTest, AHandlerAddedTwiceRunsTwiceUntilRemovedTwice) {
    TouchManager& manager = Manager();
    // Both handlers are kept in variables because removal has to be given the same handler that
    // was added.
    const TouchManager::FingerHandler typed = Typed("t", false);
    const ScriptRef lua = Lua("l", false);
    for (int twice = 0; twice < 2; ++twice) {
        manager.AddEvent(Down, typed);
        manager.AddEventLua(Down, lua);
    }
    std::string runs;
    for (int round = 0; round < 3; ++round) {
        _typed.clear();
        _vm.DoString("calls = {}");
        manager.DoEvent(Kind::Down, Finger{});
        runs += "[" + _typed + "|" + LuaCalls() + "]";
        // One removal takes away one entry, not all equal ones: two runs, then one, then none. The
        // third round already removes from an empty list.
        manager.RemoveEvent(Down, typed);
        manager.RemoveEventLua(Down, lua);
    }
    EXPECT_EQ(runs, "[t t |l0 l0][t |l0][|]");
    manager.RemoveEvent(Down, typed);  // Not there: nothing.
    manager.RemoveEventLua(Tap, lua);  // A type with no list: nothing.
}

TEST_F(TouchManagerTest, ADispatchWalksTheListsAsTheyWereWhenItBegan) {
    TouchManager& manager = Manager();
    const TouchManager::FingerHandler second = Typed("second", false);
    manager.AddEvent(Down, [&](const Finger&) {
        _typed += "first ";
        // The running dispatch must not notice either change: "second" still runs although it has
        // been removed, and "added" waits for the next event. The second dispatch adds another
        // "added", which again does not run yet, so the text shows it once.
        manager.RemoveEvent(Down, second);
        manager.AddEvent(Down, Typed("added", false));
        return false;
    });
    manager.AddEvent(Down, second);
    manager.DoEvent(Kind::Down, Finger{});
    EXPECT_EQ(_typed, "first second ");
    _typed.clear();
    manager.DoEvent(Kind::Down, Finger{});
    EXPECT_EQ(_typed, "first added ");
}

TEST_F(TouchManagerTest, AnErrorEndsTheDispatchOfThatEvent) {
    TouchManager& manager = Manager();
    manager.AddEvent(Tap, [](const Finger&) -> bool { throw Engine::Error("broken handler"); });
    manager.AddEventLua(Tap, Lua("later", true));
    // The exception leaves DoEvent and reaches the caller, and the Lua handler behind the broken
    // one is not called.
    EXPECT_THROW(manager.DoEvent(Kind::Tap, Finger{}), Engine::Error);
    EXPECT_EQ(LuaCalls(), "");
}

TEST_F(TouchManagerTest, GesturesGoToTheGestureHandlersWithTheFingersDown) {
    TouchManager& manager = Manager();
    std::size_t seen = 0;
    manager.AddGestureEvent([&](const std::vector<Finger>& fingers) {
        seen = fingers.size();
        // Declines, so that the Lua gesture handler gets its turn with the same fingers.
        return false;
    });
    const auto values = _vm.DoString("return function(fingers) calls[#calls + 1] = #fingers; return true end");
    const ScriptRef lua(values.at(0).AsScript());
    manager.AddGestureEventLua(lua);
    Input::Press(10, 10, 0);
    Input::Press(50, 50, 1);
    Frame();
    EXPECT_EQ(seen, 2u);
    EXPECT_EQ(LuaCalls(), "2");
    // The fingers stay down, so the next frame produces a gesture again; only the missing handler
    // keeps the trace at "2".
    manager.RemoveGestureEventLua(lua);
    Frame();
    EXPECT_EQ(LuaCalls(), "2") << "removed";
}

TEST_F(TouchManagerTest, FingersOverTheInterfaceAreDroppedUnlessItIsIgnored) {
    TouchManager& manager = Manager();
    // Treats everything above y = 500 as interface, which covers the finger pressed at y = 600.
    Engine::TouchGestures::overInterface = [](Engine::Vector2 point) { return point.y > 500; };
    manager.AddEventLua(Down, Lua("down", false));
    manager.AddEventLua(Tap, Lua("tap", false));
    Input::Press(20, 600);
    Frame();
    Input::Release();
    Frame();
    EXPECT_EQ(LuaCalls(), "") << "a tap on a widget reaches nobody";

    // The same press and release now get through: Down in the frame of the press, Tap in that of
    // the release. Both handlers decline, so neither result affects the other.
    manager.IgnoreUI = true;
    Input::Press(20, 600);
    Frame();
    Input::Release();
    Frame();
    EXPECT_EQ(LuaCalls(), "down0 tap0");
}

TEST_F(TouchManagerTest, TheStaticEntriesActOnTheRootWhileItLives) {
    TouchManager::Enable();  // Before Init: nothing.
    TouchManager::Disable();
    TouchManager::Destroy();
    EXPECT_EQ(TouchManager::Instance.get(), nullptr);

    TouchManager& manager = Manager();
    EXPECT_EQ(manager.object()->name(), "TouchRoot");
    // Bit 0 alone is set.
    EXPECT_EQ(manager.ComQuery.layerMask, 1) << "the Default layer";
    ASSERT_NE(manager.ComPluginTouch.get(), nullptr);
    EXPECT_EQ(manager.ComPluginTouch->object(), manager.object());
    manager.AddEventLua(Down, Lua("down", false));
    TouchManager::Disable();
    Input::Press(1, 1);
    Frame();
    EXPECT_EQ(LuaCalls(), "") << "the gesture layer is off";
    // Lifts the finger while the layer is still off, so that the press after Enable is a new one
    // and gives a single Down.
    Input::Release();
    Frame();
    TouchManager::Enable();
    manager.OnEnable();  // Subscribing again does not subscribe twice.
    Input::Press(1, 1);
    Frame();
    EXPECT_EQ(LuaCalls(), "down0");

    Engine::SceneObject* root = manager.object();
    // The handle does not keep the object alive and reads as null once it is destroyed, which
    // makes it possible to check this without touching the raw pointer.
    const Engine::Handle<Engine::SceneObject> alive(root);
    TouchManager::Destroy();
    EXPECT_EQ(TouchManager::Instance.get(), nullptr);
    Engine::Player::Step(0.01f);
    EXPECT_FALSE(alive.get()) << "the root went with it";
}

}  // namespace
