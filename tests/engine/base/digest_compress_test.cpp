/*
 * Checks the digests against known values and zlib, and the gzip, zlib, LZMA and LZ4 codecs by
 * packing data and unpacking it again. Most codec tests share the bytes of Sample, then cut, alter
 * or extend the packed form and expect an Error instead of wrong output. Gzip gets the closest
 * look: joined members, header and trailer checks, output limits, and an inflater kept from one
 * input to the next, which must carry nothing over after a failure.
 */
#include <gmock/gmock.h>
#include <zlib.h>

#include <random>

#include "engine/base/compress.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/files.h"

namespace Engine {

TEST(Digest, Md5AndCrc) {
    EXPECT_EQ(Digest::Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::Md5Hex(AsBytes("The quick brown fox jumps over the lazy dog"), true),
              "9E107D9D372BB6826BD81D3542A419D6");
    EXPECT_EQ(Digest::Crc32("123456789"), 0xCBF43926u);
    // The second argument is the finished checksum of what came before, so "1234" followed by
    // "56789" equals the whole in one call.
    EXPECT_EQ(Digest::Crc32(AsBytes("56789"), Digest::Crc32("1234")), 0xCBF43926u);

    // The process id keeps test processes running at the same time off each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("md5-" + std::to_string(::getpid()));
    Files::Replace(path, std::string(200'000, 'a'));
    EXPECT_EQ(Digest::Md5FileHex(path), Digest::Md5Hex(AsBytes(std::string(200'000, 'a'))));
    std::filesystem::remove(path);
    EXPECT_THROW(Digest::Md5FileHex(path), Error);
}

// Long data takes a folding path of its own, from 256 bytes on; every length and alignment around its steps gives
// the checksum that zlib gives, and so does a checksum continued from another.
TEST(Digest, Crc32OfLongDataIsZlibs) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    Bytes data(1 << 20);
    for (auto& byte : data) byte = static_cast<std::uint8_t>(random());
    // The sizes sit on both sides of 256, 272 and 320, with the empty input and a full megabyte at
    // the ends.
    for (const std::size_t size : {0, 1, 15, 255, 256, 257, 271, 272, 319, 320, 321, 1000, 4109, 1 << 20})
        for (const std::size_t offset : {0, 1, 7}) {
            // An offset leaves less than the full megabyte: at offset 7 the largest piece is
            // 1,048,569 bytes.
            const std::size_t length = std::min<std::size_t>(size, data.size() - offset);
            const ByteView piece = ByteView(data).subspan(offset, length);
            // Zero starts afresh; the other value stands for a checksum carried on from earlier
            // data.
            for (const std::uint32_t previous : {0u, 0xDEADBEEFu}) {
                SCOPED_TRACE(testing::Message() << length << " bytes at " << offset << " after " << previous);
                EXPECT_EQ(Digest::Crc32(piece, previous), crc32(previous, data.data() + offset, length));
            }
        }
}

// Deterministic bytes that compress well without being constant: the pattern repeats every 251
// bytes and shifts by one at each thousand. Byte 1000, for instance, is (7000 + 1) % 251 = 224.
Bytes Sample() {
    Bytes data;
    for (int i = 0; i < 300'000; ++i) data.push_back(static_cast<std::uint8_t>((i * 7 + i / 1000) % 251));
    return data;
}

TEST(Compress, RoundTrips) {
    const Bytes data = Sample();
    EXPECT_EQ(Compress::GzipDecompress(Compress::GzipCompress(data)), data);
    EXPECT_EQ(Compress::ZlibDecompress(Compress::ZlibCompress(data)), data);
    EXPECT_EQ(Compress::LzmaDecode(Compress::LzmaEncode(data, 1)), data);
    // LZ4 is told the unpacked size by the caller, here the exact one.
    EXPECT_EQ(Compress::Lz4Decompress(Compress::Lz4Compress(data), data.size()), data);
    EXPECT_TRUE(Compress::GzipDecompress(Compress::GzipCompress({})).empty());
    EXPECT_TRUE(Compress::LzmaDecode(Compress::LzmaEncode({})).empty());
    // With the size in the header: bytes 5 to 12, little-endian.
    const Bytes sized = Compress::LzmaEncodeSized(data, 1);
    std::uint64_t size = 0;
    // Reads from the highest byte down, shifting the earlier ones up. For 300,000 the bytes start
    // E0 93 04 and are zero after that, which gives 0x0493E0.
    for (int i = 12; i >= 5; --i) size = size << 8 | sized[static_cast<std::size_t>(i)];
    EXPECT_EQ(size, data.size());
    // The same decoder takes streams with and without the size in the header.
    EXPECT_EQ(Compress::LzmaDecode(sized), data);
    EXPECT_TRUE(Compress::LzmaDecode(Compress::LzmaEncodeSized({})).empty());

    // Two gzip members one after another read as one.
    Bytes twice = Compress::GzipCompress(AsBytes("ab"));
    const Bytes second = Compress::GzipCompress(AsBytes("cd"));
    twice.insert(twice.end(), second.begin(), second.end());
    EXPECT_EQ(AsText(Compress::GzipDecompress(twice)), "abcd");
}

TEST(Compress, AKeptInflaterReadsInputAfterInputAndAfterAnError) {
    const Bytes data = Sample();
    // Two members one after another.
    Bytes twice = Compress::GzipCompress(AsBytes("a few bytes"));
    // A separate copy, because a vector's insert must not be given a range of the vector itself.
    const Bytes again = twice;
    twice.insert(twice.end(), again.begin(), again.end());
    Compress::GzipInflater inflater(data.size());
    // Larger than any result here, so Inflate has to shrink it as well as overwrite it.
    Bytes out(3 * data.size(), 0xEE);  // Stale bytes to write over.
    const Bytes packed = Compress::GzipCompress(data);
    inflater.Inflate(packed, out);
    EXPECT_EQ(out, data);
    // Half a stream throws and leaves the output empty, so no partial data can be taken for a
    // result.
    EXPECT_THROW(inflater.Inflate(ByteView(packed).first(packed.size() / 2), out), Error);
    EXPECT_TRUE(out.empty());
    // The failed call stopped in the middle of a stream; this one must begin at a new header and
    // still go on into the second member.
    inflater.Inflate(twice, out);
    EXPECT_EQ(AsText(out), "a few bytesa few bytes");
    inflater.Inflate(packed, out);
    EXPECT_EQ(out, data);
}

TEST(Compress, DamagedTruncatedAndOversizedInputAreErrors) {
    const Bytes data = Sample();
    // Each format is paired with its own decoder behind one signature, so the same damage can be
    // tried on all of them. The LZ4 entry also passes the expected size, which its decoder needs.
    const struct {
        const char* format;
        Bytes packed;
        std::function<Bytes(ByteView)> unpack;
    } formats[] = {
        {"gzip", Compress::GzipCompress(data), [](ByteView in) { return Compress::GzipDecompress(in); }},
        {"zlib", Compress::ZlibCompress(data), [](ByteView in) { return Compress::ZlibDecompress(in); }},
        {"lzma", Compress::LzmaEncode(data), [](ByteView in) { return Compress::LzmaDecode(in); }},
        {"lzma sized", Compress::LzmaEncodeSized(data), [](ByteView in) { return Compress::LzmaDecode(in); }},
        {"lz4", Compress::Lz4Compress(data), [&](ByteView in) { return Compress::Lz4Decompress(in, data.size()); }},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.format);
        const ByteView whole = format.packed;
        EXPECT_THROW(format.unpack(whole.first(whole.size() / 2)), Error);
        EXPECT_THROW(format.unpack(whole.first(3)), Error);
        EXPECT_THROW(format.unpack({}), Error);
        Bytes damaged = format.packed;
        // Starts at byte 10 and alters every 97th byte; XOR with a nonzero value changes each byte
        // it touches.
        for (std::size_t i = 10; i < damaged.size(); i += 97) damaged[i] ^= 0x5A;
        EXPECT_THROW(format.unpack(damaged), Error);
        // Even one zero byte after a complete stream is refused, not skipped as padding.
        Bytes trailing = format.packed;
        trailing.push_back(0);
        EXPECT_THROW(format.unpack(trailing), Error);
    }
    // One byte too little room is an error, not a shortened result.
    EXPECT_THROW(Compress::Lz4Decompress(Compress::Lz4Compress(data), data.size() - 1), Error);
    EXPECT_THROW(Compress::GzipDecompress(Compress::GzipCompress(data), 1000), Error);
    // The limit is the most that may come out: exactly that much is no error.
    EXPECT_EQ(Compress::GzipDecompressSized(Compress::GzipCompress(data), data.size()), data);
    EXPECT_THROW(Compress::GzipDecompressSized(Compress::GzipCompress(data), data.size() - 1), Error);
    EXPECT_THROW(Compress::LzmaDecode(Compress::LzmaEncode(data), 1000), Error);
}

// A gzip member's checks: its data's CRC-32 and its size in the trailer, and a header's own check where it has one.
TEST(Compress, AGzipMemberWithAWrongCheckIsAnError) {
    const Bytes data = Sample();
    const Bytes packed = Compress::GzipCompress(data);
    // Turns the outcome into text, so that a case can tell which check failed and a missing error
    // shows up as a plain mismatch.
    const auto message = [](const Bytes& in) {
        try {
            Compress::GzipDecompress(in);
        } catch (const Error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // A member with a header check: the flag, and the low half of the header's CRC-32 behind it.
    Bytes headed(packed.begin(), packed.begin() + 10);
    headed[3] |= 0x02;
    const std::uint32_t headerCrc = Digest::Crc32(headed);
    // Low byte first, as gzip stores its numbers.
    headed.push_back(static_cast<std::uint8_t>(headerCrc));
    headed.push_back(static_cast<std::uint8_t>(headerCrc >> 8));
    headed.insert(headed.end(), packed.begin() + 10, packed.end());
    // The handmade member has to be valid before it is altered, or the cases below would prove
    // nothing.
    EXPECT_EQ(Compress::GzipDecompress(headed), data);

    // The trailer is the last eight bytes: four of CRC-32, then four of size. So size - 8 and size
    // - 5 hit the first and last CRC byte, size - 1 hits the size, and 10 is the first byte of the
    // header check.
    const struct {
        const char* what;
        Bytes in;
        std::size_t at;
        const char* message;
    } cases[] = {
        {"data check", packed, packed.size() - 8, "gzip data is damaged: incorrect data check"},
        {"size", packed, packed.size() - 1, "gzip data is damaged: incorrect length check"},
        {"header check", headed, 10, "gzip data is damaged: header crc mismatch"},
        {"data check behind a header check", headed, headed.size() - 5, "gzip data is damaged: incorrect data check"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Bytes damaged = test.in;
        // One flipped bit is the smallest damage there is, and the check covering it must notice.
        damaged[test.at] ^= 0x01;
        EXPECT_EQ(message(damaged), test.message);
        // The second of two members is checked as the first.
        Bytes twice = test.in;
        // An intact member goes first, so the error can come only from the second.
        twice.insert(twice.end(), damaged.begin(), damaged.end());
        EXPECT_EQ(message(twice), test.message);
        // A kept inflater that failed, with input left unread, reads the next input from its start.
        Compress::GzipInflater inflater;
        Bytes out;
        EXPECT_THROW(inflater.Inflate(damaged, out), Error);
        inflater.Inflate(test.in, out);
        EXPECT_EQ(out, data);
    }
}

}  // namespace Engine
