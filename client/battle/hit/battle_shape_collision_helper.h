#pragma once

#include <array>
#include <cstdint>

namespace Engine {
class Collider;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

/// Which battle entities lie inside a ground shape, by the physics engine's overlap queries on a layer mask.
///
/// Every query takes a ground point (x, z) whose second coordinate is world Z in the 3D world and world Y in the 2D
/// world, and returns how many hits it kept (at most `maxHits`; further colliders are not seen). Lua then reads the
/// entity id of each with `GetHitEntityIdByIndex`; a collider whose object carries no battle entity gives -1. The
/// buffers are shared and overwritten by the next query; nothing is allocated.
class BattleShapeCollisionHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleShapeCollisionHelper>& type);

    static constexpr int maxHits = 50;

    /// A box sizeZ long along the direction, sizeX wide and 10 high around the ground.
    static std::int32_t DoRectangleCollision(float x, float z, float dirX, float dirY, float dirZ, float sizeX,
                                             float sizeZ, std::int32_t layerMask, bool is2DWorld);
    /// An upright capsule 20 high.
    static std::int32_t DoCircleCollision(float x, float z, float radius, std::int32_t layerMask, bool is2DWorld);
    /// The circle's hits whose flat offset from the ground point is at most angle / 2 degrees off the direction; a
    /// hit on the ground point itself stays.
    static std::int32_t DoSectorCollision(float x, float z, float dirX, float dirY, float dirZ, float radius,
                                          float angle, std::int32_t layerMask, bool is2DWorld);
    /// The sector's hits without those nearer than `nearRadius` on the ground plane.
    static std::int32_t DoAnnularSectorCollision(float x, float z, float dirX, float dirY, float dirZ, float radius,
                                                 float nearRadius, float angle, std::int32_t layerMask, bool is2DWorld);
    /// Hit `index` of the last query (what an earlier query left beyond its count); -1 outside the buffer.
    static std::int32_t GetHitEntityIdByIndex(std::int32_t index);

    /// The object's own collider's point nearest to `from` (`from` when inside); else the object's position; zeros
    /// for none.
    static void GetColliderClosestPoint(Engine::SceneObject* sceneObject, float fromX, float fromY, float fromZ,
                                        float& x, float& y, float& z);
    /// Whether the world point (x, 0, 0), taken into the box's local space, lies within its X extent.
    static bool InBoxColliderX(Engine::SceneObject* BoxObject, float x);
    /// Whether the box collider's world bounds contain the point.
    static bool InBoxColliderXYZ(Engine::SceneObject* BoxObject, float x, float y, float z);

private:
    static std::int32_t Record(std::int32_t count);
    static std::int32_t Sector(std::int32_t count, float x, float z, float dirX, float dirY, float dirZ,
                               float nearRadius, float angle, bool is2DWorld);

    static inline std::array<Engine::Collider*, maxHits> _raycastHits{};
    static inline std::array<std::int32_t, maxHits> _hitEntityIds{};
};

}  // namespace JovScripts::Logic::Battle
