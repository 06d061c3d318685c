#pragma once

#include <memory>

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/physics/contacts.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class Rigidbody;
class PhysicsWorld;

/// A shape that takes part in physics on its object: it blocks bodies, is found by queries and reports contacts.
/// With a `Rigidbody` on its object or a parent it moves with that body; without one it is static, and setting its
/// transform moves it. A trigger blocks nothing and reports overlaps instead. A disabled collider, or one on an
/// inactive object, is out of the world: no contact, no query finds it.
///
/// Contacts reach the object's `ContactListener` components and the events below, after the physics step.
class Collider : public Behaviour {
public:
    static void Reflect(TypeBuilder<Collider>& type);
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    /// The centre of the shape in its object's local space.
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& center);

    /// The body it moves with, or null.
    Rigidbody* attachedRigidbody() const;
    /// The world axis-aligned box around the shape; empty at the object's position while out of the world.
    Bounds bounds() const;
    /// The point of the shape nearest to `point`, in world space: `point` itself when inside.
    virtual Vector3 ClosestPoint(const Vector3& point) const;
    Vector3 ClosestPointOnBounds(const Vector3& point) const { return bounds().ClosestPoint(point); }
    /// This collider alone against a ray.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Scripts add handlers here; they run after the component hooks of the same contact.
    Event<void(Collider*)> onTriggerEnter;
    Event<void(Collider*)> onTriggerStay;
    Event<void(Collider*)> onTriggerExit;
    Event<void(Collision*)> onCollisionEnter;
    Event<void(Collision*)> onCollisionStay;
    Event<void(Collision*)> onCollisionExit;

    /// The shape in world units for an object of world scale `scale`, centred on the origin; null when it has none
    /// (a mesh collider without mesh).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
    /// Whether its body may move it by simulation (false for a non-convex mesh).
    virtual bool canBeDynamic() const { return true; }

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnAfterLoad() override { Changed(); }

    /// Asks for the shape to be made again before the next step or query.
    void Changed();
    /// The centre's offset from the object's origin in world units and axes.
    Vector3 WorldCenter() const;

    Vector3 _center;
    bool _isTrigger = false;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    // Kept by the world.
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _own;  // Its own object when static, a trigger or a character.
    Rigidbody* _body = nullptr;               // The body whose compound shape holds it.
    Rigidbody* _attached = nullptr;           // The body it moves with, as found when it was built.
    int _child = -1;                          // Its index in that compound.
    Vector3 _shapeScale{1, 1, 1};             // The world scale `_shape` was made for.
    Vector3 _placedPosition;                  // The world placement last given to the physics world.
    Quaternion _placedRotation;
    bool _rebuild = true;
    bool _inWorld = false;
    bool _character = false;  // A `CharacterController`, known without a cast on the hot paths.
};

/// A box of `size`, in local units.
class BoxCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& type);

    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& size);

    Vector3 ClosestPoint(const Vector3& point) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    Vector3 _size{1, 1, 1};
};

/// A ball; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& type);

    float radius() const { return _radius; }
    void SetRadius(float radius);

    Vector3 ClosestPoint(const Vector3& point) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    float _radius = 0.5f;
};

/// A capsule along a local axis (`direction` 0, 1, 2 for x, y, z): `height` from tip to tip, caps included.
class CapsuleCollider : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& type);

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    /// 0, 1 or 2; else an Error.
    void SetDirection(int direction);

    Vector3 ClosestPoint(const Vector3& point) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

protected:
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

}  // namespace Engine
