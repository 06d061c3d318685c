#include "engine/base/compress.h"

#include <lz4.h>
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/base/digest.h"
#include "engine/base/error.h"

namespace Engine::Compress {
namespace {

constexpr int gzipWindow = 16 + MAX_WBITS;
constexpr std::size_t chunk = 1 << 16;
constexpr std::uint64_t lzmaMemoryLimit = std::uint64_t{256} << 20;

// Deflate makes at most this many bytes of one.
constexpr std::size_t maxDeflateRatio = 1032;

// zlib counts in 32 bits: feed it at most this much at a time.
constexpr std::size_t zlibStep = UINT_MAX;
// Output is summed in steps of this much as it is made, which with the input they came from stay in the
// processor's second-level cache.
constexpr std::size_t checkStep = 128 << 10;

Bytes Deflate(ByteView data, int level, int window, std::string_view format) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, window, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("cannot start {} compression at level {}", format, level);
    Bytes out;
    std::size_t fed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && fed < data.size()) {
            const std::size_t size = std::min(zlibStep, data.size() - fed);
            stream.next_in = const_cast<Bytef*>(data.data() + fed);
            stream.avail_in = static_cast<uInt>(size);
            fed += size;
        }
        const std::size_t had = out.size();
        out.resize(had + chunk);
        stream.next_out = out.data() + had;
        stream.avail_out = chunk;
        status = deflate(&stream, fed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        out.resize(had + chunk - stream.avail_out);
        if (status == Z_STREAM_ERROR) break;
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw Error("{} compression failed", format);
    return out;
}

void Grow(Bytes& out, std::size_t limit, std::string_view format) {
    if (out.size() >= limit) throw Error("{} data expands beyond {} bytes", format, limit);
    out.resize(std::min(limit, out.size() + chunk));
}

}  // namespace

// One zlib state, reset for input after input.
class Inflater {
public:
    Inflater(int window, std::string_view format) : _window(window), _format(format) {
        if (inflateInit2(&_stream, window) != Z_OK) throw Error("cannot start {} decompression", format);
    }
    ~Inflater() { inflateEnd(&_stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates into `out`, whose present bytes are room to write over: a buffer kept from an earlier call is filled
    // again without being cleared first. `out` ends with exactly the inflated bytes.
    void Run(ByteView data, std::size_t limit, Bytes& out, std::size_t expected) {
        if (inflateReset(&_stream) != Z_OK) throw Error("cannot restart {} decompression", _format);
        // A run that failed may have left input unread: none of it belongs to this one.
        _stream.next_in = nullptr;
        _stream.avail_in = 0;
        if (out.size() > limit) out.resize(limit);
        // Room for all that the data says it holds, as far as deflate can expand it: then the output never grows, and
        // where zlib makes the check, one call inflates it all, keeping no window.
        expected = std::min({expected, limit, data.size() * maxDeflateRatio});
        if (out.size() < expected) {
            // Storage too small is freed before the larger is taken, not grown: the bytes it holds would be copied
            // only to be written over.
            if (out.capacity() < expected) Bytes().swap(out);
            out.resize(expected);
        }
        std::size_t fed = 0, written = 0;
        bool full = out.empty();
        std::size_t memberOut = 0;
        std::uint32_t memberCrc = 0;
        bool checkHere = StartMember(data, 0);
        for (;;) {
            if (_stream.avail_in == 0 && fed < data.size()) {
                const std::size_t size = std::min(zlibStep, data.size() - fed);
                _stream.next_in = const_cast<Bytef*>(data.data() + fed);
                _stream.avail_in = static_cast<uInt>(size);
                fed += size;
            }
            if (full) Grow(out, limit, _format);
            // Where the check is ours, it is summed over each step's output while that is still in the cache.
            const std::size_t room = std::min(checkHere ? checkStep : zlibStep, out.size() - written);
            _stream.next_out = out.data() + written;
            _stream.avail_out = static_cast<uInt>(room);
            const int status = inflate(&_stream, fed == data.size() ? Z_FINISH : Z_NO_FLUSH);
            const std::size_t made = room - _stream.avail_out;
            if (checkHere) memberCrc = Digest::Crc32(ByteView(out).subspan(written, made), memberCrc);
            written += made;
            if (status == Z_STREAM_END) {
                const std::size_t left = data.size() - fed + _stream.avail_in;
                if (checkHere) CheckMember(data.data() + data.size() - left, memberCrc, written - memberOut);
                // Gzip files may hold several members one after another.
                if (left == 0 || _window != gzipWindow) {
                    if (left != 0) throw Error("{} data has {} bytes after its end", _format, left);
                    break;
                }
                if (inflateReset(&_stream) != Z_OK) throw Error("cannot restart {} decompression", _format);
                memberOut = written;
                memberCrc = 0;
                checkHere = StartMember(data, data.size() - left);
                continue;
            }
            // Output grows once inflate has filled it: the end of the data itself needs none.
            full = written == out.size();
            if (status == Z_BUF_ERROR && _stream.avail_in == 0 && fed == data.size() && _stream.avail_out != 0)
                throw Error("{} data is truncated", _format);
            if (status != Z_OK && status != Z_BUF_ERROR)
                throw Error("{} data is damaged: {}", _format, _stream.msg ? _stream.msg : "no reason given");
        }
        out.resize(written);
    }

private:
    // A gzip member's check is made here rather than by zlib, whose CRC-32 is several times slower than ours; true
    // where it is. A member whose header carries a check of its own is left to zlib whole.
    bool StartMember(ByteView data, std::size_t at) {
        const bool headerCheck = data.size() - at < 4 || (data[at + 3] & 0x02) != 0;
        const bool here = _window == gzipWindow && !headerCheck;
        if (_window == gzipWindow && inflateValidate(&_stream, here ? 0 : 1) != Z_OK)
            throw Error("cannot set up {} decompression", _format);
        return here;
    }

    // The trailer of a member that ends just before `end`: the CRC-32 and the size, mod 2^32, of its data.
    void CheckMember(const std::uint8_t* end, std::uint32_t crc, std::size_t size) const {
        const auto word = [](const std::uint8_t* at) {
            return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
                   std::uint32_t{at[3]} << 24;
        };
        if (word(end - 8) != crc) throw Error("{} data is damaged: incorrect data check", _format);
        if (word(end - 4) != static_cast<std::uint32_t>(size))
            throw Error("{} data is damaged: incorrect length check", _format);
    }

    z_stream _stream{};
    int _window;
    std::string_view _format;
};

namespace {

void Inflate(ByteView data, std::size_t limit, int window, std::string_view format, Bytes& out,
             std::size_t expected = 0) {
    Inflater(window, format).Run(data, limit, out, expected);
}

Bytes Inflate(ByteView data, std::size_t limit, int window, std::string_view format, std::size_t expected = 0) {
    Bytes out;
    Inflate(data, limit, window, format, out, expected);
    return out;
}

// The size a gzip member's trailer states (mod 2^32); only a hint, as a second member may follow.
std::size_t StatedGzipSize(ByteView data) {
    std::size_t expected = 0;
    if (data.size() >= 18)
        for (std::size_t i = 0; i < 4; ++i) expected |= std::size_t{data[data.size() - 4 + i]} << (8 * i);
    return expected;
}

Bytes RunLzma(lzma_stream& stream, ByteView data, std::size_t limit, std::string_view doing) {
    struct End {
        lzma_stream& stream;
        ~End() { lzma_end(&stream); }
    } end{stream};
    stream.next_in = data.data();
    stream.avail_in = data.size();
    Bytes out;
    std::size_t written = 0;
    for (;;) {
        if (written == out.size()) Grow(out, limit, "LZMA");
        stream.next_out = out.data() + written;
        stream.avail_out = out.size() - written;
        const lzma_ret status = lzma_code(&stream, LZMA_FINISH);
        written = out.size() - stream.avail_out;
        if (status == LZMA_STREAM_END) break;
        if (status == LZMA_OK) continue;
        if (status == LZMA_BUF_ERROR) throw Error("LZMA data is truncated");
        if (status == LZMA_MEMLIMIT_ERROR)
            throw Error("LZMA data asks for more than {} bytes of memory", lzmaMemoryLimit);
        throw Error("cannot {} LZMA data (code {})", doing, static_cast<int>(status));
    }
    out.resize(written);
    return out;
}

}  // namespace

Bytes GzipCompress(ByteView data, int level) { return Deflate(data, level, gzipWindow, "gzip"); }
Bytes GzipDecompress(ByteView data, std::size_t limit) { return Inflate(data, limit, gzipWindow, "gzip"); }

Bytes GzipDecompressSized(ByteView data, std::size_t limit) {
    return Inflate(data, limit, gzipWindow, "gzip", StatedGzipSize(data));
}
GzipInflater::GzipInflater(std::size_t limit)
    : _inflater(std::make_unique<Inflater>(gzipWindow, "gzip")), _limit(limit) {}
GzipInflater::~GzipInflater() = default;

void GzipInflater::Inflate(ByteView data, Bytes& out) {
    try {
        _inflater->Run(data, _limit, out, StatedGzipSize(data));
    } catch (...) {
        Bytes().swap(out);  // What was written so far is no result, and may be large.
        throw;
    }
}

Bytes ZlibCompress(ByteView data, int level) { return Deflate(data, level, MAX_WBITS, "zlib"); }
Bytes ZlibDecompress(ByteView data, std::size_t limit) { return Inflate(data, limit, MAX_WBITS, "zlib"); }

Bytes LzmaEncode(ByteView data, int preset) {
    lzma_options_lzma options{};
    if (preset < 0 || preset > 9 || lzma_lzma_preset(&options, static_cast<std::uint32_t>(preset)))
        throw Error("there is no LZMA preset {}", preset);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK) throw Error("cannot start LZMA compression");
    return RunLzma(stream, data, SIZE_MAX, "compress");
}

Bytes LzmaEncodeSized(ByteView data, int preset) {
    lzma_options_lzma options{};
    if (preset < 0 || preset > 9 || lzma_lzma_preset(&options, static_cast<std::uint32_t>(preset)))
        throw Error("there is no LZMA preset {}", preset);
    options.ext_flags = 0;  // No end marker: the header's size ends the stream.
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK) throw Error("cannot start LZMA compression");
    // The header: the coder's properties byte, the dictionary size and the decoded size, little-endian.
    Bytes out{static_cast<std::uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc)};
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(options.dict_size >> shift));
    const auto size = static_cast<std::uint64_t>(data.size());
    for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
    const Bytes body = RunLzma(stream, data, SIZE_MAX, "compress");
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes LzmaDecode(ByteView data, std::size_t limit) {
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, lzmaMemoryLimit) != LZMA_OK) throw Error("cannot start LZMA decompression");
    Bytes out = RunLzma(stream, data, limit, "decode");
    if (stream.avail_in != 0) throw Error("LZMA data has {} bytes after its end", stream.avail_in);
    return out;
}

Bytes Lz4Compress(ByteView data) {
    if (data.size() > LZ4_MAX_INPUT_SIZE) throw Error("{} bytes is too much for one LZ4 block", data.size());
    const int size = static_cast<int>(data.size());
    Bytes out(static_cast<std::size_t>(LZ4_compressBound(size)));
    const int written = LZ4_compress_default(reinterpret_cast<const char*>(data.data()),
                                             reinterpret_cast<char*>(out.data()), size, static_cast<int>(out.size()));
    if (written <= 0) throw Error("LZ4 compression failed");
    out.resize(static_cast<std::size_t>(written));
    return out;
}

Bytes Lz4Decompress(ByteView data, std::size_t originalSize) {
    if (data.size() > INT_MAX || originalSize > INT_MAX)
        throw Error("an LZ4 block of {} bytes into {} is too large", data.size(), originalSize);
    Bytes out(originalSize);
    const int written =
        LZ4_decompress_safe(reinterpret_cast<const char*>(data.data()), reinterpret_cast<char*>(out.data()),
                            static_cast<int>(data.size()), static_cast<int>(originalSize));
    if (written < 0) throw Error("LZ4 data is damaged");
    if (static_cast<std::size_t>(written) != originalSize)
        throw Error("LZ4 data gives {} bytes instead of {}", written, originalSize);
    return out;
}

}  // namespace Engine::Compress
