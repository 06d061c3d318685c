/*
 * Opens ZIP archives through libzip, from part of a file or from memory, and inflates single
 * entries after checking their stated sizes. Both ways of opening build a libzip source, turn it
 * into an archive and let the constructor list the file entries; failures up to there come back as
 * null and a reason, while reading throws. Callers use positions in that filtered list, which
 * `Read` translates to libzip's own indices. The list is fixed after construction, and a mutex
 * guards the libzip handle that reads share.
 */
#include "engine/content/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <system_error>

#include "engine/base/error.h"

namespace Engine {
namespace {

// Copies the message before `zip_error_fini`, which frees the storage the C string may point into.
// The error must not be used afterwards.
std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Takes the source in every case: libzip frees it on success, we do on failure.
zip* OpenSource(zip_source_t* source, std::string& reason) {
    zip_error_t error;
    zip_error_init(&error);
    // `ZIP_CHECKCONS` makes libzip compare the archive's headers with each other and refuse to
    // open it when they disagree.
    zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        reason = ErrorText(error);
        zip_source_free(source);
        return nullptr;
    }
    zip_error_fini(&error);
    return archive;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::filesystem::path& path, std::uint64_t offset,
                                                 std::string& reason) {
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) {
        reason = failure.message();
        return nullptr;
    }
    // Also keeps the unsigned subtraction below from wrapping. For a file of 100 bytes, offset 40
    // gives a window of 60, while offset 100 is refused because nothing would be left.
    if (offset >= size) {
        reason = fmt::format("offset {} lies beyond the file's {} bytes", offset, size);
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    // A window from the offset to the end: entry offsets inside it count from the window's start.
    zip_source_t* source =
        zip_source_file_create(path.c_str(), offset, static_cast<zip_int64_t>(size - offset), &error);
    if (!source) {
        reason = ErrorText(error);
        return nullptr;
    }
    zip_error_fini(&error);
    zip* archive = OpenSource(source, reason);
    if (!archive) return nullptr;
    // The constructor reports failure through `reason`, so `reason` must be empty on entry. When
    // it is filled, `made` goes out of scope and its destructor discards the archive.
    std::unique_ptr<ZipArchive> made(new ZipArchive(archive, {}, reason));
    if (!reason.empty()) return nullptr;
    return made;
}

std::unique_ptr<ZipArchive> ZipArchive::OpenMemory(Bytes bytes, std::string& reason) {
    if (bytes.empty()) {
        reason = "no data";
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It does not copy it either, so the bytes must
    // outlive the archive, which is why they move into the object below.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        reason = ErrorText(error);
        return nullptr;
    }
    zip_error_fini(&error);
    zip* archive = OpenSource(source, reason);
    if (!archive) return nullptr;
    // The buffer's storage does not move when the vector does.
    std::unique_ptr<ZipArchive> made(new ZipArchive(archive, std::move(bytes), reason));
    if (!reason.empty()) return nullptr;
    return made;
}

// Takes over `archive` before anything can fail, so an early return still leaves it to the
// destructor.
ZipArchive::ZipArchive(zip* archive, Bytes memory, std::string& reason)
    : _archive(archive), _memory(std::move(memory)) {
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    if (count > static_cast<zip_int64_t>(maxEntries)) {
        reason = fmt::format("it holds {} entries, more than the {} an archive may", count, maxEntries);
        return;
    }
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
        if (!name) {
            reason = fmt::format("entry {} has no readable name", index);
            return;
        }
        std::string path = name;
        // Skipping folders makes the two numberings differ: for "a/", "a/x.png", "b.txt" the
        // entries are 0 and 1 but `_zipIndex` holds 1 and 2. Both vectors must grow together.
        if (path.empty() || path.back() == '/') continue;
        _entries.push_back(std::move(path));
        _zipIndex.push_back(static_cast<std::uint64_t>(index));
    }
}

// Runs before the members are destroyed, so `_memory` is still there while libzip lets go of it.
// Discarding closes without writing.
ZipArchive::~ZipArchive() { zip_discard(_archive); }

// Compares whole paths exactly, case included, in a linear scan; of duplicates the first is found.
// The result is a position for `Read`, not libzip's index.
std::optional<std::size_t> ZipArchive::Find(std::string_view path) const {
    const auto found = std::find(_entries.begin(), _entries.end(), path);
    if (found == _entries.end()) return std::nullopt;
    return static_cast<std::size_t>(found - _entries.begin());
}

Bytes ZipArchive::Read(std::size_t entry) const {
    if (entry >= _entries.size()) throw Error("no entry {} in an archive of {}", entry, _entries.size());
    // A libzip archive must not be used by two threads at once, and its error text belongs to the
    // handle too, so the lock covers the whole read.
    const std::lock_guard lock(_mutex);
    const zip_uint64_t index = _zipIndex[entry];
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        throw Error("cannot read the size of {}: {}", _entries[entry], zip_strerror(_archive));
    }
    if (stat.size > maxEntrySize) {
        throw Error("{} is too large: it inflates to {} bytes, more than the {} an entry may", _entries[entry],
                    stat.size, maxEntrySize);
    }
    // Deflate expands at most about 1032 times and storing not at all: a larger stated size is damage, and must not
    // become an allocation.
    constexpr std::uint64_t deflateGrowth = 1032;
    if ((stat.valid & ZIP_STAT_COMP_SIZE) && (stat.valid & ZIP_STAT_COMP_METHOD)) {
        // Dividing avoids the overflow a multiplication could have. With 1000 deflated bytes, a
        // stated 1,032,000 gives 1000 and passes, while 1,033,032 gives 1001 and is refused.
        // Stored data must match exactly; for other methods `maxEntrySize` is the one bound here.
        const bool tooLarge = stat.comp_method == ZIP_CM_STORE     ? stat.size != stat.comp_size
                              : stat.comp_method == ZIP_CM_DEFLATE ? stat.size / deflateGrowth > stat.comp_size
                                                                   : false;
        if (tooLarge) throw Error("{} is damaged: its stated size does not fit its data", _entries[entry]);
    }
    zip_file_t* file = zip_fopen_index(_archive, index, 0);
    if (!file) throw Error("cannot open {}: {}", _entries[entry], zip_strerror(_archive));
    Bytes bytes(stat.size);
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    // Failures are gathered as text instead of thrown at once, so that `file` is closed in one
    // place; the text is copied because closing frees libzip's own.
    std::string failure;
    if (read < 0) failure = zip_file_strerror(file);
    // One byte more than the stated size must not exist; reading to the end also checks the CRC.
    if (failure.empty()) {
        std::uint8_t extra;
        // For a stated size of 10: reading 10 and then 0 passes, 10 and then 1 runs past, 7 and
        // then 0 is cut short.
        const zip_int64_t more = zip_fread(file, &extra, 1);
        if (more < 0)
            failure = zip_file_strerror(file);
        else if (more > 0)
            failure = "its data runs past its stated size";
        else if (static_cast<zip_uint64_t>(read) != stat.size)
            failure = "its data is cut short";
    }
    zip_fclose(file);
    if (!failure.empty()) throw Error("{} is damaged: {}", _entries[entry], failure);
    return bytes;
}

}  // namespace Engine
