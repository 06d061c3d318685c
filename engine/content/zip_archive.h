#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

struct zip;

namespace Engine {

/// A read-only ZIP archive: a whole file, a window of a larger file, or bytes in memory. Any thread may read; reads
/// are serialized inside. Each instance has its own file handle, so one file can be open many times at once.
class ZipArchive {
public:
    /// Opens the archive that starts `offset` bytes into `path` and runs to the end of the file. A missing, truncated
    /// or damaged archive gives null and a reason.
    static std::unique_ptr<ZipArchive> OpenFile(const std::filesystem::path& path, std::uint64_t offset,
                                                std::string& reason);
    static std::unique_ptr<ZipArchive> OpenMemory(Bytes bytes, std::string& reason);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /// Bounds far above any real bundle (the largest entries, videos, take tens of megabytes): an archive with more
    /// entries does not open, and an entry that states a larger size is refused before anything is inflated.
    static constexpr std::size_t maxEntries = 1 << 17;
    static constexpr std::uint64_t maxEntrySize = 256ull << 20;

    /// The file entries' full paths in archive order; folder entries are left out.
    const std::vector<std::string>& entries() const { return _entries; }
    std::optional<std::size_t> Find(std::string_view path) const;
    /// The entry's bytes, checked against its CRC. Throws an `Error` when the data is damaged or larger than
    /// `maxEntrySize`.
    Bytes Read(std::size_t entry) const;

private:
    ZipArchive(zip* archive, Bytes memory, std::string& reason);

    mutable std::mutex _mutex;
    zip* _archive;
    Bytes _memory;  // Backs an archive opened from memory.
    std::vector<std::string> _entries;
    std::vector<std::uint64_t> _zipIndex;  // Of each entry, in the archive.
};

}  // namespace Engine
