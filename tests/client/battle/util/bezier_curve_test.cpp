/*
 * Drives curves with hand-made points and checks where their roles stand, when their callbacks run
 * and how they link up. The fixture gives each test a timer object and an empty curve; a test adds
 * points, sets the total time, adds roles and then steps. Most steps go straight to the curve,
 * while the looping test steps the player and lets the timer pass the frames on. The last test
 * does the same work from a Lua script, which shows that the types are reachable there.
 */
#include <gtest/gtest.h>

#include "client/battle/util/bezier/bezier_curve.h"
#include "client/core/timers/timer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace Logic::BezierCurve {
namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

class BezierPath : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    // The timer object has to exist before a test steps the player, because the looping test never
    // calls Step on its curves itself.
    void SetUp() override {
        timerObject = SceneObject::Create("Timer");
        timerObject->AddComponent<Timer>();
        curve = MakeRef<BezierCurve>();
    }
    void TearDown() override {
        // The roles are dropped while the scene is still up, so the curve holds none when the
        // player shuts down.
        curve->ClearRole();
        Engine::Player::Shutdown();
    }

    /// A straight path along +x through points at `xs` with the time marks `marks`.
    void Line(std::initializer_list<float> xs, std::initializer_list<float> marks) {
        // Takes one mark for each x and does not check the count, so `marks` must be at least as
        // long as `xs`. Line({0, 4}, {0, 1}) appends (0, 0, 0) at mark 0 and (4, 0, 0) at mark 1.
        // Points are appended, so a second call on the same curve would lengthen its path.
        auto mark = marks.begin();
        for (float x : xs) {
            auto point = MakeRef<Point>();
            point->position = {x, 0, 0};
            point->timePoint = *mark++;
            curve->points->items.push_back(point);
        }
    }
    Ref<SceneObject> Walker(const char* name) { return SceneObject::Create(name); }

    Ref<SceneObject> timerObject;
    Ref<BezierCurve> curve;
};

TEST_F(BezierPath, SegmentTimesFollowTheMarksAndScaledTimeEndsThePath) {
    for (float timeScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(timeScale);
        // A new curve for each time scale: Line appends, and the points of the first round would
        // otherwise still be there in the second.
        curve = MakeRef<BezierCurve>();
        Line({0, 2, 6}, {0, 2, 6});
        curve->SetTotalTime(6);
        curve->TimeScale = timeScale;
        Ref<SceneObject> walker = Walker("walker");
        int finished = 0;
        curve->AddNormalRole(walker.get(), [&](SceneObject* object) {
            EXPECT_EQ(object, walker.get());
            ++finished;
        });
        EXPECT_TRUE(curve->IsPlaying());
        // The differences between neighbouring marks 0, 2 and 6 are 2 and 4. The last point starts
        // no segment and gets 0, so there are as many times as points.
        EXPECT_EQ(curve->segmentTimes, (std::vector<float>{2, 4, 0}));
        // Steps of 0.25 s: the path is travelled after 6 s of scaled time, and the step after reports the end.
        const int steps = static_cast<int>(6 / timeScale / 0.25f);
        for (int i = 0; i < steps; ++i) curve->Step(0.25f);
        EXPECT_EQ(finished, 0);
        EXPECT_NEAR(walker->transform().position().x, 6, 1e-4f);
        curve->Step(0.25f);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(curve->IsPlaying());  // The last role left.
    }
}

TEST_F(BezierPath, LoopsStopOrGoOnAsAskedAndTheTimerDrivesThem) {
    Line({0, 4}, {0, 1});
    curve->SetTotalTime(2);
    curve->looped = true;
    // Only this curve is told to stop after a pass. The second one keeps its default, which is to
    // go on, and so its callback must stay silent.
    curve->afterLoop = EAfterLoop::STOP;
    int stopped = 0, continued = 0;
    Ref<SceneObject> a = Walker("a");
    curve->AddNormalRole(a.get(), [&](SceneObject*) { ++stopped; });
    auto other = MakeRef<BezierCurve>();
    other->points = curve->points;
    other->SetTotalTime(2);
    other->looped = true;
    Ref<SceneObject> b = Walker("b");
    other->AddNormalRole(b.get(), [&](SceneObject*) { ++continued; });
    // 60 steps of 0.25 s make 15 s, more than seven passes of a 2 s path. The stopping role must
    // report once and not once per pass.
    for (int i = 0; i < 60; ++i) Engine::Player::Step(0.25f);  // The frame timer steps both paths.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(other->IsPlaying());
    // TearDown clears only the fixture's curve, so this one has to give up its looping role here.
    other->ClearRole();
}

TEST_F(BezierPath, AChainClosesRanksAfterTwoMembersLeave) {
    // Small steps: a follower catching up at ten times the speed overshoots by up to ten steps' worth.
    constexpr float step = 0.01f;
    // Turns seconds into whole steps: Seconds(2) makes 200 steps of 0.01 s.
    const auto Seconds = [&](float seconds) {
        for (int s = 0; s < static_cast<int>(seconds / step); ++s) curve->Step(step);
    };
    // Long enough that no member reaches the end during the test. Marks and positions match, so
    // one unit of x corresponds to one second of path time.
    Line({0, 1000}, {0, 1000});
    curve->SetTotalTime(1000);
    std::vector<Ref<SceneObject>> members;
    // Plain pointers owned elsewhere. Once a member has been removed or has died, its entry here
    // is no longer read.
    std::vector<RoleMurrel*> roles;
    for (int i = 0; i < 4; ++i) {
        members.push_back(Walker("member"));
        // The 0.5 is the path time to keep behind the member ahead and the 10 is the speed factor
        // for catching up. A new member starts about 2 s behind, so it has 1.5 s to make up and
        // gains 9 s per second, which takes about 0.17 s.
        roles.push_back(static_cast<RoleMurrel*>(curve->AddMurrelRole(members.back().get(), nullptr, true, 0.5f, 10)));
        Seconds(2);  // Between members.
    }
    EXPECT_EQ(roles[3]->Next.get(), roles[2]);
    EXPECT_EQ(roles[0]->Next.get(), nullptr);  // The head.
    Seconds(2);
    // The tolerance of 0.1 is the possible overshoot: ten steps' worth of 0.01 s.
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(roles[i - 1]->PathTime - roles[i]->PathTime, 0.5f, 0.1f) << i;

    // The member ahead of the one behind leaves first, then the one ahead of it: the last member must end up
    // following the head.
    curve->RemoveRole(members[2].get());
    curve->RemoveRole(members[1].get());
    EXPECT_EQ(roles[3]->Next.get(), roles[0]);
    EXPECT_EQ(roles[0]->Pre.get(), roles[3]);
    const float gap = roles[0]->PathTime - roles[3]->PathTime;
    // Three gaps of about 0.5 s lay between the first and the last member, so closing ranks begins
    // with a gap near 1.5 s. Removing members changes the links at once but moves nobody.
    EXPECT_GT(gap, 1.4f);
    curve->Step(step);
    EXPECT_TRUE(roles[3]->isFollingFlag);  // Catching up at ten times the speed.
    // About 1 s is left to make up, at 9 s gained per second, so 2 s leave ample time to close the
    // gap and drop the following flag.
    Seconds(2);
    EXPECT_NEAR(roles[0]->PathTime - roles[3]->PathTime, 0.5f, 0.1f);
    EXPECT_FALSE(roles[3]->isFollingFlag);
    EXPECT_LT(members[3]->transform().position().x, members[0]->transform().position().x);

    // A dying head hands the lead to the member behind it, which is no longer moved by anyone ahead.
    curve->DieMurrelRole(members[0].get());
    EXPECT_EQ(roles[3]->Next.get(), nullptr);
    // Taken after the death and compared after a step: the dead head must stay exactly where it
    // is.
    const Vector3 frozen = members[0]->transform().position();
    curve->Step(step);
    EXPECT_EQ(members[0]->transform().position(), frozen);
}

TEST_F(BezierPath, ARoleRemovedDuringTheStepIsNotSteppedAgain) {
    Line({0, 1}, {0, 1});
    curve->SetTotalTime(1);
    Ref<SceneObject> first = Walker("first"), second = Walker("second");
    std::vector<SceneObject*> calls;
    // Both roles reach the end in the same step. The first callback removes the second role while
    // the curve is still going through its roles, so the second callback must not run, neither in
    // this step nor in the later ones.
    curve->AddNormalRole(first.get(), [&](SceneObject* object) {
        calls.push_back(object);
        curve->RemoveRole(second.get());
    });
    curve->AddNormalRole(second.get(), [&](SceneObject* object) { calls.push_back(object); });
    for (int i = 0; i < 5; ++i) curve->Step(0.5f);
    EXPECT_EQ(calls, (std::vector<SceneObject*>{first.get()}));
    // The first role left by finishing and the second by being removed.
    EXPECT_TRUE(curve->roles.empty());
}

TEST_F(BezierPath, EvaluateStopsShortAndFittingMovesAndTurns) {
    Line({0, 1, 2}, {0, 1, 2});
    curve->SetTotalTime(2);
    // Left unset because Evaluate writes its results into them.
    float x, y, z, ex, ey, ez;
    curve->Evaluate(2, x, y, z, ex, ey, ez);
    EXPECT_FLOAT_EQ(x, curve->SegmentPosition(1, 0.99f).x);  // Segment 1 at 0.99, not the last point.
    EXPECT_LT(x, 2);
    // A time before the start is held at the first point.
    curve->Evaluate(-5, x, y, z, ex, ey, ez);
    EXPECT_NEAR(x, 0, 1e-6f);
    curve->SetTotalTime(0);  // No time at all: still a finite answer.
    curve->Evaluate(1, x, y, z, ex, ey, ez);
    EXPECT_TRUE(std::isfinite(x));

    // Fitted between (5, 0, 5) and (5, 0, 9) without scaling: the path of length 2 turns towards +z.
    curve->TransformCurve({5, 0, 5}, {5, 0, 9}, {0, 0, 0});
    EXPECT_EQ(curve->PointAt(0)->position, Vector3(5, 0, 5));
    // The path has length 2 and the targets are 4 apart. With a zero scale the length is kept, so
    // the end lands at z = 5 + 2 = 7 and not at 9.
    EXPECT_EQ(curve->PointAt(2)->position, Vector3(5, 0, 7));
    curve->TransformCurve({0, 0, 0}, {0, 0, 8}, {1, 1, 1});  // Now stretched to the length asked.
    // The length of 2 is stretched by 4 to cover the 8 between the targets.
    EXPECT_EQ(curve->PointAt(2)->position, Vector3(0, 0, 8));

    LogCapture log;
    // A curve without points must survive all three calls. Together they log the message just
    // once.
    auto empty = MakeRef<BezierCurve>();
    empty->TransformCurve({0, 0, 0}, {1, 0, 0}, {1, 1, 1});
    empty->Evaluate(1, x, y, z, ex, ey, ez);
    empty->Start();
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_EQ(log.Count("Curve cannot be null or empty"), 1u);
}

TEST_F(BezierPath, LuaBuildsPointsAndPlaysARole) {
    Ref<SceneObject> walker = Walker("walker");
    Engine::LuaVM vm;
    vm.globals()->Set("walker", Engine::Value(walker.get()));
    // The script returns five values in the order checked below: z and the y angle halfway along,
    // whether the curve plays, whether a copied point shares its position curve with the source,
    // and whether the role's worker is the object passed in. The first two are only tested for
    // being above 0, since the easing shapes their exact values.
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local B = Client.Logic.BezierCurve
        local curve = B.BezierCurve()
        local zero = Engine.Vector3(0, 0, 0)
        local ease = { Client.Logic.AnimFrame(0, 0, 0, 0, 0.33, 0.33), Client.Logic.AnimFrame(1, 1, 0, 0, 0.33, 0.33) }
        curve.points:Add(B.Point(zero, zero, zero, Engine.Vector3(0, 0, 1), {}, ease, false, 0))
        curve.points:Add(B.Point(Engine.Vector3(0, 0, 4), Engine.Vector3(0, 90, 0), Engine.Vector3(0, 0, -1), zero, {}, {}, false, 4))
        curve.TotalTime = 4
        local x, y, z, ex, ey, ez = curve:Evaluate(2)
        local copy = B.Point(curve.points[0])
        local shared = copy.positionCurve == curve.points[0].positionCurve
        curve:AddMurrelRole(walker, nil, false, 0, 1)
        return z, ey, curve:IsPlaying(), shared, curve.EditorRole.Worker == walker)");
    EXPECT_GT(results.at(0).AsFloat(), 0);
    EXPECT_GT(results.at(1).AsFloat(), 0);
    EXPECT_TRUE(results.at(2).AsBool());
    EXPECT_TRUE(results.at(3).AsBool());
    EXPECT_TRUE(results.at(4).AsBool());
}

}  // namespace
}  // namespace Logic::BezierCurve
