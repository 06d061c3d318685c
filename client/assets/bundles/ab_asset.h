#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/assets/bundles/asset_callback.h"
#include "client/assets/loading/version_seam.h"
#include "engine/base/object.h"
#include "engine/content/asset_bundle.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// One asset bundle as the client sees it: its state, the open bundle, the assets fetched from it (its use count),
/// its dependencies, who holds it, and the requests that wait for it. A release unloads it once its cache is empty,
/// together with the bundles that depend on it and the dependencies nothing else holds. Lives in the registry of
/// `AssetManager`. Main thread only.
class ABAsset final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ABAsset>& type);

    enum class ABState { Decompress = 0, Loading = 1, LoadOk = 2 };

    static constexpr std::string_view AUTO_PARENT = "AUTO_PARENT";      ///< A dependent bundle or its own request.
    static constexpr std::string_view CUSTOM_PARENT = "CUSTOM_PARENT";  ///< An owner linked by hand.

    /// A node waiting for `request` (or for the registry's start when none).
    ABAsset(std::string path, bool isDependencies, Engine::Ref<Engine::AssetBundleCreateRequest> request,
            ResVORef resVO);
    /// A node over an open bundle.
    ABAsset(std::string path, Engine::Ref<Engine::AssetBundle> ab, bool isDependencies, ResVORef resVO);

    ABState abState = ABState::Loading;
    bool isDiscard = false;
    bool isABPackage = false;  ///< Fetches answer every asset of the bundle as a list.
    std::int32_t sn = 0;

    const std::string& path() const { return _path; }
    const ResVORef& resVO() const { return _resVO; }
    const std::string& loadPath() const { return _loadPath; }
    void SetLoadPath(std::string path) { _loadPath = std::move(path); }
    const std::optional<std::vector<ResVORef>>& childList() const { return _childList; }
    void SetChildList(std::optional<std::vector<ResVORef>> list) { _childList = std::move(list); }
    bool atlasMaterialAsset() const { return _atlasMaterialAsset; }
    /// Also closes the bundle file early when assets are cached.
    void SetAtlasMaterialAsset(bool value);
    /// The open request's progress, 0 without one.
    float progress() const;
    const Engine::Ref<Engine::AssetBundle>& assetbundle() const { return _assetbundle; }
    std::size_t cachedCount() const { return _assets.size(); }
    /// Finished without a bundle: the open failed.
    bool failed() {
        InitAssetBundle();
        return abState == ABState::LoadOk && !_assetbundle && !_unload && _assets.empty();
    }

    /// Stores both; `LoadOk` with a bundle, `Loading` otherwise.
    void InitAssetData(Engine::Ref<Engine::AssetBundleCreateRequest> request, Engine::Ref<Engine::AssetBundle> ab);
    void SetIsDependencies(bool isDependencies);
    void AddParent(const ResVORef& res) { SetHold(res, std::string(AUTO_PARENT)); }
    void AddParentCustom(const ResVORef& res) { SetHold(res, std::string(CUSTOM_PARENT)); }
    /// The node's own hold; computes `childList` from the manifest when missing.
    void AddParentSelf(const std::string& wwwPath);
    /// Drops the hold of `res`; tells the shared-asset manager when only the node's own hold is left.
    void RemoveParent(const ResVORef& res);
    bool HasDependencies() const { return !_parentMap.empty(); }
    bool HasDependenciesExcepetSelf() const;
    void ClearParent() { _parentMap.clear(); }
    void ClearAssets() { _assets.clear(); }
    void AddChild(const ResVORef& child);
    /// Takes the finished request's bundle (possibly null) when there is none yet.
    void InitAssetBundle();
    /// The poll.
    void Update() { ActionLoading(); }
    /// Delivers the pending requests; a bundle that failed to open leaves the registry afterwards, so that the next
    /// request tries again.
    void UpdateBack();
    /// The fetch: asset, list of assets for a package node, or none.
    Engine::Value GetAssetByName(const std::string& name);
    /// A request: answered at once when `LoadOk`, else queued and polled once.
    void GetAssetByName(const std::string& name, const AssetCallback& action, const Engine::Value& parm);
    /// Ends the waiting requests with none, on the facade's next update.
    void EndWaiting();
    void TryUnloadMaterialABAsset();
    /// The release of the fetch name of `assetPath` (everything for none, nothing for "").
    void Destory(const std::optional<std::string>& assetPath);

private:
    void ActionLoading();
    void SetHold(const ResVORef& res, std::string marker);
    bool IsOwn(const ResVORef& res) const { return res.get() == _resVO.get(); }

    Engine::Ref<Engine::AssetBundle> _assetbundle;
    Engine::Ref<Engine::AssetBundleCreateRequest> _abRequest;
    std::map<std::string, Engine::Value> _assets;
    std::optional<std::vector<ResVORef>> _childList;
    std::vector<std::pair<ResVORef, std::string>> _parentMap;  // In order of the first hold.
    std::string _path;
    std::vector<std::string> _assetNames;
    std::vector<AssetCallback> _actionBacks;
    std::vector<Engine::Value> _parms;
    bool _atlasMaterialAsset = false;
    bool _unload = false;
    ResVORef _resVO;
    std::string _loadPath;
};

/// A plain record of a bundle request; nothing in the client makes one.
class CompressVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<CompressVO>& type);

    CompressVO(std::string pathGUId, std::string name, std::vector<std::string> list, AssetCallback action,
               Engine::Value parm)
        : pathGUId(std::move(pathGUId)), childList(std::move(list)) {
        AddAction(std::move(name), std::move(action), std::move(parm));
    }
    CompressVO(std::string pathGUId, std::string parentUrl, std::vector<std::string> list)
        : pathGUId(std::move(pathGUId)),
          parentUrl(std::move(parentUrl)),
          childList(std::move(list)),
          _isDependencies(true) {}

    std::string pathGUId;
    std::string parentUrl;
    std::vector<std::string> childList;
    std::vector<std::string> names;
    std::vector<AssetCallback> actions;
    std::vector<Engine::Value> parms;

    bool isDependencies() const { return _isDependencies; }
    void AddAction(std::string name, AssetCallback action, Engine::Value parm) {
        names.push_back(std::move(name));
        actions.push_back(std::move(action));
        parms.push_back(std::move(parm));
    }

private:
    bool _isDependencies = false;
};

}  // namespace GameFrameWork
