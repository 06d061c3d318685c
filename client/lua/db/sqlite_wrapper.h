#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/lua/db/db_types.h"
#include "client/lua/db/sqlite_provider.h"
#include "engine/reflect/dictionary.h"

namespace SQLite {

/// One open database file of the scripts: "gameDb" + user id + ".db" in the "db" folder under the app's private
/// data folder, encrypted with the scripts' password part followed by the built-in one.
class SQLiteWrapper final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SQLiteWrapper>& type);

    /// The settings key of the built-in password part.
    static constexpr std::string_view passwordSetting = "databasePasswordPart";
    /// The built-in password part, read from the settings at first use.
    static const std::string& passWord();

    using Registry = std::map<std::string, std::vector<CommandParameter>, std::less<>>;
    using HasTableCache = Engine::Dictionary<std::string, bool>;

    std::string m_dbName = "gameDb";
    std::string m_dbFileType = ".db";
    std::string passWord1;  ///< The scripts' part.
    bool m_isInit = false;
    Engine::Ref<SqliteConnection> m_connection;
    /// Table name to its columns in table order.
    Registry commandParameters;

    /// Opens the file of `uid` (of `deviceCode` when `uid` is empty), copying the device's file to the user's name
    /// when only the former exists, with the password `sc` + `builtIn`. Reads every table's columns into the
    /// registry and marks the found tables in `hasTable`. Returns 0, or `CommandNotInit` when already open. Throws
    /// an `Engine::Error` for a user id that names another folder, and when the file cannot be read with that
    /// password; the wrapper then stays closed.
    std::int32_t InitSqlite(const std::string& sc, const std::string& uid, const std::string& deviceCode,
                            const std::string& builtIn, HasTableCache& hasTable);
    void CloseConnection();
    /// The file of `uid` (or of `deviceCode`) in the database folder, as a local path.
    std::string FilePath(const std::string& uid, const std::string& deviceCode) const;

private:
    void DiscoverTables(HasTableCache& hasTable);
};

}  // namespace SQLite
