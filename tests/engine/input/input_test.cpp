/*
 * Feeds raw press, move, key, text and wheel events into the static Input and checks what a game
 * would see frame by frame. Injected events wait in a queue until BeginFrame, which turns them
 * into state that holds for that frame. When events for one finger or key would hide a phase, the
 * later ones are kept for following frames. Time comes from a test clock advanced by a fixed step,
 * so tap counts and delta times are repeatable.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/clock.h"
#include "engine/base/error.h"

namespace Engine {
namespace {

class InputTest : public testing::Test {
protected:
    // Input is static, so held keys or queued events of one test would otherwise reach the next.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // The clock moves first, so BeginFrame already sees the new time when it stamps touches.
    void Frame() {
        _clock.AdvanceRealtime(frameTime);
        Input::BeginFrame();
    }

    static constexpr double frameTime = 0.1;
    TestClock _clock;
};

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    Input::Press(10, 20);
    EXPECT_EQ(Input::touchCount(), 0) << "events wait for the frame";
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.position, Vector2(10, 20));
    EXPECT_EQ(touch.tapCount, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

    Frame();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    // The delta time runs from the touch's last change, not from the last frame. The press was one
    // frame ago, so it is 0.1 s.
    EXPECT_FLOAT_EQ(touch.deltaTime, frameTime);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::Move(12, 25);
    Input::Move(15, 30);  // Moves within one frame add up.
    Frame();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, Vector2(15, 30));
    EXPECT_EQ(touch.deltaPosition, Vector2(5, 10));
    // The last change is still the press, now two frames back, since the stationary frame in
    // between did not count as one.
    EXPECT_FLOAT_EQ(touch.deltaTime, 2 * frameTime);
    EXPECT_EQ(Input::mousePosition().y, 30);

    Frame();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.deltaPosition, Vector2::zero);
    // The move one frame ago is the new starting point.
    EXPECT_FLOAT_EQ(touch.deltaTime, frameTime);

    Input::Release();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // An ended touch stays listed for one frame and is gone in the next, together with the mouse
    // button's up state.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_THROW(Input::GetTouch(0), Error);
}

TEST_F(InputTest, EveryPhaseIsSeenWhenEventsArriveTogether) {
    // A tap within one frame, then a drag within one frame.
    Input::Press(1, 1);
    Input::Release();
    Input::Press(50, 50, 1);
    Input::Move(60, 50, 1);
    Input::Release(1);
    // Each finger stops at its press in this frame. The second one reports (50, 50) although its
    // move is already queued.
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(50, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The held-back move is folded into the ending frame, so the drag's 10 pixels are not lost
    // even though no Moved phase was shown.
    const Touch drag = Input::GetTouch(1);
    EXPECT_EQ(drag.phase, TouchPhase::Ended);
    EXPECT_EQ(drag.position, Vector2(60, 50));
    EXPECT_EQ(drag.deltaPosition, Vector2(10, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersAndTaps) {
    Input::Press(0, 0, 3);
    Frame();
    Input::Press(5, 5, 1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3) << "in the order fingers went down";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "only finger 0 is the mouse";
    Input::Release(3);
    Input::Release(1);
    // One frame shows the touches as ended and the second removes them, so the next part starts
    // with none.
    Frame();
    Frame();

    Input::SetMultiTouchEnabled(false);
    Input::Press(0, 0, 1);
    Input::Press(0, 0, 2);
    Frame();
    // With multi-touch off, a second finger is ignored while the first is down.
    EXPECT_EQ(Input::touchCount(), 1);
    Input::Release(1);
    Input::Release(2);
    Frame();
    Frame();
    Input::SetMultiTouchEnabled(true);

    // Taps count up when quick and close, and start again otherwise.
    struct Tap {
        float x;
        int framesBefore;
        int count;
    };
    // Ten frames are 1 s, too long to continue a series. 100, 105 and 110 are close and quick, so
    // they count 1, 2, 3; 300 is 190 pixels away and starts again; the last is at the same place
    // but too late.
    const Tap taps[] = {{100, 10, 1}, {105, 1, 2}, {110, 1, 3}, {300, 1, 1}, {300, 10, 1}};
    for (const Tap& tap : taps) {
        for (int i = 0; i < tap.framesBefore; ++i) Frame();
        Input::Press(tap.x, 100);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).tapCount, tap.count) << tap.x;
        Input::Release();
        Frame();
    }
}

TEST_F(InputTest, MouseFollowsFingerZero) {
    // A move without a press carries the mouse position along but creates no touch.
    Input::Move(40, 41);  // Hovering.
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 41, 0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::anyKey());

    Input::Press(7, 8);
    Frame();
    EXPECT_TRUE(Input::anyKey() && Input::anyKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    Input::SetSimulateMouseWithTouches(false);
    Input::Release();
    Frame();
    // With simulation off, the release reaches the touch but not the mouse: the button is no
    // longer held, yet no up is reported.
    EXPECT_FALSE(Input::GetMouseButton(0) || Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysByCodeAndName) {
    Input::Key("a", true);
    Input::Key("left shift", true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A) && Input::GetKey("a") && Input::GetKeyDown("left shift"));
    EXPECT_TRUE(Input::anyKey() && Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::B));

    Input::Key("a", true);  // Auto-repeat changes nothing.
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A) || Input::anyKeyDown());

    Input::Key("a", false);
    Input::Key("left shift", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("a") && Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey("a") || Input::anyKey());

    // Down and up in one frame are seen on two frames.
    Input::Key("escape", true);
    Input::Key("escape", false);
    // Each change takes a frame of its own, so this second press shows only on the third frame,
    // after the down and the up.
    Input::Key("escape", true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    EXPECT_THROW(Input::Key("hyper", true), Error);
    // Mouse buttons follow finger 0 and cannot be injected as keys, though they have key codes
    // that can be read.
    EXPECT_THROW(Input::Key("mouse 0", true), Error);
    EXPECT_THROW(Input::GetKey("hyper"), Error);
    // Every listed name must lead back to its own code, which also catches a name listed twice
    // with different codes.
    for (const KeyName& key : KeyNames()) EXPECT_EQ(FindKey(key.name), key.code) << key.name;
}

TEST_F(InputTest, TextAndWheelLastOneFrame) {
    Input::Type("hé");
    Input::Type("llo");
    Input::Wheel(0, 1);
    Input::Wheel(0.5f, 2);
    Frame();
    EXPECT_EQ(Input::inputString(), "héllo");
    // Wheel steps within a frame add up on both axes: 0 + 0.5 and 1 + 2. Text is joined in the
    // order it was typed.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 3));
    Frame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
}

TEST_F(InputTest, InjectsFromAnotherThread) {
    constexpr int count = 2000;
    // Type runs on this thread while BeginFrame takes the queue on the main one, so the two meet
    // at the queue without any locking by the caller.
    std::thread typist([] {
        for (int i = 0; i < count; ++i) Input::Type("x");
    });
    std::size_t typed = 0;
    // The number of frames needed depends on scheduling, so the loop counts characters. It ends
    // only once 2000 have come through.
    while (typed < count) {
        Frame();
        typed += Input::inputString().size();
    }
    // A std::thread must be joined before it is destroyed, or the program terminates.
    typist.join();
    EXPECT_EQ(typed, count);
}

}  // namespace
}  // namespace Engine
