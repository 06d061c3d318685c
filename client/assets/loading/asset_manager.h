#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/assets/bundles/ab_adapter.h"
#include "client/assets/bundles/asset_callback.h"
#include "client/assets/bundles/bundle_manifest.h"
#include "client/assets/loading/loaders.h"
#include "engine/base/bytes.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork::Tolvik {
class SocketByte;
}

namespace GameFrameWork {

/// The one facade through which the client and the scripts load assets by asset path (with extension, relative to
/// "Assets/ResourcesData"), release them and read script and text files. It owns the registry and the loaders,
/// holds the manifest and drives the registry once a frame. Main thread only.
///
/// Every asynchronous load ends exactly once with (asset, parameter). The asset is none when it cannot be had: a
/// request refused (no manifest yet, a path without a version record, a resource that is not there), a download that
/// failed for good, a bundle that did not open. A refused request is logged with its reason and answered on the
/// next `Update`, never inside the call that made it.
class AssetManager final {
public:
    static void Reflect(Engine::TypeBuilder<AssetManager>& type);

    /// Disk state of one bundle, for `GetAssetsDiskInfo`.
    class AssetInfo final : public Engine::Object {
    public:
        static void Reflect(Engine::TypeBuilder<AssetInfo>& type);
        bool IsDownloaded = false;
        std::int32_t DownloadSize = 0;
        ResVORef ResVO;
    };

    static constexpr std::string_view replace_assetbundleName = ".assetbundles";
    static constexpr std::string_view MANIFEST_ASSET = "assetbundlemanifest";

    static ABAdapter& abAdapter();
    static LoadAsynAB& loadAsynAB();
    static LoadSyncAB& loadSyncAB();
    static LoadResources& loadResources();
    static EditorLoadResources& editorLoadResources();
    /// The root component, host of engine-stepped routines and parent of component singletons.
    static Engine::Handle<Engine::Component>& gameStartBehaviour();
    static bool isSyncLoadAB() { return abAdapter().isSyncLoadAB; }
    static void SetIsSyncLoadAB(bool value) { abAdapter().isSyncLoadAB = value; }
    static std::int32_t _destroyCount;  ///< Releases since the last sweep of unreferenced engine assets.
    static std::string package_version;
    static std::string streamingAssets();

    // Loading.
    static void LoadAsset(const std::string& path, const AssetCallback& action, const Engine::Value& parm);
    static void LoadSpritesAsset(const std::string& path, const AssetCallback& action, const Engine::Value& parm);
    static void LoadAssetBackground(const std::string& path, const AssetCallback& action, const Engine::Value& parm,
                                    bool isABPackage, std::int32_t backgrounpIndex);
    static void LoadAssets(const std::vector<std::string>& paths,
                           const Engine::Delegate<void(Engine::Value)>& allAction, const AssetCallback& oneAction,
                           const Engine::Value& parm);
    static Engine::Value LoadAssetSync(const std::string& path, bool isABPackage);
    /// Opens the path's bundle outside the registry; the caller owns and unloads `styleAB`.
    static Engine::Value LoadGameStartStyle(const std::string& path, Engine::Ref<Engine::AssetBundle>& styleAB);

    /// Why an asynchronous load of `path` would be refused at once (the reason that is logged), or none when it is
    /// taken. It may still end with none later (a failed download, a bundle that does not open).
    static std::optional<std::string> RefusalOf(const std::string& path);
    /// Ends a request that will get no asset: logs `reason` as a warning and calls `action(none, parm)` on the next
    /// `Update`. A null `action` is only logged.
    static void AnswerNone(const std::string& reason, const AssetCallback& action, const Engine::Value& parm);
    /// Answers the requests refused so far (the first step of `Update`); those refused meanwhile wait for the next.
    static void AnswerRefused();

    // Release and control.
    /// Answers the requests refused since the last one, then steps the registry and the background downloads.
    static void Update();
    static void StopLoadAsset(const std::string& path);
    static void DestroyAsset(const std::string& path);
    static void DestroyAll();
    static void ClearAsset(const std::string&) {}
    static void ClearEditorRes() {}
    static std::string DoAliasPath(const std::string& path) { return path; }
    static void InitAliasVersion();
    static bool AddCustomLoadDependencies(const ResVORef& assetsResVO, const ResVORef& parentResVO,
                                          bool isAtlasMaterial);
    static bool AddCustomAtlasToWindowsDependencies(const std::string& assetsPath, const std::string& parentPath);
    static void DownLoadAsset(const ResVORef& resVO, std::int32_t index);
    static void DownLoadAssetByPath(const std::string& pathName, std::int32_t index);

    // Queries.
    static Engine::Ref<BundleManifest> GetManifest() { return _mainAllfest; }
    /// None before the manifest is loaded.
    static std::optional<std::vector<std::string>> GetAllDependencies(const std::string& assetBundleName);
    static bool HasAB(const ResVORef& resVO) { return abAdapter().HasAB(resVO); }
    static Engine::Ref<ABAsset> GetAB(const ResVORef& resVO) { return abAdapter().GetAB(resVO); }
    static bool GetABAssetInFileOrMem(const std::string& path);
    static bool CheckResExists(const ResVORef& resVO);
    static bool CheckPathNeedDown(const std::string& path, float& progress, std::int64_t& totalSize);
    static Engine::Value GetAssetsByPath(const std::string& pathName);
    static std::map<std::string, Engine::Ref<AssetInfo>> GetAssetsDiskInfo(const std::string& pathName);
    static Engine::Ref<Engine::AssetBundle> GetAssetBundleFromSystem(const ResVORef& resVO);
    static std::int32_t GetAssetBundleLoadingCount() { return abAdapter().GetLoadingCount(); }
    static Engine::Ref<Engine::AssetBundle> AssetBundle_LoadFromFile(const std::string& path, const ResVORef& resVO);
    static Engine::Ref<Engine::AssetBundleCreateRequest> AssetBundle_LoadFromFileAsync(const std::string& path,
                                                                                       std::string& loadPath);
    static bool CheckAssetBundleVaild(const ResVORef& resVO, const std::string& path, bool reportEvent);
    /// Loads the manifest bundle and calls `action(manifest)`; a manifest that does not open is logged and alerted,
    /// and `action` receives none.
    static void LoadAllManifest(const Engine::Delegate<void(Engine::Value)>& action);

    // Script and text files.
    static std::optional<Engine::Bytes> LoadLuaByteSync(const std::string& path, bool& isBaseData);
    static std::optional<Engine::Bytes> LoadTextFileByteSync(const std::string& path);
    static std::optional<std::string> LoadTextFileStringSync(const std::string& path);
    static std::optional<Engine::Bytes> LoadTextBytes(const std::string& path);
    /// A file's bytes less a leading byte-order mark; throws an `Engine::Error` when it cannot be read.
    static Engine::Bytes ReadByteByFileStream(const std::string& path);
    /// Scrambles or descrambles in place with the script key (its own inverse).
    static void CodeLua(Engine::Bytes& bytes);
    /// The script key (22 ASCII characters), a setting shared with the packer.
    static void SetCodeKey(std::string key);
    /// The script key as bytes, or none before the first script was read or the key was set.
    static Engine::Value code_key_bytes();
    static Tolvik::SocketByte& TransByteToSocketBytes(Engine::Bytes bytes);
    static std::string GetMD5WithString(const std::string& input);
    static bool HasAssetsInNotAB(const std::string& name);

    /// The local file of a path, which may name an install file by the install folder's URL.
    static std::filesystem::path ToFilePath(const std::string& path);

    /// Makes the Lua host read its scripts and the combined script file through this facade.
    static void ServeScripts();

    /// Resets every static state (for tests and the soft restart of the whole process).
    static void ResetForTests();

private:
    static Engine::Ref<BundleManifest> _mainAllfest;
};

}  // namespace GameFrameWork
