/*
 * Reads whole files, replaces them atomically, lists folders and queries free space, turning
 * failures into an `Error` that names the path. The file contents go through raw POSIX
 * descriptors, which an owner closes on every exit, while the folder functions use std::filesystem
 * with error codes. Replacement depends on its order: write, sync, set the mode, close, rename,
 * then sync the folder.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/base/error.h"

namespace Engine::Files {
namespace {

// Takes the errno value as an argument, so it is captured before building the message can change
// it.
[[noreturn]] void Fail(std::string_view doing, const std::filesystem::path& path, int error) {
    throw Error("cannot {} {}: {}", doing, path.string(), std::strerror(error));
}

// Closes the descriptor when the scope ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        // A negative value means there is nothing to close: the open failed, or `Replace` took the
        // descriptor back.
        if (fd >= 0) ::close(fd);
    }
};

void WriteAll(int fd, ByteView content, const std::filesystem::path& path) {
    while (!content.empty()) {
        // A write may take only part of the data: if 60 of 100 bytes go out, the next round offers
        // the remaining 40.
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("write", path, errno);
        }
        content = content.subspan(static_cast<std::size_t>(written));
    }
}

}  // namespace

Bytes ReadBytes(const std::filesystem::path& path) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) Fail("open", path, errno);
    Bytes content;
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("read", path, errno);
        }
        // Zero bytes marks the end of the file; a short read does not, so the loop goes on after
        // one.
        if (got == 0) break;
        content.insert(content.end(), chunk, chunk + got);
    }
    return content;
}

std::string ReadText(const std::filesystem::path& path) {
    const Bytes content = ReadBytes(path);
    return std::string(AsText(content));
}

void Replace(const std::filesystem::path& path, ByteView content) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // For "a.txt" this gives "./.a.txt.XXXXXX". It must share the target's folder because a rename
    // cannot cross file systems.
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    // Overwrites the X's in `temporary` with the name it chose, which the later rename and unlink
    // rely on.
    Descriptor file{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (file.fd < 0) Fail("create a temporary file for", path, errno);
    try {
        WriteAll(file.fd, content, path);
        // Must come before the rename, or a crash could leave the new name pointing at content
        // that never reached the disk.
        if (::fsync(file.fd) != 0) Fail("sync", path, errno);
        // Keep the old file's permission bits, else the temporary file's 0600 would replace them.
        struct stat old {};
        if (::stat(path.c_str(), &old) == 0)
            ::fchmod(file.fd, old.st_mode & 07777);
        else
            ::fchmod(file.fd, 0644);
        // Gives up ownership first, so that a failing close is not followed by a second one from
        // the destructor.
        const int fd = std::exchange(file.fd, -1);
        if (::close(fd) != 0) Fail("close", path, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Make the rename itself durable.
    Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd >= 0) ::fsync(directory.fd);
}

void MakeFolders(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw Error("cannot make the folder {}: {}", path.string(), error.message());
}

std::vector<std::filesystem::path> List(const std::filesystem::path& folder, bool recursive) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    auto collect = [&](auto iterator) {
        // A failed open or increment leaves the end iterator and sets `error`, which is checked
        // once after the walk.
        for (auto end = decltype(iterator)(); iterator != end; iterator.increment(error)) {
            if (error) break;
            std::error_code unreadable;  // A broken link is skipped, not a failure of the list.
            if (iterator->is_regular_file(unreadable)) files.push_back(iterator->path());
        }
    };
    if (recursive) {
        collect(std::filesystem::recursive_directory_iterator(folder, error));
    } else {
        collect(std::filesystem::directory_iterator(folder, error));
    }
    if (error) throw Error("cannot list the folder {}: {}", folder.string(), error.message());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::uint64_t FreeSpace(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(path, error);
    if (error) throw Error("cannot read the free space at {}: {}", path.string(), error.message());
    return space.available;
}

}  // namespace Engine::Files
