#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflect/list.h"

namespace Engine {

namespace Detail {

/// A hash map that enumerates in insertion order. Removal is linear in the size.
template <class K, class V, class Hash>
class InsertionOrderMap {
public:
    std::size_t size() const { return _entries.size(); }
    const std::pair<K, V>& at(std::size_t index) const { return _entries[index]; }
    std::pair<K, V>& at(std::size_t index) { return _entries[index]; }
    V* Find(const K& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    const V* Find(const K& key) const { return const_cast<InsertionOrderMap*>(this)->Find(key); }
    /// Adds or replaces; a replaced key keeps its place.
    void Set(const K& key, V value) {
        const auto [found, added] = _index.try_emplace(key, _entries.size());  // One hash for both cases.
        if (!added) {
            _entries[found->second].second = std::move(value);
            return;
        }
        _entries.emplace_back(key, std::move(value));
    }
    bool Remove(const K& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) return false;
        const std::size_t position = found->second;
        _index.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [_, index] : _index) {
            if (index > position) --index;
        }
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<K, V>> _entries;
    std::unordered_map<K, std::size_t, Hash> _index;
};

template <class K>
using KeyHash = std::conditional_t<std::is_same_v<K, Value>, ValueHash, std::hash<K>>;

}  // namespace Detail

/// A map that C++ and scripts share live. Enumeration follows insertion order.
class IDictionary : public Object {
public:
    static void Reflect(TypeBuilder<IDictionary>& type);

    virtual std::int32_t Count() const = 0;
    /// The value at `key`; a `Hashtable` gives none for a missing key, a `Dictionary` throws.
    virtual Value Get(const Value& key) const = 0;
    /// Adds or replaces.
    virtual void Set(const Value& key, const Value& value) = 0;
    /// Adds; throws when the key is present.
    void Add(const Value& key, const Value& value);
    virtual bool TryGetValue(const Value& key, Value& value) const = 0;
    bool ContainsKey(const Value& key) const {
        Value ignored;
        return TryGetValue(key, ignored);
    }
    virtual bool Remove(const Value& key) = 0;
    virtual void Clear() = 0;
    /// The entry at `index` in enumeration order.
    virtual std::pair<Value, Value> EntryAt(std::int32_t index) const = 0;
    /// New lists of the keys and of the values, in enumeration order.
    Ref<ArrayList> Keys() const;
    Ref<ArrayList> Values() const;
    virtual const Type& keyType() const = 0;
    virtual const Type& valueType() const = 0;
    virtual Ref<IDictionary> MakeEmpty() const = 0;
    /// A copy whose container values are copied too.
    Ref<IDictionary> CloneDeep() const;

    /// A `Hashtable` filled from a Lua table, for a map parameter given a table.
    static Ref<Object> FromScript(const Value& table);
};

/// Values by keys of any kind: `Engine.Hashtable`. An int32 1 and an int64 1 are different keys.
class Hashtable final : public IDictionary {
public:
    static void Reflect(TypeBuilder<Hashtable>& type);

    std::int32_t Count() const override { return static_cast<std::int32_t>(_map.size()); }
    Value Get(const Value& key) const override;
    void Set(const Value& key, const Value& value) override;
    bool TryGetValue(const Value& key, Value& value) const override;
    bool Remove(const Value& key) override { return _map.Remove(key); }
    void Clear() override { _map.Clear(); }
    std::pair<Value, Value> EntryAt(std::int32_t index) const override;
    const Type& keyType() const override;
    const Type& valueType() const override;
    Ref<IDictionary> MakeEmpty() const override;

    static Ref<Object> FromScript(const Value& table);

    /// C++ enumeration: `for (const auto& [key, value] : table)`.
    auto begin() const { return _map.begin(); }
    auto end() const { return _map.end(); }

private:
    Detail::InsertionOrderMap<Value, Value, ValueHash> _map;
};

/// A map whose key and value types are chosen at run time, as scripts make them:
/// `Engine.Dictionary(Engine.String, Engine.Int32)`. What it stores is converted to those types.
class TypedDictionary final : public IDictionary {
public:
    TypedDictionary(const Type& keyType, const Type& valueType);

    std::int32_t Count() const override { return static_cast<std::int32_t>(_map.size()); }
    Value Get(const Value& key) const override;
    void Set(const Value& key, const Value& value) override;
    bool TryGetValue(const Value& key, Value& value) const override;
    bool Remove(const Value& key) override;
    void Clear() override { _map.Clear(); }
    std::pair<Value, Value> EntryAt(std::int32_t index) const override;
    const Type& keyType() const override { return _keyType; }
    const Type& valueType() const override { return _valueType; }
    Ref<IDictionary> MakeEmpty() const override;

private:
    const Type& _keyType;
    const Type& _valueType;
    Detail::InsertionOrderMap<Value, Value, ValueHash> _map;
};

/// A typed map; keys need `std::hash` (or are `Value`s).
template <class K, class V>
class Dictionary final : public IDictionary {
public:
    Dictionary() { Detail::SetCreatedType(*this, TypeOf<IDictionary>()); }

    std::int32_t Count() const override { return static_cast<std::int32_t>(map.size()); }
    Value Get(const Value& key) const override {
        Value found;
        if (!TryGetValue(key, found)) throw Error("the key is not in the dictionary");
        return found;
    }
    void Set(const Value& key, const Value& value) override { map.Set(FromValue<K>(key), FromValue<V>(value)); }
    bool TryGetValue(const Value& key, Value& value) const override {
        const V* found = map.Find(FromValue<K>(key));
        if (found) value = ToValue(*found);
        return found != nullptr;
    }
    bool Remove(const Value& key) override { return map.Remove(FromValue<K>(key)); }
    void Clear() override { map.Clear(); }
    std::pair<Value, Value> EntryAt(std::int32_t index) const override {
        const auto& entry = map.at(static_cast<std::size_t>(index));
        return {ToValue(entry.first), ToValue(entry.second)};
    }
    const Type& keyType() const override {
        return Detail::RegisteredType(Detail::FindRegistered(ConvertOf<K>::Key()), ConvertOf<K>::Key());
    }
    const Type& valueType() const override {
        return Detail::RegisteredType(Detail::FindRegistered(ConvertOf<V>::Key()), ConvertOf<V>::Key());
    }
    Ref<IDictionary> MakeEmpty() const override { return MakeRef<Dictionary<K, V>>(); }

    static Ref<Object> FromScript(const Value& table);

    Detail::InsertionOrderMap<K, V, Detail::KeyHash<K>> map;
};

/// Adds every pair of a Lua table to `map`.
void FillFromScript(IDictionary& map, const Value& table);

template <class K, class V>
Ref<Object> Dictionary<K, V>::FromScript(const Value& table) {
    Ref<Dictionary<K, V>> made = MakeRef<Dictionary<K, V>>();
    FillFromScript(*made, table);
    return made;
}

}  // namespace Engine
