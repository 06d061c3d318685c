/*
 * Moves units that ride on a host: a motion works out a pose from the host, a target or the
 * rider's starting place, and writes it to the rider in Update. ParasiteHelper finds the unit on a
 * scene object, reuses, replaces or stacks a motion, and configures it through Setup or, for the
 * shared circle, its constructor. The two circling motions take their angle from the shared
 * Unit::ParasiteTime, while turning and the arc add up their own delta time. Rider and host are
 * looked up anew on each call, and a motion skips its step when one it needs is missing.
 */
#include "client/battle/unit/unit_motions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Vardun {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The length under which a vector counts as having no direction.
constexpr float nearZero = 1e-5f;
constexpr float restDistance = 0.01f;  // Nearer to its goal than this, a circling rider stays put.

Vector3 Normalized(const Vector3& v) {
    // A vector too short to have a direction, or one with a NaN length, fails the test and gives
    // zero instead of a division by almost nothing.
    const float length = v.magnitude();
    return length > nearZero ? v / length : Vector3::zero;
}
Vector2 Normalized(const Vector2& v) {
    const float length = v.magnitude();
    return length > nearZero ? Vector2(v.x / length, v.y / length) : Vector2::zero;
}
/// Turned 90 degrees clockwise.
Vector2 Right(const Vector2& d) { return {d.y, -d.x}; }
Vector2 Plane(const Vector3& v) { return {v.x, v.y}; }

Vector3 WorldPosition(const Unit& unit) { return unit.transform()->position(); }

/// The point on a circle round `center` in the plane; angle 0 is straight above and positive angles turn
/// counter-clockwise.
Vector2 OnCircle(const Vector3& center, float radius, float degrees) {
    // The minus on the sine makes positive angles go left from the top: radius 2 at 90 degrees
    // round (0, 0) gives (-2, 0).
    const float radians = degrees * Mathf::Deg2Rad;
    return {center.x - radius * std::sin(radians), center.y + radius * std::cos(radians)};
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Moves a rider in the plane (z = 0), keeping its last finite place.
void PlaceInPlane(Unit& rider, const Vector2& at) {
    if (std::isfinite(at.x) && std::isfinite(at.y)) rider.SetPosition(at.x, at.y, 0);
}

}  // namespace

// --- Aiming ---

void AimTarget::Setup(Engine::SceneObject* target, const Vector3& offset, const Vector3& deflection) {
    _target = target;
    _motherOffset = offset;
    _deflection = Normalized(deflection);
    // Worked out once, since it depends only on the deflection; Update applies it to the changing
    // line to the target.
    _deflectionRot = Quaternion::FromToRotation(Vector3::forward, _deflection);
    if (target) _targetPosition = target->transform().position();
    Update(0);
}

void AimTarget::Update(float) {
    Unit* rider = Rider();
    Unit* host = Host();
    if (!rider || !host) return;
    // Once the target is gone the last position seen stays in use, so the rider keeps aiming at
    // that spot.
    if (Engine::SceneObject* target = _target.get()) _targetPosition = target->transform().position();
    const Vector3 hostPosition = WorldPosition(*host);
    const Vector3 standard = Normalized(reverse ? hostPosition - _targetPosition : _targetPosition - hostPosition);
    // A deflection along forward, (0, 0, 1), makes this rotation the identity, and the rider faces
    // straight down the line.
    const Vector3 facing = _deflectionRot * standard;
    // The offset is given in a frame whose +z is the facing: (0, 0, 2) puts the rider 2 units from
    // the host along the facing, wherever that points.
    const Vector3 relative = Quaternion::FromToRotation(Vector3::forward, facing) * _motherOffset;
    rider->SetPositionProperty(hostPosition + relative);
    rider->SetDirection(facing);
}

void AimPosition::Setup(const Vector2& point, const Vector2& offset, const Vector2& deflection) {
    _targetPos = point;
    _motherOffset = offset;
    _deflection = Normalized(deflection);
    Update(0);
}

void AimPosition::Update(float) {
    Unit* rider = Rider();
    Unit* host = Host();
    if (!rider || !host) return;
    const Vector2 hostPosition = Plane(WorldPosition(*host));
    const Vector2 standard = Normalized(reverse ? hostPosition - _targetPos : _targetPos - hostPosition);
    // The deflection's y counts along the line and its x to the right of it. With the line at (1,
    // 0), a deflection of (0, 1) faces (1, 0), and one of (1, 0) faces (0, -1).
    const Vector2 facing = _deflection.y * standard + _deflection.x * Right(standard);
    // The offset is laid out the same way round the facing, so it swings with the aim. If the
    // point lies on the host or the deflection is zero, facing and offset are both zero and the
    // rider sits on the host itself.
    const Vector2 relative = _motherOffset.y * facing + _motherOffset.x * Right(facing);
    rider->SetPositionProperty({hostPosition.x + relative.x, hostPosition.y + relative.y, 0});
    rider->SetDirection({facing.x, facing.y, 0});
}

// --- Circling ---

void AroundMotion::Setup(float angularInitial, float angularVelocity, float radius, float maxSpeed,
                         float maxSpeedDistance) {
    constexpr float secondsToCatchUp = 0.09f;
    _angularInitial = angularInitial;
    _angularVelocity = angularVelocity;
    _radius = radius;
    _maxSpeed = 2 * maxSpeed;
    _maxSpeedDistance = maxSpeedDistance;
    // Update multiplies by gap / radius, so the radius cancels out and the rider closes gap / 0.09
    // a second: a step of 0.03 s covers a third of the gap, and one of 0.09 s or more covers all
    // of it.
    _standardSpeed = radius / secondsToCatchUp;
    // Update writes world positions; without a parent nothing else carries the rider along, and
    // the easing alone makes it follow the host.
    if (Unit* rider = Rider()) rider->transform()->SetParent(nullptr, true);
    // Makes the angle begin at _angularInitial now, whatever the shared clock reads; a repeated
    // Setup begins the circle again.
    _startTime = Unit::ParasiteTime;
}

void AroundMotion::Update(float deltaTime) {
    Unit* rider = Rider();
    Unit* host = Host();
    if (!rider || !host) return;
    // The wrap keeps the angle small however long the clock has run, and keeps its sign: 10 s at
    // -90 degrees a second is -900, which wraps to -180.
    const float angle = _angularInitial + std::fmod((Unit::ParasiteTime - _startTime) * _angularVelocity, 360.0f);
    const Vector2 goal = OnCircle(WorldPosition(*host), _radius, angle);
    const Vector2 here = Plane(WorldPosition(*rider));
    const float gap = Vector2::Distance(here, goal);
    // Written as a negation so that a NaN gap also leaves the rider where it is.
    if (!(gap > restDistance)) return;
    // With no radius the pace has nothing to scale by: the rider goes straight to its place.
    const float step = _radius > 0 ? std::min(gap, gap / _radius * _standardSpeed * deltaTime) : gap;
    PlaceInPlane(*rider, Vector2::MoveTowards(here, goal, step));
}

SynergySurround::SynergySurround(Unit& parasite, std::string keyWord, float radius, float angularVelocity)
    : ParasiteBehaviour(parasite), _keyWord(std::move(keyWord)), _radius(radius), _angularVelocity(angularVelocity) {
    // A negative angular velocity turns the other way; its speed on the circle is still positive.
    const float speed = std::abs(angularVelocity * Mathf::PI / 180 * radius);
    // Twice the goal's own speed, so a rider left behind can catch up. With radius 2 and 90
    // degrees a second the goal moves at about 3.14, the limit is 6.28 and it is reached at a gap
    // of 1.26. Below that the pace is five times the gap a second.
    _maxSpeed = 2 * speed;
    _maxSpeedDistance = 0.4f * speed;
}

// The pointers own nothing and are meant for use within the calling method only. Without a host
// the list is empty.
std::vector<SynergySurround*> SynergySurround::Others() const {
    std::vector<SynergySurround*> others;
    Unit* host = Host();
    if (!host) return others;
    for (const Engine::Handle<Unit>& each : host->parasites()) {
        Unit* rider = each.get();
        if (!rider || rider == Rider()) continue;
        auto* motion = dynamic_cast<SynergySurround*>(rider->parasiteBehaviour());
        if (motion && motion != this && motion->_keyWord == _keyWord) others.push_back(motion);
    }
    // Riders that have not been spread yet all have angle 0; the stable sort keeps those in the
    // order of the host's list.
    std::stable_sort(others.begin(), others.end(), [](const SynergySurround* a, const SynergySurround* b) {
        return a->_initAngular < b->_initAngular;
    });
    return others;
}

void SynergySurround::Update(float deltaTime) {
    Unit* rider = Rider();
    Unit* host = Host();
    if (!rider || !host) return;
    // Runs once, on the first Update that finds both rider and host. A rider that is alone keeps
    // angle 0.
    if (!_synchronized) {
        const std::vector<SynergySurround*> others = Others();
        if (!others.empty()) {
            // The newcomer takes the last slot: with two others the spacing is 120, they get 0 and
            // 120 and this one gets 240.
            const float spacing = 360.0f / static_cast<float>(others.size() + 1);
            _initAngular = spacing * static_cast<float>(others.size());
            for (std::size_t i = 0; i < others.size(); ++i) {
                SynergySurround& other = *others[i];
                other._initAngular = static_cast<float>(i) * spacing;
                // The newcomer's circle is imposed on the rest, since riders turning at different
                // rates would drift out of their even spacing.
                other._radius = _radius;
                other._angularVelocity = _angularVelocity;
                other._maxSpeed = _maxSpeed;
            }
        }
        _synchronized = true;
    }
    // No start time is subtracted here, unlike in AroundMotion: riders of one keyword must read
    // the same clock for their angles to differ by exactly their slots.
    const float angle = _initAngular + std::fmod(Unit::ParasiteTime * _angularVelocity, 360.0f);
    const Vector2 goal = OnCircle(WorldPosition(*host), _radius, angle);
    const Vector2 here = Plane(WorldPosition(*rider));
    const Vector2 toGoal = goal - here;
    const float gap = toGoal.magnitude();
    if (!(gap > restDistance)) return;
    // std::clamp needs an upper bound that is not below its lower one. A zero radius or angular
    // velocity makes _maxSpeed 0, so the bound is raised to MIN_SPEED.
    const float top = std::max(_maxSpeed, MIN_SPEED);
    const float speed = _maxSpeedDistance > 0 ? std::clamp(gap / _maxSpeedDistance * _maxSpeed, MIN_SPEED, top) : top;
    PlaceInPlane(*rider, here + Normalized(toGoal) * (speed * deltaTime));
}

void SynergySurround::StopAndReturnBehaviour() {
    // A motion that never took a slot has moved nobody, so there is nothing to spread again.
    if (_synchronized) {
        const std::vector<SynergySurround*> others = Others();
        // When one of three leaves, the two left get 0 and 180. Only their slots change here;
        // their own Update then eases them over. With nobody left the loop does not run, so
        // nothing is divided by zero.
        for (std::size_t i = 0; i < others.size(); ++i)
            others[i]->_initAngular = static_cast<float>(i) * 360.0f / static_cast<float>(others.size());
    }
    ParasiteBehaviour::StopAndReturnBehaviour();
}

void TurningMotion::Setup(float angularVelocity, float delayTime) {
    _angularVelocity = angularVelocity;
    _delayTime = delayTime;
    _passedTime = 0;
    Unit* rider = Rider();
    Unit* host = Host();
    if (!rider) return;
    // Without a host the offset is measured from the world origin. A repeated Setup starts a new
    // orbit from the rider's present place and angle.
    _initOffset = Plane(WorldPosition(*rider)) - (host ? Plane(WorldPosition(*host)) : Vector2::zero);
    _initAngle = rider->transform()->eulerAngles().z;
}

void TurningMotion::Update(float deltaTime) {
    Unit* rider = Rider();
    Unit* host = Host();
    if (!rider || !host) return;
    // The delay acts as a head start: with 1 s at 90 degrees a second the first Update already
    // stands at 90 degrees. Time is added only at the end of the step, so that first Update counts
    // no delta.
    const float angle = (_passedTime + _delayTime) * _angularVelocity;
    const float radians = angle * Mathf::Deg2Rad;
    const float c = std::cos(radians), s = std::sin(radians);
    // A counter-clockwise turn: (1, 0) at 90 degrees becomes (0, 1). It is the starting offset
    // that is turned, not the previous one, so rounding errors do not pile up over the orbit.
    const Vector2 offset{c * _initOffset.x - s * _initOffset.y, c * _initOffset.y + s * _initOffset.x};
    PlaceInPlane(*rider, Plane(WorldPosition(*host)) + offset);
    if (std::isfinite(angle)) rider->transform()->SetEulerAngles({0, 0, angle + _initAngle});
    _passedTime += deltaTime;
}

// --- Guarding and flying ---

void BodyGuardMotion::Setup(float yOffset, float guardDistance, float moveSpeed) {
    _yOffset = yOffset;
    _guardDistance = guardDistance;
    _moveSpeed = moveSpeed;
    // Half the width of the guard circle at the height _yOffset: a distance of 5 and an offset of
    // 3 give 4. When the offset exceeds the distance the maximum keeps the root at 0, and the
    // rider starts straight above the host.
    _xMax = std::sqrt(std::max(0.0f, guardDistance * guardDistance - yOffset * yOffset));
    Unit* rider = Rider();
    if (!rider) return;
    // A repeated Setup keeps the parent noted earlier as long as that one still exists.
    if (!_originParentTransform) _originParentTransform = rider->transform()->parent();
    if (Unit* host = Host()) {
        const Vector3 h = WorldPosition(*host);
        // Spreads the start evenly to both sides: 0.25 gives -0.5, half of _xMax to the left of
        // the host.
        const float u = Engine::Random::value();
        rider->SetPositionProperty({h.x + _xMax * (2 * u - 1), h.y + _yOffset, h.z});
    }
}

void BodyGuardMotion::Update(float deltaTime) {
    constexpr float pace = 4;  // Guard distances a second, at the guard distance.
    Unit* rider = Rider();
    Unit* host = Host();
    if (!rider || !host) return;
    const Vector3 p = WorldPosition(*rider);
    const Vector3 h = WorldPosition(*host);
    // The free zone: not below the host, no higher than _yOffset above it and within the guard
    // distance. Inside it the rider is not moved at all, even when the host moves.
    if (p.y >= h.y && Vector3::Distance(p, h) <= _guardDistance && p.y <= h.y + _yOffset) return;
    // Lies halfway up the zone, so the way back leads inwards. The pull ends as soon as the rider
    // is inside the zone again, often before it reaches this point.
    const Vector3 post = h + Vector3(0, _yOffset / 2, 0);
    const float gap = Vector3::Distance(p, post);
    // The step shrinks with the gap and never exceeds it. With no guard distance to divide by, the
    // rider covers the whole gap at once.
    const float step = _guardDistance > 0 ? std::min(gap, gap / _guardDistance * pace * deltaTime) : gap;
    rider->SetPositionProperty(Vector3::MoveTowards(p, post, step));
}

void BodyGuardMotion::StopAndReturnBehaviour() {
    // If the old parent has been destroyed meanwhile, the rider keeps the parent it has.
    if (Engine::Transform* parent = _originParentTransform.get())
        if (Unit* rider = Rider()) rider->transform()->SetParent(parent, true);
    // Forgotten so that a later Setup notes the parent of that time.
    _originParentTransform = nullptr;
    ParasiteBehaviour::StopAndReturnBehaviour();
}

void ChasingMultiPositions::Setup(const Vector3& point, float chasingTime) {
    Unit* rider = Rider();
    if (!rider) return;
    _targetPos = point;
    const Vector3 toPoint = point - WorldPosition(*rider);
    // Direction and speed are fixed here and not corrected in flight, so a new goal needs another
    // Setup. A point 10 units away with 2 s to get there gives 5 units a second.
    _direction = Normalized(toPoint);
    // No time to fly in: the rider gets there in its next step.
    _speed = chasingTime > 0 ? toPoint.magnitude() / chasingTime : Mathf::Infinity;
}

void ChasingMultiPositions::Update(float deltaTime) {
    constexpr float arrived = 0.1f;
    Unit* rider = Rider();
    if (!rider) return;
    const Vector3 here = WorldPosition(*rider);
    const float distance = Vector3::Distance(here, _targetPos);
    if (distance > arrived) {
        // Infinite speed is handled apart because infinity times a delta of zero is NaN. Otherwise
        // the cap at the distance left keeps the rider from flying past the point.
        const float travel = std::isinf(_speed) ? distance : std::min(_speed * deltaTime, distance);
        rider->SetPositionProperty(here + _direction * travel);
    }
    _passedTime += deltaTime;
}

void ChasingMultiPositions::SaveOriginBehaviour(Engine::Ref<ParasiteBehaviour> origin) {
    ParasiteBehaviour::SaveOriginBehaviour(std::move(origin));
    _passedTime = 0;
}

void ParabolaMotion::Setup(float duration, float gravity, float releaseAngle, float hitAngle, float delayTime,
                           const Vector3& target) {
    Unit* rider = Rider();
    if (!rider) return;
    _duration = duration;
    _gravity = gravity;
    _passedTime = delayTime;
    _targetPos = target;
    _startPos = rider->position();
    _startDir = rider->direction();
    const float lengths = _startDir.magnitude();
    // A direction of almost no length has no angle to measure, so 0 stands in for it.
    const float fromUp = lengths < Vector3::kEpsilonNormalSqrt ? 0 : Vector3::Angle(_startDir, Vector3::up);
    const Vector3 axis = Vector3::Cross(_startDir, Vector3::up);
    // About this axis a positive angle turns a vector towards +y.
    _startDir = Quaternion::AngleAxis(releaseAngle - fromUp, axis) * _startDir;
    // Starts from the release direction, so _startDir must already be turned. Both turns share one
    // axis, which keeps the sweep in a single plane.
    _targetDir = Quaternion::AngleAxis(hitAngle - releaseAngle, axis) * _startDir;
    // The height equation solved for the speed that reaches the target's height at the end: with
    // equal heights, 2 s and gravity 10 it is 10, and after 2 s the rise of 20 and the fall of 20
    // cancel.
    _upSpeed = duration > 0 ? (_targetPos.y - _startPos.y) / duration + gravity * 0.5f * duration : 0;
}

void ParabolaMotion::Update(float deltaTime) {
    Unit* rider = Rider();
    if (!rider) return;
    const float t = _passedTime;
    // Only the sideways travel and the facing stop at the end of the duration; the height below
    // uses the unclamped time. A duration of zero or less counts as over from the start.
    const float k = _duration > 0 ? Mathf::Clamp01(t / _duration) : 1;
    const Vector3 forward = Vector3::Slerp(_startDir, _targetDir, k);
    // A direction of almost no length gives nothing to look along, so the rider keeps its last
    // rotation.
    if (forward.sqrMagnitude() > nearZero * nearZero)
        rider->transform()->SetRotation(Quaternion::LookRotation(forward));
    const Vector3 place{_startPos.x + (_targetPos.x - _startPos.x) * k,
                        _startPos.y + t * _upSpeed - 0.5f * _gravity * t * t,
                        _startPos.z + (_targetPos.z - _startPos.z) * k};
    // A place that is not finite is dropped and the rider stays put, but the clock still runs on.
    if (Finite(place)) rider->SetPositionProperty(place);
    _passedTime += deltaTime;
}

// --- The facade ---

namespace {

// Gives null both for a null object and for one without a unit, so callers need a single check.
Unit* RiderOf(Engine::SceneObject* object) { return object ? object->GetComponent<Unit>() : nullptr; }

/// The rider's motion when it is a `T`, to be set up again in place.
template <class T>
T* Same(Unit& rider) {
    // Also null when the rider has no motion. Only the current motion is looked at, not those
    // saved below it.
    return dynamic_cast<T*>(rider.parasiteBehaviour());
}

/// A new motion of `T` that replaces whatever the rider had.
template <class T>
T& Replace(Unit& rider) {
    // The instance is reused, so whatever Setup does not write, such as the reverse flag of the
    // aim motions, carries over.
    if (T* same = Same<T>(rider)) return *same;
    auto motion = Engine::MakeRef<T>(rider);
    rider.SetParasiteBehaviour(motion);
    // The local reference ends with this function, so the returned one is valid only while the
    // rider holds the motion.
    return *motion;
}

/// A new motion of `T` that keeps the rider's motion below it.
template <class T>
T& Push(Unit& rider) {
    // Keeps a motion from being stacked on one of its own class, so repeated Add calls are undone
    // by a single stop.
    if (T* same = Same<T>(rider)) return *same;
    auto motion = Engine::MakeRef<T>(rider);
    // Must come before the new motion is set, because afterwards the rider's current motion is the
    // new one.
    if (ParasiteBehaviour* below = rider.parasiteBehaviour()) motion->SaveOriginBehaviour(below);
    rider.SetParasiteBehaviour(motion);
    return *motion;
}

}  // namespace

void ParasiteHelper::AddAimTargetBehaviour(Engine::SceneObject* parasite, Engine::SceneObject* target, float offsetX,
                                           float offsetY, float offsetZ, float deflectionX, float deflectionY,
                                           float deflectionZ) {
    if (Unit* rider = RiderOf(parasite))
        Replace<AimTarget>(*rider).Setup(target, {offsetX, offsetY, offsetZ}, {deflectionX, deflectionY, deflectionZ});
}

void ParasiteHelper::AddAimPositionBehaviour(Engine::SceneObject* parasite, float x, float y, float offsetX,
                                             float offsetY, float deflectionX, float deflectionY) {
    if (Unit* rider = RiderOf(parasite))
        Replace<AimPosition>(*rider).Setup({x, y}, {offsetX, offsetY}, {deflectionX, deflectionY});
}

void ParasiteHelper::AddAroundMotionBehaviour(Engine::SceneObject* parasite, float angularInitial,
                                              float angularVelocity, float radius, float maxSpeed,
                                              float maxSpeedDistance) {
    if (Unit* rider = RiderOf(parasite))
        Replace<AroundMotion>(*rider).Setup(angularInitial, angularVelocity, radius, maxSpeed, maxSpeedDistance);
}

void ParasiteHelper::AddChasingMultiPositions(Engine::SceneObject* parasite, float x, float y, float z,
                                              float chasingTime) {
    // A call in mid-flight bends the path: the motion stays, and Setup measures direction and
    // speed from where the rider is now.
    if (Unit* rider = RiderOf(parasite)) Push<ChasingMultiPositions>(*rider).Setup({x, y, z}, chasingTime);
}

void ParasiteHelper::AddTurningBehaviour(Engine::SceneObject* parasite, float angularVelocity, float delayTime) {
    if (Unit* rider = RiderOf(parasite)) Push<TurningMotion>(*rider).Setup(angularVelocity, delayTime);
}

void ParasiteHelper::AddParabolaBehaviour(Engine::SceneObject* parasite, float duration, float gravity,
                                          float releaseAngle, float hitAngle, float delayTime, float x, float y,
                                          float z) {
    // A second call starts a new arc from the rider's present position and direction, with the
    // clock back at the delay.
    if (Unit* rider = RiderOf(parasite))
        Push<ParabolaMotion>(*rider).Setup(duration, gravity, releaseAngle, hitAngle, delayTime, {x, y, z});
}

void ParasiteHelper::AddBodyGuardBehaviour(Engine::SceneObject* parasite, float yOffset, float guardDistance,
                                           float moveSpeed) {
    if (Unit* rider = RiderOf(parasite)) Push<BodyGuardMotion>(*rider).Setup(yOffset, guardDistance, moveSpeed);
}

void ParasiteHelper::AddSynergySurroundBehaviour(Engine::SceneObject* parasite, const std::string& keyword,
                                                 float radius, float angularVelocity) {
    Unit* rider = RiderOf(parasite);
    if (!rider) return;
    auto motion = Engine::MakeRef<SynergySurround>(*rider, keyword, radius, angularVelocity);
    if (auto* circling = Same<SynergySurround>(*rider)) {
        // Holds the old motion alive while its own method runs, since stopping may make the rider
        // let go of it.
        const Engine::Ref<ParasiteBehaviour> keep(circling);
        // Stopped before the new motion is set, so the riders that stay are spread without it
        // first. The new one spreads them again on its first Update.
        circling->StopAndReturnBehaviour();
    } else if (ParasiteBehaviour* below = rider->parasiteBehaviour()) {
        motion->SaveOriginBehaviour(below);
    }
    rider->SetParasiteBehaviour(motion);
}

void ParasiteHelper::StopParasiteBehaviour(Engine::SceneObject* parasite) {
    Unit* rider = RiderOf(parasite);
    if (!rider) return;
    // The local reference keeps the motion alive until its own stop has returned, even if the
    // rider drops it on the way.
    if (Engine::Ref<ParasiteBehaviour> motion = rider->parasiteBehaviour()) motion->StopAndReturnBehaviour();
}

}  // namespace Vardun
