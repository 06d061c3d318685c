#pragma once

#include <cstddef>
#include <vector>

namespace Engine {
class Transform;

namespace Detail {

/// The ordered children of a transform, or the roots of a scene. Removing leaves a gap that the next ordered read
/// closes, so tearing down many siblings costs one pass instead of one shift each.
struct ChildList {
    std::size_t size() const { return entries.size() - gaps; }
    bool empty() const { return size() == 0; }
    Transform& at(std::size_t index) {
        Compact();
        return *entries[index];
    }
    void Append(Transform& child);
    void Insert(Transform& child, std::size_t index);
    void Remove(Transform& child);
    std::size_t IndexOf(Transform& child);
    /// Closes the gaps and renumbers.
    void Compact();
    /// A copy of the members, for walks that may change the list.
    std::vector<Transform*> Snapshot() {
        Compact();
        return entries;
    }

    std::vector<Transform*> entries;
    std::size_t gaps = 0;
};

}  // namespace Detail
}  // namespace Engine
