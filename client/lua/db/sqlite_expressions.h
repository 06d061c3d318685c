#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/lua/db/db_types.h"
#include "client/lua/db/sqlite_provider.h"

namespace SQLite {

class SQLiteWrapper;

/// One table operation of the scripts turned into a statement: `ParseData` reads the script's request (`m_table`)
/// and writes the text and its bound parameters, or sets `m_ErrorCode`. Identifiers are quoted and every value is a
/// parameter of its own, so nothing a script stores can change what the statement does. The registries change in
/// `Succeeded`, once the statement has run.
class SqliteBaseExpression {
public:
    virtual ~SqliteBaseExpression() = default;

    /// Reads "tableName"; sets `TableNameIsNull` when it is missing or empty.
    virtual void ParseData();
    /// Clears the table name, parameters and text; trace-back "" and error code 0.
    virtual void Reset();
    /// `Reset`, then drops the wrapper, the operation type and the script's table.
    virtual void Dispose();
    /// Brings the column registry and the has-table cache up to date after the statement succeeded.
    virtual void Succeeded() {}

    SqliteOperatType m_operatType = SqliteOperatType::NONE;
    std::string m_tableName;
    Engine::Ref<ParameterList> m_sqliteParameters;
    std::string m_stringBuilder;
    Engine::Ref<Engine::ScriptReference> m_table;
    std::int32_t m_ErrorCode = 0;
    SQLiteWrapper* V_sqliteWrapper = nullptr;
    std::string LuaTraceBack;

protected:
    SqliteBaseExpression();
    /// Adds a parameter of its own for `value` and gives its name.
    std::string Bind(DbType type, Engine::Value value);
    /// The field `name` of the script's table; none when absent.
    Engine::Value Field(std::string_view name) const;
    /// The table's columns in the registry, or null.
    std::vector<CommandParameter>* Columns() const;
    /// Appends " (col op @p)" for a triple {key, operator, value}. False when the key's code is unknown.
    bool AppendCondition(const Engine::Value& triple);
};

class LuaCreateTableExpression final : public SqliteBaseExpression {
public:
    void ParseData() override;
    void Succeeded() override;
    std::vector<CommandParameter> m_list;
};

/// Reads every row of the table; `tableSaveKey` names the column whose value keys the rows.
class LuaReadTableExpression : public SqliteBaseExpression {
public:
    void ParseData() override;
    std::string tableSaveKey;
    /// The rows are keyed 1, 2, 3... in the order read, instead of by `tableSaveKey`.
    bool keyBySequence = false;
};

/// The rows meeting every condition of "conditions", keyed from 1.
class LuaSelectedTableExpression final : public LuaReadTableExpression {
public:
    LuaSelectedTableExpression() { keyBySequence = true; }
    void ParseData() override;
};

class LuaInsertTableExpression final : public SqliteBaseExpression {
public:
    void ParseData() override;
    void Reset() override;
    std::string m_filedStr, m_valueStr;
};

class LuaUpdateTableExpression final : public SqliteBaseExpression {
public:
    void ParseData() override;
};

class LuaAddColumnExpression final : public SqliteBaseExpression {
public:
    void ParseData() override;
    void Succeeded() override;

private:
    CommandParameter _added;
};

class LuaDeletedRowTableExpression final : public SqliteBaseExpression {
public:
    void ParseData() override;
};

/// Drops columns. The statement is the rebuild that `SqliteDeleteColumnCommand` runs over `remaining`.
class LuaDeleteColumnExpression final : public SqliteBaseExpression {
public:
    void ParseData() override;
    void Succeeded() override;
    std::vector<CommandParameter> remaining;
};

class LuaDeleteTableExpression final : public SqliteBaseExpression {
public:
    void ParseData() override;
    void Succeeded() override;
};

class LuaHasTableExpression final : public SqliteBaseExpression {
public:
    void ParseData() override;
};

/// The statement part of a value of a column key: its parameter type, or a throw for a key without "_". Sets
/// `errorCode` for an unknown code.
DbType KeyType(const Engine::Value& key, std::int32_t& errorCode);
/// The operator text of a condition, when it is a comparison; throws otherwise.
std::string_view ComparisonOperator(const Engine::Value& text);

}  // namespace SQLite
