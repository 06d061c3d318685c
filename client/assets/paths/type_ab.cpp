/*
 * Maps asset paths to bundle paths and to names inside bundles by searching the path text for
 * folder markers. Nothing is looked up on disk for this, so a marker counts wherever its text
 * occurs, subject to the slash or end of path that some rules ask for. `GetFileABPath` and
 * `GetFileABName` answer the two halves of one question, where an asset lies and what it is called
 * there, and have to stay in step. The `PathData` functions at the end derive folder paths from
 * the engine's application paths.
 */
#include "client/assets/paths/type_ab.h"

#include <algorithm>

#include "client/core/log/log_manager.h"
#include "engine/device/application.h"

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
bool EndsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }

/// The marker rules that group an asset with the others of its parent folder.
bool IsParentGrouped(std::string_view path) {
    return Contains(path, "GameData") || Contains(path, "_F/") || Contains(path, "LuaScript/") ||
           EndsWith(path, "_F") || EndsWith(path, "LuaScript");
}

/// The file name with every occurrence of its extension text removed; whole when it has none.
std::string BareFileName(std::string_view path, bool& hadExtension) {
    const std::size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const std::size_t dot = name.rfind('.');
    hadExtension = dot != std::string::npos;
    if (!hadExtension) return name;
    const std::string extension = name.substr(dot);
    for (std::size_t at; (at = name.find(extension)) != std::string::npos;) name.erase(at, extension.size());
    return name;
}

}  // namespace

const std::vector<std::string>& TypeAB::aFloder() {
    static const std::vector<std::string> markers{"_A"};
    return markers;
}

const std::vector<std::string>& TypeAB::fFloder() {
    static const std::vector<std::string> markers{std::string(PathData::AB_F_FLODER_GAME_DATA_PATH), "_F",
                                                  std::string(PathData::AB_A_FLODER_LUA_PATH)};
    return markers;
}

const std::vector<std::string>& TypeAB::oFloder() {
    static const std::vector<std::string> markers{std::string(PathData::AB_O_FLODER_GAME_BASE_DATA),
                                                  std::string(PathData::AB_O_FLODER_BRONDEL_SCENE)};
    return markers;
}

std::string TypeAB::RePlace(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool TypeAB::isOneFile(std::string_view raw) {
    const std::string path = RePlace(raw);
    return !Contains(path, "_A") && !IsParentGrouped(path);
}

// The "_A/" rule comes first and takes the last match, so "UI/Icons_A/Sub_A/x.png" gives
// "UI/Icons_A/Sub_A" and "GameData/X_A/y.txt" gives "GameData/X_A". Adding 2 keeps the marker and
// drops the slash. Otherwise "LuaScript/ui/main.bytes" gives "LuaScript/ui", and "UI/Win.prefab"
// comes back whole.
std::string TypeAB::GetFileABPath(std::string_view raw) {
    const std::string path = RePlace(raw);
    if (const std::size_t marked = path.rfind("_A/"); marked != std::string::npos) return path.substr(0, marked + 2);
    if (IsParentGrouped(path)) {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(0, slash);
    }
    return path;
}

// "LuaScript/ui/main.bytes" gives "main"; "UI/Win.prefab" matches no marker and keeps its whole
// path, with "/" as separator.
std::string TypeAB::GetFileABName(std::string_view raw) {
    const std::string path = RePlace(raw);
    std::string name = path;
    bool hadExtension = false;
    if (Contains(path, "_A") || Contains(path, "GameData")) name = BareFileName(path, hadExtension);
    if (EndsWith(path, "_F") || EndsWith(path, "LuaScript") || Contains(path, "_F/") || Contains(path, "LuaScript/")) {
        const std::string bare = BareFileName(path, hadExtension);
        if (hadExtension) {
            name = bare;
        } else {
            // Not fatal: the name from the step above stands, which is the last path component if
            // that rule matched and the whole path if not.
            GameFrameWork::LogManager::instance().LogError("path error,check:" + path);
        }
    }
    return name;
}

// The start of the rightmost match of any marker, or -1 when none occurs.
long TypeAB::IndexMax(const std::vector<std::string>& floader, std::string_view path) {
    long most = -1;
    for (const std::string& marker : floader) {
        const std::size_t at = path.rfind(marker);
        if (at != std::string_view::npos) most = std::max(most, static_cast<long>(at));
    }
    return most;
}

// The deeper marker wins: in "X_F/Y_A/z.png" the "_A" starts at 5 and the "_F" at 1, so the type
// is `A`. A tie cannot reach the last line, since no marker of one list can start where one of the
// other does.
TypeAB::ETYPTE TypeAB::DirectsType(std::string_view raw) const {
    const std::string path = RePlace(raw);
    const long a = IndexMax(aFloder(), path);
    const long b = IndexMax(fFloder(), path);
    if (a == -1 && b == -1) return ETYPTE::Null;
    return a >= b ? ETYPTE::A : ETYPTE::F;
}

// Independent of `DirectsType`: a path below "GameData/basedb_F/basedata/" is of type F and of
// type O.
bool TypeAB::isTypeO(std::string_view raw) const {
    const std::string path = RePlace(raw);
    return std::any_of(oFloder().begin(), oFloder().end(),
                       [&](const std::string& marker) { return Contains(path, marker); });
}

// "ui_12" gives "ui"; without a "_" the search yields `npos` and the whole entry is returned.
std::string PathData::GetBundleName(std::string_view mainfestPath) {
    if (Contains(mainfestPath, ".assetbundles")) return std::string(mainfestPath);
    return std::string(mainfestPath.substr(0, mainfestPath.find('_')));
}

std::string PathData::DataFolder() { return Engine::Application::dataFolder().generic_string(); }

// Drops the 7 characters of a trailing "/Assets", so "D:/Game/Assets" gives "D:/Game"; another
// folder is returned unchanged. The comparison relies on `generic_string`, which writes "/" on
// every platform.
std::string PathData::ProjectRoot() {
    std::string root = DataFolder();
    if (root.ends_with("/Assets")) root.erase(root.size() - 7);
    return root;
}

std::string PathData::InstallFolder() { return Engine::Application::streamingAssetsPath().generic_string(); }
