/*
 * Runs the scripts' database requests against one open SQLite file, held in static members. A
 * table operation goes through `Read`, directly or by way of `Run`: the factory lends an
 * expression, `ParseData` builds the statement, a command from the factory executes it through
 * `StartDoCommand`, and `OperationScope` cleans up after both. Raw statements skip the expressions
 * and use `m_sqliteConnection`, with database exceptions logged and turned into a return value.
 * `Init` has to succeed before table operations do anything, and `Close` ends that until the next
 * `Init`.
 */
#include "client/lua/db/sqlite_mgr.h"

#include "client/core/log/log_manager.h"
#include "client/lua/db/sqlite_commands.h"
#include "client/lua/host/lua_manager.h"
#include "client/platform/facade/platform_manager.h"
#include "engine/base/date_time.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"

namespace SQLite {

namespace {

using GameFrameWork::LogManager;

void LogFailure(std::string_view what, const std::string& text, const std::string& tableName, const std::string& trace,
                const std::exception& error) {
    LogManager::instance().LogError(Engine::Value(fmt::format("数据库{}失败 表:{} 语句:{} 原因:{}{}{}", what, tableName,
                                                              text, error.what(), trace.empty() ? "" : "\n", trace)));
}

// Puts the expression back and clears the command however the operation ends.
struct OperationScope {
    std::unique_ptr<SqliteBaseExpression> expression;
    // Borrowed from the factory: disposed after use, not deleted here. Null until the expression
    // has been parsed.
    SqliteBaseCommand* command = nullptr;
    // Must be the operation the expression was fetched with, as `Recycle` is told it on the way
    // back.
    SqliteOperatType type;
    // The command goes first: `StartDoCommand` left it a plain pointer to the expression, which is
    // given away right after.
    ~OperationScope() {
        if (command) command->Dispose();
        if (expression) SqliteFactory::Recycle(std::move(expression), type);
    }
};

// A wrapper alone proves nothing, since `Init` stores it before `InitSqlite` runs and that call
// may throw; `m_isInit` is needed as well.
bool IsOpen() { return SqliteMgr::m_sqliteWrapper && SqliteMgr::m_sqliteWrapper->m_isInit; }

}  // namespace

// Built on first use and returned as a reference to the `Ref` itself, so a caller can replace the
// cache or null it; `Init` makes a new one in that case.
Engine::Ref<SQLiteWrapper::HasTableCache>& SqliteMgr::V_hasTable() {
    static Engine::Ref<SQLiteWrapper::HasTableCache> cache = Engine::MakeRef<SQLiteWrapper::HasTableCache>();
    return cache;
}

// `passWord` is read once, on the first call. A text assigned through the reference then stays in
// force for later `Init` calls.
std::string& SqliteMgr::ps() {
    static std::string part = SQLiteWrapper::passWord();
    return part;
}

// ---- Opening and closing.

void SqliteMgr::Init(const std::string& sc, const std::string& uid,
                     const Engine::Ref<Engine::LuaFunction>& luaFunction) {
    SqliteFactory::Init();
    const std::string deviceCode = GameFrameWork::PlatformManager::instance().getHardWareUniqueCode();
    // With a wrapper already present, the path check comes before anything is closed, so a
    // rejected user id leaves the current database open.
    if (m_sqliteWrapper)
        m_sqliteWrapper->FilePath(uid, deviceCode);  // A user id that names no file of ours throws here.
    if (!m_sqliteWrapper) {
        m_sqliteWrapper = Engine::MakeRef<SQLiteWrapper>();
    } else {
        m_sqliteWrapper->CloseConnection();
    }
    // The registries describe one file; another user's file starts them again.
    m_sqliteWrapper->commandParameters.clear();
    if (!V_hasTable()) V_hasTable() = Engine::MakeRef<SQLiteWrapper::HasTableCache>();
    V_hasTable()->Clear();
    m_sqliteWrapper->InitSqlite(sc, uid, deviceCode, ps(), *V_hasTable());
    // Published only after `InitSqlite` returns: if that throws, this member keeps the earlier
    // connection, or null on a first `Init`.
    m_sqliteConnection = m_sqliteWrapper->m_connection;
    if (luaFunction) {
        // The connection is already stored, so the callback can issue statements at once.
        const Engine::Value args[] = {Engine::Value(0)};
        luaFunction->Call(args);
    }
}

void SqliteMgr::Close() {
    if (!m_sqliteWrapper) return;
    // Has to come before the connection closes: `ExecuteNonQuery` refuses a closed one, and the
    // queued statements would be lost.
    Operate();
    SqliteFactory::Dispose();
    m_laterOperate.clear();
    if (V_hasTable()) V_hasTable()->Clear();
    m_sqliteWrapper->CloseConnection();
    // From here `IsOpen` is false and a second `Close` returns at once.
    m_sqliteWrapper = nullptr;
}

// ---- Table operations.

void SqliteMgr::StartDoCommand(SqliteBaseCommand& command, SqliteBaseExpression& sqliteBaseExpression) {
    // A parsing error takes precedence over a missing connection. The first is logged as a
    // warning, the second is only recorded in `V_ErrorCode`.
    command.V_SqliteExpression = &sqliteBaseExpression;
    command.V_ErrorCode = sqliteBaseExpression.m_ErrorCode;
    SQLiteWrapper* wrapper = sqliteBaseExpression.V_sqliteWrapper;
    if (command.V_ErrorCode == ErrorCodeType::NONE && (!wrapper || !wrapper->m_connection)) {
        command.V_ErrorCode = ErrorCodeType::SqliteConnectionIsNull;
    } else if (command.V_ErrorCode == ErrorCodeType::NONE) {
        // Exceptions are not caught here; they pass through `Read`, where `OperationScope` still
        // cleans up.
        command.Execute(*wrapper->m_connection);
    } else {
        LogManager::instance().LogWarning(Engine::Value(
            fmt::format("数据库操作未执行 表:{} 错误码:{}", sqliteBaseExpression.m_tableName, command.V_ErrorCode)));
    }
}

void SqliteMgr::Run(SqliteOperatType operation, CommandType command, const Engine::Ref<Engine::ScriptReference>& table,
                    const std::string& luaTraceBack) {
    Read(operation, command, table, {}, {}, luaTraceBack);
}

SqliteMgr::TableRef SqliteMgr::Read(SqliteOperatType operation, CommandType command,
                                    const Engine::Ref<Engine::ScriptReference>& table, const std::string& tableName,
                                    const std::string& saveKey, const std::string& luaTraceBack, bool* isHas) {
    if (!IsOpen()) return nullptr;
    OperationScope scope{SqliteFactory::GetExpression(operation, m_sqliteWrapper.get(), table), nullptr, operation};
    if (!scope.expression) return nullptr;
    SqliteBaseExpression& expression = *scope.expression;
    // These three get a plain table name and no script table, so the name has to be put into the
    // expression by hand.
    const bool named = operation == SqliteOperatType::ReadTable || operation == SqliteOperatType::DeleteTable ||
                       operation == SqliteOperatType::HasTable;
    TableRef rows;
    if (named) {
        // `Reset` clears the table name, so it must precede the assignment; it keeps the wrapper,
        // which only `Dispose` drops.
        expression.Reset();
        expression.m_tableName = tableName;
        if (operation == SqliteOperatType::ReadTable) {
            // Unchecked cast: it relies on the factory giving a `LuaReadTableExpression` for
            // `ReadTable`. The key is set before parsing so that `ParseData` can use it.
            static_cast<LuaReadTableExpression&>(expression).tableSaveKey = saveKey;
        }
        expression.ParseData();
        // Set after parsing, so it replaces whatever code `ParseData` left for an empty name.
        if (tableName.empty()) expression.m_ErrorCode = ErrorCodeType::TableNameIsNull;
    } else {
        expression.ParseData();
    }
    if (operation == SqliteOperatType::ReadTable || operation == SqliteOperatType::Select) {
        // Created before the statement runs, so a request that fails to parse still returns a
        // table: `ReadTable("", "id_i")` logs a warning and gives an empty one, not null.
        rows = GameFrameWork::LuaManager::CreatLuaTable();
        if (!rows) return nullptr;
    }
    // Assigned after parsing because `Reset` would blank it.
    expression.LuaTraceBack = luaTraceBack;
    scope.command = SqliteFactory::GetSqliteCommand(command);
    if (!scope.command) return nullptr;
    // The command fills this table while executing, so it must be attached before
    // `StartDoCommand`.
    if (auto* reader = dynamic_cast<SqliteReaderTableCommand*>(scope.command)) reader->V_OutTable = rows;
    StartDoCommand(*scope.command, expression);
    // Copied out now, since the scope disposes the command on return.
    if (auto* has = dynamic_cast<SqliteHasTableCommand*>(scope.command); has && isHas) *isHas = has->isHas;
    return rows;
}

bool SqliteMgr::HasTable(const std::string& tableName) {
    if (!IsOpen()) return false;
    // Only a cached true is trusted. An unknown name or a cached false asks the database, so a
    // table made by a raw statement is still found.
    if (const bool* known = V_hasTable()->map.Find(tableName); known && *known) return true;
    bool has = false;
    Read(SqliteOperatType::HasTable, CommandType::HASTABLE, nullptr, tableName, {}, {}, &has);
    return has;
}

// The name is bound, so quotes in it are plain text. SQLite compares it case-sensitively: "Hero"
// does not match a table created as "hero". A failed query yields no integer and counts as 0.
std::int32_t SqliteMgr::GetTableRowCount(const std::string& tableName) {
    const Engine::Ref<ParameterList> parameters = Engine::MakeRef<ParameterList>();
    Engine::Ref<SqliteParameter> name = Engine::MakeRef<SqliteParameter>("@name", DbType::String);
    name->Value = Engine::Value(tableName);
    parameters->items.push_back(name);
    const Engine::Value count =
        ExecuteScalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = @name", parameters);
    return count.IsInteger() ? count.AsInt32() : 0;
}

// In this and the following wrappers the first enum picks the expression that builds the text and
// the second the command that runs it; the two must be kept matching.
void SqliteMgr::CreateTable(const TableRef& luaTable, bool, const std::string& luaTraceBack) {
    Run(SqliteOperatType::Create, CommandType::CreateTable, luaTable, luaTraceBack);
}
void SqliteMgr::Insert(const TableRef& table, bool, const std::string& luaTraceBack) {
    Run(SqliteOperatType::Insert, CommandType::Insert, table, luaTraceBack);
}
void SqliteMgr::Update(const TableRef& table, bool, const std::string& luaTraceBack) {
    Run(SqliteOperatType::Update, CommandType::Update, table, luaTraceBack);
}
void SqliteMgr::DeleteRow(const TableRef& table, bool, const std::string& luaTraceBack) {
    Run(SqliteOperatType::DeleteRow, CommandType::DeletedRow, table, luaTraceBack);
}
void SqliteMgr::AddColumn(const TableRef& table, bool, const std::string& luaTraceBack) {
    Run(SqliteOperatType::AddColumn, CommandType::AddColunm, table, luaTraceBack);
}
void SqliteMgr::DeleteColumn(const TableRef& table, bool, const std::string& luaTraceBack) {
    Run(SqliteOperatType::DeleteColumn, CommandType::DeleteColunm, table, luaTraceBack);
}
// Calls `Read` instead of `Run` because it passes a name, not a script table; the null result is
// dropped.
void SqliteMgr::DeletTable(const std::string& tableName, bool, const std::string& luaTraceBack) {
    Read(SqliteOperatType::DeleteTable, CommandType::DeletedTable, nullptr, tableName, {}, luaTraceBack);
}

SqliteMgr::TableRef SqliteMgr::ReadTable(const std::string& tableName, const std::string& tableSaveKey,
                                         const std::string& luaTraceBack) {
    return Read(SqliteOperatType::ReadTable, CommandType::ReadTable, nullptr, tableName, tableSaveKey, luaTraceBack);
}

SqliteMgr::TableRef SqliteMgr::Select(const TableRef& tables, const std::string& luaTraceBack) {
    return Read(SqliteOperatType::Select, CommandType::Selected, tables, {}, {}, luaTraceBack);
}

// ---- Raw statements.

std::int32_t SqliteMgr::ExecuteNonQuery(const std::string& commandTxt,
                                        const Engine::Ref<ParameterList>& cSqliteParameters,
                                        const Engine::Ref<SqliteTransaction>& sqliteTransaction,
                                        const std::string& tableName, const std::string& luaTraceBack) {
    // A closed connection runs nothing, which is no success either.
    if (!m_sqliteConnection || !m_sqliteConnection->IsOpen()) return ErrorCodeType::CommandNotInit;
    // Tested after the connection, so an empty text on a closed connection reports
    // `CommandNotInit`.
    if (commandTxt.empty()) return ErrorCodeType::CommandText_Null;
    try {
        SqliteCommand command{commandTxt, m_sqliteConnection};
        command.Transaction = sqliteTransaction;
        AddSqliteParameter(command, cSqliteParameters);
        return command.ExecuteNonQuery();
    } catch (const std::exception& error) {
        LogFailure("执行", commandTxt, tableName, luaTraceBack, error);
        return ErrorCodeType::Execute_Error;
    }
}

Engine::Value SqliteMgr::ExecuteScalar(const std::string& commandTxt,
                                       const Engine::Ref<ParameterList>& cSqliteParameters) {
    Engine::Ref<SqliteDataReader> reader = ExecuteReader(commandTxt, cSqliteParameters);
    // `ExecuteReader` has already logged any failure.
    if (!reader) return {};
    try {
        Engine::Value first;
        // A statement without columns or without rows leaves `first` empty, the same result as a
        // failure.
        if (reader->FieldCount() > 0 && reader->Read()) first = reader->GetValue(0);
        reader->Close();
        return first;
    } catch (const std::exception& error) {
        LogFailure("查询", commandTxt, {}, {}, error);
        return {};
    }
}

Engine::Ref<SqliteDataReader> SqliteMgr::ExecuteReader(const std::string& commandTxt,
                                                       const Engine::Ref<ParameterList>& cSqliteParameters) {
    if (!m_sqliteConnection || commandTxt.empty()) return nullptr;
    try {
        m_sqliteConnection->Open();
        SqliteCommand command{commandTxt, m_sqliteConnection};
        AddSqliteParameter(command, cSqliteParameters);
        return command.ExecuteReader();
    } catch (const std::exception& error) {
        LogFailure("查询", commandTxt, {}, {}, error);
        return nullptr;
    }
}

void SqliteMgr::AddSqliteParameter(SqliteCommand& cmd, const Engine::Ref<ParameterList>& cSqliteParameters) {
    if (!cSqliteParameters) return;
    if (!cmd.Parameters) cmd.Parameters = Engine::MakeRef<ParameterList>();
    for (const Engine::Ref<SqliteParameter>& parameter : cSqliteParameters->items) {
        if (!parameter) continue;
        // Starts as `Object`, which remains when `SetDbType` does not list the source type. The
        // command gets its own parameter objects, so the caller's list is left unchanged.
        Engine::Ref<SqliteParameter> copy = Engine::MakeRef<SqliteParameter>(parameter->ParameterName, DbType::Object);
        SetDbType(parameter->dbType, *copy, parameter->Value);
        copy->Value = parameter->Value;
        cmd.Parameters->items.push_back(std::move(copy));
    }
}

void SqliteMgr::SetDbType(DbType sourceType, SqliteParameter& sqliteParameter, const Engine::Value&) {
    switch (sourceType) {
        case DbType::Int32:
        case DbType::Int64:
        case DbType::Single:
        case DbType::Boolean:
        case DbType::String:
        case DbType::Binary:
            sqliteParameter.dbType = sourceType;
            return;
        default:
            return;
    }
}

void SqliteMgr::Operate() {
    if (m_laterOperate.empty()) return;
    std::deque<std::unique_ptr<SqliteBaseExpression>> later;
    // Emptying the queue first means anything queued during the run waits for the next call and
    // cannot disturb the loop.
    later.swap(m_laterOperate);
    for (const std::unique_ptr<SqliteBaseExpression>& expression : later) {
        // Expressions that failed to parse are dropped without a log entry. A statement the
        // database refuses is logged by `ExecuteNonQuery`, and the loop goes on.
        if (expression->m_ErrorCode != ErrorCodeType::NONE) continue;
        ExecuteNonQuery(expression->m_stringBuilder, expression->m_sqliteParameters, nullptr, expression->m_tableName,
                        expression->LuaTraceBack);
    }
}

bool SqliteMgr::CheckDto(const Engine::Value&) { return false; }

std::string SqliteMgr::GetPlayerId(const std::string& deciceId) {
    const Engine::Digest::Md5Sum digest =
        Engine::Digest::Md5(Engine::ByteView(reinterpret_cast<const std::uint8_t*>(deciceId.data()), deciceId.size()));
    std::uint64_t h = 0;
    // Takes the first eight digest bytes, lowest first: 01 02 followed by six zeros gives 0x0201,
    // or 513.
    for (int i = 7; i >= 0; --i) h = h << 8 | digest[static_cast<std::size_t>(i)];
    // Wrapping arithmetic: the digest may be any 64-bit value.
    std::uint64_t v = h - static_cast<std::uint64_t>(Engine::DateTime::Now().ticks());
    // Falls back to the sum when the difference is negative as a signed number. With 30 ticks, h =
    // 100 gives 70, while h = 10 gives -20 and so becomes 40.
    if (static_cast<std::int64_t>(v) < 0) v = h + static_cast<std::uint64_t>(Engine::DateTime::Now().ticks());
    return std::to_string(static_cast<std::int64_t>(v));
}

}  // namespace SQLite
