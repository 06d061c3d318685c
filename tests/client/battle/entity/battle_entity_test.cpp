/*
 * Exercises a battle entity together with its parts: attachment to hosts, riding motions,
 * movement, animation, timeline and trails. The tests build small scenes, make a change on one
 * entity and then look at both ends of the link, because host and guest each hold a record of the
 * other and the two must agree. Time moves either through the player, which steps the whole scene,
 * or through an entity's own Step. Refused requests are recognised by an unchanged link and a
 * captured log message.
 */
#include "client/battle/entity/battle_entity.h"

#include "client/battle/entity/battle_position_helper.h"
#include "client/battle/move/battle_move_helper.h"
#include "client/battle/move/battle_parasite_helper.h"
#include "client/battle/move/parasite_behaviour.h"
#include "engine/animation/animator.h"
#include "engine/animation/trail_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "tests/client/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace JovScripts::Logic::Battle::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

using EntityLifecycle = BattleTest;

// A guest is attached to a bone, but the host on record is the entity the bone belongs to, and
// hiding that entity is what releases the guest. The guest keeps its world position when it loses
// its parent, so it stays at (5.5, 1, 0): host 5 plus offset 0.5 in x, bone height 1 in y.
TEST_F(EntityLifecycle, HidingAHostLetsGoOfWhatHangsOnItWhereItIs) {
    BattleEntity& host = Entity("Host", {5, 0, 0});
    SceneObject& bone = Child(*host.object(), "Hand", {0, 1, 0});
    BattleEntity& arrow = Entity("Arrow");
    arrow.attachment().AttachToTarget(&bone, {0.5f, 0, 0}, {0, 0, 1}, {1, 1, 1}, false);
    ASSERT_TRUE(arrow.attachment().Attach());
    EXPECT_EQ(arrow.attachment().attachedTo(), &host);
    ExpectNear(arrow.position(), {5.5f, 1, 0});

    host.Hide();
    EXPECT_FALSE(arrow.attachment().Attach());
    EXPECT_EQ(host.attachment().attachedCount(), 0u);
    EXPECT_EQ(arrow.transform()->parent(), nullptr);
    ExpectNear(arrow.position(), {5.5f, 1, 0});
    EXPECT_EQ(host.EntityId(), -1);
    EXPECT_FALSE(host.object()->activeSelf());

    LogCapture log;
    // An object with no entity on it cannot be a host: Attach reports failure and the log gets one
    // message.
    SceneObject& loose = *SceneObject::Create("Loose");
    arrow.attachment().AttachToTarget(&loose, {}, {0, 0, 1}, {1, 1, 1}, true);
    EXPECT_FALSE(arrow.attachment().Attach());
    EXPECT_EQ(log.Count("找不到BattleEntity组件"), 1u);
}

// A guest has one host at a time. Attaching it elsewhere must also take it off the old host's
// list, or hiding that old host would pull it away from the new one.
TEST_F(EntityLifecycle, AttachingAgainLeavesTheEarlierHostAndRefusesItsOwnChild) {
    BattleEntity& first = Entity("First");
    BattleEntity& second = Entity("Second", {0, 0, 10});
    BattleEntity& rider = Entity("Rider");
    rider.attachment().AttachToTarget(first.object(), {}, {0, 0, 1}, {1, 1, 1}, false);
    rider.attachment().AttachToTarget(first.object(), {}, {0, 0, 1}, {1, 1, 1}, false);  // Once is listed once.
    EXPECT_EQ(first.attachment().attachedCount(), 1u);
    rider.attachment().AttachToTarget(second.object(), {}, {0, 0, 1}, {1, 1, 1}, false);
    EXPECT_EQ(first.attachment().attachedCount(), 0u);
    EXPECT_EQ(second.attachment().attachedCount(), 1u);
    first.Hide();  // No longer its host: leaves the rider alone.
    EXPECT_EQ(rider.attachment().attachedTo(), &second);
    EXPECT_EQ(rider.transform()->parent(), second.transform());

    LogCapture log;
    // Hanging an entity on its own child would close a loop in the hierarchy. The request is
    // refused with one error, and the link to the second host stays as it was.
    SceneObject& ownChild = Child(*rider.object(), "Own");
    rider.attachment().AttachToTarget(&ownChild, {}, {0, 0, 1}, {1, 1, 1}, false);
    EXPECT_EQ(rider.attachment().attachedTo(), &second);
    EXPECT_EQ(log.errors().size(), 1u);
}

// Riding is recorded on both sides, as the host's list of parasites and the rider's mother.
// Infecting twice leaves one entry, and a new host takes the rider out of the old host's list.
TEST_F(EntityLifecycle, RidersListOnceMoveToTheNewHostAndNeverLoop) {
    BattleEntity& first = Entity("First");
    BattleEntity& second = Entity("Second");
    BattleEntity& rider = Entity("Rider");
    first.InfectEntity(&rider);
    first.InfectEntity(&rider);
    EXPECT_EQ(first.attachment().Parasites().size(), 1u);
    second.InfectEntity(&rider);
    EXPECT_TRUE(first.attachment().Parasites().empty());
    EXPECT_EQ(rider.attachment().Mother(), &second);

    LogCapture log;
    rider.InfectEntity(&second);  // The host would ride on its own rider.
    rider.InfectEntity(&rider);
    EXPECT_EQ(second.attachment().Mother(), nullptr);
    EXPECT_TRUE(rider.attachment().Parasites().empty());
    // One error for the loop through the rider and one for the entity riding on itself.
    EXPECT_EQ(log.errors().size(), 2u);

    // Hiding a rider takes it off its host and out of the host's hierarchy.
    rider.transform()->SetParent(second.transform());
    rider.Hide();
    EXPECT_TRUE(second.attachment().Parasites().empty());
    EXPECT_EQ(rider.transform()->parent(), nullptr);
}

// Riding motions form a chain in which the newest runs and OriginBehaviour leads to the one
// beneath. Here chasing lies on top of aiming; a second chase updates the top one, and stopping
// removes just that, so aiming is current again.
TEST_F(EntityLifecycle, MotionsStackAndPopAndSurviveTheirHostGoingInACallback) {
    BattleEntity& host = Entity("Host", {0, 0, 0}, 1);
    BattleEntity& target = Entity("Target", {0, 0, 10}, 2);
    BattleEntity& rider = Entity("Rider", {1, 0, 0}, 3);
    BattlePositionHelper::SetInstanceInfect(rider.object(), 3, 0, host.object(), nullptr, 1, 0, 0, 0, 0, 1, 1, 1, 1,
                                            true);
    BattleParasiteHelper::AddAimTargetMotion(1, rider.object(), target.object());
    BattleParasiteHelper::AddChasingBehaviour(1, rider.object(), 0, 0, 5, 1, false);
    BattleParasiteHelper::AddChasingBehaviour(1, rider.object(), 0, 0, 6, 1, false);  // Re-targets, no push.
    // An assertion that ends the test, since the next lines go through this pointer.
    ASSERT_NE(dynamic_cast<ChasingMotion*>(rider.parasiteBehaviour()), nullptr);
    EXPECT_NE(dynamic_cast<AimTargetMotion*>(rider.parasiteBehaviour()->OriginBehaviour()), nullptr);
    EXPECT_EQ(rider.parasiteBehaviour()->OriginBehaviour()->OriginBehaviour(), nullptr);
    BattleParasiteHelper::StopParasiteBehaviour(rider.object());
    ASSERT_NE(dynamic_cast<AimTargetMotion*>(rider.parasiteBehaviour()), nullptr);

    // The rider's own flight ends in a script callback that destroys the host at once.
    int calls = 0;
    auto points = Engine::MakeRef<Engine::List<Vector3>>(std::vector<Vector3>{{0, 0, 1}});
    rider.bezierCurveSpeedRate().InitBezierCurveSpeedRate(rider.object(), nullptr, points, nullptr, 0.1f, false, {},
                                                          true, {}, [&](SceneObject*) {
                                                              ++calls;
                                                              // The host goes while the rider is still inside its
                                                              // own Step, so after the callback that step must not
                                                              // rely on the host or on the motion that was riding
                                                              // it.
                                                              SceneObject::DestroyImmediate(host.object());
                                                          });
    // The steps go on after the flight has ended, so a count of one also shows that the callback
    // is not repeated.
    for (int i = 0; i < 5; ++i) rider.Step(0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rider.parasiteBehaviour(), nullptr);
    EXPECT_EQ(rider.attachment().Mother(), nullptr);
    rider.object()->SetActive(true);
    rider.Step(0.05f);  // With no host nothing rides.
}

// The same movement at speed 1 along +x is run from the frame step and then from the fixed step.
// Both must cover 0.1 in 0.1 s: twice that would mean that both steps move the entity.
TEST_F(EntityLifecycle, ThePhysicsSwitchMovesTheStepAndPauseStopsBoth) {
    BattleEntity& entity = Entity("Runner");
    entity.movement().MoveToDirXZ(1, 1, 0, true);
    Engine::Time::SetFixedDeltaTime(0.02f);
    Engine::Player::Step(0.1f);
    const float framed = entity.position().x;
    EXPECT_NEAR(framed, 0.1f, 1e-4f);

    BattleEntity::IsUseFixedUpdate = true;
    Engine::Player::Step(0.1f);
    EXPECT_NEAR(entity.position().x - framed, 0.1f, 1e-4f);  // Five fixed steps of 0.02 s.

    // The time scale is changed during the pause and must be kept for later: the paused frame adds
    // nothing, the next one 0.1 × 0.5 = 0.05, which makes 0.15.
    entity.SetPause(true);
    entity.SetTimeScale(0.5f);
    Engine::Player::Step(0.1f);
    EXPECT_NEAR(entity.position().x - framed, 0.1f, 1e-4f);
    entity.SetPause(false);
    Engine::Player::Step(0.1f);
    EXPECT_NEAR(entity.position().x - framed, 0.15f, 1e-4f);
}

// The animator's speed is 0 while paused and otherwise the entity's time scale. A scale set during
// a pause is remembered and reaches the animator on resuming, here as 0.5.
TEST_F(EntityLifecycle, PauseReachesTheControllerAtTheLatestTimeScale) {
    BattleEntity& entity = Entity("Unit");
    entity.entityAnimator = entity.object()->AddComponent<Engine::Animator>();
    entity.SetPause(true);
    EXPECT_EQ(entity.entityAnimator->speed, 0);
    entity.SetTimeScale(0.5f);
    EXPECT_EQ(entity.entityAnimator->speed, 0);  // Not while paused.
    entity.SetPause(true);                       // Unchanged: nothing runs again.
    entity.SetPause(false);
    EXPECT_EQ(entity.entityAnimator->speed, 0.5f);
    entity.animation().SetModelActionPause(true);
    EXPECT_EQ(entity.entityAnimator->speed, 0);
    EXPECT_FALSE(entity.Pause());  // The model alone: the entity goes on moving.
}

TEST_F(EntityLifecycle, TheTimelinePlaysWhileShownAndFollowsPauseAndTimeScale) {
    BattleEntity& entity = Entity("Unit");
    auto timeline = Engine::TimelineAsset::FromJson(R"({"duration": 10, "tracks": []})", "unit.playable");
    auto* director = entity.object()->AddComponent<Engine::PlayableDirector>();
    // With this off, it is Show that starts the timeline, not the object's awakening.
    director->playOnAwake = false;
    director->SetPlayableAsset(timeline.get());
    entity.playableDirector = director;
    entity.SetTimeScale(3);  // No graph yet: nothing to scale.
    entity.Show(7, 0);
    EXPECT_EQ(director->state(), Engine::PlayState::Playing);
    entity.SetTimeScale(2);
    EXPECT_EQ(director->playableGraph()->GetRootPlayable(0).speed(), 2);
    entity.SetPause(true);
    EXPECT_EQ(director->state(), Engine::PlayState::Paused);
    entity.SetTimeScale(0.5f);  // Applied at once, even while paused.
    EXPECT_EQ(director->speed(), 0.5);
    entity.SetPause(false);
    EXPECT_EQ(director->state(), Engine::PlayState::Playing);
    entity.Hide();
    // Hiding drops the graph as well as stopping play, so graph and playables have to be fetched
    // again after a later Show.
    EXPECT_EQ(director->playableGraph(), nullptr);
}

// Trails follow the entity's scale in both widths and in lifetime: at scale 2 the start goes from
// 1 to 2, the end from 0.5 to 1 and the time from 2 to 4.
TEST_F(EntityLifecycle, ScaleRescalesTrailsAndBonesAreFoundOnce) {
    // Asset fields are set before the creation step: the object is made inactive first.
    Engine::Ref<SceneObject> object = SceneObject::Create("Unit");
    object->SetActive(false);
    SceneObject& hand = Child(*object, "Hand");
    auto* trail = hand.AddComponent<Engine::TrailRenderer>();
    trail->startWidth = 1;
    trail->endWidth = 0.5f;
    trail->time = 2;
    BattleEntity& entity = *object->AddComponent<BattleEntity>();
    entity.TrailRenderers = {trail};
    object->SetActive(true);

    entity.SetLocalScale({1.000001f, 1, 1});  // Too small a change to count.
    EXPECT_EQ(trail->startWidth, 1);
    entity.SetLocalScale({2, 2, 2});
    EXPECT_EQ(trail->startWidth, 2);
    EXPECT_EQ(trail->endWidth, 1);
    EXPECT_EQ(trail->time, 4);

    // Bone names match without regard to case: "hand" finds the child "Hand".
    EXPECT_EQ(entity.attachment().GetBone("hand"), &hand);
    hand.SetName("Renamed");
    EXPECT_EQ(entity.attachment().GetBone("hand"), &hand);  // From the cache.
    EXPECT_EQ(entity.attachment().GetBone("Foot"), nullptr);
    SceneObject& foot = Child(*object, "foot");
    EXPECT_EQ(entity.attachment().GetBone("Foot"), &foot);  // A miss was not cached.
}

}  // namespace
}  // namespace JovScripts::Logic::Battle::Testing
