#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/object.h"
#include "engine/reflect/type_builder.h"

namespace GameFrameWork {

/// A map a component can keep in a saved field. Only the parallel lists `keys()` and `values()` are saved; the
/// engine calls `OnBeforeSerialize` before it writes them and `OnAfterDeserialize` after it has read them.
///
/// Keys that cannot enter the map when it loads (a missing key, or one repeated in the key list) are set aside and
/// written back at the end of every later save, each with the default value, so they stay in the saved data.
/// Writes, `TryGetValue` and `CopyTo` take a private lock; the plain reads and the enumeration take none.
/// Entries enumerate in the order they were added.
template <class K, class V>
class SerializableDictionary : public Engine::Object {
public:
    using Pair = std::pair<K, V>;

    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary& other)
        : Engine::Object(other),
          _keys(other._keys),
          _values(other._values),
          _tempKeys(other._tempKeys),
          _entries(other._entries) {}

    /// The value of `key`; a missing key is an error.
    const V& operator[](const K& key) const {
        const Pair* found = Find(key);
        if (!found) throw Engine::Error("the key is not in the dictionary");
        return found->second;
    }
    /// Adds the key or replaces its value.
    void Set(const K& key, V value) {
        CheckKey(key);
        std::lock_guard lock(_syncRoot);
        if (Pair* found = Find(key))
            found->second = std::move(value);
        else
            _entries.emplace_back(key, std::move(value));
    }

    std::vector<K> Keys() const {
        std::lock_guard lock(_syncRoot);
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const Pair& entry : _entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::lock_guard lock(_syncRoot);
        std::vector<V> values;
        values.reserve(_entries.size());
        for (const Pair& entry : _entries) values.push_back(entry.second);
        return values;
    }

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    /// A present key is an error and keeps its value.
    void Add(const K& key, V value) {
        CheckKey(key);
        std::lock_guard lock(_syncRoot);
        if (Find(key)) throw Engine::Error("the key is already in the dictionary");
        _entries.emplace_back(key, std::move(value));
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    bool TryGetValue(const K& key, V& value) const {
        CheckKey(key);
        std::lock_guard lock(_syncRoot);
        const Pair* found = Find(key);
        value = found ? found->second : V{};
        return found != nullptr;
    }

    std::int32_t Count() const { return static_cast<std::int32_t>(_entries.size()); }
    bool IsReadOnly() const { return false; }

    /// Empties the map only: the set-aside keys and the saved lists stay.
    void Clear() {
        std::lock_guard lock(_syncRoot);
        _entries.clear();
    }

    bool Contains(const Pair& pair) const {
        CheckKey(pair.first);
        const Pair* found = Find(pair.first);
        return found && found->second == pair.second;
    }

    /// Copies every entry into `array` from `index`; bad arguments copy nothing.
    void CopyTo(std::span<Pair> array, std::int32_t index) const {
        std::lock_guard lock(_syncRoot);
        if (index < 0 || static_cast<std::size_t>(index) > array.size())
            throw Engine::Error("start index {} is outside an array of {}", index, array.size());
        if (array.size() - static_cast<std::size_t>(index) < _entries.size())
            throw Engine::Error("an array of {} from {} cannot take {} entries", array.size(), index, _entries.size());
        for (std::size_t i = 0; i < _entries.size(); ++i) array[static_cast<std::size_t>(index) + i] = _entries[i];
    }

    /// Removes the key only when its value equals the pair's.
    bool Remove(const Pair& pair) {
        CheckKey(pair.first);
        std::lock_guard lock(_syncRoot);
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == pair.first) {
                if (!(it->second == pair.second)) return false;
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    bool Remove(const K& key) {
        CheckKey(key);
        std::lock_guard lock(_syncRoot);
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == key) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    /// Rebuilds the saved lists: the entries in order, then the set-aside keys with the default value.
    void OnBeforeSerialize() {
        const std::vector<K> keys = Keys();
        _keys.clear();
        _values.clear();
        _keys.reserve(keys.size() + _tempKeys.size());
        _values.reserve(keys.size() + _tempKeys.size());
        for (const K& key : keys) {
            _keys.push_back(key);
            _values.push_back((*this)[key]);
        }
        for (const K& key : _tempKeys) {
            _keys.push_back(key);
            _values.push_back(CreatDefaultTValue());
        }
    }

    /// Rebuilds the map from the saved lists; the first occurrence of a key wins, the rest are set aside.
    void OnAfterDeserialize() {
        _tempKeys.clear();
        Clear();
        const std::vector<K> keys = _keys;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            V value = i < _values.size() ? _values[i] : CreatDefaultTValue();
            if (!IsNullKey(keys[i]) && !ContainsKey(keys[i]))
                Add(keys[i], std::move(value));
            else
                _tempKeys.push_back(keys[i]);
        }
    }

    // The saved lists, for the engine's loading and saving of the holder's fields.
    std::vector<K>& keys() { return _keys; }
    std::vector<V>& values() { return _values; }
    const std::vector<K>& tempKeys() const { return _tempKeys; }

    /// Describes a concrete map to the registry: the saved lists as private fields, the map's operations for scripts.
    template <class D>
    static void Describe(Engine::TypeBuilder<D>& type);

private:
    static bool IsNullKey(const K& key) {
        if constexpr (std::is_pointer_v<K> || requires { key.get(); })
            return !key;
        else
            return false;
    }
    static void CheckKey(const K& key) {
        if (IsNullKey(key)) throw Engine::Error("a dictionary key cannot be missing");
    }
    /// The empty text for text values, none for references, zero otherwise.
    static V CreatDefaultTValue() { return V{}; }

    const Pair* Find(const K& key) const {
        for (const Pair& entry : _entries)
            if (entry.first == key) return &entry;
        return nullptr;
    }
    Pair* Find(const K& key) { return const_cast<Pair*>(std::as_const(*this).Find(key)); }

    std::vector<K> _keys;
    std::vector<V> _values;
    std::vector<K> _tempKeys;
    mutable std::mutex _syncRoot;
    std::vector<Pair> _entries;
};

template <class K, class V>
template <class D>
void SerializableDictionary<K, V>::Describe(Engine::TypeBuilder<D>& type) {
    using Base = SerializableDictionary<K, V>;
    type.template Base<Engine::Object>()
        .template Constructor<>()
        .Private("_keys", static_cast<std::vector<K> D::*>(&Base::_keys))
        .Private("_values", static_cast<std::vector<V> D::*>(&Base::_values))
        .Property(
            "Count", +[](const D& map) { return map.Count(); })
        .Method(
            "ContainsKey", +[](const D& map, const K& key) { return map.ContainsKey(key); })
        .Method(
            "Add", +[](D& map, const K& key, const V& value) { map.Add(key, value); })
        .Method(
            "Remove", +[](D& map, const K& key) { return map.Remove(key); })
        .Method(
            "TryGetValue", +[](const D& map, const K& key, V& value) { return map.TryGetValue(key, value); })
        .Method(
            "Clear", +[](D& map) { map.Clear(); })
        .Property(
            "Keys", +[](const D& map) { return map.Keys(); })
        .Property(
            "Values", +[](const D& map) { return map.Values(); })
        .Method(
            "OnBeforeSerialize", +[](D& map) { map.OnBeforeSerialize(); })
        .Method(
            "OnAfterDeserialize", +[](D& map) { map.OnAfterDeserialize(); })
        .Indexer(
            +[](const D& map, const K& key) { return map[key]; },
            +[](D& map, const K& key, const V& value) { map.Set(key, value); });
}

}  // namespace GameFrameWork
