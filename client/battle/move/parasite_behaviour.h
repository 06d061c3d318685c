#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/list.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

class BattleEntity;
class BezierCurveSpeedRate;
struct SpeedRateInfo;

/// A motion of a rider (a parasite) relative to its host or a target. Motions stack: a motion of another kind covers
/// the current one (`OriginBehaviour`), which comes back when the new one stops. The top is the rider's
/// `BattleEntity::parasiteBehaviour`, stepped by the rider's update while it has a live host.
class ParasiteBehaviour : public Engine::RefCounted {
public:
    explicit ParasiteBehaviour(BattleEntity* parasite);

    BattleEntity* Parasite() const { return _parasite.get(); }
    ParasiteBehaviour* OriginBehaviour() const { return _origin.get(); }

    float TimeScale() const { return _timeScale; }
    /// Sets this motion's scale and that of every motion it covers.
    void SetTimeScale(float scale);

    virtual void Update(float deltaTime) = 0;
    virtual void SaveOriginBehaviour(Engine::Ref<ParasiteBehaviour> behaviour) { _origin = std::move(behaviour); }
    /// The covered motion becomes the rider's top again; with none the rider has no motion.
    virtual void StopAndReturnBehaviour();
    /// Pops until the rider has no motion.
    virtual void StopAllBehaviour();

protected:
    Engine::Handle<BattleEntity> _parasite;
    Engine::Ref<ParasiteBehaviour> _origin;
    float _timeScale = 1;
};

/// Turns the rider (and, when attached, swings it about its host) to face a target entity's centre, with the
/// offset and deflection it had when the motion started. A target re-used under another id is no longer followed.
class AimTargetMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void SetAimTarget(BattleEntity* target);
    void Update(float deltaTime) override;

private:
    std::int32_t _aimEntityId = 0;
    Engine::Handle<BattleEntity> _aimTarget;
    Engine::Vector3 _offset, _deflectionEuler, _targetPosition;
};

/// Flies straight at a fixed velocity, for ever; the motion's time scale does not apply.
class BulletMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void SetBullet(const Engine::Vector3& velocity);
    void Update(float deltaTime) override;

private:
    Engine::Vector3 _curPos, _speed;
};

/// Flies to an object (plus an offset) over a time, straight or along a speed-rate Bezier; the Bezier form
/// deactivates the rider at its end.
class ChasingMeMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    ~ChasingMeMotion() override;
    void SetChasingTarget(const Engine::Vector3& offset, float chasingTime, bool changeRotation,
                          Engine::SceneObject* me, bool localChasing);
    void SetBezierCurveSpeedRate(Engine::SceneObject* me, const Engine::Vector3& offset,
                                 Engine::Ref<Engine::List<Engine::Vector3>> bezierPoints,
                                 Engine::Ref<Engine::List<SpeedRateInfo>> speedRates, float chasingTime,
                                 bool changeRotation, bool isFollow, const Engine::Vector3& infoOffset);
    void SaveOriginBehaviour(Engine::Ref<ParasiteBehaviour> behaviour) override;
    void Update(float deltaTime) override;
    bool isBezierCurve() const { return _isBezierCurve; }

private:
    Engine::Vector3 _offset, _startPos;
    float _chasingTime = 0, _passedTime = 0;
    bool _changeRotation = false, _localChasing = false, _isBezierCurve = false;
    Engine::Handle<Engine::SceneObject> _me;
    Engine::Ref<BezierCurveSpeedRate> _bezierCurve;
};

/// Flies to a point at the speed that takes `chasingTime`, then stays within 0.1 of it.
class ChasingMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void SetChasingTarget(const Engine::Vector3& target, float chasingTime, bool changeRotation);
    void SaveOriginBehaviour(Engine::Ref<ParasiteBehaviour> behaviour) override;
    void Update(float deltaTime) override;

private:
    Engine::Vector3 _targetPos, _speed;
    float _passedTime = 0;
    bool _changeRotation = false;
};

/// Keeps the rider's line end (and optionally its aim) on a point that follows an object.
class LinkToTargetMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void SetLinkToTarget(Engine::SceneObject* target, Engine::SceneObject* attachObj, const Engine::Vector3& position,
                         bool aim);
    void Update(float deltaTime) override;
    const Engine::Vector3& endPos() const { return _endPos; }

private:
    void Refresh();

    Engine::Vector3 _offset, _endPos;
    Engine::Handle<Engine::SceneObject> _attachObj, _target;
    Engine::Handle<BattleEntity> _targetEntity;
    bool _aim = false;
};

/// The gravity arc as a rider's motion; it goes on along the arc past its duration until stopped.
class ParabolaMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void SetParabola(const Engine::Vector3& endPos, Engine::SceneObject* target, float duration, float gravity,
                     bool syncForward, float delayTime);
    void Update(float deltaTime) override;

private:
    void Refresh();
    void Place();

    Engine::Vector3 _startPos, _endPos, _horizontalSpeed;
    Engine::Handle<Engine::SceneObject> _target;
    Engine::Handle<BattleEntity> _targetEntity;
    float _duration = 0, _startSpeedY = 0, _gravity = 0, _passedTime = 0;
    bool _syncForward = false;
};

/// Circles the rider about its host at an angular velocity in degrees per second, turning it the same way.
class TurningMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void SetTurning(const Engine::Vector3& angularVelocity, float delayTime);
    void Update(float deltaTime) override;

private:
    void Place();

    Engine::Vector3 _initOffset, _initEuler, _angularVelocity;
    float _delayTime = 0, _passedTime = 0;
};

}  // namespace JovScripts::Logic::Battle
