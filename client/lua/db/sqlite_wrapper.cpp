/*
 * Opens the scripts' database file for a user and learns which tables it holds. InitSqlite works
 * out the path, seeds a new user's file from the device's one, opens the connection with a joined
 * password and lets DiscoverTables fill the column registry and the caller's table cache. The open
 * flag is set last, and CloseConnection clears it so that InitSqlite can run again.
 */
#include "client/lua/db/sqlite_wrapper.h"

#include <filesystem>

#include "client/assets/storage/persistent_file_util.h"
#include "engine/base/error.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"

namespace SQLite {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view folderName = "/db/";
constexpr std::string_view listTables = "SELECT NAME from sqlite_master WHERE TYPE = 'table' ORDER BY NAME;";
constexpr std::string_view sequenceTable = "sqlite_sequence";
constexpr std::int32_t nameField = 1, typeField = 2;  // Of a table-info row.

// A user id becomes part of a file name; one that holds a separator would name a file elsewhere.
void CheckUserId(const std::string& uid) {
    // The explicit length of 3 keeps the zero byte in the set; without it the view would end
    // before that byte, and an id holding one could cut the path short.
    if (uid.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
        throw Engine::Error("用户id不能含有路径分隔符: {}", uid);
    }
}

}  // namespace

const std::string& SQLiteWrapper::passWord() {
    // Read once per process: a later change of the setting has no effect on this value.
    static const std::string part = Engine::Settings::current().GetString(passwordSetting);
    return part;
}

std::string SQLiteWrapper::FilePath(const std::string& uid, const std::string& deviceCode) const {
    // The device code stands in for an empty user id and goes through the same check. User "42"
    // gives gameDb42.db with the default name and extension.
    const std::string& who = uid.empty() ? deviceCode : uid;
    CheckUserId(who);
    const fs::path folder = Engine::Application::MapDevicePath(GameFrameWork::PersistentFileUtil::GetDataBasePath() +
                                                               std::string(folderName));
    return (folder / (m_dbName + who + m_dbFileType)).string();
}

std::int32_t SQLiteWrapper::InitSqlite(const std::string& sc, const std::string& uid, const std::string& deviceCode,
                                       const std::string& builtIn, HasTableCache& hasTable) {
    // Leaves before anything is changed, so a second call keeps the stored password part and the
    // open connection.
    if (m_isInit) return ErrorCodeType::CommandNotInit;
    passWord1 = sc;
    const std::string path = FilePath(uid, deviceCode);
    const std::string deviceFile = FilePath({}, deviceCode);
    fs::create_directories(fs::path(path).parent_path());
    std::error_code ignored;
    // A failed copy does not throw; opening then goes on with whatever is at the path and creates
    // the file if there is none. An existing user file is never overwritten.
    if (!uid.empty() && !fs::exists(path) && fs::exists(deviceFile)) fs::copy_file(deviceFile, path, ignored);

    // The key is set before the first read, so that a new file is written encrypted from its first page.
    m_connection = Engine::MakeRef<SqliteConnection>("URI=file:" + path);
    m_connection->SetPassword(passWord1 + builtIn);
    try {
        m_connection->Open();
        // Setting a key does not prove it right. This first read of the file is what exposes a
        // wrong password, so it belongs inside the try.
        DiscoverTables(hasTable);
    } catch (const std::exception& error) {
        m_connection->Close();
        throw Engine::Error("数据库打开失败 {}: {}", fs::path(path).filename().string(), error.what());
    }
    m_isInit = true;
    return ErrorCodeType::NONE;
}

void SQLiteWrapper::DiscoverTables(HasTableCache& hasTable) {
    std::vector<std::string> names;
    {
        // The names are collected first and the block ends the listing reader, so its statement is
        // finalised before the table queries begin.
        SqliteCommand list{std::string(listTables), m_connection};
        Engine::Ref<SqliteDataReader> reader = list.ExecuteReader();
        while (reader->Read()) names.push_back(reader->GetValue(0).AsText());
    }
    for (const std::string& name : names) {
        if (name == sequenceTable) continue;
        SqliteCommand info{"PRAGMA TABLE_INFO (" + CS2DBTypeUtils::Quote(name) + ")", m_connection};
        Engine::Ref<SqliteDataReader> reader = info.ExecuteReader();
        std::vector<CommandParameter> columns;
        bool known = true;
        while (known && reader->Read()) {
            const std::string column = reader->GetValue(nameField).AsText();
            const Engine::Value declared = reader->GetValue(typeField);
            const std::string word = declared.IsNone() ? std::string() : declared.AsText();
            std::int32_t error = 0;
            // A column declared without a type arrives here as an empty word; the error output
            // decides whether the table is kept.
            const DbType type = CS2DBTypeUtils::ToDbType(word, error);
            // A table with a column of a type the scripts cannot name stays out of the registry.
            if (error != ErrorCodeType::NONE) known = false;
            columns.push_back({"@" + column, column, {}, type, word});
        }
        if (!known) continue;
        commandParameters[name] = std::move(columns);
        // An entry already in the cache keeps its value, even if that is false; only missing names
        // are added.
        if (!hasTable.map.Find(name)) hasTable.map.Set(name, true);
    }
}

void SQLiteWrapper::CloseConnection() {
    // The connection object stays in place, closed, until the next InitSqlite replaces it.
    if (m_connection) m_connection->Close();
    m_isInit = false;
}

}  // namespace SQLite
