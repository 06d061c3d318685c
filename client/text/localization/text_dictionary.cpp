/*
 * Stores rows in a vector and finds them through a hash index with linear probing. Lookups and
 * insertions both go through Probe, which relies on at least one free slot to stop, so the index
 * grows before a new row would fill it beyond three quarters. Row numbers stay valid as the table
 * grows, until clear.
 */
#include "client/text/localization/text_dictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace GameFrameWork {
namespace {

constexpr std::size_t smallestIndex = 16;

}  // namespace

std::uint32_t TextDictionary::Hash(std::string_view key) { return std::uint32_t(std::hash<std::string_view>{}(key)); }

void TextDictionary::reserve(std::size_t rows) {
    _rows.reserve(rows);
    // Rounds up the slots needed at three quarters full: 12 rows give 50 / 3 = 16 slots, 13 give
    // 54 / 3 = 18 and so 32.
    const std::size_t slots = std::bit_ceil(std::max(smallestIndex, (4 * rows + 2) / 3));
    if (slots > _slots.size()) Rebuild(slots);
}

void TextDictionary::clear() {
    _rows.clear();
    _slots.clear();
}

std::size_t TextDictionary::Probe(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = _slots[at];
        if (slot.row == 0 || (slot.hash == hash && _rows[slot.row - 1].first == key)) return at;
    }
}

void TextDictionary::Rebuild(std::size_t slots) {
    std::vector<Slot> index(slots);
    const std::size_t mask = slots - 1;
    // Keys are already distinct, so the stored hashes suffice and no key is read.
    for (const Slot& slot : _slots) {
        if (slot.row == 0) continue;
        std::size_t at = slot.hash & mask;
        while (index[at].row != 0) at = (at + 1) & mask;
        index[at] = slot;
    }
    _slots = std::move(index);
}

const TextDictionary::Row* TextDictionary::find(std::string_view key) const {
    // Probe's mask needs at least one slot; a new or cleared dictionary has none.
    if (_slots.empty()) return nullptr;
    const Slot& slot = _slots[Probe(key, Hash(key))];
    return slot.row == 0 ? nullptr : &_rows[slot.row - 1];
}

std::pair<std::size_t, bool> TextDictionary::try_emplace(std::string_view key) {
    const std::uint32_t hash = Hash(key);
    std::size_t at = 0;
    if (!_slots.empty()) {
        at = Probe(key, hash);
        if (_slots[at].row != 0) return {_slots[at].row - 1, false};
    }
    if (_rows.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
        throw std::length_error("a text dictionary holds fewer than 2^32 rows");
    // With 16 slots the 13th row triggers growth, as 4 * 13 exceeds 3 * 16. The new mask moves the
    // slots, so the key has to be probed again.
    if (4 * (_rows.size() + 1) > 3 * _slots.size()) {
        Rebuild(std::max(smallestIndex, 2 * _slots.size()));
        at = Probe(key, hash);
    }
    _rows.emplace_back(Store(key), std::string_view());
    _slots[at] = {std::uint32_t(_rows.size()), hash};
    return {_rows.size() - 1, true};
}

std::string_view TextDictionary::Store(std::string_view text) {
    if (text.empty()) return {};
    // The built-in comparison of pointers into different buffers has no specified result;
    // std::less_equal gives a total order.
    const std::less_equal<const char*> notAfter;
    for (const Engine::Bytes& file : _files) {
        const char* const first = reinterpret_cast<const char*>(file.data());
        if (notAfter(first, text.data()) && notAfter(text.data() + text.size(), first + file.size())) return text;
    }
    char* const chars = static_cast<char*>(_arena.allocate(text.size(), 1));
    std::memcpy(chars, text.data(), text.size());
    return {chars, text.size()};
}

void TextDictionary::SetText(std::size_t row, std::string_view text) { _rows[row].second = Store(text); }

}  // namespace GameFrameWork
