#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/update/version/res_vo.h"
#include "client/update/version/version_list.h"
#include "engine/base/ordered_map.h"

namespace GameFrameWork {

/// The version model: for every versioned file, what the package carries, what the client holds (current) and what
/// the CDN offers (server). One instance for the process.
///
/// The current tables are read on the main thread and merged from the file writer's thread: every reader,
/// replacement and merge takes the model's lock.
class GameVersion final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<GameVersion>& type);
    using Table = Engine::OrderedMap<std::string, Engine::Ref<ResVO>>;

    static GameVersion& instance();

    static inline std::string VERSION_TIME_NAME = "VersionTime.txt";
    static inline std::string VERSION_NAME = "Version.txt";

    std::string oldVersionTime;     ///< The current version time as first read in this process.
    std::string serverVersionTime;  ///< The CDN's, set by the hot-update check.
    std::string curVersionTime;
    std::string resVersionTime;  ///< The package's.

    /// Start-up reading of the package, persistent and current configurations.
    void InitGameVersionConfig(bool isEditor);
    bool IsNewApp() const { return _isNewApp; }
    /// Why the package's own version list did not parse at the last start-up reading; empty when it did or is
    /// missing. Such an install cannot boot: the scripts and bundles it lists are not found.
    const std::string& packageListError() const { return _packageListError; }

    /// The version number of a version time; 0 (logged) for a text that does not convert.
    static std::int32_t vesionForNum(const std::string& verString);
    bool isNeedServerDown() const { return GetNeedServerDown(serverVersionTime); }
    bool GetNeedServerDown(const std::string& nowVersionTime) const;
    std::int32_t GetResourceVersionTime();
    std::string GetResourceVersion();
    Table GetResourceByVersionTxt();

    /// Parses a version list; none (logged, and the reason in `error` when given) when it does not parse or names
    /// unsafe files.
    std::optional<Serialization> ConvertGameVersionString(const std::string& txt, std::string* error = nullptr);
    static Table ConvertResVO(const std::optional<Serialization>& root);
    static Table ConvertNotABResVO(const std::optional<Serialization>& root);
    static Table ConvertLanguageResVO(const std::optional<Serialization>& root);

    void InitServerVersionVO(const std::string& serverVersion);
    /// Replaces the current configuration; meant for before the game runs.
    void InitCurVersionVO(const std::string& curVersion);
    /// Merges a list into the current configuration: known entries are updated in place, new ones added, missing
    /// ones kept.
    void UpdateCurVersionVO(const std::string& curVersion);
    void AddDeCompressPackageResVO(const Engine::Ref<ResVO>& resVO);
    /// True when `data` (bundle path -> anything) names a bundle the current configuration lacks.
    template <class Map>
    bool GetNeedDecompressPackage(const Map& data) {
        const std::lock_guard lock(_lock);
        for (const auto& [key, value] : data)
            if (!_curVersionConfigDic.contains(key)) return true;
        return false;
    }

    /// Bundles and loose files of the server's list.
    std::size_t GetServerEntryCount() const {
        const std::lock_guard lock(_lock);
        return _serverVersionConfigDic.size() + _serverNotABVersionConfigDic.size();
    }
    /// Calls `visit(key, server, current)` for each server bundle (or loose file) in order, under the tables' lock;
    /// `current` is null where the device has no entry.
    template <class F>
    void ForEachServerEntry(bool looseFiles, F&& visit) const {
        const std::lock_guard lock(_lock);
        const Table& current = looseFiles ? _curNotABVersionConfigDic : _curVersionConfigDic;
        // The two lists mostly come in the same order: the current entry after the last one met is tried before a
        // look-up, which walks the table instead of hashing every key and chasing its bucket.
        Table::const_iterator next = current.begin();
        for (const auto& [key, server] : looseFiles ? _serverNotABVersionConfigDic : _serverVersionConfigDic) {
            if (next == current.end() || next->first != key) next = current.find(key);
            if (next == current.end()) {
                visit(key, server, Engine::Ref<ResVO>());
            } else {
                const Engine::Ref<ResVO> found = next->second;
                ++next;
                visit(key, server, found);
            }
        }
    }
    /// Calls `visit(key, current)` for each current bundle (or loose file), under the tables' lock.
    template <class F>
    void ForEachCurrentEntry(bool looseFiles, F&& visit) const {
        const std::lock_guard lock(_lock);
        for (const auto& [key, current] : looseFiles ? _curNotABVersionConfigDic : _curVersionConfigDic)
            visit(key, current);
    }
    /// Calls `visit(key, current, onServer)` for each current bundle (or loose file), under the tables' lock.
    template <class F>
    void ForEachCurrentEntryWithServer(bool looseFiles, F&& visit) const {
        const std::lock_guard lock(_lock);
        const Table& server = looseFiles ? _serverNotABVersionConfigDic : _serverVersionConfigDic;
        for (const auto& [key, current] : looseFiles ? _curNotABVersionConfigDic : _curVersionConfigDic)
            visit(key, current, server.Find(key) != nullptr);
    }

    Engine::Ref<ResVO> GetStreamResVO(const std::string& path) const;
    Engine::Ref<ResVO> GetStreamNotABResVO(const std::string& path) const;
    Engine::Ref<ResVO> GetCurResVO(const std::string& path) const;
    Engine::Ref<ResVO> GetCurNotABResVO(const std::string& path) const;
    Engine::Ref<ResVO> GetCurLanguageResVO(const std::string& path) const;
    Engine::Ref<ResVO> GetServerResVO(const std::string& path) const;
    Engine::Ref<ResVO> GetServerNotABResVO(const std::string& path) const;
    std::vector<std::string> GetCurResVOKeys() const;
    std::vector<std::string> GetCurNotABResVOKeys() const;
    std::vector<std::string> GetServerResVOKeys() const;
    std::vector<std::string> GetServerNotABResVOKeys() const;
    std::vector<Engine::Ref<ResVO>> GetResNotABVOList() const;
    std::vector<Engine::Ref<ResVO>> GetCurNotABVOList() const;
    std::vector<Engine::Ref<ResVO>> GetServerNotABVOList() const;
    /// Every current bundle entry, then every current loose-file entry.
    std::vector<Engine::Ref<ResVO>> GetAllVerionInfo() const;
    /// The current bundle entry that holds an asset path.
    Engine::Ref<ResVO> GetResVOByPathName(const std::string& pathName, bool cache);
    /// The current bundle entry of a bundle file name.
    Engine::Ref<ResVO> GetGameResVOByGuid(const std::string& guidName) const;
    Table editorGuidConfig() const;

private:
    static Engine::Ref<ResVO> Find(const Table& table, const std::string& key);
    static std::vector<std::string> Keys(const Table& table);
    static std::vector<Engine::Ref<ResVO>> Values(const Table& table);
    static void Merge(Table& current, const Table& incoming);
    void RebuildFileNameIndex();
    std::string PackageText(const std::string& fileName, const char* missingLog);

    mutable std::recursive_mutex _lock;  // Guards the current tables.
    Table _curVersionConfigDic;
    Engine::OrderedMap<std::string, std::string> _curVersionFileName2PathNameDic;
    Table _resVersionConfigDic;
    Table _serverVersionConfigDic;
    Table _curNotABVersionConfigDic;
    Table _resNotABVersionConfigDic;
    Table _serverNotABVersionConfigDic;
    Table _curLanguageConfDic;
    Table _editorGuidConifg;
    Table _pathToResVO;
    bool _isNewApp = false;
    std::string _packageListError;
};

}  // namespace GameFrameWork
