#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

/// A hash map that enumerates in insertion order. Setting an existing key replaces the value in its place; erasing
/// keeps the order of the rest.
///
/// Entries sit in a vector, looked up through a hash index. An erased entry leaves a hole that iteration skips; holes
/// are squeezed out on a later insertion once they outnumber the entries. So erasing never invalidates iterators to
/// other entries, while inserting may, as with a vector.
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

    std::size_t size() const { return _index.size(); }
    bool empty() const { return _index.empty(); }

    iterator begin() { return {&_slots, 0}; }
    iterator end() { return {&_slots, _slots.size()}; }
    const_iterator begin() const { return {&_slots, 0}; }
    const_iterator end() const { return {&_slots, _slots.size()}; }

    iterator find(const Key& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : iterator(&_slots, found->second);
    }
    const_iterator find(const Key& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : const_iterator(&_slots, found->second);
    }
    bool contains(const Key& key) const { return _index.contains(key); }

    /// The value of `key`, or null.
    Mapped* Find(const Key& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_slots[found->second]->second;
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
        _slots[found->second].reset();
        _index.erase(found);
        return true;
    }
    /// Erases the entry at `position` and gives the next one.
    iterator erase(const_iterator position) {
        const std::size_t at = position._at;
        Erase((*_slots[at]).first);
        return iterator(&_slots, at + 1);
    }

    void clear() {
        _slots.clear();
        _index.clear();
    }
    void reserve(std::size_t count) {
        _slots.reserve(count);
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
    template <class Value>
    Mapped& Append(const Key& key, Value&& value) {
        if (_slots.size() >= 16 && _slots.size() - _index.size() > _index.size()) Compact();
        _index.emplace(key, _slots.size());
        return _slots.emplace_back(std::in_place, key, std::forward<Value>(value))->second;
    }

    void Compact() {
        std::vector<std::optional<Entry>> kept;
        kept.reserve(_index.size() * 2);
        for (std::optional<Entry>& slot : _slots) {
            if (!slot) continue;
            _index.find(slot->first)->second = kept.size();
            kept.emplace_back(std::in_place, slot->first, std::move(slot->second));
        }
        _slots = std::move(kept);
    }

    std::vector<std::optional<Entry>> _slots;
    std::unordered_map<Key, std::size_t, Hash, Equal> _index;
};

}  // namespace Engine
