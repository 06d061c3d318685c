#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "client/battle/unit/unit_animation.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace Engine

namespace Vardun {

class Unit;

enum class EUnitType : std::int32_t { Warrior = 0, Cavalry = 1, Archer = 2, Ballista = 3, Hero = 4 };
enum class ECamp : std::int32_t { Self = 0, Enemy = 1 };

/// Moves a unit on the ground plane.
class IMovable {
public:
    virtual ~IMovable() = default;
    virtual void MoveTo(float speed, float targetX, float targetZ) = 0;
    virtual void Stop() = 0;
};

/// Moves a unit by the velocity of its physics body, aiming up to 45 degrees off the straight line the nearer the
/// target is (none from 100 units on), and turning it to face the way it goes. Stopping makes the body heavy.
class MoveByPhysics final : public IMovable {
public:
    explicit MoveByPhysics(Engine::Rigidbody* rigidbody);

    /// The direction `MoveTo` takes from `from` towards the target.
    static Engine::Vector3 Deflected(const Engine::Vector3& from, float targetX, float targetZ);

    void MoveTo(float speed, float targetX, float targetZ) override;
    void Stop() override;

    Engine::Handle<Engine::Rigidbody> rigidbody;
};

/// An attached motion of a unit that rides on a host: stepped by its rider every frame. A motion may keep the one it
/// replaced and give it back when it stops.
class ParasiteBehaviour : public Engine::Object {
public:
    explicit ParasiteBehaviour(Unit& parasite);

    virtual void Update(float deltaTime) = 0;
    virtual void SaveOriginBehaviour(Engine::Ref<ParasiteBehaviour> origin) { OriginBehaviour = std::move(origin); }
    /// Hands the rider back the motion this one replaced (or none).
    virtual void StopAndReturnBehaviour();

    Engine::Ref<ParasiteBehaviour> OriginBehaviour;
    Engine::Handle<Unit> Parasite;

protected:
    /// The rider and its host when both are alive, else null.
    Unit* Rider() const;
    Unit* Host() const;
};

/// The pause switch of the lighter battles that scripts set; while on, the shared parasite clock stands still.
class GameController final {
public:
    static void Reflect(Engine::TypeBuilder<GameController>& type);
    static inline bool Paused = false;
};

/// The view of a battle unit of the lighter battles: it animates through its controller or particle systems, moves
/// by its physics body, shows and hides by switching layers (or, when it has trails, its object), scales its trails
/// with itself, and carries other units (its parasites), each of which may run one attached motion against a clock
/// shared by all units.
class Unit : public Engine::Behaviour, public IMovable {
public:
    static void Reflect(Engine::TypeBuilder<Unit>& type);

    static constexpr float ZScale = 0.001f;

    // Set on the unit's asset.
    std::vector<Engine::Handle<Engine::TrailRenderer>> TrailRenderers;
    std::vector<Engine::Handle<Engine::SceneObject>> LayerObjects;  ///< The objects whose layer show and hide set.
    std::int32_t entityId = 0;                                      ///< What ground hit queries report.

    bool Paused = false;
    bool Freezed = false;

    /// Layers of "NoCollision" and "LayerInvisible", found when the first unit is made; -1 before.
    static inline int DisplayLayerId = -1;
    static inline int InvisibleLayerId = -1;
    /// Seconds; advanced once a frame while any unit has a motion and `GameController::Paused` is off.
    static inline float ParasiteTime = 0;
    static inline Engine::Handle<Unit> ParasiteTimeUpdater;

    IAnimatable* animatableImplementation() const { return _animatable.get(); }

    // Placement, cached. Writing `position` moves the object and then caches; `SetPosition` caches first.
    const Engine::Vector3& position() const { return _position; }
    void SetPositionProperty(const Engine::Vector3& position);
    void SetPositionVal(const Engine::Vector3& position) { _position = position; }
    virtual void SetPosition(float x, float y, float z);
    const Engine::Vector3& direction() const { return _direction; }
    /// Turns the object to the look rotation of `direction`, +y up.
    void SetDirection(const Engine::Vector3& direction);
    const Engine::Vector3& scale() const { return _scale; }
    /// The object's local scale; the trails' widths follow its x.
    void SetScale(const Engine::Vector3& scale);

    void Pause();
    void Resume();
    void Freeze() { Freezed = true; }
    void Melt() { Freezed = false; }

    void MoveTo(float speed, float targetX, float targetZ) override;
    /// Restores a capsule's radius, then stops moving.
    void Stop() override;

    /// Clears the trails, shows the parasites, and sets `layer` (the display layer when negative).
    virtual void Show(int layer);
    /// Leaves its host, lets its parasites go (stopping their motions), and goes to the invisible layer.
    virtual void Hide();
    virtual void SkillHide();
    virtual void SkillShow();
    /// With trails only (de)activates the object; else sets the layer objects' layers and the parasites'.
    virtual void SetLayer(int layer);
    /// Takes `parasite` as a rider placed at a local offset, Euler angles and world scale under this unit; without
    /// `attach` it is detached again at once but stays a rider. A rider of another host leaves that host first; a
    /// rider is listed once; a unit cannot ride itself or one of its own riders. False when refused.
    virtual bool InfectObject(Unit& parasite, bool attach, const Engine::Vector3& localOffset,
                              const Engine::Vector3& localEuler, const Engine::Vector3& worldScale);
    bool InfectObject(Unit& parasite, bool attach);
    /// Lets a rider go: its motion stops, and it is detached keeping its world pose. Nothing for a unit that is not
    /// its rider.
    virtual void EliminateObject(Unit& parasite);
    virtual float GetTransformZ(float value) const;

    const std::vector<Engine::Handle<Unit>>& parasites() const { return _parasites; }
    Unit* Mother() const { return _mother.get(); }
    ParasiteBehaviour* parasiteBehaviour() const { return _parasiteBehaviour.get(); }
    void SetParasiteBehaviour(Engine::Ref<ParasiteBehaviour> behaviour) { _parasiteBehaviour = std::move(behaviour); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void LetGo(Unit& parasite);

    std::unique_ptr<IAnimatable> _animatable;
    std::unique_ptr<MoveByPhysics> _movable;
    Engine::Handle<Engine::Collider> _collider;
    float _defaultRadius = 0;
    std::vector<Engine::Handle<Unit>> _parasites;
    Engine::Handle<Unit> _mother;
    Engine::Ref<ParasiteBehaviour> _parasiteBehaviour;
    std::vector<std::pair<Engine::Handle<Engine::TrailRenderer>, std::pair<float, float>>> _trails;
    Engine::Vector3 _position{0, 0, 0};
    Engine::Vector3 _scale{1, 1, 1};
    Engine::Vector3 _direction{0, 0, 1};
    bool _dying = false;  // Its object may no longer move.
};

/// A unit that is an effect: showing also activates its object, hiding deactivates it.
class UnitEffect final : public Unit {
public:
    static void Reflect(Engine::TypeBuilder<UnitEffect>& type);

    void Show(int layer) override;
    void Hide() override;
};

}  // namespace Vardun
