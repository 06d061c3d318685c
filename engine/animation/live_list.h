#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

/// The live components of one class that a frame phase steps. Stepping walks a snapshot that holds each item, so a
/// callback may destroy, disable or add components; items that stopped being live are skipped. The snapshot keeps
/// its capacity, so a steady frame allocates nothing.
template <class T>
class LiveList {
public:
    void Add(T* item) { _items.push_back(item); }
    void Remove(T* item) {
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (found != _items.end()) _items.erase(found);
    }
    std::size_t size() const { return _items.size(); }

    template <class F>
    void Each(F&& step) {
        _snapshot.assign(_items.begin(), _items.end());
        for (std::size_t i = 0; i < _snapshot.size(); ++i) {
            T* item = _snapshot[i].get();
            if (!item->destroyed() && item->live()) step(*item);
        }
        _snapshot.clear();
    }

private:
    std::vector<T*> _items;
    std::vector<Ref<T>> _snapshot;
};

}  // namespace Engine
