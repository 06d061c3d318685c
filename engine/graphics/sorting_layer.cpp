/*
 * Keeps the layer names in one process-wide list in which a layer's index is both its id and its
 * place in the drawing order.
 */
#include "engine/graphics/sorting_layer.h"

#include <vector>

namespace Engine {
namespace {
std::vector<std::string>& layers() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int SortingLayer::Add(std::string_view name) {
    std::vector<std::string>& names = layers();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    names.emplace_back(name);
    return int(names.size()) - 1;
}

int SortingLayer::NameToID(std::string_view name) {
    const std::vector<std::string>& names = layers();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    const std::vector<std::string>& names = layers();
    return id >= 0 && id < int(names.size()) ? names[id] : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) { return id >= 0 && id < int(layers().size()) ? id : 0; }

// Ids handed out earlier are reused: if "A" was 1, the first layer added after a reset also gets
// 1.
void SortingLayer::Reset() { layers().resize(1); }

}  // namespace Engine
