#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/bytes.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ulk::Network {

/// The frame codec's gzip routines.
class NetworkHelper final {
public:
    static void Reflect(Engine::TypeBuilder<NetworkHelper>& type);

    /// Inflated payloads above this many bytes are a protocol error rather than a memory exhaustion.
    static constexpr std::size_t maxInflatedSize = std::size_t{256} << 20;

    /// Payloads of 4096 bytes and more travel gzipped.
    static bool NeedCompress(std::int32_t bytesLength) { return bytesLength > 4095; }
    /// Gzip of the bytes; empty input comes back unchanged.
    static Engine::Bytes Compress(Engine::ByteView bytes);
    /// The gunzipped bytes; empty input comes back unchanged. Data that is not gzip, or that inflates beyond
    /// `maxInflatedSize`, is an error.
    static Engine::Bytes Decompress(Engine::ByteView array);

    /// Accept a text and do nothing.
    static void Log(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
};

}  // namespace Ulk::Network
