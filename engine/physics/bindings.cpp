// How the physics module's classes appear to scripts, templates and clones.
#include "engine/graphics/mesh.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// The default for the trigger argument of the physics queries, wrapped as a `Value` that carries
// its enum type with the number 0. It is a function so that `TypeOf` is asked when the queries are
// described, not during static initialisation. The result of `TypeOf` is dereferenced, so it must
// not be null by then.
Value Triggers() { return Value::Enum(*TypeOf<QueryTriggerInteraction>(), 0); }
// The same for the mode argument that ends the four force and torque methods of `Rigidbody`.
// `ForceMode2D` is a separate type and needs a default of its own.
Value Mode() { return Value::Enum(*TypeOf<ForceMode>(), 0); }

}  // namespace

// Plain results are exposed as fields, while the collider, rigidbody and transform can be read but
// have no setter here. `collider` is held in a wrapper, so a lambda hands out the bare pointer
// instead of the wrapper itself.
void RaycastHit::Reflect(TypeBuilder<RaycastHit>& type) {
    // The empty constructor lets a hit be made before the query: `Physics::Raycast` takes it by
    // non-const reference and so needs an existing one.
    type.Constructor<>()
        .Field("point", &RaycastHit::point)
        .Field("normal", &RaycastHit::normal)
        .Field("distance", &RaycastHit::distance)
        .Property("collider", [](const RaycastHit& self) { return self.collider.get(); })
        .Property("rigidbody", &RaycastHit::rigidbody)
        .Property("transform", &RaycastHit::transform);
}

// Described with `Behaviour` as its base, not `Collider`, so the trigger flag, bounds and contact
// events listed for `Collider` do not come with it. That is why `attachedRigidbody` is listed
// again here.
void WheelCollider::Reflect(TypeBuilder<WheelCollider>& type) {
    using W = WheelCollider;
    // The settings and the steering, motor and brake inputs are direct fields, so writing one runs
    // no setter. `isGrounded` and `rpm` have a getter alone: they report the wheel's state and
    // cannot be assigned through this description.
    type.Base<Behaviour>()
        .Field("radius", &W::radius)
        .Field("suspensionDistance", &W::suspensionDistance)
        .Field("center", &W::center)
        .Field("suspensionSpring", &W::suspensionSpring)
        .Field("friction", &W::friction)
        .Field("steerAngle", &W::steerAngle)
        .Field("motorTorque", &W::motorTorque)
        .Field("brakeTorque", &W::brakeTorque)
        .Property("attachedRigidbody", &W::attachedRigidbody)
        .Property("isGrounded", &W::isGrounded)
        .Property("rpm", &W::rpm)
        .Method("GetGroundHit", &W::GetGroundHit)
        .Method("GetWorldPose", &W::GetWorldPose);
}

// A value type with no base, like `RaycastHit`. Both colliders are held in wrappers, and the
// lambdas pass on the pointer inside.
void ContactPoint::Reflect(TypeBuilder<ContactPoint>& type) {
    type.Constructor<>()
        .Field("point", &ContactPoint::point)
        .Field("normal", &ContactPoint::normal)
        .Field("separation", &ContactPoint::separation)
        .Property("thisCollider", [](const ContactPoint& self) { return self.thisCollider.get(); })
        .Property("otherCollider", [](const ContactPoint& self) { return self.otherCollider.get(); });
}

// Has `Object` as its base and lists no constructor, unlike the contact points it gives out. None
// of its properties has a setter, so a receiver can read a collision but not alter it through
// them.
void Collision::Reflect(TypeBuilder<Collision>& type) {
    // The scene object is reached through the collider. When `collider()` is null the property
    // gives null too, where following the pointer would fail.
    type.Base<Object>()
        .Property("collider", &Collision::collider)
        .Property("rigidbody", &Collision::rigidbody)
        .Property("transform", &Collision::transform)
        .Property("sceneObject",
                  [](const Collision& self) { return self.collider() ? self.collider()->object() : nullptr; })
        .Property("relativeVelocity", &Collision::relativeVelocity)
        .Property("contactCount", &Collision::contactCount)
        .Method("GetContact", &Collision::GetContact);
}

// The common part of the 3D shapes. The raw `_center` is entered once here for every derived
// shape, but the public `center` is left to the shapes that offer it: box, sphere, capsule and
// character controller do, the mesh collider does not.
void Collider::Reflect(TypeBuilder<Collider>& type) {
    // `isTrigger` is entered twice on purpose: the private entry reaches the stored flag directly,
    // while the public property goes through `SetTrigger`. The six event members are plain fields,
    // so they can be read and assigned without an accessor.
    type.Base<Behaviour>()
        .Private("_isTrigger", &Collider::_isTrigger)
        .Private("_center", &Collider::_center)
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
        .Property("attachedRigidbody", &Collider::attachedRigidbody)
        .Property("bounds", &Collider::bounds)
        .Method("ClosestPoint", &Collider::ClosestPoint)
        .Method("ClosestPointOnBounds", &Collider::ClosestPointOnBounds)
        .Method("Raycast", &Collider::Raycast)
        .Field("onTriggerEnter", &Collider::onTriggerEnter)
        .Field("onTriggerStay", &Collider::onTriggerStay)
        .Field("onTriggerExit", &Collider::onTriggerExit)
        .Field("onCollisionEnter", &Collider::onCollisionEnter)
        .Field("onCollisionStay", &Collider::onCollisionStay)
        .Field("onCollisionExit", &Collider::onCollisionExit);
}

// The pattern of the shapes that follow: a private entry for the stored value and a public
// property whose writes go through the setter. A new stored setting needs both entries to be
// reachable in both ways.
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>()
        .Private("_size", &BoxCollider::_size)
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

// `_center` is not repeated, since the base already enters it; only the radius is the sphere's own
// state.
void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>()
        .Private("_radius", &SphereCollider::_radius)
        .Property("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

// Three stored values are the capsule's own: radius, height and direction. Each has its raw entry
// and its property, and the centre again comes from the base.
void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Private("_radius", &CapsuleCollider::_radius)
        .Private("_height", &CapsuleCollider::_height)
        .Private("_direction", &CapsuleCollider::_direction)
        .Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

// The stored names and the public ones differ here: `_mesh` appears as `sharedMesh`. The strings
// are the names by which scripts find the members, so renaming the C++ member leaves them working,
// while changing a string does not.
void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>()
        .Private("_mesh", &MeshCollider::_mesh)
        .Private("_convex", &MeshCollider::_convex)
        .Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh)
        .Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
}

// Derives from `Collider` directly, not from `CapsuleCollider`, and therefore enters its own
// `_radius` and `_height`. It also gets the trigger flag and the contact events of the base.
void CharacterController::Reflect(TypeBuilder<CharacterController>& type) {
    // `minMoveDistance` is the one setting written straight to its member; the others go through
    // setters. `isGrounded`, `collisionFlags` and `velocity` have getters alone. `Move` and
    // `SimpleMove` are given no defaults, so a caller passes every argument.
    type.Base<Collider>()
        .Private("_radius", &CharacterController::_radius)
        .Private("_height", &CharacterController::_height)
        .Private("_slopeLimit", &CharacterController::_slopeLimit)
        .Private("_stepOffset", &CharacterController::_stepOffset)
        .Private("_skinWidth", &CharacterController::_skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance)
        .Property("center", &CharacterController::center, &CharacterController::SetCenter)
        .Property("radius", &CharacterController::radius, &CharacterController::SetRadius)
        .Property("height", &CharacterController::height, &CharacterController::SetHeight)
        .Property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit)
        .Property("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset)
        .Property("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth)
        .Property("isGrounded", &CharacterController::isGrounded)
        .Property("collisionFlags", &CharacterController::collisionFlags)
        .Property("velocity", &CharacterController::velocity)
        .Method("Move", &CharacterController::Move)
        .Method("SimpleMove", &CharacterController::SimpleMove);
}

// A `Component`, not a `Behaviour`. The seven stored settings each have a private entry and a
// property, two of them under other names: `_kinematic` is `isKinematic` and `_detection` is
// `collisionDetectionMode`. Velocity, angular velocity, position, rotation, centre of mass and
// `freezeRotation` have no private entry and are reached through their accessors alone.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    // The defaults stand for the last arguments. `AddForce` can thus be called with the force
    // alone, while `AddForceAtPosition` still needs both force and position, and only its mode may
    // be left out.
    type.Base<Component>()
        .Private("_mass", &Rigidbody::_mass)
        .Private("_drag", &Rigidbody::_drag)
        .Private("_angularDrag", &Rigidbody::_angularDrag)
        .Private("_useGravity", &Rigidbody::_useGravity)
        .Private("_kinematic", &Rigidbody::_kinematic)
        .Private("_constraints", &Rigidbody::_constraints)
        .Private("_detection", &Rigidbody::_detection)
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
        .Property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation)
        .Property("collisionDetectionMode", &Rigidbody::collisionDetectionMode, &Rigidbody::SetCollisionDetectionMode)
        .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .Property("position", &Rigidbody::position, &Rigidbody::SetPosition)
        .Property("rotation", &Rigidbody::rotation, &Rigidbody::SetRotation)
        .Method("MovePosition", &Rigidbody::MovePosition)
        .Method("MoveRotation", &Rigidbody::MoveRotation)
        .Method("AddForce", &Rigidbody::AddForce, Defaults(Mode()))
        .Method("AddRelativeForce", &Rigidbody::AddRelativeForce, Defaults(Mode()))
        .Method("AddTorque", &Rigidbody::AddTorque, Defaults(Mode()))
        .Method("AddForceAtPosition", &Rigidbody::AddForceAtPosition, Defaults(Mode()))
        .Method("IsSleeping", &Rigidbody::IsSleeping)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
}

// Gravity is a bare static field here, so a write lands directly in the variable; the 3D `Physics`
// sends the same write through `SetGravity`.
void Physics2D::Reflect(TypeBuilder<Physics2D>& type) { type.StaticField("gravity", &Physics2D::gravity); }

// Mixes direct fields and accessors: `angularVelocity` is written straight to its member, but
// `velocity` goes through `SetVelocity`. `position` has no setter, so moving the body through this
// description means calling `MovePosition`.
void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& type) {
    // The mode's default is built in place because `AddForce` is the one method here that takes a
    // `ForceMode2D`.
    type.Base<Component>()
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity)
        .Field("simulated", &Rigidbody2D::simulated)
        .Private("_mass", &Rigidbody2D::_mass)
        .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::SetKinematic)
        .Property("position", &Rigidbody2D::position)
        .Method("MovePosition", &Rigidbody2D::MovePosition)
        .Method("AddForce", &Rigidbody2D::AddForce, Defaults(Value::Enum(*TypeOf<ForceMode2D>(), 0)));
}

// Unlike the 3D `Collider`, `isTrigger` and `offset` are public members, so one field entry each
// serves for both reading and writing and no private entry is needed.
void Collider2D::Reflect(TypeBuilder<Collider2D>& type) {
    type.Base<Behaviour>()
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Property("attachedRigidbody", &Collider2D::attachedRigidbody);
}

// Adds only its size; trigger flag, offset and attached body come from `Collider2D`.
void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& type) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& type) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

// No stored member is entered, neither as a field nor as a private one. The outline is reached
// through accessors: `points` as a property, and single paths through `GetPath` and `SetPath`.
void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& type) {
    type.Base<Collider2D>()
        .Property("pathCount", &PolygonCollider2D::pathCount, &PolygonCollider2D::SetPathCount)
        .Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints)
        .Method("GetPath", &PolygonCollider2D::GetPath)
        .Method("SetPath", &PolygonCollider2D::SetPath);
}

// Only the static helpers are described, with no constructor or field. The masks themselves travel
// as plain integers, as the `std::int32_t` parameter of `Physics::Raycast` shows.
void LayerMask::Reflect(TypeBuilder<LayerMask>& type) {
    type.Static("NameToLayer", &LayerMask::NameToLayer)
        .Static("LayerToName", &LayerMask::LayerToName)
        .Static("GetMask", &LayerMask::GetMask);
}

// The class is described through static members alone, so scripts use it without an instance. The
// order of values inside each `Defaults` must follow the order of the last parameters, since
// nothing but position links them.
void Physics::Reflect(TypeBuilder<Physics>& type) {
    using Q = QueryTriggerInteraction;
    // The two masks split the queries in two groups: the casts, `Linecast` included, default to
    // this one, while the overlap and check queries default to all layers.
    const auto mask = LayerMask::defaultRaycastLayers;
    const auto all = LayerMask::allLayers;
    // `IgnoreRaycastLayer` is published as a mask, not an index: a layer index of 3 would give 1
    // << 3, which is 8. The casts on `Raycast` choose the overload, as its bare name is ambiguous.
    // With three defaults each, the ray form takes 2 to 5 arguments and the origin and direction
    // form 3 to 6, so a call with 3 to 5 can be told apart only by argument types. `Linecast` has
    // no length default because its two ends already fix the length.
    type.StaticProperty("gravity", &Physics::gravity, &Physics::SetGravity)
        .StaticField("queriesHitTriggers", &Physics::queriesHitTriggers)
        .Constant("DefaultRaycastLayers", mask)
        .Constant("AllLayers", all)
        .Constant("IgnoreRaycastLayer", 1 << LayerMask::ignoreRaycastLayer)
        .Static("IgnoreLayerCollision", &Physics::IgnoreLayerCollision, Defaults(true))
        .Static("GetIgnoreLayerCollision", &Physics::GetIgnoreLayerCollision)
        .Static("SyncTransforms", &Physics::SyncTransforms)
        .Static("Simulate", &Physics::Simulate)
        .Static("Raycast", static_cast<bool (*)(const Ray&, RaycastHit&, float, std::int32_t, Q)>(&Physics::Raycast),
                Defaults(infinity, mask, Triggers()))
        .Static("Raycast",
                static_cast<bool (*)(const Vector3&, const Vector3&, RaycastHit&, float, std::int32_t, Q)>(
                    &Physics::Raycast),
                Defaults(infinity, mask, Triggers()))
        .Static("RaycastAll", &Physics::RaycastAll, Defaults(infinity, mask, Triggers()))
        .Static("Linecast", &Physics::Linecast, Defaults(mask, Triggers()))
        .Static("SphereCast", &Physics::SphereCast, Defaults(infinity, mask, Triggers()))
        .Static("CapsuleCast", &Physics::CapsuleCast, Defaults(infinity, mask, Triggers()))
        .Static("BoxCast", &Physics::BoxCast, Defaults(ToValue(Quaternion::identity), infinity, mask, Triggers()))
        .Static("OverlapSphere", &Physics::OverlapSphere, Defaults(all, Triggers()))
        .Static("OverlapBox", &Physics::OverlapBox, Defaults(ToValue(Quaternion::identity), all, Triggers()))
        .Static("OverlapCapsule", &Physics::OverlapCapsule, Defaults(all, Triggers()))
        .Static("CheckSphere", &Physics::CheckSphere, Defaults(all, Triggers()));
}

// Enters the module's types in an order that matters to read: the enums first, because method
// defaults are built from their types, and then the classes, each base defined in this module
// ahead of those derived from it. The strings are the full names under which scripts and stored
// data know the types.
void RegisterPhysicsTypes(Registry& registry) {
    // Each item pairs a name with its C++ enumerator, so the numbers follow the C++ enum and the
    // order of the lines here does not change them.
    registry.Enum<QueryTriggerInteraction>("Engine.QueryTriggerInteraction")
        .Item("UseGlobal", QueryTriggerInteraction::UseGlobal)
        .Item("Ignore", QueryTriggerInteraction::Ignore)
        .Item("Collide", QueryTriggerInteraction::Collide);
    registry.Enum<ForceMode>("Engine.ForceMode")
        .Item("Force", ForceMode::Force)
        .Item("Impulse", ForceMode::Impulse)
        .Item("VelocityChange", ForceMode::VelocityChange)
        .Item("Acceleration", ForceMode::Acceleration);
    // The per-axis freezes are listed along with the combined names, so a script can name a whole
    // group without joining its parts.
    registry.Enum<RigidbodyConstraints>("Engine.RigidbodyConstraints")
        .Item("None", RigidbodyConstraints::None)
        .Item("FreezePositionX", RigidbodyConstraints::FreezePositionX)
        .Item("FreezePositionY", RigidbodyConstraints::FreezePositionY)
        .Item("FreezePositionZ", RigidbodyConstraints::FreezePositionZ)
        .Item("FreezeRotationX", RigidbodyConstraints::FreezeRotationX)
        .Item("FreezeRotationY", RigidbodyConstraints::FreezeRotationY)
        .Item("FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ)
        .Item("FreezePosition", RigidbodyConstraints::FreezePosition)
        .Item("FreezeRotation", RigidbodyConstraints::FreezeRotation)
        .Item("FreezeAll", RigidbodyConstraints::FreezeAll);
    registry.Enum<CollisionDetectionMode>("Engine.CollisionDetectionMode")
        .Item("Discrete", CollisionDetectionMode::Discrete)
        .Item("Continuous", CollisionDetectionMode::Continuous)
        .Item("ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic)
        .Item("ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative);
    registry.Enum<CollisionFlags>("Engine.CollisionFlags")
        .Item("None", CollisionFlags::None)
        .Item("Sides", CollisionFlags::Sides)
        .Item("Above", CollisionFlags::Above)
        .Item("Below", CollisionFlags::Below);
    registry.Enum<RigidbodyType2D>("Engine.RigidbodyType2D")
        .Item("Dynamic", RigidbodyType2D::Dynamic)
        .Item("Kinematic", RigidbodyType2D::Kinematic)
        .Item("Static", RigidbodyType2D::Static);
    // Has just two of the four modes of `ForceMode`. Though the item names match, it is a type of
    // its own, and a `ForceMode` value is not one of these.
    registry.Enum<ForceMode2D>("Engine.ForceMode2D")
        .Item("Force", ForceMode2D::Force)
        .Item("Impulse", ForceMode2D::Impulse);
    registry.Add<RaycastHit>("Engine.RaycastHit");
    registry.Add<ContactPoint>("Engine.ContactPoint");
    registry.Add<Collision>("Engine.Collision");
    // Ahead of the box, sphere, capsule, mesh and character controller entries, which all name it
    // as their base.
    registry.Add<Collider>("Engine.Collider");
    registry.Add<BoxCollider>("Engine.BoxCollider");
    registry.Add<SphereCollider>("Engine.SphereCollider");
    registry.Add<CapsuleCollider>("Engine.CapsuleCollider");
    registry.Add<MeshCollider>("Engine.MeshCollider");
    // `JointSpring` and `WheelHit` are described by a lambda given on the spot, where the other
    // classes have a `Reflect` member. Both are plain values with an empty constructor, so a
    // script can build one and fill in its fields.
    registry.Add<JointSpring>("Engine.JointSpring", [](TypeBuilder<JointSpring>& type) {
        type.Constructor<>().Field("spring", &JointSpring::spring).Field("damper", &JointSpring::damper);
    });
    registry.Add<WheelHit>("Engine.WheelHit", [](TypeBuilder<WheelHit>& type) {
        type.Constructor<>()
            .Field("point", &WheelHit::point)
            .Field("normal", &WheelHit::normal)
            .Field("force", &WheelHit::force);
    });
    registry.Add<WheelCollider>("Engine.WheelCollider");
    registry.Add<CharacterController>("Engine.CharacterController");
    registry.Add<Rigidbody>("Engine.Rigidbody");
    registry.Add<Physics2D>("Engine.Physics2D");
    registry.Add<Rigidbody2D>("Engine.Rigidbody2D");
    // Again the base goes before its box, circle and polygon shapes.
    registry.Add<Collider2D>("Engine.Collider2D");
    registry.Add<BoxCollider2D>("Engine.BoxCollider2D");
    registry.Add<CircleCollider2D>("Engine.CircleCollider2D");
    registry.Add<PolygonCollider2D>("Engine.PolygonCollider2D");
    registry.Add<LayerMask>("Engine.LayerMask");
    // By now `RaycastHit` and `QueryTriggerInteraction`, which appear in the signatures and
    // defaults of its queries, have been entered.
    registry.Add<Physics>("Engine.Physics");
}

}  // namespace Engine
