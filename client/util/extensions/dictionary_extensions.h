#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "client/util/pools/toollib_pools.h"
#include "engine/base/error.h"
#include "engine/base/random.h"

// Short forms for maps (anything shaped like std::unordered_map) and lists (std::vector). Each family keeps the
// namespace its callers know it by.

/// Lookups with a default, stack use of a list, bulk insertion.
struct DictionaryExtension {
    template <class Map, class Key>
    static typename Map::mapped_type TryGet(const Map& dict, const Key& key) {
        const auto found = dict.find(key);
        return found == dict.end() ? typename Map::mapped_type{} : found->second;
    }

    /// Sets each pair in order; a present key is replaced only with `replaceExisted`.
    template <class Map, class Pairs>
    static Map& AddRange(Map& dict, const Pairs& values, bool replaceExisted) {
        for (const auto& [key, value] : values) {
            if (replaceExisted)
                dict.insert_or_assign(key, value);
            else
                dict.try_emplace(key, value);
        }
        return dict;
    }

    template <class T>
    static T Peek(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }

    /// Takes the last element off the list.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    /// Appends; a missing list stores nothing.
    template <class T>
    static void Push(std::vector<T>* list, T t) {
        if (list) list->push_back(std::move(t));
    }
};

namespace JovScripts::Logic {

struct DictionaryExtention {
    template <class Map, class Key>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const Key& key,
                                                  const typename Map::mapped_type& def) {
        const auto found = dict.find(key);
        return found == dict.end() ? def : found->second;
    }

    /// The value of `key`; a missing key gets `factory(key)`, called only then.
    template <class Map, class Factory>
    static typename Map::mapped_type& GetOrCreate(Map& dict, const typename Map::key_type& key, Factory&& factory) {
        if (const auto found = dict.find(key); found != dict.end()) return found->second;
        auto made = factory(key);
        const auto [placed, inserted] = dict.try_emplace(key, std::move(made));
        if (!inserted) throw Engine::Error("the key was added while its value was being made");
        return placed->second;
    }

    /// Adds `count` to the key's counter (or starts it there), wrapping on overflow.
    template <class Map>
        requires std::is_integral_v<typename Map::mapped_type>
    static void IncCount(Map& dic, const typename Map::key_type& key, typename Map::mapped_type count) {
        using V = typename Map::mapped_type;
        using U = std::make_unsigned_t<V>;
        auto [place, inserted] = dic.try_emplace(key, count);
        if (!inserted) place->second = static_cast<V>(static_cast<U>(place->second) + static_cast<U>(count));
    }

    template <class Map>
    static void IncValue(Map& dic, const typename Map::key_type& key, float value) {
        auto [place, inserted] = dic.try_emplace(key, value);
        if (!inserted) place->second += value;
    }
};

}  // namespace JovScripts::Logic

namespace GameTools::Utils {

/// The scratch list that `RemoveAll` copies the keys of a map with key type `T` into.
template <class T>
struct DicKeyList {
    static std::vector<T>& List() {
        static std::vector<T> list;
        return list;
    }
};

struct DictionaryExtentions {
    template <class Map, class Key>
    static typename Map::mapped_type Get(const Map& dict, const Key& key) {
        return GetOrDefault(dict, key, typename Map::mapped_type{});
    }

    template <class Map, class Key>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const Key& key,
                                                  const typename Map::mapped_type& def) {
        const auto found = dict.find(key);
        return found == dict.end() ? def : found->second;
    }

    /// The value of `key`, a new default-made value inserted for a missing key.
    template <class Map>
    static typename Map::mapped_type& GetOrAdd(Map& dict, const typename Map::key_type& key) {
        return dict.try_emplace(key).first->second;
    }

    template <class Map, class Factory>
    static typename Map::mapped_type& GetOrAdd(Map& dict, const typename Map::key_type& key, Factory&& factory) {
        return JovScripts::Logic::DictionaryExtention::GetOrCreate(dict, key, std::forward<Factory>(factory));
    }

    template <class Map>
    static void AddOrSet(Map& dict, const typename Map::key_type& key, typename Map::mapped_type value) {
        dict.insert_or_assign(key, std::move(value));
    }

    /// Removes every pair the filter accepts; the walk goes over a copy of the keys.
    template <class Map, class Filter>
    static std::int32_t RemoveAll(Map& dic, Filter&& filter) {
        using K = typename Map::key_type;
        // The shared scratch list is borrowed, so a nested call for the same key type gets a list of its own.
        std::vector<K> keys = std::move(DicKeyList<K>::List());
        keys.clear();
        for (const auto& entry : dic) keys.push_back(entry.first);
        std::int32_t removed = 0;
        try {
            for (const K& key : keys) {
                const auto found = dic.find(key);
                if (found == dic.end()) throw Engine::Error("a key was removed while the map was being filtered");
                if (filter(key, found->second)) {
                    dic.erase(found);
                    ++removed;
                }
            }
        } catch (...) {
            DicKeyList<K>::List() = std::move(keys);
            throw;
        }
        DicKeyList<K>::List() = std::move(keys);
        return removed;
    }
};

struct ListExtentions {
    template <class T>
    static bool AddIfAbsent(std::vector<T>& list, const T& value) {
        if (std::find(list.begin(), list.end(), value) != list.end()) return false;
        list.push_back(value);
        return true;
    }

    /// The first element the predicate accepts, or else the factory's result, appended. A null element that the
    /// predicate accepts counts as a miss.
    template <class T, class Predicate, class Factory>
    static T GetOrAdd(std::vector<T>& list, Predicate&& predicate, Factory&& factory) {
        constexpr bool nullable = requires(const T& item) { static_cast<bool>(item); } && !std::is_arithmetic_v<T>;
        for (const T& item : list) {
            if (!predicate(item)) continue;
            if constexpr (nullable) {
                if (!item) break;
            }
            return item;
        }
        T made = factory();
        list.push_back(made);
        return made;
    }
};

}  // namespace GameTools::Utils

namespace ToolLib {

struct ListExtensions {
    /// Empties the list and keeps its capacity.
    template <class T>
    static void ClearFast(std::vector<T>& list) {
        list.clear();
    }

    /// A copy in an array claimed from the array pool interface; the caller owns it.
    template <class T>
    static std::vector<T> ToArrayFromPool(const std::vector<T>& list) {
        std::vector<T> array = ArrayPool<T>::ClaimWithExactLength(static_cast<std::int32_t>(list.size()));
        for (std::size_t i = list.size(); i-- > 0;) array[i] = list[i];
        return array;
    }
};

struct ExtMethods {
    /// Releases every element, then gives the list to the list pool interface, which empties it.
    template <class T>
    static void ReleaseRecursive(std::vector<T>& list) {
        for (auto& item : list) {
            if constexpr (requires { item->Release(); })
                item->Release();
            else
                item.Release();
        }
        ListPool<T>::Release(list);
    }

    /// Permutes in place with the engine's shared generator, from the end (Fisher-Yates).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t n = list.size(); n >= 2; --n) {
            const auto k = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(n)));
            T a = list[k];
            T b = list[n - 1];
            list[n - 1] = std::move(a);
            list[k] = std::move(b);
        }
    }
};

}  // namespace ToolLib
