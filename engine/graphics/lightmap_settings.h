#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/graphics/light_probes.h"
#include "engine/graphics/texture.h"

namespace Engine {

/// One entry of the scene lightmap array: a colour texture, with an optional dominant-direction texture and shadow
/// mask.
class LightmapData final : public Object {
public:
    static void Reflect(TypeBuilder<LightmapData>& type);

    Ref<Texture> lightmapColor;
    Ref<Texture> lightmapDir;
    Ref<Texture> shadowMask;
};

enum class LightmapsMode { NonDirectional, CombinedDirectional };

/// The baked lighting of the loaded scenes: the lightmap array that renderers index with `lightmapIndex`, and the
/// light probes. A renderer whose index names an entry hands its textures to its materials as `_LightmapColor`,
/// `_LightmapDir` (in the combined-directional mode only) and `_ShadowMask`, with `_LightmapOn` 1 (and its
/// `lightmapScaleOffset` as `_LightmapST`); missing textures and any other index hand over nothing.
class LightmapSettings {
public:
    /// A copy of the array, entry by entry: change it and write it back with `SetLightmaps`.
    static std::vector<Ref<LightmapData>> lightmaps();
    /// Replaces the array with copies of the entries; a null entry becomes an empty one.
    static void SetLightmaps(const std::vector<Ref<LightmapData>>& entries);
    static int lightmapCount();
    /// The stored entry of `index` for drawing, or null outside the array.
    static const LightmapData* Entry(int index);

    static LightmapsMode lightmapsMode();
    static void SetLightmapsMode(LightmapsMode mode);

    static LightProbes* lightProbes();
    static void SetLightProbes(LightProbes* probes);

    /// Changes with every change of the array, the mode or the probes object.
    static uint32_t version();
};

}  // namespace Engine
