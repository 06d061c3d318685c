// The city camera: drag steps and their dead zone, the glide's per-frame decay, the bounds that widen as it zooms
// in, pinch and wheel zoom with their limits, and the side-scrolling mode.

#include "client/scene/input/scene_move.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Input;
using Engine::Vector3;

// Every test drives a SceneMove on an orthographic camera tagged MainCamera, either by simulated
// fingers and wheel or by writing its glide state directly. Input calls only queue a change;
// Frame() then advances the test clock, opens the input frame and steps the player, in that order,
// so the component sees the new input in the same step. Its touch flags are static and outlive the
// object, which is why SetUp clears them before creating one.
class SceneMoveTest : public testing::Test {
protected:
    static constexpr float frame = 0.05f;

    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        Input::Reset();
        SceneMove::isMove = SceneMove::isTouchTwo = false;
        _camera = Engine::SceneObject::Create("MainCity");
        _camera->SetTag("MainCamera");
        _camera->transform().SetLocalPosition({0, -45, -10});
        _view = _camera->AddComponent<Engine::Camera>();
        _view->orthographic = true;
        _view->orthographicSize = 7;
        _move = _camera->AddComponent<SceneMove>();
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        Input::Reset();
    }
    void Frame(int count = 1) {
        for (int index = 0; index < count; ++index) {
            _clock.AdvanceRealtime(frame);
            Input::BeginFrame();
            Engine::Player::Step(frame);
        }
    }
    Vector3 position() const { return _camera->transform().localPosition(); }

    Engine::TestClock _clock;
    Engine::Ref<Engine::SceneObject> _camera;
    Engine::Camera* _view = nullptr;
    SceneMove* _move = nullptr;
};

TEST_F(SceneMoveTest, ADragMovesTheViewAgainstTheFingerAndATinyOneDoesNot) {
    Input::Press(100, 100);
    Frame();
    EXPECT_TRUE(_move->mousePressStatus && !_move->isMoveEnd);
    // Moves 0.05 pixels on each axis, inside the dead zone.
    Input::Move(100.05f, 99.95f);
    Frame();
    EXPECT_EQ(_move->moveVector, Vector3::zero) << "within the dead zone";
    EXPECT_FALSE(SceneMove::isMove);
    EXPECT_EQ(position(), Vector3(0, -45, -10));

    // The step is measured from the last finger position, (100.05, 99.95), and not from the press.
    // So the remembered position advances even when the movement was too small to count: 100.05 -
    // 80 = 20.05 and 99.95 - 110 = -10.05.
    Input::Move(80, 110);
    Frame();
    EXPECT_EQ(_move->moveVector, Vector3(20.05f, -10.05f, 0)) << "pixels, against the finger";
    EXPECT_TRUE(SceneMove::isMove);
    EXPECT_GT(position().x, 0);
    EXPECT_LT(position().y, -45);
    EXPECT_EQ(position().z, -10);

    Input::Move(60, 120);
    // Movement and release fall in one frame. That frame still takes the last step of 80 - 60 =
    // 20; the decay begins a frame later, with 20 / 3.
    Input::Release();
    Frame();
    EXPECT_FALSE(_move->mousePressStatus);
    EXPECT_FALSE(SceneMove::isMove);
    const float released = position().x;
    Frame();
    EXPECT_NEAR(_move->moveVector.x, 20.0f / 3, 1e-4f) << "it glides on from the last step";
    EXPECT_GT(position().x, released);
}

TEST_F(SceneMoveTest, TheGlideDecaysPerFrameAndStopsNearZero) {
    _move->moveVector = {25, -0.2f, 0};
    // Clearing the end flag with no finger down starts a glide from the vector set above.
    _move->isMoveEnd = false;
    std::vector<float> xs;
    // The cap keeps a glide that never ends from hanging the test.
    while (!_move->isMoveEnd && xs.size() < 100) {
        Frame();
        xs.push_back(_move->moveVector.x);
    }
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 25.0f / 3, 1e-5f) << "fast: divided by the speed";
    EXPECT_NEAR(xs[1], 25.0f / 3 - 0.3f, 1e-5f) << "slow: less by the slow-down";
    EXPECT_EQ(_move->moveVector.y, 0) << "within the slow-down at once";
    EXPECT_EQ(xs.back(), 0);
    // One division brings 25 to 8.333. Taking off 0.3 per frame leaves 0.233 after 27 frames, and
    // the 28th ends at 0, not below it: 1 + 28 = 29.
    EXPECT_EQ(xs.size(), 29u);
    const float stopped = position().x;
    Frame(5);
    // The position may still settle by a trace after the vector is zero, hence the tolerance.
    EXPECT_NEAR(position().x, stopped, 0.01f);
}

TEST_F(SceneMoveTest, TheBoundsWidenAsTheViewZoomsIn) {
    _view->orthographicSize = 6;
    // One frame lets the component start and take in the new view size before the bounds are
    // tested.
    Frame();
    // Repeats a far too large step, so the view ends up against its limit however much one call
    // covers. The pair of loops finds the upper limits first, then the lower ones.
    for (int step = 0; step < 400; ++step) _move->moveToVector({1e4f, 1e4f, 0});
    EXPECT_NEAR(position().x, 23.2f + 1 / 1.5f, 1e-3f);
    EXPECT_NEAR(position().y, -39.3f, 1e-3f);
    for (int step = 0; step < 400; ++step) _move->moveToVector({-1e4f, -1e4f, 0});
    EXPECT_NEAR(position().x, -6.4f, 1e-3f);
    EXPECT_NEAR(position().y, -51, 1e-3f);
}

TEST_F(SceneMoveTest, PinchAndWheelZoomWithinTheLimits) {
    struct Case {
        const char* name;
        float size;
        float spread;  // Pixels each finger moves outward.
        float expected;
    };
    for (const Case& c :
         {Case{"spreading zooms in", 8, 20, 7.9f}, Case{"pinching zooms out", 8, -20, 8.1f},
          Case{"no closer than the least size", 6, 20, 6}, Case{"no further than the largest", 9, -20, 9}}) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        // Starting at 8 leaves room both ways; starting at 6 or 9 puts the view on a limit, where
        // the same pinch must change nothing.
        _view->orthographicSize = c.size;
        Input::Press(100, 300, 0);
        Input::Press(200, 300, 1);
        // The first frame with two fingers only records where they are. The gap has to change in a
        // later frame to zoom: a spread of 20 widens it from 100 to 140 pixels and takes 0.1 off
        // the size.
        Frame();
        EXPECT_TRUE(SceneMove::isTouchTwo);
        EXPECT_FALSE(SceneMove::isMove) << "cleared by the release step of a two-finger frame";
        Input::Move(100 - c.spread, 300, 0);
        Input::Move(200 + c.spread, 300, 1);
        Frame();
        EXPECT_NEAR(_view->orthographicSize, c.expected, 1e-5f);
        Input::Release(0);
        Input::Release(1);
        Frame(2);
        EXPECT_FALSE(SceneMove::isTouchTwo);
    }

    _view->orthographicSize = 7;
    // A positive notch enlarges the size, so it zooms out, from 7 to 8.
    Input::Wheel(0, 1);
    Frame();
    EXPECT_NEAR(_view->orthographicSize, 8, 1e-5f) << "one notch is a size of 1 at the default sensitivity";
    // With -1 here the wheel is ignored; otherwise the opposite notch would bring the size back to
    // 7.
    _move->lastview = -1;
    Input::Wheel(0, -1);
    Frame();
    EXPECT_NEAR(_view->orthographicSize, 8, 1e-5f) << "zooming switched off";
}

TEST_F(SceneMoveTest, SideScrollingMovesOnlyAcrossWithinItsOwnBoundsAndNeverZooms) {
    // Has to be set before the first frame, because the component picks its bounds when it starts.
    _move->isMoveY = false;
    Frame();  // Starts it.
    EXPECT_EQ(_move->minX, -7);
    EXPECT_EQ(_move->maxX, 7.1f);
    Input::Wheel(0, 3);
    Input::Press(300, 300);
    Frame();
    EXPECT_EQ(_view->orthographicSize, 7);
    for (int step = 0; step < 30; ++step) {
        // The finger goes 100 pixels left and 50 up per frame. The view answers to the right until
        // it meets maxX, while the upward part must leave y alone.
        Input::Move(300 - 100.0f * (step + 1), 300 + 50.0f * (step + 1));
        Frame();
    }
    EXPECT_NEAR(position().x, 7.1f, 1e-3f);
    EXPECT_EQ(position().y, -45);
}

TEST_F(SceneMoveTest, IsEnlargeComparesTheTwoGaps) {
    using V = Engine::Vector2;
    // The first two points are the old finger positions, the last two the new. Only the lengths
    // count, not where the fingers are: 1 to 2 gives 1, 2 to 1 gives -1, and 3 to 3 gives 0
    // although the direction turned.
    EXPECT_EQ(SceneMove::IsEnlarge(V(0, 0), V(1, 0), V(0, 0), V(2, 0)), 1);
    EXPECT_EQ(SceneMove::IsEnlarge(V(0, 0), V(2, 0), V(5, 5), V(5, 6)), -1);
    EXPECT_EQ(SceneMove::IsEnlarge(V(0, 0), V(0, 3), V(1, 1), V(4, 1)), 0);
}

}  // namespace
