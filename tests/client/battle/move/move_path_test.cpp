/*
 * Tests the paths that move an entity: curve tables, arcs, turning towards a target and simple
 * curves, and how StopMove ends them. The helper attaches a path to an entity, each entity step
 * advances it, and a finished path reports the entity's id once through a static callback. Curve
 * tables are static too and are filled one axis at a time, X with axis 0 and Z with axis 1. The X
 * curve of index 0 has a second job, as it clears all earlier tables first.
 */
#include "client/battle/move/move_path.h"

#include "client/battle/move/battle_move_helper.h"
#include "engine/base/error.h"
#include "engine/script/lua_vm.h"
#include "tests/client/battle/battle_fixture.h"

namespace JovScripts::Logic::Battle::Testing {
namespace {

using Engine::Vector3;

class MovePaths : public BattleTest {
protected:
    void SetUp() override {
        BattleMoveHelper::OnMovePathEnd = [this](std::int32_t id) { ends.push_back(id); };
    }
    void TearDown() override {
        BattleMoveHelper::OnMovePathEnd = {};
        // Index 0 with axis 0 starts a fresh set, so passing no keys leaves no tables behind for
        // the next test.
        BattleMoveHelper::InitMovePath(0, 0, nullptr);
        BattleTest::TearDown();
    }

    // The numbers alternate between time and value: {0, 0, 3, 3} is value 0 at time 0 and value 3
    // at time 3.
    static Engine::Ref<Engine::List<float>> Keys(std::vector<float> pairs) {
        return Engine::MakeRef<Engine::List<float>>(std::move(pairs));
    }

    std::vector<std::int32_t> ends;
};

TEST_F(MovePaths, CurveTablesEndAtTheShorterCurveAndIndexZeroStartsAFreshSet) {
    BattleMoveHelper::InitMovePath(0, 0, Keys({0, 0, 3, 3}));
    BattleMoveHelper::InitMovePath(0, 1, Keys({0, 0, 2, 4, 7}));  // The odd last number is ignored.
    BattleMoveHelper::InitMovePath(1, 1, Keys({0, 0, 5, 5}));
    // X runs to time 3 and Z only to 2, so the table ends at 2, the last time both curves cover.
    EXPECT_EQ(BattleMoveHelper::MaxTime().map.at(0).second, 2);
    BattleMoveHelper::InitMovePath(1, 0, Keys({0, 1}));  // X of another index keeps the rest.
    EXPECT_EQ(BattleMoveHelper::PathsZ().Count(), 2);

    BattleEntity& walker = Entity("Walker", {}, 7);
    // The last argument is the rate of the table's clock: at 2, a step of 0.125 s advances it by
    // 0.25.
    BattleMoveHelper::SetMovePath(walker.object(), 0, 2);
    int steps = 0;
    while (ends.empty() && steps < 100) {
        walker.Step(0.125f);
        ++steps;
    }
    EXPECT_EQ(steps, 9);  // Table time 2.25 is the first past 2; 2 itself is not past it.
    EXPECT_EQ(ends, (std::vector<std::int32_t>{7}));
    walker.Step(0.1f);
    EXPECT_EQ(ends.size(), 1u);  // A finished path is not stepped again.

    // Scripts may also hand whole tables over; the paths read what they were given.
    Engine::LuaVM vm;
    // Each assignment replaces a whole table, so only index 4 is left, holding the curves that
    // were at index 0. Its end time of 1 is set by the script and not taken from the curves.
    vm.DoString(R"(
        local H = Client.JovScripts.Logic.Battle.BattleMoveHelper
        H.PathsX = {[4] = H.PathsX[0]}
        H.PathsZ = {[4] = H.PathsZ[0]}
        H.MaxTime = {[4] = 1}
    )");
    EXPECT_EQ(BattleMoveHelper::PathsX().Count(), 1);
    // A value that is not a table is refused with an error rather than stored.
    EXPECT_THROW(vm.DoString("Client.JovScripts.Logic.Battle.BattleMoveHelper.MaxTime = 5"), Engine::Error);
    BattleEntity& second = Entity("Second", {}, 8);
    BattleMoveHelper::SetMovePath(second.object(), 4, 1);
    for (int i = 0; i < 12 && ends.size() < 2; ++i) second.Step(0.1f);
    EXPECT_EQ(ends, (std::vector<std::int32_t>{7, 8}));

    // Only X is given here, yet Z is emptied too, because index 0 with axis 0 drops everything,
    // script tables included.
    BattleMoveHelper::InitMovePath(0, 0, Keys({0, 0}));
    EXPECT_EQ(BattleMoveHelper::PathsZ().Count(), 0);

    BattleEntity& idle = Entity("Idle", {1, 2, 3});
    BattleMoveHelper::SetMovePath(idle.object(), 9, 1);  // No such table: the path never moves or ends.
    for (int i = 0; i < 5; ++i) idle.Step(1);
    ExpectNear(idle.position(), {1, 2, 3});
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(MovePaths, ACurvePathWalksAtItsTableSpeed) {
    BattleMoveHelper::InitMovePath(0, 0, Keys({0, 0, 4, 4}));
    BattleMoveHelper::InitMovePath(0, 1, Keys({0, 10, 4, 10}));
    BattleEntity& walker = Entity("Walker");
    BattleMoveHelper::SetMovePath(walker.object(), 0, 2);
    walker.Step(0.5f);
    // Half a second at rate 2 is one unit of table time, and a constant 10 on Z gives 10 * 0.5 * 2
    // = 10. X grows from 0, so it is only checked against a range.
    EXPECT_NEAR(walker.position().z, 10, 1e-4f);
    EXPECT_GT(walker.position().x, 0.1f);
    EXPECT_LT(walker.position().x, 1.9f);
}

TEST_F(MovePaths, AnArcPeaksLandsReportsOnceAndForgetsItsLastTarget) {
    struct Case {
        float height;
        float atStart, atPeak;
    };
    for (const Case c : {Case{0, 0, 1.25f}, Case{2, 2, 3.25f}}) {
        BattleEntity& ball = Entity("Ball", {0, c.height, 0}, 3);
        // With gravity 10 and a flight time of 1, the rise at half time is 10 * 0.5 * 0.5 / 2 =
        // 1.25, added to the height at which start and end both lie: 1.25 from 0 and 3.25 from 2.
        BattleMoveHelper::SetParabolaPath(ball.object(), 10, true, 1, nullptr, 10, c.height, 0);
        EXPECT_NEAR(ball.position().y, c.atStart, 1e-4f);
        for (int i = 0; i < 5; ++i) ball.Step(0.1f);
        ExpectNear(ball.position(), {5, c.atPeak, 0});
        // The ball faces along its velocity, which is level at the peak.
        ExpectNear(ball.forward(), {1, 0, 0});
        // One step more than the flight needs, so an end reported twice would show up in the list
        // below.
        for (int i = 0; i < 6; ++i) ball.Step(0.1f);
    }
    EXPECT_EQ(ends, (std::vector<std::int32_t>{3, 3}));

    // A target that goes out of sight stops being followed; an arc set up again forgets it.
    BattleEntity& target = Entity("Target", {4, 0, 0});
    BattleEntity& shot = Entity("Shot", {}, 5);
    BattleMoveHelper::SetParabolaPath(shot.object(), 0, false, 1, target.object(), 0, 0, 0);
    BattleMoveHelper::SetParabolaPath(shot.object(), 0, false, 1, nullptr, 0, 0, 8);
    // If the second set-up had kept the first target, this move would pull the landing point away
    // from (0, 0, 8).
    target.transform()->SetPosition({-4, 0, 0});
    target.Hide();
    for (int i = 0; i < 10; ++i) shot.Step(0.1f);
    ExpectNear(shot.position(), {0, 0, 8});
}

TEST_F(MovePaths, TurningTowardsATargetEndsOnlyWithinReach) {
    BattleEntity& target = Entity("Target", {0, 0, 5});
    BattleEntity& seeker = Entity("Seeker", {3, 0, 0}, 4);
    // This path only turns the entity and reports the arrival; the running comes from its
    // movement, so both are needed to get there.
    BattleMoveHelper::SetMovePathCurveToTarget(seeker.object(), 1, target.object(), 0, 0, 0);
    seeker.movement().MoveBySpeed(4);
    for (int i = 0; i < 400 && ends.empty(); ++i) {
        seeker.Step(0.01f);
        seeker.movement().MoveBySpeed(4);  // Keeps running along the turned facing.
    }
    EXPECT_EQ(ends, (std::vector<std::int32_t>{4}));
    // At speed 4 a step of 0.01 s covers 0.04, so the seeker cannot run far beyond the reach
    // before the end is noticed.
    EXPECT_LT((seeker.position() - target.position()).magnitude(), 0.15f);
}

TEST_F(MovePaths, ALongStepCrossesEverySegmentAndEndsOnTheLastPoint) {
    BattleEntity& runner = Entity("Runner", {}, 6);
    BattleMoveHelper::SetSimpleBezierPath(runner.object(), 0, 0, 10, 2, 0, 0.5f, 8, 5);
    runner.Step(0.5f);
    EXPECT_TRUE(ends.empty());
    // One call has to pass through all remaining segments and stop on the last point, without
    // running past it or reporting more than one end.
    runner.Step(100);
    ExpectNear(runner.position(), {0, 0, 10});
    EXPECT_EQ(ends, (std::vector<std::int32_t>{6}));
}

TEST_F(MovePaths, StopMoveEndsTheFirstMoveThatApplies) {
    BattleEntity& entity = Entity("Mover");
    entity.movement().MoveBySpeed(1);
    BattleMoveHelper::SetParabolaPath(entity.object(), 10, false, 1, nullptr, 0, 0, 10);
    // Each call ends one thing, in this order: the path, then the curve movement, then the plain
    // speed. Stopping everything therefore takes three calls here.
    BattleMoveHelper::StopMove(entity.object(), false, false);
    EXPECT_EQ(entity.movePath(), nullptr);
    EXPECT_EQ(entity.movement().speed, 1);  // Only the path went.

    entity.movement().MoveByBezierCurve(
        1, Engine::MakeRef<Engine::List<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}}), 0, nullptr);
    BattleMoveHelper::StopMove(entity.object(), false, false);
    EXPECT_EQ(entity.movement().BezierCurvePoints(), nullptr);
    EXPECT_EQ(entity.movement().speed, 1);
    BattleMoveHelper::StopMove(entity.object(), false, false);
    EXPECT_EQ(entity.movement().speed, 0);

    // A steering agent only loses its steering speed; with removal also half its body.
    BattleMoveHelper::SteeringMoveToPos(entity.object(), 5, 5, 2, 4, 1);
    BattleMoveHelper::SetParabolaPath(entity.object(), 10, false, 1, nullptr, 0, 0, 10);
    BattleMoveHelper::StopMove(entity.object(), true, false);
    // The steering agent is handled first and the call ends there, so the arc set up above stays
    // attached.
    EXPECT_NE(entity.movePath(), nullptr);
    EXPECT_EQ(entity.steering().Speed(), 0);
    // Half of the 4 passed at set-up.
    EXPECT_EQ(entity.steering().Mass, 2);
    EXPECT_FALSE(entity.steering().EnableSteeringBehaviour);
}

}  // namespace
}  // namespace JovScripts::Logic::Battle::Testing
