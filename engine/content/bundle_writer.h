#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/bytes.h"

namespace Engine {

/// Writes a bundle: a ZIP file whose entries carry one fixed time stamp, so that equal input gives equal bytes (and
/// equal MD5s) whenever and wherever it is written.
class BundleWriter {
public:
    enum class Order {
        Sorted,   ///< By path, byte-wise: the order entries were added does not matter.
        AsAdded,  ///< As added.
    };

    /// Adds an entry, or replaces the bytes of an entry with the same path. Paths use "/" and keep their case.
    /// Throws an `Error` for an empty path, one that starts with "/" or one with a "." or ".." segment.
    void Add(std::string path, Bytes bytes);
    void Add(std::string path, std::string_view text) { Add(std::move(path), ToBytes(text)); }
    std::size_t size() const { return _entries.size(); }

    /// The archive, deflated. Throws an `Error` when the archive cannot be made.
    Bytes Finish(Order order = Order::Sorted) const;
    /// Writes `Finish` to a file, replacing it.
    void Write(const std::filesystem::path& path, Order order = Order::Sorted) const;

private:
    struct Entry {
        std::string path;
        Bytes bytes;
    };
    std::vector<Entry> _entries;
};

}  // namespace Engine
