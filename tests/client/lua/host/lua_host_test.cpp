/*
 * Tests the static Lua host from boot to shutdown, with scripts served from the fixture's maps.
 * `Boot` loads the entry module and stores its main table; `CacheMainTableFunctions` then fills
 * the function fields that C++ calls on each frame. Other tests cover error texts, missing
 * modules, module instances, combined script files and the destruction of the VM, even from inside
 * a running script. The host's state is static, so the fixture destroys it before and after each
 * test.
 */
#include <lua.hpp>

#include "client/core/build/global_smooth_update_editor.h"
#include "client/lua/host/lua_lookup.h"
#include "tests/client/lua/host/host_fixture.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using Engine::Value;
using Engine::ValueKind;

// A main table as the game's scripts give it: frame functions, registrations and the shared objects.
constexpr const char* entryModule = R"(
    entrySawInitLua = Client.LuaManager.isInitLua
    local M = { frames = {}, late = 0, fixed = 0, render = 0, registered = {} }
    local counter = 7
    function M.Update(ms, escape, serverTime)
        local t = {}
        local count = 3
        if ms == 99 then error("boom " .. counter) end
        if ms == 1 then
            Client.LuaManager.DestoryLua()
            local after = { 1, 2, 3 }
            M.after = #after
            return "went on"
        end
        M.frames[#M.frames + 1] = { ms, escape, serverTime }
    end
    function M.LateUpdate() M.late = M.late + 1 end
    function M.FixedUpdate() M.fixed = M.fixed + 1 end
    function M.OnRenderObject() M.render = M.render + 1 end
    function M.AddUpdateFun(f, instance) M.registered[instance] = f end
    function M.RemoveUpdateFun(instance) M.registered[instance] = nil end
    function M.FormulaByString(text) return #text * 1.5 end
    function M.CreatLuaArray()
        return setmetatable({}, { __index = { SetContent = function(self, c) self.content = c end } })
    end
    local publicManager = { GetGlobalSmoothCount = function() return 4 end }
    M.publicAsked = 0
    function M.GetGamePublicManager() M.publicAsked = M.publicAsked + 1 return publicManager end
    function main() return M end
    require("cjson")
    require("pb")
)";

class LuaHost : public Testing::LuaHostTest {};

TEST_F(LuaHost, BootsTheEntryModuleAndCachesTheMainTable) {
    Boot(entryModule);
    ASSERT_TRUE(LuaManager::mainTable);
    EXPECT_EQ(Lua("return entrySawInitLua").AsBool(), false);  // The loader's first call ends the start phase.
    EXPECT_FALSE(LuaManager::isInitLua());
    EXPECT_EQ(requested, std::vector<std::string>{"GameLuaMain"});  // The built-in modules never reach the loader.
    // The chunk that requires the entry module runs in the scope table, which reads through to the globals.
    EXPECT_EQ(LuaManager::scriptScopeTalbe->Get(Value("main")).kind(), ValueKind::None);
    EXPECT_EQ(Lua("return type(main)").AsText(), "function");

    EXPECT_FALSE(LuaManager::mainUpdate);
    // Booting sets only the main table. The function fields stay empty until this call looks them
    // up by name, and a name the table lacks leaves its field empty.
    LuaManager::CacheMainTableFunctions();
    for (const auto* field :
         {&LuaManager::mainUpdate, &LuaManager::mainLateUpdate, &LuaManager::mainFixUpdate,
          &LuaManager::mainOnRenderObject, &LuaManager::addLuaUpdate, &LuaManager::removeLuaUpdate}) {
        EXPECT_TRUE(*field);
    }
    EXPECT_FALSE(LuaManager::addLuaLateUpdate);  // The main table has none: its registrations are skipped.
    EXPECT_FALSE(LuaManager::cjsonByteToCJson);

    const Value frame[] = {Value(16), Value(true), Value(1234.5)};
    LuaManager::mainUpdate->Call(frame);
    LuaManager::mainLateUpdate->Call({});
    // `main` returns the same table at every call, so a separate chunk can read what the frame
    // calls recorded.
    EXPECT_EQ(Lua("local f = main().frames[1] return f[1] .. ' ' .. tostring(f[2]) .. ' ' .. f[3]").AsText(),
              "16 true 1234.5");
    EXPECT_EQ(Lua("return main().late").AsInt32(), 1);
    // The formula goes through the main table's `FormulaByString`, which returns the text length
    // times 1.5: 4 * 1.5 = 6.
    EXPECT_DOUBLE_EQ(FormulaRule::instance().formulaByString("abcd"), 6.0);

    // The public manager is asked for once and kept; the smooth-update counter finds it through the host.
    EXPECT_TRUE(LuaManager::GetLuaGamePublicManager());
    EXPECT_TRUE(GlobalSmoothUpdateEditor::publicManager());
    // Two lookups were made above, one by the host and one by the counter, yet the script was
    // asked once.
    EXPECT_EQ(Lua("return main().publicAsked").AsInt32(), 1);

    // Conversions now make the scripts' tables and arrays.
    EXPECT_TRUE(LuaManager::CreatLuaTable());
    // The script's array type keeps what `SetContent` receives in `content`, so reading 5 and "x"
    // there at 1 and 2 shows that the list was copied in order and counted from 1.
    EXPECT_EQ(Lua(R"(
        local list = Engine.ArrayList() list:Add(5) list:Add("x")
        local array = Client.LuaSamePropertyObjectUtil.CopyArrayListToLuaTable(list)
        return array.content[1] .. array.content[2])")
                  .AsText(),
              "5x");
}

TEST_F(LuaHost, LuaErrorsCarryLocalsAndUpvaluesAndTheVMGoesOn) {
    Boot(entryModule);
    LuaManager::CacheMainTableFunctions();
    // 99 makes `Update` raise its error after `t` and `count` are set, so both appear among the
    // locals in the text.
    const Value failing[] = {Value(99), Value(false), Value(0.0)};
    try {
        LuaManager::mainUpdate->Call(failing);
        FAIL() << "the error did not reach the caller";
    } catch (const Engine::Error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("boom 7"), std::string::npos) << text;
        EXPECT_NE(text.find("stack traceback:"), std::string::npos) << text;
        // The 8 is the line of the `error` call within `entryModule`, counting the empty first
        // line after the opening parenthesis. Adding or removing a line above that call changes
        // this number.
        EXPECT_NE(text.find("[3] [string \"GameLuaMain\"]:8 (name: unknown)\n"), std::string::npos) << text;
        EXPECT_NE(text.find("    Local: ms = 99\n"), std::string::npos) << text;
        EXPECT_NE(text.find("    Local: count = 3\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Local:t is table\n"), std::string::npos) << text;
        EXPECT_NE(text.find("    Upvalue: counter = 7\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Upvalue:M is table\n"), std::string::npos) << text;
        // Lua reports unnamed stack slots under names such as "(*temporary)"; they must be left
        // out of the text.
        EXPECT_EQ(text.find("temporary)"), std::string::npos) << text;
    }
    try {
        // An error value need not be a string: here its `__tostring` supplies the message, and the
        // traceback follows as usual.
        LuaManager::luaSvr->DoString("error(setmetatable({}, { __tostring = function() return 'a table error' end }))");
        ADD_FAILURE() << "no error";
    } catch (const Engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("a table error\nstack traceback:"), std::string::npos) << error.what();
    }
    const Value frame[] = {Value(20), Value(false), Value(0.0)};
    LuaManager::mainUpdate->Call(frame);
    // One frame only: the failed call raised its error before recording anything, and the VM still
    // accepts calls afterwards.
    EXPECT_EQ(Lua("return #main().frames").AsInt32(), 1);
}

TEST_F(LuaHost, MissingModulesFailTheRequireUnlessLeftToOtherSearchers) {
    bool called = false;
    scripts["GameLuaMain"] = "require('Logic.Missing')";
    try {
        // The entry module's failing `require` leaves `InitLua` as an exception, so the callback,
        // which would fetch the main table, must not run.
        LuaManager::InitLua([&] { called = true; }, "GameLuaMain");
        ADD_FAILURE() << "InitLua went on";
    } catch (const Engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("LuaLoader Error Can't Find Lua,luaRequireName: Logic.Missing"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(called);

    // With the base-data flag the miss is only noted and `require` asks its other searchers.
    baseData = true;
    LogCapture log;
    // `pcall` inside the entry module lets the boot finish, and the outcome stays in globals for
    // the checks below.
    Boot("ok, message = pcall(require, 'Logic.Missing') function main() return {} end");
    EXPECT_FALSE(Lua("return ok").AsBool());
    EXPECT_NE(Lua("return message").AsText().find("no field package.preload"), std::string::npos);
    EXPECT_EQ(log.Count("LuaLoader Error Can't Find Lua,luaRequireName: Logic.Missing"), 1u);
}

TEST_F(LuaHost, DofileRunsInTheScopeTableAndKeepsTableResults) {
    Boot("function main() return {} end");
    // The chunk starts with a UTF-8 byte order mark, which has to be removed before Lua can parse
    // it. It also returns two tables, of which the first is kept. The hex escape ends at the "s"
    // only because that is no hex digit; a first letter from a to f would become part of it.
    scripts["Returns.Table"] = "\xEF\xBB\xBFscoped = 1 return { a = 1 }, { b = 2 }";
    scripts["Returns.Number"] = "return 5";
    scripts["Returns.Nothing"] = "local x = 1";
    const LuaManager::TableRef table = LuaManager::Dofile("Returns.Table");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Get(Value("a")).AsInt32(), 1);
    // An assignment to an undeclared name in the chunk lands in the scope table, so C++ finds it
    // there while the globals stay untouched.
    EXPECT_EQ(LuaManager::scriptScopeTalbe->Get(Value("scoped")).AsInt32(), 1);
    EXPECT_EQ(Lua("return scoped").kind(), ValueKind::None);  // Not a global.
    // A result that is not a table, like no result at all, comes back as an empty reference and
    // not as an error.
    EXPECT_FALSE(LuaManager::Dofile("Returns.Number"));
    EXPECT_FALSE(LuaManager::Start("Returns.Nothing"));

    LogCapture log;
    EXPECT_FALSE(LuaManager::Dofile("No.Such"));
    EXPECT_EQ(log.Count("error path: No.Such"), 1u);
}

TEST_F(LuaHost, CleanUTF8BomDropsOnlyALeadingMark) {
    // The cases cover a mark with nothing after it, an incomplete mark of two bytes, a normal
    // leading mark, and a mark behind other text. Only the first and third lose bytes.
    const struct {
        Engine::Bytes input, expected;
    } cases[] = {
        {{0xEF, 0xBB, 0xBF}, {}},
        {{0xEF, 0xBB}, {0xEF, 0xBB}},
        {{0xEF, 0xBB, 0xBF, 'a'}, {'a'}},
        {{'a', 0xEF, 0xBB, 0xBF}, {'a', 0xEF, 0xBB, 0xBF}},
    };
    for (const auto& c : cases) EXPECT_EQ(LuaManager::CleanUTF8Bom(c.input), c.expected);
}

TEST_F(LuaHost, ModuleTablesAreCachedAndEveryRequestGetsANewInstance) {
    Boot("function main() return {} end");
    // `runs` goes up each time the chunk is executed, which tells a cached module from one that
    // was loaded again.
    scripts["UI.Plain"] = "runs = (runs or 0) + 1 return { kind = 'plain' }";
    // This module has `ClassType` and a `new` function. Its instance comes from `new`, as the
    // field `made` shows below.
    scripts["UI.Class"] = R"(
        local C = { ClassType = {} }
        function C.new() return { made = true } end
        return C)";
    const auto first = LuaManager::GetLuaTable(std::string("UI.Plain"));
    const auto second = LuaManager::GetLuaTable(std::string("UI.Plain"));
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->Equals(*second));
    // Writes to the first instance only. The second instance and the module table must both keep
    // "plain", or requests would share state.
    first->Set(Value("kind"), Value("changed"));
    EXPECT_EQ(Detail::LookUp(*second, "kind").AsText(), "plain");  // Read through to the module.
    EXPECT_EQ(LuaManager::GetLuaTable_Static(std::string("UI.Plain"))->Get(Value("kind")).AsText(), "plain");
    EXPECT_EQ(LuaManager::scriptScopeTalbe->Get(Value("runs")).AsInt32(), 1);
    EXPECT_EQ(LuaManager::GetLuaTable(std::string("UI.Class"))->Get(Value("made")).AsBool(), true);
    EXPECT_FALSE(LuaManager::GetLuaTable(std::nullopt));
    Lua(R"(
        local L = Client.LuaManager
        assert(L.GetLuaTable("UI.Plain").kind == "plain")
        assert(L.GetLuaTable(nil) == nil)
        assert(L.GetLuaTable(Engine.SceneObject("no items")) == nil)
    )");

    // A miss is cached too, until its entry goes.
    EXPECT_FALSE(LuaManager::GetLuaTable(std::string("UI.Later")));
    scripts["UI.Later"] = "return {}";
    // The script exists by now, but the first miss was remembered, so the loader is not asked
    // again.
    EXPECT_FALSE(LuaManager::GetLuaTable(std::string("UI.Later")));
    LuaManager::DictPathToMetaTable->Remove(Value("UI.Later"));
    EXPECT_TRUE(LuaManager::GetLuaTable(std::string("UI.Later")));
    LuaManager::DictPathToMetaTable->Remove(Value("UI.Plain"));
    LuaManager::GetLuaTable(std::string("UI.Plain"));
    // With its entry removed, the module is loaded anew on the next request and the count goes
    // from 1 to 2.
    EXPECT_EQ(LuaManager::scriptScopeTalbe->Get(Value("runs")).AsInt32(), 2);
}

/// A combined script file: count, index of (name length, chunk length), then names and chunks, scrambled.
Engine::Bytes Combined(const std::vector<std::pair<std::string, std::string>>& chunks) {
    Engine::Bytes out;
    // Writes 32 bits with the highest byte first: 300 becomes 00 00 01 2C.
    const auto word = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
    };
    // The count is the number of lengths that follow, two per chunk, so three chunks give 6.
    word(static_cast<std::uint32_t>(chunks.size() * 2));
    for (const auto& [name, code] : chunks) {
        word(static_cast<std::uint32_t>(name.size()));
        word(static_cast<std::uint32_t>(code.size()));
    }
    // Names and chunks follow without separators, so a reader finds each piece only by adding up
    // the lengths of the index.
    for (const auto& [name, code] : chunks) {
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), code.begin(), code.end());
    }
    // The XOR key depends on the position from the start of the file, so the finished file is
    // scrambled as a whole. A second pass restores it, which the tests for damaged files use.
    Testing::LuaHostTest::Scramble(out);
    return out;
}

TEST_F(LuaHost, CombinedFileRunsEveryChunkAndSkipsFailingOnes) {
    Boot("function main() return {} end");
    files["Lua/Combined.bytes"] = Combined({
        {"@a.lua", "order = 'a' chunkName = debug.getinfo(1, 'S').source"},
        {"@bad.lua", "error('bad chunk')"},
        {"c.lua", "order = order .. 'c'"},
    });
    LogCapture log;
    LuaManager::ReadCombineLua("Lua/Combined.bytes");
    // The first chunk sets "a" and the third appends "c" to it: the chunks run in file order, and
    // the failing one between them does not stop the rest.
    EXPECT_EQ(Lua("return order").AsText(), "ac");
    EXPECT_EQ(Lua("return chunkName").AsText(), "@a.lua");
    // All three are registered, the failing chunk included. The keys drop the leading "@",
    // although the chunk name that Lua sees keeps it.
    EXPECT_EQ(LuaManager::combineLua->Count(), 3);
    EXPECT_TRUE(LuaManager::combineLua->ContainsKey(Value("a.lua")));
    EXPECT_TRUE(LuaManager::combineLua->ContainsKey(Value("bad.lua")));
    EXPECT_EQ(log.Count("file:@bad.lua"), 1u);
    EXPECT_EQ(log.Count("bad chunk"), 1u);

    // An empty list is just a count of 0. Reading it is valid, runs nothing and keeps the names
    // registered earlier.
    files["Lua/Empty.bytes"] = Combined({});
    LuaManager::ReadCombineLua("Lua/Empty.bytes");
    EXPECT_EQ(LuaManager::combineLua->Count(), 3);
}

TEST_F(LuaHost, DamagedCombinedFilesFailBeforeAnythingRuns) {
    Boot("function main() return {} end");
    Engine::Bytes longChunk = Combined({{"a.lua", "ran = true"}, {"b.lua", "ran = true"}});
    // The damage has to hit the plain bytes, so the file is unscrambled, edited and scrambled
    // again.
    Testing::LuaHostTest::Scramble(longChunk);
    // The count takes bytes 0 to 3 and the first pair bytes 4 to 11, so byte 19 is the lowest byte
    // of the second chunk's length. It turns 10 into 127 in a file of 50 bytes.
    longChunk[19] = 0x7F;  // The second chunk's length now runs far past the end.
    Testing::LuaHostTest::Scramble(longChunk);
    files["Lua/Long.bytes"] = longChunk;
    Engine::Bytes hugeCount = Combined({{"a.lua", "ran = true"}});
    Testing::LuaHostTest::Scramble(hugeCount);
    // Changes the highest byte of the count, which goes from 2 to 0x40000002. The index alone
    // would then be far larger than the 27 bytes present.
    hugeCount[0] = 0x40;
    Testing::LuaHostTest::Scramble(hugeCount);
    files["Lua/Count.bytes"] = hugeCount;
    // One byte is too short even for the count. The missing file in the list below fails earlier,
    // when the fixture's loader throws.
    files["Lua/Short.bytes"] = {0x01};

    for (const char* path : {"Lua/Long.bytes", "Lua/Count.bytes", "Lua/Short.bytes", "Lua/Missing.bytes"}) {
        EXPECT_THROW(LuaManager::ReadCombineLua(path), Engine::Error) << path;
    }
    // The first chunk of the long file is intact and would have set `ran`, so the lengths must be
    // checked before any chunk runs.
    EXPECT_EQ(Lua("return ran").kind(), ValueKind::None);
}

TEST_F(LuaHost, DestoryLuaFromAScriptWaitsForTheCallToReturn) {
    Boot(entryModule);
    LuaManager::CacheMainTableFunctions();
    // The test keeps its own reference because the host drops its fields; through it the test can
    // ask later whether the VM is still alive.
    const LuaManager::TableRef scope = LuaManager::scriptScopeTalbe;
    // 1 makes `Update` destroy the host in mid-call, then create a table and return text. That
    // works only if the VM stays open until the call is over.
    const Value frame[] = {Value(1), Value(false), Value(0.0)};
    // Called through the field as the frame pump does: the call drops the field's reference while it runs.
    const std::vector<Value> results = LuaManager::mainUpdate->Call(frame);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front().AsText(), "went on");
    EXPECT_FALSE(LuaManager::luaSvr);
    EXPECT_FALSE(LuaManager::mainTable);
    EXPECT_FALSE(LuaManager::mainUpdate);
    EXPECT_FALSE(scope->alive());  // The VM closed once the call was over.
    // Without a VM these calls return an empty reference and do not throw.
    EXPECT_FALSE(LuaManager::CreatLuaTable());
    EXPECT_FALSE(LuaManager::GetLuaGamePublicManager());

    // And the next start works.
    Boot(entryModule);
    EXPECT_TRUE(LuaManager::mainTable);
}

TEST_F(LuaHost, DestoryLuaWithoutAVMClearsTheCachesButNotTheModuleTables) {
    Boot(entryModule);
    LuaManager::CacheMainTableFunctions();
    // Keeps a function beyond its VM, so that a field can be filled again after the host is gone.
    const LuaManager::FunctionRef stale = LuaManager::mainUpdate;
    LuaManager::DestoryLua();
    // The first `DestoryLua` has removed the VM. The entries set from here on show what the second
    // call clears when there is none: the function field and the combined list, but not the module
    // cache.
    LuaManager::DictPathToMetaTable->Set(Value("kept"), Value());
    LuaManager::combineLua->Set(Value("a.lua"), Value(true));
    LuaManager::mainUpdate = stale;
    LuaManager::DestoryLua();
    EXPECT_FALSE(LuaManager::mainUpdate);
    EXPECT_EQ(LuaManager::combineLua->Count(), 0);
    EXPECT_TRUE(LuaManager::DictPathToMetaTable->ContainsKey(Value("kept")));
}

}  // namespace
}  // namespace GameFrameWork
