#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "client/lua/db/sqlite_expressions.h"
#include "client/lua/db/sqlite_provider.h"
#include "client/lua/db/sqlite_wrapper.h"
#include "engine/script/lua_reference.h"

namespace SQLite {

class SqliteBaseCommand;

/// The scripts' local database, one encrypted file per player. Scripts describe a table, a row, an update or a
/// deletion as a Lua table whose keys are column keys: a name, "_" and a type code ("level_i", "name_s"; codes
/// i, f, b, l, s, by). Each operation becomes one statement with bound values and runs at once.
///
///     Client.SQLite.SqliteMgr.Init("part", uid, function(code) end)
///     Client.SQLite.SqliteMgr.CreateTable({tableName = "hero", dto = {id_i = 0, name_s = ""}})
///     Client.SQLite.SqliteMgr.Insert({tableName = "hero", values = {id_i = 1, name_s = "Ann"}})
///     local rows = Client.SQLite.SqliteMgr.ReadTable("hero", "id_i")   -- rows["1"].name_s == "Ann"
///
/// Table operations return nothing. A request that cannot become a statement (a request key missing or misspelt, an
/// unknown type code) does nothing and logs a warning with the table and a code; a statement the database refuses is
/// logged as an error, except `CreateTable` of a table that exists, which raises. Before `Init` and after `Close` they
/// do nothing. The raw statement calls run what
/// they are given. Main thread only.
class SqliteMgr final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SqliteMgr>& type);

    using TableRef = Engine::Ref<Engine::LuaTable>;

    static inline Engine::Ref<SQLiteWrapper> m_sqliteWrapper;
    /// The connection statements run on; after `Close` it is the closed one.
    static inline Engine::Ref<SqliteConnection> m_sqliteConnection;
    /// Statements kept for `Operate`; nothing puts any there yet.
    static inline std::deque<std::unique_ptr<SqliteBaseExpression>> m_laterOperate;
    /// Table name to whether it is known to exist.
    static Engine::Ref<SQLiteWrapper::HasTableCache>& V_hasTable();
    /// The built-in password part, from the settings; scripts may replace it before `Init`.
    static std::string& ps();

    /// Opens the file of `uid` (the device's when empty) with the password `sc` + `ps`, closing any open one first,
    /// and calls `luaFunction(0)`. The registries start again from the file. Throws an `Engine::Error` when the file
    /// cannot be read with that password or the user id names another folder; the callback is then not called.
    static void Init(const std::string& sc, const std::string& uid,
                     const Engine::Ref<Engine::LuaFunction>& luaFunction);
    static void Close();

    static bool HasTable(const std::string& tableName);
    /// How many tables of that name exist: 0 or 1.
    static std::int32_t GetTableRowCount(const std::string& tableName);
    // Each takes {tableName = ..., ...}; `isRunNow` is accepted and has no effect.
    static void CreateTable(const TableRef& luaTable, bool isRunNow, const std::string& luaTraceBack);
    static void Insert(const TableRef& table, bool isRunNow, const std::string& luaTraceBack);
    static void Update(const TableRef& table, bool isRunNow, const std::string& luaTraceBack);
    static void DeleteRow(const TableRef& table, bool isRunNow, const std::string& luaTraceBack);
    static void AddColumn(const TableRef& table, bool isRunNow, const std::string& luaTraceBack);
    static void DeleteColumn(const TableRef& table, bool isRunNow, const std::string& luaTraceBack);
    static void DeletTable(const std::string& tableName, bool isRunNow, const std::string& luaTraceBack);
    /// Every row, keyed by the text of its `tableSaveKey` column (a later equal key replaces the row); nil when no
    /// database is open.
    static TableRef ReadTable(const std::string& tableName, const std::string& tableSaveKey,
                              const std::string& luaTraceBack);
    /// The rows meeting every {key, operator, value} of "conditions", keyed from 1 in the order read.
    static TableRef Select(const TableRef& tables, const std::string& luaTraceBack);

    /// The rows changed; -1 without an open connection, 1000009 for an empty text, `Execute_Error` (logged) when
    /// the database refuses the statement.
    static std::int32_t ExecuteNonQuery(const std::string& commandTxt,
                                        const Engine::Ref<ParameterList>& cSqliteParameters,
                                        const Engine::Ref<SqliteTransaction>& sqliteTransaction,
                                        const std::string& tableName, const std::string& luaTraceBack);
    /// The first field of the first row; none without a connection or when the statement fails (logged).
    static Engine::Value ExecuteScalar(const std::string& commandTxt,
                                       const Engine::Ref<ParameterList>& cSqliteParameters);
    /// The open reader, which the caller reads and closes; none as for `ExecuteScalar`.
    static Engine::Ref<SqliteDataReader> ExecuteReader(const std::string& commandTxt,
                                                       const Engine::Ref<ParameterList>& cSqliteParameters);
    /// Copies the parameters onto the command.
    static void AddSqliteParameter(SqliteCommand& cmd, const Engine::Ref<ParameterList>& cSqliteParameters);
    /// Sets the parameter's type when it is one the table operations use; `value` is not read.
    static void SetDbType(DbType sourceType, SqliteParameter& sqliteParameter, const Engine::Value& value);
    /// Runs the expression with the command, unless building it set an error code.
    static void StartDoCommand(SqliteBaseCommand& command, SqliteBaseExpression& sqliteBaseExpression);
    /// Runs the statements kept for later.
    static void Operate();
    static bool CheckDto(const Engine::Value& tb);
    /// A new player id made from a device id: differs on each call.
    static std::string GetPlayerId(const std::string& deciceId);
    static void AddLog(const std::string&) {}

private:
    static void Run(SqliteOperatType operation, CommandType command, const Engine::Ref<Engine::ScriptReference>& table,
                    const std::string& luaTraceBack);
    static TableRef Read(SqliteOperatType operation, CommandType command,
                         const Engine::Ref<Engine::ScriptReference>& table, const std::string& tableName,
                         const std::string& saveKey, const std::string& luaTraceBack, bool* isHas = nullptr);
};

}  // namespace SQLite
