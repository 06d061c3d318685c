#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// The names of the 32 object layers, and masks made of them. Layers 0, 1, 2, 4 and 5 are named from the start
/// ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); a project names the others.
class LayerMask {
public:
    static void Reflect(TypeBuilder<LayerMask>& type);

    static constexpr int count = 32;
    static constexpr int ignoreRaycastLayer = 2;
    /// Every layer but "Ignore Raycast": what queries look at unless told otherwise.
    static constexpr std::int32_t defaultRaycastLayers = ~(1 << ignoreRaycastLayer);
    static constexpr std::int32_t allLayers = -1;

    /// -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    /// Empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::span<const Value> names);
    /// Names `layer` (0..31; else an Error). An empty name unnames it.
    static void SetLayerName(int layer, std::string name);
    /// Back to the built-in names.
    static void Reset();
};

}  // namespace Engine
