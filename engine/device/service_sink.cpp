/*
 * Appends JSON records to one file per sink. `Write` checks the record and its name and renders
 * the whole line before it takes the lock, then opens, appends and closes, so no descriptor is
 * kept between records.
 */
#include "engine/device/service_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/base/error.h"
#include "engine/device/application.h"

namespace Engine {
namespace {

// The letters are compared by range, so the locale has no say. A slash or a dot is refused, which
// keeps "../x" from naming a file outside the services folder.
bool IsSinkName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

std::filesystem::path ServiceSink::PathOf(std::string_view sinkName) {
    if (!IsSinkName(sinkName)) throw Error("'{}' is not a service sink name", sinkName);
    return Application::dataFolder() / "services" / fmt::format("{}.jsonl", sinkName);
}

void ServiceSink::Write(std::string_view sinkName, const nlohmann::ordered_json& record) {
    if (!record.is_object()) throw Error("service sink {}: a record must be a JSON object", sinkName);
    const std::filesystem::path path = PathOf(sinkName);
    // Line breaks inside strings are escaped, so a record stays on one line. `replace` substitutes
    // invalid UTF-8, where the default handler would throw.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    // One lock for every sink keeps lines whole; records are small and rare.
    static std::mutex& mutex = *new std::mutex;
    const std::lock_guard lock(mutex);
    // A folder that could not be made shows up as a failed `open` below.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) throw Error("cannot open {}: {}", path.string(), std::strerror(errno));
    std::size_t written = 0;
    // `write` may take only part: after 60 of 100 bytes, the next call starts at offset 60 with 40
    // left.
    while (written < line.size()) {
        const ssize_t step = write(file, line.data() + written, line.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) break;
        written += static_cast<std::size_t>(step);
    }
    // Saved first, because `close` may change `errno`.
    const int error = errno;
    close(file);
    if (written != line.size()) throw Error("cannot write {}: {}", path.string(), std::strerror(error));
}

}  // namespace Engine
