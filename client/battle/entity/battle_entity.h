#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/battle/entity/entity_animation.h"
#include "client/battle/entity/entity_attachment.h"
#include "client/battle/entity/entity_effects.h"
#include "client/battle/entity/entity_movement.h"
#include "client/battle/entity/entity_steering.h"
#include "client/battle/fx/line_linker.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {
class PlayableDirector;
class Animation;
class Animator;
class LineRenderer;
class ParticleSystem;
class Renderer;
class Rigidbody;
class TrailRenderer;
}  // namespace Engine

namespace GameFrameWork {
class GpuSkinPlayerBehaviour;
}

namespace JovScripts::Logic::Battle {

class MovePathBase;
class ParasiteBehaviour;
class BezierCurveSpeedRate;

/// The component on every battle object the scripts place: units, bullets, effects and damage numbers. Scripts never
/// hold it; the static facades (`BattleAssetHelper`, `BattleMoveHelper`, ...) look it up on the scene object.
///
/// It is a view actor composed of members that each own one concern:
/// - `animation()`: the three animation back-ends, pause and the entity's own time scale;
/// - `movement()`: direct moves, the height hop, the Bezier flight and blend-motion locomotion;
/// - `attachment()`: attaching to another entity's bone, hosts and riders (parasites), bones;
/// - `effects()`: glitter, fresnel and the baked-mesh slot;
/// - `steering()`: the steering agent's state.
///
/// Every frame (or every physics step while `IsUseFixedUpdate`), unless paused, it advances in this order with
/// dt = engine step × time scale: the rider's motion, the speed-rate flight, the Bezier flight, the move path (its end
/// reported through `BattleMoveHelper::OnMovePathEnd`), the direct move and hop, blend motion, the line.
///
/// A script callback met on the way may destroy this entity, its host or anything else: the entity holds itself
/// while stepping and stops as soon as it is gone.
class alignas(64) BattleEntity : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<BattleEntity>& type);

    BattleEntity();
    ~BattleEntity() override;

private:
    // What every frame step reads comes first, beside the base's own fields that it reads, and the entity starts
    // on a cache line, so that a step that moves it reads three lines of it: ten thousand entities do not fit in a
    // cache. The time scale fills the room at the base's end.
    float _timeScale = 1;
    Engine::Transform* _transform = nullptr;  // Lives as long as the object.
    Engine::Ref<ParasiteBehaviour> _parasiteBehaviour;
    Engine::Ref<BezierCurveSpeedRate> _speedRate;
    Engine::Ref<MovePathBase> _movePath;
    std::int32_t _lineType = 0;
    bool _paused = false;

public:
    // Set on the asset; read by the steps.
    bool is2DWorld = false;  ///< The ground plane is X/Y and Z is height; else X/Z with Y up.

private:
    EntityMovement _movement{*this};  // Its own per-frame state first.
    EntityAnimation _animation{*this, _paused, _timeScale};

public:
    // Class-wide values.
    static inline std::int32_t INVISIBLE_LAYER = -1;  ///< Layer "Invisible", found by the first creation step.
    static inline bool IsUseFixedUpdate = false;      ///< Step in the physics step instead of every frame.
    static inline Engine::Vector3 GlobalTempVector3;  ///< Scratch of one operation.

    // Set on the asset.
    std::vector<Engine::Handle<Engine::SceneObject>> LayerObjects;  ///< Objects whose layer follows the entity's.
    Engine::Handle<Engine::Animation> entityAnimation;
    Engine::Handle<Engine::Animator> entityAnimator;
    Engine::Handle<GameFrameWork::GpuSkinPlayerBehaviour> gpuSkin;
    Engine::Handle<Engine::ParticleSystem> particle;                   ///< Played at show, paused with the entity.
    std::vector<Engine::Handle<Engine::ParticleSystem>> allParticles;  ///< Their speed follows the time scale.
    Engine::Handle<Engine::PlayableDirector> playableDirector;  ///< Played at show, stopped at hide; may be none.
    std::vector<Engine::Handle<Engine::TrailRenderer>> TrailRenderers;
    std::vector<Engine::Handle<Engine::Renderer>> GlitterRenderer;  ///< Empty: every skinned renderer below.
    std::vector<Engine::Handle<Engine::Renderer>> fresnelRenders;
    Engine::Handle<Engine::LineRenderer> LineRender;                   ///< From the entity to its line target.
    Engine::Handle<JovScripts::Logic::Battle::LineLinker> LineLinker;  ///< The line whose end a link motion moves.
    float CenterY = 0;                                                 ///< Height of the centre above the position.

    // Identity and display.
    std::string AssetName;  ///< The asset the instance was made from.
    std::int32_t EntityId() const { return _entityId; }
    void SetEntityId(std::int32_t id) { _entityId = id; }
    const std::string& EntityName() const { return _entityName; }
    void SetEntityName(std::string name) { _entityName = std::move(name); }
    void SetEntityInfo(std::string name) { SetEntityName(std::move(name)); }
    bool bShowing() const { return _showing; }
    std::int32_t entityLayer() const { return _entityLayer; }

    /// Activates the object, takes the id and layer, restarts trails, particles and the legacy animation.
    void Show(std::int32_t entityId, std::int32_t layer);
    /// Stops particles and animation, leaves the steering grid, the baked slot, the host and the attach target,
    /// lets go of attached entities and the line target, and deactivates. Moves, paths, flights and riders are kept.
    void Hide();
    /// The layer of every element of `LayerObjects`.
    void SetLayer(std::int32_t layer);
    /// `LayerObjects` on the entity's layer, or on `INVISIBLE_LAYER`.
    void SkillDisplay(bool show);

    // The entity's own transform; angles in degrees.
    Engine::Vector3 position() const;
    void SetPosition(const Engine::Vector3& value);
    Engine::Vector3 localPosition() const;
    void SetLocalPosition(const Engine::Vector3& value);
    Engine::Vector3 eulerAngles() const;
    void SetEulerAngles(const Engine::Vector3& value);
    Engine::Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Engine::Vector3& value);
    Engine::Vector3 localScale() const;
    /// Skipped when the scale barely changes; else the trails are rescaled by the new world scale.
    void SetLocalScale(const Engine::Vector3& value);
    Engine::Vector3 forward() const;
    /// A zero vector is ignored.
    void SetForward(const Engine::Vector3& value);
    /// `position` raised by `CenterY`.
    Engine::Vector3 center() const;
    /// In the 2D world the rotation whose forward is `direction` and whose up is (0, 0, -1); else `SetForward`.
    void FaceAlong(const Engine::Vector3& direction);

    // Hosts and riders (see `EntityAttachment`); overridable by subclasses.
    virtual void InfectEntity(BattleEntity* parasite);
    virtual void EliminateObject(BattleEntity* parasite, bool fromDestroy);
    /// Applies the pause flag to every back-end (see `EntityAnimation`).
    virtual void ResetPauseState();

    // Pause and time scale.
    bool Pause() const { return _animation.paused(); }
    /// A value equal to the current one does nothing.
    void SetPause(bool pause);
    float TimeScale() const { return _animation.timeScale(); }
    void SetTimeScale(float scale);

    // Line target: 1 another object, 2 a fixed point, 0 none.
    /// Aims the line at `target`'s object; a `LineRendererTarget` lists the entity itself (see there).
    void InitLineRendererEntity(Engine::Component* target);
    void InitLineRendererPosition(const Engine::Vector3& position);
    /// With `isClearTarget` the target forgets this entity first. The line keeps the points it last drew.
    void ClearLineRenderer(bool isClearTarget);
    std::int32_t lineType() const { return _lineType; }
    Engine::Component* lineTarget() const { return _lineTarget.get(); }

    // The one move path, the rider's motion and the speed-rate flight (owned here, stepped by the update).
    MovePathBase* movePath() const { return _movePath.get(); }
    void SetMovePath(Engine::Ref<MovePathBase> path);
    ParasiteBehaviour* parasiteBehaviour() const { return _parasiteBehaviour.get(); }
    void SetParasiteBehaviour(Engine::Ref<ParasiteBehaviour> behaviour);
    /// Made on first use.
    BezierCurveSpeedRate& bezierCurveSpeedRate();
    BezierCurveSpeedRate* bezierCurveSpeedRateIfAny() const { return _speedRate.get(); }

    // The concerns.
    EntityAnimation& animation() { return _animation; }
    const EntityAnimation& animation() const { return _animation; }
    EntityMovement& movement() { return _movement; }
    const EntityMovement& movement() const { return _movement; }
    EntityAttachment& attachment() { return _attachment; }
    const EntityAttachment& attachment() const { return _attachment; }
    EntityEffects& effects() { return _effects; }
    EntitySteering& steering() { return _steering; }
    const EntitySteering& steering() const { return _steering; }

    /// One step of the per-frame work with `deltaTime` already scaled; what the frame and physics hooks call.
    void Step(float deltaTime);

    /// Its object's transform, kept at creation so that a frame step need not look through the object.
    Engine::Transform* transform() const {
        return object() ? (_transform ? _transform : Engine::Component::transform()) : nullptr;
    }

    /// The entity on `object`, or null (also for null).
    static BattleEntity* Of(const Engine::SceneObject* object);
    /// The centre of the world bounds of the first collider on `object` or below it; else its position.
    static Engine::Vector3 CenterOf(const Engine::SceneObject& object);

protected:
    /// The creation step: layer, trails, move, glitter, clip maps. A subclass calls this first.
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    friend class EntityAnimation;
    friend class EntityMovement;
    friend class EntityAttachment;

    void RescaleTrails();
    void StepLine();

    std::int32_t _entityId = 0;
    std::string _entityName;
    std::int32_t _entityLayer = 0;
    bool _showing = false;

    struct TrailWidths {
        Engine::Handle<Engine::TrailRenderer> trail;
        float startWidth, endWidth, time;
    };
    std::vector<TrailWidths> _trails;  // As found at creation.

    Engine::Handle<Engine::Component> _lineTarget;
    Engine::Vector3 _linePosition;

    EntityAttachment _attachment{*this};
    EntityEffects _effects{*this};
    EntitySteering _steering{*this};
};

}  // namespace JovScripts::Logic::Battle
