#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/lua/db/sqlite_provider.h"
#include "engine/base/value.h"

namespace SQLite {

/// What a column key's type code stands for. Only the six codes of `CS2DBTypeUtils` map to a value.
enum class TypeEnum : std::int32_t {
    NONE = 0,
    Int = 1,
    Float = 2,
    Bool = 3,
    Long = 4,
    String = 5,
    Bytes = 6,
    Guid = 7,
    Enum = 8,
    Time = 9,
};

/// The codes a database operation ends with: 0 for success, negative for a missing piece or a failed statement,
/// 1000001 and up for a request the builder could not turn into a statement.
struct ErrorCodeType {
    static constexpr std::int32_t CommandNotInit = -1;
    static constexpr std::int32_t TableNameIsNull = -2;
    static constexpr std::int32_t SqliteConnectionIsNull = -3;
    static constexpr std::int32_t Table_is_in_sqlite = -4;
    /// The database refused the statement; the reason is logged.
    static constexpr std::int32_t Execute_Error = -5;
    static constexpr std::int32_t NONE = 0;
    static constexpr std::int32_t Error_Lenght_No_Match = 1000001;
    static constexpr std::int32_t Error_Type_No_Found = 1000002;
    static constexpr std::int32_t Values_Null = 1000003;
    static constexpr std::int32_t Conditions_Length_Error = 1000004;
    static constexpr std::int32_t Add_Column_The_Same_Error = 1000005;
    static constexpr std::int32_t Delete_Column_Key_Not_Found_Error = 1000006;
    static constexpr std::int32_t Read_Error = 1000007;
    static constexpr std::int32_t CommandParameter_NoFound = 1000008;
    static constexpr std::int32_t CommandText_Null = 1000009;
};

enum class SqliteOperatType : std::int32_t {
    NONE = 0,
    Create = 1,
    ReadTable = 2,
    Select = 3,
    Insert = 4,
    Update = 5,
    AddColumn = 6,
    DeleteRow = 7,
    DeleteColumn = 8,
    DeleteTable = 9,
    HasTable = 10,
};

enum class CommandType : std::int32_t {
    NONE = 0,
    InitCommandParameter = 1,
    HASTABLE = 2,
    CreateTable = 3,
    ReadTable = 4,
    Selected = 5,
    Insert = 6,
    Update = 7,
    DeletedRow = 8,
    DeletedTable = 9,
    AddColunm = 10,
    DeleteColunm = 11,
};

/// Fragments of the statements the builders write, and the type codes.
struct ConstString {
    static constexpr std::string_view create_table = "CREATE TABLE ";
    static constexpr std::string_view delete_ = "DELETE FROM ";
    static constexpr std::string_view dropTable = "DROP TABLE ";
    static constexpr std::string_view where = " WHERE ";
    static constexpr std::string_view set = " SET ";
    static constexpr std::string_view and_ = " AND ";
    static constexpr std::string_view or_ = " OR ";
    static constexpr std::string_view update = " UPDATE ";
    static constexpr std::string_view values = " VALUES ";
    static constexpr std::string_view insertOrReplace = "INSERT OR REPLACE INTO ";
    static constexpr std::string_view alterTable = "ALTER TABLE ";
    static constexpr std::string_view addColumn = " ADD COLUMN ";
    static constexpr std::string_view selecteFrom = "SELECT * FROM ";
    static constexpr std::string_view comma = ",";
    static constexpr std::string_view strAlt = "@";
    static constexpr std::string_view type_i = "i";
    static constexpr std::string_view type_f = "f";
    static constexpr std::string_view type_b = "b";
    static constexpr std::string_view type_l = "l";
    static constexpr std::string_view type_s = "s";
    static constexpr std::string_view type_by = "by";
    static constexpr char underline = '_';
};

/// The mappings between type codes, value types, SQL type words and parameter types. Each resets `errorCode` to 0
/// and sets `Error_Type_No_Found` when it does not know its input.
struct CS2DBTypeUtils {
    static TypeEnum Str2CsType(std::string_view code, std::int32_t& errorCode);
    static DbType Str2CsDbType(std::string_view code, std::int32_t& errorCode);
    /// The SQL type word written for a value type ("INTEGER", "Text"), or "" for NONE.
    static std::string_view CS2DB(TypeEnum type, std::int32_t& errorCode);
    /// The parameter type of a declared SQL type read back from the database, compared upper-cased.
    static DbType ToDbType(std::string_view declared, std::int32_t& errorCode);
    /// The type code of a column key: its text between the first and the second "_". Throws for a key without "_".
    static std::string_view TypeCode(std::string_view key);
    /// A column key, table name or other identifier quoted for SQL, whatever it holds.
    static std::string Quote(std::string_view identifier);
};

/// One known column of a table, as the column registry holds it.
struct CommandParameter {
    std::string ParameterName;        ///< "@" + the column name.
    std::string ParameterSqliteName;  ///< The column name.
    Engine::Value Value;
    DbType dbType = DbType::Object;
    std::string clientType;  ///< The declared SQL type word.

    /// What a NULL of this column reads back as: none for bytes, "" for text, false for a boolean, else 0.
    Engine::Value DefaultValue() const;
};

}  // namespace SQLite
