/*
 * Holds one process-wide record of baked lighting, read and replaced through static methods. The
 * lightmap array is copied on the way in and on the way out, while Entry exposes the stored object
 * for drawing. Setters raise a shared version, by which a reader can tell that something changed.
 */
#include "engine/graphics/lightmap_settings.h"

namespace Engine {
namespace {

struct Baked {
    std::vector<Ref<LightmapData>> lightmaps;
    LightmapsMode mode = LightmapsMode::NonDirectional;
    Ref<LightProbes> probes;
    uint32_t version = 1;
};

Baked& baked() {
    static Baked state;
    return state;
}

// Makes a new entry that refers to the same textures. A null entry yields an empty one, so the
// array keeps its length and later indices still match.
Ref<LightmapData> Copy(const LightmapData* entry) {
    Ref<LightmapData> made = MakeRef<LightmapData>();
    if (entry) {
        made->lightmapColor = entry->lightmapColor;
        made->lightmapDir = entry->lightmapDir;
        made->shadowMask = entry->shadowMask;
    }
    return made;
}

}  // namespace

std::vector<Ref<LightmapData>> LightmapSettings::lightmaps() {
    std::vector<Ref<LightmapData>> copy;
    for (const Ref<LightmapData>& entry : baked().lightmaps) copy.push_back(Copy(entry.get()));
    return copy;
}

void LightmapSettings::SetLightmaps(const std::vector<Ref<LightmapData>>& entries) {
    std::vector<Ref<LightmapData>> stored;
    // Storing copies means that a caller who edits its own entries afterwards cannot alter the
    // array without the version moving.
    for (const Ref<LightmapData>& entry : entries) stored.push_back(Copy(entry.get()));
    baked().lightmaps = std::move(stored);
    ++baked().version;
}

int LightmapSettings::lightmapCount() { return int(baked().lightmaps.size()); }

const LightmapData* LightmapSettings::Entry(int index) {
    const auto& lightmaps = baked().lightmaps;
    return index >= 0 && index < int(lightmaps.size()) ? lightmaps[size_t(index)].get() : nullptr;
}

LightmapsMode LightmapSettings::lightmapsMode() { return baked().mode; }
void LightmapSettings::SetLightmapsMode(LightmapsMode mode) {
    if (baked().mode == mode) return;
    baked().mode = mode;
    ++baked().version;
}

LightProbes* LightmapSettings::lightProbes() { return baked().probes.get(); }
void LightmapSettings::SetLightProbes(LightProbes* probes) {
    baked().probes = probes;
    // Rises even when the same object is set again; coefficients changed inside that object show
    // only in its own version.
    ++baked().version;
}

uint32_t LightmapSettings::version() { return baked().version; }

}  // namespace Engine
