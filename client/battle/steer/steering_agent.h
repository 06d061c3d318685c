#pragma once

#include <cstdint>
#include <span>

#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/scene_object.h"

namespace JovScripts::Logic::Battle::SteeringBehaviour {

/// What an agent seeks.
enum class ESteeringTarget : std::int32_t { SceneObject = 0, Position = 1 };

/// The grid of steering: square cells of `blockSize` world units; a cell index is floor(coordinate / blockSize).
struct SteeringConst {
    static constexpr float blockSize = 2.0f;
    static std::int32_t Cell(float coordinate);
};

class SteeringBlock;

/// What the steering of an entity needs to know of it.
class SteeringHost {
public:
    virtual ~SteeringHost() = default;
    /// The component whose object moves; its transform is what steering reads and writes.
    virtual Engine::Component& SteeringComponent() = 0;
    /// Handed to the arrival callback.
    virtual std::int32_t SteeringEntityId() const = 0;
    virtual bool SteeringPaused() const = 0;
    /// Multiplies the speed cap.
    virtual float SteeringSpeedScale() const = 0;
    /// True: the ground is X/Y and Z is height; false: the ground is X/Z and Y is height.
    virtual bool SteeringIs2DWorld() const = 0;
};

/// The steering concern of a battle entity: its target, mass, body radius and velocity, and one steering step.
///
/// The entity owns it; the agent unregisters itself from the grid when it goes. The step seeks the target with a
/// force that grows with the distance (not normalised), is pushed off the neighbours it is given, caps its speed at
/// `_speed` × the host's speed scale, slows into the target's radius and then slides along blocked cells.
class SteeringAgent {
public:
    explicit SteeringAgent(SteeringHost& host) : _host(&host) {}
    ~SteeringAgent();
    SteeringAgent(const SteeringAgent&) = delete;
    SteeringAgent& operator=(const SteeringAgent&) = delete;

    bool EnableSteeringBehaviour = false;  ///< Registered as an agent, or to be registered.
    float Mass = 0;                        ///< Divides the force; also the push this agent gives others.
    float VolumeRadius = 0;                ///< World units.
    ESteeringTarget TargetType = ESteeringTarget::SceneObject;
    Engine::Vector3 TargetPosition;
    Engine::Handle<Engine::SceneObject> TargetObject;
    float TargetRadius = 0;  ///< World units.
    /// Called with the entity id on arrival and when the target object is lost; may be empty.
    Engine::Delegate<void(std::int32_t)> steeringMoveOverCallBack;
    bool isLineMove = false;  ///< Steps keep no X part.
    Engine::Vector3 _currentVelocity;
    float _speed = 0;  ///< Speed cap before the host's scale; 0 means not moving.
    std::int32_t SteeringBlock_X = 0;
    std::int32_t SteeringBlock_y = 0;

    /// The force of the agent being stepped, shared by all agents.
    static inline Engine::Vector3 SteeringForce;
    /// Squared step length under which an agent does not move.
    static inline float SteeringMoveMinLimit = 0;

    SteeringHost& host() const { return *_host; }
    /// The recorded cell, or with `isSet` the cell of the current position, which is then recorded.
    void GetSteeringBlock(std::int32_t& x, std::int32_t& y, bool isSet);
    /// Not paused and with a positive speed cap.
    bool IsSteeringMoving() const;
    /// One steering step of `deltaTime` seconds among `barriers` (which may hold the agent itself).
    void UpdateSteeringAgent(float deltaTime, std::span<SteeringAgent* const> barriers);
    /// Velocity 0 and speed 0, then the callback with the entity id.
    void ArrivalTarget();
    /// Velocity 0 and speed 0; with `isClear` also halves mass and radius and leaves the grid.
    void StopSteering(bool isClear);
    /// Leaves the grid when registered.
    void RemoveSteering();

    /// The world position on the ground plane: (x, second axis).
    void GroundPosition(float& x, float& g) const;

private:
    friend class SteeringMapManager;

    Engine::Transform& transform() const;
    bool Seek();
    void Avoidance(float deltaTime, std::span<SteeringAgent* const> barriers);
    void ApplySteeringForce();
    Engine::Vector3 Arrival(float deltaTime, bool& isArrival);
    void Step(const Engine::Vector3& step);
    void Face();
    Engine::Vector3 Flat(Engine::Vector3 v) const;

    SteeringHost* _host;
    SteeringBlock* _block = nullptr;  // The bucket it sits in while registered.
    bool _registered = false;
    Engine::Vector3 _targetPoint;  // Of the step being taken.
};

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour
