#include "client/battle/steer/steering_agent.h"

#include <cmath>

#include "client/battle/steer/steering_map_manager.h"
#include "engine/base/console.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle::SteeringBehaviour {
namespace {

using Engine::Vector3;

// Far beyond any battle field, and far inside the integer range, so that a wild coordinate never overflows.
constexpr float cellLimit = 1 << 29;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::int32_t SteeringConst::Cell(float coordinate) {
    const float cell = std::floor(coordinate * (1.0f / blockSize));
    if (!(cell > -cellLimit)) return std::int32_t(-cellLimit);  // Also NaN.
    if (cell > cellLimit) return std::int32_t(cellLimit);
    return std::int32_t(cell);
}

SteeringAgent::~SteeringAgent() {
    if (_registered) SteeringMapManager::Instance().RemoveSteeringEntity(*this);
}

Engine::Transform& SteeringAgent::transform() const { return *_host->SteeringComponent().transform(); }

void SteeringAgent::GroundPosition(float& x, float& g) const {
    const Vector3 p = transform().position();
    x = p.x;
    g = _host->SteeringIs2DWorld() ? p.y : p.z;
}

Vector3 SteeringAgent::Flat(Vector3 v) const {
    if (_host->SteeringIs2DWorld())
        v.z = 0;
    else
        v.y = 0;
    return v;
}

void SteeringAgent::GetSteeringBlock(std::int32_t& x, std::int32_t& y, bool isSet) {
    if (isSet) {
        float px, pg;
        GroundPosition(px, pg);
        SteeringBlock_X = SteeringConst::Cell(px);
        SteeringBlock_y = SteeringConst::Cell(pg);
    }
    x = SteeringBlock_X;
    y = SteeringBlock_y;
}

bool SteeringAgent::IsSteeringMoving() const {
    return !_host->SteeringPaused() && _speed * _host->SteeringSpeedScale() > 0;
}

bool SteeringAgent::Seek() {
    const Vector3 position = transform().position();
    switch (TargetType) {
        case ESteeringTarget::Position:
            _targetPoint = TargetPosition;
            break;
        case ESteeringTarget::SceneObject: {
            Engine::SceneObject* target = TargetObject.get();
            if (!target || !target->activeInHierarchy()) return false;
            _targetPoint = target->transform().position();
            break;
        }
        default:
            SteeringForce = Vector3();
            _targetPoint = position;
            return true;
    }
    SteeringForce = Flat(_targetPoint - position);
    return true;
}

void SteeringAgent::Avoidance(float deltaTime, std::span<SteeringAgent* const> barriers) {
    const Vector3 position = transform().position();
    const Vector3 predicted =
        position + SteeringForce.normalized() * (_speed * _host->SteeringSpeedScale() * deltaTime);
    for (SteeringAgent* other : barriers) {
        if (!other || other == this) continue;
        const Vector3 v = Flat(predicted - other->transform().position());
        const float l = other->VolumeRadius + VolumeRadius;
        const float length = v.magnitude();
        if (length < l) SteeringForce = SteeringForce + v.normalized() * (other->Mass * (1 - length / l));
    }
}

void SteeringAgent::ApplySteeringForce() {
    // A zero mass gives no finite change: the agent keeps the velocity it had.
    const Vector3 velocity = _currentVelocity + SteeringForce / Mass;
    if (Finite(velocity)) _currentVelocity = velocity;
    const float cap = _speed * _host->SteeringSpeedScale();
    if (_currentVelocity.sqrMagnitude() > cap * cap) _currentVelocity = _currentVelocity.normalized() * cap;
}

Vector3 SteeringAgent::Arrival(float deltaTime, bool& isArrival) {
    isArrival = false;
    Vector3 step = _currentVelocity * deltaTime;
    if (TargetType != ESteeringTarget::Position && TargetType != ESteeringTarget::SceneObject) return step;
    const Vector3 o = Flat(transform().position() + step - _targetPoint);
    const float reach = VolumeRadius + TargetRadius;
    const float length = o.magnitude();
    if (length < reach) {
        isArrival = true;
        step = step + o.normalized() * (1 - length / reach);
    }
    return step;
}

void SteeringAgent::Step(const Vector3& step) {
    if (!Finite(step)) return;
    const bool flat2D = _host->SteeringIs2DWorld();
    const float sx = step.x;
    const float sg = flat2D ? step.y : step.z;
    float x, g;
    GroundPosition(x, g);
    const SteeringMapManager& grid = SteeringMapManager::Instance();
    Vector3 move;
    if (grid.IsBlockValid(x + sx, g + sg)) {
        move = step;
    } else if (grid.IsBlockValid(x, g + sg)) {
        (flat2D ? move.y : move.z) = sg;
    } else if (grid.IsBlockValid(x + sx, g)) {
        move.x = sx;
    } else {
        return;
    }
    Engine::Transform& t = transform();
    t.SetPosition(t.position() + move);
}

void SteeringAgent::Face() {
    Engine::Transform& t = transform();
    const Vector3 toward = _targetPoint - t.position();
    if (_host->SteeringIs2DWorld()) {
        t.SetRotation(Engine::Quaternion::LookRotation(toward, Vector3(0, 0, -1)));
    } else {
        const Vector3 flat = Flat(toward);
        if (flat.sqrMagnitude() > 0) t.SetRotation(Engine::Quaternion::LookRotation(flat));
    }
}

void SteeringAgent::UpdateSteeringAgent(float deltaTime, std::span<SteeringAgent* const> barriers) {
    if (!IsSteeringMoving()) return;
    if (!Seek()) {
        ArrivalTarget();  // The target object is gone.
        return;
    }
    Avoidance(deltaTime, barriers);
    ApplySteeringForce();
    bool arrived = false;
    Vector3 step = Arrival(deltaTime, arrived);
    if (isLineMove) step.x = 0;
    if (step.sqrMagnitude() >= SteeringMoveMinLimit) {
        Step(step);
        if (TargetType == ESteeringTarget::Position || TargetType == ESteeringTarget::SceneObject) Face();
    }
    if (arrived) ArrivalTarget();
}

void SteeringAgent::ArrivalTarget() {
    _currentVelocity = Vector3();
    _speed = 0;
    if (!steeringMoveOverCallBack) return;
    // The callback may destroy the entity and this agent with it: nothing of `this` is touched afterwards.
    const Engine::Delegate<void(std::int32_t)> callback = steeringMoveOverCallBack;
    const std::int32_t id = _host->SteeringEntityId();
    Engine::Guarded([&] { callback(id); });
}

void SteeringAgent::StopSteering(bool isClear) {
    _currentVelocity = Vector3();
    _speed = 0;
    if (!isClear) return;
    Mass *= 0.5f;
    VolumeRadius *= 0.5f;
    RemoveSteering();
}

void SteeringAgent::RemoveSteering() {
    if (_registered) SteeringMapManager::Instance().RemoveSteeringEntity(*this);
}

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour
