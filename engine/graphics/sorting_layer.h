#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Named layers that order 2D renderers: a later layer draws over an earlier one. "Default" always exists, with
/// id 0 and value 0.
class SortingLayer {
public:
    /// Appends a layer after the others, or returns the id of the one with that name.
    static int Add(std::string_view name);
    /// 0 ("Default") for a name never added.
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    /// The layer's place in the order; 0 for an unknown id.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
    /// Forgets every layer but "Default".
    static void Reset();
};

}  // namespace Engine
