/*
 * Tests the motions of a rider, an entity attached to a host. The helper puts a motion on the
 * rider, where it usually covers the one below; stopping removes the top one and uncovers the
 * next, while a curve chase replaces the whole stack. Stepping the rider runs only the top motion,
 * with a time scale shared by the stack, and only while the host exists. Positions are worked out
 * from the host, which stands at the origin in these tests.
 */
#include "client/battle/move/parasite_behaviour.h"

#include "client/battle/fx/line_linker.h"
#include "client/battle/move/battle_parasite_helper.h"
#include "client/battle/move/bezier_curve_speed_rate.h"
#include "tests/client/battle/battle_fixture.h"

namespace JovScripts::Logic::Battle::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

class RiderMotions : public BattleTest {
protected:
    /// A rider on a host at the origin.
    BattleEntity& Rider(const Vector3& position) {
        // Each call makes a new host and a new rider, so `host` points to the latest one. It is
        // not owned and must not be used once that host is destroyed.
        host = &Entity("Host");
        BattleEntity& rider = Entity("Rider", position, 2);
        host->InfectEntity(&rider);
        return rider;
    }
    BattleEntity* host = nullptr;
};

TEST_F(RiderMotions, AStopUncoversTheMotionBelowButABezierChaseReplacesTheStack) {
    BattleEntity& target = Entity("Target", {0, 0, 10}, 9);
    BattleEntity& rider = Rider({});
    BattleParasiteHelper::AddAimTargetMotion(1, rider.object(), target.object());
    auto points = Engine::MakeRef<Engine::List<Vector3>>();
    BattleParasiteHelper::AddChasingMeBehaviour_BezierCurve(1, rider.object(), target.object(), 0, 0, 0, 1, false,
                                                            points, nullptr, false, 0, 0, 0);
    // The aim motion added first is gone rather than covered, so the single stop below leaves the
    // rider with no motion at all.
    EXPECT_EQ(rider.parasiteBehaviour()->OriginBehaviour(), nullptr);
    BattleParasiteHelper::StopParasiteBehaviour(rider.object());
    EXPECT_EQ(rider.parasiteBehaviour(), nullptr);
    EXPECT_EQ(points->size(), 2u);  // The start offset in front, the fixed end behind.
}

TEST_F(RiderMotions, TheStackSharesATimeScaleThatEachMotionUsesItsOwnWay) {
    BattleEntity& rider = Rider({0, 2, 0});
    BattleParasiteHelper::AddParabolaBehaviour(1, rider.object(), 1, 10, false, 0, 10, 2, 0, nullptr);
    // The chase covers the arc, whose clock stands still until the chase is stopped.
    BattleParasiteHelper::AddChasingBehaviour(1, rider.object(), 0, 2, 10, 1, false);
    BattleParasiteHelper::SetParasiteBehaviourTimeScale(rider.object(), 2);
    rider.Step(0.25f);
    // A step of 0.25 s at scale 2 is half of the one-second chase, so the rider is halfway to z =
    // 10.
    ExpectNear(rider.position(), {0, 2, 5});  // Twice the chase step.
    BattleParasiteHelper::StopParasiteBehaviour(rider.object());
    rider.transform()->SetPosition({0, 2, 0});
    // A step of no time places the rider by the arc's clock without advancing it, which makes the
    // clock's value visible.
    rider.Step(0);
    ExpectNear(rider.position(), {0, 2, 0});  // The arc's own clock has not run: it was covered.
    rider.Step(0.25f);
    // The scale outlives the chase that was on top when it was set: 0.25 * 2 = 0.5 s into the arc
    // gives x = 5 and a height of 2 + 1.25.
    ExpectNear(rider.position(), {5, 3.25f, 0});  // At scale 2, 0.25 s of owner time is half the arc.
}

TEST_F(RiderMotions, ArcsTurnsAndChasesLandWhereTheyShould) {
    {
        BattleEntity& rider = Rider({0, 2, 0});
        BattleParasiteHelper::AddParabolaBehaviour(1, rider.object(), 1, 10, true, 0, 10, 2, 0, nullptr);
        rider.Step(0.5f);
        ExpectNear(rider.position(), {5, 3.25f, 0});
        ExpectNear(rider.forward(), {1, 0, 0});
        rider.Step(0.5f);
        ExpectNear(rider.position(), {10, 2, 0});
        // The arc ended its course at 1 s, but the motion stays and the fall goes on below the end
        // height until something stops it.
        rider.Step(0.5f);
        EXPECT_LT(rider.position().y, 2);  // Never ends by itself.
    }
    {
        BattleEntity& rider = Rider({1, 0, 0});
        BattleParasiteHelper::AddTurningBehaviour(1, rider.object(), 0, 90, 0, 0);
        rider.Step(1);
        // Turning at 90 degrees per second for one second carries the offset from (1, 0, 0) round
        // to (0, 0, -1), and the rider's own facing turns by the same angle.
        ExpectNear(rider.position() - host->position(), {0, 0, -1});
        EXPECT_NEAR(rider.eulerAngles().y, 90, 1e-3f);
    }
    {
        BattleEntity& rider = Rider({});
        BattleParasiteHelper::AddChasingBehaviour(1, rider.object(), 0, 0, 1, 0.3f, true);
        // The chase takes 0.3 s, so the second step of 0.25 already passes its end and the later
        // ones must not carry the rider further.
        for (int i = 0; i < 4; ++i) rider.Step(0.25f);
        ExpectNear(rider.position(), {0, 0, 1});  // Lands on the point rather than past it.
        BattleParasiteHelper::AddChasingBehaviour(1, rider.object(), 0, 0, 3, 0, false);  // No time: next step.
        rider.Step(0.1f);
        ExpectNear(rider.position(), {0, 0, 3});
        // A chase of no time must not divide by its duration, which would leave a position that is
        // not a number.
        EXPECT_TRUE(Finite(rider.position()));
    }
}

TEST_F(RiderMotions, ARiderWithoutAHostIsNotStepped) {
    BattleEntity& rider = Rider({});
    BattleParasiteHelper::AddBulletBehaviour(1, rider.object(), 2);
    rider.Step(1);
    ExpectNear(rider.position(), {0, 0, 2});
    SceneObject::DestroyImmediate(host->object());
    rider.Step(1);
    // The bullet moves 2 per second, so one more step with a living host would have reached z = 4.
    ExpectNear(rider.position(), {0, 0, 2});
    EXPECT_EQ(rider.parasiteBehaviour(), nullptr);
}

TEST_F(RiderMotions, AnAimFollowsItsTargetUntilTheTargetTakesAnotherId) {
    BattleEntity& target = Entity("Target", {10, 0, 0}, 9);
    BattleEntity& rider = Rider({});
    BattleParasiteHelper::AddAimTargetMotion(1, rider.object(), target.object());
    // The rider faces the target as soon as the motion is added, before any step.
    ExpectNear(rider.forward(), {1, 0, 0});
    target.transform()->SetPosition({0, 0, 10});
    rider.Step(0.1f);
    ExpectNear(rider.forward(), {0, 0, 1});
    target.Hide();
    // The object is the same but now carries id 10 instead of 9, so the aim treats it as someone
    // else and the rider keeps its last facing.
    target.Show(10, 0);
    target.transform()->SetPosition({-10, 0, 0});
    rider.Step(0.1f);
    ExpectNear(rider.forward(), {0, 0, 1});
}

TEST_F(RiderMotions, ALinkKeepsTheLineEndOnItsTargetAndAimsTheRider) {
    BattleEntity& target = Entity("Target", {0, 0, 5}, 9);
    BattleEntity& rider = Rider({});
    SceneObject& end = Child(*rider.object(), "End");
    auto* linker = rider.object()->AddComponent<LineLinker>();
    linker->lineEnd = &end.transform();
    // The link motion reaches the line through this field, so it is set before the motion is
    // added.
    rider.LineLinker = linker;
    // The point (0, 1, 5) lies (0, 1, 0) from the target at (0, 0, 5). That offset is kept, so the
    // target's move to (4, 0, 0) takes the line end to (4, 1, 0).
    BattleParasiteHelper::AddLinkBehaviour(1, rider.object(), target.object(), target.object(), true, 0, 1, 5, 9, 9, 9);
    target.transform()->SetPosition({4, 0, 0});
    rider.Step(0.1f);
    ExpectNear(end.transform().position(), {4, 1, 0});  // The offset it was given from the object it follows.
    // The rider aims at the line end and not at the target's own position, so the direction
    // includes the height of 1.
    ExpectNear(rider.forward(), Vector3::Normalize({4, 1, 0}));
}

}  // namespace
}  // namespace JovScripts::Logic::Battle::Testing
