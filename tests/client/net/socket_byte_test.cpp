/*
 * Checks the two byte buffers behind the socket code. SocketByte grows when data is copied in but
 * not on typed writes, and tracks a valid length apart from its capacity; SocketStream works in
 * the fixed storage set by CopyIn or InitStream. Both keep a position that reads and writes move,
 * store numbers with the most significant byte first and throw Engine::Error when an access leaves
 * the valid range. The last test drives them from Lua.
 */
#include <gtest/gtest.h>

#include "client/net/buffers/socket_byte.h"
#include "engine/base/error.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork::Tolvik {
namespace {

// Returns an empty text when nothing is thrown, so a comparison with an expected message fails in
// that case too.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Engine::Error& error) {
        return error.what();
    }
    return {};
}

TEST(SocketByte, GrowsOnCopyAndReadsOnlyValidBytes) {
    SocketByte buffer(4096);
    buffer.CopyIn(Engine::Bytes(5000, 1), 0, 5000, 0);
    // Growth doubles the size needed, not the old capacity: 5000 bytes give 10000.
    EXPECT_EQ(buffer.maxSize(), 10000);
    EXPECT_EQ(buffer.realLength(), 5000);
    EXPECT_EQ(buffer.position(), 5000);

    SocketByte gap(64);
    gap.CopyIn(Engine::Bytes(10, 2), 20, 10, 0);
    // Copying to offset 20 makes the 20 bytes before it count as valid too, so the length is 20 +
    // 10.
    EXPECT_EQ(gap.realLength(), 30);
    EXPECT_EQ(gap.position(), 30);
    EXPECT_EQ(gap.GetData(0, 4, false).size(), 10u);
    EXPECT_EQ(gap.GetData(0, 4, true).size(), 4u);
    // 28 + 4 = 32 passes the valid length of 30, although the capacity of 64 would allow it.
    EXPECT_EQ(ErrorOf([&] { gap.GetData(28, 4, true); }), "GetData 读取越界");

    SocketByte small(16);
    small.CopyIn(Engine::Bytes{0, 0, 1, 2}, 0, 4, 0);
    EXPECT_EQ(small.GetAllData().size(), 4u);
    small.SetPosition(0);
    // The bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258.
    EXPECT_EQ(small.ReadInt(), 258);
    small.SetPosition(1);
    EXPECT_EQ(ErrorOf([&] { small.ReadInt(); }), "ReadInt 读取越界");
    // Three bytes are left from position 1, too few for an int, and the failed read must not move
    // the position.
    EXPECT_EQ(small.position(), 1);
    small.SetPosition(4);
    EXPECT_EQ(ErrorOf([&] { small.ReadByte(); }), "ReadSByte 读取越界");

    SocketByte adopted(4096);
    adopted.SetBytesData(Engine::Bytes(100));
    EXPECT_EQ(adopted.maxSize(), 100);
    adopted.CopyIn(Engine::Bytes(4), 200, 4, 0);
    // Offset 200 plus 4 bytes needs 204, and doubling gives 408.
    EXPECT_EQ(adopted.maxSize(), 408);

    EXPECT_THROW(small.CopyIn(Engine::Bytes(4), -1, 4, 0), Engine::Error);
    // Asks for 8 bytes from a source that has 4.
    EXPECT_THROW(small.CopyIn(Engine::Bytes(4), 0, 8, 0), Engine::Error);
    EXPECT_THROW(small.SetPosition(-1), Engine::Error);
    EXPECT_THROW(small.GetData(-1, 2, false), Engine::Error);
}

TEST(SocketByte, TypedValuesRoundTripBigEndian) {
    SocketByte buffer(64);
    buffer.WriteShort(-2);
    buffer.WriteInt(0x01020304);
    buffer.WriteLong(-5);
    buffer.WriteFloat(1.5f);
    buffer.WriteDouble(-0.25);
    buffer.WriteByte(200);
    buffer.WriteBoolean(true);
    buffer.WriteString("héllo");
    // The short takes bytes 0 and 1, so index 2 is the top byte of 0x01020304.
    EXPECT_EQ(buffer.srcBuf()[2], 1);  // Most significant byte first.
    const std::int32_t written = buffer.realLength();
    buffer.SetPosition(0);
    EXPECT_EQ(buffer.ReadShort(), -2);
    EXPECT_EQ(buffer.ReadInt(), 0x01020304);
    EXPECT_EQ(buffer.ReadLong(), -5);
    EXPECT_EQ(buffer.ReadFloat(), 1.5f);
    EXPECT_EQ(buffer.ReadDouble(), -0.25);
    // The byte 200 read as signed is 200 - 256 = -56.
    EXPECT_EQ(buffer.ReadSByte(), -56);
    EXPECT_TRUE(buffer.ReadBoolean());
    // ReadString counts bytes, not characters: the accented letter takes two in UTF-8, so five
    // letters need 6.
    EXPECT_EQ(buffer.ReadString(6), "héllo");

    // Overwriting keeps the valid length at the furthest byte written.
    buffer.SetPosition(0);
    buffer.WriteInt(7);
    EXPECT_EQ(buffer.realLength(), written);
    // The writes above fill 34 bytes, and 34 + 64 passes the capacity of 64.
    EXPECT_EQ(ErrorOf([&] { buffer.AddRealLength(64); }), "SetRealLength 设置长度超过最大上限");
    SocketByte full(2);
    // A typed write does not grow the buffer as CopyIn does, and a refused one leaves the valid
    // length as it was.
    EXPECT_EQ(ErrorOf([&] { full.WriteInt(1); }), "SetRealLength 设置长度超过最大上限");
    EXPECT_EQ(full.realLength(), 0);
}

TEST(SocketStream, FixedStorageWithAPosition) {
    SocketStream stream;
    const Engine::Bytes data{0, 0, 1, 2, 'o', 'k'};
    stream.CopyIn(data, 0, 0);
    EXPECT_EQ(stream.Length(), 6);
    EXPECT_EQ(stream.position(), 6);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadInt(), 258);
    EXPECT_EQ(stream.ReadString(2), "ok");
    EXPECT_THROW(stream.ReadByte(), Engine::Error);
    // The refused read leaves the position at the end.
    EXPECT_EQ(stream.position(), 6);
    EXPECT_THROW(stream.CopyIn(data, 3, 6), Engine::Error);
    EXPECT_EQ(stream.GetData(4, 2), (Engine::Bytes{'o', 'k'}));
    EXPECT_THROW(stream.GetData(5, 2), Engine::Error);
    stream.InitStream(0);
    EXPECT_EQ(stream.Length(), 0);
    // Eight bytes hold exactly one double, so one more byte is refused.
    stream.InitStream(8);
    stream.WriteDouble(2.5);
    EXPECT_THROW(stream.WriteByte(1), Engine::Error);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadDoubld(), 2.5);
    const char native[] = "abc";
    // The position stands at 8 after the read above, yet the copy starts at the front of the
    // storage.
    stream.CopyInByIntPtr(native, 3);
    EXPECT_EQ(stream.GetData(0, 3), (Engine::Bytes{'a', 'b', 'c'}));
}

TEST(SocketByte, ScriptsReadAndWriteButNeverPassAddresses) {
    RegisterClientTypesForTests();
    Engine::LuaVM vm;
    // The int and the two letters make a valid length of 6. After both reads nothing is left, so
    // the second ReadInt throws and pcall returns false. CopyInByIntPtr takes a raw pointer, so
    // scripts must find nil under that name.
    const auto results = vm.DoString(R"(
        local buffer = Client.SocketByte(16)
        buffer:WriteInt(258)
        buffer:WriteString("hi")
        buffer.position = 0
        local number = buffer:ReadInt()
        local text = buffer:ReadString(2)
        local ok = pcall(function() buffer:ReadInt() end)
        local stream = Client.SocketStream()
        return number, text, ok, stream.CopyInByIntPtr == nil, buffer.realLength
    )");
    EXPECT_EQ(results.at(0), Engine::Value(258));
    EXPECT_EQ(results.at(1), Engine::Value("hi"));
    EXPECT_EQ(results.at(2), Engine::Value(false));
    EXPECT_EQ(results.at(3), Engine::Value(true));
    EXPECT_EQ(results.at(4), Engine::Value(6));
}

}  // namespace
}  // namespace GameFrameWork::Tolvik
