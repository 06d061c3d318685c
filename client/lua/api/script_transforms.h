/*
 * Lets scripts move, turn, scale, parent and measure objects with plain numbers. Setters pack
 * their numbers into an engine vector or quaternion and are inline; getters that unpack one are
 * defined in the source file. The scene object forms fetch the object's transform and do the same
 * work on it. Nothing is stored between calls, so the transform or body passed in holds all the
 * state.
 */
#pragma once

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
// Declared only, since the header uses these types just by reference; the source file includes
// their headers.
class Camera;
class Rigidbody;
}  // namespace Engine

namespace GameFrameWork {

/// The script API's transform helpers: vectors go in as numbers and come back as out parameters (extra results in
/// Lua), so a call makes no vector object. Angles in degrees; "world" and "local" as the transform's own members.
struct ScriptTransforms {
    static void SetPos(Engine::Transform& t, float x, float y, float z) { t.SetPosition({x, y, z}); }
    static void SetPosVec3(Engine::Transform& t, const Engine::Vector3& v) { t.SetPosition(v); }
    // Copies the world position once; the two transforms are not linked, and rotation and scale
    // stay.
    static void SetPosWithTransform(Engine::Transform& t, const Engine::Transform& other) {
        t.SetPosition(other.position());
    }
    static void GetPos(const Engine::Transform& t, float& x, float& y, float& z);
    // Relative to the parent: with an unrotated, unscaled parent at (10, 0, 0), a local (1, 0, 0)
    // is (11, 0, 0) in the world.
    static void SetLocalPos(Engine::Transform& t, float x, float y, float z) { t.SetLocalPosition({x, y, z}); }
    static void SetLocalPosV3(Engine::Transform& t, const Engine::Vector3& v) { t.SetLocalPosition(v); }
    static void GetLocalPos(const Engine::Transform& t, float& x, float& y, float& z);
    // Sets all three angles. To change one, read the others first with GetEulerAngles.
    static void SetEuler(Engine::Transform& t, float x, float y, float z) { t.SetEulerAngles({x, y, z}); }
    static void GetEulerAngles(const Engine::Transform& t, float& x, float& y, float& z);
    static void SetLocalEuler(Engine::Transform& t, float x, float y, float z) { t.SetLocalEulerAngles({x, y, z}); }
    static void GetLocalEulerAngles(const Engine::Transform& t, float& x, float& y, float& z);
    // Scale is offered in local form only, relative to the parent.
    static void SetLocalScale(Engine::Transform& t, float x, float y, float z) { t.SetLocalScale({x, y, z}); }
    static void GetLocalScale(const Engine::Transform& t, float& x, float& y, float& z);
    // Takes quaternion components, not angles, in the order GetRotation returns them. They are
    // passed on as given, so the caller should supply a unit quaternion.
    static void SetRotation(Engine::Transform& t, float x, float y, float z, float w) { t.SetRotation({x, y, z, w}); }
    static void GetRotation(const Engine::Transform& t, float& x, float& y, float& z, float& w);
    static void SetLocalRotation(Engine::Transform& t, float x, float y, float z, float w) {
        t.SetLocalRotation({x, y, z, w});
    }
    static void GetLocalRotation(const Engine::Transform& t, float& x, float& y, float& z, float& w);
    // The numbers are a point in the world, not a direction as in LerpRotation. From (1, 0, 0),
    // the point (1, 0, 5) means facing along +Z.
    static void LookAt(Engine::Transform& t, float x, float y, float z) { t.LookAt(Engine::Vector3{x, y, z}); }
    // The second triple is a direction that settles the roll about the line of sight; it should
    // not be parallel to that line.
    static void LookAtUp(Engine::Transform& t, float x, float y, float z, float ux, float uy, float uz) {
        t.LookAt(Engine::Vector3{x, y, z}, Engine::Vector3{ux, uy, uz});
    }
    static void LookAtUpV3(Engine::Transform& t, float x, float y, float z, const Engine::Vector3& up) {
        t.LookAt(Engine::Vector3{x, y, z}, up);
    }
    static void LookAtV3(Engine::Transform& t, const Engine::Vector3& point, const Engine::Vector3& up) {
        t.LookAt(point, up);
    }
    // Aims at where the target is now; call it again to follow a moving target.
    static void LookTransform(Engine::Transform& t, const Engine::Transform& target) { t.LookAt(target); }
    /// Keeps the world position.
    static void SetParent(Engine::Transform& child, Engine::Transform* parent) { child.SetParent(parent, true); }
    // With true the local values are recomputed: a root object at x = 5 put under an unrotated,
    // unscaled parent at x = 3 gets local x = 2. With false it keeps local x = 5 and ends up at
    // world x = 8.
    static void SetParentBool(Engine::Transform& child, Engine::Transform* parent, bool worldPositionStays) {
        child.SetParent(parent, worldPositionStays);
    }

    // The same setters on a scene object's transform.
    static void SetGOPos(Engine::SceneObject& go, float x, float y, float z) { SetPos(go.transform(), x, y, z); }
    static void SetGOPosVec3(Engine::SceneObject& go, const Engine::Vector3& v) { go.transform().SetPosition(v); }
    static void SetGOLocalPos(Engine::SceneObject& go, float x, float y, float z) {
        SetLocalPos(go.transform(), x, y, z);
    }
    static void SetGOLocalPosV3(Engine::SceneObject& go, const Engine::Vector3& v) {
        go.transform().SetLocalPosition(v);
    }
    static void SetGOEuler(Engine::SceneObject& go, float x, float y, float z) { SetEuler(go.transform(), x, y, z); }
    static void SetGOLocalEuler(Engine::SceneObject& go, float x, float y, float z) {
        SetLocalEuler(go.transform(), x, y, z);
    }
    static void SetGOLocalScale(Engine::SceneObject& go, float x, float y, float z) {
        SetLocalScale(go.transform(), x, y, z);
    }

    // Scene objects (`UtilLua`).
    static float GetSceneObjectPositionX(const Engine::SceneObject& go) { return go.transform().position().x; }
    // Each single-axis getter fetches the whole position; for more than one axis,
    // GetSceneObjectPosition does it in one call.
    static float GetSceneObjectPositionY(const Engine::SceneObject& go) { return go.transform().position().y; }
    static float GetSceneObjectPositionZ(const Engine::SceneObject& go) { return go.transform().position().z; }
    static void GetSceneObjectPosition(const Engine::SceneObject& go, float& x, float& y, float& z) {
        GetPos(go.transform(), x, y, z);
    }
    // Relative to the object's parent, so values of objects under different parents can't be
    // compared directly.
    static void GetSceneObjectLocalPosition(const Engine::SceneObject& go, float& x, float& y, float& z) {
        GetLocalPos(go.transform(), x, y, z);
    }
    static void GetSceneObjectEulerAngles(const Engine::SceneObject& go, float& x, float& y, float& z) {
        GetEulerAngles(go.transform(), x, y, z);
    }
    static void GetSceneObjectLocalEulerAngles(const Engine::SceneObject& go, float& x, float& y, float& z) {
        GetLocalEulerAngles(go.transform(), x, y, z);
    }
    // World position is copied, so the two objects may have different parents.
    static void SetPosByGo(Engine::SceneObject& go, const Engine::SceneObject& other) {
        go.transform().SetPosition(other.transform().position());
    }
    // World angles are copied, so a parent's own rotation does not add to the result.
    static void SetEulerAngleByGo(Engine::SceneObject& go, const Engine::SceneObject& other) {
        go.transform().SetEulerAngles(other.transform().eulerAngles());
    }
    /// A copy of `templateObject` at the world origin with no rotation, a child of `root`.
    static Engine::Ref<Engine::SceneObject> Clone(const Engine::SceneObject& templateObject, Engine::SceneObject& root);

    // Turning towards a direction; a direction of length 0 changes nothing.
    static void SetQuaternionByDirection(Engine::Transform& t, float x, float y, float z, float offsetY);
    // A factor of 0 keeps the current rotation and 1 reaches the target; `offsetY` is in degrees,
    // for models whose front is not their forward axis.
    static void LerpRotation(Engine::Transform& t, float x, float y, float z, float offsetY, float factor);
    // As LerpRotation, but along the arc, which matters most for wide turns.
    static void SLerpRotation(Engine::Transform& t, float x, float y, float z, float offsetY, float factor);
    // For objects driven by a rigid body: the turn is requested from the body instead of being
    // written to the transform.
    static void SlerpRotationRB(Engine::Rigidbody& body, float x, float y, float z, float offsetY, float factor);
    /// Towards Euler (a, yaw, b), with a and b the current rotation's quaternion x and z read as degrees.
    static void SetSceneObjectLerpQuaternionY(Engine::SceneObject& go, float yaw, float factor);

    // Distances and vector maths.
    static float Distance(const Engine::Transform& a, const Engine::Transform& b) {
        return Engine::Vector3::Distance(a.position(), b.position());
    }
    // Full 3D distance between world positions, so a height difference counts too.
    static float DistanceGo(const Engine::SceneObject& a, const Engine::SceneObject& b) {
        return Distance(a.transform(), b.transform());
    }
    static float DistanceXYZ(const Engine::SceneObject& go, float x, float y, float z) {
        // The point must be in world space, like the position it is compared with.
        return Engine::Vector3::Distance(go.transform().position(), {x, y, z});
    }
    // Shortens a vector that is longer than `maximum` and keeps its direction. The inputs are
    // taken by value, so the outputs may be the same variables.
    static void ClampMagnitude(float x, float y, float z, float maximum, float& ox, float& oy, float& oz);
    // The point is around the origin; add a centre to use it elsewhere.
    static void RandomInsideUnitSphere(float radius, float& x, float& y, float& z);
    /// The camera's right times `dirX` plus its forward times `dirZ`.
    static void GetCameraDirection(const Engine::Camera& camera, float dirX, float dirZ, float& x, float& y, float& z);
};

}  // namespace GameFrameWork
