#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/physics/contacts.h"
#include "engine/physics/layer_mask.h"

namespace Engine {

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// The physics world as scripts and components use it: its settings, fixed steps and queries.
///
/// Queries first bring the world up to date with every transform set since the last step, so they see objects
/// where the frame has just put them. They skip disabled colliders, inactive objects and layers outside
/// `layerMask`, and see triggers as `queriesHitTriggers` says. Distances are world units; an infinite
/// `maxDistance` is allowed. The forms that fill a span allocate nothing and return how many they wrote.
class Physics {
public:
    static void Reflect(TypeBuilder<Physics>& type);

    /// World units a second squared; (0, -9.81, 0) at start.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static inline bool queriesHitTriggers = true;

    /// Whether colliders on layers `a` and `b` meet (both 0..31, else an Error). All pairs meet at start.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// Brings the world up to date with the transforms; queries and steps do it themselves.
    static void SyncTransforms();
    /// One step of `seconds`: sync, simulate, write bodies back to their transforms, deliver contacts.
    static void Simulate(float seconds);
    /// Plugs a step of `Time.fixedDeltaTime` into each fixed step of the frame loop, once.
    static void InstallPhase();
    /// Empties the world and restores the settings; for tests and restarts.
    static void Reset();

    // Rays. The nearest hit goes to `hit`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = infinity,
                        std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = infinity,
                        std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = infinity,
                                              std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether the segment from `start` to `end` meets a collider.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Sweeps: the shape moved along `direction`; the first collider it would touch. Colliders it overlaps at the
    // start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = infinity, std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A capsule whose cap centres are `point1` and `point2`.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = infinity,
                            std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion::identity, float maxDistance = infinity,
                        std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every collider the moving shape would touch, each once and in the order the world finds them, into
    /// `results` while it has room; the count written. As with the single sweeps, colliders overlapped at the start
    /// are not reported.
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance = infinity,
                                  std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               std::span<RaycastHit> results, const Quaternion& orientation = Quaternion::identity,
                               float maxDistance = infinity, std::int32_t layerMask = LayerMask::defaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Overlaps: the colliders that touch or overlap the shape, each once.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::int32_t layerMask = LayerMask::allLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity,
                                             std::int32_t layerMask = LayerMask::allLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 std::int32_t layerMask = LayerMask::allLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                     std::int32_t layerMask = LayerMask::allLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion::identity,
                                  std::int32_t layerMask = LayerMask::allLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                      std::span<Collider*> results, std::int32_t layerMask = LayerMask::allLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, std::int32_t layerMask = LayerMask::allLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static constexpr float infinity = std::numeric_limits<float>::infinity();
};

}  // namespace Engine
