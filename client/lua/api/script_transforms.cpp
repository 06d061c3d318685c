/*
 * Reads transforms into out parameters and turns objects towards a direction. The turning
 * functions first pass their numbers through one check that normalises the direction, and leave
 * the object alone when it is too short. The gradual ones then blend from the current rotation to
 * a shared target rotation. The rest limits vectors, picks random points and maps stick-like input
 * onto the camera's axes.
 */
#include "client/lua/api/script_transforms.h"

#include "engine/graphics/camera.h"
#include "engine/math/random_shapes.h"
#include "engine/physics/rigidbody.h"

namespace GameFrameWork {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

void Out(const Vector3& v, float& x, float& y, float& z) {
    x = v.x;
    y = v.y;
    z = v.z;
}

void Out(const Quaternion& q, float& x, float& y, float& z, float& w) {
    x = q.x;
    y = q.y;
    z = q.z;
    w = q.w;
}

/// Shorter than this, a direction counts as none.
constexpr float minDirectionLength = 0.00001f;
// Only has to tell the zero vector from a unit vector after normalising, whose squared length is
// about 1.
constexpr float zeroSqrLength = 1e-10f;

/// The direction normalised, or false when it is too short to turn towards.
bool Direction(float x, float y, float z, Vector3& out) {
    const Vector3 raw{x, y, z};
    const float length = raw.magnitude();
    // The length test also guards the division. (0, 0, 3) gives (0, 0, 1) and true; (0, 0, 0)
    // stays zero and gives false.
    out = length > minDirectionLength ? raw / length : Vector3::zero;
    return out.sqrMagnitude() >= zeroSqrLength;
}

Quaternion Target(const Vector3& direction, float offsetY) {
    // The offset is the right-hand factor, so it turns the object about its own Y axis before the
    // look rotation is applied.
    return Quaternion::LookRotation(direction) * Quaternion::Euler(0, offsetY, 0);
}

}  // namespace

void ScriptTransforms::GetPos(const Engine::Transform& t, float& x, float& y, float& z) { Out(t.position(), x, y, z); }
void ScriptTransforms::GetLocalPos(const Engine::Transform& t, float& x, float& y, float& z) {
    Out(t.localPosition(), x, y, z);
}
void ScriptTransforms::GetEulerAngles(const Engine::Transform& t, float& x, float& y, float& z) {
    Out(t.eulerAngles(), x, y, z);
}
void ScriptTransforms::GetLocalEulerAngles(const Engine::Transform& t, float& x, float& y, float& z) {
    Out(t.localEulerAngles(), x, y, z);
}
void ScriptTransforms::GetLocalScale(const Engine::Transform& t, float& x, float& y, float& z) {
    Out(t.localScale(), x, y, z);
}
void ScriptTransforms::GetRotation(const Engine::Transform& t, float& x, float& y, float& z, float& w) {
    Out(t.rotation(), x, y, z, w);
}
void ScriptTransforms::GetLocalRotation(const Engine::Transform& t, float& x, float& y, float& z, float& w) {
    Out(t.localRotation(), x, y, z, w);
}

Engine::Ref<Engine::SceneObject> ScriptTransforms::Clone(const Engine::SceneObject& templateObject,
                                                         Engine::SceneObject& root) {
    return Engine::SceneObject::Instantiate(templateObject, Vector3::zero, Quaternion::identity, &root.transform());
}

void ScriptTransforms::SetQuaternionByDirection(Engine::Transform& t, float x, float y, float z, float offsetY) {
    Vector3 direction;
    if (!Direction(x, y, z, direction)) return;
    // Here the offset is added to the world Y angle instead of being multiplied in as in Target: a
    // heading of 90 with an offset of 30 gives 120.
    t.SetEulerAngles(Quaternion::LookRotation(direction).eulerAngles() + Vector3{0, offsetY, 0});
}

void ScriptTransforms::LerpRotation(Engine::Transform& t, float x, float y, float z, float offsetY, float factor) {
    Vector3 direction;
    if (!Direction(x, y, z, direction)) return;
    // The blend starts from the present rotation, so repeated calls with the same factor close a
    // share of what is left and slow down near the target.
    t.SetRotation(Quaternion::Lerp(t.rotation(), Target(direction, offsetY), factor));
}

void ScriptTransforms::SLerpRotation(Engine::Transform& t, float x, float y, float z, float offsetY, float factor) {
    Vector3 direction;
    if (!Direction(x, y, z, direction)) return;
    // Slerp follows the arc at an even rate: with factor 0.5, 80 degrees left become 40, then 20.
    t.SetRotation(Quaternion::Slerp(t.rotation(), Target(direction, offsetY), factor));
}

void ScriptTransforms::SlerpRotationRB(Engine::Rigidbody& body, float x, float y, float z, float offsetY,
                                       float factor) {
    Vector3 direction;
    if (!Direction(x, y, z, direction)) return;
    // Both the start and the result go through the body, not its transform, which leaves the turn
    // to the physics engine.
    body.MoveRotation(Quaternion::Slerp(body.rotation(), Target(direction, offsetY), factor));
}

void ScriptTransforms::SetSceneObjectLerpQuaternionY(Engine::SceneObject& go, float yaw, float factor) {
    Engine::Transform& t = go.transform();
    const Quaternion current = t.rotation();
    t.SetRotation(Quaternion::Lerp(current, Quaternion::Euler(current.x, yaw, current.z), factor));
}

void ScriptTransforms::ClampMagnitude(float x, float y, float z, float maximum, float& ox, float& oy, float& oz) {
    const Vector3 v{x, y, z};
    // Comparing squares avoids a root for short vectors. (3, 4, 0) with maximum 2.5 has 25 > 6.25
    // and becomes (1.5, 2, 0); with maximum 10 it comes back unchanged.
    Out(v.sqrMagnitude() > maximum * maximum ? v.normalized() * maximum : v, ox, oy, oz);
}

void ScriptTransforms::RandomInsideUnitSphere(float radius, float& x, float& y, float& z) {
    // The unit-sphere point is scaled, so the result lies within `radius` of the origin.
    Out(Engine::Random::insideUnitSphere() * radius, x, y, z);
}

void ScriptTransforms::GetCameraDirection(const Engine::Camera& camera, float dirX, float dirZ, float& x, float& y,
                                          float& z) {
    const Engine::Transform& t = *camera.transform();
    // The sum is not normalised: 1 and 1 give a length of about 1.41. A tilted camera gives the
    // result a Y part, since `forward` is used as it is.
    Out(t.right() * dirX + t.forward() * dirZ, x, y, z);
}

}  // namespace GameFrameWork
