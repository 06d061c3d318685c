#pragma once

#include <string>

#include "client/battle/unit/unit.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"

namespace Engine {
class Transform;
}

// The attached motions of units. Angles are degrees; the host position is the world position of the host's object.
// The motions "in the plane" work on x and y and put the rider at z = 0.
namespace Vardun {

/// Keeps the rider at an offset from its host, turned towards a target (by a deflection from that line).
class AimTarget final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    /// Places the rider at once. A target without a unit is followed by its object.
    void Setup(Engine::SceneObject* target, const Engine::Vector3& offset, const Engine::Vector3& deflection);
    void Update(float deltaTime) override;

    bool reverse = false;  ///< Aim from the target towards the host instead.

private:
    Engine::Handle<Engine::SceneObject> _target;
    Engine::Vector3 _motherOffset, _deflection, _targetPosition;
    Engine::Quaternion _deflectionRot = Engine::Quaternion::identity;
};

/// The same towards a point, in the plane: the deflection is a unit vector measured from +y.
class AimPosition final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void Setup(const Engine::Vector2& point, const Engine::Vector2& offset, const Engine::Vector2& deflection);
    void Update(float deltaTime) override;

    bool reverse = false;

private:
    Engine::Vector2 _targetPos, _motherOffset, _deflection;
};

/// Circles the host in the plane by the shared clock, easing towards its place on the circle.
class AroundMotion final : public ParasiteBehaviour {
public:
    static constexpr float MIN_SPEED = 0.01f;
    using ParasiteBehaviour::ParasiteBehaviour;
    /// Detaches the rider's object, keeping its world pose.
    void Setup(float angularInitial, float angularVelocity, float radius, float maxSpeed, float maxSpeedDistance);
    void Update(float deltaTime) override;

private:
    float _angularInitial = 0, _angularVelocity = 0, _radius = 0, _maxSpeed = 0, _maxSpeedDistance = 0;
    float _startTime = 0, _standardSpeed = 0;
};

/// Stays above the host within a distance, coming back when it strays.
class BodyGuardMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void Setup(float yOffset, float guardDistance, float moveSpeed);
    void Update(float deltaTime) override;
    /// Puts the rider back under the parent it had when the guard began.
    void StopAndReturnBehaviour() override;

private:
    float _yOffset = 0, _guardDistance = 0, _xMax = 0, _moveSpeed = 0;
    Engine::Handle<Engine::Transform> _originParentTransform;
};

/// Flies straight to a point in a given time and rests there.
class ChasingMultiPositions final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void Setup(const Engine::Vector3& point, float chasingTime);
    void Update(float deltaTime) override;
    void SaveOriginBehaviour(Engine::Ref<ParasiteBehaviour> origin) override;

private:
    float _speed = 0, _passedTime = 0;
    Engine::Vector3 _targetPos, _direction;
};

/// A gravity arc to a point, turning from a release angle to a hit angle. It never ends: past its duration the rider
/// keeps falling below the point.
class ParabolaMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    /// The arc's clock starts at `delayTime`.
    void Setup(float duration, float gravity, float releaseAngle, float hitAngle, float delayTime,
               const Engine::Vector3& target);
    void Update(float deltaTime) override;

private:
    float _duration = 0, _gravity = 0, _passedTime = 0, _upSpeed = 0;
    Engine::Vector3 _startPos, _targetPos, _startDir, _targetDir;
};

/// Orbits the host in the plane at a fixed angular speed from where it was, turning with its angle.
class TurningMotion final : public ParasiteBehaviour {
public:
    using ParasiteBehaviour::ParasiteBehaviour;
    void Setup(float angularVelocity, float delayTime);
    void Update(float deltaTime) override;

private:
    Engine::Vector2 _initOffset;
    float _initAngle = 0, _delayTime = 0, _passedTime = 0, _angularVelocity = 0;
};

/// Shares a circle round the host evenly with the host's other riders of the same keyword.
class SynergySurround final : public ParasiteBehaviour {
public:
    static constexpr float MIN_SPEED = 0.01f;
    SynergySurround(Unit& parasite, std::string keyWord, float radius, float angularVelocity);
    void Update(float deltaTime) override;
    /// Spreads the others of its keyword evenly again.
    void StopAndReturnBehaviour() override;

    const std::string& keyWord() const { return _keyWord; }
    float initAngular() const { return _initAngular; }

private:
    /// The host's other riders circling with the same keyword, by their angle.
    std::vector<SynergySurround*> Others() const;

    std::string _keyWord;
    float _radius, _angularVelocity, _maxSpeed, _maxSpeedDistance, _initAngular = 0;
    bool _synchronized = false;
};

/// How scripts give, re-aim and stop the attached motions of units. Each takes the rider's object; an object without
/// a unit is left alone. A motion of the class asked for is set up again in place; the aim and circling motions
/// replace another motion outright; the flight, turning, arc and guard motions keep it below them and give it back
/// when they stop.
class ParasiteHelper final {
public:
    static void Reflect(Engine::TypeBuilder<ParasiteHelper>& type);

    static void AddAimTargetBehaviour(Engine::SceneObject* parasite, Engine::SceneObject* target, float offsetX,
                                      float offsetY, float offsetZ, float deflectionX, float deflectionY,
                                      float deflectionZ);
    static void AddAimPositionBehaviour(Engine::SceneObject* parasite, float x, float y, float offsetX, float offsetY,
                                        float deflectionX, float deflectionY);
    static void AddAroundMotionBehaviour(Engine::SceneObject* parasite, float angularInitial, float angularVelocity,
                                         float radius, float maxSpeed, float maxSpeedDistance);
    static void AddChasingMultiPositions(Engine::SceneObject* parasite, float x, float y, float z, float chasingTime);
    static void AddTurningBehaviour(Engine::SceneObject* parasite, float angularVelocity, float delayTime);
    static void AddParabolaBehaviour(Engine::SceneObject* parasite, float duration, float gravity, float releaseAngle,
                                     float hitAngle, float delayTime, float x, float y, float z);
    static void AddBodyGuardBehaviour(Engine::SceneObject* parasite, float yOffset, float guardDistance,
                                      float moveSpeed);
    /// Always a new motion; one circling with a keyword already is stopped first and not kept.
    static void AddSynergySurroundBehaviour(Engine::SceneObject* parasite, const std::string& keyword, float radius,
                                            float angularVelocity);
    static void StopParasiteBehaviour(Engine::SceneObject* parasite);
};

}  // namespace Vardun
