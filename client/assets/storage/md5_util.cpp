#include "client/assets/storage/md5_util.h"

#include "engine/base/digest.h"

// The digests keep no hasher between calls, so every form is safe on any thread.
std::string MD5Util::GetMD5WithFile(const std::string& filepath) { return Engine::Digest::Md5FileHex(filepath, true); }

std::string MD5Util::GetMD5(std::string_view str) { return Engine::Digest::Md5Hex(Engine::AsBytes(str), true); }

std::string MD5Util::GetMD5WithBytes(const Engine::Bytes* bytes) {
    return bytes ? Engine::Digest::Md5Hex(*bytes) : std::string("null");
}

std::string MD5Util::GetMD5WithBytesThreadSafe(const Engine::Bytes* bytes) { return GetMD5WithBytes(bytes); }
