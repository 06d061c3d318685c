/*
 * Lets scripts control battle units through their scene objects, and finds the units within an
 * area of the ground. Movement and animation calls reach the unit through GetUnit, which caches
 * it, while the time, scale, show, hide and infect calls search for the component each time.
 * Showing and infecting set the unit's transform first and make it visible last. The area queries
 * sweep a shape downwards into one shared hit array and copy the entity ids into a Lua table.
 * Neither the cache nor the hit array is locked, so calls must come from one thread.
 */
#include "client/battle/unit/battle_unit_helper.h"

#include <array>

#include "client/assets/loading/asset_manager.h"
#include "engine/base/console.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_reference.h"

namespace JovScripts::Logic::Battle {

using Engine::SceneObject;
using Engine::Vector3;
using Vardun::EAnimate;
using Vardun::Unit;

namespace {

// Unlike GetUnit this neither caches nor logs, so callers write their own message or stay silent.
Unit* Find(SceneObject* object) { return object ? object->GetComponent<Unit>() : nullptr; }

// Gives log messages a name even when the object is null.
std::string NameOf(const SceneObject* object) { return object ? object->name() : std::string("null"); }

// A component of a world scale that is not above 0 leaves the value as it is, so that nothing infinite is written.
float Unscaled(float value, float by) { return by > 0 ? value / by : value; }

// A direction shorter than about 0.00001 has no usable heading, so the object keeps its current
// rotation.
void SetForward(Engine::Transform& transform, const Vector3& forward) {
    if (forward.sqrMagnitude() > 1e-10f) transform.SetRotation(Engine::Quaternion::LookRotation(forward));
}

}  // namespace

Unit* BattleUnitHelper::GetUnit(SceneObject* go) {
    if (!go) return nullptr;
    // The key is the instance id and the value a handle, so a destroyed unit is noticed here as an
    // empty handle instead of being used.
    const auto cached = go2Unit.find(go->GetInstanceID());
    if (cached != go2Unit.end()) {
        if (Unit* unit = cached->second.get()) return unit;
        go2Unit.erase(cached);  // Its unit was destroyed: look again.
    }
    Unit* unit = go->GetComponent<Unit>();
    if (!unit) {
        // A miss is not cached: each call on an object without a unit searches and logs again, and
        // a unit added later is found.
        Engine::Console::LogError("cannot find unit script from [" + go->name() + "]");
        return nullptr;
    }
    go2Unit[go->GetInstanceID()] = unit;
    return unit;
}

void BattleUnitHelper::PlayAnimate(SceneObject* go, EAnimate animate) {
    if (Unit* unit = GetUnit(go))
        if (Vardun::IAnimatable* animation = unit->animatableImplementation()) animation->PlayAnimate(animate);
}

void BattleUnitHelper::FoceIdle(SceneObject* go) {
    if (Unit* unit = GetUnit(go))
        if (Vardun::IAnimatable* animation = unit->animatableImplementation()) animation->ForceIdle();
}

void BattleUnitHelper::MoveTo(SceneObject* go, float speed, SceneObject* target) {
    Unit* unit = GetUnit(go);
    // A null go needs no check of its own, because GetUnit returns null for it.
    if (!unit || !target) return;
    const Vector3 t = target->transform().position();
    const Vector3 p = go->transform().position();
    // The height difference is dropped so that the unit stays upright when the target stands
    // higher or lower. If both share the same x and z, the rotation is kept.
    SetForward(go->transform(), {t.x - p.x, 0, t.z - p.z});
    // The target's position is passed as plain numbers, so the unit heads for where the target
    // stood at the time of the call and does not follow it.
    unit->MoveTo(speed, t.x, t.z);
    PlayAnimate(go, EAnimate::Walk);
}

// Only starts the movement: unlike MoveTo, it does not set the facing or ask for the walk
// animation.
void BattleUnitHelper::MoveToPos(SceneObject* go, float speed, float x, float z) {
    if (Unit* unit = GetUnit(go)) unit->MoveTo(speed, x, z);
}

// Shifts the object at once along its own forward axis, with no unit needed; a negative distance
// moves it backwards.
void BattleUnitHelper::MoveForward(SceneObject* object, float distance) {
    if (!object) return;
    Engine::Transform& transform = object->transform();
    transform.SetPosition(transform.position() + transform.forward() * distance);
}

void BattleUnitHelper::StopMove(SceneObject* go) {
    Unit* unit = GetUnit(go);
    if (!unit) return;
    unit->Stop();
    Vardun::IAnimatable* animation = unit->animatableImplementation();
    // Idle is requested only when another basic animation is current, so a unit already idling is
    // not asked to start it again.
    if (animation && animation->CurrentBasicAnimate() != EAnimate::Idle) animation->PlayAnimate(EAnimate::Idle);
}

void BattleUnitHelper::SetSceneObjectDir(SceneObject* go, float sx, float sy, float sz) {
    if (go) SetForward(go->transform(), {sx, sy, sz});
}

void BattleUnitHelper::DoEntityTimeOperate(SceneObject* entityInstance, int operate) {
    Unit* unit = Find(entityInstance);
    if (!unit) {
        Engine::Console::LogError(fmt::format("操作Entity Operate【{0}】时，目标：【{1}】没有包含BattleObject组件",
                                              operate, NameOf(entityInstance)));
        return;
    }
    // Values other than 0 to 3 are ignored without a message.
    switch (operate) {
        case 0:
            unit->Pause();
            break;
        case 1:
            unit->Resume();
            break;
        case 2:
            unit->Freeze();
            break;
        case 3:
            unit->Melt();
            break;
        default:
            break;
    }
}

void BattleUnitHelper::ChangeEntityTimeScale(SceneObject* entityInstance, float localTimeScale) {
    Unit* unit = Find(entityInstance);
    if (!unit) {
        Engine::Console::LogWarning("预制体【" + NameOf(entityInstance) + "】结构不对，没有找到Unit组件");
        return;
    }
    // The scale goes to the animation alone; a unit without one is left unchanged and nothing is
    // logged.
    if (Vardun::IAnimatable* animation = unit->animatableImplementation()) animation->ChangeTimeScale(localTimeScale);
}

Engine::Ref<SceneObject> BattleUnitHelper::InstantiateBattleUnit(int, SceneObject* modelAsset) {
    if (!modelAsset) return nullptr;
    Engine::Ref<SceneObject> instance = SceneObject::Instantiate(*modelAsset);
    // The copy starts out of sight either way: a unit is hidden through its own method until
    // ShowBattleObject shows it, and an object without a unit is deactivated but still returned.
    if (Unit* unit = instance->GetComponent<Unit>()) {
        unit->Hide();
    } else {
        Engine::Console::LogWarning("预制体【" + modelAsset->name() + "】结构不对，没有找到Unit组件");
        instance->SetActive(false);
    }
    return instance;
}

void BattleUnitHelper::DestroyInstance(SceneObject* entityObject) {
    // The object is gone when this returns, so the caller must not use its pointer afterwards.
    if (entityObject) SceneObject::DestroyImmediate(entityObject);
}

void BattleUnitHelper::SetEntityScale(SceneObject* entity, float scaleX, float scaleY, float scaleZ) {
    Unit* unit = Find(entity);
    if (!unit) {
        Engine::Console::LogError(NameOf(entity) + "没有unit 组件");
        return;
    }
    // The requested scale is meant in world terms. Under a parent of world scale 2, a request of 3
    // is written as a local 1.5; where the parent's component is 0, the 3 is written unchanged.
    Vector3 scale{scaleX, scaleY, scaleZ};
    if (Engine::Transform* parent = entity->transform().parent()) {
        const Vector3 by = parent->lossyScale();
        scale = {Unscaled(scaleX, by.x), Unscaled(scaleY, by.y), Unscaled(scaleZ, by.z)};
    }
    entity->transform().SetLocalScale(scale);
}

void BattleUnitHelper::ShowBattleObject(SceneObject* entityObject, float x, float y, float z, float dirX, float dirY,
                                        float dirZ, float scaleX, float scaleY, float scaleZ) {
    Unit* unit = Find(entityObject);
    if (!unit) {
        Engine::Console::LogError("显示战斗对象时，目标【" + NameOf(entityObject) + "】上没有BattleObject组件");
        return;
    }
    _posSave = {x, y, z};
    _dirSave = {dirX, dirY, dirZ};
    _scaleSave = {scaleX, scaleY, scaleZ};
    // Position, direction and scale are set before Show, so that the unit does not appear first in
    // its old place.
    unit->SetPositionProperty(_posSave);
    unit->SetDirection(_dirSave);
    unit->SetScale(_scaleSave);
    unit->Show(-1);
}

void BattleUnitHelper::HideBattleObject(SceneObject* entityObject) {
    if (!entityObject) return;
    Unit* unit = Find(entityObject);
    if (!unit) {
        // Without a unit there is no host to leave, so switching the object off is enough.
        entityObject->SetActive(false);
        return;
    }
    // A unit carried by a host is taken off it before hiding, so the host does not go on holding a
    // hidden unit.
    if (Unit* host = unit->Mother()) host->EliminateObject(*unit);
    unit->Hide();
}

void BattleUnitHelper::SetEntitySkillDisplay(SceneObject* entityObject, bool display) {
    Unit* unit = Find(entityObject);
    if (!unit) return;
    if (display) {
        unit->SkillShow();
    } else {
        unit->SkillHide();
    }
}

bool BattleUnitHelper::InfectBattleObject(SceneObject* entityObject, SceneObject* targetObject, bool, float posX,
                                          float posY, float posZ, float dirX, float dirY, float dirZ, float scaleX,
                                          float scaleY, float scaleZ) {
    // Two null objects are not reported as self-infection; they fail the lookup below and give
    // false without a log.
    if (entityObject && entityObject == targetObject) {
        Engine::Console::LogError("寄生感染对象不能是自己！EntityObject:" + entityObject->name() +
                                  ", TargetObject:" + targetObject->name());
        return false;
    }
    Unit* parasite = Find(entityObject);
    Unit* host = Find(targetObject);
    if (!parasite || !host) return false;
    // The host may refuse, so this comes before any change to the parasite's transform made here;
    // on false the parasite is neither placed nor shown.
    if (!host->InfectObject(*parasite, true)) return false;
    parasite->SetDirection({dirX, dirY, dirZ});
    // The offset is added along the world axes, so it does not turn with the host: a host at (10,
    // 0, 5) and an offset of (1, 2, 0) give (11, 2, 5).
    parasite->SetPositionProperty(targetObject->transform().position() + Vector3(posX, posY, posZ));
    // The requested scale is divided by the host's world scale: a request of 1 on a host of scale
    // 2 sets 0.5.
    const Vector3 by = targetObject->transform().lossyScale();
    parasite->SetScale({Unscaled(scaleX, by.x), Unscaled(scaleY, by.y), Unscaled(scaleZ, by.z)});
    parasite->Show(-1);
    return true;
}

}  // namespace JovScripts::Logic::Battle

namespace Vardun {

using Engine::Vector3;

namespace {

// One array serves both queries, so a new query overwrites the hits of the last. Its fixed size is
// also the most hits a query can report.
std::array<Engine::RaycastHit, HitPoint::capacity>& Hits() {
    static std::array<Engine::RaycastHit, HitPoint::capacity> hits;
    return hits;
}

void Report(int count, const Engine::Ref<Engine::LuaTable>& table) {
    if (!table) return;
    // Lua sequences start at 1, and the key advances only when an id is written, so skipped hits
    // leave no gaps: hits with ids 7, none and 9 give 7 at key 1 and 9 at key 2. Older entries are
    // not removed, so callers should pass an empty table.
    std::int32_t key = 1;
    for (const Engine::RaycastHit& hit : std::span(Hits()).first(static_cast<std::size_t>(count))) {
        Engine::Collider* collider = hit.collider.get();
        if (!collider) continue;
        // A unit's colliders may sit on child objects, so the object of the attached rigidbody is
        // preferred; a collider without a body stands for its own object. A unit hit through two
        // colliders is listed twice.
        Engine::Rigidbody* body = collider->attachedRigidbody();
        Engine::SceneObject* object = body ? body->object() : collider->object();
        const Unit* unit = object ? object->GetComponent<Unit>() : nullptr;
        const std::int32_t id = unit ? unit->entityId : -1;
        // Drops objects without a unit, which got -1, together with units whose id is 0 or
        // negative.
        if (id > 0) table->Set(Engine::Value(key++), Engine::Value(id));
    }
}

}  // namespace

void HitPoint::RaycastCircal(float centerX, float centerZ, float r, const Engine::Ref<Engine::LuaTable>& table) {
    // Clears what the previous query left, so the shared array does not hold on to old hits.
    Hits().fill({});
    // The sphere starts RAYCASTRANGE above the ground plane's zero and sweeps down, so it covers a
    // circle of radius r around the centre.
    const int count =
        Engine::Physics::SphereCastNonAlloc({centerX, RAYCASTRANGE, centerZ}, r, Vector3::down, Hits(), RAYCASTLENGTH);
    Report(count, table);
}

void HitPoint::RaycastRect(float centerX, float centerZ, float sizeX, float sizeZ, float dirX, float dirY, float dirZ,
                           const Engine::Ref<Engine::LuaTable>& table) {
    Hits().fill({});
    // Turns the box so that its z side follows the given direction: sizeZ is the length along it
    // and sizeX the width across it.
    const Engine::Quaternion orientation = Engine::Quaternion::LookRotation({dirX, dirY, dirZ});
    // The cast takes half extents, so a sizeX of 4 reaches 2 to each side of the centre.
    const int count = Engine::Physics::BoxCastNonAlloc({centerX, RAYCASTRANGE, centerZ}, {sizeX / 2, 1, sizeZ / 2},
                                                       Vector3::down, Hits(), orientation, RAYCASTLENGTH);
    Report(count, table);
}

std::string UnitFactory::Soldier2AssetPath(EUnitType) { return {}; }

std::vector<Engine::Ref<Unit>> UnitFactory::CreateSoldiers(EUnitType type, int) {
    const Engine::Value asset = GameFrameWork::AssetManager::LoadAssetSync(Soldier2AssetPath(type), false);
    if (asset.kind() != Engine::ValueKind::Object) return {};
    if (auto* original = dynamic_cast<Engine::SceneObject*>(asset.AsObject()))
        Engine::SceneObject::Instantiate(*original);
    return {};
}

Unit* UnitFactory::CreateHero(const std::string&) { return nullptr; }

}  // namespace Vardun
