#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/list.h"

struct sqlite3;
struct sqlite3_stmt;

namespace SQLite {

/// How a parameter's value is bound. `Object` binds by the value's own kind.
enum class DbType : std::int32_t {
    Object = 0,
    Binary = 1,
    Boolean = 2,
    Double = 3,
    Int16 = 4,
    Int32 = 5,
    Int64 = 6,
    Single = 7,
    String = 8,
};

/// One named value of a statement: "@name" in the text, bound with its type.
class SqliteParameter final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SqliteParameter>& type);

    SqliteParameter() = default;
    SqliteParameter(std::string name, DbType type) : ParameterName(std::move(name)), dbType(type) {}

    std::string ParameterName;
    DbType dbType = DbType::Object;
    Engine::Value Value;  ///< None binds NULL.
};

using ParameterList = Engine::List<Engine::Ref<SqliteParameter>>;

class SqliteConnection;

/// A transaction of one connection, begun by `SqliteConnection::BeginTransaction`. Dropped without `Commit`, it
/// rolls back.
class SqliteTransaction final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SqliteTransaction>& type);

    explicit SqliteTransaction(Engine::Ref<SqliteConnection> connection);
    ~SqliteTransaction() override;

    /// Throws an `Engine::Error` when the database refuses; a finished transaction throws too.
    void Commit();
    void Rollback();
    bool finished() const { return _finished; }
    SqliteConnection* connection() const { return _connection.get(); }

private:
    Engine::Ref<SqliteConnection> _connection;
    bool _finished = false;
};

/// The rows of a query, read forwards one at a time. It holds its statement until `Close`.
class SqliteDataReader final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SqliteDataReader>& type);

    SqliteDataReader(Engine::Ref<SqliteConnection> connection, sqlite3_stmt* statement);
    ~SqliteDataReader() override;

    /// Moves to the next row; false past the last one. Throws when the database fails on the way.
    bool Read();
    std::int32_t FieldCount() const;
    std::string GetName(std::int32_t field) const;
    /// The field of the current row: an integer (int32 when it fits, else int64), a double, text, bytes, or none
    /// for NULL.
    Engine::Value GetValue(std::int32_t field) const;
    bool IsDBNull(std::int32_t field) const;
    /// The declared type of the column, as the table was made.
    std::string GetDataTypeName(std::int32_t field) const;
    /// The field of that name, or -1.
    std::int32_t GetOrdinal(std::string_view name) const;
    void Close();
    bool IsClosed() const { return _statement == nullptr; }

    /// The statement, for readers that fetch columns themselves; null once closed.
    sqlite3_stmt* statement() const { return _statement; }

private:
    void CheckField(std::int32_t field) const;

    Engine::Ref<SqliteConnection> _connection;
    sqlite3_stmt* _statement;
    bool _hasRow = false;
    bool _done = false;
};

/// A statement text with its parameters, run on a connection.
class SqliteCommand final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SqliteCommand>& type);

    SqliteCommand();
    SqliteCommand(std::string text, Engine::Ref<SqliteConnection> connection);

    std::string CommandText;
    Engine::Ref<SqliteConnection> Connection;
    Engine::Ref<SqliteTransaction> Transaction;
    Engine::Ref<ParameterList> Parameters;

    // Each throws an `Engine::Error` with the database's message when a statement fails.
    /// Runs every statement of the text; the rows the last one changed.
    std::int32_t ExecuteNonQuery();
    /// The first field of the first row of the first statement, or none.
    Engine::Value ExecuteScalar();
    Engine::Ref<SqliteDataReader> ExecuteReader();
    void Dispose() {}

private:
    sqlite3* Database() const;
    void Bind(sqlite3_stmt* statement) const;
};

/// One database file. "URI=file:PATH" names it; a password set before `Open` unlocks an encrypted file, and
/// `ChangePassword` on an open one encrypts it anew.
class SqliteConnection final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SqliteConnection>& type);

    explicit SqliteConnection(std::string connectionString = {});
    ~SqliteConnection() override;

    std::string ConnectionString;
    /// Opens the file, creating it when missing. Opening an open connection does nothing. Throws an `Engine::Error`.
    void Open();
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    /// Used by the next `Open`.
    void SetPassword(std::string password);
    /// Re-encrypts the open database with `password`.
    void ChangePassword(const std::string& password);
    Engine::Ref<SqliteTransaction> BeginTransaction();
    Engine::Ref<SqliteCommand> CreateCommand();

    /// The file the connection string names.
    std::string FilePath() const;
    sqlite3* handle() const { return _db; }
    /// The database's last error text.
    std::string LastError() const;

private:
    sqlite3* _db = nullptr;
    std::string _password;
};

/// Throws an `Engine::Error` with the database's message unless `code` is a success.
void Check(sqlite3* db, int code, std::string_view what);

}  // namespace SQLite
