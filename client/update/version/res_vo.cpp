/*
 * Works out where a versioned file lives on disk, what the CDN calls it and which copy to load.
 * The two path objects and the short bundle name are built on first use and kept until UpdateSelf
 * sees a changed name or kind, while existence is asked of the disk on each call. The manifest
 * bundle's remote name also depends on the version times held by GameVersion.
 */
#include "client/update/version/res_vo.h"

#include <filesystem>

#include "client/assets/storage/persistent_file_util.h"
#include "client/update/version/game_version.h"

namespace GameFrameWork {
namespace {

constexpr std::string_view bundleSuffix = ".assetbundles";
constexpr std::string_view manifestName = "ABAsset";

// The server's version time wins once it is set and the package's serves until then, so the result
// can change during a run.
std::string ManifestName() {
    GameVersion& version = GameVersion::instance();
    const std::string& time = version.serverVersionTime.empty() ? version.resVersionTime : version.serverVersionTime;
    return std::string(manifestName) + "_" + std::to_string(GameVersion::vesionForNum(time));
}

}  // namespace

bool ResFileInfo::Exists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string ResVO::GetPersistentSavePathStatic(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    // Counts characters, not folders: "ui/main/a" gives "7", while "a" and "/a" both give "0".
    return slash == std::string::npos ? "0" : std::to_string(slash);
}

void ResVO::SetResData(const std::string& newName, const std::string& newFileName, bool isDynamic) {
    name = newName;
    fileName = newFileName;
    dynamic = isDynamic;
}

void ResVO::UpdateSelf(const ResVO& vo) {
    // Must run before the fields below are overwritten. A new digest or size alone keeps the
    // cached paths, which contain neither.
    if (vo.fileName != fileName || vo.isCustomAsset != isCustomAsset || vo.name != name) {
        // The kept paths name the old file; a renamed entry must be looked for under its new name.
        _streamingFileInfo = nullptr;
        _persistentFileInfo = nullptr;
        _tempBundleName.clear();
        _realPathCache.clear();
    }
    isCustomAsset = vo.isCustomAsset;
    md5 = vo.md5;
    size = vo.size;
    name = vo.name;
    fileName = vo.fileName;
    dynamic = vo.dynamic;
}

std::string ResVO::GetPersistentSavePath() const {
    return isCustomAsset ? fileName : GetPersistentSavePathStatic(name);
}

Engine::Ref<ResFileInfo> ResVO::GetPersistentPath() {
    if (!_persistentFileInfo) {
        const std::string path = isCustomAsset ? PersistentFileUtil::PERSISTENT_ASSETS_PATH() + "/" + fileName
                                               : PersistentFileUtil::UN_COMPRESS_PATH() + "/" +
                                                     GetPersistentSavePathStatic(name) + "/" + fileName;
        _persistentFileInfo = Engine::MakeRef<ResFileInfo>(path, fileName);
    }
    return _persistentFileInfo;
}

Engine::Ref<ResFileInfo> ResVO::GetStreamingPath() {
    if (!_streamingFileInfo) {
        const std::string path =
            isCustomAsset ? StreamingFileUtil::GetWWWStreamFilePath("") + fileName
                          : StreamingFileUtil::GetWWWStreamFilePath(std::string(manifestName)) + "/" + fileName;
        _streamingFileInfo = Engine::MakeRef<ResFileInfo>(path, fileName);
    }
    return _streamingFileInfo;
}

std::string ResVO::wwwFilePath() {
    if (fileName == manifestName) {
        _wwwFilePah = ManifestName();
    } else {
        std::string bare = fileName;
        // Each search restarts at the front, so repeated suffixes go too. With digest "9f",
        // "ui.assetbundles" becomes "ui_9f.assetbundles".
        for (std::size_t at; (at = bare.find(bundleSuffix)) != std::string::npos;) bare.erase(at, bundleSuffix.size());
        _wwwFilePah = bare + "_" + md5 + std::string(bundleSuffix);
    }
    return _wwwFilePah;
}

std::string ResVO::dependencyPath() {
    _dependencyPath = fileName == manifestName ? ManifestName() : fileName;
    return _dependencyPath;
}

std::string ResVO::GetBundleName() {
    // "ui.main.assetbundles" gives "ui"; without a dot, find returns npos and the whole name is
    // kept.
    if (_tempBundleName.empty()) _tempBundleName = fileName.substr(0, fileName.find('.'));
    return _tempBundleName;
}

Engine::Ref<ResFileInfo> ResVO::realPath() {
    Engine::Ref<ResFileInfo> persistent = GetPersistentPath();
    // The install path is returned without a look at the disk, so a result does not prove that the
    // file exists.
    return persistent->Exists() ? persistent : GetStreamingPath();
}

bool ResVO::isPersistentFile() { return GetPersistentPath()->Exists(); }

bool ResVO::isStreamingFile() {
    // The install copy by its place in the package, as the install path names it.
    return StreamingFileUtil::IsExistFile(isCustomAsset ? fileName : pathFile());
}

}  // namespace GameFrameWork
