#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/bytes.h"

namespace Engine {

/// Digests and checksums.
namespace Digest {

using Md5Sum = std::array<std::uint8_t, 16>;

Md5Sum Md5(ByteView data);
/// 32 hexadecimal digits, lower case unless `upperCase`.
std::string Md5Hex(ByteView data, bool upperCase = false);
/// Of the whole file, read in chunks; a missing or unreadable file is an `Error` naming it.
std::string Md5FileHex(const std::filesystem::path& path, bool upperCase = false);
std::string Hex(ByteView data, bool upperCase = false);

/// CRC-32 as in ZIP and PNG; `previous` continues a checksum over several pieces.
std::uint32_t Crc32(ByteView data, std::uint32_t previous = 0);
inline std::uint32_t Crc32(std::string_view text) { return Crc32(AsBytes(text)); }

/// Standard Base64 with padding; whitespace is not allowed. Text that is not Base64 is an `Error`.
Bytes Base64Decode(std::string_view text);

}  // namespace Digest
}  // namespace Engine
