/*
 * Runs the statements that expressions have built, hands back their results, and makes and reuses
 * both commands and expressions. A command finds its parsed expression in V_SqliteExpression;
 * Execute passes the text and parameters to SqliteMgr, keeps the outcome in the command, and lets
 * the expression update the column registry once a change has gone through. The reading command
 * instead copies rows from the SQLite statement over the Lua stack into the script's table. The
 * factory's maps are static, so Init must run before commands are asked for, and callers share one
 * command instance per type.
 */
#include "client/lua/db/sqlite_commands.h"
#include "client/lua/db/sqlite_api.h"

#include <lua.hpp>

#include "client/lua/db/sqlite_mgr.h"
#include "client/lua/host/lua_manager.h"
#include "engine/base/error.h"
#include "engine/script/lua_vm.h"

namespace SQLite {

namespace {

// How one field of a read row reaches Lua.
struct FieldReading {
    std::string name;
    DbType type = DbType::Object;
    bool known = false;  // The column is in the registry.
};

// Pushes exactly one value in each case, as the caller's lua_rawset needs. Where that value is
// nil, the row table simply has no entry for the column. Object gives nil here, while
// CommandParameter::DefaultValue gives 0 for it.
void PushNullOf(lua_State* L, const FieldReading& field) {
    if (!field.known) {
        lua_pushnil(L);
        return;
    }
    switch (field.type) {
        case DbType::String:
            lua_pushliteral(L, "");
            return;
        case DbType::Boolean:
            lua_pushboolean(L, 0);
            return;
        case DbType::Binary:
        case DbType::Object:
            lua_pushnil(L);
            return;
        default:
            lua_pushinteger(L, 0);
            return;
    }
}

// Pushes the field as the binding would give its value: 64-bit integers as decimal text.
void PushField(lua_State* L, sqlite3_stmt* statement, int index, const FieldReading& field) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL:
            PushNullOf(L, field);
            return;
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(statement, index);
            // Booleans are settled before the range test, so any stored number but 0 reads as
            // true.
            if (field.type == DbType::Boolean) {
                // The range test applies whatever the column type is: 3000000000 in an Int32
                // column is above INT32_MAX and arrives as the text "3000000000", while 5 arrives
                // as a number.
                lua_pushboolean(L, number != 0);
            } else if (field.type == DbType::Int64 || number < INT32_MIN || number > INT32_MAX) {
                // The longest value, -9223372036854775808, takes 20 characters and the closing
                // NUL, so 24 bytes hold it.
                char text[24];
                const auto length = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
                lua_pushlstring(L, text, static_cast<std::size_t>(length));
            } else {
                lua_pushinteger(L, number);
            }
            return;
        }
        case SQLITE_FLOAT:
            lua_pushnumber(L, sqlite3_column_double(statement, index));
            return;
        case SQLITE_TEXT:
            // The length comes from SQLite and not from a NUL search, so text with a NUL inside
            // arrives whole.
            lua_pushlstring(L, reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
            return;
        default:
            lua_pushlstring(L, static_cast<const char*>(sqlite3_column_blob(statement, index)),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
            return;
    }
}

// The text a row key takes: what `tostring` gives, with booleans as "True" and "False".
void PushKeyText(lua_State* L, int value) {
    // The index must be absolute, as PushKeyText pushes onto the same stack.
    if (lua_type(L, value) == LUA_TBOOLEAN) {
        lua_pushstring(L, lua_toboolean(L, value) ? "True" : "False");
    } else if (lua_type(L, value) == LUA_TNIL) {
        lua_pushliteral(L, "");
    } else {
        // lua_tolstring changes a number into a string in place, so it works on a copy and the
        // original slot keeps its type.
        lua_pushvalue(L, value);
        if (lua_type(L, -1) != LUA_TSTRING) lua_tolstring(L, -1, nullptr);
    }
}

}  // namespace

// ---- The plain command.

void SqliteBaseCommand::Execute(SqliteConnection&) {
    SqliteBaseExpression& expression = *V_SqliteExpression;
    V_ErrorCode = SqliteMgr::ExecuteNonQuery(expression.m_stringBuilder, expression.m_sqliteParameters,
                                             V_SqliteTransaction, expression.m_tableName, expression.LuaTraceBack);
    // A result of 0 is also a success, as a statement may change no rows. CommandText_Null is
    // positive like a row count, so it has to be excluded by name.
    if (V_ErrorCode >= 0 && V_ErrorCode != ErrorCodeType::CommandText_Null) expression.Succeeded();
}

void SqliteBaseCommand::Dispose() {
    // The expression is disposed but not freed, since the command holds a plain pointer to it. The
    // instance is reused, so the pointer and the error code must not reach the next run.
    if (V_SqliteExpression) V_SqliteExpression->Dispose();
    V_SqliteExpression = nullptr;
    V_SqliteTransaction = nullptr;
    V_ErrorCode = 0;
}

// ---- Has-table.

void SqliteHasTableCommand::Execute(SqliteConnection&) {
    SqliteBaseExpression& expression = *V_SqliteExpression;
    SQLiteWrapper::HasTableCache& cache = *SqliteMgr::V_hasTable();
    // A cached true is enough. A cached false is not trusted, and the database is asked again, so
    // a table made since then is still found.
    if (const bool* known = cache.map.Find(expression.m_tableName); known && *known) {
        isHas = true;
        return;
    }
    const Engine::Value count = SqliteMgr::ExecuteScalar(expression.m_stringBuilder, expression.m_sqliteParameters);
    // A result that is no integer counts as "no such table".
    isHas = count.IsInteger() && count.AsInt64() > 0;
    cache.map.Set(expression.m_tableName, isHas);
}

void SqliteHasTableCommand::Dispose() {
    isHas = false;
    SqliteBaseCommand::Dispose();
}

// ---- Reading rows.

void SqliteReaderTableCommand::Execute(SqliteConnection&) {
    // The cast is unchecked: the expression must be a LuaReadTableExpression or derive from it, so
    // this command fits the read and select types alone.
    auto& expression = static_cast<LuaReadTableExpression&>(*V_SqliteExpression);
    Engine::Ref<SqliteDataReader> reader =
        SqliteMgr::ExecuteReader(expression.m_stringBuilder, expression.m_sqliteParameters);
    // Without a reader there are no rows to copy, and V_OutTable is left as it was.
    if (!reader) return;
    const auto& registry = expression.V_sqliteWrapper->commandParameters;
    const auto columns = registry.find(expression.m_tableName);
    if (columns == registry.end()) throw Engine::Error("表{}没有注册的列", expression.m_tableName);

    // An unset V_OutTable also gives null here, so it ends in the same throw as a missing Lua
    // state.
    auto* table = dynamic_cast<Engine::LuaReference*>(V_OutTable.get());
    lua_State* L = GameFrameWork::LuaManager::luaSvr ? GameFrameWork::LuaManager::luaSvr->state() : nullptr;
    if (!table || !L) throw Engine::Error("读表{}时没有Lua虚拟机", expression.m_tableName);

    // The statement stays with the reader. Its column values last until the next Read, which is
    // enough because Lua copies the strings pushed from it.
    sqlite3_stmt* statement = reader->statement();
    const int count = sqlite3_column_count(statement);
    std::vector<FieldReading> fields(static_cast<std::size_t>(count));
    // Column names are matched with the registry once, before the loop, so the rows need no
    // lookups by name. -1 means that the result has no column named tableSaveKey.
    int saveKey = -1;
    for (int i = 0; i < count; ++i) {
        FieldReading& field = fields[static_cast<std::size_t>(i)];
        field.name = sqlite3_column_name(statement, i);
        for (const CommandParameter& column : columns->second) {
            if (column.ParameterSqliteName == field.name) {
                field.type = column.dbType;
                field.known = true;
                break;
            }
        }
        if (field.name == expression.tableSaveKey) saveKey = i;
    }

    const int base = lua_gettop(L);
    // The loop holds at most five values above base at one time, such as result, row, key, field
    // name and field value.
    luaL_checkstack(L, 8, "reading rows");
    table->Push(L);
    const int result = base + 1;
    lua_Integer sequence = 0;
    try {
        while (reader->Read()) {
            lua_createtable(L, 0, count);
            const int row = lua_gettop(L);
            // The key's slot is known only once the save-key column has been read, which may come
            // after other columns.
            int key = 0;  // Stack index of the key value; 0 keeps the integer 0.
            for (int i = 0; i < count; ++i) {
                const FieldReading& field = fields[static_cast<std::size_t>(i)];
                lua_pushlstring(L, field.name.data(), field.name.size());
                PushField(L, statement, i, field);
                if (i == saveKey) {
                    lua_pushvalue(L, -1);
                    // The stack goes from row, name, value, copy to row, copy, name, value, so
                    // lua_rawset takes the name and value and leaves the copy just above the row.
                    lua_insert(L, row + 1);  // Below the pairs still to be set.
                    key = row + 1;
                    lua_rawset(L, row);
                } else {
                    lua_rawset(L, row);
                }
            }
            // Sequence numbers win over a save key: the rows go to 1, 2, 3 and so on, and a kept
            // key value is cut off first so that the row is on top.
            if (expression.keyBySequence) {
                lua_settop(L, row);
                lua_rawseti(L, result, ++sequence);
            } else if (key) {
                // The key is text even for a number, so a row whose key is 7 is stored under "7".
                // A later row with the same key text replaces the earlier one.
                PushKeyText(L, key);  // row, key value, key text
                lua_pushvalue(L, row);
                lua_rawset(L, result);
                lua_settop(L, row - 1);
            } else {
                // With neither a sequence nor a key column each row goes to "0", so the last row
                // read is the one that remains.
                lua_pushliteral(L, "0");
                lua_insert(L, -2);
                lua_rawset(L, result);
            }
        }
    } catch (...) {
        // The Lua stack must be back at its old height before the exception leaves, or the
        // caller's stack indexes would no longer fit.
        lua_settop(L, base);
        throw;
    }
    lua_settop(L, base);
    reader->Close();
}

void SqliteReaderTableCommand::Dispose() {
    V_OutTable = nullptr;
    SqliteBaseCommand::Dispose();
}

// ---- Dropping columns.

void SqliteDeleteColumnCommand::Execute(SqliteConnection& connection) {
    SqliteBaseExpression& expression = *V_SqliteExpression;
    Engine::Ref<SqliteTransaction> transaction;
    try {
        transaction = connection.BeginTransaction();
    } catch (const std::exception&) {
        // The exception is turned into an error code by running BEGIN as a plain statement through
        // SqliteMgr. The rebuild is not tried and the registry keeps its columns.
        V_ErrorCode =
            SqliteMgr::ExecuteNonQuery("BEGIN", nullptr, nullptr, expression.m_tableName, expression.LuaTraceBack);
        return;
    }
    // The expression's text holds several statements; the transaction passed here joins them, so a
    // failure in a later one also undoes the earlier ones.
    V_ErrorCode = SqliteMgr::ExecuteNonQuery(expression.m_stringBuilder, expression.m_sqliteParameters, transaction,
                                             expression.m_tableName, expression.LuaTraceBack);
    if (V_ErrorCode < 0) return;  // Dropping the transaction rolls it back.
    try {
        transaction->Commit();
    } catch (const std::exception&) {
        // Without a commit the table still has its old columns, so Succeeded must not run and
        // shorten the registry.
        V_ErrorCode = ErrorCodeType::Execute_Error;
        return;
    }
    expression.Succeeded();
}

// ---- The factory.

namespace {

// The lambda returns a base pointer, which lets makers of different classes share one map. T needs
// a default constructor.
template <class T>
std::function<std::unique_ptr<SqliteBaseCommand>()> CommandMaker() {
    return [] { return std::make_unique<T>(); };
}

template <class T>
std::function<std::unique_ptr<SqliteBaseExpression>()> ExpressionMaker() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace

void SqliteFactory::Init() {
    // Repeated calls do nothing until Dispose clears the flag; the next Init then fills both maps
    // again.
    if (m_isInit) return;
    m_isInit = true;
    // Types without a row here, such as InitCommandParameter, get null from GetSqliteCommand.
    // ReadTable and Selected share a class but have separate instances.
    m_typs = {
        {CommandType::HASTABLE, CommandMaker<SqliteHasTableCommand>()},
        {CommandType::CreateTable, CommandMaker<SqliteBaseCommand>()},
        {CommandType::ReadTable, CommandMaker<SqliteReaderTableCommand>()},
        {CommandType::Selected, CommandMaker<SqliteReaderTableCommand>()},
        {CommandType::Insert, CommandMaker<SqliteBaseCommand>()},
        {CommandType::Update, CommandMaker<SqliteBaseCommand>()},
        {CommandType::DeletedRow, CommandMaker<SqliteBaseCommand>()},
        {CommandType::DeletedTable, CommandMaker<SqliteBaseCommand>()},
        {CommandType::AddColunm, CommandMaker<SqliteBaseCommand>()},
        {CommandType::DeleteColunm, CommandMaker<SqliteDeleteColumnCommand>()},
    };
    m_expressionTypes = {
        {SqliteOperatType::Create, ExpressionMaker<LuaCreateTableExpression>()},
        {SqliteOperatType::ReadTable, ExpressionMaker<LuaReadTableExpression>()},
        {SqliteOperatType::Select, ExpressionMaker<LuaSelectedTableExpression>()},
        {SqliteOperatType::Insert, ExpressionMaker<LuaInsertTableExpression>()},
        {SqliteOperatType::Update, ExpressionMaker<LuaUpdateTableExpression>()},
        {SqliteOperatType::AddColumn, ExpressionMaker<LuaAddColumnExpression>()},
        {SqliteOperatType::DeleteRow, ExpressionMaker<LuaDeletedRowTableExpression>()},
        {SqliteOperatType::DeleteColumn, ExpressionMaker<LuaDeleteColumnExpression>()},
        {SqliteOperatType::DeleteTable, ExpressionMaker<LuaDeleteTableExpression>()},
        {SqliteOperatType::HasTable, ExpressionMaker<LuaHasTableExpression>()},
    };
}

void SqliteFactory::Dispose() {
    m_typs.clear();
    m_instancCommads.clear();
    m_expressionTypes.clear();
    m_isInit = false;
}

std::unique_ptr<SqliteBaseExpression> SqliteFactory::GetExpression(SqliteOperatType type, SQLiteWrapper* wrapper,
                                                                   Engine::Ref<Engine::ScriptReference> table) {
    std::unique_ptr<SqliteBaseExpression> expression;
    auto& idle = m_expressions[type];
    // Idle expressions are taken oldest first, and the maker is needed only when the queue is
    // empty.
    if (!idle.empty()) {
        expression = std::move(idle.front());
        idle.pop_front();
    } else {
        const auto maker = m_expressionTypes.find(type);
        if (maker == m_expressionTypes.end()) return nullptr;
        expression = maker->second();
    }
    // These three are set on every path, because Recycle's Reset does not clear them in a reused
    // expression.
    expression->V_sqliteWrapper = wrapper;
    expression->m_table = std::move(table);
    expression->m_operatType = type;
    return expression;
}

void SqliteFactory::Recycle(std::unique_ptr<SqliteBaseExpression> expression, SqliteOperatType type) {
    // The type must be the one the expression was fetched with, since GetExpression hands out
    // whatever lies in that type's queue without checking its class.
    expression->Reset();
    m_expressions[type].push_back(std::move(expression));
}

SqliteBaseCommand* SqliteFactory::GetSqliteCommand(CommandType type) {
    if (auto found = m_instancCommads.find(type); found != m_instancCommads.end()) return found->second.get();
    const auto maker = m_typs.find(type);
    if (maker == m_typs.end()) return nullptr;
    // The map owns the command; the pointer is good until Dispose clears the instances.
    return (m_instancCommads[type] = maker->second()).get();
}

}  // namespace SQLite
