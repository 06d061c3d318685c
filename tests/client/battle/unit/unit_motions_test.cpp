#include <numbers>

#include "tests/client/battle/unit/unit_fixture.h"

namespace Vardun::Testing {
namespace {

using Helper = JovScripts::Logic::Battle::BattleUnitHelper;

/// The angle in degrees of a rider round its host in the plane, measured as the circling motions do: 0 straight above,
/// counter-clockwise positive, in [0, 360).
float AngleAround(const Unit& host, const Unit& rider) {
    const Vector3 d = rider.transform()->position() - host.transform()->position();
    const float degrees = std::atan2(-d.x, d.y) * 180 / std::numbers::pi_v<float>;
    return degrees < 0 ? degrees + 360 : degrees;
}
float Apart(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

TEST_F(UnitTest, AUnitWalksByPhysicsWithThreeOrbiters) {
    Unit& host = Soldier("host");
    std::vector<Unit*> orbiters;
    for (int i = 0; i < 3; ++i) {
        orbiters.push_back(&Plain("orbiter", {0, 2, 0}));
        ASSERT_TRUE(
            Helper::InfectBattleObject(orbiters.back()->object(), host.object(), true, 0, 2, 0, 0, 0, 1, 1, 1, 1));
        ParasiteHelper::AddSynergySurroundBehaviour(orbiters.back()->object(), "ring", 2, 90);
        Frames(1);  // Each joins the ring in its first step.
    }
    Unit& loner = Plain("loner", {0, 3, 0});
    Helper::InfectBattleObject(loner.object(), host.object(), true, 0, 3, 0, 0, 0, 1, 1, 1, 1);
    ParasiteHelper::AddSynergySurroundBehaviour(loner.object(), "alone", 3, 90);

    Ref<SceneObject> goal = SceneObject::Create("goal");
    goal->transform().SetPosition({150, 0, 0});  // Far enough to walk straight.
    Helper::MoveTo(host.object(), 2, goal.get());

    const float clock = Unit::ParasiteTime;
    Frames(90);
    // The shared clock advanced once a frame although four riders move.
    EXPECT_NEAR(Unit::ParasiteTime - clock, 90 * frame, 1e-3f);
    EXPECT_NEAR(host.transform()->position().x, 6, 0.3f);
    EXPECT_NEAR(host.transform()->position().z, 0, 1e-3f);
    for (Unit* orbiter : orbiters) {
        const Vector3 offset = orbiter->transform()->position() - host.transform()->position();
        EXPECT_NEAR(std::hypot(offset.x, offset.y), 2, 0.25f);
        EXPECT_NEAR(orbiter->transform()->position().z, 0, 1e-4f);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Apart(AngleAround(host, *orbiters[i]), AngleAround(host, *orbiters[(i + 1) % 3])), 120, 8) << i;
    const Vector3 lonerOffset = loner.transform()->position() - host.transform()->position();
    EXPECT_NEAR(std::hypot(lonerOffset.x, lonerOffset.y), 3, 0.3f);

    // One leaves the ring: the other two spread to opposite sides.
    ParasiteHelper::StopParasiteBehaviour(orbiters[0]->object());
    EXPECT_EQ(orbiters[0]->parasiteBehaviour(), nullptr);
    Frames(45);
    EXPECT_NEAR(Apart(AngleAround(host, *orbiters[1]), AngleAround(host, *orbiters[2])), 180, 8);

    // Paused, the clock stands still.
    GameController::Paused = true;
    const float paused = Unit::ParasiteTime;
    Frames(5);
    EXPECT_EQ(Unit::ParasiteTime, paused);
}

TEST_F(UnitTest, MotionsReplaceOrStackByTheirKind) {
    Unit& host = Plain("host");
    Unit& rider = Plain("rider", {0, 1, 0});
    ASSERT_TRUE(host.InfectObject(rider, false));

    // An aim replaces a turning motion; stopping the aim leaves none.
    ParasiteHelper::AddTurningBehaviour(rider.object(), 30, 0);
    Ref<SceneObject> target = SceneObject::Create("target");
    target->transform().SetPosition({0, 0, 10});
    ParasiteHelper::AddAimTargetBehaviour(rider.object(), target.get(), 0, 0, 2, 0, 0, 1);
    EXPECT_EQ(rider.transform()->position(), Vector3(0, 0, 2));  // Placed at once, along the aim.
    ParasiteHelper::StopParasiteBehaviour(rider.object());
    EXPECT_EQ(rider.parasiteBehaviour(), nullptr);

    // A flight over a circling keeps it below; flying again re-aims the same flight; stopping brings the circling back.
    ParasiteHelper::AddAroundMotionBehaviour(rider.object(), 0, 45, 1, 1, 1);
    ParasiteBehaviour* circling = rider.parasiteBehaviour();
    ParasiteHelper::AddChasingMultiPositions(rider.object(), 4, 0, 0, 1);
    ParasiteBehaviour* flight = rider.parasiteBehaviour();
    EXPECT_EQ(flight->OriginBehaviour.get(), circling);
    ParasiteHelper::AddChasingMultiPositions(rider.object(), -4, 0, 0, 0);  // No time at all: arrives next step.
    EXPECT_EQ(rider.parasiteBehaviour(), flight);
    Frames(2);
    EXPECT_NEAR(rider.transform()->position().x, -4, 0.11f);
    EXPECT_TRUE(std::isfinite(rider.transform()->position().y));
    ParasiteHelper::StopParasiteBehaviour(rider.object());
    EXPECT_EQ(rider.parasiteBehaviour(), circling);

    // A frozen rider is not stepped.
    Helper::DoEntityTimeOperate(rider.object(), 2);
    const Vector3 held = rider.transform()->position();
    Frames(5);
    EXPECT_EQ(rider.transform()->position(), held);
}

TEST_F(UnitTest, ArcsGuardsAndOrbitsFollowTheirRules) {
    Unit& host = Plain("host");
    Unit& rider = Plain("rider", {0, 0, 0});
    ASSERT_TRUE(host.InfectObject(rider, false));

    // An arc whose clock starts at its end begins on the target's x and z, and then falls on.
    rider.SetDirection({1, 0, 0});
    ParasiteHelper::AddParabolaBehaviour(rider.object(), 1, 10, 45, -45, 1, 6, 0, 8);
    Frames(1);
    EXPECT_NEAR(rider.transform()->position().x, 6, 1e-4f);
    EXPECT_NEAR(rider.transform()->position().z, 8, 1e-4f);
    const float height = rider.transform()->position().y;
    Frames(3);
    EXPECT_LT(rider.transform()->position().y, height);
    EXPECT_NEAR(rider.transform()->position().x, 6, 1e-4f);
    ParasiteHelper::StopParasiteBehaviour(rider.object());

    // A guard within its distance and between the host and its height above stays still.
    ParasiteHelper::AddBodyGuardBehaviour(rider.object(), 2, 3, 1);
    rider.SetPositionProperty({1, 1, 0});
    Frames(3);
    EXPECT_EQ(rider.transform()->position(), Vector3(1, 1, 0));
    rider.SetPositionProperty({0, -5, 0});  // Below the host: it comes back towards the post above it.
    Frames(3);
    EXPECT_GT(rider.transform()->position().y, -5);
    ParasiteHelper::StopParasiteBehaviour(rider.object());

    // A turning orbit starts from where the rider is and turns with its angle.
    rider.SetPositionProperty({0, 2, 0});
    ParasiteHelper::AddTurningBehaviour(rider.object(), 90, 1);  // Already a second along: a quarter turn.
    Frames(1);
    EXPECT_NEAR(rider.transform()->position().x, -2, 1e-4f);
    EXPECT_NEAR(rider.transform()->position().y, 0, 1e-4f);
    EXPECT_NEAR(rider.transform()->eulerAngles().z, 90, 1e-3f);

    // Circling with no radius or a negative angular velocity writes nothing that is not finite.
    ParasiteHelper::AddSynergySurroundBehaviour(rider.object(), "spin", 0, -90);
    Frames(3);
    ParasiteHelper::AddAroundMotionBehaviour(rider.object(), 0, 90, 0, 0, 0);
    Frames(3);
    const Vector3 place = rider.transform()->position();
    EXPECT_TRUE(std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z));
    EXPECT_NEAR(place.x, 0, 0.02f);
    EXPECT_NEAR(place.y, 0, 0.02f);
}

TEST_F(UnitTest, ANegativeAngularVelocityStillCirclesAtSpeed) {
    Unit& host = Plain("host");
    Unit& rider = Plain("rider", {0, 2, 0});
    ASSERT_TRUE(host.InfectObject(rider, false));
    ParasiteHelper::AddSynergySurroundBehaviour(rider.object(), "back", 2, -90);
    Frames(30);
    // A quarter turn clockwise in one second: from straight above to the right, on the circle.
    const Vector3 place = rider.transform()->position();
    EXPECT_NEAR(std::hypot(place.x, place.y), 2, 0.25f);
    EXPECT_GT(place.x, 1.5f);
}

}  // namespace
}  // namespace Vardun::Testing
