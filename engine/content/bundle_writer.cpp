#include "engine/content/bundle_writer.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "engine/base/error.h"

namespace Engine {
namespace {

// 1980-01-01 00:00:00 in MS-DOS form, the earliest a ZIP entry can carry. Written as DOS fields directly so that
// the local time zone plays no part.
constexpr zip_uint16_t fixedDosTime = 0;
constexpr zip_uint16_t fixedDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint32_t deflateLevel = 9;

bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

struct SourceCloser {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

}  // namespace

void BundleWriter::Add(std::string path, Bytes bytes) {
    if (!IsSafePath(path)) throw Error("\"{}\" is not a valid bundle entry path", path);
    const auto same = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.path == path; });
    if (same != _entries.end()) {
        same->bytes = std::move(bytes);
    } else {
        _entries.push_back({std::move(path), std::move(bytes)});
    }
}

Bytes BundleWriter::Finish(Order order) const {
    std::vector<const Entry*> ordered;
    for (const Entry& entry : _entries) ordered.push_back(&entry);
    if (order == Order::Sorted) {
        std::sort(ordered.begin(), ordered.end(), [](const Entry* a, const Entry* b) { return a->path < b->path; });
    }

    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceCloser> target(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!target) throw Error("cannot make a bundle buffer: {}", zip_error_strerror(&error));
    zip_source_keep(target.get());  // Survives the archive's close, which writes into it.
    zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(target.get());  // The reference the failed open did not take.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("cannot start a bundle: {}", reason);
    }
    zip_error_fini(&error);

    auto fail = [&](std::string_view what, const std::string& path) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw Error("cannot {} {} in a bundle: {}", what, path, reason);
    };
    for (const Entry* entry : ordered) {
        // The archive reads the bytes at close, while `_entries` is unchanged.
        zip_source_t* source = zip_source_buffer(archive, entry->bytes.data(), entry->bytes.size(), 0);
        if (!source) fail("add", entry->path);
        const zip_int64_t index = zip_file_add(archive, entry->path.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail("add", entry->path);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, deflateLevel) != 0 ||
            zip_file_set_dostime(archive, at, fixedDosTime, fixedDosDate, 0) != 0) {
            fail("stamp", entry->path);
        }
    }
    if (zip_close(archive) != 0) fail("finish", "the entries");

    Bytes bytes;
    zip_source_t* written = target.get();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(written) != 0) throw Error("cannot read a written bundle back");
    if (zip_source_stat(written, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) bytes.resize(stat.size);
    const zip_int64_t read = zip_source_read(written, bytes.data(), bytes.size());
    zip_source_close(written);
    if (read < 0 || static_cast<std::size_t>(read) != bytes.size()) throw Error("cannot read a written bundle back");
    return bytes;
}

void BundleWriter::Write(const std::filesystem::path& path, Order order) const {
    const Bytes bytes = Finish(order);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw Error("cannot write the bundle {}", path.string());
}

}  // namespace Engine
