/*
 * Keeps transforms in order, each storing its own position so that removal needs no search.
 * Removing from the middle leaves a null; inserting or asking for an index closes such gaps first,
 * because both need dense positions.
 */
#include "engine/scene/child_list.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace Engine::Detail {

void ChildList::Append(Transform& child) {
    child._index = entries.size();
    entries.push_back(&child);
}

void ChildList::Insert(Transform& child, std::size_t index) {
    Compact();
    index = std::min(index, entries.size());
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), &child);
    for (std::size_t i = index; i < entries.size(); ++i) entries[i]->_index = i;
}

void ChildList::Remove(Transform& child) {
    const std::size_t index = child._index;
    // The index may be left from an earlier membership, so the slot must hold this very child.
    if (index >= entries.size() || entries[index] != &child) return;
    if (index + 1 == entries.size()) {
        entries.pop_back();
        // Removing C from [A, null, C] leaves [A], with `gaps` back at 0.
        while (!entries.empty() && !entries.back()) {
            entries.pop_back();
            --gaps;
        }
    } else {
        entries[index] = nullptr;
        ++gaps;
    }
}

std::size_t ChildList::IndexOf(Transform& child) {
    Compact();
    return child._index;
}

void ChildList::Compact() {
    if (!gaps) return;
    std::size_t kept = 0;
    for (Transform* entry : entries) {
        if (!entry) continue;
        entry->_index = kept;
        entries[kept++] = entry;
    }
    entries.resize(kept);
    gaps = 0;
}

}  // namespace Engine::Detail
