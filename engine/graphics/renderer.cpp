/*
 * Keeps the list of enabled renderers, their material slots and visibility, and merges baked
 * lighting into the values they draw with. Drawing takes its values from `values()`, which by
 * default passes the property block through `LitValues`; that returns the block itself, or a
 * cached sheet with lighting added. Cameras mark what they drew with `MarkSeen`, and `EndFrame`
 * turns those marks into callbacks, so it has to run after the frame's cameras.
 */
#include "engine/graphics/renderer.h"

#include "engine/base/console.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/lightmap_settings.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/reflection_probe.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// An exception derived from `std::exception` is logged and the remaining callbacks still run;
// anything else thrown passes through to the caller.
void Notify(std::vector<std::function<void(Renderer&)>>& callbacks, Renderer& renderer) {
    for (size_t i = 0; i < callbacks.size(); ++i) {
        try {
            callbacks[i](renderer);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
}
}  // namespace

const std::vector<Renderer*>& Renderer::all() { return liveRenderers(); }

void Renderer::OnEnable() {
    _index = liveRenderers().size();
    liveRenderers().push_back(this);
}

void Renderer::OnDisable() {
    std::vector<Renderer*>& renderers = liveRenderers();
    // Removes in constant time by moving the last renderer into the freed slot, so its `_index`
    // must be updated too. Disabling A in A, B, C leaves C, B, with C's index now 0. For the last
    // renderer, the move is onto itself.
    if (_index < renderers.size() && renderers[_index] == this) {
        renderers[_index] = renderers.back();
        renderers[_index]->_index = _index;
        renderers.pop_back();
    }
    _index = size_t(-1);
    // `EndFrame` walks only the live list and will no longer reach this renderer, so the change to
    // invisible is sent here.
    if (_visible) SetVisible(false);
}

Material* Renderer::sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].get(); }

void Renderer::SetSharedMaterial(Material* material) {
    // `_owned` can be shorter than `_materials`, so it is brought to the same length before slot 0
    // is written.
    _owned.resize(_materials.size(), false);
    if (_materials.empty()) {
        _materials.emplace_back(material);
        _owned.push_back(false);
    } else {
        _materials[0] = material;
        // Shared again, so the next `material()` makes a new copy, even if the material passed in
        // was this renderer's own.
        _owned[0] = false;
    }
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> result;
    for (const Ref<Material>& material : _materials) result.push_back(material.get());
    return result;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    _materials.assign(materials.begin(), materials.end());
    _owned.assign(materials.size(), false);
}

Material* Renderer::material() {
    if (_materials.empty() || !_materials[0]) return nullptr;
    _owned.resize(_materials.size(), false);  // A copy or a loaded file fills the materials alone: it owns none.
    if (!_owned[0]) {
        _materials[0] = MakeRef<Material>(*_materials[0]);
        _materials[0]->name += " (Instance)";
        _owned[0] = true;
    }
    return _materials[0].get();
}

std::vector<Material*> Renderer::materials() {
    _owned.resize(_materials.size(), false);
    std::vector<Material*> result;
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (_materials[i] && !_owned[i]) {
            _materials[i] = MakeRef<Material>(*_materials[i]);
            _materials[i]->name += " (Instance)";
            _owned[i] = true;
        }
        // Empty slots are returned as null, which keeps result indices equal to slot indices.
        result.push_back(_materials[i].get());
    }
    return result;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(_sortingLayer); }
void Renderer::SetSortingLayerName(std::string_view name) { _sortingLayer = SortingLayer::NameToID(name); }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block.values(); }
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block.values() = _block; }

// Builds the sheet in three steps: find which lighting applies, compare that with the last merge,
// and rebuild `_lit` only on a difference. The result points to `own` or to `_lit`, so a later
// call may change what an earlier pointer shows.
const PropertySheet* Renderer::LitValues(const PropertySheet* own) const {
    static const int colorId = PropertyToID("_LightmapColor"), dirId = PropertyToID("_LightmapDir"),
                     maskId = PropertyToID("_ShadowMask"), lightmapOnId = PropertyToID("_LightmapOn"),
                     shId = PropertyToID("_ProbeSH"), probeOnId = PropertyToID("_ProbeOn"),
                     cubeId = PropertyToID("_ReflectionCube"), reflectionOnId = PropertyToID("_ReflectionOn");
    const LightmapData* entry = LightmapSettings::Entry(lightmapIndex);
    const LightProbes* probes = LightmapSettings::lightProbes();
    // An empty probe set counts as none, so `Nearest` is not called on it.
    if (probes && probes->count() == 0) probes = nullptr;
    // Only the probes need the bounds; a scene without probes skips them.
    const bool placed = probes || ReflectionProbe::anyLive();
    const Vector3 centre = placed ? bounds().center : Vector3();
    const int probe = probes ? probes->Nearest(centre) : -1;
    const ReflectionProbe* reflection = placed ? ReflectionProbe::Containing(centre) : nullptr;
    if (!entry && probe < 0 && !reflection) return own;
    // Lists every input of the merge; a new input to the code below must be added here, or a stale
    // `_lit` would be returned after it changes.
    const LitKey key{own,
                     own ? own->version() : 0u,
                     LightmapSettings::version(),
                     probes ? probes->version() : 0u,
                     entry ? lightmapIndex : -1,
                     probe,
                     reflection ? reflection->bakedTexture.get() : nullptr};
    if (_litValid && key == _litKey) return &_lit;
    // Assignment replaces all old values, so lighting from the previous merge cannot linger, and
    // gives `_lit` a new version.
    _lit = own ? *own : PropertySheet();
    auto under = [&](int id, auto set) {
        if (!own || !own->Has(id)) set(id);  // The renderer's own block wins.
    };
    if (entry) {
        // Missing maps stay unset, for the shader's own default: a null texture would read as white.
        if (entry->lightmapColor) under(colorId, [&](int id) { _lit.SetTexture(id, entry->lightmapColor.get()); });
        if (entry->lightmapDir && LightmapSettings::lightmapsMode() == LightmapsMode::CombinedDirectional)
            under(dirId, [&](int id) { _lit.SetTexture(id, entry->lightmapDir.get()); });
        if (entry->shadowMask) under(maskId, [&](int id) { _lit.SetTexture(id, entry->shadowMask.get()); });
        under(lightmapOnId, [&](int id) { _lit.SetFloat(id, 1); });
    }
    if (probe >= 0) {
        const SphericalHarmonicsL2& sh = probes->probe(probe);
        std::vector<Vector4> coefficients(SphericalHarmonicsL2::coefficientCount);
        // Coefficient k of the three channels is packed into x, y and z of one vector; w is unused
        // and 0.
        for (int k = 0; k < SphericalHarmonicsL2::coefficientCount; ++k)
            coefficients[size_t(k)] = Vector4(sh.Get(0, k), sh.Get(1, k), sh.Get(2, k), 0);
        under(shId, [&](int id) { _lit.SetVectorArray(id, std::move(coefficients)); });
        under(probeOnId, [&](int id) { _lit.SetFloat(id, 1); });
    }
    if (reflection) {
        under(cubeId, [&](int id) { _lit.SetTexture(id, reflection->bakedTexture.get()); });
        under(reflectionOnId, [&](int id) { _lit.SetFloat(id, 1); });
    }
    _litKey = key;
    _litValid = true;
    return &_lit;
}

Matrix4x4 Renderer::PartMatrix() const { return transform()->localToWorldMatrix(); }

bool Renderer::Prepare(int index, Prepared& out) const {
    int subMesh = 0;
    Mesh* mesh = PartMesh(index, subMesh);
    if (!mesh || mesh->destroyed()) return false;
    // `values` is stored as a pointer, not a copy, so the sheet behind it has to outlive the use
    // of `out`.
    out = {mesh, subMesh, PartMatrix(), values(), lightmapScaleOffset};
    return true;
}

void Renderer::Draw(int index, Material& material, const Camera&) {
    int subMesh = 0;
    Mesh* mesh = PartMesh(index, subMesh);
    if (!mesh || mesh->destroyed()) return;
    Graphics::DrawMesh(*mesh, PartMatrix(), material, subMesh, values(), -1, lightmapScaleOffset);
}

void Renderer::WillRender() {
    if (onWillRender.empty()) return;
    // A callback may drop the last other reference to this renderer; this one keeps it alive until
    // the list has run.
    Ref<Renderer> keep(this);
    Notify(onWillRender, *this);
}

void Renderer::SetVisible(bool visible) {
    // Set before the callbacks, so they read the new state from `isVisible`, and one that disables
    // the renderer on becoming visible makes `OnDisable` send the matching invisible notice.
    _visible = visible;
    Ref<Renderer> keep(this);
    Notify(visible ? onBecameVisible : onBecameInvisible, *this);
    if (SceneObject* owner = object())
        owner->SendMessage(visible ? "OnBecameVisible" : "OnBecameInvisible", {},
                           SendMessageOptions::DontRequireReceiver);
}

void Renderer::EndFrame() {
    std::vector<Renderer*>& renderers = liveRenderers();
    // The size is read again each round because callbacks may enable or disable renderers and so
    // change the list.
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i];
        // Reading the mark also clears it, so each frame starts unseen; callbacks are sent only
        // when the state differs from the last one.
        const bool seen = std::exchange(renderer->_seen, false);
        if (seen != renderer->_visible) renderer->SetVisible(seen);
    }
}

}  // namespace Engine
