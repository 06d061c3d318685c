/*
 * Mirrors the scene's colliders and bodies into a Bullet world, steps it, and carries poses and
 * contacts back. Adding a component mostly just marks it for rebuilding; Sync later makes the
 * Bullet shapes and objects and moves those whose transforms changed. Step runs Sync, the
 * simulation, the write-back of poses, and then the collection and delivery of contacts, in that
 * order. Solid colliders under a body become children of its compound shape, while triggers,
 * characters and colliders without a body get a collision object of their own. The last placed
 * poses are remembered, so that a move made by the simulation is told apart from one made by a
 * script.
 */
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/console.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// A solid pair still counts as touching this far apart, so that a body resting on another stays in contact.
constexpr float contactOffset = 0.01f;
// Points beyond this are dropped; the pair itself is still reported.
constexpr int maxPointsPerPair = 8;

// Exact comparison, without tolerance: the stored pose is computed the same way as the new one, so
// an untouched object matches bit for bit and the smallest real move still counts.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Packs two ids into one key, `a` in the high half: ids 5 and 9 give (5 << 32) | 9. The cast to 32
// bits stops a negative id from spreading its sign over the other half. The order matters, so
// CollectContacts passes the smaller id first.
std::uint64_t KeyOf(const Collider& a, const Collider& b) {
    return (std::uint64_t(std::uint32_t(a.GetInstanceID())) << 32) | std::uint32_t(b.GetInstanceID());
}

// While this callback is set, Bullet asks it about a new overlapping pair instead of comparing
// group and mask bits, which is why objects are added with -1, -1.
class LayerFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return PhysicsWorld::instance().Meets(*static_cast<btCollisionObject*>(a->m_clientObject),
                                              *static_cast<btCollisionObject*>(b->m_clientObject));
    }
};

// Tells one side of a pair about the other. `phase` is 0 for enter, 1 for stay and 2 for exit; a
// null `collision` means a trigger pair. Component listeners hear first, then the collider's own
// events.
void Notify(Collider& self, Collider& other, int phase, Collision* collision) {
    // Listeners on the collider's object, then on its body's object when that is another one.
    SceneObject* objects[2] = {self.object(), nullptr};
    // With the collider on a child and the body on its parent, both objects hear; with both on one
    // object, it hears once.
    if (Rigidbody* body = self.attachedRigidbody(); body && body->object() != self.object())
        objects[1] = body->object();
    for (SceneObject* object : objects) {
        if (!object) continue;
        // The references are copied because a listener may add, remove or destroy components,
        // which would upset a walk over the object itself.
        std::vector<Ref<Component>> components;
        components.reserve(object->componentCount());
        for (std::size_t i = 0; i < object->componentCount(); ++i) components.emplace_back(&object->componentAt(i));
        for (const Ref<Component>& component : components) {
            // Tested again before each call, since the listener before may have destroyed either
            // collider or this component.
            if (!component->live() || other.destroyed() || self.destroyed()) continue;
            auto* listener = dynamic_cast<ContactListener*>(component.get());
            if (!listener) continue;
            try {
                if (collision) {
                    if (phase == 0) listener->OnCollisionEnter(*collision);
                    if (phase == 1) listener->OnCollisionStay(*collision);
                    if (phase == 2) listener->OnCollisionExit(*collision);
                } else {
                    if (phase == 0) listener->OnTriggerEnter(other);
                    if (phase == 1) listener->OnTriggerStay(other);
                    if (phase == 2) listener->OnTriggerExit(other);
                }
            } catch (const std::exception& error) {
                // One failing listener is logged and the remaining ones are still called.
                Console::LogException(error);
            }
        }
    }
    if (self.destroyed() || other.destroyed()) return;
    // Holds the collider while its events run, as a handler may let go of the last other reference
    // to it.
    const Ref<Collider> keep(&self);
    if (collision) {
        // `phase` is the index here, so the order must stay enter, stay, exit.
        const Event<void(Collision*)>* events[] = {&self.onCollisionEnter, &self.onCollisionStay,
                                                   &self.onCollisionExit};
        events[phase]->Invoke(collision);
    } else {
        const Event<void(Collider*)>* events[] = {&self.onTriggerEnter, &self.onTriggerStay, &self.onTriggerExit};
        events[phase]->Invoke(&other);
    }
}

Vector3 VelocityOf(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    // A collider without a body counts as standing still.
    return body ? body->velocity() : Vector3();
}

}  // namespace

bool QueryFilter::Accepts(const Collider* collider) const {
    if (!collider || !collider->object()) return false;
    // Layer 3 is let through when bit 3, value 8, is set in the mask.
    if ((layerMask & (std::int32_t(1) << collider->object()->layer())) == 0) return false;
    return triggers || !collider->isTrigger();
}

QueryFilter QueryFilter::Of(std::int32_t layerMask, QueryTriggerInteraction interaction) {
    // The global setting is read once, here, so changing it later does not alter a filter already
    // made.
    const bool triggers = interaction == QueryTriggerInteraction::Collide ||
                          (interaction == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return {layerMask, triggers};
}

PhysicsWorld& PhysicsWorld::instance() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _filter(std::make_unique<LayerFilter>()),
      _ghosts(std::make_unique<btGhostPairCallback>()) {
    _world->setGravity(ToBullet(gravity));
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Bullet's ghost objects learn of their overlaps through this callback; without it a
    // character's ghost would have an empty pair list.
    _world->getPairCache()->setInternalGhostPairCallback(_ghosts.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Statics die in any order: let go of the components' Bullet objects without touching the components.
    for (Collider* collider : _colliders) {
        // Only colliders with their own object are taken out here; those in a compound leave with
        // their body below.
        if (collider->_own) _world->removeCollisionObject(collider->_own.get());
        collider->_inWorld = false;
    }
    for (Rigidbody* body : _bodies) {
        _world->removeRigidBody(body->_body.get());
        body->_inWorld = false;
    }
}

void PhysicsWorld::Reset() {
    WheelCollider::ResetAll();
    // All bits set is a count no real run reaches, so the next Sync cannot take its early exit on
    // a matching count.
    _syncedChanges = ~std::uint64_t(0);
    // Remove erases from the member list, so the walk goes over a copy.
    for (Collider* collider : std::vector<Collider*>(_colliders)) Remove(*collider);
    for (Rigidbody* body : std::vector<Rigidbody*>(_bodies)) Remove(*body);
    // With both maps empty, contacts from before the reset bring no exit calls.
    _pairs.clear();
    _previous.clear();
    ignored.fill(0);
    gravity = Vector3(0, -9.81f, 0);
    _world->setGravity(ToBullet(gravity));
    Physics::queriesHitTriggers = true;
}

// Turns a Bullet object and child index back into a collider. The user index tells what the user
// pointer holds, so the cast is right only while both are set together. Objects of neither kind
// give null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int child) {
    if (!object) return nullptr;
    if (object->getUserIndex() == ownObjectKind) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == bodyObjectKind) {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        if (body->_colliders.empty()) return nullptr;
        // A mesh inside a compound reports its triangle instead of its child: fall back to the first collider.
        return body->childAt(child >= 0 && child < int(body->_colliders.size()) ? child : 0);
    }
    return nullptr;
}

// Gathers what Meets needs from either kind of object. A collider's own object takes its layer
// from the collider, but a compound has a single layer, that of the body's object.
PhysicsWorld::Side PhysicsWorld::SideOf(const btCollisionObject& object) {
    Side side;
    if (object.getUserIndex() == bodyObjectKind) {
        side.body = static_cast<const Rigidbody*>(object.getUserPointer());
        side.layer = side.body->object()->layer();
    } else if (object.getUserIndex() == ownObjectKind) {
        const auto* collider = static_cast<const Collider*>(object.getUserPointer());
        side.body = collider->_attached;
        side.layer = collider->object()->layer();
        side.staticSolid = !side.body && !collider->_isTrigger && !collider->_character;
    }
    return side;
}

bool PhysicsWorld::Meets(const btCollisionObject& a, const btCollisionObject& b) const {
    const Side one = SideOf(a), two = SideOf(b);
    // Two immovable solids could never push each other, so their pair is not worth keeping.
    if (one.staticSolid && two.staticSolid) return false;
    // Keeps a body's trigger from reporting the solid colliders of that same body.
    if (one.body && one.body == two.body) return false;
    // Only the first object's row is read, so the matrix must be kept symmetric for the answer not
    // to depend on pair order. For layers 2 and 5 this tests bit 5 of `ignored[2]`.
    return (ignored[one.layer] & (1u << two.layer)) == 0;
}

btTransform PhysicsWorld::PoseOf(const Collider& collider) {
    const Transform& transform = *collider.transform();
    // A character's shape stays upright whatever way its object is turned; only its position
    // follows.
    const bool upright = collider._character;
    const Vector3 position = transform.position() + collider.WorldCenter();
    return ToBullet(position, upright ? Quaternion::identity : transform.rotation());
}

// Membership.

void PhysicsWorld::Add(Collider& collider) {
    if (collider._inWorld) return;
    collider._inWorld = true;
    // The shape and Bullet object are made in the next Sync, so adding a collider costs little and
    // settings changed before then are included.
    collider._rebuild = true;
    _colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider._inWorld) return;
    Detach(collider);
    // Freed only after Detach, because the collision object or compound points to the shape
    // without owning it.
    collider._shape.reset();
    collider._inWorld = false;
    std::erase(_colliders, &collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._inWorld) return;
    body._inWorld = true;
    body._rebuild = true;
    // Recording the pose placed here keeps the next PlaceBody from taking an unmoved body for one
    // that was moved.
    body._placedPosition = body.transform()->position();
    body._placedRotation = body.transform()->rotation();
    body._body->setWorldTransform(SimulatedPose(body, body._placedPosition, body._placedRotation));
    body._body->setInterpolationWorldTransform(body._body->getWorldTransform());
    _bodies.push_back(&body);
    _world->addRigidBody(body._body.get(), -1, -1);
    // The colliders below it move with it from now on.
    for (Collider* collider : _colliders)
        if (collider->transform()->IsChildOf(*body.transform())) collider->_rebuild = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body._inWorld) return;
    _world->removeRigidBody(body._body.get());
    // Walks all colliders, not just the compound's: a trigger is linked through `_attached` alone
    // and must let go too. Those under the body are rebuilt, and may then find another body or
    // become static.
    for (Collider* collider : _colliders) {
        if (collider->_body == &body) {
            collider->_body = nullptr;
            collider->_child = -1;
        }
        if (collider->_attached == &body) collider->_attached = nullptr;
        if (collider->transform()->IsChildOf(*body.transform())) collider->_rebuild = true;
    }
    while (body._compound->getNumChildShapes() > 0) body._compound->removeChildShapeByIndex(0);
    body._colliders.clear();
    body._inWorld = false;
    std::erase(_bodies, &body);
}

void PhysicsWorld::Detach(Collider& collider) {
    if (collider._own) {
        _world->removeCollisionObject(collider._own.get());
        // The motor holds a plain pointer to the ghost, so it goes before the ghost does.
        if (collider._character) static_cast<CharacterController&>(collider)._motor.reset();
        collider._own.reset();
    }
    if (Rigidbody* body = collider._body) {
        if (collider._shape) body->_compound->removeChildShape(collider._shape.get());
        std::erase(body->_colliders, &collider);
        // Taking out a child shifts the compound's indices and changes the inertia, so BuildBody
        // must make both anew.
        body->_rebuild = true;
        collider._body = nullptr;
        collider._child = -1;
    }
}

// Building and placing.

void PhysicsWorld::Build(Collider& collider) {
    // Clears whatever an earlier build left, so nothing in Bullet still points to the old shape
    // when it is replaced below.
    Detach(collider);
    collider._rebuild = false;
    const Vector3 scale = collider.transform()->lossyScale();
    // The signed scale is kept for Sync to compare, while the shape gets absolute values, because
    // a mirrored object with scale -2 still needs a size of 2.
    collider._shapeScale = scale;
    collider._shape = collider.MakeShape(Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)));
    // Without a shape the collider stays listed but has no part in the simulation until it is
    // marked again or its scale changes.
    if (!collider._shape) return;
    auto* character = collider._character ? static_cast<CharacterController*>(&collider) : nullptr;
    Rigidbody* body = collider.attachedRigidbody();
    collider._attached = body;
    // Only solid colliders join the compound. A trigger would otherwise push things, and a
    // character moves by its own motor.
    if (body && body->_inWorld && !collider._isTrigger && !character) {
        collider._body = body;
        body->_colliders.push_back(&collider);
        body->_rebuild = true;
        // No pose is set here: BuildBody places the child at the end of the same Sync.
        return;
    }
    int flags = 0;
    if (character) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionShape(collider._shape.get());
        character->_motor = std::make_unique<CharacterMotor>(
            ghost.get(), static_cast<btConvexShape*>(collider._shape.get()), character->_stepOffset);
        // Bullet wants radians: a limit of 45 degrees becomes about 0.785.
        character->_motor->setMaxSlope(character->_slopeLimit * float(M_PI) / 180);
        flags = btCollisionObject::CF_CHARACTER_OBJECT;
        collider._own = std::move(ghost);
    } else {
        collider._own = std::make_unique<btCollisionObject>();
        collider._own->setCollisionShape(collider._shape.get());
        // A trigger on a body moves along with it, which Bullet expects of kinematic objects but
        // not of static ones.
        flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // Bullet still finds contacts for a trigger, which CollectContacts needs, but does not
        // push anything apart.
        if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    collider._own->setCollisionFlags(flags);
    collider._own->setUserIndex(ownObjectKind);
    collider._own->setUserPointer(&collider);
    // Bullet skips a pair when both sides sleep; an object that never sleeps goes on meeting
    // sleeping bodies.
    collider._own->setActivationState(DISABLE_DEACTIVATION);
    const btTransform pose = PoseOf(collider);
    collider._own->setWorldTransform(pose);
    collider._own->setInterpolationWorldTransform(pose);
    // Read back from the Bullet transform, just as Place does, so that the exact comparison there
    // holds for an unmoved collider.
    collider._placedPosition = FromBullet(pose.getOrigin());
    collider._placedRotation = FromBullet(pose.getRotation());
    _world->addCollisionObject(collider._own.get(), -1, -1);
}

void PhysicsWorld::Place(Collider& collider) {
    if (!collider._shape) return;
    const btTransform pose = PoseOf(collider);
    if (collider._own) {
        const Vector3 position = FromBullet(pose.getOrigin());
        const Quaternion rotation = FromBullet(pose.getRotation());
        if (Same(position, collider._placedPosition) && Same(rotation, collider._placedRotation)) return;
        collider._placedPosition = position;
        collider._placedRotation = rotation;
        collider._own->setWorldTransform(pose);
        _world->updateSingleAabb(collider._own.get());
        return;
    }
    // Build leaves a shaped collider either with its own object or in a body, so `_body` is set
    // here.
    Rigidbody& body = *collider._body;
    if (body._rebuild) return;  // Placed when the compound is made again.
    // The child's pose is relative to the body's centre of mass, which is the origin of the
    // compound.
    const btTransform local =
        SimulatedPose(body, body.transform()->position(), body.transform()->rotation()).inverse() * pose;
    const Vector3 position = FromBullet(local.getOrigin());
    const Quaternion rotation = FromBullet(local.getRotation());
    if (Same(position, collider._placedPosition) && Same(rotation, collider._placedRotation)) return;
    collider._placedPosition = position;
    collider._placedRotation = rotation;
    // The last argument also renews the compound's bounds, from which the broadphase box on the
    // next line is worked out.
    body._compound->updateChildTransform(collider._child, local, true);
    _world->updateSingleAabb(body._body.get());
}

void PhysicsWorld::BuildBody(Rigidbody& body) {
    body._rebuild = false;
    btCompoundShape& compound = *body._compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(0);
    const btTransform inverse =
        SimulatedPose(body, body.transform()->position(), body.transform()->rotation()).inverse();
    // One collider that cannot be dynamic makes the whole body kinematic, even if the body itself
    // asks to be dynamic.
    bool dynamic = !body._kinematic;
    for (std::size_t i = 0; i < body._colliders.size(); ++i) {
        Collider& collider = *body._colliders[i];
        const btTransform local = inverse * PoseOf(collider);
        collider._placedPosition = FromBullet(local.getOrigin());
        collider._placedRotation = FromBullet(local.getRotation());
        // The child index equals the place in `_colliders`; ColliderOf relies on this to name the
        // collider that was hit.
        collider._child = int(i);
        compound.addChildShape(local, collider._shape.get());
        dynamic = dynamic && collider.canBeDynamic();
    }
    btRigidBody& simulated = *body._body;
    // Bullet sorts a body by its flags when it is added, so mass and flags are changed while it is
    // out of the world.
    _world->removeRigidBody(&simulated);
    // The centre of mass may have moved: the simulated pose follows it.
    simulated.setWorldTransform(inverse.inverse());
    simulated.setInterpolationWorldTransform(inverse.inverse());
    static btEmptyShape empty;
    // Bullet needs some shape even for a body without colliders; one shared empty shape serves
    // them all.
    simulated.setCollisionShape(body._colliders.empty() ? static_cast<btCollisionShape*>(&empty) : &compound);
    int flags = simulated.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (dynamic) {
        // Without colliders the inertia stays 0, which Bullet takes as unable to turn, so such a
        // body moves but does not spin up.
        btVector3 inertia(0, 0, 0);
        if (!body._colliders.empty()) compound.calculateLocalInertia(body._mass, inertia);
        simulated.setMassProps(body._mass, inertia);
        simulated.setActivationState(ACTIVE_TAG);
    } else {
        simulated.setMassProps(0, btVector3(0, 0, 0));
        simulated.setLinearVelocity(btVector3(0, 0, 0));
        simulated.setAngularVelocity(btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        simulated.setActivationState(DISABLE_DEACTIVATION);
    }
    // Written after setMassProps, which sets Bullet's static flag by itself for a mass of 0; the
    // flags read beforehand replace that.
    simulated.setCollisionFlags(flags);
    simulated.updateInertiaTensor();
    _world->addRigidBody(&simulated, -1, -1);
    // Comes after addRigidBody, since Bullet gives a dynamic body the world's gravity on adding it
    // and would overwrite a value set earlier.
    body.Apply();
}

// Bullet puts a body's origin at its centre of mass. An unrotated object at (2, 0, 0) with its
// centre at (0, 1, 0) is simulated at (2, 1, 0), and ObjectPose takes that back to (2, 0, 0).
btTransform PhysicsWorld::SimulatedPose(const Rigidbody& body, const Vector3& position, const Quaternion& rotation) {
    return ToBullet(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBullet(body.centerOfMass()));
}

btTransform PhysicsWorld::ObjectPose(const Rigidbody& body) {
    return body._body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBullet(-body.centerOfMass()));
}

void PhysicsWorld::PlaceBody(Rigidbody& body) {
    btRigidBody& simulated = *body._body;
    Transform& transform = *body.transform();
    // Requested moves go into the transform first, and then pass as any other change. A move of
    // position alone keeps the present rotation, and the other way round.
    if (body._movePosition || body._moveRotation) {
        const Vector3 position = body._movePosition.value_or(transform.position());
        const Quaternion rotation = body._moveRotation.value_or(transform.rotation());
        body._movePosition.reset();
        body._moveRotation.reset();
        transform.SetPositionAndRotation(position, rotation);
    }
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    // WriteBack stores the pose it wrote, so a body moved only by the simulation stops here and
    // its Bullet state is left alone.
    if (Same(position, body._placedPosition) && Same(rotation, body._placedRotation)) return;
    body._placedPosition = position;
    body._placedRotation = rotation;
    const btTransform pose = SimulatedPose(body, position, rotation);
    simulated.setWorldTransform(pose);
    // A kinematic body keeps its last transform for interpolation, from which the step works out its velocity.
    if (!simulated.isKinematicObject()) {
        simulated.setInterpolationWorldTransform(pose);
        // A sleeping body would otherwise hang at its new place without falling.
        simulated.activate(true);
    }
    _world->updateSingleAabb(&simulated);
}

void PhysicsWorld::Sync() {
    // The cheap way out: if no transform changed since the last pass and nothing is marked, Bullet
    // is already up to date.
    if (Transform::changeCount() == _syncedChanges) {
        bool rebuild = false;
        for (std::size_t i = 0; i < _colliders.size() && !rebuild; ++i) rebuild = _colliders[i]->_rebuild;
        for (std::size_t i = 0; i < _bodies.size() && !rebuild; ++i) rebuild = _bodies[i]->_rebuild;
        if (!rebuild) return;
    }
    // Bodies go first because the colliders' local poses are measured from them. Build may then
    // mark bodies, so compounds are made last.
    for (std::size_t i = 0; i < _bodies.size(); ++i) PlaceBody(*_bodies[i]);
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider& collider = *_colliders[i];
        // Scale is baked into the shape, so a new scale needs a new shape and not just a new pose.
        if (collider._rebuild || !Same(collider.transform()->lossyScale(), collider._shapeScale)) {
            Build(collider);
        } else {
            Place(collider);
        }
    }
    for (std::size_t i = 0; i < _bodies.size(); ++i)
        if (_bodies[i]->_rebuild) BuildBody(*_bodies[i]);
    // Read at the end, so that transforms moved by PlaceBody itself do not cause another full
    // pass.
    _syncedChanges = Transform::changeCount();
}

// Stepping.

void PhysicsWorld::Step(float seconds) {
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    Sync();
    WheelCollider::BeforeStep(seconds);
    // With no substeps allowed, Bullet takes one step of exactly this length and carries no time
    // over to the next call.
    _world->stepSimulation(seconds, 0, seconds);
    Rigidbody2D::StepAll(seconds);
    // Transforms are brought up to date before contacts go out, so that listeners see the poses
    // after the step. Delivery comes last because listeners may change the world.
    WriteBack();
    CollectContacts();
    DeliverContacts();
}

void PhysicsWorld::WriteBack() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody& body = *_bodies[i];
        const btRigidBody& simulated = *body._body;
        // A kinematic body is led by its transform, not the reverse, and a sleeping one has not
        // moved.
        if (simulated.isStaticOrKinematicObject() || !simulated.isActive()) continue;
        const btTransform pose = ObjectPose(body);
        Transform& transform = *body.transform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Stores what the transform reads back, not what was given to it: rounding through a
        // parent could make the two differ, and PlaceBody would then see a move by a script.
        body._placedPosition = transform.position();
        body._placedRotation = transform.rotation();
    }
}

void PhysicsWorld::CollectContacts() {
    // Last step's pairs become `_previous`, against which DeliverContacts tells enter, stay and
    // exit apart.
    std::swap(_pairs, _previous);
    _pairs.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* a = ColliderOf(manifold.getBody0(), point.m_index0);
            Collider* b = ColliderOf(manifold.getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            const bool trigger = a->isTrigger() || b->isTrigger();
            // A gap of 0.005 is still a contact for solids, but a trigger needs its shapes to
            // touch or overlap.
            if (point.getDistance() > (trigger ? 0.0f : contactOffset)) continue;
            if (!trigger && (a->_character || b->_character)) continue;  // A character hears its moves, not contacts.
            // Bullet may report the same two colliders in either order; sorting by id gives them
            // one key from step to step.
            bool swapped = a->GetInstanceID() > b->GetInstanceID();
            if (swapped) std::swap(a, b);
            // The first point makes the pair and later ones join it, even when they come from
            // another manifold.
            auto [entry, fresh] = _pairs.try_emplace(KeyOf(*a, *b));
            Pair& pair = entry->second;
            if (fresh) {
                pair.a = a;
                pair.b = b;
                pair.trigger = trigger;
                pair.relativeVelocity = VelocityOf(*a) - VelocityOf(*b);
            }
            if (trigger || pair.points.size() >= maxPointsPerPair) continue;
            // Bullet's normal points from body 1 to body 0.
            Vector3 normal = FromBullet(point.m_normalWorldOnB);
            // After the swap the sides are reversed, so flipping the normal keeps it pointing from
            // `b` to `a`.
            if (swapped) normal = -normal;
            // Halfway between the two surfaces, which may be slightly apart or overlapping.
            const Vector3 at = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            pair.points.push_back({at, normal, point.getDistance(), a, b});
        }
    }
}

void PhysicsWorld::DeliverContacts() {
    // Calls may destroy anything and step nothing, so the work is copied out first.
    std::vector<Pair> delivery = std::move(_delivery);
    delivery.clear();
    std::vector<int> phases;
    for (auto& [key, pair] : _pairs) {
        delivery.push_back(pair);
        // A pair touching in steps 1 and 2 but not in 3 gets phase 0, then 1, then 2.
        phases.push_back(_previous.contains(key) ? 1 : 0);
    }
    for (auto& [key, pair] : _previous) {
        if (_pairs.contains(key)) continue;
        pair.points.clear();
        delivery.push_back(pair);
        phases.push_back(2);
    }
    for (std::size_t i = 0; i < delivery.size(); ++i) {
        const Pair& pair = delivery[i];
        // A collider that is gone by now gives null and the pair is passed over, without an exit
        // call. Otherwise these references hold both for the length of the calls.
        const Ref<Collider> a = pair.a.lock(), b = pair.b.lock();
        if (!a || !b) continue;
        if (pair.trigger) {
            Notify(*a, *b, phases[i], nullptr);
            if (!a->destroyed() && !b->destroyed()) Notify(*b, *a, phases[i], nullptr);
            continue;
        }
        auto first = MakeRef<Collision>();
        first->_collider = b;
        first->_relativeVelocity = pair.relativeVelocity;
        first->_contacts = pair.points;
        // The other side gets its own mirrored copy: if `a` came at 3 along x towards a resting
        // `b`, the first holds 3 and the second -3, with normals and colliders swapped to match.
        auto second = MakeRef<Collision>();
        second->_collider = a;
        second->_relativeVelocity = -pair.relativeVelocity;
        for (ContactPoint point : pair.points) {
            point.normal = -point.normal;
            std::swap(point.thisCollider, point.otherCollider);
            second->_contacts.push_back(point);
        }
        Notify(*a, *b, phases[i], first.get());
        // The first side's listeners may have destroyed either collider, so the second side is
        // told only if both remain.
        if (!a->destroyed() && !b->destroyed()) Notify(*b, *a, phases[i], second.get());
    }
    delivery.clear();
    _delivery = std::move(delivery);
}

// The character's motor.

CharacterMotor::CharacterMotor(btPairCachingGhostObject* ghost, btConvexShape* shape, float stepHeight)
    : btKinematicCharacterController(ghost, shape, stepHeight, btVector3(0, 1, 0)) {
    // Drive supplies the whole vertical motion itself; Bullet's own gravity would be added on top.
    setGravity(btVector3(0, 0, 0));
    setUseGhostSweepTest(false);  // Sweep the world, whose pairs are always current, not the ghost's cache.
}

bool CharacterMotor::Drive(btCollisionWorld& world, const btVector3& motion) {
    // One call moves by `motion` as one step of one second: the vertical part becomes this step's fall or rise.
    // A little fall even for a level move lets the controller climb steps and settle on the ground.
    constexpr btScalar settle = btScalar(1e-4);
    // Splits the motion along the up axis: (3, -2, 0) gives a vertical part of -2 and a walk of
    // (3, 0, 0).
    const btScalar vertical = motion.dot(m_up);
    m_walkDirection = motion - m_up * vertical;
    // Normalizing a zero vector would divide by zero, so a purely vertical move gets a zero
    // direction.
    m_normalizedDirection = m_walkDirection.fuzzyZero() ? btVector3(0, 0, 0) : m_walkDirection.normalized();
    m_useWalkDirection = true;
    m_velocityTimeInterval = 0;
    m_verticalVelocity = vertical != 0 ? vertical : -settle;
    m_verticalOffset = 0;
    m_wasJumping = vertical > 0;
    // Bullet clamps the vertical speed to these limits, and with a step of one second that would
    // cut long falls or rises short.
    m_fallSpeed = m_jumpSpeed = m_SetjumpSpeed = BT_LARGE_FLOAT;
    // Noted before the step, because Bullet sets the vertical velocity to 0 on landing.
    const bool falling = m_verticalVelocity < 0;
    // Takes the ghost's present position as the start of the move, so it has to come before
    // playerStep.
    preStep(&world);
    playerStep(&world, 1);
    // True means the character came down on something. A level move can give true as well, through
    // the small settling fall, but a rise never does.
    return falling && m_verticalVelocity == 0;
}

}  // namespace Engine
