/*
 * Turns the tables that scripts pass in into SQL text with bound parameters, one expression class
 * per operation. ParseData fills m_stringBuilder and m_sqliteParameters: identifiers are quoted
 * into the text, values go in as numbered parameters, and operators come from a fixed list. A
 * request that cannot be built sets m_ErrorCode or throws, and the text may then be half written,
 * so the code has to be looked at before the statement is run. Succeeded is for after the database
 * has accepted the statement; it brings the column registry and the has-table cache into line.
 */
#include "client/lua/db/sqlite_expressions.h"

#include <array>

#include "client/lua/db/sqlite_mgr.h"
#include "client/lua/db/sqlite_wrapper.h"
#include "engine/base/error.h"

namespace SQLite {

namespace {

// An operator cannot be a bound parameter and goes into the SQL text itself, so nothing outside
// this list may pass.
constexpr std::array<std::string_view, 8> comparisons{"=", "==", "!=", "<>", "<", "<=", ">", ">="};
// Room reserved up front, not a limit; a longer list still grows.
constexpr std::size_t parameterCapacity = 32;

// The reference points into key, so a caller that passes a temporary must copy the text within the
// same statement.
const std::string& KeyText(const Engine::Value& key) {
    const std::string* text = key.TextIf();
    if (!text) throw Engine::Error("列名必须是字符串, 而不是{}", Engine::Value::KindName(key.kind()));
    return *text;
}

using TableRef = Engine::Ref<Engine::ScriptReference>;

// Held, as the value it comes from is often a temporary.
TableRef TableOf(const Engine::Value& value) {
    // A missing field and one of another kind both give null; use TableOrThrow where the two must
    // differ.
    return TableRef(value.kind() == Engine::ValueKind::LuaTable ? value.AsScript() : nullptr);
}

// A field that must be a table when it is there: none when missing, a throw for another kind.
TableRef TableOrThrow(const Engine::Value& value, std::string_view name) {
    if (value.IsNone()) return nullptr;
    TableRef table = TableOf(value);
    if (!table) throw Engine::Error("{}必须是table", name);
    return table;
}

// The pairs are copied out first, so that callers can return, continue or throw from an ordinary
// loop and not from inside the ForEach callback. Their order is the one ForEach gives.
std::vector<std::pair<Engine::Value, Engine::Value>> Pairs(const Engine::ScriptReference& table) {
    std::vector<std::pair<Engine::Value, Engine::Value>> pairs;
    table.ForEach([&](const Engine::Value& key, const Engine::Value& value) { pairs.emplace_back(key, value); });
    return pairs;
}

}  // namespace

// The type comes from the key's own name: "id_i" has the code "i" and gives Int32. A key that is
// no string or has no underline throws, while an unknown code such as in "id_q" only sets
// errorCode.
DbType KeyType(const Engine::Value& key, std::int32_t& errorCode) {
    return CS2DBTypeUtils::Str2CsDbType(CS2DBTypeUtils::TypeCode(KeyText(key)), errorCode);
}

std::string_view ComparisonOperator(const Engine::Value& text) {
    const std::string* op = text.TextIf();
    if (op) {
        for (const std::string_view allowed : comparisons) {
            // The list's own entry is returned, not a view of the script's text, so the result
            // outlives the value passed in.
            if (*op == allowed) return allowed;
        }
    }
    // The message shows the refused text, or the kind of the value when it is no string.
    throw Engine::Error("条件运算符只能是比较运算符: {}", op ? *op : std::string(Engine::Value::KindName(text.kind())));
}

// ---- The base.

SqliteBaseExpression::SqliteBaseExpression() : m_sqliteParameters(Engine::MakeRef<ParameterList>()) {
    m_sqliteParameters->items.reserve(parameterCapacity);
}

// The wrapper, the operation type and m_table stay, because ParseData calls Reset first and then
// still reads its fields from m_table.
void SqliteBaseExpression::Reset() {
    m_tableName.clear();
    m_sqliteParameters->items.clear();
    m_stringBuilder.clear();
    LuaTraceBack.clear();
    m_ErrorCode = ErrorCodeType::NONE;
}

// Goes further than Reset: it also lets go of the script's table and the wrapper, so the
// expression cannot be parsed again until those are set anew.
void SqliteBaseExpression::Dispose() {
    Reset();
    V_sqliteWrapper = nullptr;
    m_operatType = SqliteOperatType::NONE;
    m_table = nullptr;
}

void SqliteBaseExpression::ParseData() {
    Reset();
    const Engine::Value name = Field("tableName");
    // A name that is no string is treated like a missing one: both leave m_tableName empty and end
    // in TableNameIsNull. Derived parsers check m_ErrorCode right after this call.
    if (const std::string* text = name.TextIf()) m_tableName = *text;
    if (m_tableName.empty()) m_ErrorCode = ErrorCodeType::TableNameIsNull;
}

Engine::Value SqliteBaseExpression::Field(std::string_view name) const {
    // Without a script table each field reads as none.
    return m_table ? m_table->Get(Engine::Value(name)) : Engine::Value();
}

std::string SqliteBaseExpression::Bind(DbType type, Engine::Value value) {
    // The number is the count before the push, so the first value is @p0 and the next @p1. Names
    // do not depend on the column, which lets one column be bound several times in a statement.
    // The list must be emptied whenever a new text is begun.
    std::string name = fmt::format("@p{}", m_sqliteParameters->items.size());
    Engine::Ref<SqliteParameter> parameter = Engine::MakeRef<SqliteParameter>(name, type);
    parameter->Value = std::move(value);
    m_sqliteParameters->items.push_back(std::move(parameter));
    return name;
}

// Null means that there is no wrapper or that the table is not registered. The pointer leads into
// the registry itself, so writing through it changes the registry, and erasing the table's entry
// ends its life.
std::vector<CommandParameter>* SqliteBaseExpression::Columns() const {
    if (!V_sqliteWrapper) return nullptr;
    const auto found = V_sqliteWrapper->commandParameters.find(m_tableName);
    return found == V_sqliteWrapper->commandParameters.end() ? nullptr : &found->second;
}

bool SqliteBaseExpression::AppendCondition(const Engine::Value& triple) {
    TableRef parts = TableOf(triple);
    if (!parts) throw Engine::Error("条件必须是{{列名, 运算符, 值}}");
    // The triple is read by position: {"id_i", ">=", 5} appends ("id_i" >= @p0) and binds 5 as an
    // Int32.
    const Engine::Value key = parts->Get(Engine::Value(1));
    std::int32_t error = 0;
    const DbType type = KeyType(key, error);
    if (error != ErrorCodeType::NONE) {
        m_ErrorCode = error;
        // Nothing has been appended or bound yet, but the caller's text may already end in WHERE
        // or AND, so the caller must stop here.
        return false;
    }
    const std::string_view op = ComparisonOperator(parts->Get(Engine::Value(2)));
    m_stringBuilder +=
        fmt::format(" ({} {} {})", CS2DBTypeUtils::Quote(key.AsText()), op, Bind(type, parts->Get(Engine::Value(3))));
    return true;
}

// ---- Creating.

void LuaCreateTableExpression::ParseData() {
    SqliteBaseExpression::ParseData();
    m_list.clear();
    if (m_ErrorCode != ErrorCodeType::NONE) return;
    // This looks at the column registry and not at the database; a table the registry does not
    // know gets as far as the statement.
    if (Columns()) throw Engine::Error("表{}已经存在", m_tableName);
    TableRef dto = TableOf(Field("dto"));
    if (!dto) {
        m_ErrorCode = ErrorCodeType::Values_Null;
        return;
    }
    m_stringBuilder = std::string(ConstString::create_table) + CS2DBTypeUtils::Quote(m_tableName) + "(";
    bool first = true;
    // Only the keys of dto matter; its values are not read. The keys id_i and name_s give ("id_i"
    // INTEGER,"name_s" Text), in the order the pairs come.
    for (const auto& [key, value] : Pairs(*dto)) {
        const std::string& name = KeyText(key);
        std::int32_t error = 0;
        const std::string_view code = CS2DBTypeUtils::TypeCode(name);
        const TypeEnum type = CS2DBTypeUtils::Str2CsType(code, error);
        if (error == ErrorCodeType::NONE) {
            const std::string_view word = CS2DBTypeUtils::CS2DB(type, error);
            const DbType dbType = CS2DBTypeUtils::Str2CsDbType(code, error);
            if (!first) m_stringBuilder += ConstString::comma;
            first = false;
            m_stringBuilder += CS2DBTypeUtils::Quote(name) + " " + std::string(word);
            // Built next to the SQL so that Succeeded can register the same columns without
            // reading the database back.
            m_list.push_back({"@" + name, name, {}, dbType, std::string(word)});
        }
        // One key with an unknown code stops the whole creation, unlike an insert, which leaves
        // such a key out.
        if (error != ErrorCodeType::NONE) {
            m_ErrorCode = error;
            return;
        }
    }
    m_stringBuilder += ")";
}

void LuaCreateTableExpression::Succeeded() {
    // Replaces whatever list the name had. The cache entry lets the next has-table request be
    // answered without a query.
    V_sqliteWrapper->commandParameters[m_tableName] = m_list;
    SqliteMgr::V_hasTable()->map.Set(m_tableName, true);
}

// ---- Reading.

void LuaReadTableExpression::ParseData() {
    // The name is set directly by the facade.
    m_sqliteParameters->items.clear();
    // The base ParseData is not called, as its Reset would clear the name that was just set.
    m_stringBuilder = std::string(ConstString::selecteFrom) + CS2DBTypeUtils::Quote(m_tableName);
}

void LuaSelectedTableExpression::ParseData() {
    SqliteBaseExpression::ParseData();
    if (m_ErrorCode != ErrorCodeType::NONE) return;
    TableRef conditions = TableOrThrow(Field("conditions"), "conditions");
    m_stringBuilder = std::string(ConstString::selecteFrom) + CS2DBTypeUtils::Quote(m_tableName);
    // Missing or empty conditions select the whole table; conditions of another kind have already
    // thrown.
    if (!conditions || conditions->Length() == 0) return;
    m_stringBuilder += ConstString::where;
    for (std::int64_t i = 1; i <= conditions->Length(); ++i) {
        if (i > 1) m_stringBuilder += ConstString::and_;
        // The error code is set by now and the text is cut off in mid-clause, so it is not fit to
        // run.
        if (!AppendCondition(conditions->Get(Engine::Value(static_cast<std::int32_t>(i))))) return;
    }
}

// ---- Writing rows.

void LuaInsertTableExpression::Reset() {
    SqliteBaseExpression::Reset();
    // Both lists must start empty, since ParseData takes an empty m_filedStr to mean that no comma
    // is due and that no column was accepted.
    m_filedStr.clear();
    m_valueStr.clear();
}

void LuaInsertTableExpression::ParseData() {
    SqliteBaseExpression::ParseData();
    if (m_ErrorCode != ErrorCodeType::NONE) return;
    TableRef values = TableOf(Field("values"));
    if (!values) {
        m_ErrorCode = ErrorCodeType::Values_Null;
        return;
    }
    for (const auto& [key, value] : Pairs(*values)) {
        std::int32_t error = 0;
        const DbType type = KeyType(key, error);
        // A key of an unknown type is left out; the rest of the row is still written.
        if (error != ErrorCodeType::NONE) continue;
        if (!m_filedStr.empty()) {
            m_filedStr += ConstString::comma;
            m_valueStr += ConstString::comma;
        }
        // The two strings grow in step, so the n-th column always faces the n-th parameter:
        // {id_i=1, name_s="a"} gives ("id_i","name_s") and (@p0,@p1).
        m_filedStr += CS2DBTypeUtils::Quote(key.AsText());
        m_valueStr += Bind(type, value);
    }
    // Reached with an empty values table as well as with one whose keys all have unknown codes.
    if (m_filedStr.empty()) {
        m_ErrorCode = ErrorCodeType::Error_Type_No_Found;
        return;
    }
    // OR REPLACE takes the place of an old row only where a unique or primary key clashes. The
    // CREATE TABLE text written above declares none.
    m_stringBuilder = std::string(ConstString::insertOrReplace) + CS2DBTypeUtils::Quote(m_tableName) + " (" +
                      m_filedStr + ")" + std::string(ConstString::values) + "(" + m_valueStr + ")";
}

void LuaUpdateTableExpression::ParseData() {
    SqliteBaseExpression::ParseData();
    if (m_ErrorCode != ErrorCodeType::NONE) return;
    TableRef values = TableOf(Field("values"));
    TableRef conditions = TableOf(Field("conditionValues"));
    // A field of the wrong kind ends here too, since TableOf gives null for it instead of
    // throwing.
    if (!values || !conditions) {
        m_ErrorCode = ErrorCodeType::Values_Null;
        return;
    }
    std::string set, where;
    // Values and conditions bind apart, so that a column in both is compared with its old value.
    for (const auto& [key, value] : Pairs(*values)) {
        // An unknown code stops the update, where an insert would skip the key.
        const DbType type = KeyType(key, m_ErrorCode);
        if (m_ErrorCode != ErrorCodeType::NONE) return;
        if (!set.empty()) set += ConstString::comma;
        set += CS2DBTypeUtils::Quote(key.AsText()) + "=" + Bind(type, value);
    }
    // Conditions can only test for equality and are joined with AND. Values {hp_i=5} with
    // conditions {id_i=1} set "hp_i"=@p0 where "id_i" = @p1.
    for (const auto& [key, value] : Pairs(*conditions)) {
        const DbType type = KeyType(key, m_ErrorCode);
        if (m_ErrorCode != ErrorCodeType::NONE) return;
        if (!where.empty()) where += ConstString::and_;
        where += " (" + CS2DBTypeUtils::Quote(key.AsText()) + " = " + Bind(type, value) + ")";
    }
    // With no conditions nothing follows WHERE, and SQLite refuses such a statement instead of
    // changing every row.
    m_stringBuilder = std::string(ConstString::update) + CS2DBTypeUtils::Quote(m_tableName) +
                      std::string(ConstString::set) + set + std::string(ConstString::where) + where;
}

void LuaDeletedRowTableExpression::ParseData() {
    SqliteBaseExpression::ParseData();
    if (m_ErrorCode != ErrorCodeType::NONE) return;
    TableRef conditions = TableOrThrow(Field("deleteConditions"), "deleteConditions");
    // A deletion without conditions is an error here, whereas a select without them reads the
    // whole table.
    if (!conditions) throw Engine::Error("DeleteRow缺少deleteConditions");
    m_stringBuilder =
        std::string(ConstString::delete_) + CS2DBTypeUtils::Quote(m_tableName) + std::string(ConstString::where);
    // The presence of "type" alone picks this form; its value is not read. Without it the table is
    // a list of triples, as for a select.
    if (!conditions->Get(Engine::Value("type")).IsNone()) {
        // One column compared with each of a list of values; any of them selects the row.
        const Engine::Value key = conditions->Get(Engine::Value("conditionKey"));
        const DbType type = KeyType(key, m_ErrorCode);
        if (m_ErrorCode != ErrorCodeType::NONE) return;
        const std::string_view op = ComparisonOperator(conditions->Get(Engine::Value("operate")));
        TableRef data = TableOrThrow(conditions->Get(Engine::Value("deleteData")), "deleteData");
        if (!data) throw Engine::Error("DeleteRow缺少deleteData");
        const std::string column = CS2DBTypeUtils::Quote(key.AsText());
        std::string any;
        // The key "id_i" with "=" and the data {3, 7} gives (("id_i" = @p0) OR ("id_i" = @p1)).
        for (std::int64_t i = 1; i <= data->Length(); ++i) {
            if (i > 1) any += ConstString::or_;
            any += fmt::format("({} {} {})", column, op,
                               Bind(type, data->Get(Engine::Value(static_cast<std::int32_t>(i)))));
        }
        // The outer brackets keep the OR terms together. With an empty deleteData the text ends at
        // WHERE, which SQLite refuses, so no row is deleted.
        if (!any.empty()) m_stringBuilder += "(" + any + ")";
        return;
    }
    // Every condition binds its own value, so a column named twice is compared with both. A condition that cannot
    // be read stops the deletion rather than widen it.
    for (std::int64_t i = 1; i <= conditions->Length(); ++i) {
        if (i > 1) m_stringBuilder += ConstString::and_;
        if (!AppendCondition(conditions->Get(Engine::Value(static_cast<std::int32_t>(i))))) return;
    }
}

// ---- Columns and tables.

void LuaAddColumnExpression::ParseData() {
    SqliteBaseExpression::ParseData();
    if (m_ErrorCode != ErrorCodeType::NONE) return;
    std::vector<CommandParameter>* columns = Columns();
    // The registry is needed for the duplicate test below, so a table it does not know, or knows
    // without columns, cannot be extended.
    if (!columns || columns->empty()) {
        m_ErrorCode = ErrorCodeType::CommandParameter_NoFound;
        return;
    }
    TableRef add = TableOrThrow(Field("addConditions"), "addConditions");
    if (!add || add->Length() == 0) {
        m_ErrorCode = ErrorCodeType::Values_Null;
        return;
    }
    // Must be a copy: KeyText returns a reference into the temporary value, which is gone after
    // this statement.
    const std::string key = KeyText(add->Get(Engine::Value(1)));
    const Engine::Value codeValue = add->Get(Engine::Value(2));
    const std::string code = codeValue.TextIf() ? codeValue.AsText() : std::string();
    for (const CommandParameter& column : *columns) {
        if (column.ParameterSqliteName == key) {
            m_ErrorCode = ErrorCodeType::Add_Column_The_Same_Error;
            return;
        }
    }
    // The type comes from the second item and not from the key's suffix: {"hp_i", "i"} adds "hp_i"
    // INTEGER.
    const TypeEnum type = CS2DBTypeUtils::Str2CsType(code, m_ErrorCode);
    if (m_ErrorCode != ErrorCodeType::NONE) return;
    const std::string_view word = CS2DBTypeUtils::CS2DB(type, m_ErrorCode);
    const DbType dbType = CS2DBTypeUtils::Str2CsDbType(code, m_ErrorCode);
    // Held back until Succeeded, so that the registry does not list a column the database may
    // still refuse.
    _added = {"@" + key, key, {}, dbType, std::string(word)};
    m_stringBuilder = std::string(ConstString::alterTable) + CS2DBTypeUtils::Quote(m_tableName) +
                      std::string(ConstString::addColumn) + CS2DBTypeUtils::Quote(key) + " " + std::string(word);
}

void LuaAddColumnExpression::Succeeded() {
    // The registry entry is looked up again, not kept from ParseData, and nothing happens if it
    // has gone in the meantime.
    if (std::vector<CommandParameter>* columns = Columns()) columns->push_back(_added);
}

void LuaDeleteColumnExpression::ParseData() {
    SqliteBaseExpression::ParseData();
    // The expression is reused, so columns left from an earlier request must go before the new
    // ones are gathered.
    remaining.clear();
    if (m_ErrorCode != ErrorCodeType::NONE) return;
    TableRef keys = TableOrThrow(Field("deleteConditions"), "deleteConditions");
    if (!keys || keys->Length() == 0) {
        m_ErrorCode = ErrorCodeType::Values_Null;
        return;
    }
    std::vector<CommandParameter>* columns = Columns();
    if (!columns || columns->empty()) {
        m_ErrorCode = ErrorCodeType::CommandParameter_NoFound;
        return;
    }
    std::vector<std::string> dropped;
    for (std::int64_t i = 1; i <= keys->Length(); ++i) {
        const Engine::Value key = keys->Get(Engine::Value(static_cast<std::int32_t>(i)));
        // Entries that are no strings are skipped.
        if (const std::string* text = key.TextIf()) dropped.push_back(*text);
    }
    for (const CommandParameter& column : *columns) {
        // Names are compared exactly. The registry's order is kept, and the new table gets its
        // columns in that order.
        if (std::find(dropped.begin(), dropped.end(), column.ParameterSqliteName) == dropped.end()) {
            remaining.push_back(column);
        }
    }
    // An equal size means that no name matched. One match is enough to go on; unknown names beside
    // it are ignored.
    if (remaining.size() == columns->size()) {
        m_ErrorCode = ErrorCodeType::Delete_Column_Key_Not_Found_Error;
        return;
    }
    // The rebuild: the remaining columns into a new table, which then takes the old one's place. A table that
    // already has the scratch name makes it fail, rather than be dropped.
    const std::string table = CS2DBTypeUtils::Quote(m_tableName);
    // For a table hero the scratch table is "hero__rebuild"; the suffix is added before quoting,
    // so it lies inside the quotes.
    const std::string scratch = CS2DBTypeUtils::Quote(m_tableName + "__rebuild");
    std::string definition, list;
    for (const CommandParameter& column : remaining) {
        if (!list.empty()) {
            list += ConstString::comma;
            definition += ConstString::comma;
        }
        list += CS2DBTypeUtils::Quote(column.ParameterSqliteName);
        // The type word goes in unquoted, just as the registry holds it. Names and type words are
        // what the new definition carries over.
        definition += CS2DBTypeUtils::Quote(column.ParameterSqliteName) + " " + column.clientType;
    }
    // In the format {0} is the table, {1} the scratch table, {2} the definition and {3} the column
    // list. The copy must come before the drop, and the drop before the rename, which needs the
    // name free. The four statements rely on the transaction of SqliteDeleteColumnCommand:
    // stopping after the drop would leave the rows under the scratch name.
    m_stringBuilder = fmt::format(
        "CREATE TABLE {1}({2}); INSERT INTO {1}({3}) SELECT {3} FROM {0}; DROP TABLE {0}; "
        "ALTER TABLE {1} RENAME TO {0};",
        table, scratch, definition, list);
}

void LuaDeleteColumnExpression::Succeeded() {
    if (std::vector<CommandParameter>* columns = Columns()) *columns = remaining;
}

void LuaDeleteTableExpression::ParseData() {
    m_sqliteParameters->items.clear();
    // The name must have been set beforehand, as this parser reads no fields and does not call the
    // base.
    m_stringBuilder = std::string(ConstString::dropTable) + CS2DBTypeUtils::Quote(m_tableName) + " ";
}

void LuaDeleteTableExpression::Succeeded() {
    if (V_sqliteWrapper) V_sqliteWrapper->commandParameters.erase(m_tableName);
    // The entry is removed, not set to false; the next has-table request asks the database.
    SqliteMgr::V_hasTable()->map.Remove(m_tableName);
}

void LuaHasTableExpression::ParseData() {
    // Cleared first so that Bind below starts at @p0 again.
    m_sqliteParameters->items.clear();
    // The name is compared as a value here, so it is bound as text; with Quote the added quote
    // marks would become part of the comparison and no table would match.
    m_stringBuilder = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = " +
                      Bind(DbType::String, Engine::Value(m_tableName));
}

}  // namespace SQLite
