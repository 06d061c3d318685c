/*
 * Decides at start which resource list is in force, the one saved in persistent storage or the one
 * built into the package, and answers lookups by path or file name from it. Version texts are
 * parsed into a `Serialization` and then converted into tables of `ResVO` entries, held separately
 * for the package, the current state and the server. `InitGameVersionConfig` has to run first: it
 * resets the tables, wipes old files for a new install and fills the package and current tables.
 * Later updates and unpacked bundles go into the current tables, and `InitServerVersionVO`
 * supplies the server's. The tables are guarded by `_lock`, which the static helpers expect their
 * caller to hold.
 */
#include "client/update/version/game_version.h"

#include <filesystem>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/version_seam.h"
#include "client/assets/paths/type_ab.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/core/app/game_manager.h"
#include "client/core/log/log_manager.h"
#include "client/update/hot/res_update.h"
#include "client/update/version/decompress_package_file_manager.h"
#include "client/update/version/version_number.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/player_settings.h"

namespace GameFrameWork {
namespace {

constexpr const char* uncompressFolder = "ABAsset";
constexpr const char* customFolder = "CustomDatas";
// Its mere presence asks for a repair; the content is not read.
constexpr const char* fixGameFile = "FixGame.txt";

std::string WithoutExtension(const std::string& fileName) {
    // Built-in texts are looked up without their extension: "Version.txt" becomes "Version". Only
    // the last dot counts, so "a.b.txt" gives "a.b", and a name without a dot stays as it is.
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

/// The text of a built-in text asset; none when the package has no such asset.
std::optional<std::string> BuiltInText(const std::string& name) {
    // An asset that exists but is empty returns "", which differs from none. A load that throws is
    // logged and then counts as none, so a damaged asset does not stop the start.
    try {
        if (Engine::Ref<Engine::TextAsset> asset = Engine::Resources::Load<Engine::TextAsset>(name))
            return std::string(asset->text());
    } catch (const std::exception& error) {
        LogManager::instance().LogWarning(Engine::Value(std::string("built-in text unreadable: ") + error.what()));
    }
    return std::nullopt;
}

void Warn(const std::string& text) { LogManager::instance().LogWarning(Engine::Value(text)); }

// Makes a new entry at each call. Tables converted separately from one text therefore share no
// entries, and changing a current entry in place leaves the package's entry alone.
Engine::Ref<ResVO> MakeVO(const std::string& name, const std::string& fileName, bool custom, const std::string& md5,
                          std::int32_t size, bool dynamic) {
    Engine::Ref<ResVO> vo = Engine::MakeRef<ResVO>();
    vo->SetResData(name, fileName, dynamic);
    vo->isCustomAsset = custom;
    vo->md5 = md5;
    vo->size = size;
    return vo;
}

}  // namespace

GameVersion& GameVersion::instance() {
    static Engine::Ref<GameVersion> version = Engine::MakeRef<GameVersion>();
    return *version;
}

std::int32_t GameVersion::vesionForNum(const std::string& verString) {
    // An unreadable version yields 0 instead of failing, so the comparisons built on this need no
    // error path.
    if (const std::optional<std::int32_t> number = VersionNumber(verString)) return *number;
    LogManager::instance().LogInfo(
        Engine::Value("GameVersion.vesionForNum版本号解析出现错误：" + verString + ",not a version number,"));
    return 0;
}

bool GameVersion::GetNeedServerDown(const std::string& nowVersionTime) const {
    // With either side unknown there is nothing to compare, and no download is asked for. Equal
    // versions need none either; only a strictly greater one does.
    if (nowVersionTime.empty() || curVersionTime.empty()) return false;
    return vesionForNum(nowVersionTime) > vesionForNum(curVersionTime);
}

std::int32_t GameVersion::GetResourceVersionTime() { return vesionForNum(GetResourceVersion()); }

std::string GameVersion::GetResourceVersion() {
    // Refreshes the stored value as a side effect. If the built-in text is missing, the value read
    // earlier stays and is returned.
    if (std::optional<std::string> text = BuiltInText(WithoutExtension(VERSION_TIME_NAME))) resVersionTime = *text;
    return resVersionTime;
}

std::string GameVersion::PackageText(const std::string& fileName, const char* missingLog) {
    if (std::optional<std::string> text = BuiltInText(WithoutExtension(fileName))) return *text;
    Engine::Console::LogWarning(missingLog);
    Warn(missingLog);
    return {};
}

GameVersion::Table GameVersion::GetResourceByVersionTxt() {
    return ConvertResVO(ConvertGameVersionString(PackageText(VERSION_NAME, "资源文件中没有Version 版本更新文件")));
}

// None means the text could not be parsed; `error` is written only then, so a caller that reuses
// its string has to clear it first. A list containing a null is milder: it is logged and taken as
// empty while the remaining lists stay usable.
std::optional<Serialization> GameVersion::ConvertGameVersionString(const std::string& txt, std::string* error) {
    try {
        std::vector<std::string> listsWithNull;
        Serialization list = Serialization::Parse(txt, &listsWithNull);
        // A list that holds a null is taken as empty; the others stand.
        for (const std::string& name : listsWithNull)
            Warn(std::string(name == "notABList" ? "GameVersion.ConvertNotABResVO()" : "GameVersion.ConvertResVO()") +
                 " json数据解析错误 上传有问题的Json字符串：" + CompactVersionText(txt));
        if (!listsWithNull.empty()) LogManager::instance().WriteLog(true);
        return list;
    } catch (const std::exception& failure) {
        Warn(std::string("GameVersion.ConvertResVO() json数据解析错误 请检查 ：") + failure.what());
        Warn("GameVersion.ConvertResVO() json数据解析错误 请检查 ：" + Engine::TraceOf(failure));
        LogManager::instance().WriteLog(true);
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

// A failed parse arrives here as none and gives an empty table, so callers need no check of their
// own. The same holds for the two conversions below.
GameVersion::Table GameVersion::ConvertResVO(const std::optional<Serialization>& root) {
    Table table;
    if (root) table.reserve(root->abList.size());  // Lists are long: grow the table once.
    if (root)
        for (const GameVersionABVO& vo : root->abList)
            table.Set(vo.pathName, MakeVO(vo.pathName, vo.fileName, false, vo.md5, vo.size, vo.dynamic));
    return table;
}

GameVersion::Table GameVersion::ConvertNotABResVO(const std::optional<Serialization>& root) {
    Table table;
    if (root) table.reserve(root->notABList.size());
    if (root)
        for (const GameVersionNotABVO& vo : root->notABList)
            table.Set(vo.pathName, MakeVO(vo.pathName, vo.pathName, true, vo.md5, vo.size, vo.dynamic));
    return table;
}

GameVersion::Table GameVersion::ConvertLanguageResVO(const std::optional<Serialization>& root) {
    Table table;
    if (root) table.reserve(root->languageList.size());
    if (root)
        for (const GameLanguageVO& vo : root->languageList)
            table.Set(vo.pathName, MakeVO(vo.pathName, vo.pathName, false, vo.md5, 0, false));
    // Language entries bring only a path and a digest, hence the fixed size 0 and the false flags.
    return table;
}

void GameVersion::InitServerVersionVO(const std::string& serverVersion) {
    // Parsing happens before the lock is taken, so readers on other threads do not wait for a long
    // text. An unreadable text leaves both server tables empty rather than keeping the previous
    // ones.
    const std::optional<Serialization> root = ConvertGameVersionString(serverVersion);
    const std::lock_guard lock(_lock);
    _serverVersionConfigDic = ConvertResVO(root);
    _serverNotABVersionConfigDic = ConvertNotABResVO(root);
}

// Derives the file name index from the current table; the caller holds the lock. Clearing first
// drops names whose entries are gone. If two paths give the same file name, the index can keep
// only one of them.
void GameVersion::RebuildFileNameIndex() {
    _curVersionFileName2PathNameDic.clear();
    _curVersionFileName2PathNameDic.reserve(_curVersionConfigDic.size());
    for (const auto& [path, vo] : _curVersionConfigDic) _curVersionFileName2PathNameDic.Set(vo->fileName, path);
}

void GameVersion::InitCurVersionVO(const std::string& curVersion) {
    Engine::Console::Log("GameVersion.InitCurVersionVO is meant only for before the game runs");
    const std::optional<Serialization> root = ConvertGameVersionString(curVersion);
    const std::lock_guard lock(_lock);
    _curVersionConfigDic = ConvertResVO(root);
    RebuildFileNameIndex();
    _curNotABVersionConfigDic = ConvertNotABResVO(root);
    _curLanguageConfDic = ConvertLanguageResVO(root);
    // Cached hits refer to entries of the replaced table and would otherwise still be returned for
    // their paths.
    _pathToResVO.clear();
}

// Updates known entries in place, so whoever holds a reference to one sees the new data. Unknown
// entries are added and nothing is removed: current {a, b} merged with incoming {b, c} gives {a,
// updated b, c}.
void GameVersion::Merge(Table& current, const Table& incoming) {
    for (const auto& [key, vo] : incoming) {
        if (Engine::Ref<ResVO>* existing = current.Find(key))
            (*existing)->UpdateSelf(*vo);
        else
            current.Set(key, vo);
    }
}

void GameVersion::UpdateCurVersionVO(const std::string& curVersion) {
    // Unlike `InitCurVersionVO`, an unreadable text does no harm to the current state: it converts
    // to empty tables, and merging those changes nothing.
    const std::optional<Serialization> root = ConvertGameVersionString(curVersion);
    const std::lock_guard lock(_lock);
    Merge(_curVersionConfigDic, ConvertResVO(root));
    RebuildFileNameIndex();
    Merge(_curNotABVersionConfigDic, ConvertNotABResVO(root));
    Merge(_curLanguageConfDic, ConvertLanguageResVO(root));
    _pathToResVO.clear();
}

// Brings in a bundle once it is unpacked; `InitGameVersionConfig` left it out while it was still
// inside an archive. Both tables change under one lock, so a reader does not find the path without
// its file name. A path that was absent needs no cache reset, because `GetResVOByPathName`
// remembers hits only.
void GameVersion::AddDeCompressPackageResVO(const Engine::Ref<ResVO>& resVO) {
    if (!resVO) throw Engine::Error("AddDeCompressPackageResVO: no entry");
    const std::lock_guard lock(_lock);
    _curVersionConfigDic.Set(resVO->name, resVO);
    _curVersionFileName2PathNameDic.Set(resVO->fileName, resVO->name);
    ResUpdate::instance().AddResVO(*resVO);
}

// Returns a null reference for an unknown key. It takes no lock itself, and neither do `Keys` and
// `Values`.
Engine::Ref<ResVO> GameVersion::Find(const Table& table, const std::string& key) {
    const Engine::Ref<ResVO>* found = table.Find(key);
    return found ? *found : Engine::Ref<ResVO>();
}

std::vector<std::string> GameVersion::Keys(const Table& table) {
    std::vector<std::string> keys;
    for (const auto& [key, vo] : table) keys.push_back(key);
    return keys;
}

// The list is a copy, so callers can walk it after the lock is released, but its entries are the
// table's own objects: a later merge shows through, and writing to one changes the table.
std::vector<Engine::Ref<ResVO>> GameVersion::Values(const Table& table) {
    std::vector<Engine::Ref<ResVO>> values;
    for (const auto& [key, vo] : table) values.push_back(vo);
    return values;
}

// clang-format off
Engine::Ref<ResVO> GameVersion::GetStreamResVO(const std::string& p) const { const std::lock_guard l(_lock); return Find(_resVersionConfigDic, p); }
Engine::Ref<ResVO> GameVersion::GetStreamNotABResVO(const std::string& p) const { const std::lock_guard l(_lock); return Find(_resNotABVersionConfigDic, p); }
Engine::Ref<ResVO> GameVersion::GetCurResVO(const std::string& p) const { const std::lock_guard l(_lock); return Find(_curVersionConfigDic, p); }
Engine::Ref<ResVO> GameVersion::GetCurNotABResVO(const std::string& p) const { const std::lock_guard l(_lock); return Find(_curNotABVersionConfigDic, p); }
Engine::Ref<ResVO> GameVersion::GetCurLanguageResVO(const std::string& p) const { const std::lock_guard l(_lock); return Find(_curLanguageConfDic, p); }
Engine::Ref<ResVO> GameVersion::GetServerResVO(const std::string& p) const { const std::lock_guard l(_lock); return Find(_serverVersionConfigDic, p); }
Engine::Ref<ResVO> GameVersion::GetServerNotABResVO(const std::string& p) const { const std::lock_guard l(_lock); return Find(_serverNotABVersionConfigDic, p); }
std::vector<std::string> GameVersion::GetCurResVOKeys() const { const std::lock_guard l(_lock); return Keys(_curVersionConfigDic); }
std::vector<std::string> GameVersion::GetCurNotABResVOKeys() const { const std::lock_guard l(_lock); return Keys(_curNotABVersionConfigDic); }
std::vector<std::string> GameVersion::GetServerResVOKeys() const { const std::lock_guard l(_lock); return Keys(_serverVersionConfigDic); }
std::vector<std::string> GameVersion::GetServerNotABResVOKeys() const { const std::lock_guard l(_lock); return Keys(_serverNotABVersionConfigDic); }
std::vector<Engine::Ref<ResVO>> GameVersion::GetResNotABVOList() const { const std::lock_guard l(_lock); return Values(_resNotABVersionConfigDic); }
std::vector<Engine::Ref<ResVO>> GameVersion::GetCurNotABVOList() const { const std::lock_guard l(_lock); return Values(_curNotABVersionConfigDic); }
std::vector<Engine::Ref<ResVO>> GameVersion::GetServerNotABVOList() const { const std::lock_guard l(_lock); return Values(_serverNotABVersionConfigDic); }
// Copies the whole table at each call, so a caller with many lookups should keep the result.
GameVersion::Table GameVersion::editorGuidConfig() const { const std::lock_guard l(_lock); return _editorGuidConifg; }
// clang-format on

std::vector<Engine::Ref<ResVO>> GameVersion::GetAllVerionInfo() const {
    // One lock covers both tables, so the list shows a single moment. Bundles come first, then the
    // files outside bundles. Language entries are not included, and a path present in both tables
    // appears twice.
    const std::lock_guard lock(_lock);
    std::vector<Engine::Ref<ResVO>> all = Values(_curVersionConfigDic);
    for (const auto& [key, vo] : _curNotABVersionConfigDic) all.push_back(vo);
    return all;
}

Engine::Ref<ResVO> GameVersion::GetResVOByPathName(const std::string& pathName, bool cache) {
    const std::lock_guard lock(_lock);
    // The cache is keyed by the path as given, before normalising, so a hit skips the conversion
    // below. Two spellings of one path, with '\' and with '/', get an entry each. With `cache`
    // false it is neither read nor filled.
    if (cache)
        if (const Engine::Ref<ResVO>* hit = _pathToResVO.Find(pathName)) return *hit;
    std::string path = pathName;
    for (char& c : path)
        if (c == '\\') c = '/';
    // A path that is not a file of its own is turned into the path of its bundle, since the table
    // lists bundles and not the assets inside them.
    if (!TypeAB::isOneFile(path)) path = TypeAB::GetFileABPath(path);
    Engine::Ref<ResVO> found = Find(_curVersionConfigDic, path);
    // Misses are not remembered: a bundle still packed now may be added later and has to be found
    // then.
    if (cache && found) _pathToResVO.Set(pathName, found);
    return found;
}

Engine::Ref<ResVO> GameVersion::GetGameResVOByGuid(const std::string& guidName) const {
    const std::lock_guard lock(_lock);
    // The index answers without a walk. If it lacks the name, or names a path the table no longer
    // has, the scan below decides, so an unknown name costs a pass over the whole table.
    if (const std::string* path = _curVersionFileName2PathNameDic.Find(guidName))
        if (Engine::Ref<ResVO> vo = Find(_curVersionConfigDic, *path)) return vo;
    for (const auto& [key, vo] : _curVersionConfigDic)
        if (vo->fileName == guidName) return vo;
    return {};
}

namespace {

/// How asset loading reads the version configuration.
class GameVersionLookup final : public VersionLookup {
public:
    // Keeps a plain reference, so the `GameVersion` has to outlive this object, which is shared
    // with asset loading.
    explicit GameVersionLookup(GameVersion& versions) : _versions(versions) {}

    ResVORef GetResVOByPathName(const std::string& pathName, bool cache) override {
        return _versions.GetResVOByPathName(pathName, cache);
    }
    ResVORef GetGameResVOByGuid(const std::string& guidName) override { return _versions.GetGameResVOByGuid(guidName); }
    ResVORef GetCurResVO(const std::string& name) override { return _versions.GetCurResVO(name); }
    ResVORef GetCurNotABResVO(const std::string& name) override { return _versions.GetCurNotABResVO(name); }
    ResVORef GetStreamResVO(const std::string& name) override { return _versions.GetStreamResVO(name); }
    ResVORef GetStreamNotABResVO(const std::string& name) override { return _versions.GetStreamNotABResVO(name); }
    std::vector<ResVORef> GetResNotABVOList() override { return _versions.GetResNotABVOList(); }

private:
    GameVersion& _versions;
};

}  // namespace

// Sets up the version state in a fixed order: reset, read the version texts, decide whether this
// is a new install, wipe if so, then fill the tables. The decision needs the old files, so the
// wipe must not come earlier, and the saved list is read only when they are kept. `isEditor` makes
// a start without a saved list take the package's list whole, without leaving out packed bundles.
void GameVersion::InitGameVersionConfig(bool isEditor) {
    VersionLookup::SetCurrent(std::make_shared<GameVersionLookup>(*this));
    _isNewApp = false;
    ResUpdate::instance().Init();
    {
        // The first-run branch below adds to the current tables entry by entry, so leftovers of an
        // earlier call would mix with the new list. The lock is released before the file work;
        // until the tables are filled, readers find nothing.
        const std::lock_guard lock(_lock);
        _curVersionConfigDic.clear();
        _curVersionFileName2PathNameDic.clear();
        _curNotABVersionConfigDic.clear();
        _curLanguageConfDic.clear();
        _resVersionConfigDic.clear();
        _resNotABVersionConfigDic.clear();
        _serverVersionConfigDic.clear();
        _serverNotABVersionConfigDic.clear();
        _pathToResVO.clear();
    }
    if (std::optional<std::string> time = BuiltInText(WithoutExtension(VERSION_TIME_NAME))) {
        resVersionTime = *time;
    } else {
        Engine::Console::LogWarning("资源文件中没有VersionTime 版本文件");
        Warn("资源文件中没有VersionTime 版本文件");
    }
    const bool insidePackage = PredefineUtil::IS_RESOURCES || PredefineUtil::IS_PC_STREAMING_LOADING_INSIDE;
    const std::string timePath = std::string(uncompressFolder) + "/" + VERSION_TIME_NAME;
    const std::string listPath = std::string(uncompressFolder) + "/" + VERSION_NAME;
    const bool hasTime = PersistentFileUtil::IsExistFile(timePath);
    // Without a saved version, or when resources are read from inside the package, the current
    // version is the package's own, and the version comparison below cannot report a new install.
    curVersionTime = hasTime && !insidePackage ? PersistentFileUtil::ReadFile(timePath) : resVersionTime;
    // Set at the first call only, and before a new install overwrites `curVersionTime`, so it
    // keeps the version this run started from.
    if (oldVersionTime.empty()) oldVersionTime = curVersionTime;
    const bool hasList = PersistentFileUtil::IsExistFile(listPath);
    const bool repair = PersistentFileUtil::IsExistFile(fixGameFile);
    // The marker lies outside the two folders wiped below. Left in place, it would trigger the
    // repair again at each start.
    if (repair) PersistentFileUtil::DeleteFile(fixGameFile);
    Engine::Console::Log("安装包版本：" + resVersionTime + "  当前游戏版本：" + curVersionTime + "  修复游戏的标识：" +
                         (repair ? "True" : "False"));

    // Any one reason is enough: no saved version, a package newer than the current state, no saved
    // list, or a repair request. With package 5 and current 7 and both files present, none
    // applies, and the files downloaded since are kept. With package 8 and current 7 the old files
    // are dropped.
    const bool isNew = (!hasTime && !PredefineUtil::IS_RESOURCES) ||
                       vesionForNum(resVersionTime) > vesionForNum(curVersionTime) || !hasList || repair;
    std::string persisted;
    if (isNew) {
        AssetManager::SetIsSyncLoadAB(false);
        Engine::Console::Log("新安装大包APP");
        _isNewApp = true;
        std::error_code error;
        // With the error code, a folder that is absent or cannot be removed does not interrupt the
        // start.
        std::filesystem::remove_all(PersistentFileUtil::GetPersistentFilePath(uncompressFolder), error);
        std::filesystem::remove_all(PersistentFileUtil::GetPersistentFilePath(customFolder), error);
        PersistentFileUtil::InitDirectory();
        curVersionTime = resVersionTime;
        Engine::PlayerSettings::DeleteKey("cacheserverjson");
        Engine::PlayerSettings::DeleteKey("cacheserverjson_appverison");
    } else {
        AssetManager::SetIsSyncLoadAB(true);
        // `persisted` stays empty for a new install and for resources inside the package; an empty
        // saved list has the same effect. In these cases the package's list is used below.
        if (hasList && !insidePackage) persisted = PersistentFileUtil::ReadFile(listPath);
    }

    const std::string packageText = PackageText(VERSION_NAME, "资源文件中没有Version 版本更新文件");
    // The conversion writes the error only on failure, so the text of an earlier call has to go
    // first.
    _packageListError.clear();
    const std::optional<Serialization> package = ConvertGameVersionString(packageText, &_packageListError);
    // Held to the end of the function, so readers do not see the tables half filled; the calls
    // into the update model run under it too.
    const std::lock_guard lock(_lock);
    _resVersionConfigDic = ConvertResVO(package);
    _resNotABVersionConfigDic = ConvertNotABResVO(package);

    if (persisted.empty() && !isEditor) {
        DecompressPackageFileManager& packed = DecompressPackageFileManager::instance();
        // Has to precede the `GetInfo` calls: with an empty index no bundle would count as packed.
        // If the package lists a, b and c and the index holds b, only a and c become current here,
        // and b follows through `AddDeCompressPackageResVO`.
        packed.InitFileInfo();
        ResUpdate& model = ResUpdate::instance();
        for (const auto& [path, vo] : ConvertResVO(package)) {
            if (!PredefineUtil::IS_RESOURCES && packed.GetInfo(path)) continue;  // Still inside an archive.
            _curVersionConfigDic.Set(path, vo);
            _curVersionFileName2PathNameDic.Set(vo->fileName, path);
            model.AddResVO(*vo);
        }
        // Converted anew instead of copied from the package table, so merges into the current
        // entries do not alter the package's.
        _curNotABVersionConfigDic = ConvertNotABResVO(package);
        for (const auto& [path, vo] : _curNotABVersionConfigDic) model.AddNotABResVO(*vo);
        _curLanguageConfDic = ConvertLanguageResVO(package);
        for (const auto& [path, vo] : _curLanguageConfDic) model.AddLanguageVO(*vo);
        // Saved only after bundles, other files and language entries are in the model, so the list
        // written is complete for this state.
        model.SaveVersionFile(true);
        return;
    }
    // Reached with a saved list, or in the editor without one.
    const std::string text = persisted.empty() ? packageText : persisted;
    const std::optional<Serialization> current = ConvertGameVersionString(text);
    _curVersionConfigDic = ConvertResVO(current);
    RebuildFileNameIndex();
    _curNotABVersionConfigDic = ConvertNotABResVO(current);
    _curLanguageConfDic = ConvertLanguageResVO(current);
    try {
        ResUpdate::instance().InitPersistentVersionData(text);
    } catch (const std::exception& error) {
        Engine::Console::LogWarning("Version初始化报错堆栈：" + Engine::TraceOf(error) + "!!message:" + error.what());
        Engine::Console::LogWarning("Version初始化报错：" + text);
        GameManager::instance().FixGame(true);  // Deletes the unpacked files, the list and the local data; restarts.
    }
    _editorGuidConifg.clear();
    _editorGuidConifg.reserve(_curVersionConfigDic.size());
    // Maps file names to the current table's own entries, so in-place updates show here as well.
    for (const auto& [path, vo] : _curVersionConfigDic) _editorGuidConifg.Set(vo->fileName, vo);
}

}  // namespace GameFrameWork
