#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "client/assets/bundles/ab_asset.h"
#include "client/assets/loading/version_seam.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The registry of bundle nodes by version record (identity), with the start queue of bundles waiting to open and
/// the callback queue of requested bundles. Once a frame it opens queued bundles and delivers one bundle's
/// callbacks. Main thread only.
class ABAdapter final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ABAdapter>& type);

    static constexpr std::int32_t MAX_START_AB_ONE_FRAME = 999;

    bool isSyncLoadAB = true;  ///< Open queued bundles at once (true) or one asynchronously a frame.

    /// Empties the map and both queues; the flag stays.
    void Init();
    void AddReadyStartAb(const ResVORef& resVO);
    void removeReadyStartAb(const ResVORef& resVO);
    bool isReadyStartAb(const ResVORef& resVO) const;
    void AddLoadAsset(const ResVORef& resVO);
    bool CheckHasLoading() const { return !_backListAsset.empty(); }
    bool HasAB(const ResVORef& resVO) const { return resVO && _abAssets.contains(resVO.get()); }
    Engine::Ref<ABAsset> GetAB(const ResVORef& resVO) const;
    void AddAB(const ResVORef& resVO, Engine::Ref<ABAsset> aba);
    void DestroyAB(const ResVORef& resVO);
    /// Takes the path's bundle off the callback queue; its callbacks stay in the node.
    void StopLoadAsset(const std::string& path);
    /// Releases the path's asset in its node.
    void DestroyAsset(const std::string& path);
    /// Releases every node, then closes every open bundle with its objects and sweeps.
    void DestroyAll();
    /// Registered nodes not yet `LoadOk`.
    std::int32_t GetLoadingCount() const;
    void Update();

    std::size_t startQueueLength() const { return _readyStartABAsync.size(); }
    std::size_t callbackQueueLength() const { return _backListAsset.size(); }

private:
    void StartQueued();

    std::vector<ResVORef> _readyStartABAsync;
    std::unordered_map<const ResVO*, std::pair<ResVORef, Engine::Ref<ABAsset>>> _abAssets;
    std::vector<ResVORef> _backListAsset;
};

}  // namespace GameFrameWork
