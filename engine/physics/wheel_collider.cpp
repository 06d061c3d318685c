#include "engine/physics/wheel_collider.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// The wheel's inputs are plain fields that scripts set every frame: a NaN or an infinity among them would reach the
// body and stay in its state for good, so it counts as none.
float Usable(float value) { return std::isfinite(value) ? value : 0.0f; }

// Casts the wheels' rays past the chassis itself and past what has no contact response (triggers).
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : _world(world), _chassis(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& from, const btVector3& to, const btCollisionObject& skip)
                : ClosestRayResultCallback(from, to), skip(skip) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == &skip || !object->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& skip;
        } callback(from, to, _chassis);
        _world.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    btCollisionWorld& _world;
    const btCollisionObject& _chassis;
};

// Lengths are clamped to keep Bullet's arithmetic finite.
constexpr float leastLength = 1e-3f;
// How much side impulses tip the chassis; Bullet's usual value.
constexpr float rollInfluence = 0.1f;
// The wheel's axle in the chassis's space: with up +y it makes +z the rolling direction.
const btVector3 axleInChassis(-1, 0, 0);
const btVector3 downInChassis(0, -1, 0);

}  // namespace

struct WheelVehicles {
    struct Vehicle {
        Handle<Rigidbody> body;
        std::vector<Handle<WheelCollider>> wheels;
        std::unique_ptr<WheelRaycaster> raycaster;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };

    static WheelVehicles& instance() {
        static WheelVehicles vehicles;
        return vehicles;
    }

    std::vector<WheelCollider*> live;
    std::vector<Vehicle> vehicles;
    std::vector<std::pair<Rigidbody*, std::vector<WheelCollider*>>> wanted;  // Kept for its capacity.

    static bool Drivable(const Rigidbody* body) {
        return body && body->_inWorld && body->_body->getInvMass() > 0 && body->live();
    }

    void Drop(Vehicle& vehicle) {
        for (const auto& wheel : vehicle.wheels)
            if (WheelCollider* alive = wheel.get()) alive->_index = -1;
        vehicle.vehicle.reset();
        vehicle.raycaster.reset();
    }

    void Clear() {
        for (Vehicle& vehicle : vehicles) Drop(vehicle);
        vehicles.clear();
    }

    // Groups the live wheels by the body they drive, keeping the vehicles whose wheels are unchanged.
    void Match() {
        for (auto& [body, wheels] : wanted) wheels.clear();
        std::size_t used = 0;
        for (WheelCollider* wheel : live) {
            Rigidbody* body = wheel->attachedRigidbody();
            if (!Drivable(body)) continue;
            auto found = std::find_if(wanted.begin(), wanted.begin() + used,
                                      [body](const auto& entry) { return entry.first == body; });
            if (found == wanted.begin() + used) {
                if (used == wanted.size()) wanted.emplace_back();
                found = wanted.begin() + used++;
                found->first = body;
            }
            found->second.push_back(wheel);
        }
        // Vehicles whose body or wheels changed are dropped and made again.
        std::erase_if(vehicles, [&](Vehicle& vehicle) {
            auto match = std::find_if(wanted.begin(), wanted.begin() + used,
                                      [&](const auto& entry) { return entry.first == vehicle.body.get(); });
            bool same = match != wanted.begin() + used && match->second.size() == vehicle.wheels.size();
            for (std::size_t i = 0; same && i < vehicle.wheels.size(); ++i)
                same = vehicle.wheels[i].get() == match->second[i];
            if (!same) Drop(vehicle);
            return !same;
        });
        for (std::size_t i = 0; i < used; ++i) {
            Rigidbody* body = wanted[i].first;
            const bool exists = std::any_of(vehicles.begin(), vehicles.end(),
                                            [body](const Vehicle& vehicle) { return vehicle.body.get() == body; });
            if (!exists) Build(*body, wanted[i].second);
        }
    }

    void Build(Rigidbody& body, const std::vector<WheelCollider*>& wheels) {
        btDiscreteDynamicsWorld& world = PhysicsWorld::instance().world();
        Vehicle vehicle;
        vehicle.body = &body;
        vehicle.raycaster = std::make_unique<WheelRaycaster>(world, *body._body);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle.vehicle = std::make_unique<btRaycastVehicle>(tuning, body._body.get(), vehicle.raycaster.get());
        vehicle.vehicle->setCoordinateSystem(0, 1, 2);
        for (WheelCollider* wheel : wheels) {
            wheel->_index = vehicle.vehicle->getNumWheels();
            vehicle.vehicle->addWheel(btVector3(0, 0, 0), downInChassis, axleInChassis, leastLength, leastLength,
                                      tuning, false);
            vehicle.wheels.emplace_back(wheel);
        }
        vehicles.push_back(std::move(vehicle));
    }

    // Carries the wheels' settings and commands into Bullet's terms for a step of `seconds`.
    static void Configure(Vehicle& vehicle, float seconds) {
        Rigidbody& body = *vehicle.body;
        btRigidBody& chassis = *body._body;
        chassis.setActivationState(DISABLE_DEACTIVATION);
        const float mass = body.mass();
        const btTransform toChassis =
            PhysicsWorld::SimulatedPose(body, body.transform()->position(), body.transform()->rotation()).inverse();
        for (std::size_t i = 0; i < vehicle.wheels.size(); ++i) {
            const WheelCollider& wheel = *vehicle.wheels[i];
            btWheelInfo& info = vehicle.vehicle->getWheelInfo(int(i));
            const float radius = std::max(leastLength, wheel.radius);
            const float travel = std::max(leastLength, wheel.suspensionDistance);
            info.m_chassisConnectionPointCS = toChassis * ToBullet(wheel.transform()->TransformPoint(wheel.center));
            info.m_wheelsRadius = radius;
            info.m_suspensionRestLength1 = travel;
            info.m_maxSuspensionTravelCm = travel * 100;
            // Bullet's spring and damper act per unit of the chassis's mass.
            info.m_suspensionStiffness = std::max(0.0f, wheel.suspensionSpring.spring) / mass;
            info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation =
                std::max(0.0f, wheel.suspensionSpring.damper) / mass;
            info.m_maxSuspensionForce = 1e9f;
            info.m_frictionSlip = std::max(0.0f, wheel.friction);
            info.m_rollInfluence = rollInfluence;
            info.m_steering = Usable(wheel.steerAngle) * Mathf::Deg2Rad;
            info.m_engineForce = Usable(wheel.motorTorque) / radius;
            // Bullet brakes by an impulse a step, used only while the motor is idle.
            info.m_brake = std::max(0.0f, Usable(wheel.brakeTorque)) / radius * seconds;
        }
    }

    btRaycastVehicle* VehicleOf(const WheelCollider& wheel) const {
        if (wheel._index < 0) return nullptr;
        for (const Vehicle& vehicle : vehicles)
            if (wheel._index < int(vehicle.wheels.size()) && vehicle.wheels[wheel._index].get() == &wheel)
                return vehicle.vehicle.get();
        return nullptr;
    }
};

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() { std::erase(WheelVehicles::instance().live, this); }

void WheelCollider::OnEnable() { WheelVehicles::instance().live.push_back(this); }

void WheelCollider::OnDisable() { std::erase(WheelVehicles::instance().live, this); }

Rigidbody* WheelCollider::attachedRigidbody() const {
    return object() ? object()->GetComponentInParent<Rigidbody>() : nullptr;
}

bool WheelCollider::isGrounded() const {
    const btRaycastVehicle* vehicle = WheelVehicles::instance().VehicleOf(*this);
    return vehicle && vehicle->getWheelInfo(_index).m_raycastInfo.m_isInContact;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    hit = WheelHit{};
    const btRaycastVehicle* vehicle = WheelVehicles::instance().VehicleOf(*this);
    if (!vehicle) return false;
    const btWheelInfo& info = vehicle->getWheelInfo(_index);
    if (!info.m_raycastInfo.m_isInContact) return false;
    hit.point = FromBullet(info.m_raycastInfo.m_contactPointWS);
    hit.normal = FromBullet(info.m_raycastInfo.m_contactNormalWS);
    hit.force = info.m_wheelsSuspensionForce;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    btRaycastVehicle* vehicle = WheelVehicles::instance().VehicleOf(*this);
    if (!vehicle) {
        // Not driving a body: the hub hangs at full travel below the wheel's point.
        position = transform()->TransformPoint(center) - transform()->up() * suspensionDistance;
        rotation = transform()->rotation() * Quaternion::Euler(0, steerAngle, 0);
        return;
    }
    // Bullet's pose update forgets the wheel's contact until the next step: keep what the step found.
    btWheelInfo& info = vehicle->getWheelInfo(_index);
    const btWheelInfo::RaycastInfo found = info.m_raycastInfo;
    vehicle->updateWheelTransform(_index, false);
    info.m_raycastInfo = found;
    const btTransform& pose = info.m_worldTransform;
    position = FromBullet(pose.getOrigin());
    rotation = FromBullet(pose.getRotation());
}

float WheelCollider::rpm() const {
    const btRaycastVehicle* vehicle = WheelVehicles::instance().VehicleOf(*this);
    if (!vehicle || !(Time::fixedDeltaTime() > 0)) return 0;
    return vehicle->getWheelInfo(_index).m_deltaRotation / Time::fixedDeltaTime() / (2 * Mathf::PI) * 60;
}

void WheelCollider::BeforeStep(float seconds) {
    WheelVehicles& all = WheelVehicles::instance();
    if (all.live.empty() && all.vehicles.empty()) return;
    all.Match();
    for (auto& vehicle : all.vehicles) {
        WheelVehicles::Configure(vehicle, seconds);
        // Run before the step rather than as one of its actions, so that the wheels' impulses are in the velocities
        // the step integrates and the body reads back what it moved by.
        vehicle.vehicle->updateVehicle(seconds);
    }
}

void WheelCollider::ResetAll() { WheelVehicles::instance().Clear(); }

}  // namespace Engine
