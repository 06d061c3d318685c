#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace Engine {

class CharacterMotor;

/// A walking capsule, upright along world y, moved only by `Move` and `SimpleMove`: it slides along what it meets,
/// climbs steps up to `stepOffset`, walks slopes up to `slopeLimit` and stops at walls. Bodies collide with it; it
/// pushes none. Triggers see it as a collider.
class CharacterController final : public Collider {
public:
    static void Reflect(TypeBuilder<CharacterController>& type);
    CharacterController();
    ~CharacterController() override;

    float radius() const { return _radius; }
    void SetRadius(float radius);
    /// From tip to tip, caps included.
    float height() const { return _height; }
    void SetHeight(float height);
    /// Degrees from the horizontal.
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees);
    /// World units.
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset);
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width);
    /// Moves shorter than this are not made.
    float minMoveDistance = 0.001f;

    /// Moves by `motion` (world units) at once, sliding along what is in the way; the flags tell what it touched.
    CollisionFlags Move(const Vector3& motion);
    /// Moves at `speed` (world units a second; its y is ignored) for this frame's delta time, falling under
    /// `Physics.gravity` while not grounded. True when it ends on the ground.
    bool SimpleMove(const Vector3& speed);

    /// It touched the ground in its last move.
    bool isGrounded() const { return (static_cast<int>(_flags) & static_cast<int>(CollisionFlags::Below)) != 0; }
    CollisionFlags collisionFlags() const { return _flags; }
    /// The speed of its last move, world units a second.
    Vector3 velocity() const { return _velocity; }

    Vector3 ClosestPoint(const Vector3& point) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    bool canBeDynamic() const override { return false; }

private:
    friend class PhysicsWorld;

    float _radius = 0.5f;
    float _height = 2;
    float _slopeLimit = 45;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity;
    float _fallSpeed = 0;                    // Of SimpleMove, world units a second, negative down.
    std::unique_ptr<CharacterMotor> _motor;  // Made with its ghost object.
};

}  // namespace Engine
