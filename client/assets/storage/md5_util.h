#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

/// MD5 digests in hex: files and texts in upper case, byte arrays in lower case (the form version records use).
class MD5Util {
public:
    static void Reflect(Engine::TypeBuilder<MD5Util>& type);

    /// A read error reaches the caller.
    static std::string GetMD5WithFile(const std::string& filepath);
    /// Of the text's UTF-8 bytes.
    static std::string GetMD5(std::string_view str);
    /// "null" for a missing array.
    static std::string GetMD5WithBytes(const Engine::Bytes* bytes);
    /// As `GetMD5WithBytes`; safe on any thread.
    static std::string GetMD5WithBytesThreadSafe(const Engine::Bytes* bytes);
};

/// The build flags, fixed when the client is built: those of the release build for the phone.
class PredefineUtil {
public:
    static void Reflect(Engine::TypeBuilder<PredefineUtil>& type);

    enum class ReleaseType { WIN = 0, ANDROID = 1, IPHONE = 2, NULL_TYPE = 3 };

    static constexpr bool IS_RESOURCES = false;  ///< Load from the built-in resources instead of bundles.
    static constexpr bool IS_RELEASE = true;
    static constexpr int RELEASE_ID = 1;
    static constexpr ReleaseType RELEASE_TYPE = ReleaseType::ANDROID;
    static constexpr bool IS_SCRIPT_RESOURCE = false;              ///< Scripts come from the built-in resources.
    static constexpr bool IS_PC_STREAMING_LOADING_INSIDE = false;  ///< A desktop build reads loose install files.

    static void SetLoadAB() {}
};
