#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {

/// A hash map that enumerates in insertion order. Setting an existing key replaces the value in its place; erasing
/// keeps the order of the rest.
///
/// Entries sit in a vector, looked up through a hash index of their places, so each key is stored once. An erased
/// entry leaves a hole that iteration skips; holes are squeezed out on a later insertion once they outnumber the
/// entries. So erasing never invalidates iterators to other entries, while inserting may, as with a vector.
template <class Key, class Mapped, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class OrderedMap {
public:
    using Entry = std::pair<const Key, Mapped>;
    using value_type = Entry;

    template <bool constant>
    class Iterator {
    public:
        using Slots =
            std::conditional_t<constant, const std::vector<std::optional<Entry>>, std::vector<std::optional<Entry>>>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<constant, const Entry&, Entry&>;
        using pointer = std::conditional_t<constant, const Entry*, Entry*>;

        Iterator() = default;
        Iterator(Slots* slots, std::size_t at) : _slots(slots), _at(at) { SkipHoles(); }
        operator Iterator<true>() const { return {_slots, _at}; }

        reference operator*() const { return *(*_slots)[_at]; }
        pointer operator->() const { return &*(*_slots)[_at]; }
        Iterator& operator++() {
            ++_at;
            SkipHoles();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }

    private:
        friend class OrderedMap;
        void SkipHoles() {
            while (_at < _slots->size() && !(*_slots)[_at]) ++_at;
        }
        Slots* _slots = nullptr;
        std::size_t _at = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) { *this = other; }
    /// Leaves `other` empty.
    OrderedMap(OrderedMap&& other) { *this = std::move(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this == &other) return *this;
        clear();
        reserve(other.size());
        for (const Entry& entry : other) Append(entry.first, entry.second);
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) {
        // The entries and their index travel together, so the index keeps reading the right entries.
        _slots.swap(other._slots);
        _index.swap(other._index);
        other.clear();
        return *this;
    }

    std::size_t size() const { return _index.size(); }
    bool empty() const { return _index.empty(); }

    iterator begin() { return {&Slots(), 0}; }
    iterator end() { return {&Slots(), Slots().size()}; }
    const_iterator begin() const { return {&Slots(), 0}; }
    const_iterator end() const { return {&Slots(), Slots().size()}; }

    iterator find(const Key& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : iterator(&Slots(), found->at);
    }
    const_iterator find(const Key& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : const_iterator(&Slots(), found->at);
    }
    bool contains(const Key& key) const { return _index.find(key) != _index.end(); }

    /// The value of `key`, or null.
    Mapped* Find(const Key& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &Slots()[found->at]->second;
    }
    const Mapped* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    /// Adds `key` at the end or replaces its value in place. True when the key is new.
    template <class Value>
    bool Set(const Key& key, Value&& value) {
        if (Mapped* existing = Find(key)) {
            *existing = std::forward<Value>(value);
            return false;
        }
        Append(key, std::forward<Value>(value));
        return true;
    }

    /// The value of `key`, added at the end with a default value when it is new.
    Mapped& operator[](const Key& key) {
        if (Mapped* existing = Find(key)) return *existing;
        return Append(key, Mapped());
    }

    /// True when the key was there.
    bool Erase(const Key& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) return false;
        const std::size_t at = found->at;
        _index.erase(found);  // Before the slot, which the index reads its key from.
        Slots()[at].reset();
        return true;
    }
    /// Erases the entry at `position` and gives the next one.
    iterator erase(const_iterator position) {
        const std::size_t at = position._at;
        Erase((*Slots()[at]).first);
        return iterator(&Slots(), at + 1);
    }

    void clear() {
        _index.clear();
        Slots().clear();
    }
    void reserve(std::size_t count) {
        Slots().reserve(count);
        _index.reserve(count);
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size()) return false;
        auto other = b.begin();
        for (const Entry& entry : a) {
            if (!Equal()(entry.first, other->first) || !(entry.second == other->second)) return false;
            ++other;
        }
        return true;
    }

private:
    using Slot = std::optional<Entry>;
    struct Place {
        std::size_t at;
    };
    // The index hashes and compares places through the entries' keys; it also takes a key itself for lookups.
    struct PlaceHash {
        using is_transparent = void;
        const std::vector<Slot>* slots;
        std::size_t operator()(const Place& place) const { return Hash()((*slots)[place.at]->first); }
        std::size_t operator()(const Key& key) const { return Hash()(key); }
    };
    struct PlaceEqual {
        using is_transparent = void;
        const std::vector<Slot>* slots;
        const Key& KeyOf(const Place& place) const { return (*slots)[place.at]->first; }
        bool operator()(const Place& a, const Place& b) const { return a.at == b.at; }
        bool operator()(const Key& a, const Place& b) const { return Equal()(a, KeyOf(b)); }
        bool operator()(const Place& a, const Key& b) const { return Equal()(KeyOf(a), b); }
    };

    std::vector<Slot>& Slots() { return *_slots; }
    const std::vector<Slot>& Slots() const { return *_slots; }

    template <class Value>
    Mapped& Append(const Key& key, Value&& value) {
        if (Slots().size() >= 16 && Slots().size() - _index.size() > _index.size()) Compact();
        Slot& slot = Slots().emplace_back(std::in_place, key, std::forward<Value>(value));
        _index.insert(Place{Slots().size() - 1});
        return slot->second;
    }

    void Compact() {
        std::vector<Slot> kept;
        kept.reserve(_index.size() * 2);
        for (Slot& slot : Slots()) {
            if (slot) kept.emplace_back(std::in_place, slot->first, std::move(slot->second));
        }
        _index.clear();
        Slots() = std::move(kept);
        for (std::size_t at = 0; at < Slots().size(); ++at) _index.insert(Place{at});
    }

    // On the heap, so that the index's view of it survives moving the map.
    std::unique_ptr<std::vector<Slot>> _slots = std::make_unique<std::vector<Slot>>();
    std::unordered_set<Place, PlaceHash, PlaceEqual> _index{0, PlaceHash{_slots.get()}, PlaceEqual{_slots.get()}};
};

}  // namespace Engine
