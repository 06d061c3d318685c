#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

namespace Engine {

/// Whole-file reads and safe replacement. Every failure is an `Error` that names the path and the system's reason.
namespace Files {

Bytes ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

/// Replaces the file with `content` so that readers, and the file after a crash, see either the old content or the
/// new, never a part: the content goes to a temporary file in the same folder, is synced, and is renamed over the
/// target. On failure the old file is untouched and the temporary file is gone.
void Replace(const std::filesystem::path& path, ByteView content);
inline void Replace(const std::filesystem::path& path, std::string_view content) { Replace(path, AsBytes(content)); }

/// Makes the folder and its missing parents; an existing folder is fine.
void MakeFolders(const std::filesystem::path& path);
/// The regular files in `folder`, sorted by path; with `recursive`, those in its sub-folders too.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder, bool recursive = false);
/// The bytes available to this process on the volume holding `path`.
std::uint64_t FreeSpace(const std::filesystem::path& path);

}  // namespace Files
}  // namespace Engine
