/*
 * Runs the life of a battle entity: creation, show, hide, the per-frame step and destruction. Show
 * and Hide form a cycle that pooled instances pass through repeatedly, so each has to undo what
 * the last use left behind. OnUpdate and OnFixedUpdate both lead to Step, which advances the
 * motions in a fixed order and draws the line last. Animation, movement, attachment, effects and
 * steering are left to member objects, which this code calls at the right moments. Script
 * callbacks can end the entity in the middle of a step, so Step checks for that as it goes.
 */
#include "client/battle/entity/battle_entity.h"

#include "client/battle/fx/battle_shaders.h"
#include "client/battle/fx/line_renderer_target.h"
#include "client/battle/move/battle_move_helper.h"
#include "client/battle/move/bezier_curve_speed_rate.h"
#include "client/battle/move/move_path.h"
#include "client/battle/move/parasite_behaviour.h"
#include "engine/animation/animation.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/graphics/line_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/timeline/playable_director.h"

namespace JovScripts::Logic::Battle {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
// A squared distance: scales that differ by less than about 0.00001 count as equal.
constexpr float unchangedScaleSqr = 9.9999994e-11f;
const Vector3 up2D{0, 0, -1};
}  // namespace

// Constructor and destructor are defined here because the header only declares the path, rider and
// flight classes it holds by reference, while this file includes them in full.
BattleEntity::BattleEntity() = default;
BattleEntity::~BattleEntity() = default;

BattleEntity* BattleEntity::Of(const Engine::SceneObject* object) {
    return object ? object->GetComponent<BattleEntity>() : nullptr;
}

Vector3 BattleEntity::CenterOf(const Engine::SceneObject& object) {
    if (const Engine::Collider* collider = object.GetComponentInChildren<Engine::Collider>(true))
        return collider->bounds().center;
    return object.transform().position();
}

void BattleEntity::OnCreate() {
    _transform = Engine::Component::transform();
    // From the first entity on, materials and scripts can name the battle's shaders.
    BattleShaders::Install();
    // The value is shared by the whole class and looked up only while negative, so one successful
    // lookup serves every later entity.
    if (INVISIBLE_LAYER < 0) INVISIBLE_LAYER = Engine::LayerMask::NameToLayer("Invisible");
    if (!TrailRenderers.empty()) {
        // Records the widths and times as authored. RescaleTrails multiplies these and not the
        // current values, so repeated scaling does not pile up: a width of 0.5 becomes 1 at scale
        // 2, and then 1.5 at scale 3.
        _trails.clear();
        for (const auto& trail : TrailRenderers)
            if (trail) _trails.push_back({trail, trail->startWidth, trail->endWidth, trail->time});
    }
    _movement.Init();
    _effects.InitGlitter();
    _animation.Init();
}

void BattleEntity::OnDestroy() {
    _attachment.OnDestroy();
    // The same flag guards the call in Hide; an entity that never had steering enabled skips it in
    // both places.
    if (_steering.EnableSteeringBehaviour) _steering.OnDestroy();
    _movement.DestroyBezierRoot();
    _speedRate = nullptr;
}

void BattleEntity::Show(std::int32_t entityId, std::int32_t layer) {
    Engine::SceneObject& self = *object();
    // Activation comes first, so that the particles, timeline and animation below are started on
    // an active object.
    if (!self.activeSelf()) self.SetActive(true);
    _entityId = entityId;
    _entityLayer = layer;
    for (const auto& each : LayerObjects)
        if (each) each->SetLayer(layer);
    // Drops the points of the last use; otherwise a reused instance could draw a streak from its
    // parking place to its new position.
    for (const TrailWidths& each : _trails)
        if (each.trail) each.trail->Clear();
    if (particle) {
        // Rewinds the effect and its children to time 0 before playing, so a reused instance
        // starts from the beginning.
        particle->Simulate(0, true, true);
        particle->Play(true);
    }
    if (playableDirector) playableDirector->Play();
    // Only an animation set to play by itself is restarted here, and Hide stops it under the same
    // condition. Others are left to whoever plays them.
    if (entityAnimation && entityAnimation->playAutomatically) {
        entityAnimation->Stop();
        entityAnimation->Play();
    }
    if (_effects.hasMeshBaker()) _effects.OnShow(layer);
    _showing = true;
}

// Also called on instances that were just made and never shown, so nothing here may rely on an
// earlier Show. Deactivation comes last, which lets the members above finish while the object is
// still active.
void BattleEntity::Hide() {
    if (particle) particle->Stop(true);
    if (playableDirector) playableDirector->Stop();
    if (entityAnimation && entityAnimation->playAutomatically) entityAnimation->Stop();
    if (_steering.EnableSteeringBehaviour) _steering.OnHide();
    if (_effects.hasMeshBaker()) _effects.OnHide();
    _attachment.OnHide();
    // With true, a LineRendererTarget drops this entity from its list, so that it does not go on
    // listing a hidden one.
    ClearLineRenderer(true);
    _showing = false;
    _entityId = -1;
    // The object itself may already be gone, hence the null test before it is deactivated.
    if (Engine::SceneObject* self = object(); self && self->activeSelf()) self->SetActive(false);
}

void BattleEntity::SetLayer(std::int32_t layer) {
    for (const auto& each : LayerObjects)
        if (each) each->SetLayer(layer);
    _entityLayer = layer;
}

void BattleEntity::SkillDisplay(bool show) {
    // `_entityLayer` is only read here, so hiding and showing again restores the layer: with layer
    // 8, false moves the objects to the invisible layer and true brings them back to 8.
    const std::int32_t layer = show ? _entityLayer : INVISIBLE_LAYER;
    if (layer < 0) return;  // No layer "Invisible" in this build's layer table.
    for (const auto& each : LayerObjects)
        if (each) each->SetLayer(layer);
}

Vector3 BattleEntity::position() const { return transform()->position(); }
void BattleEntity::SetPosition(const Vector3& value) { transform()->SetPosition(value); }
Vector3 BattleEntity::localPosition() const { return transform()->localPosition(); }
void BattleEntity::SetLocalPosition(const Vector3& value) { transform()->SetLocalPosition(value); }
Vector3 BattleEntity::eulerAngles() const { return transform()->eulerAngles(); }
void BattleEntity::SetEulerAngles(const Vector3& value) { transform()->SetEulerAngles(value); }
Vector3 BattleEntity::localEulerAngles() const { return transform()->localEulerAngles(); }
void BattleEntity::SetLocalEulerAngles(const Vector3& value) { transform()->SetLocalEulerAngles(value); }
Vector3 BattleEntity::localScale() const { return transform()->localScale(); }
Vector3 BattleEntity::forward() const { return transform()->forward(); }
Vector3 BattleEntity::center() const { return position() + Vector3{0, CenterY, 0}; }

void BattleEntity::SetLocalScale(const Vector3& value) {
    // Setting the same scale over and over then costs one comparison and leaves the trails alone.
    if ((transform()->localScale() - value).sqrMagnitude() < unchangedScaleSqr) return;
    transform()->SetLocalScale(value);
    RescaleTrails();
}

void BattleEntity::SetForward(const Vector3& value) {
    // A zero vector has no direction to look along, so the present rotation stays.
    if (value.sqrMagnitude() == 0) return;
    transform()->SetRotation(Quaternion::LookRotation(value));
}

void BattleEntity::FaceAlong(const Vector3& direction) {
    if (is2DWorld)
        transform()->SetRotation(Quaternion::LookRotation(direction, up2D));
    else
        SetForward(direction);
}

void BattleEntity::RescaleTrails() {
    // Only the x axis is read: a world scale of (2, 1, 1) widens the trails as much as (2, 2, 2).
    // The lifetime is multiplied as well, so a larger entity also leaves a longer trail.
    const float s = transform()->lossyScale().x;
    for (const TrailWidths& each : _trails) {
        if (!each.trail) continue;
        each.trail->startWidth = s * each.startWidth;
        each.trail->endWidth = s * each.endWidth;
        each.trail->time = s * each.time;
    }
}

void BattleEntity::InfectEntity(BattleEntity* parasite) { _attachment.InfectEntity(parasite); }

void BattleEntity::EliminateObject(BattleEntity* parasite, bool fromDestroy) {
    _attachment.EliminateObject(parasite, fromDestroy);
}

void BattleEntity::ResetPauseState() { _animation.ApplyPause(); }

void BattleEntity::SetPause(bool pause) {
    if (pause == _animation.paused()) return;
    // The flag has to be stored before ResetPauseState, which takes no argument and applies
    // whatever is stored. A subclass can override that call to pause more.
    _animation.StorePaused(pause);
    ResetPauseState();
}

void BattleEntity::SetTimeScale(float scale) { _animation.SetTimeScale(scale); }

void BattleEntity::InitLineRendererEntity(Engine::Component* target) {
    _lineTarget = target;
    _lineType = 1;
}

void BattleEntity::InitLineRendererPosition(const Vector3& position) {
    _linePosition = position;
    _lineType = 2;
}

void BattleEntity::ClearLineRenderer(bool isClearTarget) {
    if (isClearTarget)
        if (auto* target = dynamic_cast<LineRendererTarget*>(_lineTarget.get()))
            target->RemoveMainLineRendererEntity(this);
    _lineTarget = nullptr;
    _lineType = 0;
    _linePosition = Vector3::zero;
}

void BattleEntity::StepLine() {
    if ((_lineType != 1 && _lineType != 2) || !LineRender) return;
    Vector3 end = _linePosition;
    if (_lineType == 1) {
        Engine::Component* target = _lineTarget.get();
        // When the target has vanished, the line keeps its last points and its type; nothing is
        // reset here.
        if (!target || !target->transform()) return;
        end = target->transform()->position();
    }
    Engine::LineRenderer& line = *LineRender;
    // The count is only ever raised, so a line authored with more points keeps them, and just the
    // first two are moved.
    if (line.positionCount() < 2) line.SetPositionCount(2);
    line.SetPosition(0, position());
    line.SetPosition(1, end);
}

void BattleEntity::SetMovePath(Engine::Ref<MovePathBase> path) { _movePath = std::move(path); }

void BattleEntity::SetParasiteBehaviour(Engine::Ref<ParasiteBehaviour> behaviour) {
    _parasiteBehaviour = std::move(behaviour);
}

BezierCurveSpeedRate& BattleEntity::bezierCurveSpeedRate() {
    if (!_speedRate) _speedRate = Engine::MakeRef<BezierCurveSpeedRate>();
    return *_speedRate;
}

void BattleEntity::OnUpdate() {
    // The two hooks test the class-wide flag in opposite ways, so an entity steps in one of them
    // and not in both. The time scale is applied here: a frame of 0.02 s at scale 0.5 steps by
    // 0.01 s.
    if (IsUseFixedUpdate || _paused) return;
    Step(Engine::Time::deltaTime() * _timeScale);
}

void BattleEntity::OnFixedUpdate() {
    if (!IsUseFixedUpdate || _paused) return;
    Step(Engine::Time::fixedDeltaTime() * _timeScale);
}

void BattleEntity::Step(float deltaTime) {
    // Script callbacks below may destroy this entity or pause it; hold it and look again after each.
    const Engine::Ref<BattleEntity> keep(this);
    auto gone = [this] { return destroyed() || !object(); };

    // A rider's motion rests while there is no host, but it is kept and resumes once one is set.
    if (_parasiteBehaviour && _attachment.Mother()) {
        // The local reference keeps the motion alive while it runs, since a callback could replace
        // the member through SetParasiteBehaviour. The flight and the path below are held for the
        // same reason.
        const Engine::Ref<ParasiteBehaviour> motion = _parasiteBehaviour;
        motion->Update(deltaTime);
        if (gone()) return;
    }
    if (_speedRate) {
        const Engine::Ref<BezierCurveSpeedRate> flight = _speedRate;
        flight->OnUpdateBezierCurve(deltaTime);
        if (gone()) return;
    }
    _movement.StepBezierFlight(deltaTime);
    // A finished path stays in place but is no longer stepped, so its end is not reported again.
    if (_movePath && !_movePath->Finished()) {
        const Engine::Ref<MovePathBase> path = _movePath;
        if (path->UpdatePath(deltaTime) && BattleMoveHelper::OnMovePathEnd) {
            // A path that the callback sets on this entity is first stepped in the next step, as
            // this one has already taken its turn.
            BattleMoveHelper::OnMovePathEnd(_entityId);
            if (gone()) return;
        }
    }
    _movement.StepDirectMove(deltaTime);
    _movement.StepBlendMotion(deltaTime);
    if (gone()) return;
    // Comes after all the motions, so the line starts where the entity stands at the end of the
    // step.
    StepLine();
}

}  // namespace JovScripts::Logic::Battle
