#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/error.h"

namespace DataStructure {

/// An element that carries its own key.
template <class TKey>
class IUniqueID {
public:
    virtual ~IUniqueID() = default;
    virtual TKey UniqueID() const = 0;
};

/// Keyed elements in a dense list: iterate by position, look up, add and remove by key in constant time. A removal
/// moves the last element into the freed position, so the order is not kept.
///
/// `T` is the element (a value with `UniqueID()`) or a pointer-like holder of one (`Ref`, `shared_ptr`, raw).
template <class TKey, class T>
class IndexedSet {
public:
    /// The elements, densely packed. Changing it directly bypasses the key index.
    std::vector<T> List;

    std::int32_t Count() const { return static_cast<std::int32_t>(List.size()); }

    /// Appends `item`; a key already present is an error and changes nothing.
    void Add(const T& item) {
        const TKey key = KeyOf(item);
        if (_index.contains(key)) throw Engine::Error("the set already holds an element with this key");
        _index.emplace(key, static_cast<std::int32_t>(List.size()));
        List.push_back(item);
    }

    bool AddUnique(const T& item) {
        if (_index.contains(KeyOf(item))) return false;
        Add(item);
        return true;
    }

    /// Removes the element stored under `item`'s key (by key, not identity).
    bool Remove(const T& item) { return Remove(KeyOf(item)); }
    bool Remove(const TKey& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) return false;
        RemoveAt(found->second);
        return true;
    }

    void RemoveAt(std::int32_t index) {
        if (index < 0 || index >= Count()) throw Engine::Error("position {} is outside the set of {}", index, Count());
        _index.erase(KeyOf(List[static_cast<std::size_t>(index)]));
        const std::int32_t last = Count() - 1;
        if (index != last) {
            List[static_cast<std::size_t>(index)] = std::move(List.back());
            _index[KeyOf(List[static_cast<std::size_t>(index)])] = index;
        }
        List.pop_back();
    }

    void Clear() {
        List.clear();  // Keeps the capacity, as the list extensions' fast clear does.
        _index.clear();
    }

    bool TryGetValue(const TKey& key, T& value) const {
        const auto found = _index.find(key);
        if (found == _index.end()) {
            value = T{};
            return false;
        }
        value = List[static_cast<std::size_t>(found->second)];
        return true;
    }

    bool Contains(const T& item) const { return _index.contains(KeyOf(item)); }
    bool ContainsKey(const TKey& key) const { return _index.contains(key); }

    const T& operator[](const TKey& key) const {
        const auto found = _index.find(key);
        if (found == _index.end()) throw Engine::Error("the key is not in the set");
        return List[static_cast<std::size_t>(found->second)];
    }
    /// Replaces the element under `key`, or adds `value` as `AddUnique` does when the key is absent.
    void Set(const TKey& key, const T& value) {
        const auto found = _index.find(key);
        if (found == _index.end()) {
            AddUnique(value);
            return;
        }
        Replace(found->second, key, value);
    }

    void ReplaceOrAdd(const T& value) {
        const TKey key = KeyOf(value);
        const auto found = _index.find(key);
        if (found == _index.end()) {
            AddUnique(value);
            return;
        }
        Replace(found->second, key, value);
    }

    /// The key index, for checks.
    const std::unordered_map<TKey, std::int32_t>& Index() const { return _index; }

private:
    static TKey KeyOf(const T& item) {
        if constexpr (requires { item.UniqueID(); }) {
            return item.UniqueID();
        } else {
            if (!item) throw Engine::Error("a missing element has no key");
            return item->UniqueID();
        }
    }

    void Replace(std::int32_t position, const TKey& key, const T& value) {
        _index.erase(KeyOf(List[static_cast<std::size_t>(position)]));
        List[static_cast<std::size_t>(position)] = value;
        _index[key] = position;
    }

    std::unordered_map<TKey, std::int32_t> _index;
};

}  // namespace DataStructure
