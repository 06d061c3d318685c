#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

class BattleEntity;

/// One move of a battle entity that places or turns its object step by step and says when it is done. The entity
/// holds at most one (`BattleEntity::movePath`), steps it with its own frame time while it is not finished, and
/// reports the finish once through `BattleMoveHelper::OnMovePathEnd`.
class MovePathBase : public Engine::RefCounted {
public:
    bool Finished() const { return _finished; }
    /// One step; true when the path has just finished (or was finished already).
    virtual bool UpdatePath(float deltaTime) = 0;
    /// Gives back what the path borrowed; `BattleMoveHelper::StopMove` calls it.
    virtual void ReleasePath() {}

protected:
    bool _finished = false;
};

/// Walks the world X/Z position along two of the shared curve tables (`BattleMoveHelper::PathsX`, `PathsZ`), at
/// `speed` table seconds per second, until the table time passes `MaxTime`.
class CurvePath final : public MovePathBase {
public:
    /// Nothing changes when the tables hold no path `pathIndex`. A re-used path keeps the table time it reached.
    void StartMovePath(Engine::SceneObject* object, std::int32_t pathIndex, float speed);
    bool UpdatePath(float deltaTime) override;

    float passedTime = 0;
    float speed = 0;
    std::int32_t pathIndex = -1;  ///< -1 until started: such a path neither moves nor finishes.

private:
    Engine::Handle<Engine::SceneObject> _self;
};

/// Turns the object's forward towards a target over `curveTime`; the object moves by the entity's own velocity.
/// Finishes when the object comes within 0.1 of the target.
class CurveToTarget final : public MovePathBase {
public:
    void SetMoveTrackCurveToTarget(Engine::SceneObject* object, float curveTime, Engine::SceneObject* target,
                                   const Engine::Vector3& targetPos);
    bool UpdatePath(float deltaTime) override;

    Engine::Vector3 targetPos;
    float curveTime = 0, passedTime = 0;

private:
    void Refresh();

    Engine::Handle<Engine::SceneObject> _self, _target;
    Engine::Handle<BattleEntity> _targetEntity;
};

/// A gravity arc from the object's position to a point or a (moving) target, landing at `duration`. The vertical
/// axis is world +Y in every world type.
class ParabolaPath final : public MovePathBase {
public:
    void SetParabolaPath(Engine::SceneObject* me, float gravity, bool syncDir, float duration,
                         Engine::SceneObject* target, const Engine::Vector3& targetPos);
    bool UpdatePath(float deltaTime) override;

    float passedTime() const { return _passedTime; }
    const Engine::Vector3& endPos() const { return _endPos; }

private:
    void Refresh();
    void Place();

    Engine::Handle<Engine::SceneObject> _me, _target;
    Engine::Handle<BattleEntity> _targetEntity;
    float _gravity = 0, _duration = 0, _passedTime = 0, _startSpeedY = 0;
    bool _syncDir = false;
    Engine::Vector3 _startPos, _endPos, _horizontalSpeed;
};

/// A walk at constant speed along a sampled quadratic Bezier from the object to a target point.
class SimpleBezierPath final : public MovePathBase {
public:
    void SetSimpleBezierPath(Engine::SceneObject* object, const Engine::Vector3& target, float offsetX, float offsetY,
                             float ratioZ, std::int32_t count, float speed);
    bool UpdatePath(float deltaTime) override;

    const std::vector<Engine::Vector3>& pathPos() const { return _pathPos; }

private:
    bool UpdateParam(std::int32_t index);
    void UpdatePos(float distance);

    Engine::Handle<Engine::SceneObject> _self;
    float _speed = 0;
    std::vector<Engine::Vector3> _pathPos;
    std::int32_t _fromIndex = 0, _toIndex = 0;
    Engine::Vector3 _tempNormalized, _fromPosTemp, _toPosTemp;
    float _tempMagnitude = 0;
};

}  // namespace JovScripts::Logic::Battle
