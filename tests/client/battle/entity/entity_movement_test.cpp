/*
 * Drives battle entities in fixed time steps and compares position, velocity, facing and animator
 * layer weights with values worked out beforehand. A test starts a move through `movement()`,
 * advances it with `Step`, then reads the result, so the steps must come between the two unless
 * the effect is immediate. The blend tests also write to the static `EntityMovement::blendParams`,
 * which outlives an entity, so they hold a scope object that puts the old values back.
 */
#include "client/battle/entity/entity_movement.h"

#include <functional>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/error.h"
#include "engine/math/quaternion.h"
#include "tests/client/battle/battle_fixture.h"

namespace JovScripts::Logic::Battle::Testing {
namespace {

using Engine::Vector3;

using EntityMoves = BattleTest;

/// Shared blend-motion parameters for one test, with the speed hashes 11, 12 and 13; restored afterwards.
struct BlendMotionScope {
    // This initializer runs before the constructor body, so it copies the parameters as they were
    // before the test values go in. It holds the whole struct, so a field a test sets later, such
    // as `AnimHash_Hurt1`, is put back too.
    BlendMotionParams saved = EntityMovement::blendParams;
    BlendMotionScope() {
        BlendMotionParams& p = EntityMovement::blendParams;
        p.AnimHash_MoveSpeedX = 11;
        p.AnimHash_MoveSpeedZ_F = 12;
        p.AnimHash_MoveSpeedZ_B = 13;
        p.BlendMotionParamsInited = true;
    }
    ~BlendMotionScope() { EntityMovement::blendParams = saved; }
};

// One row of the table: `begin` is called once on a new entity at `start`, then the entity is
// stepped and compared with the last two fields.
struct MoveCase {
    const char* name;
    Vector3 start;
    std::function<void(EntityMovement&)> begin;
    float seconds;
    Vector3 position;  // After `seconds` in steps of 0.1 s.
    Vector3 velocity;
};

TEST_F(EntityMoves, DirectMovesNeverEndByThemselves) {
    // The accelerating row depends on the step size: speed changes before position does. 25 steps
    // at speeds 0.2, 0.4 up to 5 cover 6.5, and five more at the limit cover 2.5, which gives 9,
    // where the exact integral would give 8.75. Braking works the same way: 20 steps from 4.8 down
    // to 1 cover 5.8, and one second at 1 makes 6.8.
    const MoveCase cases[] = {
        {"towards a point, past it",
         {0, 5, 0},
         [](EntityMovement& m) { m.MoveTo(2, 10, 0); },
         6,
         {12, 5, 0},
         {2, 0, 0}},
        {"along a direction",
         {},
         [](EntityMovement& m) { m.MoveToDirXZ(3, 1, 1, true); },
         1,
         {2.1213f, 0, 2.1213f},
         {2.1213f, 0, 2.1213f}},
        {"backwards along a direction",
         {},
         [](EntityMovement& m) { m.MoveToDirXZ(3, 1, 1, false); },
         1,
         {2.1213f, 0, 2.1213f},
         {2.1213f, 0, 2.1213f}},
        {"accelerating to a limit",
         {},
         [](EntityMovement& m) { m.MoveByAcceleration(0, 2, 5); },
         3,
         {0, 0, 9},
         {0, 0, 5}},
        {"braking to a limit",
         {},
         [](EntityMovement& m) { m.MoveByAcceleration(5, -2, 1); },
         3,
         {0, 0, 6.8f},
         {0, 0, 1}},
        {"in a straight line for a time",
         {},
         [](EntityMovement& m) { m.MoveToV3(0, 0, 4, 2); },
         3,
         {0, 0, 6},
         {0, 0, 2}},
        {"no time to get there", {}, [](EntityMovement& m) { m.MoveToV3(0, 0, 4, 0); }, 1, {0, 0, 0}, {0, 0, 0}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        BattleEntity& entity = Entity(c.name, c.start);
        c.begin(entity.movement());
        // Adding 0.5 before the cast rounds to the nearest whole number of steps, so a product
        // just under an integer does not lose one.
        for (int i = 0; i < int(c.seconds * 10 + 0.5f); ++i) entity.Step(0.1f);
        ExpectNear(entity.position(), c.position, 2e-3f);
        ExpectNear(entity.movement().moveVelocity, c.velocity, 2e-3f);
        // Matters most for the row with no time, whose velocity is zero: a facing taken from a
        // zero-length direction could turn into NaN.
        EXPECT_TRUE(Finite(entity.forward()));
    }
}

TEST_F(EntityMoves, FacingFollowsTheMoveAndStopEndsItAll) {
    BattleEntity& entity = Entity("Runner");
    // The last argument turns the entity round without changing its path: the table above has it
    // moving towards +x and +z, while here it faces the opposite way. The facing is set by the
    // call itself, before a step.
    entity.movement().MoveToDirXZ(3, 1, 1, false);
    ExpectNear(entity.forward(), {-0.7071f, 0, -0.7071f});
    entity.movement().MoveByAcceleration(0, 2, 5);
    for (int i = 0; i < 26; ++i) entity.Step(0.1f);  // 2.5 s, and one step for the rounding of 0.1.
    EXPECT_EQ(entity.movement().speed, 5);
    EXPECT_EQ(entity.movement().acceleration, 0);  // Cleared at the limit.
    // A scale is set just before the stop, so the check also shows that a scaled speed moves
    // nothing once the entity has stopped.
    entity.movement().SetMoveSpeedScale(3);
    entity.movement().Stop(true);
    const Vector3 at = entity.position();
    entity.Step(1);
    ExpectNear(entity.position(), at);
}

TEST_F(EntityMoves, TheHopFollowsItsParabolaUntilStopped) {
    BattleEntity& entity = Entity("Jumper");
    // A peak of 2 and a duration of 1 give the height 8t(1 - t): 2 at t = 0.5, 0 at t = 1 and -16
    // at t = 2. The last value shows that the hop carries on below the ground until `StopHeight`
    // is called.
    entity.movement().MoveToHeight(2, 1);
    const std::pair<float, float> heights[] = {{0.5f, 2}, {1, 0}, {2, -16}};
    float elapsed = 0;
    for (const auto& [time, height] : heights) {
        // The margin absorbs the rounding of repeated 0.1 additions, which could otherwise add a
        // step and miss the expected height.
        for (; elapsed < time - 1e-4f; elapsed += 0.1f) entity.Step(0.1f);
        entity.Step(0);  // Writes the height of the time reached.
        EXPECT_NEAR(entity.localPosition().y, height, 1e-3f) << time;
    }
    entity.movement().StopHeight();
    EXPECT_EQ(entity.position().y, 0);
    entity.movement().MoveToHeight(2, 0);  // No duration: no hop, and no infinity written.
    entity.Step(0.1f);
    EXPECT_EQ(entity.position().y, 0);
}

TEST_F(EntityMoves, BezierFlightTurnsTheCurveAboutItsChord) {
    // Builds a new list for each flight. With these three control points, half way lies at 0.25 ×
    // first + 0.5 × second + 0.25 × third = (0, 1, 5), so the curve rises by 1 over a chord along
    // z.
    auto points = [] {
        return Engine::MakeRef<Engine::List<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {0, 2, 5}, {0, 0, 10}});
    };
    BattleEntity& straight = Entity("Straight");
    straight.movement().MoveByBezierCurve(1, points(), 0, nullptr);
    ExpectNear(straight.position(), {0, 0, 0});
    for (int i = 0; i < 5; ++i) straight.Step(0.1f);
    ExpectNear(straight.localPosition(), {0, 1, 5});
    ExpectNear(straight.position(), {0, 1, 5});

    BattleEntity& turned = Entity("Turned");
    // A turn of 90 degrees about the z chord swings the rise of 1 from y into x, which is why y is
    // expected to be 0 half way. The end points lie on the chord and stay put.
    turned.movement().MoveByBezierCurve(1, points(), 90, nullptr);
    for (int i = 0; i < 5; ++i) turned.Step(0.1f);
    ExpectNear(turned.position(), Engine::Quaternion::AngleAxis(90, {0, 0, 1}) * Vector3{0, 1, 5});
    EXPECT_NEAR(turned.position().y, 0, 1e-3f);
    for (int i = 0; i < 20; ++i) turned.Step(0.1f);
    ExpectNear(turned.position(), {0, 0, 10});  // Stays on the last point.

    BattleEntity& instant = Entity("Instant");
    // With no duration the entity is at the last point as soon as the call returns, with no step
    // needed. An empty list has no such point and throws.
    instant.movement().MoveByBezierCurve(0, points(), 0, nullptr);
    ExpectNear(instant.position(), {0, 0, 10});
    EXPECT_THROW(instant.movement().MoveByBezierCurve(1, Engine::MakeRef<Engine::List<Vector3>>(), 0, nullptr),
                 Engine::Error);
}

TEST_F(EntityMoves, BlendMotionTurnsAtOnceOrHandsItsWeightsToTheCallback) {
    BlendMotionScope shared;
    BattleEntity& entity = Entity("Blender");
    entity.entityAnimator = entity.object()->AddComponent<Engine::Animator>();
    // A last argument of 0 completes the turn within one step and leaves no rotate speed behind;
    // the call with 1 below still has a rotate speed after half a second.
    entity.movement().SetBlendMotionForward(1, 0, 0);
    entity.Step(0.1f);
    ExpectNear(entity.forward(), {1, 0, 0});
    EXPECT_EQ(entity.movement().curRotateSpeed(), 0);

    entity.movement().SetBlendMotionForward(0, 1, 1);
    entity.Step(0.5f);
    EXPECT_GT(entity.movement().curRotateSpeed(), 0);

    std::vector<float> received;
    // The values the callback receives are the three speed hashes set by the scope, in the order
    // X, forward Z, backward Z.
    entity.movement().InitSetLayerWeightCallBack(1, 3, 1, 0.5f, {0, 1, 2, 3}, [&](float a, float b, float c) {
        received = {a, b, c};
    });
    entity.Step(0.1f);
    EXPECT_EQ(received, (std::vector<float>{11, 12, 13}));

    entity.movement().SetBlendMotionVelocity(0, 4);
    // The blend speed approaches its target gradually, so four seconds are allowed and the
    // comparison has a tolerance.
    for (int i = 0; i < 40; ++i) entity.Step(0.1f);
    EXPECT_NEAR(entity.movement().curMoveSpeedZ(), 4, 0.05f);
}

TEST_F(EntityMoves, AHurtTriggerLendsTheHitLayerItsWeightForTheHitClip) {
    BlendMotionScope shared;
    // Must equal the hash of the controller's trigger parameter, so that setting that trigger
    // below counts as a hurt.
    EntityMovement::blendParams.AnimHash_Hurt1 = Engine::Animator::StringToHash("hurt");
    auto clip = Engine::MakeRef<Engine::AnimationClip>();
    clip->name = "flinch";
    clip->SetTiming(0.5f, 30);
    auto controller = Engine::MakeRef<Engine::AnimatorController>();
    for (const char* name : {"walk", "attack"})
        controller->parameters.push_back(
            {name, Engine::Animator::StringToHash(name), Engine::AnimatorControllerParameterType::Bool});
    controller->parameters.push_back(
        {"hurt", Engine::Animator::StringToHash("hurt"), Engine::AnimatorControllerParameterType::Trigger});
    // Four layers, so that the indices 0 to 3 passed to `InitSetLayerWeightCallBack` exist.
    controller->layers.resize(4);
    for (auto& layer : controller->layers) {
        layer.states.resize(1);
        layer.states[0].name = "Only";
        layer.states[0].clip = clip;
    }
    controller->Finish();

    BattleEntity& entity = Entity("Soldier");
    auto* animator = entity.object()->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller.get());
    entity.entityAnimator = animator;
    entity.animation().SetAnimatorParam_SetBool(Engine::Animator::StringToHash("walk"), true);
    // Playing an action by hash switches its own bool on and the other one off, so "walk" goes
    // false without being cleared by hand.
    entity.animation().PlayAnimatorByNameHash(Engine::Animator::StringToHash("attack"));
    EXPECT_FALSE(entity.animation().GetAnimatorParam_GetBool(Engine::Animator::StringToHash("walk")));
    EXPECT_TRUE(entity.animation().GetAnimatorParam_GetBool(Engine::Animator::StringToHash("attack")));
    entity.animation().PlayAnimatorByNameHash(1);  // No such action: every action is off.
    EXPECT_FALSE(entity.animation().GetAnimatorParam_GetBool(Engine::Animator::StringToHash("attack")));

    entity.movement().InitSetLayerWeightCallBack(1, 3, 1, 0.4f, {0, 1, 2, 3}, {});
    entity.Step(0.1f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);  // Standing still: all on the standing attack.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), 0);
    entity.animation().SetAnimatorParam_SetTrigger(Engine::Animator::StringToHash("hurt"));
    // The hit time comes from the 0.5 s clip. Meanwhile layer 3 takes the weight 0.4 given above
    // and layer 1 keeps the remaining 0.6, so the two still add up to 1.
    EXPECT_FLOAT_EQ(entity.movement().blendMotionHitTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), 0.4f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.6f);
    // Six steps make 0.6 s, just past the 0.5 s hit time, after which the borrowed weight goes
    // back to layer 1.
    for (int i = 0; i < 6; ++i) entity.Step(0.1f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), 0);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
}

}  // namespace
}  // namespace JovScripts::Logic::Battle::Testing
