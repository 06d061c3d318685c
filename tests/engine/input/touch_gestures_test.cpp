// The gesture layer: the order of finger events, tap, swipe, hold and expiry, the list of fingers of a gesture and
// its measures, the UI query, and handlers that switch the layer off while it raises.

#include "engine/input/touch_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/input/input_types.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_registry.h"

namespace Engine {
namespace {

// Records what the gesture layer raises as short texts such as "down0", an event name plus a
// finger index, so a test can compare a whole frame's events and their order at once. The events
// are static and shared by the suite, so handlers are put in before each test and taken out after
// it.
class TouchGesturesTest : public testing::Test {
protected:
    static constexpr float frame = 1.0f / 16;  // Exact in binary, so thresholds fall on frames.

    // Types are registered once for the suite; the gesture component has to be known before SetUp
    // can add it to an object.
    static void SetUpTestSuite() {
        Testing::RegisterSceneTestTypes([](Registry& registry) {
            RegisterInputTypes(registry);
            RegisterGestureTypes(registry);
        });
    }
    void SetUp() override {
        Input::Reset();
        _root = SceneObject::Create("TouchRoot");
        _gestures = _root->AddComponent<TouchGestures>();
        TouchGestures::Events& events = TouchGestures::events();
        // Makes one handler per event name. The closure keeps the fixture's address, so it must
        // not stay registered after the test.
        const auto log = [this](const char* name) {
            return [this, name](const Finger& finger) { _log.push_back(name + std::to_string(finger.index)); };
        };
        for (auto [event, name] : {std::pair{&events.onFingerDown, "down"},
                                   {&events.onFingerUp, "up"},
                                   {&events.onFingerTap, "tap"},
                                   {&events.onFingerSwipe, "swipe"},
                                   {&events.onFingerOld, "old"},
                                   {&events.onFingerExpired, "expired"},
                                   {&events.onFingerInactive, "inactive"},
                                   {&events.onFingerUpdate, "update"}}) {
            event->Clear();
            event->Add(log(name));
        }
        events.onGesture.Clear();
        // Copies the finger list, so that a test can examine the latest gesture after the frame is
        // over. A frame without a gesture leaves the older copy in place.
        events.onGesture.Add([this](const std::vector<Finger>& fingers) {
            _gesture = fingers;
            _log.push_back("gesture" + std::to_string(fingers.size()));
        });
    }
    // The handlers point at this fixture and have to go before it is destroyed. The overInterface
    // query is static too and would otherwise answer for the next test.
    void TearDown() override {
        for (auto* event : {&TouchGestures::events().onFingerDown, &TouchGestures::events().onFingerUp,
                            &TouchGestures::events().onFingerTap, &TouchGestures::events().onFingerSwipe,
                            &TouchGestures::events().onFingerOld, &TouchGestures::events().onFingerExpired,
                            &TouchGestures::events().onFingerInactive, &TouchGestures::events().onFingerUpdate})
            event->Clear();
        TouchGestures::events().onGesture.Clear();
        TouchGestures::overInterface = nullptr;
        SceneManager::UnloadAll();
        Player::Shutdown();
        Input::Reset();
    }

    /// One frame; returns what was raised in it.
    std::vector<std::string> Frame() {
        // The order matters: the clock advances, Input publishes the frame's touches, and only
        // then does the player's step let the component read them. Clearing the log first limits
        // it to this frame.
        _log.clear();
        _clock.AdvanceRealtime(frame);
        Input::BeginFrame();
        Player::Step(frame);
        return _log;
    }
    using Log = std::vector<std::string>;

    TestClock _clock;
    Ref<SceneObject> _root;
    TouchGestures* _gestures = nullptr;
    Log _log;
    std::vector<Finger> _gesture;
};

TEST_F(TouchGesturesTest, AQuickPressIsATapThenWaitsAndExpires) {
    Input::Press(100, 200);
    EXPECT_EQ(Frame(), (Log{"down0", "update0", "gesture1"}));
    ASSERT_EQ(_gestures->fingers().size(), 1u);
    EXPECT_TRUE(_gestures->fingers()[0].down());
    Input::Release();
    EXPECT_EQ(Frame(), (Log{"up0", "tap0", "update0"})) << "no gesture without a finger down";
    const Finger& lifted = _gestures->fingers().at(0);
    EXPECT_TRUE(lifted.up() && lifted.tap && !lifted.swipe);
    // Age counts from the frame in which the finger went down, so one frame later it is 1/16 s.
    EXPECT_FLOAT_EQ(lifted.age, frame);

    // Kept for half a second (expireTime), then forgotten.
    int waited = 0;
    // Half a second is 8 frames. The finger is inactive for 7 of them and expires on the eighth,
    // which ends the loop.
    Log log;
    while ((log = Frame()) == Log{"inactive0"}) ++waited;
    EXPECT_EQ(log, Log{"expired0"});
    EXPECT_EQ(waited, 7);
    EXPECT_TRUE(_gestures->fingers().empty());
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(TouchGesturesTest, ReleasesAreTapsSwipesOrNeitherByTimeAndDistance) {
    struct Case {
        const char* name;
        int heldFrames;  // Frames between press and release.
        float travel;    // Pixels to the right before the release.
        // Empty when the release should raise neither; the entry after "up0" is then the usual
        // update.
        const char* expected;
    };
    for (const Case& c : {Case{"short and near", 2, 50, "tap0"}, Case{"short and far", 2, 51, "swipe0"},
                          Case{"slow and near", 5, 0, ""}, Case{"slow and far", 5, 200, ""}}) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Frame();
        Input::Press(10, 10);
        Frame();
        // The press frame has passed and the move takes one more, so the loop runs heldFrames - 1
        // times. At the release the finger is heldFrames + 1 frames old: 3/16 s for the short
        // cases and 6/16 s for the slow ones, on either side of the time limit.
        for (int held = 1; held < c.heldFrames; ++held) Frame();
        // Exactly 50 pixels still makes a tap and 51 a swipe, so the distance limit belongs to the
        // tap.
        Input::Move(10 + c.travel, 10);
        Frame();
        Input::Release();
        Log log = Frame();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], "up0");
        EXPECT_EQ(log[1], c.expected[0] ? std::string(c.expected) : "update0");
        // 20 frames are 1.25 s, well over the half second a lifted finger is kept, so the next
        // case starts with an empty list.
        for (int settle = 0; settle < 20; ++settle) Frame();
    }
}

TEST_F(TouchGesturesTest, AHeldFingerTurnsOldOnce) {
    Input::Press(5, 5);
    int frames = 0, olds = 0;
    // The limit of 40 only stops the test from running on if the event never comes.
    for (; frames < 40; ++frames) {
        for (const std::string& entry : Frame()) olds += entry == "old0";
        if (olds) break;
    }
    // The first pass is the press itself at age 0, so pass 16 is at 16/16 s. The break leaves the
    // counter at that pass.
    EXPECT_EQ(frames, 16) << "one second";
    // Comparing the full log shows that "old0" does not come again, although the finger stays old.
    for (int more = 0; more < 10; ++more) EXPECT_EQ(Frame(), (Log{"update0", "gesture1"}));
    EXPECT_TRUE(_gestures->fingers()[0].old);
}

TEST_F(TouchGesturesTest, TwoFingersMakeOneGestureWithItsMeasures) {
    Input::Press(100, 100, 0);
    Input::Press(200, 100, 1);
    Frame();
    ASSERT_EQ(_gesture.size(), 2u);
    EXPECT_EQ(FingerGestures::PinchRatio(_gesture), 1) << "nothing moved yet";
    Input::Move(50, 100, 0);
    Input::Move(250, 100, 1);
    EXPECT_EQ(Frame(), (Log{"update0", "update1", "gesture2"}));
    // The centre stays at x = 150 while the mean distance to it grows from 50 to 100, hence 2. The
    // opposite moves of -50 and +50 cancel out in the delta.
    EXPECT_FLOAT_EQ(FingerGestures::PinchRatio(_gesture), 2) << "spread from 50 to 100 px about the centre";
    EXPECT_EQ(FingerGestures::ScreenCenter(_gesture), Vector2(150, 100));
    EXPECT_EQ(FingerGestures::ScreenDelta(_gesture), Vector2::zero);
    Input::Move(60, 110, 0);
    Input::Move(260, 110, 1);
    Frame();
    EXPECT_EQ(FingerGestures::ScreenDelta(_gesture), Vector2(10, 10));
    // The ratio compares with the previous frame, not with the start of the gesture. Both fingers
    // moved alike, so it falls back from 2 to 1.
    EXPECT_FLOAT_EQ(FingerGestures::PinchRatio(_gesture), 1);

    const std::vector<Finger> one(_gesture.begin(), _gesture.begin() + 1);
    EXPECT_EQ(FingerGestures::PinchRatio(one), 1) << "one finger does not pinch";
    EXPECT_EQ(FingerGestures::ScreenCenter({}), Vector2::zero);
}

TEST_F(TouchGesturesTest, FingersKnowWhetherTheInterfaceLiesUnderThem) {
    TouchGestures::overInterface = [](Vector2 point) { return point.y > 500; };
    Input::Press(10, 600);
    Frame();
    EXPECT_TRUE(_gesture.at(0).startedOverGui && _gesture.at(0).isOverGui);
    Input::Move(10, 100);
    Frame();
    // The start flag is fixed when the finger goes down at y = 600; the other is asked again for
    // the current point, now at y = 100.
    EXPECT_TRUE(_gesture.at(0).startedOverGui);
    EXPECT_FALSE(_gesture.at(0).isOverGui);
}

TEST_F(TouchGesturesTest, AHandlerMaySwitchTheLayerOffWhileItRaises) {
    // Kept in a named handler because the same object is passed to Remove later. It is added after
    // the logging handler, so "down0" is logged before the layer goes off.
    const Event<void(const Finger&)>::Handler off = [this](const Finger&) { _gestures->SetEnabled(false); };
    TouchGestures::events().onFingerDown.Add(off);
    Input::Press(1, 1, 0);
    Input::Press(9, 9, 1);
    EXPECT_EQ(Frame(), (Log{"down0", "down1", "update0", "update1", "gesture2"}))
        << "the frame's events come from the list as it was";
    // Switching off empties the list at once, even though this frame's remaining events were still
    // raised.
    EXPECT_TRUE(_gestures->fingers().empty());
    EXPECT_EQ(Frame(), Log{}) << "off: nothing";

    _gestures->SetEnabled(true);
    TouchGestures::events().onFingerDown.Remove(off);
    // Finger 0 ends in the very frame in which the layer starts again. The layer has no record of
    // it, so there is no "up0", while finger 1 is taken as newly down.
    Input::Release(0);
    EXPECT_EQ(Frame(), (Log{"down1", "update1", "gesture1"}))
        << "a finger held meanwhile is new; one lifted meanwhile raises nothing";
}

}  // namespace
}  // namespace Engine
