/*
 * Walks an upright capsule through the physics world on request. Move drives a motor and its ghost
 * object, compares the distance covered with the distance asked for to set the touch flags, then
 * writes the result back to the transform. SimpleMove builds on it with a fall speed carried from
 * call to call. Size setters ask for a new shape, while slope and step limits go straight to an
 * existing motor.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

float Checked(float value, const char* what) {
    // NaN needs the isfinite test, since NaN < 0 is false.
    if (!std::isfinite(value) || value < 0)
        throw Error("a character controller's {} must be finite and not negative, not {}", what, value);
    return value;
}

int Bits(CollisionFlags flags) { return static_cast<int>(flags); }

}  // namespace

CharacterController::CharacterController() { _character = true; }
// Defined here because the header only forward declares CharacterMotor, and unique_ptr needs the
// full type to delete it.
CharacterController::~CharacterController() = default;

void CharacterController::SetRadius(float radius) {
    _radius = Checked(radius, "radius");
    Changed();
}

void CharacterController::SetHeight(float height) {
    _height = Checked(height, "height");
    Changed();
}

void CharacterController::SetSlopeLimit(float degrees) {
    _slopeLimit = std::clamp(Checked(degrees, "slope limit"), 0.0f, 180.0f);
    if (_motor) _motor->setMaxSlope(_slopeLimit * float(M_PI) / 180);
}

void CharacterController::SetStepOffset(float offset) {
    _stepOffset = Checked(offset, "step offset");
    if (_motor) _motor->setStepHeight(_stepOffset);
}

void CharacterController::SetSkinWidth(float width) { _skinWidth = Checked(width, "skin width"); }

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const Vector3& scale) const {
    const float radius = _radius * std::max(scale.x, scale.z);
    // Bullet takes the straight part between the cap centres: height 2 and radius 0.5 give 1. A
    // capsule shorter than its diameter becomes a ball.
    return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, _height * scale.y - 2 * radius));
}

Vector3 CharacterController::ClosestPoint(const Vector3& point) const {
    const Vector3 s = transform()->lossyScale();
    const float radius = _radius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float half = std::max(0.0f, _height * std::fabs(s.y) * 0.5f - radius);
    const Vector3 center = transform()->position() + WorldCenter();
    const float y = std::clamp(point.y, center.y - half, center.y + half);
    const Vector3 onAxis(center.x, y, center.z);
    const Vector3 offset = point - onAxis;
    const float distance = offset.magnitude();
    return distance <= radius ? point : onAxis + offset * (radius / distance);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        throw Error("a character's move must be finite");
    if (!live()) throw Error("a character controller moves only while enabled on an active object");
    PhysicsWorld& physics = PhysicsWorld::instance();
    physics.Sync();
    // Cleared before the early exit below, so a move under minMoveDistance reports no contact and
    // zero velocity.
    _flags = CollisionFlags::None;
    _velocity = Vector3();
    if (!_motor || motion.magnitude() < minMoveDistance) return _flags;

    btCollisionObject& ghost = *_own;
    btDiscreteDynamicsWorld& world = physics.world();
    // The controller works out penetrations from the ghost's pairs: bring them up to date first.
    world.updateSingleAabb(&ghost);
    world.computeOverlappingPairs();
    const btVector3 start = ghost.getWorldTransform().getOrigin();
    const bool landed = _motor->Drive(world, ToBullet(motion));
    const btVector3 end = ghost.getWorldTransform().getOrigin();

    const Vector3 moved = FromBullet(end - start);
    const Vector3 wanted(motion.x, 0, motion.z), across(moved.x, 0, moved.z);
    int flags = 0;
    // Sides: the level part of the move fell short by more than the skin.
    if (wanted.magnitude() > 1e-4f && Vector3::Dot(across, wanted.normalized()) < wanted.magnitude() - 1e-3f)
        flags |= Bits(CollisionFlags::Sides);
    if (landed) flags |= Bits(CollisionFlags::Below);
    if (motion.y > 0 && moved.y < motion.y - 1e-3f) flags |= Bits(CollisionFlags::Above);
    _flags = static_cast<CollisionFlags>(flags);

    Transform& t = *transform();
    // The ghost sits at the capsule's centre and the transform at the object's origin, so the
    // centre offset comes off again.
    t.SetPosition(FromBullet(end) - WorldCenter());
    // The ghost is already there: keep the next sync from placing it again.
    _placedPosition = FromBullet(end);
    world.updateSingleAabb(&ghost);
    const float seconds = Time::deltaTime();
    if (seconds > 0) _velocity = moved / seconds;
    return _flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float seconds = Time::deltaTime();
    const Vector3 gravity = PhysicsWorld::instance().gravity;
    // On the ground the speed restarts at one frame of gravity, so the move still points down and
    // can meet the ground; in the air it adds up. Gravity -10 and 0.02 s give -0.2, then -0.4,
    // moving y by -0.004, then -0.008.
    _fallSpeed = isGrounded() ? gravity.y * seconds : _fallSpeed + gravity.y * seconds;
    Move(Vector3(speed.x * seconds, _fallSpeed * seconds, speed.z * seconds));
    if (isGrounded()) _fallSpeed = 0;
    return isGrounded();
}

}  // namespace Engine
