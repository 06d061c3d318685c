/*
 * Places, turns, attaches and queries battle instances on behalf of scripts, taking scene objects
 * and plain floats. Calls that change an instance first look up its BattleEntity through EntityOf,
 * then hand the work to that entity, its transform or its attachment. The placing calls set the
 * pose first and end with Show. The getters zero their outputs before testing anything, so a
 * failed lookup gives zeros instead of old values. Nothing is kept here between calls; the state
 * lives in the entities and their components.
 */
#include "client/battle/entity/battle_position_helper.h"

#include "client/battle/entity/battle_asset_helper.h"
#include "client/battle/entity/battle_entity.h"
#include "client/battle/fx/line_renderer_target.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
// Up direction for look rotations in a 2D world. A forward in the XY plane is perpendicular to it,
// so even (0, 1, 0), which would be parallel to a y-up, gives a defined rotation.
const Vector3 up2D{0, 0, -1};

// Callers pass the pointer on unchecked, null included, and test just the result, so
// BattleEntity::Of has to accept null.
BattleEntity* EntityOf(Engine::SceneObject* object) { return BattleEntity::Of(object); }

void Out(const Vector3& v, float& x, float& y, float& z) {
    x = v.x;
    y = v.y;
    z = v.z;
}

// Text for the error log in SetInstanceInfect, where it tells which of the two objects lacks the
// component.
const char* Has(const Engine::SceneObject* object) { return BattleEntity::Of(object) ? "True" : "False"; }
}  // namespace

void BattlePositionHelper::SetInstancePosition(Engine::SceneObject* object, std::int32_t entityId, std::int32_t layer,
                                               float x, float y, float z, float fx, float fy, float fz, float sx,
                                               float sy, float sz, bool worldSpace) {
    // The entity is needed for its is2DWorld flag and for Show, so without one the object is left
    // exactly as it was.
    BattleEntity* entity = EntityOf(object);
    if (!entity) {
        // The text says that the named resource lacks a BattleEntity component. A null object is
        // logged under the name null.
        Engine::Console::LogError("资源【" + (object ? object->name() : std::string("null")) +
                                  "】缺少BattleEntity组件");
        return;
    }
    Engine::Transform& t = *entity->transform();
    const Vector3 forward{fx, fy, fz};
    if (worldSpace) {
        t.SetPosition({x, y, z});
        // A 2D entity needs up2D as its up direction; a 3D one uses the one-argument look
        // rotation, applied as Euler angles.
        if (entity->is2DWorld)
            t.SetRotation(Quaternion::LookRotation(forward, up2D));
        else
            t.SetEulerAngles(Quaternion::LookRotation(forward).eulerAngles());
        // World placement sends the scale through BattleAssetHelper, while the local branch sets
        // it on the entity directly.
        BattleAssetHelper::SetInstanceScale(object, sx, sy, sz);
    } else {
        t.SetLocalPosition({x, y, z});
        if (entity->is2DWorld)
            t.SetRotation(Quaternion::LookRotation(forward, up2D));
        else
            t.SetLocalEulerAngles(Quaternion::LookRotation(forward).eulerAngles());
        entity->SetLocalScale({sx, sy, sz});
    }
    // Show comes last so that the entity already has its new position, rotation and scale when it
    // appears.
    entity->Show(entityId, layer);
}

void BattlePositionHelper::SetInstanceDirection(Engine::SceneObject* object, float fx, float fy, float fz) {
    BattleEntity* entity = EntityOf(object);
    // Unlike SetInstancePosition, a missing entity is ignored here without a log entry.
    if (!entity) return;
    entity->FaceAlong({fx, fy, fz});
}

void BattlePositionHelper::SetInstanceInfect(Engine::SceneObject* instance, std::int32_t entityId, std::int32_t layer,
                                             Engine::SceneObject* parent, Engine::SceneObject* attachTarget, float x,
                                             float y, float z, float fx, float fy, float fz, float sx, float sy,
                                             float sz, bool worldSpace) {
    // The host is the entity that gets ridden and the rider is the instance being placed. Both
    // must exist before anything is moved.
    BattleEntity* host = EntityOf(parent);
    BattleEntity* rider = EntityOf(instance);
    if (!host || !rider) {
        const std::string instanceName = instance ? instance->name() : "null",
                          parentName = parent ? parent->name() : "null";
        // Both names appear twice, the second time with their flag. With instance A that has an
        // entity and a null parent, the log reads A, null, A True, null False.
        Engine::Console::LogError(
            fmt::format("【{0}】尝试感染【{1}】时，因为缺少BattleEntity组件导致错误，【{2}】是否有BattleEntity组件：【{"
                        "3}】，【{4}】是否有BattleEntity组件：【{5}】",
                        instanceName, parentName, instanceName, Has(instance), parentName, Has(parent)));
        return;
    }
    const Vector3 position{x, y, z}, forward{fx, fy, fz}, scale{sx, sy, sz};
    if (attachTarget) {
        // With a target, the attachment does the whole placement and gets the raw values together
        // with the worldSpace flag.
        rider->attachment().AttachToTarget(attachTarget, position, forward, scale, worldSpace);
    } else {
        Engine::Transform& t = *rider->transform();
        if (worldSpace) {
            t.SetPosition(position);
            rider->FaceAlong(forward);
        } else {
            // Local values count against the parent that the transform has now, before
            // InfectEntity runs.
            t.SetLocalPosition(position);
            if (rider->is2DWorld)
                t.SetRotation(Quaternion::LookRotation(forward, up2D));
            else
                t.SetLocalEulerAngles(Quaternion::LookRotation(forward).eulerAngles());
        }
        // The scale is set as a local one in both cases, even when position and forward are world
        // values.
        rider->SetLocalScale(scale);
    }
    host->InfectEntity(rider);
    rider->Show(entityId, layer);
}

void BattlePositionHelper::RemoveInstanceInfect(Engine::SceneObject* object) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    // An entity that rides on nobody is left alone and isn't hidden either.
    if (BattleEntity* host = entity->attachment().Mother()) {
        host->EliminateObject(entity, false);
        entity->Hide();
    }
}

Engine::SceneObject* BattlePositionHelper::GetInstanceBone(Engine::SceneObject* object, const std::string& boneName,
                                                           float& x, float& y, float& z, float& fx, float& fy,
                                                           float& fz) {
    x = y = z = fx = fy = fz = 0;
    BattleEntity* entity = EntityOf(object);
    // A missing entity and an unknown bone name both end as null, so the caller sees one kind of
    // failure.
    Engine::SceneObject* bone = entity ? entity->attachment().GetBone(boneName) : nullptr;
    if (!bone) return nullptr;
    Out(bone->transform().position(), x, y, z);
    Out(bone->transform().forward(), fx, fy, fz);
    return bone;
}

void BattlePositionHelper::GetInstancePositionAndForward(Engine::SceneObject* object, float& x, float& y, float& z,
                                                         float& fx, float& fy, float& fz, float& lx, float& ly,
                                                         float& lz) {
    x = y = z = fx = fy = fz = lx = ly = lz = 0;
    // The scene object's own transform is enough here; no BattleEntity is required.
    if (!object) return;
    const Engine::Transform& t = object->transform();
    Out(t.position(), x, y, z);
    Out(t.forward(), fx, fy, fz);
    Out(t.localPosition(), lx, ly, lz);
}

void BattlePositionHelper::GetInstancePositionAndDir(Engine::SceneObject* object, float& x, float& y, float& z,
                                                     float& fx, float& fy, float& fz) {
    x = y = z = fx = fy = fz = 0;
    if (!object) return;
    Out(object->transform().position(), x, y, z);
    Out(object->transform().forward(), fx, fy, fz);
}

void BattlePositionHelper::GetInstanceCenter(Engine::SceneObject* object, float& x, float& y, float& z) {
    x = y = z = 0;
    // CenterOf takes a reference, so null has to be sorted out first and leaves the zeros in
    // place.
    if (object) Out(BattleEntity::CenterOf(*object), x, y, z);
}

void BattlePositionHelper::SetInstanceToWorld(Engine::SceneObject* object) {
    if (BattleEntity* entity = EntityOf(object)) entity->attachment().PlaceToWorld();
}

void BattlePositionHelper::SetLineRendererTargetEntity(Engine::SceneObject* object, Engine::SceneObject* target) {
    BattleEntity* entity = EntityOf(object);
    if (!entity || !target) return;
    auto* lineTarget = target->GetComponent<LineRendererTarget>();
    // The component is added on first use and reused afterwards, so repeated calls don't pile up
    // components on the target.
    if (!lineTarget) lineTarget = target->AddComponent<LineRendererTarget>();
    lineTarget->InitMainLineRendererEntity(entity);
}

void BattlePositionHelper::SetLineRendererTargetPosition(Engine::SceneObject* object, float x, float y, float z) {
    // For a fixed point there is no target object to carry a component, so the entity itself takes
    // the position.
    if (BattleEntity* entity = EntityOf(object)) entity->InitLineRendererPosition({x, y, z});
}

void BattlePositionHelper::ClearLineRendererTarget(Engine::SceneObject* object, bool isClear) {
    if (BattleEntity* entity = EntityOf(object)) entity->ClearLineRenderer(isClear);
}

void BattleBezierCurveHelper::SetBezierCurveSpeedRate(Engine::SceneObject* object, Engine::SceneObject* root,
                                                      float offsetx, float offsety, float offsetz,
                                                      Engine::Ref<Engine::List<Vector3>> bezierPoints,
                                                      Engine::Ref<Engine::List<SpeedRateInfo>> speedRates,
                                                      float chasingTime, bool changeRotation, bool isFollow,
                                                      float infoOffsetx, float infoOffsety, float infoOffsetz,
                                                      Engine::Delegate<void(Engine::SceneObject*)> callBack) {
    BattleEntity* entity = EntityOf(object);
    // Without an entity no flight starts, and callBack isn't called from here.
    if (!entity) return;
    // The loose floats are packed into two vectors: the offset goes in after changeRotation and
    // the info offset after isFollow. The lists and the callback are by-value parameters, so they
    // can be moved on.
    entity->bezierCurveSpeedRate().InitBezierCurveSpeedRate(
        object, root, std::move(bezierPoints), std::move(speedRates), chasingTime, changeRotation,
        {offsetx, offsety, offsetz}, isFollow, {infoOffsetx, infoOffsety, infoOffsetz}, std::move(callBack));
}

}  // namespace JovScripts::Logic::Battle
