#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/bytes.h"

namespace Engine {

/// Compression formats of downloads, bundles and saved data. Damaged, truncated or oversized input is an `Error`.
/// A decoder stops with an `Error` once its output would pass `limit` bytes, so a small bomb cannot take all memory.
namespace Compress {

constexpr std::size_t defaultLimit = std::size_t{1} << 31;

/// Gzip files, such as downloaded ".gz" content. Decoding also reads several members one after another.
Bytes GzipCompress(ByteView data, int level = 6);
Bytes GzipDecompress(ByteView data, std::size_t limit = defaultLimit);
/// The same, with the output sized at once from the size the gzip trailer states (up to `limit`): one allocation
/// for large single-member data.
Bytes GzipDecompressSized(ByteView data, std::size_t limit = defaultLimit);

class Inflater;

/// Gzip decoding that keeps its zlib state from one input to the next, for a reader of many.
class GzipInflater {
public:
    explicit GzipInflater(std::size_t limit = defaultLimit);
    ~GzipInflater();
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;

    /// As `GzipDecompressSized`, into `out`, whose storage is reused: its bytes are overwritten, not cleared first,
    /// and it ends holding exactly the result. On an error `out` is left empty, its storage freed.
    void Inflate(ByteView data, Bytes& out);

private:
    std::unique_ptr<Inflater> _inflater;
    std::size_t _limit;
};

/// Zlib streams (a two-byte header, deflate, an Adler-32 trailer).
Bytes ZlibCompress(ByteView data, int level = 6);
Bytes ZlibDecompress(ByteView data, std::size_t limit = defaultLimit);

/// The thirteen-byte-header LZMA format ("alone"), with the size unknown and an end marker when encoding. Preset 0
/// to 9. Decoding allows dictionaries of up to 256 MiB.
Bytes LzmaEncode(ByteView data, int preset = 6);
/// The same format with the real size in the header and no end marker, for readers that size their output first.
Bytes LzmaEncodeSized(ByteView data, int preset = 6);
Bytes LzmaDecode(ByteView data, std::size_t limit = defaultLimit);

/// LZ4 blocks carry no size: the decoder must be told the exact size of the original.
Bytes Lz4Compress(ByteView data);
Bytes Lz4Decompress(ByteView data, std::size_t originalSize);

}  // namespace Compress
}  // namespace Engine
