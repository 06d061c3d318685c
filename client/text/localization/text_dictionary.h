#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"

namespace GameFrameWork {

/// Key to text, as a localization table holds it: the rows in the order their keys were first added, their characters
/// in a file the dictionary keeps or in an arena of its own, and an open-addressed index of row numbers. A table fills
/// it once from a file and drops it whole, so a row costs a place in two arrays rather than a node and copies of its
/// own, and a look-up reads one small array before the row it finds. Not thread-safe.
class TextDictionary {
public:
    /// Key and text. Both view the dictionary's memory, which lasts as long as the dictionary.
    using Row = std::pair<std::string_view, std::string_view>;
    using const_iterator = std::vector<Row>::const_iterator;

    TextDictionary() = default;
    TextDictionary(const TextDictionary&) = delete;
    TextDictionary& operator=(const TextDictionary&) = delete;

    std::size_t size() const { return _rows.size(); }
    bool empty() const { return _rows.empty(); }
    /// The rows in the order their keys were first added.
    const_iterator begin() const { return _rows.begin(); }
    const_iterator end() const { return _rows.end(); }

    /// Makes room for `rows` rows without growing the index.
    void reserve(std::size_t rows);
    /// Drops every row. Their characters stay until the dictionary ends, so a view taken before stays readable.
    void clear();

    /// The row of `key`, or none.
    const Row* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    /// The number of `key`'s row and true when the row was added here, with an empty text; the present row's number
    /// and false otherwise.
    std::pair<std::size_t, bool> try_emplace(std::string_view key);
    /// Sets the text of row number `row`, copying `text` into the dictionary unless it lies in a kept file.
    void SetText(std::size_t row, std::string_view text);
    /// Keeps `file` as long as the dictionary and gives it back, for the caller to edit in place before it hands views
    /// of it to `try_emplace` and `SetText`, which then use them where they lie instead of copying them.
    Engine::Bytes& Keep(Engine::Bytes file) { return _files.emplace_back(std::move(file)); }

private:
    /// A row's place in the index: its number plus one (0 when the slot is free) and its key's hash, which is compared
    /// before the key and spares re-hashing when the index grows.
    struct Slot {
        std::uint32_t row = 0;
        std::uint32_t hash = 0;
    };

    static std::uint32_t Hash(std::string_view key);
    /// `text` itself when it lies in a kept file, else a copy in the arena.
    std::string_view Store(std::string_view text);
    /// The slot holding `key`, or the free one where it would go; the index is never full.
    std::size_t Probe(std::string_view key, std::uint32_t hash) const;
    void Rebuild(std::size_t slots);

    std::pmr::monotonic_buffer_resource _arena;
    std::vector<Engine::Bytes> _files;
    std::vector<Row> _rows;
    std::vector<Slot> _slots;  // A power of two in size, at most three quarters full.
};

}  // namespace GameFrameWork
