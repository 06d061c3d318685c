/*
 * Describes the SQLite classes to the reflection registry, which is how scripts reach them by
 * name. Each Reflect function lists the constructors, fields, properties and methods of one class
 * on a TypeBuilder, and RegisterLuaDbTypes registers the enum and the classes under their public
 * names. Lambdas stand in where a member needs another signature, an accessor pair or special
 * treatment of nil.
 */
#include "client/lua/db/lua_db_types.h"
#include "client/lua/db/sqlite_mgr.h"
#include "engine/device/settings.h"
#include "engine/reflect/registry.h"

namespace SQLite {

using Engine::Defaults;

void SqliteParameter::Reflect(Engine::TypeBuilder<SqliteParameter>& type) {
    type.Constructor<>()
        .Constructor<std::string, DbType>()
        .Factory(+[](const std::string& name, DbType dbType, const Engine::Value& value) {
            // The two-argument constructor takes the name and type, and the value is assigned
            // afterwards, so the three-argument form shares that constructor's setup.
            Engine::Ref<SqliteParameter> made = Engine::MakeRef<SqliteParameter>(name, dbType);
            made->Value = value;
            return made;
        })
        .Field("ParameterName", &SqliteParameter::ParameterName)
        .Field("DbType", &SqliteParameter::dbType)
        .Field("Value", &SqliteParameter::Value);
}

void SqliteTransaction::Reflect(Engine::TypeBuilder<SqliteTransaction>& type) {
    // No constructor is bound, so scripts can end a transaction they were given but cannot make
    // one through this type.
    type.Method("Commit", &SqliteTransaction::Commit).Method("Rollback", &SqliteTransaction::Rollback);
}

void SqliteDataReader::Reflect(Engine::TypeBuilder<SqliteDataReader>& type) {
    using R = SqliteDataReader;
    // No constructor is bound here either. FieldCount and IsClosed are properties, so scripts read
    // them without a call. The GetOrdinal lambda fixes the bound signature to one text argument.
    type.Method("Read", &R::Read)
        .Property("FieldCount", &R::FieldCount)
        .Property("IsClosed", &R::IsClosed)
        .Method("GetName", &R::GetName)
        .Method("GetValue", &R::GetValue)
        .Method("IsDBNull", &R::IsDBNull)
        .Method("GetDataTypeName", &R::GetDataTypeName)
        .Method(
            "GetOrdinal", +[](const R& reader, const std::string& name) { return reader.GetOrdinal(name); })
        .Method("Close", &R::Close);
}

void SqliteCommand::Reflect(Engine::TypeBuilder<SqliteCommand>& type) {
    using C = SqliteCommand;
    // A command made without arguments needs its CommandText and Connection set through the fields
    // before it has anything to run; the other constructor takes both at once.
    type.Constructor<>()
        .Constructor<std::string, Engine::Ref<SqliteConnection>>()
        .Field("CommandText", &C::CommandText)
        .Field("Connection", &C::Connection)
        .Field("Transaction", &C::Transaction)
        .Field("Parameters", &C::Parameters)
        .Method("ExecuteNonQuery", &C::ExecuteNonQuery)
        .Method("ExecuteScalar", &C::ExecuteScalar)
        .Method("ExecuteReader", &C::ExecuteReader)
        .Method("Dispose", &C::Dispose);
}

void SqliteConnection::Reflect(Engine::TypeBuilder<SqliteConnection>& type) {
    using C = SqliteConnection;
    // The only bound constructor takes the connection string. IsOpen has no setter, so scripts
    // change that state through methods such as Open and Close.
    type.Constructor<std::string>()
        .Field("ConnectionString", &C::ConnectionString)
        .Property("IsOpen", &C::IsOpen)
        .Method("Open", &C::Open)
        .Method("Close", &C::Close)
        .Method("SetPassword", &C::SetPassword)
        .Method("ChangePassword", &C::ChangePassword)
        .Method("BeginTransaction", &C::BeginTransaction)
        .Method("CreateCommand", &C::CreateCommand);
}

// ReadOnly keeps scripts from replacing these members. It does not limit what they can do with the
// object that m_connection refers to, which follows from that object's own bindings.
void SQLiteWrapper::Reflect(Engine::TypeBuilder<SQLiteWrapper>& type) {
    // The password parts stay out of reach.
    type.ReadOnly("m_dbName", &SQLiteWrapper::m_dbName)
        .ReadOnly("m_dbFileType", &SQLiteWrapper::m_dbFileType)
        .ReadOnly("m_isInit", &SQLiteWrapper::m_isInit)
        .ReadOnly("m_connection", &SQLiteWrapper::m_connection);
}

void SqliteMgr::Reflect(Engine::TypeBuilder<SqliteMgr>& type) {
    using M = SqliteMgr;
    // Shared by the statements from CreateTable to DeleteColumn, whose last two arguments may be
    // left out and are then false and an empty text. The order must match the parameters: if one
    // of those signatures changes, its defaults must change with it.
    const Defaults runDefaults(false, std::string());
    // V_hasTable and ps are functions that return a reference, so they are bound through getter
    // and setter lambdas and not as fields. SQLiteWrapper has a getter only, so scripts cannot
    // replace it. The quoted names, DeletTable among them, are the ones scripts use, so changing
    // one breaks the scripts that call it.
    type.Constructor<>()
        .StaticProperty(
            "SQLiteWrapper", +[] { return M::m_sqliteWrapper; })
        .StaticField("m_sqliteConnection", &M::m_sqliteConnection)
        .StaticProperty(
            "V_hasTable", +[] { return M::V_hasTable(); },
            +[](const Engine::Ref<SQLiteWrapper::HasTableCache>& cache) {
                // Nil empties the cache rather than leave none.
                M::V_hasTable() = cache ? cache : Engine::MakeRef<SQLiteWrapper::HasTableCache>();
            })
        .StaticProperty(
            "ps", +[] { return M::ps(); }, +[](const std::string& part) { M::ps() = part; })
        .Static(
            "Init",
            +[](const std::string& sc, const std::string& uid, const Engine::Value& luaFunction) {
                // The callback may be nil.
                Engine::Ref<Engine::LuaFunction> callback;
                // The argument is taken as a plain Value so that nil gets this far. Only a value
                // that is not nil is converted; otherwise Init receives an empty reference.
                if (!luaFunction.IsNone())
                    callback = Engine::Convert<Engine::Ref<Engine::LuaFunction>>::From(luaFunction);
                M::Init(sc, uid, callback);
            })
        .Static("Close", &M::Close)
        .Static("HasTable", &M::HasTable)
        .Static("GetTableRowCount", &M::GetTableRowCount)
        .Static("CreateTable", &M::CreateTable, runDefaults)
        .Static("Insert", &M::Insert, runDefaults)
        .Static("Update", &M::Update, runDefaults)
        .Static("DeleteRow", &M::DeleteRow, runDefaults)
        .Static("DeletTable", &M::DeletTable, runDefaults)
        .Static("AddColumn", &M::AddColumn, runDefaults)
        .Static("DeleteColumn", &M::DeleteColumn, runDefaults)
        .Static("ReadTable", &M::ReadTable, Defaults(std::string()))
        .Static("Select", &M::Select, Defaults(std::string()))
        .Static("ExecuteNonQuery", &M::ExecuteNonQuery,
                Defaults(Engine::Ref<ParameterList>(), Engine::Ref<SqliteTransaction>(), std::string(), std::string()))
        .Static("ExecuteScalar", &M::ExecuteScalar)
        .Static("ExecuteReader", &M::ExecuteReader)
        .Static("AddSqliteParameter", &M::AddSqliteParameter)
        .Static("SetDbType", &M::SetDbType)
        .Static("Operate", &M::Operate)
        .Static("CheckDto", &M::CheckDto)
        .Static("GetPlayerId", &M::GetPlayerId)
        .Static("AddLog", &M::AddLog);
}

}  // namespace SQLite

void RegisterLuaDbTypes(Engine::Registry& registry) {
    using namespace SQLite;
    // Complements SQLiteWrapper's binding, which leaves the password members out: the setting that
    // holds the password is concealed too, before the first type is registered.
    Engine::Settings::Conceal(std::string(SQLiteWrapper::passwordSetting));
    // Registered ahead of SqliteParameter, whose constructor, factory and field use it. The item
    // names are also the text that TextOf gives for an enum value that carries this type, so
    // DbType::Int32 reads "Int32".
    registry.Enum<DbType>("Client.SQLite.DbType")
        .Item("Object", DbType::Object)
        .Item("Binary", DbType::Binary)
        .Item("Boolean", DbType::Boolean)
        .Item("Double", DbType::Double)
        .Item("Int16", DbType::Int16)
        .Item("Int32", DbType::Int32)
        .Item("Int64", DbType::Int64)
        .Item("Single", DbType::Single)
        .Item("String", DbType::String);
    // The registered name is separate from the C++ namespace, and TextOf returns a type's full
    // name for its objects, so renaming one changes text as well as lookups. A new class needs
    // both a Reflect function and an Add line here.
    registry.Add<SqliteParameter>("Client.SQLite.SqliteParameter");
    registry.Add<SqliteConnection>("Client.SQLite.SqliteConnection");
    registry.Add<SqliteTransaction>("Client.SQLite.SqliteTransaction");
    registry.Add<SqliteDataReader>("Client.SQLite.SqliteDataReader");
    registry.Add<SqliteCommand>("Client.SQLite.SqliteCommand");
    registry.Add<SQLiteWrapper>("Client.SQLite.SQLiteWrapper");
    registry.Add<SqliteMgr>("Client.SQLite.SqliteMgr");
}
