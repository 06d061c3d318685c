/*
 * Translates between the type codes in column keys, value types, SQL type words and parameter
 * types, and quotes identifiers for SQL. TypeCode cuts the code out of a key such as "id_i";
 * Str2CsType and Str2CsDbType look it up in one shared table, CS2DB gives the word for a column
 * definition, and ToDbType goes from a declared word back to a parameter type. The lookups report
 * an unknown input through errorCode, while TypeCode and Quote throw.
 */
#include "client/lua/db/db_types.h"

#include <array>
#include <utility>

#include "engine/base/error.h"

namespace SQLite {

namespace {

struct CodeRow {
    std::string_view code;
    TypeEnum type;
    DbType dbType;
};

constexpr std::array<CodeRow, 6> codes{{
    {ConstString::type_i, TypeEnum::Int, DbType::Int32},
    {ConstString::type_f, TypeEnum::Float, DbType::Single},
    {ConstString::type_b, TypeEnum::Bool, DbType::Boolean},
    {ConstString::type_l, TypeEnum::Long, DbType::Int64},
    {ConstString::type_s, TypeEnum::String, DbType::String},
    {ConstString::type_by, TypeEnum::Bytes, DbType::Binary},
}};

// The SQL type word of each value type, by `TypeEnum` value.
constexpr std::array<std::string_view, 10> typeWords{"",     "INTEGER", "FLOAT", "Bool", "BigInt",
                                                     "Text", "Blob",    "Text",  "Int",  "BigInt"};

// The words are upper case because ToDbType raises its input before comparing: "BigInt", as CS2DB
// writes it, is found here as "BIGINT".
constexpr std::array<std::pair<std::string_view, DbType>, 6> declaredTypes{{
    {"INTEGER", DbType::Int32},
    {"FLOAT", DbType::Single},
    {"BOOL", DbType::Boolean},
    {"BIGINT", DbType::Int64},
    {"TEXT", DbType::String},
    {"BLOB", DbType::Binary},
}};

// The match is exact and case-sensitive; null means that no row has the code. The rows are static,
// so the pointer stays valid.
const CodeRow* FindCode(std::string_view code) {
    for (const CodeRow& row : codes) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

}  // namespace

TypeEnum CS2DBTypeUtils::Str2CsType(std::string_view code, std::int32_t& errorCode) {
    errorCode = ErrorCodeType::NONE;
    if (const CodeRow* row = FindCode(code)) return row->type;
    errorCode = ErrorCodeType::Error_Type_No_Found;
    return TypeEnum::NONE;
}

DbType CS2DBTypeUtils::Str2CsDbType(std::string_view code, std::int32_t& errorCode) {
    errorCode = ErrorCodeType::NONE;
    if (const CodeRow* row = FindCode(code)) return row->dbType;
    errorCode = ErrorCodeType::Error_Type_No_Found;
    return DbType::Object;
}

std::string_view CS2DBTypeUtils::CS2DB(TypeEnum type, std::int32_t& errorCode) {
    errorCode = ErrorCodeType::NONE;
    const auto index = static_cast<std::size_t>(type);
    // Index 0 is NONE, and a negative value becomes a huge index in the cast, so both are refused
    // along with 10 and above.
    if (index == 0 || index >= typeWords.size()) {
        errorCode = ErrorCodeType::Error_Type_No_Found;
        return {};
    }
    return typeWords[index];
}

DbType CS2DBTypeUtils::ToDbType(std::string_view declared, std::int32_t& errorCode) {
    errorCode = ErrorCodeType::NONE;
    std::string upper(declared);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const auto& [word, type] : declaredTypes) {
        if (word == upper) return type;
    }
    errorCode = ErrorCodeType::Error_Type_No_Found;
    return DbType::Object;
}

std::string_view CS2DBTypeUtils::TypeCode(std::string_view key) {
    const std::size_t first = key.find(ConstString::underline);
    if (first == std::string_view::npos) throw Engine::Error("列名{}没有类型后缀", key);
    const std::string_view rest = key.substr(first + 1);
    // For "pos_f_x" rest is "f_x" and the result "f"; without a second underline find gives npos
    // and the whole rest is taken. The view points into key, which must outlive it.
    return rest.substr(0, rest.find(ConstString::underline));
}

std::string CS2DBTypeUtils::Quote(std::string_view identifier) {
    std::string quoted = "\"";
    for (const char c : identifier) {
        if (c == '\0') throw Engine::Error("an identifier holds a NUL character");
        // A quote inside is doubled, so a"b becomes "a""b" and cannot end the identifier early.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

Engine::Value CommandParameter::DefaultValue() const {
    switch (dbType) {
        case DbType::Binary:
            return {};
        case DbType::String:
            return Engine::Value(std::string());
        case DbType::Boolean:
            return Engine::Value(false);
        default:
            return Engine::Value(0);
    }
}

}  // namespace SQLite
