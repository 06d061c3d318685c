/*
 * Puts motions on a rider entity and keeps them as a stack: the entity holds the top motion, and
 * each new one remembers the motion it covers. Nearly all calls get their motion from `MotionOf`,
 * which re-uses the top or covers it, and then pass the parameters to that motion. The Bezier
 * chase is the exception and starts a new stack. Stopping and rescaling also go through the top
 * motion, and a rider without an entity is ignored throughout.
 */
#include "client/battle/move/battle_parasite_helper.h"

#include "client/battle/entity/battle_entity.h"
#include "client/battle/move/parasite_behaviour.h"
#include "engine/scene/scene_object.h"

namespace JovScripts::Logic::Battle {

using Engine::Vector3;

namespace {

/// The rider's top motion when it is an `M` (its time scale set down the stack), else a new `M` covering the top.
template <class M>
M* MotionOf(float timeScale, Engine::SceneObject* parasite) {
    // A null result tells the callers that the rider has no entity; they test it and then skip the
    // set-up.
    BattleEntity* entity = BattleEntity::Of(parasite);
    if (!entity) return nullptr;
    // Only the top is examined. With a turning motion over a chase, asking for a chase does not
    // find the lower one; it puts a second chase on top, making three motions.
    if (auto* top = dynamic_cast<M*>(entity->parasiteBehaviour())) {
        top->SetTimeScale(timeScale);
        return top;
    }
    Engine::Ref<M> made(new M(entity));
    made->SetTimeScale(timeScale);
    // Has to happen before the new motion is installed: afterwards `parasiteBehaviour()` would
    // return the new motion, which would then cover itself. With an empty stack there is nothing
    // to remember.
    if (ParasiteBehaviour* top = entity->parasiteBehaviour()) made->SaveOriginBehaviour(top);
    entity->SetParasiteBehaviour(made);
    // The pointer is borrowed: it stays good only while the entity holds the motion, so callers
    // use it straight away.
    return made.get();
}

}  // namespace

void BattleParasiteHelper::AddAimTargetMotion(float timeScale, Engine::SceneObject* parasite,
                                              Engine::SceneObject* target) {
    // An aim needs an entity to aim at; a target without one is ignored.
    BattleEntity* aimed = BattleEntity::Of(target);
    // Tested before `MotionOf` is called, since that would already have put an aim motion without
    // a target on top of whatever the rider was doing.
    if (!aimed || !BattleEntity::Of(parasite)) return;
    if (auto* motion = MotionOf<AimTargetMotion>(timeScale, parasite)) motion->SetAimTarget(aimed);
}

void BattleParasiteHelper::AddChasingBehaviour(float timeScale, Engine::SceneObject* parasite, float x, float y,
                                               float z, float chasingTime, bool changeRotation) {
    // Runs for a new and for a re-used motion, so repeating the call during a chase gives it a new
    // point and time without deepening the stack.
    if (auto* motion = MotionOf<ChasingMotion>(timeScale, parasite))
        motion->SetChasingTarget({x, y, z}, chasingTime, changeRotation);
}

void BattleParasiteHelper::AddChasingMeBehaviour(float timeScale, Engine::SceneObject* parasite,
                                                 Engine::SceneObject* me, float offsetx, float offsety, float offsetz,
                                                 float chasingTime, bool changeRotation, bool localChasing) {
    // The vector is an offset that goes together with `me`, not a world point as in
    // `AddChasingBehaviour`.
    if (auto* motion = MotionOf<ChasingMeMotion>(timeScale, parasite))
        motion->SetChasingTarget({offsetx, offsety, offsetz}, chasingTime, changeRotation, me, localChasing);
}

void BattleParasiteHelper::AddChasingMeBehaviour_BezierCurve(float timeScale, Engine::SceneObject* parasite,
                                                             Engine::SceneObject* me, float offsetx, float offsety,
                                                             float offsetz, float chasingTime, bool changeRotation,
                                                             Engine::Ref<Engine::List<Vector3>> bezierPoints,
                                                             Engine::Ref<Engine::List<SpeedRateInfo>> speedRates,
                                                             bool isFollow, float infoOffsetx, float infoOffsety,
                                                             float infoOffsetz) {
    BattleEntity* entity = BattleEntity::Of(parasite);
    if (!entity) return;
    // Null when the stack is empty or its top is another kind of motion; both lead to a fresh
    // chase. A plain chase started by `AddChasingMeBehaviour` counts as a match and is turned into
    // a Bezier one in place.
    auto* motion = dynamic_cast<ChasingMeMotion*>(entity->parasiteBehaviour());
    if (motion) {
        motion->SetTimeScale(timeScale);
    } else {
        // Unlike the other motions, this one replaces the whole stack.
        Engine::Ref<ChasingMeMotion> made(new ChasingMeMotion(entity));
        made->SetTimeScale(timeScale);
        // `SaveOriginBehaviour` is not called here, so this chase has no earlier motion to hand
        // back when it is stopped.
        entity->SetParasiteBehaviour(made);
        motion = made.get();
    }
    motion->SetBezierCurveSpeedRate(me, {offsetx, offsety, offsetz}, std::move(bezierPoints), std::move(speedRates),
                                    chasingTime, changeRotation, isFollow, {infoOffsetx, infoOffsety, infoOffsetz});
}

void BattleParasiteHelper::AddTurningBehaviour(float timeScale, Engine::SceneObject* parasite, float avx, float avy,
                                               float avz, float delayTime) {
    if (auto* motion = MotionOf<TurningMotion>(timeScale, parasite)) motion->SetTurning({avx, avy, avz}, delayTime);
}

void BattleParasiteHelper::AddParabolaBehaviour(float timeScale, Engine::SceneObject* parasite, float duration,
                                                float gravity, bool syncForward, float delayTime, float x, float y,
                                                float z, Engine::SceneObject* target) {
    if (auto* motion = MotionOf<ParabolaMotion>(timeScale, parasite))
        motion->SetParabola({x, y, z}, target, duration, gravity, syncForward, delayTime);
}

void BattleParasiteHelper::AddBulletBehaviour(float timeScale, Engine::SceneObject* parasite, float speed) {
    if (auto* motion = MotionOf<BulletMotion>(timeScale, parasite)) {
        const BattleEntity* entity = motion->Parasite();
        // Normalizing makes `speed` the full length of the vector: a forward of (0, 0, 2) with
        // speed 10 gives (0, 0, 10). The direction is taken at this moment, so a later turn of the
        // rider does not change the value passed.
        motion->SetBullet(Vector3::Normalize(entity->forward()) * speed);
    }
}

void BattleParasiteHelper::AddLinkBehaviour(float timeScale, Engine::SceneObject* parasite,
                                            Engine::SceneObject* targetEntityObject, Engine::SceneObject* attachObject,
                                            bool aim, float x, float y, float z, float, float, float) {
    if (auto* motion = MotionOf<LinkToTargetMotion>(timeScale, parasite))
        motion->SetLinkToTarget(targetEntityObject, attachObject, {x, y, z}, aim);
}

void BattleParasiteHelper::StopParasiteBehaviour(Engine::SceneObject* parasite) {
    BattleEntity* entity = BattleEntity::Of(parasite);
    if (!entity) return;
    // The reference keeps the motion alive while its own method runs, because returning to the
    // covered motion can make the entity drop the stopped one. One call stops one motion, so
    // clearing a deeper stack takes several.
    if (const Engine::Ref<ParasiteBehaviour> top = entity->parasiteBehaviour()) top->StopAndReturnBehaviour();
}

void BattleParasiteHelper::SetParasiteBehaviourTimeScale(Engine::SceneObject* parasite, float timeScale) {
    BattleEntity* entity = BattleEntity::Of(parasite);
    if (!entity) return;
    // Without a motion the scale is not remembered; the next `Add` call brings its own.
    if (ParasiteBehaviour* top = entity->parasiteBehaviour()) top->SetTimeScale(timeScale);
}

}  // namespace JovScripts::Logic::Battle
