/*
 * Drives LuaManager's helpers for JSON, byte lists, 64-bit arithmetic and list building, partly
 * straight from C++ and partly from Lua through Client.LuaManager. SetUp boots a small main script
 * before each test, and that script supplies the JSON decoder the Lua-side calls rely on. In the
 * Lua chunks a failed assert surfaces as a script error, and pcall marks calls that must raise.
 * Where bad input is logged instead of raised, a LogCapture counts the messages.
 */
#include <lua.hpp>

#include "tests/client/lua/host/host_fixture.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using Engine::Value;
using Engine::ValueKind;

class ScriptApi : public Testing::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // M is created once, outside main, so each call of main returns the same table. The later
        // comparison of GetParseJsonByCJson with main().ParseJsonByCJson is by identity and
        // depends on that.
        Boot(R"(
            GameLuaMain = { cjson = require("cjson") }
            local M = {}
            function M.ParseJsonByCJson(text) return GameLuaMain.cjson.decode(text) end
            function main() return M end)");
    }
};

TEST_F(ScriptApi, GetJsonDataGivesClientValues) {
    // The kind is checked beside the value because it depends on size: 123 fits 32 bits, while
    // 12345678901 exceeds 2147483647 and comes as Int64. A JSON null turns into the text "null",
    // but empty text gives no value.
    const struct {
        const char* text;
        ValueKind kind;
        Value expected;
    } cases[] = {
        {"true", ValueKind::Bool, Value(true)},
        {"123", ValueKind::Int32, Value(123)},
        {"12345678901", ValueKind::Int64, Value(std::int64_t{12345678901})},
        {"1.9", ValueKind::Double, Value(1.9)},  // The fraction stays.
        {"null", ValueKind::Text, Value("null")},
        {"\"x\"", ValueKind::Text, Value("x")},
        {"", ValueKind::None, Value()},
    };
    for (const auto& c : cases) {
        const Value got = LuaManager::GetJsonData(std::string(c.text));
        EXPECT_EQ(got.kind(), c.kind) << c.text;
        EXPECT_EQ(got, c.expected) << c.text;
    }
    const Value table = LuaManager::GetJsonData(std::string(R"({"a":{"b":[1,2.5]}})"));
    EXPECT_EQ(LuaManager::ObjectToJsonString(table), R"({"a":{"b":[1,2.5]}})");
    EXPECT_TRUE(dynamic_cast<Engine::ArrayList*>(LuaManager::GetJsonData(std::string("[1,\"x\"]")).AsObject()));

    LogCapture log;
    // The surplus bracket makes the text malformed. The call returns None and logs the offending
    // text instead of throwing.
    EXPECT_TRUE(LuaManager::GetJsonData(std::string("[1]]")).IsNone());
    EXPECT_EQ(log.Count(",json:[1]]"), 1u);
}

TEST_F(ScriptApi, ByteListsTurnIntoText) {
    // Bytes above 127 are the edge case. {200} gives one raw byte as plain text, but raises as
    // JSON, since a lone 200 is neither JSON nor complete UTF-8. -56 has the bits of 200 in a
    // signed byte and is still refused. Items needn't be integers: 2.5 gives byte 2 and "65" gives
    // 65, the letter A.
    Lua(R"(
        local L = Client.LuaManager
        assert(L.GetSinplePropertyByLuaByteAry({104, 105}) == "hi")
        assert(L.GetSinplePropertyByLuaByteAry({200}) == "\200")
        assert(not pcall(L.GetJsonDataByLuaByteAry, {200}))
        assert(not pcall(L.GetSinplePropertyByLuaByteAry, {-56}))
        local h = L.GetJsonDataByLuaByteAry({123, 34, 97, 34, 58, 49, 125})
        assert(h:getItem("a") == 1)
        assert(L.GetLuaJsonDataByLuaByteAry({91, 55, 93})[1] == 7)
        assert(L.GetSinplePropertyByLuaByteAry({2.5, "65"}) == "\2A")
    )");
}

TEST_F(ScriptApi, LuaJsonGoesThroughTheScriptsDecoder) {
    LogCapture log;
    Lua(R"(
        local L = Client.LuaManager
        assert(L.GetLuaJsonData('{"a":2}').a == 2)
        assert(L.GetLuaJsonData('{"a":') == nil)
        assert(L.GetLuaJsonData('') == nil)
        assert(L.GetParseJsonByCJson() == main().ParseJsonByCJson)
        assert(L.ObjectToJsonString(nil) == "")
        local h = Engine.Hashtable() h:Add("a", 1) h:Add("b", "x")
        assert(L.ObjectToJsonString(h) == '{"a":1,"b":"x"}')
    )");
    EXPECT_GE(log.Count("Expected"), 1u);  // The decoder's own message, as a warning.
}

TEST_F(ScriptApi, ByteToCJsonDecodesAPrefixAndKeepsTheStack) {
    lua_State* L = LuaManager::luaSvr->state();
    const int top = lua_gettop(L);
    const std::string text = R"({"a":1}garbage)";
    // The length 7 covers exactly {"a":1}, so the garbage behind it is never decoded.
    const LuaManager::TableRef decoded = LuaManager::ByteToCJson(Engine::Bytes(text.begin(), text.end()), 7);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Get(Value("a")).AsDouble(), 1.0);
    LogCapture log;
    // Ten bytes take in "gar" as well, which the decoder rejects: an empty reference and one
    // message, no exception.
    EXPECT_FALSE(LuaManager::ByteToCJson(Engine::Bytes(text.begin(), text.end()), 10));
    EXPECT_EQ(log.Count("ByteToCJson 转换错误："), 1u);
    // Compared after a success and a failure, as a value left behind by either would pile up on
    // the shared stack.
    EXPECT_EQ(lua_gettop(L), top);
    // The buffer holds 14 bytes, so a length of 99 is a caller's error and throws.
    EXPECT_THROW(LuaManager::ByteToCJson(Engine::Bytes(text.begin(), text.end()), 99), Engine::Error);
    Lua(R"(assert(not pcall(Client.LuaManager.ByteToCJson, "{}", 3)))");
}

TEST_F(ScriptApi, NumbersAsTextAndLists) {
    // 64-bit numbers travel as text because a double can't hold them all. Addition wraps, so max +
    // 1 is min, and min / -1 gives min too, where plain C++ division would overflow. -7 / 2 is cut
    // toward zero to -3. An operator that isn't handled gives "0", as 6 % 7 shows, yet the
    // operands are still parsed, so "x" raises even there. StringSplit trims the ends of the text
    // but keeps the empty part between two commas.
    Lua(R"(
        local L = Client.LuaManager
        local max, min = "9223372036854775807", "-9223372036854775808"
        assert(L.CompareLong(max, "-1") == 1 and L.CompareLong(" 5 ", "5") == 0 and L.CompareLong("-2", "3") == -1)
        assert(L.LongOperation(max, "1", "+") == min)
        assert(L.LongOperation(min, "-1", "/") == min)
        assert(L.LongOperation("-7", "2", "/") == "-3")
        assert(L.LongOperation("6", "7", "*") == "42" and L.LongOperation("6", "7", "%") == "0")
        assert(not pcall(L.LongOperation, "1", "0", "/"))
        assert(not pcall(L.LongOperation, "x", "1", "%"))
        assert(L.LongOperation2("7", 2, "/") == "3" and L.LongOperation2("10", 0.5, "*") == "5")
        assert(L.LongOperation2("7", 2, "?") == "0")
        assert(not pcall(L.LongOperation2, "7", 0, "/"))
        local parts = L.StringSplit("  a,,b  ", ",")
        assert(parts.Count == 3 and parts[0] == "a" and parts[1] == "" and parts[2] == "b")
        assert(L.StringSplit(nil, ",").Count == 0)
        assert(not pcall(L.AddLongToArrayList, "1x", Engine.ArrayList()))
        assert(not pcall(L.AddNumParmToAry, Engine.ArrayList(), 1e300))
    )");
    Engine::ArrayList list;
    LuaManager::AddNumParmToAry(list, 3.0);
    LuaManager::AddNumParmToAry(list, 2.5);
    LuaManager::AddLongToArrayList(" -5 ", list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind(), ValueKind::Int64);
    EXPECT_EQ(list.items[0], Value(std::int64_t{3}));
    EXPECT_EQ(list.items[1], Value(2.5));
    EXPECT_EQ(list.items[2], Value(std::int64_t{-5}));
}

}  // namespace
}  // namespace GameFrameWork
