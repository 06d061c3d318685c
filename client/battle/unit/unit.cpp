/*
 * Runs battle units: movement by physics, showing and hiding, and the links between a host and its
 * riders. InfectObject makes a link, and EliminateObject, Hide or OnDestroy ends it; both sides
 * record it, the host in _parasites and the rider in _mother, so the two must change together.
 * OnUpdate steps a rider's motion and may claim the clock shared by all units, which OnLateUpdate
 * then advances. Calls into other units can change the lists or release objects, so loops work on
 * copies and some methods hold a reference to their own unit.
 */
#include "client/battle/unit/unit.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/base/console.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Vardun {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float nearZero = 1e-5f;
constexpr float heavyMass = 1000;

// (3, 0, 4) gives (0.6, 0, 0.8). A length up to nearZero gives zero instead of dividing, and so
// does a NaN length, because the comparison fails.
Vector3 Normalized(const Vector3& v) {
    const float length = v.magnitude();
    return length > nearZero ? v / length : Vector3::zero;
}

// A zero direction leaves the object facing as it was.
void SetForward(Engine::Transform& transform, const Vector3& forward) {
    // Compares squares to avoid a root; the cutoff matches Normalized. A NaN direction fails the
    // test too and leaves the rotation alone.
    if (forward.sqrMagnitude() > nearZero * nearZero) transform.SetRotation(Quaternion::LookRotation(forward));
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Engine::LayerMask::count; }

}  // namespace

// --- Movement ---

MoveByPhysics::MoveByPhysics(Engine::Rigidbody* rigidbody) : rigidbody(rigidbody) {}

Vector3 MoveByPhysics::Deflected(const Vector3& from, float targetX, float targetZ) {
    constexpr float straightFrom = 100;
    // The angle grows with the distance: 11 units turn the direction by 5 degrees, 99 units by 45.
    // From 100 units on, the branch below goes straight.
    constexpr float degreesPerUnit = 45.0f / 99;
    // The target takes the start's height, so the direction stays flat.
    const Vector3 toTarget = Vector3(targetX, from.y, targetZ) - from;
    const float length = toTarget.magnitude();
    if (length >= straightFrom) return Normalized(toTarget);
    return Normalized(Quaternion::AngleAxis(length * degreesPerUnit, Vector3::up) * toTarget);
}

void MoveByPhysics::MoveTo(float speed, float targetX, float targetZ) {
    Engine::Rigidbody* body = rigidbody.get();
    if (!body) return;
    // Undoes the heavy mass that Stop leaves behind.
    body->SetMass(1);
    const Vector3 direction = Deflected(body->transform()->position(), targetX, targetZ);
    const Vector3 velocity = direction * speed;
    // An infinite target or speed must not reach the physics body. The velocity is set once per
    // call, with no check for arrival, so a moving target needs repeated calls.
    if (std::isfinite(velocity.x) && std::isfinite(velocity.z)) body->SetVelocity(velocity);
    SetForward(*body->transform(), direction);
}

void MoveByPhysics::Stop() {
    Engine::Rigidbody* body = rigidbody.get();
    if (!body) return;
    body->SetVelocity(Vector3::zero);
    body->SetMass(heavyMass);
}

// --- Motions ---

ParasiteBehaviour::ParasiteBehaviour(Unit& parasite) : Parasite(&parasite) {}

void ParasiteBehaviour::StopAndReturnBehaviour() {
    // Replacing the rider's motion may release this object, so nothing may use its members after
    // this call.
    if (Unit* rider = Parasite.get()) rider->SetParasiteBehaviour(OriginBehaviour);
}

Unit* ParasiteBehaviour::Rider() const { return Parasite.get(); }

// Asks the rider each time instead of storing the host, so it gives null as soon as the rider has
// been let go.
Unit* ParasiteBehaviour::Host() const {
    Unit* rider = Parasite.get();
    return rider ? rider->Mother() : nullptr;
}

// --- The unit ---

void Unit::OnCreate() {
    // A layer the project lacks stays -1, so the lookup is repeated for later units.
    if (DisplayLayerId < 0) {
        DisplayLayerId = Engine::LayerMask::NameToLayer("NoCollision");
        InvisibleLayerId = Engine::LayerMask::NameToLayer("LayerInvisible");
    }
    Engine::Collider* collider = GetComponent<Engine::Collider>();
    _collider = collider;
    if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(collider)) _defaultRadius = capsule->radius();
    if (auto* animator = GetComponent<Engine::Animator>()) {
        _animatable = std::make_unique<AnimatePlayer>(*animator);
    } else if (GetComponent<Engine::ParticleSystem>()) {
        // The animator takes precedence; particle systems are used when there is none. With
        // neither, _animatable stays null, which is why Pause and Resume test it.
        _animatable = std::make_unique<AnimateParticle>(*object());
    } else {
        Engine::Console::LogError("没有对应的anmitor，请检查");
    }
    _movable = std::make_unique<MoveByPhysics>(GetComponent<Engine::Rigidbody>());
    // Keeps the widths at creation as the base for SetScale. Trails added to the list later are
    // not picked up.
    for (const auto& trail : TrailRenderers)
        if (Engine::TrailRenderer* each = trail.get()) _trails.push_back({trail, {each->startWidth, each->endWidth}});
}

// The cache holds the last position written, not where physics has since carried the body.
void Unit::SetPositionProperty(const Vector3& position) {
    transform()->SetPosition(position);
    _position = position;
}

void Unit::SetPosition(float x, float y, float z) {
    _position = {x, y, z};
    transform()->SetPosition(_position);
}

void Unit::SetDirection(const Vector3& direction) {
    _direction = direction;
    transform()->SetRotation(Quaternion::LookRotation(direction, Vector3::up));
}

void Unit::SetScale(const Vector3& scale) {
    _scale = scale;
    transform()->SetLocalScale(scale);
    for (const auto& [trail, widths] : _trails)
        if (Engine::TrailRenderer* each = trail.get()) {
            // Scales the original width, so calls do not build up: 0.5 at scale 2 gives 1, then at
            // scale 3 gives 1.5.
            each->startWidth = widths.first * scale.x;
            each->endWidth = widths.second * scale.x;
        }
}

// Halts the animation, and OnUpdate skips the motion; the body keeps its velocity.
void Unit::Pause() {
    if (Paused) return;
    Paused = true;
    if (_animatable) _animatable->Pause();
}

void Unit::Resume() {
    if (!Paused) return;
    Paused = false;
    if (_animatable) _animatable->Resume();
}

void Unit::MoveTo(float speed, float targetX, float targetZ) {
    if (_movable) _movable->MoveTo(speed, targetX, targetZ);
}

void Unit::Stop() {
    if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(_collider.get())) capsule->SetRadius(_defaultRadius);
    if (_movable) _movable->Stop();
}

void Unit::Show(int layer) {
    for (const auto& [trail, widths] : _trails)
        if (Engine::TrailRenderer* each = trail.get()) each->Clear();
    const Engine::Ref<Unit> keep(this);
    // Goes through a copy, since a nested call may change the list. Riders first get the display
    // layer; SetLayer then passes them this unit's layer, unless this unit has trails.
    for (const Engine::Handle<Unit>& parasite : std::vector(_parasites))
        if (Unit* each = parasite.get()) each->Show(-1);
    SetLayer(layer < 0 ? DisplayLayerId : layer);
}

// The caller takes the rider off its list first. Stopping a motion puts back the one it replaced,
// so the pointer is cleared afterwards; otherwise that earlier motion would remain.
void Unit::LetGo(Unit& parasite) {
    if (ParasiteBehaviour* motion = parasite.parasiteBehaviour()) motion->StopAndReturnBehaviour();
    parasite._parasiteBehaviour = nullptr;
    parasite._mother = nullptr;
    if (!parasite._dying) parasite.transform()->SetParent(nullptr, true);
}

void Unit::Hide() {
    const Engine::Ref<Unit> keep(this);
    if (Unit* host = _mother.get()) host->EliminateObject(*this);
    std::vector<Engine::Handle<Unit>> riders;
    // Emptying the list first means the SetLayer below does not reach the former riders: they stay
    // visible.
    riders.swap(_parasites);
    for (const Engine::Handle<Unit>& parasite : riders)
        if (Unit* each = parasite.get()) LetGo(*each);
    SetLayer(InvisibleLayerId);
}

// Leaves layers, host and riders as they are, unlike Hide.
void Unit::SkillHide() { object()->SetActive(false); }

void Unit::SkillShow() { object()->SetActive(true); }

void Unit::SetLayer(int layer) {
    if (!_trails.empty()) {
        object()->SetActive(layer == DisplayLayerId);
        return;
    }
    // A layer that the project never named (-1) is not set.
    if (ValidLayer(layer))
        for (const auto& target : LayerObjects)
            if (Engine::SceneObject* each = target.get()) each->SetLayer(layer);
    for (const Engine::Handle<Unit>& parasite : std::vector(_parasites))
        if (Unit* each = parasite.get()) each->SetLayer(layer);
}

bool Unit::InfectObject(Unit& parasite, bool attach, const Vector3& localOffset, const Vector3& localEuler,
                        const Vector3& worldScale) {
    // Starts at this unit, so riding itself is refused too. If A carries B and A is to ride B, the
    // walk goes B, A and stops there. Both refusals come before any change of state.
    for (const Unit* above = this; above; above = above->Mother()) {
        if (above == &parasite) {
            Engine::Console::LogError(
                fmt::format("{} cannot ride {}: that would make a circle of hosts", parasite.name(), name()));
            return false;
        }
    }
    Engine::Transform& rider = *parasite.transform();
    // Objects can be nested without riding, so the chain of hosts alone does not rule out a loop
    // of transforms.
    if (transform()->IsChildOf(rider)) {
        Engine::Console::LogError(fmt::format("{} cannot ride {}, which lies below it", parasite.name(), name()));
        return false;
    }
    // Otherwise the earlier host keeps a stale entry and later tears the rider off this one.
    if (Unit* earlier = parasite.Mother(); earlier && earlier != this) earlier->EliminateObject(parasite);
    const auto listed = std::find_if(_parasites.begin(), _parasites.end(),
                                     [&](const Engine::Handle<Unit>& each) { return each.get() == &parasite; });
    // A repeated call for the same host places the rider anew and keeps its motion.
    if (listed == _parasites.end()) _parasites.emplace_back(&parasite);
    parasite._mother = this;
    // Must come before the local values, which are measured against the parent.
    rider.SetParent(transform(), true);
    rider.SetLocalPosition(localOffset);
    rider.SetLocalEulerAngles(localEuler);
    const Vector3 hostScale = transform()->lossyScale();
    // World scale 1 under a host of scale 2 gives local 0.5; a host scale of 0 or below leaves the
    // value undivided.
    const auto unscaled = [](float value, float by) { return by > 0 ? value / by : value; };
    rider.SetLocalScale({unscaled(worldScale.x, hostScale.x), unscaled(worldScale.y, hostScale.y),
                         unscaled(worldScale.z, hostScale.z)});
    // Comes last, keeping the world pose just set.
    if (!attach) rider.SetParent(nullptr, true);
    return true;
}

bool Unit::InfectObject(Unit& parasite, bool attach) {
    return InfectObject(parasite, attach, Vector3::zero, {0, 0, 1}, Vector3::one);
}

void Unit::EliminateObject(Unit& parasite) {
    const auto listed = std::find_if(_parasites.begin(), _parasites.end(),
                                     [&](const Engine::Handle<Unit>& each) { return each.get() == &parasite; });
    if (listed == _parasites.end()) return;
    // Erased before letting go, so a nested call for the same rider finds nothing and returns.
    _parasites.erase(listed);
    LetGo(parasite);
}

float Unit::GetTransformZ(float) const { return 0; }

void Unit::OnUpdate() {
    const Engine::Ref<Unit> keep(this);
    if (!Paused && !Freezed && _parasiteBehaviour && _mother) {
        // The motion may replace or remove itself while it runs; this reference keeps it alive
        // until Update returns.
        const Engine::Ref<ParasiteBehaviour> motion = _parasiteBehaviour;
        motion->Update(Engine::Time::deltaTime());
    }
    // The first unit with a motion claims the clock for this frame. Ten such units still add
    // deltaTime once.
    if (_parasiteBehaviour && !GameController::Paused && !ParasiteTimeUpdater) ParasiteTimeUpdater = this;
}

void Unit::OnLateUpdate() {
    if (ParasiteTimeUpdater.get() != this) return;
    ParasiteTimeUpdater = nullptr;
    ParasiteTime += Engine::Time::deltaTime();
}

void Unit::OnDestroy() {
    // Set first, because the host's LetGo then skips reparenting this object.
    _dying = true;
    if (ParasiteTimeUpdater.get() == this) ParasiteTimeUpdater = nullptr;
    if (Unit* host = _mother.get()) Engine::Guarded([&] { host->EliminateObject(*this); });
    std::vector<Engine::Handle<Unit>> riders;
    riders.swap(_parasites);
    for (const Engine::Handle<Unit>& parasite : riders) {
        Unit* each = parasite.get();
        if (!each) continue;
        // The motion is not stopped as in LetGo, but without a host OnUpdate no longer steps it.
        each->_mother = nullptr;
        // Riders below this object go with it; the others are let go where they are.
        if (!each->transform()->IsChildOf(*transform()))
            Engine::Guarded([&] { each->transform()->SetParent(nullptr, true); });
    }
}

void UnitEffect::Show(int layer) {
    Unit::Show(layer);
    // Comes after the base call, which can deactivate an object with trails; the effect ends up
    // active for any layer.
    object()->SetActive(true);
}

void UnitEffect::Hide() {
    // Riders are detached first, so deactivating this object does not take them along.
    Unit::Hide();
    object()->SetActive(false);
}

}  // namespace Vardun
