/*
 * Drives the script-facing SQLite facade from Lua and checks its results both in Lua and in C++.
 * Each test gets a fresh VM and a private device directory, then opens a database with `Db.Init`,
 * changes tables through the facade and reads them back as sorted text. The facade keeps its
 * connection in static state, so the fixture closes and clears it between tests. Reopening,
 * encryption, quoting, condition binding, per-user files, raw statements and a process killed in
 * mid-transaction are covered. Files are real ones on disk, so some tests also read or write them
 * past the facade.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/lua/db/sqlite_mgr.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "tests/client/lua/host/host_fixture.h"
#include "tests/support/log_capture.h"

namespace SQLite {
namespace {

namespace fs = std::filesystem;

// Lua helpers every test shares: the facade, and a reader of the rows as "key=value" lines sorted by row key.
constexpr const char* prelude = R"lua(
    Db = Client.SQLite.SqliteMgr
    function Rows(name, key)
        local rows = Db.ReadTable(name, key or "id_i")
        local keys = {}
        for k in pairs(rows) do keys[#keys + 1] = k end
        table.sort(keys)
        local lines = {}
        for _, k in ipairs(keys) do
            local fields = {}
            for f, v in pairs(rows[k]) do fields[#fields + 1] = f .. "=" .. tostring(v) end
            table.sort(fields)
            lines[#lines + 1] = k .. ":" .. table.concat(fields, ",")
        end
        return table.concat(lines, ";")
    end
)lua";

// Adds to the base fixture a device root of its own and the closing of the static connection,
// which would otherwise outlive the test that opened it.
class ScriptDatabase : public Testing::LuaHostTest {
protected:
    // The device paths are configured before any script runs, because `Init` places its file under
    // them. The prelude comes last: it needs the booted VM, and its globals `Db` and `Rows` must
    // be visible to the separate chunks that follow.
    void SetUp() override {
        LuaHostTest::SetUp();
        static int serial = 0;
        // The process id keeps parallel test processes apart and the counter keeps tests of one
        // process apart: process 4242 uses sqldb-test-4242-1, then sqldb-test-4242-2.
        _root = fs::temp_directory_path() / ("sqldb-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        Engine::Application::Configure({.data = _root / "data", .package = _root / "package"});
        Boot("function main() return {} end");
        Lua(prelude);
    }

    // The order matters: the connection is closed while its VM, paths and file still exist, and
    // the directory is removed last, when nothing holds a file in it.
    void TearDown() override {
        SqliteMgr::Close();
        // The static reference is dropped as well as closed, so the next test starts with no
        // connection at all; the raw-statement test relies on that for its answers before `Init`.
        SqliteMgr::m_sqliteConnection = nullptr;
        LuaHostTest::TearDown();
        Engine::Application::Configure({});
        fs::remove_all(_root);
    }

    // Gives the host path of the file that `Init` opens for a user: "7" ends in gameDb7.db, and an
    // empty name gives the device's own gameDb.db.
    fs::path DbFile(const std::string& who) const {
        return Engine::Application::MapDevicePath("/data/data/" + Engine::Application::identifier() + "/db/gameDb" +
                                                  who + ".db");
    }

    // Returns the chunk's first result if it is text, otherwise its kind in angle brackets, so a
    // wrong kind shows up as a readable mismatch. Numbers must therefore go through `tostring` in
    // the script.
    std::string Text(std::string_view source) {
        const Engine::Value result = Lua(source);
        return result.TextIf() ? result.AsText() : "<" + std::string(Engine::Value::KindName(result.kind())) + ">";
    }

    fs::path _root;
};

TEST_F(ScriptDatabase, TablesRowsAndColumnsLiveAcrossAReopen) {
    // The `power_l` value is 2^53 + 1, the first integer a double cannot hold, so it is passed as
    // text and must come back digit for digit. The rows are changed before the columns, so adding
    // and dropping columns has to carry over already edited data.
    Lua(R"lua(
        local opened = {}
        Db.Init("pw", "7", function(code) opened[#opened + 1] = code end)
        assert(#opened == 1 and opened[1] == 0, "the callback runs once with 0")
        Db.CreateTable({tableName = "hero", dto = {id_i = 0, name_s = "", power_l = 0, rate_f = 0, alive_b = false}})
        Db.Insert({tableName = "hero", values = {id_i = 1, name_s = "Ann", power_l = "9007199254740993", rate_f = 0.5, alive_b = true}})
        Db.Insert({tableName = "hero", values = {id_i = 2, name_s = "Bo", power_l = 2, rate_f = 1.5, alive_b = false}})
        Db.Insert({tableName = "hero", values = {id_i = 3, name_s = "Cy", power_l = 3, rate_f = 2, alive_b = true}})
        Db.Update({tableName = "hero", values = {name_s = "Bob"}, conditionValues = {id_i = 2}})
        Db.DeleteRow({tableName = "hero", deleteConditions = {{"id_i", "=", 3}}})
        Db.AddColumn({tableName = "hero", addConditions = {"gold_i", "i"}})
        Db.AddColumn({tableName = "hero", addConditions = {"note_s", "s"}})
        Db.DeleteColumn({tableName = "hero", deleteConditions = {"rate_f"}})
        Db.Close()
        assert(not Db.HasTable("hero") and Db.ReadTable("hero", "id_i") == nil, "closed: nothing answers")
        Db.Init("pw", "7", nil)
    )lua");
    // A reopened file: the new columns read NULL as their type's default, the dropped one is gone, 64-bit integers
    // come back whole as text.
    EXPECT_EQ(Text("return Rows('hero')"),
              "1:alive_b=true,gold_i=0,id_i=1,name_s=Ann,note_s=,power_l=9007199254740993;"
              "2:alive_b=false,gold_i=0,id_i=2,name_s=Bob,note_s=,power_l=2");
    // Two rows are stored at this point, yet the expected answer is 1: the check pins what the
    // facade returns, which is not the number of rows.
    EXPECT_TRUE(Lua("return Db.HasTable('hero') and Db.GetTableRowCount('hero') == 1").AsBool());
    // The rebuilt table keeps its declared types, so a fresh read of the file registers it again.
    Lua("Db.Init('pw', '7', nil)");
    // The second argument picks the column whose values become the row keys, so the same two rows
    // now appear under Ann and Bob instead of 1 and 2.
    EXPECT_EQ(Text("return Rows('hero', 'name_s')"),
              "Ann:alive_b=true,gold_i=0,id_i=1,name_s=Ann,note_s=,power_l=9007199254740993;"
              "Bob:alive_b=false,gold_i=0,id_i=2,name_s=Bob,note_s=,power_l=2");
}

TEST_F(ScriptDatabase, TheFileIsEncryptedAndAWrongPasswordFailsCleanly) {
    // The database is closed before its bytes are read, so the check sees the finished file and
    // not one with a connection still open on it.
    Lua(R"lua(
        Db.Init("right", "7", nil)
        Db.CreateTable({tableName = "bag", dto = {id_i = 0, item_s = ""}})
        Db.Insert({tableName = "bag", values = {id_i = 1, item_s = "plain words in the file"}})
        Db.Close()
    )lua");
    std::ifstream file(DbFile("7"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // Guards the two checks below, which would both pass on an empty or missing file: an empty
    // string differs from the header and contains no plain words.
    ASSERT_GT(bytes.size(), 1024u);
    // An unencrypted SQLite file starts with these 16 bytes. The length is given explicitly
    // because the last one is a NUL, which a plain C string constructor would leave out.
    EXPECT_NE(bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(bytes.find("plain words"), std::string::npos);

    // `pcall` keeps the error inside the chunk, so the message, the callback and the facade's
    // state can be checked before the right password is tried on the same file.
    Lua(R"lua(
        local called = false
        local ok, message = pcall(Db.Init, "wrong", "7", function() called = true end)
        assert(not ok and tostring(message):find("数据库打开失败"), tostring(message))
        assert(not called, "no callback for a file that did not open")
        assert(not Db.HasTable("bag") and Db.ReadTable("bag", "id_i") == nil)
        Db.Init("right", "7", nil)
    )lua");
    // The row is intact, so the failed attempt neither replaced nor changed the file.
    EXPECT_EQ(Text("return Rows('bag')"), "1:id_i=1,item_s=plain words in the file");
    // The built-in part is the other half of the password.
    Lua("Db.Close() Db.ps = 'other!'");
    // File and script password are the same as before and only `ps` differs. `pcall` returns its
    // success flag first and `Lua` keeps the first result, so the flag is what is tested.
    EXPECT_FALSE(Lua("return pcall(Db.Init, 'right', '7', nil)").AsBool());
    Lua("Db.ps = ''");
}

TEST_F(ScriptDatabase, QuotesAndStatementsInNamesAndValuesStayData) {
    // The table name carries a closing double quote, the column name a closing bracket and the
    // value a closing single quote, each followed by a statement aimed at `keep`. That table is
    // the witness: if any of these pieces ran as SQL, its single row would be gone.
    Lua(R"lua(
        Db.Init("pw", "7", nil)
        Db.CreateTable({tableName = "keep", dto = {id_i = 0}})
        Db.Insert({tableName = "keep", values = {id_i = 1}})
        local evil = [[t"; DROP TABLE keep; --]]
        Db.CreateTable({tableName = evil, dto = {id_i = 0, ["x]); DROP TABLE keep; --_s"] = ""}})
        Db.Insert({tableName = evil, values = {id_i = 1, ["x]); DROP TABLE keep; --_s"] = "'); DELETE FROM keep; --"}})
        Db.Update({tableName = evil, values = {["x]); DROP TABLE keep; --_s"] = "a' OR '1'='1"}, conditionValues = {id_i = "1 OR 1=1"}})
        Db.DeleteRow({tableName = evil, deleteConditions = {{"id_i", "=", "1 OR 1=1"}}})
        RowsOfEvil = Rows(evil)
        local ok, message = pcall(Db.DeleteRow, {tableName = "keep", deleteConditions = {{"id_i", "= 1 OR 1 =", 1}}})
        assert(not ok and tostring(message):find("比较运算符"), tostring(message))
        ok, message = pcall(Db.Init, "pw", "../../elsewhere", nil)
        assert(not ok and tostring(message):find("路径分隔符"), tostring(message))
    )lua");
    // The value is still the inserted one: the update and the deletion compared `id_i` with the
    // whole text "1 OR 1=1", which no row equals. Run as a condition, it would have matched the
    // row.
    EXPECT_EQ(Text("return RowsOfEvil"), "1:id_i=1,x]); DROP TABLE keep; --_s='); DELETE FROM keep; --");
    // The operator is the one part of a condition that cannot be bound as a value, so an operator
    // with extra SQL is refused with an error and the row stays.
    EXPECT_EQ(Text("return Rows('keep')"), "1:id_i=1");
    EXPECT_FALSE(fs::exists(_root / "data" / "data" / "elsewhere.db"));
}

TEST_F(ScriptDatabase, EveryConditionBindsItsOwnValue) {
    // `level_i` stands among both the new values and the conditions of the update, and twice in
    // the first deletion. Parameters named after the column alone would collide: the update would
    // then look for level 30 instead of 3.
    Lua(R"lua(
        Db.Init("pw", "7", nil)
        Db.CreateTable({tableName = "lv", dto = {id_i = 0, level_i = 0}})
        for id = 1, 5 do Db.Insert({tableName = "lv", values = {id_i = id, level_i = id}}) end
        -- The level in both lists: rows at the old level 3 move to 30.
        Db.Update({tableName = "lv", values = {level_i = 30}, conditionValues = {level_i = 3}})
        -- The same column twice: 1 < level < 5 leaves the ends and the moved row.
        Db.DeleteRow({tableName = "lv", deleteConditions = {{"level_i", ">", 1}, {"level_i", "<", 5}}})
        -- The value-list form: any of the values.
        Db.DeleteRow({tableName = "lv", deleteConditions = {type = 1, conditionKey = "id_i", operate = "=", deleteData = {1, 9}}})
    )lua");
    // Levels start as 1 to 5. The update turns 3 into 30, the range deletion takes 2 and 4, and
    // the value list takes id 1 while 9 matches nothing, which leaves ids 3 and 5.
    EXPECT_EQ(Text("return Rows('lv')"), "3:id_i=3,level_i=30;5:id_i=5,level_i=5");
    // Conditions are joined with "and": both remaining rows have a level of at least 5, but only
    // id 3 is below 5. An empty condition list selects everything.
    Lua(R"lua(
        local selected = Db.Select({tableName = "lv", conditions = {{"level_i", ">=", 5}, {"id_i", "<", 5}}})
        assert(#selected == 1 and selected[1].level_i == 30, "select keys its rows from 1")
        assert(#Db.Select({tableName = "lv", conditions = {}}) == 2)
    )lua");
}

TEST_F(ScriptDatabase, AnUnknownTypeCodeDropsTheColumnWhateverTheKeyOrder) {
    // The `_q` suffix names no known column type, so such a key is left out and the rest of the
    // row is still stored. `pairs` promises no order, hence several rows with the odd keys in
    // different numbers and positions.
    Lua(R"lua(
        Db.Init("pw", "7", nil)
        Db.CreateTable({tableName = "u", dto = {id_i = 0, name_s = ""}})
        -- Many keys, so that the unknown one is visited first in one row and last in another.
        local row = {id_i = 1, name_s = "a"}
        for i = 1, 12 do row["odd" .. i .. "_q"] = i end
        Db.Insert({tableName = "u", values = row})
        Db.Insert({tableName = "u", values = {zz_q = 1, id_i = 2, name_s = "b"}})
        Db.Insert({tableName = "u", values = {id_i = 3, name_s = "c", aa_q = 1}})
    )lua");
    EXPECT_EQ(Text("return Rows('u')"), "1:id_i=1,name_s=a;2:id_i=2,name_s=b;3:id_i=3,name_s=c");
    // A deletion never widens: a condition it cannot read deletes nothing.
    Lua("Db.DeleteRow({tableName = 'u', deleteConditions = {{'id_i', '=', 1}, {'x_q', '=', 1}}})");
    // Leaving out only the unreadable condition would have kept `id_i = 1` and removed a row. All
    // three remain, so one unreadable condition cancels the whole deletion.
    EXPECT_EQ(Text("return tostring(#Db.Select({tableName = 'u', conditions = {}}))"), "3");
}

TEST_F(ScriptDatabase, TheRegistriesFollowWhatSucceededAndTheOpenFile) {
    // Capturing starts before the first statement, since the final count has to cover every call
    // of the script and not only the refused one.
    LogCapture log;
    Lua(R"lua(
        Db.Init("pw", "", nil)  -- the device's file
        Db.CreateTable({tableName = "a", dto = {}})  -- refused by the database: nothing registered
        Db.CreateTable({tableName = "a", dto = {id_i = 0}})
        Db.Insert({tableName = "a", values = {id_i = 1}})
        Db.AddColumn({tableName = "a", addConditions = {"id_i", "l"}})  -- there already
        Db.DeletTable("a")
        assert(not Db.HasTable("a"), "a dropped table is gone from the cache")
        Db.CreateTable({tableName = "a", dto = {id_i = 0, v_s = ""}})
        Db.Insert({tableName = "a", values = {id_i = 1, v_s = "device"}})
        local ok = pcall(Db.CreateTable, {tableName = "a", dto = {id_i = 0}})
        assert(not ok, "creating a known table twice is the script's error")
        -- A raw statement makes a table behind the cache's back: a remembered false asks again.
        assert(not Db.HasTable("raw"))
        assert(Db.ExecuteNonQuery("CREATE TABLE raw(x INTEGER)", nil) == 0)
        assert(Db.HasTable("raw"))
        -- A new user starts from a copy of the device's file; the copy stays.
        Db.Init("pw", "42", nil)
        Db.Insert({tableName = "a", values = {id_i = 2, v_s = "user"}})
        Db.DeletTable("raw")
        Db.Init("pw", "43", nil)
        Db.DeletTable("a")
        Db.Init("pw", "42", nil)
    )lua");
    // File 42 began as a copy of the device's file with row 1 and then gained row 2. Dropping the
    // table in file 43 did not reach it.
    EXPECT_EQ(Text("return Rows('a')"), "1:id_i=1,v_s=device;2:id_i=2,v_s=user");
    // `raw` was dropped while file 42 was open, and the answer must come from that file, although
    // the device's file still has the table.
    EXPECT_FALSE(Lua("return Db.HasTable('raw')").AsBool());
    // The empty user name leads back to the device's file. Row 2 is missing there because the copy
    // goes one way, from the device to a new user.
    Lua("Db.Init('pw', '', nil)");
    EXPECT_EQ(Text("return Rows('a')"), "1:id_i=1,v_s=device");
    EXPECT_TRUE(Lua("return Db.HasTable('raw')").AsBool());
    EXPECT_TRUE(fs::exists(DbFile("")) && fs::exists(DbFile("42")) && fs::exists(DbFile("43")));
    // The single failure is the table with no columns. Adding a column that exists logs none, and
    // creating a known table again raises a Lua error instead.
    EXPECT_EQ(log.Count("数据库执行失败"), 1u);
}

TEST_F(ScriptDatabase, RawStatementsRunAsGivenAndReportFailure) {
    LogCapture log;
    // Without a connection each call has a fixed answer: -1, nil, false or 0. Later, two inserts
    // in one string report 1 although both write, as the reader shows by listing the row with id 2
    // twice; the result is therefore no total over the statements. The rollback then brings back
    // all three rows.
    Lua(R"lua(
        assert(Db.ExecuteNonQuery("SELECT 1", nil) == -1, "no database yet")
        assert(Db.ExecuteScalar("SELECT 1", nil) == nil and Db.ExecuteReader("SELECT 1", nil) == nil)
        assert(not Db.HasTable("t") and Db.GetTableRowCount("t") == 0)
        Db.Init("pw", "7", nil)
        assert(Db.ExecuteNonQuery("CREATE TABLE t(id_i INTEGER, name_s Text)", nil) == 0)
        local P, T = Client.SQLite.SqliteParameter, Client.SQLite.DbType
        local insert = "INSERT INTO t VALUES (@id, @name)"
        assert(Db.ExecuteNonQuery(insert, {P("@id", T.Int32, 1), P("@name", T.String, "it's")}) == 1)
        assert(Db.ExecuteNonQuery(insert .. "; " .. insert, {P("@id", T.Int32, 2), P("@name", T.String, "x")}) == 1)
        assert(Db.ExecuteNonQuery("INSERT INTO nowhere VALUES (1)", nil) < 0, "a refused statement is negative")
        assert(Db.ExecuteNonQuery("", nil) == 1000009)
        assert(Db.ExecuteScalar("SELECT name_s FROM t WHERE id_i = @id", {P("@id", T.Int32, 1)}) == "it's")
        assert(Db.ExecuteScalar("SELECT broken FROM", nil) == nil)

        local reader = Db.ExecuteReader("SELECT id_i, name_s FROM t ORDER BY id_i", nil)
        local seen = {}
        while reader:Read() do seen[#seen + 1] = reader:GetValue(0) .. reader:GetName(1) .. reader:GetValue(1) end
        reader:Close()
        assert(table.concat(seen, " ") == "1name_sit's 2name_sx 2name_sx", table.concat(seen, " "))

        -- The connection's transaction, given to the raw call.
        local transaction = Db.m_sqliteConnection:BeginTransaction()
        Db.ExecuteNonQuery("DELETE FROM t", nil, transaction)
        transaction:Rollback()
        assert(Db.ExecuteScalar("SELECT COUNT(*) FROM t", nil) == 3)
        assert(Db.CheckDto({tableName = "t", dto = {}}) == false)
        assert(Client.SqliteMgr.HasTable("t") and Db() ~= nil, "the short name, and an empty instance")
        assert(Db.GetPlayerId("device"):match("^%-?%d+$"))
    )lua");
    // Only the insert into a missing table is logged. The calls made before `Init` and the empty
    // statement report through their return value alone.
    EXPECT_EQ(log.Count("数据库执行失败"), 1u);
    EXPECT_EQ(log.Count("数据库查询失败"), 1u);
}

TEST_F(ScriptDatabase, AKillInMidWriteLeavesTheFileReadable) {
    // The facade closes the file before the fork, because an SQLite connection must not be carried
    // into a child process; parent and child each open their own.
    Lua(R"lua(
        Db.Init("pw", "7", nil)
        Db.CreateTable({tableName = "log", dto = {id_i = 0, text_s = ""}})
        for id = 1, 3 do Db.Insert({tableName = "log", values = {id_i = id, text_s = "kept"}}) end
        Db.Close()
    )lua");
    // The pipe tells the parent when the child's writes are done, so the kill lands inside the
    // open transaction without relying on a delay.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes inside a transaction that it never finishes, with pages already on disk.
        close(ready[0]);
        try {
            auto held = Engine::MakeRef<SqliteConnection>("URI=file:" + DbFile("7").string());
            // The child bypasses the facade and has to build the full password itself, the
            // script's part followed by `ps`, or the file would not open.
            held->SetPassword("pw" + SqliteMgr::ps());
            held->Open();
            // The transaction stays in scope until the process dies, so neither a commit nor a
            // rollback can run.
            SqliteTransaction transaction(held);
            SqliteCommand("DELETE FROM log WHERE id_i = 1", held).ExecuteNonQuery();
            SqliteCommand insert("INSERT INTO log VALUES (@id, hex(randomblob(400)))", held);
            auto parameter = Engine::MakeRef<SqliteParameter>("@id", DbType::Int32);
            // The command holds a reference to this parameter, so setting `Value` in the loop
            // changes what the next execution binds without adding it again.
            insert.Parameters->items.push_back(parameter);
            // Each row holds 800 hex characters, about 6.4 MB over 8000 rows. That is more than
            // SQLite's usual page cache of about 2 MB, so changed pages reach the file before any
            // commit. Ids from 100 on do not clash with the rows already there.
            for (int id = 100; id < 8100; ++id) {
                parameter->Value = Engine::Value(id);
                insert.ExecuteNonQuery();
            }
            const char byte = 1;
            (void)!write(ready[1], &byte, 1);
            // Waits for the kill here; leaving the block would destroy the transaction and end it
            // in an orderly way.
            pause();
        } catch (...) {
        }
        // Reached when the setup above throws. `_exit` skips the exit handlers and static
        // destructors that the child inherited from the test program.
        _exit(1);
    }
    // With the parent's copy of the write end closed, a child that dies early makes `read` return
    // 0; otherwise the parent would wait forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // SIGKILL cannot be caught, so no destructor or rollback runs in the child. `waitpid` then
    // makes sure it is gone before the file is opened again.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    // Proves that the child died from the signal and did not leave through `_exit(1)`, which would
    // mean that the transaction was never in place.
    ASSERT_TRUE(WIFSIGNALED(status));

    Lua("Db.Init('pw', '7', nil)");
    // SQLite discards the unfinished transaction: the deleted row 1 is back and no id from 100 on
    // remains.
    EXPECT_EQ(Text("return Rows('log')"), "1:id_i=1,text_s=kept;2:id_i=2,text_s=kept;3:id_i=3,text_s=kept");
}

TEST_F(ScriptDatabase, ScriptsReadSettingsButNotTheSecretOnes) {
    // Settings are shared by the whole process and the fixture does not reset them, so the test
    // keeps the current ones and puts them back itself.
    const Engine::Settings before = Engine::Settings::current();
    // All three refused keys are given values here, so the errors come from the keys being secret
    // and not from their being absent. `HasKey` is refused too, so scripts cannot even learn
    // whether one is set.
    Engine::Settings::SetCurrent(Engine::Settings::FromText(
        R"({"gameServerHost": "127.0.0.1", "scriptKey": "k", "databasePasswordPart": "p", "localFileSecretKey": "l"})",
        "test"));
    Lua(R"lua(
        assert(Engine.Settings.GetString("gameServerHost") == "127.0.0.1")
        for _, key in ipairs({"scriptKey", "databasePasswordPart", "localFileSecretKey"}) do
            local ok, message = pcall(Engine.Settings.GetString, key, "")
            assert(not ok and tostring(message):find("not readable by scripts"), key .. ": " .. tostring(message))
            assert(not pcall(Engine.Settings.HasKey, key), key)
        end
    )lua");
    // Reached even after a failed assert in the script, because `Lua` turns the exception into a
    // test failure and returns.
    Engine::Settings::SetCurrent(before);
}

}  // namespace
}  // namespace SQLite
