/*
 * Answers which entities lie in a rectangle, circle, sector or ring sector in two stages: a
 * physics overlap fills the shared collider buffer, then the entity ids are written to a second
 * buffer from index 0. `Record` keeps each hit, while `Sector` filters by distance and angle and
 * closes the gaps. The caller reads the ids by index up to the returned count, before the next
 * query overwrites them. The box tests and the closest point at the end do not touch these
 * buffers.
 */
#include "client/battle/hit/battle_shape_collision_helper.h"

#include <algorithm>
#include <cmath>

#include "client/battle/entity/battle_entity.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {
namespace {

using Engine::Vector3;

constexpr float halfHeight = 5;      // Of the rectangle: 10 high around the ground.
constexpr float capsuleHeight = 10;  // The circle's capsule reaches this far up and down.
constexpr float radiansToDegrees = 57.29578f;

// In the 2D world the ground is the XY plane, so z goes to Y and the height to Z: (3, 4) at height
// 10 becomes (3, 4, 10), against (3, 10, 4) in 3D.
Vector3 Ground(float x, float z, float height, bool is2DWorld) {
    return is2DWorld ? Vector3(x, z, height) : Vector3(x, height, z);
}

std::int32_t EntityIdOf(const Engine::Collider* collider) {
    const BattleEntity* entity = collider ? BattleEntity::Of(collider->object()) : nullptr;
    return entity ? entity->EntityId() : -1;
}

}  // namespace

std::int32_t BattleShapeCollisionHelper::Record(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) _hitEntityIds[std::size_t(i)] = EntityIdOf(_raycastHits[std::size_t(i)]);
    return count;
}

std::int32_t BattleShapeCollisionHelper::DoRectangleCollision(float x, float z, float dirX, float dirY, float dirZ,
                                                              float sizeX, float sizeZ, std::int32_t layerMask,
                                                              bool is2DWorld) {
    // Half sizes, measured from the centre: in 3D, sizeX 4 and sizeZ 6 give (2, 5, 3). The box is
    // centred on the ground point, so it reaches as far behind it as ahead.
    const Vector3 halfExtents =
        is2DWorld ? Vector3(sizeX / 2, sizeZ / 2, halfHeight) : Vector3(sizeX / 2, halfHeight, sizeZ / 2);
    const Engine::Quaternion orientation = Engine::Quaternion::LookRotation(Vector3(dirX, dirY, dirZ), Vector3::up);
    return Record(Engine::Physics::OverlapBoxNonAlloc(Ground(x, z, 0, is2DWorld), halfExtents, _raycastHits,
                                                      orientation, layerMask));
}

std::int32_t BattleShapeCollisionHelper::DoCircleCollision(float x, float z, float radius, std::int32_t layerMask,
                                                           bool is2DWorld) {
    return Record(Engine::Physics::OverlapCapsuleNonAlloc(Ground(x, z, capsuleHeight, is2DWorld),
                                                          Ground(x, z, -capsuleHeight, is2DWorld), radius, _raycastHits,
                                                          layerMask));
}

// Two measures are at work: the overlap has tested the collider's shape against the outer radius,
// but the near radius and the angle use only the position of its transform.
std::int32_t BattleShapeCollisionHelper::Sector(std::int32_t count, float x, float z, float dirX, float dirY,
                                                float dirZ, float nearRadius, float angle, bool is2DWorld) {
    const Vector3 direction(dirX, dirY, dirZ);
    const float nearSquared = nearRadius * nearRadius;
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        Engine::Collider* hit = _raycastHits[std::size_t(i)];
        const Vector3 p = hit->transform()->position();
        const Vector3 offset = is2DWorld ? Vector3(p.x - x, p.y - z, 0) : Vector3(p.x - x, 0, p.z - z);
        // A `nearRadius` of 0, as the plain sector passes, drops nothing, since no square is below
        // 0.
        if (offset.sqrMagnitude() < nearSquared) continue;
        const float lengths = std::sqrt(offset.sqrMagnitude() * direction.sqrMagnitude());
        float degrees = 0;  // A hit on the ground point itself stays.
        // From the dot product: offset (1, 0, 2) against direction (0, 0, 1) gives 2 / √5, about
        // 26.6 degrees, kept for angle 90 and dropped for 50. The direction need not be
        // normalised. The clamp matters because rounding can push the ratio past ±1, where `acos`
        // gives NaN, and NaN would pass the test below.
        if (lengths >= 1e-15f)
            degrees = std::acos(std::clamp(Vector3::Dot(offset, direction) / lengths, -1.0f, 1.0f)) * radiansToDegrees;
        if (degrees > angle / 2) continue;
        _hitEntityIds[std::size_t(kept++)] = EntityIdOf(hit);
    }
    return kept;
}

std::int32_t BattleShapeCollisionHelper::DoSectorCollision(float x, float z, float dirX, float dirY, float dirZ,
                                                           float radius, float angle, std::int32_t layerMask,
                                                           bool is2DWorld) {
    const std::int32_t count = Engine::Physics::OverlapCapsuleNonAlloc(Ground(x, z, capsuleHeight, is2DWorld),
                                                                       Ground(x, z, -capsuleHeight, is2DWorld), radius,
                                                                       _raycastHits, layerMask);
    return Sector(count, x, z, dirX, dirY, dirZ, 0, angle, is2DWorld);
}

std::int32_t BattleShapeCollisionHelper::DoAnnularSectorCollision(float x, float z, float dirX, float dirY, float dirZ,
                                                                  float radius, float nearRadius, float angle,
                                                                  std::int32_t layerMask, bool is2DWorld) {
    const std::int32_t count = Engine::Physics::OverlapCapsuleNonAlloc(Ground(x, z, capsuleHeight, is2DWorld),
                                                                       Ground(x, z, -capsuleHeight, is2DWorld), radius,
                                                                       _raycastHits, layerMask);
    return Sector(count, x, z, dirX, dirY, dirZ, nearRadius, angle, is2DWorld);
}

std::int32_t BattleShapeCollisionHelper::GetHitEntityIdByIndex(std::int32_t index) {
    // The bound is the buffer, not the last count. A slot that no query has written still holds
    // its initial 0, not -1.
    return index >= 0 && index < maxHits ? _hitEntityIds[std::size_t(index)] : -1;
}

void BattleShapeCollisionHelper::GetColliderClosestPoint(Engine::SceneObject* sceneObject, float fromX, float fromY,
                                                         float fromZ, float& x, float& y, float& z) {
    // Set first, so that the outputs are defined on the early return.
    x = y = z = 0;
    if (!sceneObject || sceneObject->destroyed()) return;
    Vector3 point = sceneObject->transform().position();
    if (const auto* collider = sceneObject->GetComponent<Engine::Collider>())
        point = collider->ClosestPoint({fromX, fromY, fromZ});
    x = point.x, y = point.y, z = point.z;
}

bool BattleShapeCollisionHelper::InBoxColliderX(Engine::SceneObject* BoxObject, float x) {
    const auto* box = BoxObject && !BoxObject->destroyed() ? BoxObject->GetComponent<Engine::BoxCollider>() : nullptr;
    if (!box) return false;
    const Vector3 local = BoxObject->transform().InverseTransformPoint({x, 0, 0});
    // In local units, edges included: centre 1 and size 4 accept -1 to 3.
    return std::abs(local.x - box->center().x) <= box->size().x / 2;
}

bool BattleShapeCollisionHelper::InBoxColliderXYZ(Engine::SceneObject* BoxObject, float x, float y, float z) {
    const auto* box = BoxObject && !BoxObject->destroyed() ? BoxObject->GetComponent<Engine::BoxCollider>() : nullptr;
    return box && box->bounds().Contains({x, y, z});
}

}  // namespace JovScripts::Logic::Battle
