/*
 * Moves a rider entity frame by frame: aiming, flying, chasing, linking, arcing or circling. A Set
 * method captures the starting offsets, positions and speeds, and `Update` turns them into the
 * rider's new pose, so a motion needs its Set call before its first step. Entities and scene
 * objects are held by handles that are resolved again in each step; when the rider is gone the
 * step places nothing. Motions form a stack linked through `_origin`, whose top the rider holds,
 * and stopping a motion hands the covered one back to the rider.
 */
#include "client/battle/move/parasite_behaviour.h"

#include "client/battle/entity/battle_entity.h"
#include "client/battle/fx/line_linker.h"
#include "client/battle/move/bezier_curve_speed_rate.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
const Vector3 up2D{0, 0, -1};
constexpr float arrivedDistance = 0.1f;
// Rounds to the smallest positive float, so as a squared length it rules out only a direction of
// practically zero.
constexpr float minAimSqr = 1e-45f;
constexpr float minChaseSqr = 1e-10f;
constexpr int stackLimit = 1 << 16;  // A motion stack deeper than this is taken for a loop.

Vector3 PositionOf(const Engine::SceneObject* object) { return object->transform().position(); }
}  // namespace

ParasiteBehaviour::ParasiteBehaviour(BattleEntity* parasite) : _parasite(parasite) {}

void ParasiteBehaviour::SetTimeScale(float scale) {
    int depth = 0;
    for (ParasiteBehaviour* each = this; each && depth < stackLimit; each = each->_origin.get(), ++depth)
        each->_timeScale = scale;
}

// Besides handing the covered motion to the rider, this one takes over that motion's own
// `_origin`, so calling it again on the same object goes one deeper. With A over B over C, calls
// on A make B, then C, then nothing the rider's motion. `origin` is a local copy because `_origin`
// changes before it is used.
void ParasiteBehaviour::StopAndReturnBehaviour() {
    BattleEntity* parasite = _parasite.get();
    const Engine::Ref<ParasiteBehaviour> origin = _origin;
    if (origin) _origin = origin->_origin;
    if (parasite) parasite->SetParasiteBehaviour(origin);
}

void ParasiteBehaviour::StopAllBehaviour() {
    BattleEntity* parasite = _parasite.get();
    if (!parasite) return;
    // The rider may hold the last reference to this motion and let go of it in the first pop,
    // while the loop still needs its `_origin`.
    const Engine::Ref<ParasiteBehaviour> keep(this);
    for (int depth = 0; parasite->parasiteBehaviour() && depth < stackLimit; ++depth) StopAndReturnBehaviour();
    // Clears what is left if the loop stopped at `stackLimit`.
    parasite->SetParasiteBehaviour(nullptr);
}

// Aiming.

void AimTargetMotion::SetAimTarget(BattleEntity* target) {
    _aimTarget = target;
    _aimEntityId = target ? target->EntityId() : 0;
    BattleEntity* parasite = Parasite();
    BattleEntity* host = parasite ? parasite->attachment().Mother() : nullptr;
    if (parasite && host && parasite->attachment().Attach()) {
        _offset = parasite->position() - host->position();
        _deflectionEuler = parasite->eulerAngles() - host->eulerAngles();
    } else {
        _offset = _deflectionEuler = Vector3::zero;
    }
    Update(0);
}

void AimTargetMotion::Update(float) {
    BattleEntity* parasite = Parasite();
    BattleEntity* host = parasite ? parasite->attachment().Mother() : nullptr;
    if (!host) return;
    BattleEntity* target = _aimTarget.get();
    // The last centre seen stays in `_targetPosition`, so once the target is gone or carries
    // another id the rider goes on aiming at that point.
    if (target && target->EntityId() == _aimEntityId)
        _targetPosition = target->center();
    else
        _aimTarget = nullptr;
    const Vector3 d = _targetPosition - host->center();
    // A zero direction has no look rotation; the rider keeps its pose.
    if (d.sqrMagnitude() < minAimSqr) return;
    const Quaternion look = Quaternion::LookRotation(Vector3::Normalize(d));
    const Quaternion deflection = Quaternion::Euler(_deflectionEuler);
    if (parasite->attachment().Attach()) parasite->SetPosition(host->position() + look * _offset);
    parasite->SetEulerAngles((deflection * look).eulerAngles());
}

// Bullet.

void BulletMotion::SetBullet(const Vector3& velocity) {
    // The flight keeps its own position from here on: each step writes `_curPos` to the rider,
    // over any other change of its place.
    if (BattleEntity* parasite = Parasite()) _curPos = parasite->position();
    _speed = velocity;
}

void BulletMotion::Update(float deltaTime) {
    BattleEntity* parasite = Parasite();
    if (!parasite) return;
    _curPos = _curPos + _speed * deltaTime;
    parasite->SetPosition(_curPos);
    if (parasite->is2DWorld)
        parasite->transform()->SetRotation(Quaternion::LookRotation(_speed, up2D));
    else
        parasite->SetForward(_speed);
}

// Chasing an object.

ChasingMeMotion::~ChasingMeMotion() = default;

void ChasingMeMotion::SetChasingTarget(const Vector3& offset, float chasingTime, bool changeRotation,
                                       Engine::SceneObject* me, bool localChasing) {
    _me = me;
    _isBezierCurve = false;
    _passedTime = 0;
    _offset = offset;
    _changeRotation = changeRotation;
    _chasingTime = chasingTime;
    _localChasing = localChasing;
    BattleEntity* parasite = Parasite();
    if (!parasite) return;
    // A local start is stored relative to `me` and so travels with it; otherwise it is a fixed
    // world point, the centre of the rider's object.
    if (localChasing)
        _startPos = me ? parasite->position() - PositionOf(me) : parasite->position();
    else
        _startPos = BattleEntity::CenterOf(*parasite->object());
}

void ChasingMeMotion::SetBezierCurveSpeedRate(Engine::SceneObject* me, const Vector3& offset,
                                              Engine::Ref<Engine::List<Vector3>> bezierPoints,
                                              Engine::Ref<Engine::List<SpeedRateInfo>> speedRates, float chasingTime,
                                              bool changeRotation, bool isFollow, const Vector3& infoOffset) {
    _me = me;
    _isBezierCurve = true;
    if (!_bezierCurve) _bezierCurve = Engine::MakeRef<BezierCurveSpeedRate>();
    BattleEntity* parasite = Parasite();
    _bezierCurve->InitBezierCurveSpeedRate(parasite ? parasite->object() : nullptr, me, std::move(bezierPoints),
                                           std::move(speedRates), chasingTime, changeRotation, offset, isFollow,
                                           infoOffset, {});
}

void ChasingMeMotion::SaveOriginBehaviour(Engine::Ref<ParasiteBehaviour> behaviour) {
    ParasiteBehaviour::SaveOriginBehaviour(std::move(behaviour));
    _passedTime = 0;
}

void ChasingMeMotion::Update(float deltaTime) {
    Engine::SceneObject* me = _me.get();
    BattleEntity* parasite = Parasite();
    if (!me || !parasite) return;
    if (_isBezierCurve) {
        // This local reference keeps the curve alive through its step, even if `_bezierCurve` is
        // replaced meanwhile.
        const Engine::Ref<BezierCurveSpeedRate> curve = _bezierCurve;
        if (curve) curve->OnUpdateBezierCurve(deltaTime);
        return;
    }
    _passedTime += deltaTime;
    // The share of the way covered: 0.5 s of a 2 s chase gives 0.25. It stays at 1 afterwards, so
    // the rider sticks to the moving end point, and with no chasing time it is 1 from the first
    // step.
    const float t = _chasingTime > 0 ? Engine::Mathf::Clamp01(_passedTime / _chasingTime) : 1.0f;
    const Vector3 mePosition = PositionOf(me);
    const Vector3 end = mePosition + _offset;
    const Vector3 start = _localChasing ? mePosition + _startPos : _startPos;
    const Vector3 before = parasite->position();
    parasite->SetPosition(start + (end - start) * t);
    if (_changeRotation && (end - before).sqrMagnitude() >= minChaseSqr) parasite->SetForward(end - before);
}

// Chasing a point.

void ChasingMotion::SetChasingTarget(const Vector3& target, float chasingTime, bool changeRotation) {
    _targetPos = target;
    _changeRotation = changeRotation;
    BattleEntity* parasite = Parasite();
    // No time to chase in: arrive in the next step.
    const Vector3 distance = parasite ? target - parasite->position() : Vector3::zero;
    // Constant from here on: 6 units in 2 s give 3 units per second. The factor 1e6 makes an
    // ordinary frame's step longer than the whole distance, so `Update` lands on the target.
    _speed = chasingTime > 0 ? distance / chasingTime : distance * 1e6f;
    // A tiny positive time can overflow the division to infinity.
    if (!std::isfinite(_speed.x) || !std::isfinite(_speed.y) || !std::isfinite(_speed.z)) _speed = distance * 1e6f;
}

void ChasingMotion::SaveOriginBehaviour(Engine::Ref<ParasiteBehaviour> behaviour) {
    ParasiteBehaviour::SaveOriginBehaviour(std::move(behaviour));
    _passedTime = 0;
}

void ChasingMotion::Update(float deltaTime) {
    BattleEntity* parasite = Parasite();
    if (!parasite) return;
    const Vector3 p = parasite->position();
    if ((p - _targetPos).magnitude() > arrivedDistance) {
        const Vector3 step = _speed * (TimeScale() * deltaTime);
        // A step that would reach or pass the target ends exactly on it: with 0.3 left, a step of
        // 0.4 moves 0.3.
        if (step.magnitude() < (_targetPos - p).magnitude())
            parasite->SetPosition(p + step);
        else
            parasite->SetPosition(_targetPos);
        if (_changeRotation) parasite->SetForward(_speed);
    }
    _passedTime += deltaTime;
}

// Line link.

void LinkToTargetMotion::SetLinkToTarget(Engine::SceneObject* target, Engine::SceneObject* attachObj,
                                         const Vector3& position, bool aim) {
    _offset = attachObj ? position - PositionOf(attachObj) : Vector3::zero;
    _endPos = position;
    _attachObj = attachObj;
    _target = target;
    _targetEntity = BattleEntity::Of(target);
    _aim = aim;
}

void LinkToTargetMotion::Refresh() {
    Engine::SceneObject* attachObj = _attachObj.get();
    if (BattleEntity* entity = _targetEntity.get()) {
        // The end follows only the attach object, here and below; without one it stays where it
        // was last.
        if (attachObj) _endPos = PositionOf(attachObj) + _offset;
        if (!entity->bShowing()) {
            _target = nullptr;
            _targetEntity = nullptr;
        }
    } else if ((_target || attachObj) && attachObj) {
        _endPos = PositionOf(attachObj) + _offset;
    }
}

void LinkToTargetMotion::Update(float) {
    BattleEntity* parasite = Parasite();
    if (!parasite) return;
    Refresh();
    const Vector3 toEnd = _endPos - parasite->position();
    if (_aim && toEnd.sqrMagnitude() > minAimSqr) {
        BattleEntity* host = parasite->attachment().Mother();
        // An attached rider aims by turning its host, not itself.
        if (parasite->attachment().Attach() && host)
            host->SetForward(toEnd);
        else
            parasite->SetForward(toEnd);
    }
    if (auto* linker = parasite->LineLinker.get()) linker->SetLineEndPoint(_endPos.x, _endPos.y, _endPos.z);
}

// Arc.

void ParabolaMotion::SetParabola(const Vector3& endPos, Engine::SceneObject* target, float duration, float gravity,
                                 bool syncForward, float delayTime) {
    BattleEntity* parasite = Parasite();
    if (!parasite) return;
    // Must come before `_startPos` is read, as the arc runs from the rider's place in the world.
    if (parasite->attachment().Attach()) parasite->attachment().PlaceToWorld();
    _target = target;
    _endPos = endPos;
    _targetEntity = BattleEntity::Of(target);
    _duration = duration;
    _startPos = parasite->position();
    _syncForward = syncForward;
    _gravity = gravity;
    Refresh();
    _passedTime = delayTime;
    // Solves v*d - g*d*d/2 = rise for v. A rise of 4 in 2 s under gravity 10 gives 2 + 10 = 12,
    // and 12*2 - 5*4 = 4. It is set once from `_endPos`, so a target that moves later bends only
    // the horizontal part.
    _startSpeedY = duration > 0 ? (_endPos.y - _startPos.y) / duration + 0.5f * gravity * duration : 0;
    Place();
}

void ParabolaMotion::Refresh() {
    if (BattleEntity* entity = _targetEntity.get(); entity && !entity->bShowing()) {
        _endPos = entity->position();
        _target = nullptr;
        _targetEntity = nullptr;
    }
    const Vector3 p = _target ? PositionOf(_target.get()) : _endPos;
    const float dy = p.y - _startPos.y;
    // With no duration the arc has no horizontal speed: it stays where it began.
    _horizontalSpeed = _duration > 0 ? (p - _startPos - Vector3::up * dy) / _duration : Vector3::zero;
}

void ParabolaMotion::Place() {
    BattleEntity* parasite = Parasite();
    if (!parasite) return;
    if (_target || _targetEntity) Refresh();
    // The scale applies to the whole elapsed time, not to the single step.
    const float t = _passedTime * TimeScale();
    const float h = _startSpeedY * t - 0.5f * _gravity * t * t;
    // Worked out from the start each time, so a changed horizontal speed moves the whole arc and
    // the rider still meets the target's X/Z when `t` equals `_duration`.
    parasite->SetPosition(_startPos + _horizontalSpeed * t + Vector3{0, h, 0});
    if (_syncForward)
        parasite->SetForward(Vector3::Normalize(_horizontalSpeed + Vector3{0, _startSpeedY - _gravity * t, 0}));
}

void ParabolaMotion::Update(float deltaTime) {
    _passedTime += deltaTime;
    Place();
}

// Circling.

void TurningMotion::SetTurning(const Vector3& angularVelocity, float delayTime) {
    BattleEntity* parasite = Parasite();
    BattleEntity* host = parasite ? parasite->attachment().Mother() : nullptr;
    if (!parasite) return;
    _angularVelocity = angularVelocity;
    // The start offset and angles stay fixed and `Place` turns them by the total angle, so no
    // rotation error builds up over the frames.
    _initOffset = host ? parasite->position() - host->position() : Vector3::zero;
    _initEuler = parasite->eulerAngles();
    _delayTime = delayTime;
    Place();
}

void TurningMotion::Place() {
    BattleEntity* parasite = Parasite();
    BattleEntity* host = parasite ? parasite->attachment().Mother() : nullptr;
    if (!host) return;
    // The delay counts as time already passed. At scale 1 and 90 degrees per second about Y, 0.5 s
    // of delay and 1.5 s passed give 180 degrees, taking an offset of (2, 0, 0) to (-2, 0, 0).
    const float a = (_delayTime + _passedTime) * TimeScale();
    const Vector3 turn = _angularVelocity * a;
    parasite->SetPosition(host->position() + Quaternion::Euler(turn) * _initOffset);
    parasite->SetEulerAngles(_initEuler + turn);
}

void TurningMotion::Update(float deltaTime) {
    _passedTime += deltaTime;
    Place();
}

}  // namespace JovScripts::Logic::Battle
