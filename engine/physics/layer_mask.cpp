/*
 * Keeps one shared table of 32 layer names, filled with the built-in ones on first use, and
 * searches it in layer order to turn names into layer numbers and bit masks.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/base/error.h"

namespace Engine {
namespace {

std::array<std::string, LayerMask::count>& Names() {
    static std::array<std::string, LayerMask::count> names;
    static bool ready = false;
    if (!ready) {
        // Set before the call because Reset() itself comes back through Names(); with the flag
        // still false the two would recurse without end.
        ready = true;
        LayerMask::Reset();
    }
    return names;
}

}  // namespace

void LayerMask::Reset() {
    auto& names = Names();
    names.fill({});
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[ignoreRaycastLayer] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 after a reset.
    if (name.empty()) return -1;
    for (int layer = 0; layer < count; ++layer)
        if (names[layer] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < count ? Names()[layer] : std::string(); }

std::int32_t LayerMask::GetMask(std::span<const Value> names) {
    std::uint32_t mask = 0;
    for (const Value& name : names) {
        const int layer = NameToLayer(name.AsText());
        // Unsigned, so that bit 31 can be set too. "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<std::int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= count) throw Error("a layer is 0 to 31, not {}", layer);
    Names()[layer] = std::move(name);
}

}  // namespace Engine
