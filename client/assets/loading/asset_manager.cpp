/*
 * Routes asset requests to the editor, resources or bundle loaders according to the build's mode
 * flags, and holds the dependency manifest that bundle mode needs. In bundle mode LoadAllManifest
 * has to succeed first; until then asynchronous requests are refused and synchronous ones give
 * none. Refusals wait in a queue that Update empties before it polls the adapter and the
 * background downloads. The remaining methods look up version records to open bundles from an
 * asset pack or a plain file, to tell what is already on disk, and to check files that would not
 * open.
 */
#include "client/assets/loading/asset_manager.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "client/assets/loading/asset_pack_manager.h"
#include "client/assets/paths/type_ab.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/core/app/alert_action.h"
#include "client/core/app/game_alert.h"
#include "client/core/app/game_manager.h"
#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/core/singleton/behaviour_singleton.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/update/background/down_load_dyn_res_component.h"
#include "client/update/background/dynamic_down_manager.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/application.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view noManifest = "AB配置文件Manifest还没加载！  ";

LogManager& Log() { return LogManager::instance(); }

/// The process's loaders, made once on first use. Scripts get and drop them like any other object.
struct Loaders {
    // Must stay the first member: members are initialised in declaration order, and the two bundle
    // loaders below take a reference to this object.
    Engine::Ref<ABAdapter> abAdapter = Engine::MakeRef<ABAdapter>();
    Engine::Ref<LoadAsynAB> loadAsynAB = Engine::MakeRef<LoadAsynAB>(*abAdapter);
    Engine::Ref<LoadSyncAB> loadSyncAB = Engine::MakeRef<LoadSyncAB>(*abAdapter);
    Engine::Ref<LoadResources> loadResources = Engine::MakeRef<LoadResources>();
    Engine::Ref<EditorLoadResources> editorLoadResources = Engine::MakeRef<EditorLoadResources>();
};

Loaders& TheLoaders() {
    static Loaders loaders;
    return loaders;
}

/// Requests that end with none at the next update.
struct Refusal {
    AssetCallback action;
    Engine::Value parm;
};

// Filled by AnswerNone and emptied by AnswerRefused, so a refused caller hears back on a later
// update and not inside its own call.
std::vector<Refusal>& Refusals() {
    static std::vector<Refusal> refusals;
    return refusals;
}

// Implies ResourcesMode, so callers that treat the two differently have to test this one first;
// with the order reversed the editor branch would never run.
bool EditorMode() { return !PredefineUtil::IS_RELEASE && PredefineUtil::IS_RESOURCES; }
bool ResourcesMode() { return PredefineUtil::IS_RESOURCES; }

std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A path that already contains the editor root anywhere is kept; any other gets it put in front.
std::string UnderEditorRoot(const std::string& path) {
    if (path.find(PathData::EDITOR_URL_RESROUCES) != std::string::npos) return path;
    return std::string(PathData::EDITOR_URL_RESROUCES) + "/" + path;
}

/// Opens through the asset pack when the mode is on and the path is in the install folder; false when it did not
/// apply.
bool OpenFromPack(const std::string& path, Engine::Ref<Engine::AssetBundle>& bundle) {
    // True means only that pack mode handled the path; the bundle can still be null. The path is
    // cut down to its part below the install root, so root "R" and path "R/a/b" ask the pack for
    // "a/b". If the pack does not hold that entry, the plain install file is opened instead.
    const std::string& root = StreamingFileUtil::STREAMING_WWW_ASSETS_PATH;
    if (!AssetPackManager::openState() || root.empty() || path.find(root) == std::string::npos) return false;
    std::string relative = path;
    relative.erase(relative.find(root), root.size());
    if (relative.starts_with('/')) relative.erase(0, 1);
    const Engine::Ref<AssetPackPathVO> location = AssetPackManager::GetAssetPath(relative);
    bundle = location->assetPackRes()
                 ? Engine::AssetBundle::LoadFromFile(location->path, static_cast<std::uint64_t>(location->offset))
                 : Engine::AssetBundle::LoadFromFile(AssetManager::ToFilePath(path));
    return true;
}

}  // namespace

// The first root that starts the path wins; a path under neither root comes back unchanged.
std::filesystem::path AssetManager::ToFilePath(const std::string& path) {
    // Install files are named by the install folder's URL; on this machine it is a plain folder.
    for (const std::string* root :
         {&StreamingFileUtil::STREAMING_WWW_ASSETS_PATH, &StreamingFileUtil::STREAMING_FILE_ASSETS_PATH}) {
        // The empty test matters because every string starts with "", so an unset root would send
        // all paths to the install folder.
        if (!root->empty() && path.starts_with(*root)) {
            std::string rest = path.substr(root->size());
            // Joining a path that begins with a slash would replace the folder on its left, so
            // "/a/b" has to become "a/b" first.
            if (rest.starts_with('/')) rest.erase(0, 1);
            return Engine::Application::streamingAssetsPath() / rest;
        }
    }
    return path;
}

std::int32_t AssetManager::_destroyCount = 0;
std::string AssetManager::package_version;
// Null until LoadAllManifest succeeds and again after DestroyAll; bundle mode uses it as the sign
// that requests can be served.
Engine::Ref<BundleManifest> AssetManager::_mainAllfest;

ABAdapter& AssetManager::abAdapter() { return *TheLoaders().abAdapter; }
LoadAsynAB& AssetManager::loadAsynAB() { return *TheLoaders().loadAsynAB; }
LoadSyncAB& AssetManager::loadSyncAB() { return *TheLoaders().loadSyncAB; }
LoadResources& AssetManager::loadResources() { return *TheLoaders().loadResources; }
EditorLoadResources& AssetManager::editorLoadResources() { return *TheLoaders().editorLoadResources; }
Engine::Handle<Engine::Component>& AssetManager::gameStartBehaviour() { return SingletonRoot(); }
std::string AssetManager::streamingAssets() { return StreamingFileUtil::STREAMING_WWW_ASSETS_PATH; }

void AssetManager::LoadAsset(const std::string& path, const AssetCallback& action, const Engine::Value& parm) {
    LoadAssetBackground(path, action, parm, false, -1);
}

// Follows the same order of modes as LoadAssetBackground, but always asks for the whole list of
// assets.
void AssetManager::LoadSpritesAsset(const std::string& path, const AssetCallback& action, const Engine::Value& parm) {
    if (EditorMode()) {
        editorLoadResources().LoadSpritesResource(Slashed(UnderEditorRoot(path)), action, parm);
    } else if (ResourcesMode()) {
        loadResources().LoadSpriteResource(Slashed(path), action, parm);
    } else if (!_mainAllfest) {
        AnswerNone(std::string(noManifest) + path, action, parm);
    } else {
        loadAsynAB().JLoadAsynFromFile(path, action, parm, true, -1);
    }
}

// Exactly one branch takes the request. `isABPackage` picks the list form of each loader, while
// `backgrounpIndex` has an effect only in bundle mode.
void AssetManager::LoadAssetBackground(const std::string& path, const AssetCallback& action, const Engine::Value& parm,
                                       bool isABPackage, std::int32_t backgrounpIndex) {
    if (EditorMode()) {
        const std::string full = Slashed(UnderEditorRoot(path));
        if (isABPackage) {
            editorLoadResources().LoadSpritesResource(full, action, parm);
        } else {
            editorLoadResources().LoadResource(full, action, parm);
        }
    } else if (ResourcesMode()) {
        if (isABPackage) {
            loadResources().LoadSpriteResource(Slashed(path), action, parm);
        } else {
            loadResources().LoadResource(Slashed(path), action, parm);
        }
    } else if (!_mainAllfest) {
        AnswerNone(std::string(noManifest) + path, action, parm);
    } else {
        loadAsynAB().JLoadAsynFromFile(path, action, parm, isABPackage, backgrounpIndex);
    }
}

void AssetManager::LoadAssets(const std::vector<std::string>& paths,
                              const Engine::Delegate<void(Engine::Value)>& allAction, const AssetCallback& oneAction,
                              const Engine::Value& parm) {
    // `oneAction` is not called for an empty list; `allAction` is wrapped so that it receives
    // `parm` from the refusal queue.
    if (paths.empty()) {
        // Nothing to wait for: all done, on the next update like any refusal.
        AnswerNone("LoadAssets需要加载的资源为空",
                   allAction ? AssetCallback([allAction](Engine::Value, Engine::Value p) { allAction(std::move(p)); })
                             : AssetCallback(),
                   parm);
        return;
    }
    struct Batch {
        std::vector<std::string> outstanding;
        bool done = false;
    };
    // Shared by the callbacks of all paths, so it lives until the last of them is dropped, well
    // after this method has returned.
    auto batch = std::make_shared<Batch>();
    // The list is complete before the first request goes out. If it grew along with the requests,
    // an answer arriving during LoadAsset could empty it and report the batch as done too early.
    for (const std::string& path : paths) {
        if (std::find(batch->outstanding.begin(), batch->outstanding.end(), path) == batch->outstanding.end())
            batch->outstanding.push_back(path);
    }
    for (const std::string& path : paths) {
        // Each request carries its own path as its parameter, which tells the callback whose
        // answer it got; the caller's `parm` is captured instead. A missing asset counts as
        // answered too. For {a, a, b} answered as a, b, a, the list is empty after b, `allAction`
        // runs then, and the last a reaches `oneAction` alone.
        LoadAsset(path, AssetCallback([batch, allAction, oneAction, parm](Engine::Value asset, Engine::Value key) {
                      const std::string* path = key.TextIf();
                      if (path) std::erase(batch->outstanding, *path);
                      if (oneAction) oneAction(std::move(asset), parm);
                      // A path listed twice answers twice; the batch is done once.
                      if (!batch->outstanding.empty() || batch->done) return;
                      // Set before the call, so an answer that arrives while `allAction` runs
                      // cannot start it again.
                      batch->done = true;
                      if (allAction) allAction(parm);
                  }),
                  Engine::Value(path));
    }
}

// Has no callback to refuse through, so a missing manifest is logged and none is returned at once.
Engine::Value AssetManager::LoadAssetSync(const std::string& path, bool isABPackage) {
    if (EditorMode()) return editorLoadResources().LoadResource(Slashed(UnderEditorRoot(path)), nullptr, {});
    if (ResourcesMode()) return loadResources().LoadResource(Slashed(path), nullptr, {});
    if (!_mainAllfest) {
        Log().LogNormal(std::string(noManifest) + path);
        return {};
    }
    return loadSyncAB().JLoadSyncFromFile(Slashed(path), isABPackage);
}

// Works before the manifest is loaded, because it opens the one bundle directly and does not load
// its dependencies. The open bundle goes to the caller through `styleAB`, which stays null in the
// editor and resources modes and when the open fails. If the bundle opens but lacks the asset, the
// result is none while `styleAB` is set, so a caller has to look at both.
Engine::Value AssetManager::LoadGameStartStyle(const std::string& path, Engine::Ref<Engine::AssetBundle>& styleAB) {
    styleAB = nullptr;
    if (EditorMode()) return editorLoadResources().LoadResource(Slashed(UnderEditorRoot(path)), nullptr, {});
    if (ResourcesMode()) return loadResources().LoadResource(Slashed(path), nullptr, {});
    const ResVORef resVO = VersionLookup::current().GetResVOByPathName(path, false);
    if (!resVO) return {};
    // Passing no record leaves out the md5 check after a failed open.
    styleAB = AssetBundle_LoadFromFile(resVO->realPath()->path, nullptr);
    if (!styleAB) return {};
    // The asset is looked up by file name without folder or last extension: "ui/start.prefab"
    // gives "start".
    const std::string file = std::filesystem::path(path).stem().string();
    Engine::Ref<Engine::Object> asset = styleAB->LoadAsset(file);
    return asset ? Engine::Value(asset) : Engine::Value();
}

// No value means the request can go ahead; otherwise the text is the reason to log. The modes
// without bundles need neither manifest nor record, so they never refuse here.
std::optional<std::string> AssetManager::RefusalOf(const std::string& path) {
    if (EditorMode() || ResourcesMode()) return std::nullopt;
    if (!_mainAllfest) return std::string(noManifest) + path;
    if (!VersionLookup::current().GetResVOByPathName(path, true))
        return path + "  == 找不到对应ab资源  请检查是否依赖次数为1 被合并到另外的ab里面";
    return std::nullopt;
}

// The reason is logged even without a callback, but only a request with one is queued.
void AssetManager::AnswerNone(const std::string& reason, const AssetCallback& action, const Engine::Value& parm) {
    Log().LogWarning(reason);
    if (action) Refusals().push_back({action, parm});
}

void AssetManager::AnswerRefused() {
    // The queue is swapped out before any callback runs. A callback that makes another refused
    // request then adds to a fresh queue, answered on the next update, and does not disturb the
    // vector being walked.
    for (const Refusal& refusal : std::exchange(Refusals(), {})) {
        // One callback that throws must not cost the others their answer.
        try {
            refusal.action(Engine::Value(), refusal.parm);
        } catch (const std::exception& error) {
            Log().LogError(std::string("asset callback: ") + error.what());
        }
    }
}

// Refusals queued by the adapter or the downloads during this call wait for the next one, because
// the queue is emptied first.
void AssetManager::Update() {
    AnswerRefused();
    abAdapter().Update();
    DynamicDownManager::instance().Update();
}

// The adapter is told in every mode, the asynchronous bundle loader only when bundles are in use.
void AssetManager::StopLoadAsset(const std::string& path) {
    if (path.empty()) return;
    abAdapter().StopLoadAsset(path);
    if (!ResourcesMode() && !EditorMode()) loadAsynAB().StopLoadAsset(path);
}

void AssetManager::DestroyAsset(const std::string& path) {
    if (path.empty()) return;
    // Waiting requests are stopped before the asset is released, so the release does not run with
    // this path's requests still pending.
    StopLoadAsset(path);
    abAdapter().DestroyAsset(path);
    // At the maximum the count stays put, as a signed increment past it would be undefined.
    if (_destroyCount < std::numeric_limits<std::int32_t>::max()) ++_destroyCount;  // A script may set any count.
}

// Without the manifest, bundle requests are refused until LoadAllManifest runs again. Queued
// refusals are kept and still get their answer on the next update.
void AssetManager::DestroyAll() {
    abAdapter().DestroyAll();
    abAdapter().Init();
    _mainAllfest = nullptr;
    _destroyCount = 0;
}

// Reads the text once; while it is missing or empty, each call tries again.
void AssetManager::InitAliasVersion() {
    if (!package_version.empty()) return;
    if (auto text = Engine::Resources::Load<Engine::TextAsset>("AliasNameExt"))
        package_version = std::string(text->text());
}

// Resources mode has no bundles to link, so it reports success before looking at the records, even
// null ones.
bool AssetManager::AddCustomLoadDependencies(const ResVORef& assetsResVO, const ResVORef& parentResVO,
                                             bool isAtlasMaterial) {
    if (ResourcesMode()) return true;
    if (!assetsResVO || !parentResVO) return false;
    return loadAsynAB().AddCunstomLoadDependenciesAsset(assetsResVO, parentResVO, isAtlasMaterial);
}

// Both paths must resolve to a version record before the loader is asked to link them; either one
// missing gives false.
bool AssetManager::AddCustomAtlasToWindowsDependencies(const std::string& assetsPath, const std::string& parentPath) {
    if (ResourcesMode()) return true;
    const ResVORef atlas = VersionLookup::current().GetResVOByPathName(assetsPath, true);
    const ResVORef window = VersionLookup::current().GetResVOByPathName(parentPath, true);
    if (!atlas || !window) return false;
    return loadAsynAB().AddCustomAtlasToWindowsDependencies(atlas, window);
}

// Does nothing in resources mode or without a record; without the manifest the request is logged
// and dropped, not kept for later.
void AssetManager::DownLoadAsset(const ResVORef& resVO, std::int32_t index) {
    if (ResourcesMode() || !resVO) return;
    if (!_mainAllfest) {
        Log().LogNormal("AB配置文件Manifest还没加载，不能启动预下载！  " + resVO->name);
        return;
    }
    DownLoadDynResComponent::DownLoadAsset(resVO, index);
}

// A path without a version record is ignored silently.
void AssetManager::DownLoadAssetByPath(const std::string& pathName, std::int32_t index) {
    if (const ResVORef resVO = VersionLookup::current().GetResVOByPathName(pathName, true)) DownLoadAsset(resVO, index);
}

// No value means the manifest is not loaded; an empty list means it is loaded but names no
// dependencies for this bundle.
std::optional<std::vector<std::string>> AssetManager::GetAllDependencies(const std::string& assetBundleName) {
    if (!_mainAllfest) return std::nullopt;
    return _mainAllfest->GetAllDependencies(assetBundleName);
}

bool AssetManager::GetABAssetInFileOrMem(const std::string& path) {
    if (path.empty()) return false;
    const ResVORef resVO = VersionLookup::current().GetResVOByPathName(path, true);
    if (!resVO) return false;
    // The file checks run only if HasAB says no.
    return HasAB(resVO) || CheckResExists(resVO);
}

// Decides whether a usable copy is on disk by comparing the current record with the one shipped in
// the install. `isCustomAsset` selects which pair of tables is asked, and the two records must
// come from the same kind.
bool AssetManager::CheckResExists(const ResVORef& resVO) {
    if (!resVO) return false;
    VersionLookup& version = VersionLookup::current();
    const ResVORef current =
        resVO->isCustomAsset ? version.GetCurNotABResVO(resVO->name) : version.GetCurResVO(resVO->name);
    const ResVORef installed =
        resVO->isCustomAsset ? version.GetStreamNotABResVO(resVO->name) : version.GetStreamResVO(resVO->name);
    // Nothing was shipped under this name, so only a file in the persistent folder can count.
    if (!installed) return resVO->isPersistentFile();
    // The shipped copy is out of date: with current md5 "a1" and installed "b2", the install file
    // must not count even though it exists.
    if (current && current->md5 != installed->md5) return resVO->isPersistentFile();
    // With equal md5 values either copy will do.
    if (current) return current->isPersistentFile() || installed->isStreamingFile();
    return resVO->isPersistentFile() || resVO->isStreamingFile();
}

bool AssetManager::CheckPathNeedDown(const std::string& path, float& progress, std::int64_t& totalSize) {
    return loadAsynAB().CheckResInDown(path, progress, totalSize);
}

// Never starts a load: a bundle that is absent, discarded or still opening gives none.
Engine::Value AssetManager::GetAssetsByPath(const std::string& pathName) {
    const ResVORef resVO = VersionLookup::current().GetResVOByPathName(pathName, true);
    const Engine::Ref<ABAsset> node = GetAB(resVO);
    if (!node || node->isDiscard || node->abState != ABAsset::ABState::LoadOk) return {};
    return node->GetAssetByName(TypeAB::GetFileABName(pathName));
}

// Keys are the requested path for the bundle itself and the record's name for each dependency. In
// the early returns a single entry with no record and size 1 stands for the whole request.
std::map<std::string, Engine::Ref<AssetManager::AssetInfo>> AssetManager::GetAssetsDiskInfo(
    const std::string& pathName) {
    std::map<std::string, Engine::Ref<AssetInfo>> infos;
    // Writes by key, so a dependency whose record name is already in the map replaces the earlier
    // entry.
    const auto add = [&](const std::string& name, const ResVORef& resVO, std::int32_t size, bool downloaded) {
        auto info = Engine::MakeRef<AssetInfo>();
        info->ResVO = resVO;
        info->DownloadSize = size;
        info->IsDownloaded = downloaded;
        infos[name] = info;
    };
    if (ResourcesMode() || EditorMode()) {
        add(pathName, nullptr, 1, true);
        return infos;
    }
    if (!_mainAllfest) {
        // Nothing can be known without the manifest, so the entry is marked as not downloaded,
        // unlike the other entries that have no record.
        add(pathName, nullptr, 1, false);
        return infos;
    }
    const ResVORef resVO = VersionLookup::current().GetResVOByPathName(pathName, true);
    if (!resVO) {
        add(pathName, nullptr, 1, true);
        Log().LogWarning(pathName + "  == 找不到对应ab资源 请检查是否依赖次数为1 被合并到另外的ab里面");
        return infos;
    }
    add(pathName, resVO, resVO->size, HasAB(resVO) || CheckResExists(resVO));
    // The manifest is asked by `dependencyPath`, and each name it returns is reduced by
    // GetBundleName before the record lookup.
    for (const std::string& entry : _mainAllfest->GetAllDependencies(resVO->dependencyPath())) {
        const ResVORef record = VersionLookup::current().GetGameResVOByGuid(PathData::GetBundleName(entry));
        // A dependency without a record is logged and left out, so the result can hold fewer
        // entries than the manifest lists.
        if (!record) {
            Log().LogWarning(entry +
                             "  == 找不到对应ab资源  通过ABAsset拿到的依赖 "
                             "去版本号里面文件获取不到版本信息,请检查依赖信息是否和版本号匹配");
            continue;
        }
        add(record->name, record, record->size, HasAB(record) || CheckResExists(record));
    }
    return infos;
}

// Searches the bundles the engine already has open and opens nothing itself; the first match is
// returned, null if there is none.
Engine::Ref<Engine::AssetBundle> AssetManager::GetAssetBundleFromSystem(const ResVORef& resVO) {
    Engine::Console::Log("GetAssetBundleFromSystem-- GetFrom Cache Start");
    if (!resVO) {
        Engine::Console::Log("GetAssetBundleFromSystem-- GetFrom Cache Start ,resVO = null");
        return nullptr;
    }
    const std::string name = resVO->GetBundleName();
    Engine::Console::Log("GetAssetBundleFromSystem-- GetFrom Cache Start,abName:" + name);
    for (const Engine::Ref<Engine::AssetBundle>& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) {
        const std::string& file = bundle->name();
        // Compares the part before the first dot, so "ab12.assetbundles" matches "ab12"; a name
        // without a dot is compared whole.
        if (file.substr(0, file.find('.')) == name) {
            Engine::Console::Log("GetAssetBundleFromSystem-- GetFrom Cache End  target Find:" + name);
            return bundle;
        }
    }
    Engine::Console::Log("GetAssetBundleFromSystem-- GetFrom Cache End  target = null," + name);
    return nullptr;
}

// The pack is tried first, and when it applies its result is final, null included. The md5 check
// runs only after a failed open of a plain file and only if a record was given. That check can
// delete the file, but the result here is null either way.
Engine::Ref<Engine::AssetBundle> AssetManager::AssetBundle_LoadFromFile(const std::string& path,
                                                                        const ResVORef& resVO) {
    Engine::Ref<Engine::AssetBundle> bundle;
    if (OpenFromPack(path, bundle)) return bundle;
    bundle = Engine::AssetBundle::LoadFromFile(ToFilePath(path));
    if (!bundle && resVO) CheckAssetBundleVaild(resVO, path, true);
    return bundle;
}

// `loadPath` tells the caller which way was taken: it holds the path for a plain file and stays
// empty whenever pack mode handled an install path, even if the entry was not in a pack. No md5
// check happens here, since the outcome of the open is not known yet.
Engine::Ref<Engine::AssetBundleCreateRequest> AssetManager::AssetBundle_LoadFromFileAsync(const std::string& path,
                                                                                          std::string& loadPath) {
    loadPath.clear();
    const std::string& root = StreamingFileUtil::STREAMING_WWW_ASSETS_PATH;
    if (AssetPackManager::openState() && !root.empty() && path.find(root) != std::string::npos) {
        std::string relative = path;
        relative.erase(relative.find(root), root.size());
        if (relative.starts_with('/')) relative.erase(0, 1);
        const Engine::Ref<AssetPackPathVO> location = AssetPackManager::GetAssetPath(relative);
        if (location->assetPackRes()) {
            return Engine::AssetBundle::LoadFromFileAsync(location->path, static_cast<std::uint64_t>(location->offset));
        }
        return Engine::AssetBundle::LoadFromFileAsync(ToFilePath(path));
    }
    loadPath = path;
    return Engine::AssetBundle::LoadFromFileAsync(ToFilePath(path));
}

// False means an md5 mismatch was found. True also covers everything that was not compared: no
// record, an install file, a missing file, or an exception on the way.
bool AssetManager::CheckAssetBundleVaild(const ResVORef& resVO, const std::string& path, bool reportEvent) {
    if (!resVO) return true;
    try {
        const std::string& root = StreamingFileUtil::STREAMING_WWW_ASSETS_PATH;
        if (!root.empty() && path.find(root) != std::string::npos) {
            Engine::Console::Log("文件属于包体内的文件,不应该出现异常,不检查: path:" + path + ",name:" + resVO->name);
            return true;
        }
        std::error_code error;
        // The overload with an error code reports a missing or unreadable path as false instead of
        // throwing.
        if (!std::filesystem::is_regular_file(path, error)) return true;
        // Reads the whole file into memory, a cost paid only after the tests above have passed.
        const Engine::Bytes bytes = Engine::Files::ReadBytes(path);
        const std::string md5 = MD5Util::GetMD5WithBytes(&bytes);
        if (md5 == resVO->md5) return true;
        // Controls the event, the telemetry record and the log line; the removal and the result
        // below do not depend on it.
        if (reportEvent) {
            const std::string message = "本地AssetBundle 资源加载成功,生成AssetBundle异常 md5 error:nowMd5:" + md5 +
                                        ",targetMd5:" + resVO->md5 + ",path:" + resVO->name +
                                        ",url:" + resVO->wwwFilePath() +
                                        ",dynamic:" + (resVO->dynamic ? "True" : "False");
            EventManager::instance().SendEvent(
                "DYANAMIC_RES_LOCAL_FILE_ERROR", Engine::Value(),
                {Engine::Value(resVO->name), Engine::Value(resVO->dynamic ? "dynamic" : "unDynamic")});
            Engine::Ref<Engine::Hashtable> record = Engine::MakeRef<Engine::Hashtable>();
            record->Set(Engine::Value("type"), Engine::Value(BigDataType::DYNAMIC_DOWN_ERROR));
            record->Set(Engine::Value("fileName"), Engine::Value(resVO->name));
            record->Set(Engine::Value("url"), Engine::Value("LocalFile:" + path));
            record->Set(Engine::Value("error"), Engine::Value(message));
            record->Set(Engine::Value("overCount"), Engine::Value(std::int32_t(0)));
            BigDataManager::instance().Send(*record, "");
            Engine::Console::Log(message);
        }
        // Only a file whose record is marked dynamic is removed. A failed removal is ignored, and
        // the mismatch is still reported as false.
        if (resVO->dynamic) std::filesystem::remove(path, error);
        return false;
    } catch (const std::exception& error) {
        Engine::Console::Log("AssetBundle_LoadFromFile ab == null CheckVail Error: path:" + resVO->name +
                             ",msg:" + error.what() + ",stack:");
        return true;
    }
}

// Runs to the end before it returns, despite the callback: `action` is called from inside this
// call on every path. Resources mode passes on whatever manifest is there, which may be none.
void AssetManager::LoadAllManifest(const Engine::Delegate<void(Engine::Value)>& action) {
    Engine::Console::Log(std::string("AssetPackManager.openState") +
                         (AssetPackManager::openState() ? "True" : "False"));
    if (ResourcesMode()) {
        if (action) action(Engine::Value(_mainAllfest));
        return;
    }
    const std::string name(PathData::MAIN_FEAST_NAME);
    const std::string persistent =
        std::string(PathData::URL_UNCOMPRESS_ASSET) + "/" + ResVO::GetPersistentSavePathStatic(name) + "/" + name;
    const std::string installRelative = std::string(PathData::URL_UNCOMPRESS_ASSET) + "/" + name;
    // A copy in the persistent folder takes precedence over the one in the install.
    const bool inStreaming = !PersistentFileUtil::IsExistFile(persistent);
    const std::string chosen = inStreaming ? StreamingFileUtil::GetWWWStreamFilePath(installRelative)
                                           : PersistentFileUtil::GetPersistentFilePath(persistent);
    const char* flag = inStreaming ? "True" : "False";
    Engine::Ref<Engine::AssetBundle> bundle;
    std::string packFile;
    std::int64_t offset = 0;
    if (AssetPackManager::openState()) {
        const Engine::Ref<AssetPackPathVO> location = AssetPackManager::GetAssetPath(installRelative);
        // The pack is used only for the install copy; a persistent copy is opened as a plain file
        // even in pack mode.
        if (inStreaming && location->assetPackRes()) {
            packFile = location->path;
            offset = location->offset;
            Engine::Console::Log("Find packPathVO , assetPack:" + packFile + ",offset:" + std::to_string(offset) +
                                 ",inStreamingAsset:" + flag);
            bundle = Engine::AssetBundle::LoadFromFile(packFile, static_cast<std::uint64_t>(offset));
        } else {
            if (inStreaming) {
                Engine::Console::Log(
                    std::string(
                        "assetPack State == true , but the packPathVO undefind the localtion inStreamingAsset:") +
                    flag);
            }
            bundle = Engine::AssetBundle::LoadFromFile(ToFilePath(chosen));
        }
    } else {
        bundle = Engine::AssetBundle::LoadFromFile(ToFilePath(chosen));
    }
    Engine::Ref<BundleManifest> manifest;
    if (bundle) {
        // An asset of another type casts to null and ends in the same failure path as a missing
        // one. The new reference is taken before the temporary from LoadAsset is gone.
        manifest = Engine::Ref<BundleManifest>(dynamic_cast<BundleManifest*>(bundle->LoadAsset(MANIFEST_ASSET).get()));
        // Closed only after the manifest has its own reference, since the manifest is used long
        // after this point.
        bundle->Unload(false);
    }
    // Covers both a bundle that did not open and one without a usable manifest. A manifest from an
    // earlier call is left in place.
    if (!manifest) {
        // Outside asset-pack mode too: a manifest that does not load must not leave the boot waiting in silence.
        Log().LogError("加载ABAsset 失败,请检查AssetPack的资源是否完整 以及加载路径是否正确 assetpack:" +
                       (packFile.empty() ? chosen : packFile) + ",offset:" + std::to_string(offset));
        GameAlert::CallAlertWindow(
            Engine::Value("GooglePlay Channel,Load Assets Fail,Please Check Your Application"), Engine::Value("ok"),
            AlertAction::Make([](const Engine::Value&) { GameManager::instance().RestartGame(); }), Engine::Value());
        if (action) action(Engine::Value());  // The request ends all the same, without a manifest.
        return;
    }
    // Stored before the callback runs, so `action` can request bundles straight away without being
    // refused.
    _mainAllfest = manifest;
    if (action) action(Engine::Value(_mainAllfest));
}

// Drops queued refusals without answering them and also clears `package_version`, which DestroyAll
// keeps. The loaders themselves live for the whole process, so the adapter is initialised again
// rather than replaced.
void AssetManager::ResetForTests() {
    Refusals().clear();
    abAdapter().Init();
    abAdapter().isSyncLoadAB = true;
    _mainAllfest = nullptr;
    _destroyCount = 0;
    package_version.clear();
}

}  // namespace GameFrameWork
