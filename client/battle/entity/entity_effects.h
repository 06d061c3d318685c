#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/object.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace Engine {
class Component;
class MaterialPropertyBlock;
class Renderer;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

class BattleEntity;
class MeshBakerInstance;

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
    bool hasMeshBaker() const;
    MeshBakerInstance* meshBakerInstance() const;
    /// Copies `values` into the shared renderer's float array `propertyId` from entry `index`, making an array of
    /// 200 entries a value when there is none. Values that would fall past the array are not written.
    void SetMeshBakerArray(std::int32_t propertyId, std::int32_t index, std::span<const float> values);
    /// Entry `index` of that array; 0 without one or outside it.
    float GetMeshBakerArray(std::int32_t propertyId, std::int32_t index) const;

    // Steps of the entity's lifecycle.
    /// The slot's renderer object takes the entity's layer.
    void OnShow(std::int32_t layer);
    /// The instance goes back under its group, parked far away.
    void OnHide();

private:
    /// The slot, when the entity has one that fits the arrays; the shared block refilled from its renderer.
    bool Slot(std::int32_t& slot) const;
    /// Writes `_meshBakerMpb` back to the shared renderer.
    void WriteSlot() const;
    void SetSlotValue(int id, std::int32_t slot, float value);
    float SlotValue(int id, std::int32_t slot) const;
    /// Refills each block from its renderer, lets `edit` change it and writes it back.
    template <class F>
    void EditGlitterRenderers(F edit);
    template <class F>
    void EditFresnelRenderers(F edit);

    BattleEntity& _entity;
    Engine::Handle<MeshBakerInstance> _meshBakerInstance;
    Engine::Handle<Engine::Renderer> _meshBakerRenderer;
    Engine::Ref<Engine::MaterialPropertyBlock> _meshBakerMpb;
    struct Block {
        Engine::Handle<Engine::Renderer> renderer;
        Engine::Ref<Engine::MaterialPropertyBlock> block;
    };
    std::vector<Block> _mpbs;  // One per glitter renderer, in their order.
    Engine::Ref<Engine::MaterialPropertyBlock> _fresnelMpb;
};

}  // namespace JovScripts::Logic::Battle
