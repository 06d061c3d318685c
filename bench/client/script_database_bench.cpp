/*
 * Compares the cost of SqliteMgr::ReadTable with a hand-written sqlite3 loop that builds the same
 * Lua table from the same rows. A Lua VM is started on a tiny in-memory main script, and a Lua
 * chunk then creates and fills the table through the manager. Both readers share that connection
 * and that Lua state, so the setup has to run before the handles are fetched, and the handles must
 * not be used once teardown begins.
 */
#include <unistd.h>
#include <lua.hpp>

#include <filesystem>
#include <string>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/lua/db/sqlite_api.h"
#include "client/lua/db/sqlite_mgr.h"
#include "client/lua/host/lua_manager.h"
#include "engine/base/console.h"
#include "engine/device/application.h"
#include "engine/script/lua_vm.h"

namespace {

using GameFrameWork::LuaManager;
using SQLite::SqliteMgr;

constexpr int rowCount = 10000;
constexpr const char* entrySource = "function main() return {} end";

// What the floor's loop does for one field: the same conversions the reader makes for these column types.
void PushField(lua_State* L, sqlite3_stmt* statement, int field, bool wide) {
    switch (sqlite3_column_type(statement, field)) {
        case SQLITE_INTEGER:
            if (wide) {
                // The longest 64-bit value, -9223372036854775808, takes 20 characters and a
                // terminator, so 24 bytes are enough.
                char text[24];
                const int length = std::snprintf(text, sizeof text, "%lld",
                                                 static_cast<long long>(sqlite3_column_int64(statement, field)));
                lua_pushlstring(L, text, static_cast<std::size_t>(length));
            } else {
                lua_pushinteger(L, sqlite3_column_int64(statement, field));
            }
            return;
        case SQLITE_FLOAT:
            lua_pushnumber(L, sqlite3_column_double(statement, field));
            return;
        case SQLITE_TEXT:
            // The length comes from sqlite rather than from a terminator, so text containing zero
            // bytes is pushed whole.
            lua_pushlstring(L, reinterpret_cast<const char*>(sqlite3_column_text(statement, field)),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, field)));
            return;
        default:
            // NULL and blobs both end here. Setting a nil value adds no entry, so such a field is
            // simply absent from its row table.
            lua_pushnil(L);
            return;
    }
}

}  // namespace

BENCH(script_database) {
    Bench::RegisterGameTypes();
    Engine::Console::SetEcho(false);

    // The process id in the name keeps two runs at the same time from sharing a database folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("script_database_bench_{}", getpid());
    Engine::Application::Configure({.data = folder / "data", .package = folder / "package"});
    GameFrameWork::LuaScriptSource::current().loadLuaByteSync = [](std::string_view path,
                                                                   bool& isBaseData) -> std::optional<Engine::Bytes> {
        isBaseData = false;
        // Only the main script exists here; a request for another path gets nullopt.
        if (path != "GameLuaMain") return std::nullopt;
        return Engine::Bytes(entrySource, entrySource + std::strlen(entrySource));
    };
    GameFrameWork::LuaScriptSource::current().codeLua = [](Engine::Bytes&) {};
    LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
    // The explicit transaction matters: without it sqlite would commit each of the 10000 inserts
    // separately. Values follow from the id, so row 70 is "hero70" with level_i 10, power_l 70000
    // and rate_f 10.
    LuaManager::luaSvr->DoString(R"(
        local Db = Client.SQLite.SqliteMgr
        Db.Init("bench", "1", nil)
        Db.CreateTable({tableName = "hero", dto = {id_i = 0, name_s = "", level_i = 0, power_l = 0, rate_f = 0}})
        Db.ExecuteNonQuery("BEGIN", nil)
        for id = 1, 10000 do
            Db.Insert({tableName = "hero", values = {id_i = id, name_s = "hero" .. id, level_i = id % 60,
                                                     power_l = id * 1000, rate_f = id / 7}})
        end
        Db.ExecuteNonQuery("COMMIT", nil)
    )");

    lua_State* L = LuaManager::luaSvr->state();
    sqlite3* db = SqliteMgr::m_sqliteConnection->handle();
    Bench::Ratio(
        "ReadTable of 10000 rows into a Lua table / a bare statement loop building the same table",
        [] {
            if (!SqliteMgr::ReadTable("hero", "id_i", "")) throw Engine::Error("no rows");
        },
        [&] {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT * FROM \"hero\"", -1, &statement, nullptr);
            const int count = sqlite3_column_count(statement);
            std::vector<std::string> names;
            // The two special columns are found by name, so the loop does not depend on the order
            // in which the table was created.
            int key = -1, wide = -1;
            for (int i = 0; i < count; ++i) {
                names.emplace_back(sqlite3_column_name(statement, i));
                if (names.back() == "id_i") key = i;
                if (names.back() == "power_l") wide = i;
            }
            lua_createtable(L, 0, 0);
            // An absolute index keeps pointing at the outer table while rows, keys and values are
            // pushed above it.
            const int result = lua_gettop(L);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                lua_createtable(L, 0, count);
                for (int i = 0; i < count; ++i) {
                    lua_pushlstring(L, names[i].data(), names[i].size());
                    PushField(L, statement, i, i == wide);
                    // With name and value on top, the row table sits at -3; the call pops both and
                    // leaves the row on top.
                    lua_rawset(L, -3);
                }
                // Rows are keyed by the id as text, so id 7 is stored under "7". This comes after
                // the field loop because asking for text may convert the column, and its reported
                // type is not defined after that.
                lua_pushstring(L, reinterpret_cast<const char*>(sqlite3_column_text(statement, key)));
                // Moves the key below the row, the order in which lua_rawset expects key and
                // value.
                lua_insert(L, -2);
                lua_rawset(L, result);
            }
            sqlite3_finalize(statement);
            // Drops the finished table, so repeated passes leave the Lua stack at the height they
            // found it.
            lua_settop(L, result - 1);
        },
        2);

    SqliteMgr::Close();
    LuaManager::DestoryLua();
    Engine::Application::Configure({});
    std::filesystem::remove_all(folder);
}
