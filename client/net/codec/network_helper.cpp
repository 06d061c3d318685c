/*
 * Wraps the engine's gzip calls, settling empty payloads before either runs.
 */
#include "client/net/codec/network_helper.h"

#include "engine/base/compress.h"

namespace Ulk::Network {

Engine::Bytes NetworkHelper::Compress(Engine::ByteView bytes) {
    // Gzip of nothing would still emit a header and trailer.
    if (bytes.empty()) return {};
    return Engine::Compress::GzipCompress(bytes);
}

Engine::Bytes NetworkHelper::Decompress(Engine::ByteView array) {
    if (array.empty()) return {};
    return Engine::Compress::GzipDecompressSized(array, maxInflatedSize);
}

}  // namespace Ulk::Network
