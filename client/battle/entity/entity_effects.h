#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Engine {
class Component;
class MaterialPropertyBlock;
class Renderer;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

class BattleEntity;

/// The shader effects of a battle entity: a glitter flash whose clock restarts, freezes and resumes, a fresnel rim,
/// and, for a baked-mesh instance, its slot in the per-instance arrays of the group's shared renderer, where both
/// effects are written instead of into the entity's own renderers.
class EntityEffects {
public:
    explicit EntityEffects(BattleEntity& entity) : _entity(entity) {}
    EntityEffects(const EntityEffects&) = delete;
    EntityEffects& operator=(const EntityEffects&) = delete;

    /// Part of the creation step: one property block per glitter renderer.
    void InitGlitter();
    /// Restarts the glitter clock.
    void SetGlitter();
    /// Freezes or resumes the glitter clock; part of applying the pause.
    void SetGlitterPause(bool pause);
    void SwitchOnFresnel(float r, float g, float b, float power, float scale);
    void SwitchOffFresnel();

    // The baked-mesh slot.
    /// Binds the entity to its slot; called when its group pools the instance.
    void InitMeshBaker();
    bool hasMeshBaker() const { return bool(_meshBakerInstance); }
    Engine::Component* meshBakerInstance() const { return _meshBakerInstance.get(); }
    void SetMeshBakerArray(std::int32_t propertyId, std::int32_t index, std::span<const float> values);
    float GetMeshBakerArray(std::int32_t propertyId, std::int32_t index) const;

    // Steps of the entity's lifecycle.
    /// The slot's renderer object takes the entity's layer.
    void OnShow(std::int32_t layer);
    /// The instance goes back under its group, parked far away.
    void OnHide();

private:
    BattleEntity& _entity;
    // TODO(MeshBakerInstance): the slot's own component type once it exists.
    Engine::Handle<Engine::Component> _meshBakerInstance;
};

}  // namespace JovScripts::Logic::Battle
