/*
 * Replaces a file in one step by filling a temporary neighbour, flushing it and renaming it over
 * the target.
 */
#include "engine/device/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/error.h"

namespace Engine {

void ReplaceFile(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path temporary = path;
    // Staying in the target's folder keeps the rename within one file system, and the process id
    // keeps two processes apart: save.json becomes save.json.4711.tmp.
    temporary += fmt::format(".{}.tmp", getpid());
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) throw Error("cannot write {}: {}", temporary.string(), std::strerror(errno));
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t step = write(file, content.data() + written, content.size() - written);
        // A signal interrupted the write before any byte went out; the same range is tried again.
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) break;
        written += static_cast<std::size_t>(step);
    }
    const bool complete = written == content.size() && fsync(file) == 0;
    // Kept now because close may overwrite errno.
    const int error = errno;
    close(file);
    if (!complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // If the content was complete, the rename failed and errno is its own.
        const int failure = complete ? errno : error;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw Error("cannot write {}: {}", path.string(), std::strerror(failure));
    }
}

}  // namespace Engine
