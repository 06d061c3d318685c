#include "engine/base/digest.h"

#include <openssl/evp.h>
#include <zlib.h>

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

std::uint32_t Crc32(ByteView data, std::uint32_t previous) {
    uLong crc = previous;
    // zlib takes at most 4 GiB per call.
    constexpr std::size_t piece = 1u << 30;
    for (std::size_t at = 0; at < data.size(); at += piece) {
        const std::size_t size = std::min(piece, data.size() - at);
        crc = crc32(crc, data.data() + at, static_cast<uInt>(size));
    }
    return static_cast<std::uint32_t>(crc);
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
