#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "client/lua/db/db_types.h"
#include "client/lua/db/sqlite_expressions.h"
#include "client/lua/db/sqlite_provider.h"

namespace SQLite {

/// Runs one expression's statement on a connection and keeps the result as its error code: the rows changed, or a
/// negative code when the database refused it. The expression's registry changes follow a success only.
class SqliteBaseCommand {
public:
    virtual ~SqliteBaseCommand() = default;

    virtual void Execute(SqliteConnection& connection);
    /// Disposes the expression and forgets it; error code 0.
    virtual void Dispose();

    std::int32_t V_ErrorCode = 0;
    SqliteBaseExpression* V_SqliteExpression = nullptr;
    Engine::Ref<SqliteTransaction> V_SqliteTransaction;  ///< Always none: each statement stands alone.
};

/// Answers whether the table exists, from the has-table cache when that says so, else from the database.
class SqliteHasTableCommand final : public SqliteBaseCommand {
public:
    void Execute(SqliteConnection& connection) override;
    void Dispose() override;
    bool isHas = false;
};

/// Reads the rows of a read or select into `V_OutTable`, as Lua tables of column key to value; NULL reads back as
/// the column type's default.
class SqliteReaderTableCommand final : public SqliteBaseCommand {
public:
    void Execute(SqliteConnection& connection) override;
    void Dispose() override;
    Engine::Ref<Engine::ScriptReference> V_OutTable;
};

/// Drops columns by rebuilding the table in one transaction: all of it happens or none.
class SqliteDeleteColumnCommand final : public SqliteBaseCommand {
public:
    void Execute(SqliteConnection& connection) override;
};

/// Makes and reuses the commands (one per command type) and expressions (idle ones queued by operation type).
class SqliteFactory {
public:
    static void Init();
    /// Forgets the classes and the command instances; the idle expressions stay.
    static void Dispose();
    /// An idle or new expression of the type, set up with the wrapper and the script's table; null when the type
    /// has no class.
    static std::unique_ptr<SqliteBaseExpression> GetExpression(SqliteOperatType type, SQLiteWrapper* wrapper,
                                                               Engine::Ref<Engine::ScriptReference> table);
    /// Puts a used expression back, reset, into the idle queue of its type.
    static void Recycle(std::unique_ptr<SqliteBaseExpression> expression, SqliteOperatType type);
    /// The command of the type, made on first use; null when the type has none.
    static SqliteBaseCommand* GetSqliteCommand(CommandType type);

    static inline bool m_isInit = false;

private:
    static inline std::map<CommandType, std::function<std::unique_ptr<SqliteBaseCommand>()>> m_typs;
    static inline std::map<CommandType, std::unique_ptr<SqliteBaseCommand>> m_instancCommads;
    static inline std::map<SqliteOperatType, std::function<std::unique_ptr<SqliteBaseExpression>()>> m_expressionTypes;
    static inline std::map<SqliteOperatType, std::deque<std::unique_ptr<SqliteBaseExpression>>> m_expressions;
};

}  // namespace SQLite
