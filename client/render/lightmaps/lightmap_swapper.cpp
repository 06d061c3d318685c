/*
 * Replaces one entry's colour texture in the scene's lightmaps and can put a saved one back; a
 * storage component grabs light probe coefficients and writes them over the scene's baked probes,
 * and a third component moves a baked texture to and from a reflection probe. Lightmaps and probes
 * are reached through the global LightmapSettings, so a change shows on everything that uses the
 * same entry or probe, not just on the component's own object.
 */
#include "client/render/lightmaps/lightmap_swapper.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

constexpr int coefficients = Engine::SphericalHarmonicsL2::coefficientCount;

// Rounds down to hundredths, towards minus infinity: 1.237 becomes 1.23 and -1.237 becomes -1.24.
float Floor2(float v) { return std::floor(v * 100) * 0.01f; }

}  // namespace

void SS_LightmapSwapper::OnEnable() {
    if (applyNewLightmapOnEnable && newLightmap) SwapLightmap();
}

void SS_LightmapSwapper::GetLightmapIndex() {
    if (Engine::Renderer* renderer = _ren.get()) {
        lightmapIndex = renderer->lightmapIndex;
        return;
    }
    for (auto* renderer : object()->GetComponentsInChildren<Engine::Renderer>()) {
        if (renderer->enabled() && renderer->lightmapIndex >= 0) {
            _ren = renderer;
            return;
        }
    }
}

void SS_LightmapSwapper::SaveLightmap() {
    GetLightmapIndex();
    // Without an entry at the index, the texture saved earlier is kept.
    if (const Engine::LightmapData* entry = Engine::LightmapSettings::Entry(lightmapIndex))
        savedLightmap = entry->lightmapColor;
}

void SS_LightmapSwapper::Write(Engine::Texture* texture, int index) {
    std::vector<Engine::Ref<Engine::LightmapData>> array = Engine::LightmapSettings::lightmaps();
    // An index outside the array, negative ones included, leaves the scene's lightmaps as they
    // are.
    if (index < 0 || index >= int(array.size())) return;
    array[size_t(index)]->lightmapColor = texture;
    Engine::LightmapSettings::SetLightmaps(array);
    _lightmaps = std::move(array);
}

void SS_LightmapSwapper::SwapLightmap(Engine::Texture* texture, int index) {
    // Saving has to come first: once Write has replaced the texture, the old one can no longer be
    // read from the entry.
    SaveLightmap();
    Write(texture, index);
}

void SS_LightmapSwapper::RestoreLightmap(Engine::Texture* texture, int index) { Write(texture, index); }

void SS_LightmapSwapper::SwapLightmap() {
    GetLightmapIndex();
    SwapLightmap(newLightmap.get(), lightmapIndex);
    if (SS_LightProbeStorage* storage = lpStorage.get()) storage->ApplyHarmonics();
}

void SS_LightmapSwapper::RestoreLightmap() {
    // With nothing saved there is nothing to put back; going on would write a null texture into
    // the entry.
    if (!savedLightmap) return;
    GetLightmapIndex();
    RestoreLightmap(savedLightmap.get(), lightmapIndex);
}

// Returns the first match in list order, or -1. Precision 0 asks for practically the same point,
// within about 0.00001. Any other value is a limit per axis, a box and not a sphere: with 0.05, an
// offset of (0.04, 0.04, 0.04) matches although its length is about 0.07. A negative precision
// matches nothing.
int SS_LightProbeStorage::GetHarmonicsIdByPosition(const std::vector<Engine::Vector3>& positions,
                                                   const Engine::Vector3& pos, float precision) {
    for (size_t i = 0; i < positions.size(); ++i) {
        const Engine::Vector3 d = positions[i] - pos;
        const bool match = precision == 0
                               ? d.sqrMagnitude() < 1e-10f
                               : std::abs(d.x) <= precision && std::abs(d.y) <= precision && std::abs(d.z) <= precision;
        if (match) return int(i);
    }
    return -1;
}

void SS_LightProbeStorage::OnEnable() {
    if (applyHarmonicsOnEnable) ApplyHarmonics();
}

void SS_LightProbeStorage::OnStart() {
    if (applyHarmonicsOnStart) ApplyHarmonics();
}

void SS_LightProbeStorage::GrabHarmonics() {
    if (!lightProbeComponent) lightProbeComponent = object()->GetComponent<Engine::LightProbeGroup>();
    const Engine::LightProbeGroup* group = lightProbeComponent.get();
    // Leaves before anything is cleared, so an object without a probe group keeps its earlier
    // grab.
    if (!group) return;
    const Engine::Vector3 origin = transform()->position();
    positions.clear();
    for (const Engine::Vector3& local : group->probePositions) {
        const Engine::Vector3 at = local + origin;
        // Flooring takes up to 0.01 off each axis, and precision has to cover that when these
        // points are compared with the scene's: 1.237 is stored as 1.23, which is found with
        // precision 0.01 but not with 0.
        positions.emplace_back(Floor2(at.x), Floor2(at.y), Floor2(at.z));
    }
    // One record per position, found or not, so that index i means the same probe in both lists.
    harmonics.assign(positions.size(), {});
    const Engine::LightProbes* scene = Engine::LightmapSettings::lightProbes();
    for (size_t i = 0; i < positions.size(); ++i) {
        // Without scene probes the index is -1, so the code below reaches scene only when it is
        // set.
        const int j = scene ? GetHarmonicsIdByPosition(scene->positions(), positions[i], precision) : -1;
        if (j < 0) {
            Engine::Console::LogWarning(fmt::format("Can't find harmonics #{}", i));
            continue;
        }
        const Engine::SphericalHarmonicsL2& sh = scene->probe(j);
        TCachedHarmonics& cached = harmonics[i];
        for (std::vector<float>* channel : {&cached.c1, &cached.c2, &cached.c3}) channel->assign(coefficients, 0);
        for (int k = 0; k < coefficients; ++k) {
            cached.c1[size_t(k)] = sh.Get(0, k);
            cached.c2[size_t(k)] = sh.Get(1, k);
            cached.c3[size_t(k)] = sh.Get(2, k);
        }
    }
    harmonicsCount = int(harmonics.size());
    Engine::Console::Log(fmt::format("Grabbed Harmonics {}", object()->name()));
}

void SS_LightProbeStorage::ApplyHarmonics() {
    if (harmonics.empty() || positions.empty()) {
        Engine::Console::LogWarning("Trying to apply uninitialized lightprobes!");
        return;
    }
    Engine::LightProbes* scene = Engine::LightmapSettings::lightProbes();
    // All changes go into this copy and are handed back in one call after the loop. Without scene
    // probes the copy and the position list are both empty, each lookup gives -1 and the copy is
    // never indexed.
    std::vector<Engine::SphericalHarmonicsL2> baked =
        scene ? scene->bakedProbes() : std::vector<Engine::SphericalHarmonicsL2>();
    const std::vector<Engine::Vector3> empty;
    const std::vector<Engine::Vector3>& scenePositions = scene ? scene->positions() : empty;
    // Records made together with the positions; a template may still carry fewer, or short ones.
    const size_t count = std::min(positions.size(), harmonics.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const int j = GetHarmonicsIdByPosition(scenePositions, positions[i], precision);
        if (j < 0) {
            Engine::Console::LogWarning(fmt::format("Can't find baked probe #{}", i));
            continue;
        }
        // A position without a record leaves its scene probe as it was.
        if (i >= count) continue;
        const TCachedHarmonics& cached = harmonics[i];
        if (cached.c1.size() < size_t(coefficients) || cached.c2.size() < size_t(coefficients) ||
            cached.c3.size() < size_t(coefficients)) {
            Engine::Console::LogWarning(fmt::format("The cached probe #{} has fewer than 9 coefficients", i));
            continue;
        }
        // The index was found among the scene's positions but is used on its probes, so both have
        // to be in the same order. Values are replaced, not accumulated: a cached 0.4 with
        // harmonicsMul 1.5 gives 0.6 however often this runs.
        Engine::SphericalHarmonicsL2& sh = baked[size_t(j)];
        for (int k = 0; k < coefficients; ++k) {
            sh.Set(0, k, cached.c1[size_t(k)] * harmonicsMul);
            sh.Set(1, k, cached.c2[size_t(k)] * harmonicsMul);
            sh.Set(2, k, cached.c3[size_t(k)] * harmonicsMul);
        }
    }
    if (scene) scene->SetBakedProbes(std::move(baked));
}

}  // namespace GameFrameWork

namespace Core::Utils::Lightmap {

void BakeReflectionProbe::OnEnable() {
    // Looked up first because LoadBakeTex works on the stored handle.
    _probe = object()->GetComponent<Engine::ReflectionProbe>();
    LoadBakeTex();
}

// Affects a probe in Baked mode only; an empty bakeTex leaves the probe's current texture in
// place.
void BakeReflectionProbe::LoadBakeTex() {
    Engine::ReflectionProbe* probe = _probe.get();
    if (probe && probe->mode == Engine::ReflectionProbeMode::Baked && bakeTex) probe->bakedTexture = bakeTex;
}

// The reverse of LoadBakeTex: it remembers the probe's texture, and an empty one does not wipe
// bakeTex.
void BakeReflectionProbe::BindingBakeTex() {
    Engine::ReflectionProbe* probe = _probe.get();
    if (probe && probe->mode == Engine::ReflectionProbeMode::Baked && probe->bakedTexture)
        bakeTex = probe->bakedTexture;
}

}  // namespace Core::Utils::Lightmap
