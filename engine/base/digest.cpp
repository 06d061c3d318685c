#include "engine/base/digest.h"

#include <openssl/evp.h>
#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/base/error.h"

namespace Engine::Digest {
namespace {

struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

class Md5Context {
public:
    Md5Context() : _context(EVP_MD_CTX_new()) {
        if (!_context || EVP_DigestInit_ex(_context.get(), EVP_md5(), nullptr) != 1)
            throw Error("cannot start an MD5 digest");
    }
    void Update(const void* data, std::size_t size) {
        if (EVP_DigestUpdate(_context.get(), data, size) != 1) throw Error("cannot update an MD5 digest");
    }
    Md5Sum Finish() {
        Md5Sum sum{};
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(_context.get(), sum.data(), &size) != 1 || size != sum.size())
            throw Error("cannot finish an MD5 digest");
        return sum;
    }

private:
    std::unique_ptr<EVP_MD_CTX, ContextFree> _context;
};

}  // namespace

Md5Sum Md5(ByteView data) {
    Md5Context context;
    context.Update(data.data(), data.size());
    return context.Finish();
}

std::string Hex(ByteView data, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string Md5Hex(ByteView data, bool upperCase) { return Hex(Md5(data), upperCase); }

std::string Md5FileHex(const std::filesystem::path& path, bool upperCase) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Error("cannot open {}: {}", path.string(), std::strerror(errno));
    Md5Context context;
    char chunk[1 << 16];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        context.Update(chunk, static_cast<std::size_t>(file.gcount()));
        if (file.eof()) break;
    }
    if (file.bad()) throw Error("cannot read {}", path.string());
    return Hex(context.Finish(), upperCase);
}

namespace {

// zlib's CRC-32, which takes at most 4 GiB per call.
std::uint32_t ZlibCrc32(const std::uint8_t* data, std::size_t size, std::uint32_t previous) {
    uLong crc = previous;
    constexpr std::size_t piece = 1u << 30;
    for (std::size_t at = 0; at < size; at += piece)
        crc = crc32(crc, data + at, static_cast<uInt>(std::min(piece, size - at)));
    return static_cast<std::uint32_t>(crc);
}

#if defined(__x86_64__)
// Folds a 128-bit lane forward over the width that `keys` stands for and adds the bytes found there.
[[gnu::target("pclmul,sse4.1")]] inline __m128i Fold(__m128i lane, __m128i keys, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, keys, 0x00), _mm_clmulepi64_si128(lane, keys, 0x11)),
                         next);
}

// CRC-32 by carry-less multiplication: four 128-bit lanes are folded forward 64 bytes at a time, then into one, then
// reduced to 32 bits. The constants are powers of x modulo the polynomial, in the bit-reflected order that CRC-32
// uses. `crc` is the register, not inverted; `size` is at least 64 and a multiple of 16.
[[gnu::target("pclmul,sse4.1")]] std::uint32_t FoldCrc32(std::uint32_t crc, const std::uint8_t* at, std::size_t size) {
    const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i by64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i by16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    __m128i a = _mm_xor_si128(load(at), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i b = load(at + 16), c = load(at + 32), d = load(at + 48);
    at += 64;
    size -= 64;
    for (; size >= 64; at += 64, size -= 64) {
        a = Fold(a, by64, load(at));
        b = Fold(b, by64, load(at + 16));
        c = Fold(c, by64, load(at + 32));
        d = Fold(d, by64, load(at + 48));
    }
    a = Fold(Fold(Fold(a, by16, b), by16, c), by16, d);
    for (; size >= 16; at += 16, size -= 16) a = Fold(a, by16, load(at));
    // 128 bits to 64, then to 32 with room for the register's own width, then Barrett's reduction.
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    a = _mm_xor_si128(_mm_srli_si128(a, 8), _mm_clmulepi64_si128(a, by16, 0x10));
    a = _mm_xor_si128(_mm_srli_si128(a, 4),
                      _mm_clmulepi64_si128(_mm_and_si128(a, low32), _mm_set_epi64x(0, 0x163cd6124), 0x00));
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(a, low32), barrett, 0x10), low32);
    a = _mm_xor_si128(a, _mm_clmulepi64_si128(t, barrett, 0x00));
    return static_cast<std::uint32_t>(_mm_extract_epi32(a, 1));
}

const bool canFold = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
#endif

}  // namespace

std::uint32_t Crc32(ByteView data, std::uint32_t previous) {
#if defined(__x86_64__)
    // Short data is not worth the setting up; the bytes past the last whole lane are zlib's.
    if (canFold && data.size() >= 256) {
        const std::size_t lanes = data.size() & ~std::size_t{15};
        const std::uint32_t crc = ~FoldCrc32(~previous, data.data(), lanes);
        return ZlibCrc32(data.data() + lanes, data.size() - lanes, crc);
    }
#endif
    return ZlibCrc32(data.data(), data.size(), previous);
}

Bytes Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw Error("Base64 text of {} characters is not a multiple of 4", text.size());
    Bytes out(text.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) throw Error("the text is not Base64");
    // The block decoder counts padding as zero bytes.
    std::size_t size = static_cast<std::size_t>(written);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i) --size;
    out.resize(size);
    return out;
}

}  // namespace Engine::Digest
