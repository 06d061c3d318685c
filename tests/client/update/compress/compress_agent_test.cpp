/*
 * Packs known data with the compression helpers, reads it back and compares, for LZMA files, LZ4
 * blocks and serialized engine values. The file tests run the same set of inputs through one
 * temporary folder, where fixed names are overwritten from input to input. Each test ends with
 * damaged input, which must throw.
 */
#include "client/update/compress/compress_agent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "client/update/compress/lz_compresser.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/reflect/dictionary.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

class CompressTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        folder = fs::temp_directory_path() / ("compress-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::string Write(const std::string& name, const Engine::Bytes& bytes) {
        Engine::Files::Replace(Path(name), bytes);
        return Path(name);
    }

    /// Inputs of every shape: none, random, and so repetitive that LZ4 shrinks them a hundredfold.
    static std::vector<Engine::Bytes> Inputs() {
        // The fixed seed gives the same noise in every run, so a failure can be repeated.
        std::mt19937 random(3);
        Engine::Bytes noise(70000);
        for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
        return {Engine::Bytes{}, noise, Engine::Bytes(300000, 'a')};
    }
    fs::path folder;
};

TEST_F(CompressTest, LzmaFilesCarryTheirLengthAndReadBackFromFileOrBytes) {
    for (const Engine::Bytes& input : Inputs()) {
        const std::string in = Write("in", input);
        CompressAgent::CompressLzmaFile(in, Path("packed"));
        const Engine::Bytes packed = Engine::Files::ReadBytes(Path("packed"));
        // An LZMA-alone header takes 13 bytes: one of properties, four of dictionary size and
        // eight of uncompressed length. Even the empty input must have it.
        ASSERT_GE(packed.size(), 13u);
        std::uint64_t length = 0;
        // The length is little-endian from byte 5 on. For 300000 the first bytes are 224, 147 and
        // 4: 224 + 147 * 256 + 4 * 65536.
        for (int i = 0; i < 8; ++i) length |= std::uint64_t{packed[5 + i]} << (8 * i);
        EXPECT_EQ(length, input.size());
        CompressAgent::DecompressLzmaFilePath(Path("packed"), Path("out"));
        EXPECT_EQ(Engine::Files::ReadBytes(Path("out")), input);
        // Writes to a second name, so this check cannot pass on the output of the call before.
        CompressAgent::DecompressLzmaFile(packed, Path("out2"));
        EXPECT_EQ(Engine::Files::ReadBytes(Path("out2")), input);
    }
    EXPECT_THROW(CompressAgent::DecompressLzmaFile(Engine::ToBytes("not lzma at all"), Path("bad")), std::exception);
    EXPECT_THROW(CompressAgent::CompressLzmaFile(Path("missing"), Path("bad")), std::exception);
}

TEST_F(CompressTest, Lz4BlocksReadBackWithoutAStoredLength) {
    for (const Engine::Bytes& input : Inputs()) {
        const std::string in = Write("in", input);
        CompressAgent::CompressFile(in, Path("packed"));
        // The file must hold exactly the block that GetCompressData returns, with nothing put
        // before or after it.
        EXPECT_EQ(Engine::Files::ReadBytes(Path("packed")), LZCompresser::GetCompressData(in));
        CompressAgent::DecompressFilePath(Path("packed"), Path("out"));
        EXPECT_EQ(Engine::Files::ReadBytes(Path("out")), input);
        // The decoder is given no length and must find the output size by itself. The 300000 equal
        // letters rule out sizing the output by a small multiple of the input.
        EXPECT_EQ(CompressAgent::DecompressForByte(Engine::Files::ReadBytes(Path("packed"))), input);
    }
    EXPECT_THROW(LZCompresser::DecompressForByte(Engine::ToBytes("\xff\xff\xff\xff damaged")), Engine::Error);
}

TEST_F(CompressTest, ObjectsReadBackWithTheirKinds) {
    auto map = Engine::MakeRef<Engine::Hashtable>();
    // This value does not fit in 32 bits, so it comes back intact only if the full 64 bits are
    // stored.
    map->Set(Engine::Value("n"), Engine::Value(std::int64_t{1} << 40));
    map->Set(Engine::Value(std::int32_t{7}), Engine::Value(Engine::ToBytes("raw")));
    auto list = Engine::MakeRef<Engine::ArrayList>();
    // Both fractions are exact in binary, so they can be compared for equality. The table inside
    // the list tests nesting.
    list->items = {Engine::Value(true), Engine::Value(1.5f), Engine::Value(2.25), Engine::Value(), Engine::Value(map)};
    const Engine::Value back = LZCompresser::BytesToObject(LZCompresser::ObjectToBytes(Engine::Value(list)));
    auto* read = dynamic_cast<Engine::ArrayList*>(back.AsObject());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 5);
    // A Float must stay a Float and not come back as a Double of the same value.
    EXPECT_EQ(read->items[1].kind(), Engine::ValueKind::Float);
    EXPECT_EQ(read->items[2].AsDouble(), 2.25);
    EXPECT_TRUE(read->items[3].IsNone());
    auto* readMap = dynamic_cast<Engine::Hashtable*>(read->items[4].AsObject());
    ASSERT_NE(readMap, nullptr);
    EXPECT_EQ(readMap->Get(Engine::Value("n")).AsInt64(), std::int64_t{1} << 40);
    EXPECT_EQ(readMap->Get(Engine::Value(std::int32_t{7})).AsBytes(), Engine::ToBytes("raw"));
    EXPECT_THROW(LZCompresser::BytesToObject(Engine::ToBytes("junk")), std::exception);
}

}  // namespace
}  // namespace GameFrameWork
