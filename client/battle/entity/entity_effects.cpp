/*
 * Drives the glitter and fresnel shader values through material property blocks, along one of two
 * routes. An entity with a usable baked-mesh slot writes its entry in arrays on the group's shared
 * renderer; otherwise the values go to the entity's own renderers. Both routes refill a block from
 * its renderer, change it and write it back, so that values set by others survive. InitGlitter
 * prepares nothing once InitMeshBaker has bound an instance, so the order of these two calls
 * matters.
 */
#include "client/battle/entity/entity_effects.h"

#include <algorithm>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/fx/fly_number.h"
#include "client/battle/fx/mesh_baker.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {
namespace {

struct Ids {
    int glitterStart = Engine::PropertyToID("_GlitterStartTime");
    int glitterRecord = Engine::PropertyToID("_GlitterRecordTime");
    int glitterPause = Engine::PropertyToID("_GlitterPause");
    int fresnelSwitch = Engine::PropertyToID("_FresnelSwitch");
    int fresnelTex = Engine::PropertyToID("_FresnelTex");
    int fresnelColor = Engine::PropertyToID("_FresnelColor");
    int fresnelPower = Engine::PropertyToID("_FresnelPower");
    int fresnelScale = Engine::PropertyToID("_FresnelScale");
};

const Ids& Id() {
    // Built on the first call, so the names are looked up once and not during static
    // initialization of the program.
    static const Ids ids;
    return ids;
}

constexpr int slots = MeshBakerInstance::slotCount;

// A property that was never set reads as 0.
float Read(const Engine::MaterialPropertyBlock& block, int id) {
    const float* value = block.values().FindFloat(id);
    return value ? *value : 0.0f;
}

}  // namespace

void EntityEffects::InitGlitter() {
    if (hasMeshBaker()) return;
    _mpbs.clear();
    std::vector<Engine::Renderer*> renderers;
    for (const Engine::Handle<Engine::Renderer>& handle : _entity.GlitterRenderer)
        if (Engine::Renderer* renderer = handle.get()) renderers.push_back(renderer);
    // The fallback to all skinned renderers depends on the list being empty, not on its handles: a
    // list whose renderers are all gone yields no blocks.
    if (_entity.GlitterRenderer.empty())
        for (Engine::SkinnedMeshRenderer* renderer :
             _entity.object()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
            renderers.push_back(renderer);
    for (Engine::Renderer* renderer : renderers) {
        auto block = Engine::MakeRef<Engine::MaterialPropertyBlock>();
        renderer->GetPropertyBlock(*block);
        _mpbs.push_back({renderer, block});
    }
}

template <class F>
void EntityEffects::EditGlitterRenderers(F edit) {
    for (Block& entry : _mpbs) {
        Engine::Renderer* renderer = entry.renderer.get();
        if (!renderer) continue;
        // A renderer may also be in the fresnel list, which uses a different block. Without this
        // refill, writing back would undo what the other effect set.
        renderer->GetPropertyBlock(*entry.block);
        edit(*entry.block);
        renderer->SetPropertyBlock(*entry.block);
    }
}

template <class F>
void EntityEffects::EditFresnelRenderers(F edit) {
    if (_entity.fresnelRenders.empty()) return;
    // One block serves all fresnel renderers in turn, and the refill in the loop keeps one
    // renderer's values from reaching the next.
    if (!_fresnelMpb) _fresnelMpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    for (const Engine::Handle<Engine::Renderer>& handle : _entity.fresnelRenders) {
        Engine::Renderer* renderer = handle.get();
        if (!renderer) continue;
        renderer->GetPropertyBlock(*_fresnelMpb);
        edit(*_fresnelMpb);
        renderer->SetPropertyBlock(*_fresnelMpb);
    }
}

bool EntityEffects::hasMeshBaker() const { return bool(_meshBakerInstance); }

MeshBakerInstance* EntityEffects::meshBakerInstance() const { return _meshBakerInstance.get(); }

// Success has a side effect that callers build on: the shared block now holds the renderer's
// current values. On failure `slot` is left unset, so it may only be read after true.
bool EntityEffects::Slot(std::int32_t& slot) const {
    MeshBakerInstance* instance = _meshBakerInstance.get();
    Engine::Renderer* renderer = _meshBakerRenderer.get();
    if (!instance || !renderer || !_meshBakerMpb || !instance->HasSlot()) return false;
    slot = instance->GetShaderInstanceId();
    renderer->GetPropertyBlock(*_meshBakerMpb);
    return true;
}

void EntityEffects::WriteSlot() const {
    if (Engine::Renderer* renderer = _meshBakerRenderer.get()) renderer->SetPropertyBlock(*_meshBakerMpb);
}

// The block is refilled and written back inside, so a value in range is on the renderer when this
// returns. A change made to the block earlier but not yet written back is lost.
void EntityEffects::SetSlotValue(int id, std::int32_t slot, float value) {
    SetMeshBakerArray(id, slot, std::span<const float>(&value, 1));
}

float EntityEffects::SlotValue(int id, std::int32_t slot) const { return GetMeshBakerArray(id, slot); }

void EntityEffects::SetGlitter() {
    const float now = SceneTime();
    if (std::int32_t slot; Slot(slot)) {
        SetSlotValue(Id().glitterStart, slot, now);
        SetSlotValue(Id().glitterRecord, slot, 0);
        WriteSlot();
        return;
    }
    EditGlitterRenderers([&](Engine::MaterialPropertyBlock& block) {
        block.SetFloat(Id().glitterStart, now);
        // Clearing the recorded time drops what earlier pauses saved, so the flash starts from
        // zero.
        block.SetFloat(Id().glitterRecord, 0);
    });
}

// Pause and resume are meant to alternate. A pause does not move the start time, so a second one
// in a row would count the same span again.
void EntityEffects::SetGlitterPause(bool pause) {
    const float now = SceneTime();
    EditGlitterRenderers([&](Engine::MaterialPropertyBlock& block) {
        if (pause) {
            block.SetFloat(Id().glitterPause, 1);
            // Elapsed time is the recorded part plus the time since the start. Started at 10 and
            // paused at 12.5, it records 2.5; resumed at 20, the start becomes 20 and 2.5 stays;
            // paused again at 21, it records 3.5.
            block.SetFloat(Id().glitterRecord, Read(block, Id().glitterRecord) + now - Read(block, Id().glitterStart));
        } else {
            block.SetFloat(Id().glitterPause, 0);
            block.SetFloat(Id().glitterStart, now);
        }
    });
    // Both routes run here without an early return. For an entity bound before InitGlitter the
    // loop above has no blocks to visit.
    if (std::int32_t slot; Slot(slot)) {
        if (pause) {
            SetSlotValue(Id().glitterPause, slot, 1);
            SetSlotValue(Id().glitterRecord, slot,
                         SlotValue(Id().glitterRecord, slot) + now - SlotValue(Id().glitterStart, slot));
        } else {
            SetSlotValue(Id().glitterPause, slot, 0);
            SetSlotValue(Id().glitterStart, slot, now);
        }
        WriteSlot();
    }
}

void EntityEffects::SwitchOnFresnel(float r, float g, float b, float power, float scale) {
    if (std::int32_t slot; Slot(slot)) {
        auto* texture = dynamic_cast<Engine::Texture2D*>(_meshBakerMpb->values().FindTexture(Id().fresnelTex));
        // The rim colour of a slot is one pixel of the group's texture, at x equal to the slot. A
        // missing texture, or a slot beyond its width, skips the colour but still sets the other
        // values.
        if (texture && slot < texture->width()) {
            texture->SetPixel(slot, 0, Engine::Color(r, g, b, 1));
            _meshBakerMpb->values().SetTexture(Id().fresnelTex, texture);
        }
        SetSlotValue(Id().fresnelPower, slot, power);
        SetSlotValue(Id().fresnelScale, slot, scale);
        // Each slot value reaches the renderer separately, so the switch comes last, when power
        // and scale are already in place.
        SetSlotValue(Id().fresnelSwitch, slot, 1);
        WriteSlot();
        return;
    }
    EditFresnelRenderers([&](Engine::MaterialPropertyBlock& block) {
        block.SetVector(Id().fresnelColor, Engine::Vector4(r, g, b, 0));
        block.SetFloat(Id().fresnelPower, power);
        block.SetFloat(Id().fresnelScale, scale);
        block.SetFloat(Id().fresnelSwitch, 1);
    });
}

void EntityEffects::SwitchOffFresnel() {
    if (std::int32_t slot; Slot(slot)) {
        // Only the switch is cleared. Colour, power and scale stay stored, and SwitchOnFresnel
        // sets them anew.
        SetSlotValue(Id().fresnelSwitch, slot, 0);
        WriteSlot();
        return;
    }
    EditFresnelRenderers([&](Engine::MaterialPropertyBlock& block) { block.SetFloat(Id().fresnelSwitch, 0); });
}

void EntityEffects::InitMeshBaker() {
    MeshBakerInstance* instance = _entity.object()->GetComponent<MeshBakerInstance>();
    _meshBakerInstance = instance;
    if (!instance) return;
    Engine::SceneObject* rendererObject = instance->rendererObj.get();
    Engine::Renderer* renderer = nullptr;
    if (rendererObject) {
        // A skinned renderer is preferred; another kind is taken only when there is none.
        renderer = rendererObject->GetComponent<Engine::SkinnedMeshRenderer>();
        if (!renderer) renderer = rendererObject->GetComponent<Engine::Renderer>();
    }
    _meshBakerRenderer = renderer;
    if (!renderer) return;
    _meshBakerMpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    renderer->GetPropertyBlock(*_meshBakerMpb);
    // The switch array doubles as the mark that the group is set up. Filling the arrays again for
    // a later entity would zero the rims of those already in it.
    if (_meshBakerMpb->values().FindFloatArray(Id().fresnelSwitch)) return;
    // The first entity of the group makes the group's rim data.
    auto texture = Engine::MakeRef<Engine::Texture2D>(slots, 1);
    _meshBakerMpb->values().SetTexture(Id().fresnelTex, texture.get());
    for (int id : {Id().fresnelPower, Id().fresnelScale, Id().fresnelSwitch})
        _meshBakerMpb->values().SetFloatArray(id, std::vector<float>(slots, 0.0f));
    // Written back so that the next entity of the group finds the switch array and stops at the
    // check above.
    renderer->SetPropertyBlock(*_meshBakerMpb);
}

void EntityEffects::SetMeshBakerArray(std::int32_t propertyId, std::int32_t index, std::span<const float> values) {
    Engine::Renderer* renderer = _meshBakerRenderer.get();
    if (!renderer || !_meshBakerMpb || values.empty()) return;
    renderer->GetPropertyBlock(*_meshBakerMpb);
    Engine::PropertySheet& sheet = _meshBakerMpb->values();
    const std::vector<float>* found = sheet.FindFloatArray(propertyId);
    // The size is fixed by whoever writes first, as the slot count times the number of values
    // passed, and an existing array is not enlarged.
    std::vector<float> array = found ? *found : std::vector<float>(std::size_t(slots) * values.size(), 0.0f);
    // `index` counts floats, not slots: with four floats a slot, slot 3 starts at 12. The sign is
    // tested before the unsigned cast, and a range that does not fit is dropped whole: in an array
    // of 200, index 199 with two values writes neither.
    if (index < 0 || std::size_t(index) + values.size() > array.size()) return;
    std::copy(values.begin(), values.end(), array.begin() + index);
    sheet.SetFloatArray(propertyId, std::move(array));
    renderer->SetPropertyBlock(*_meshBakerMpb);
}

float EntityEffects::GetMeshBakerArray(std::int32_t propertyId, std::int32_t index) const {
    Engine::Renderer* renderer = _meshBakerRenderer.get();
    if (!renderer || !_meshBakerMpb) return 0;
    // Though const, this refills the shared block, so pending edits in it are discarded.
    renderer->GetPropertyBlock(*_meshBakerMpb);
    const std::vector<float>* array = _meshBakerMpb->values().FindFloatArray(propertyId);
    if (!array || index < 0 || std::size_t(index) >= array->size()) return 0;
    return (*array)[std::size_t(index)];
}

void EntityEffects::OnShow(std::int32_t layer) {
    MeshBakerInstance* instance = _meshBakerInstance.get();
    if (!instance) return;
    // The renderer object is shared by the group, so the entity shown last decides the layer for
    // all of it.
    if (Engine::SceneObject* renderer = instance->rendererObj.get()) renderer->SetLayer(layer);
}

void EntityEffects::OnHide() {
    MeshBakerInstance* instance = _meshBakerInstance.get();
    if (!instance) return;
    Engine::Transform& transform = *_entity.transform();
    // If the group is gone the instance keeps its parent, but it is still moved to the hide
    // position. The position is set after the parent, so reparenting cannot shift it.
    if (MeshBakerAsset* group = instance->refInstance.get()) transform.SetParent(group->transform());
    transform.SetPosition(MeshBakerAsset::hidePosition);
}

}  // namespace JovScripts::Logic::Battle
