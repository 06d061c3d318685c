#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

namespace Engine {
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

class BattleEntity;

/// Layer indices of blend motion, built from a list whose items 0 to 3 give them in this order (missing ones 0).
class BlendMotionAnimatorLayer final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<BlendMotionAnimatorLayer>& type);

    BlendMotionAnimatorLayer() = default;
    explicit BlendMotionAnimatorLayer(const std::vector<std::int32_t>& layers);

    std::int32_t MoveLayer = 0;  ///< Carried for scripts; nothing reads it.
    std::int32_t StandyAttackLayer = 0;
    std::int32_t RunningAttackLayer = 0;
    std::int32_t BeHitLayer = 0;
};

/// What every entity's blend motion shares; scripts set it through `BattleBlendMotionHelper`.
struct BlendMotionParams {
    std::int32_t AnimHash_MoveSpeedX = 0, AnimHash_MoveSpeedX_ABS = 0, AnimHash_MoveSpeedZ_F = 0,
                 AnimHash_MoveSpeedZ_B = 0, AnimHash_RotateSpeed = 0, AnimHash_Hurt1 = 0, AnimHash_Hurt2 = 0,
                 AnimHash_Rate = 1;
    float LerpSpeedX = 6, LerpSpeedZ = 6, LerpSpeedR = 6;              ///< Smoothing rates per second.
    float MoveSpeedRate_BaseSpeedX = 2, MoveSpeedRate_BaseSpeedZ = 2;  ///< Speeds at which the rate is 1.
    bool isEnableMoveSpeedRate = false;                                ///< Write the rate parameter every tick.
    bool BlendMotionParamsInited = false;                              ///< Without it blend motion does nothing.
};

/// How a battle entity moves itself: direct velocity moves (to a point, along a direction, along its facing with
/// acceleration), a height hop, the flight along Bezier control points in a turned frame, and blend-motion
/// locomotion. None of the direct moves ends by itself, and the hop follows its parabola below zero until stopped.
///
/// The ground plane is X/Z in a 3D world and X/Y in a 2D world (the entity's `is2DWorld`); height is the other axis.
/// A zero duration, speed base or turn time never writes NaN: the last finite pose stays.
class EntityMovement {
public:
    explicit EntityMovement(BattleEntity& entity) : _entity(entity) {}
    EntityMovement(const EntityMovement&) = delete;
    EntityMovement& operator=(const EntityMovement&) = delete;

    static inline BlendMotionParams blendParams;

    /// Part of the creation step: no velocity, no acceleration, the object's physics body found.
    void Init();

    // Direct moves.
    void MoveTo(float speed, float targetX, float targetZ);
    /// Reaches the target after `duration` seconds; a duration of 0 or below does nothing.
    void MoveToV3(float targetX, float targetY, float targetZ, float duration);
    void MoveToDirXZ(float speed, float dirX, float dirZ, bool isForward);
    void MoveBySpeed(float speed);
    void MoveByAcceleration(float initSpeed, float acceleration, float speedLimit);
    void Stop(bool isClearHeight);
    /// A duration of 0 or below does nothing.
    void MoveToHeight(float maxHeight, float duration);
    void StopHeight();
    float MoveSpeedScale() const { return _moveSpeedScale; }
    void SetMoveSpeedScale(float scale) { _moveSpeedScale = scale; }

    // Bezier flight: `points` is kept by reference.
    /// An empty list is an Error; a total time of 0 or below puts the entity on the last point.
    void MoveByBezierCurve(float totalTime, Engine::Ref<Engine::List<Engine::Vector3>> points, float angle,
                           Engine::SceneObject* bulletRoot);
    void ClearBezierCurve() { _points = nullptr; }
    Engine::List<Engine::Vector3>* BezierCurvePoints() const { return _points.get(); }
    Engine::SceneObject* bezierRoot() const { return _bezierRoot.get(); }

    // Blend motion.
    void SetBlendMotionForward(float fx, float fz, float costTime);
    void SetBlendMotionVelocity(float sx, float sz);
    void InitSetLayerWeightCallBack(float runMinSpeed, float runMaxSpeed, float runningWeight, float beHitWeight,
                                    const std::vector<std::int32_t>& layers,
                                    Engine::Delegate<void(float, float, float)> callBack);
    void OnTriggerBlendMotionHit();

private:
    // What every frame step reads comes first (see `BattleEntity`): what each entity's step looks at, then what only
    // a moving, hopping or flying one does.
    BattleEntity& _entity;
    Engine::Ref<Engine::List<Engine::Vector3>> _points;

public:
    // State scripts and tests read.
    Engine::Vector3 moveVelocity;  ///< Units per second.
    float acceleration = 0;
    float moveHeightTime = 0;

private:
    float _moveSpeedScale = 1;
    float _moveHeight_a = 0, _moveHeight_b = 0;

public:
    float moveHeightCurTime = 0;
    float bezierTime = 0, bezierTotalTime = 0;
    float speed = 0, speedLimit = 0;
    float moveHeight = 0;
    float blendMotionHitTime = 0;
    float curMoveSpeedX() const { return _curMoveSpeedX_LS; }
    float curMoveSpeedZ() const { return _curMoveSpeedZ_LS; }
    float curRotateSpeed() const { return _curRotateSpeed; }
    Engine::Rigidbody* rigidbody() const;

    float RunMinSpeed = 0, RunMaxSpeed = 0, RunningWeight = 0, BeHitWeight = 0;
    Engine::Ref<BlendMotionAnimatorLayer> AnimatorLayer;

    // Steps of the entity's update.
    void StepBezierFlight(float deltaTime);
    void StepDirectMove(float deltaTime);
    void StepBlendMotion(float deltaTime);
    /// Destroys the flight frame; part of the destruction step.
    void DestroyBezierRoot();

    /// The de Casteljau point of `points` at `t` (clamped to [0, 1]); one point yields that point. Reuses one
    /// static scratch list.
    static Engine::Vector3 DeCasteljau(const std::vector<Engine::Vector3>& points, float t);

private:
    void TickForward(float deltaTime);
    void TickRotation(float deltaTime);
    void TickVelocity(float deltaTime);
    void UpdateLayerWeight();
    void RefreshLocalVelocity();

    Engine::Handle<Engine::Rigidbody> _rigidbody;
    Engine::Handle<Engine::SceneObject> _bezierRoot;  // Owned: destroyed with the entity.

    Engine::Vector3 _targetForward, _startForward;
    float _forwardLerpPassedTime = -1, _forwardLerpTotalTime = 0, _forwardLerpTotalTime_Reciprocal = 0;
    bool _forwardNeedTick = false;
    float _targetMoveSpeedX_WS = 0, _targetMoveSpeedZ_WS = 0;
    float _curMoveSpeedX_LS = 0, _curMoveSpeedZ_LS = 0;
    Engine::Vector3 _targetMoveVelocity_LS;
    float _targetRotateSpeed = 0, _curRotateSpeed = 0;
    float _curMoveSpeedRate = 1;
    Engine::Delegate<void(float, float, float)> _setLayerWeightCallBack;
};

}  // namespace JovScripts::Logic::Battle
