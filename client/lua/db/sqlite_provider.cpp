/*
 * Runs SQL text against SQLite files and turns results into engine values. An open connection
 * hands out commands and transactions; a command compiles its text, binds its parameters by name
 * and either steps the statement to its end or passes it to a reader, which steps one row per
 * Read. Commands, readers and transactions hold a counted reference to the connection, yet an
 * explicit Close still ends its use, so they test IsOpen before running anything. A compiled
 * statement has one owner at a time, first a guard and then perhaps a reader. Database failures
 * become exceptions through Check.
 */
#include "client/lua/db/sqlite_provider.h"
#include "client/lua/db/sqlite_api.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/base/error.h"

namespace SQLite {

namespace {

constexpr std::string_view uriPrefix = "URI=file:";
// Parameter names may be given without their sign; these are tried in turn.
constexpr std::string_view parameterSigns = "@:$";

// Finalises the statement on every way out of a scope, exceptions included. Finalising null does
// nothing, so a failed compile needs no special case, and setting the pointer to null hands the
// statement to another owner.
struct StatementGuard {
    sqlite3_stmt* statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

// A whole decimal integer, as 64-bit integers come from scripts.
std::optional<std::int64_t> ParseInteger(const std::string& text) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed: "12a" parses as 12 but stops before the end, while an empty or
    // overflowing text sets the error. A minus sign is accepted; a leading plus or space is not.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::int64_t IntegerOf(const Engine::Value& value) {
    if (value.kind() == Engine::ValueKind::Bool) return value.AsBool() ? 1 : 0;
    if (value.IsInteger()) return value.AsInt64();
    // The cast drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(value.AsDouble());
}

void BindText(sqlite3_stmt* statement, int index, const char* data, std::size_t size) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. BindValue relies on this, as
    // it passes a local string that is gone before the statement is stepped.
    sqlite3_bind_text64(statement, index, data, size, SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Binds one value at a 1-based index. The declared type decides first; String and Object leave the
// first switch and go by the value's own kind, and a number or boolean meant for a String
// parameter falls through to the text conversion at the end.
void BindValue(sqlite3_stmt* statement, int index, DbType type, const Engine::Value& value) {
    using Engine::ValueKind;
    if (value.IsNone()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (type) {
        // The integer types share one path and are not narrowed: 70000 declared as Int16 is still
        // bound as 70000. Text is accepted too, so "42" binds the integer 42.
        case DbType::Boolean:
        case DbType::Int16:
        case DbType::Int32:
        case DbType::Int64:
            if (const std::string* text = value.TextIf()) {
                // Text that is no whole number is bound as it is, and then equals no integer.
                if (const std::optional<std::int64_t> number = ParseInteger(*text)) {
                    sqlite3_bind_int64(statement, index, *number);
                } else {
                    BindText(statement, index, text->data(), text->size());
                }
                return;
            }
            sqlite3_bind_int64(statement, index, IntegerOf(value));
            return;
        case DbType::Single:
            // Rounding to float first gives the value single precision: 0.1 is stored as roughly
            // 0.100000001.
            sqlite3_bind_double(statement, index, static_cast<float>(value.AsDouble()));
            return;
        case DbType::Double:
            sqlite3_bind_double(statement, index, value.AsDouble());
            return;
        case DbType::Binary: {
            const std::string* text = value.TextIf();
            const Engine::Bytes* bytes = text ? nullptr : &value.AsBytes();
            const void* data = text ? static_cast<const void*>(text->data()) : bytes->data();
            const std::size_t size = text ? text->size() : bytes->size();
            // A null data pointer would bind NULL instead of an empty blob, so a size of zero
            // passes the address of a literal.
            sqlite3_bind_blob64(statement, index, size ? data : "", size, SQLITE_TRANSIENT);
            return;
        }
        case DbType::String:
        case DbType::Object:
            break;
    }
    switch (value.kind()) {
        case ValueKind::Bool:
            // This break leaves the switch on the kind and reaches the text conversion below; with
            // Object the value keeps its numeric form.
            if (type == DbType::String) break;
            sqlite3_bind_int64(statement, index, value.AsBool() ? 1 : 0);
            return;
        case ValueKind::Int32:
        case ValueKind::Int64:
        case ValueKind::Enum:
            if (type == DbType::String) break;
            sqlite3_bind_int64(statement, index, value.AsEnum());
            return;
        case ValueKind::Float:
        case ValueKind::Double:
            if (type == DbType::String) break;
            sqlite3_bind_double(statement, index, value.AsDouble());
            return;
        case ValueKind::Text: {
            const std::string& text = value.AsText();
            BindText(statement, index, text.data(), text.size());
            return;
        }
        case ValueKind::Bytes: {
            const Engine::Bytes& bytes = value.AsBytes();
            sqlite3_bind_blob64(statement, index, bytes.empty() ? static_cast<const void*>("") : bytes.data(),
                                bytes.size(), SQLITE_TRANSIENT);
            return;
        }
        default:
            throw Engine::Error("a {} cannot be bound to a statement", Engine::Value::KindName(value.kind()));
    }
    // A number or boolean given for a text parameter.
    std::string text;
    if (value.kind() == ValueKind::Bool) {
        // Booleans become the words "True" and "False" here, not 1 and 0, so a text column
        // compared with them must hold the same spelling.
        text = value.AsBool() ? "True" : "False";
    } else if (value.IsInteger()) {
        text = std::to_string(value.AsInt64());
    } else {
        text = fmt::format("{}", value.AsDouble());
    }
    BindText(statement, index, text.data(), text.size());
}

// Goes by the type stored in this row's field, not by the column's declared type, so one column
// can yield different kinds from row to row.
Engine::Value FieldValue(sqlite3_stmt* statement, int field) {
    switch (sqlite3_column_type(statement, field)) {
        case SQLITE_INTEGER: {
            const std::int64_t number = sqlite3_column_int64(statement, field);
            // Small integers come back as int32 and larger ones as int64: 2147483647 is still an
            // int32, 2147483648 is an int64.
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return Engine::Value(static_cast<std::int32_t>(number));
            }
            return Engine::Value(number);
        }
        case SQLITE_FLOAT:
            return Engine::Value(sqlite3_column_double(statement, field));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, field));
            // The text is fetched before its byte count, so the count belongs to the UTF-8 form.
            // Building by length keeps any zero bytes inside the text.
            return Engine::Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, field))));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, field));
            return Engine::Value(
                Engine::Bytes(data, data + static_cast<std::size_t>(sqlite3_column_bytes(statement, field))));
        }
        default:
            return {};
    }
}

}  // namespace

// Row and done are successes of a step, so step results can be passed straight in. The message is
// copied into the exception before unwinding finalises statements, which could change the handle's
// last error.
void Check(sqlite3* db, int code, std::string_view what) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw Engine::Error("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

// ---- Transactions.

SqliteTransaction::SqliteTransaction(Engine::Ref<SqliteConnection> connection) : _connection(std::move(connection)) {
    // If BEGIN fails, as it does when a transaction is already active on this connection, the
    // constructor throws and the destructor never runs. The transaction already under way is
    // therefore not rolled back by this object.
    Check(_connection->handle(), sqlite3_exec(_connection->handle(), "BEGIN", nullptr, nullptr, nullptr), "BEGIN");
}

SqliteTransaction::~SqliteTransaction() {
    // The result is ignored because a destructor must not throw. The open test matters since the
    // reference keeps the connection object alive but not its database handle.
    if (!_finished && _connection->IsOpen()) sqlite3_exec(_connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
    // Commit and Rollback share one flag, so whichever is called first ends the object's use and a
    // second call of either throws.
    if (_finished || !_connection->IsOpen()) throw Engine::Error("the transaction is over");
    _finished = true;
    Check(_connection->handle(), sqlite3_exec(_connection->handle(), "COMMIT", nullptr, nullptr, nullptr), "COMMIT");
}

void SqliteTransaction::Rollback() {
    if (_finished || !_connection->IsOpen()) throw Engine::Error("the transaction is over");
    _finished = true;
    Check(_connection->handle(), sqlite3_exec(_connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr),
          "ROLLBACK");
}

// ---- Readers.

SqliteDataReader::SqliteDataReader(Engine::Ref<SqliteConnection> connection, sqlite3_stmt* statement)
    : _connection(std::move(connection)), _statement(statement) {}

SqliteDataReader::~SqliteDataReader() { Close(); }

bool SqliteDataReader::Read() {
    // The done flag keeps a finished statement from being stepped again, which would make SQLite
    // start the query over from the first row.
    if (!_statement || _done) return false;
    if (!_connection->IsOpen()) throw Engine::Error("the reader's connection is closed");
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) return _hasRow = true;
    _hasRow = false;
    // Set before the check, so a failing step also ends the reader: that call throws and later
    // ones return false.
    _done = true;
    Check(_connection->handle(), code, "reading rows");
    return false;
}

std::int32_t SqliteDataReader::FieldCount() const { return _statement ? sqlite3_column_count(_statement) : 0; }

void SqliteDataReader::CheckField(std::int32_t field) const {
    // Tested first because a closed reader has a field count of 0, and the range test would then
    // blame the field number.
    if (!_statement) throw Engine::Error("the reader is closed");
    if (field < 0 || field >= FieldCount()) throw Engine::Error("no field {}", field);
}

std::string SqliteDataReader::GetName(std::int32_t field) const {
    CheckField(field);
    const char* name = sqlite3_column_name(_statement, field);
    return name ? name : "";
}

Engine::Value SqliteDataReader::GetValue(std::int32_t field) const {
    CheckField(field);
    // Names and counts are available as soon as the reader exists, but values need a Read that
    // returned true.
    if (!_hasRow) throw Engine::Error("the reader is not on a row");
    return FieldValue(_statement, field);
}

bool SqliteDataReader::IsDBNull(std::int32_t field) const { return GetValue(field).IsNone(); }

std::string SqliteDataReader::GetDataTypeName(std::int32_t field) const {
    CheckField(field);
    const char* declared = sqlite3_column_decltype(_statement, field);
    // SQLite has no declared type for an expression such as COUNT(*), which gives an empty string
    // here.
    return declared ? declared : "";
}

std::int32_t SqliteDataReader::GetOrdinal(std::string_view name) const {
    for (std::int32_t field = 0; field < FieldCount(); ++field) {
        // The match is exact, including case, and the leftmost of equal names wins: with columns
        // a, b, a, the name "a" gives 0. A closed reader has no fields and gives -1.
        if (GetName(field) == name) return field;
    }
    return -1;
}

void SqliteDataReader::Close() {
    // May be called repeatedly, since the pointer is null after the first time. It also works
    // after the connection was closed, because SQLite keeps the handle until its last statement is
    // finalised.
    sqlite3_finalize(_statement);
    _statement = nullptr;
    _hasRow = false;
}

// ---- Commands.

SqliteCommand::SqliteCommand() : Parameters(Engine::MakeRef<ParameterList>()) {}

SqliteCommand::SqliteCommand(std::string text, Engine::Ref<SqliteConnection> connection)
    : CommandText(std::move(text)), Connection(std::move(connection)), Parameters(Engine::MakeRef<ParameterList>()) {}

sqlite3* SqliteCommand::Database() const {
    if (!Connection || !Connection->IsOpen()) throw Engine::Error("the command's connection is not open");
    // A SQLite transaction covers its whole connection, so the command needs nothing from the
    // object beyond proof that it belongs to the same one.
    if (Transaction && Transaction->connection() != Connection.get()) {
        throw Engine::Error("the transaction belongs to another connection");
    }
    return Connection->handle();
}

void SqliteCommand::Bind(sqlite3_stmt* statement) const {
    if (!Parameters) return;
    for (const Engine::Ref<SqliteParameter>& parameter : Parameters->items) {
        if (!parameter) continue;
        // The name is tried as given, then with each sign: "id" finds nothing, then "@id", ":id"
        // and "$id" are looked up until one returns a non-zero index.
        int index = sqlite3_bind_parameter_index(statement, parameter->ParameterName.c_str());
        for (std::size_t sign = 0; index == 0 && sign < parameterSigns.size(); ++sign) {
            index = sqlite3_bind_parameter_index(
                statement, (std::string(parameterSigns.substr(sign, 1)) + parameter->ParameterName).c_str());
        }
        // A parameter the statement does not mention is skipped, which lets one list serve several
        // statements of a text. A placeholder without a parameter stays NULL.
        if (index > 0) BindValue(statement, index, parameter->dbType, parameter->Value);
    }
}

std::int32_t SqliteCommand::ExecuteNonQuery() {
    sqlite3* db = Database();
    const char* rest = CommandText.c_str();
    std::int32_t changed = 0;
    while (*rest) {
        StatementGuard guard;
        const char* tail = nullptr;
        // Compiles one statement and sets the tail to the text after it. Since each is compiled
        // after the previous one ran, an INSERT can use a table created earlier in the same text.
        Check(db, sqlite3_prepare_v2(db, rest, -1, &guard.statement, &tail), "preparing the statement");
        rest = tail;
        if (!guard.statement) continue;  // White space or a comment.
        Bind(guard.statement);
        // The running total, since the count of the last change survives statements that change no row.
        const int before = sqlite3_total_changes(db);
        int code;
        while ((code = sqlite3_step(guard.statement)) == SQLITE_ROW) {
        }
        Check(db, code, "running the statement");
        // Overwritten by each statement: an INSERT of two rows followed by CREATE TABLE returns 0,
        // while a trailing comment leaves the 2 in place. Changes made by triggers count as well.
        changed = sqlite3_total_changes(db) - before;
    }
    return changed;
}

Engine::Value SqliteCommand::ExecuteScalar() {
    Engine::Ref<SqliteDataReader> reader = ExecuteReader();
    Engine::Value first;
    // A statement without result columns is not stepped here, and the result stays none. The same
    // holds when the query yields no row.
    if (reader->FieldCount() > 0 && reader->Read()) first = reader->GetValue(0);
    reader->Close();
    return first;
}

Engine::Ref<SqliteDataReader> SqliteCommand::ExecuteReader() {
    sqlite3* db = Database();
    StatementGuard guard;
    Check(db, sqlite3_prepare_v2(db, CommandText.c_str(), -1, &guard.statement, nullptr), "preparing the statement");
    if (!guard.statement) throw Engine::Error("the statement text is empty");
    Bind(guard.statement);
    // Nothing has been stepped yet; the first Read starts the query. The bound values were copied,
    // so the command may be dropped while the reader lives.
    Engine::Ref<SqliteDataReader> reader = Engine::MakeRef<SqliteDataReader>(Connection, guard.statement);
    // The reader owns the statement from here on; left in the guard, it would be finalised twice.
    guard.statement = nullptr;
    return reader;
}

// ---- Connections.

SqliteConnection::SqliteConnection(std::string connectionString) : ConnectionString(std::move(connectionString)) {}

SqliteConnection::~SqliteConnection() { Close(); }

std::string SqliteConnection::FilePath() const {
    std::string_view text = ConnectionString;
    // "URI=file:/data/a.db" names /data/a.db; a string without the prefix is taken as the path
    // itself.
    if (text.starts_with(uriPrefix)) text.remove_prefix(uriPrefix.size());
    return std::string(text);
}

void SqliteConnection::Open() {
    if (_db) return;
    const std::string path = FilePath();
    // SQLite would accept an empty name and open a temporary database that vanishes on closing.
    if (path.empty()) throw Engine::Error("the connection names no file");
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before closing. SQLite usually
        // returns a handle even when opening fails, and that handle must be closed too.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        throw Engine::Error("opening the database {}: {}", path, message);
    }
    if (!_password.empty()) {
        const int keyed = sqlite3_key(db, _password.data(), static_cast<int>(_password.size()));
        if (keyed != SQLITE_OK) {
            sqlite3_close(db);
            throw Engine::Error("setting the password of the database {}", path);
        }
    }
    // Stored last, so a failure on the way leaves the connection closed and Open can be tried
    // again.
    _db = db;
}

void SqliteConnection::Close() {
    if (!_db) return;
    // Statements still held by readers are finalised by them; closing waits for the last one.
    sqlite3_close_v2(_db);
    _db = nullptr;
}

void SqliteConnection::SetPassword(std::string password) { _password = std::move(password); }

void SqliteConnection::ChangePassword(const std::string& password) {
    if (!_db) throw Engine::Error("the connection is not open");
    Check(_db, sqlite3_rekey(_db, password.data(), static_cast<int>(password.size())), "changing the password");
    // Kept only once the rekey succeeded, so that a later Open uses the key the file really has.
    _password = password;
}

Engine::Ref<SqliteTransaction> SqliteConnection::BeginTransaction() {
    if (!_db) throw Engine::Error("the connection is not open");
    // The transaction takes its own reference, so the connection outlives it even if the caller
    // lets go.
    return Engine::MakeRef<SqliteTransaction>(Engine::Ref<SqliteConnection>(this));
}

Engine::Ref<SqliteCommand> SqliteConnection::CreateCommand() {
    return Engine::MakeRef<SqliteCommand>(std::string(), Engine::Ref<SqliteConnection>(this));
}

std::string SqliteConnection::LastError() const { return _db ? sqlite3_errmsg(_db) : "the connection is not open"; }

}  // namespace SQLite
