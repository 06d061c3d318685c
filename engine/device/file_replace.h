#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

/// Writes `content` to `path` so that a reader sees either the old file or the whole new one: a file beside it is
/// written, flushed and then renamed over it. Throws an `Error` when that fails.
void ReplaceFile(const std::filesystem::path& path, std::string_view content);

}  // namespace Engine
