/*
 * Tracks bundle nodes by version record and drives them from request to delivery. Records enter
 * the start queue to be opened and the callback queue to be answered, and Update works on both:
 * StartQueued opens bundles first, then the head of the callback queue is polled until it and its
 * dependencies are loaded, and its callbacks run. Nodes call back into this registry while they
 * are released, so the loops here have to tolerate entries vanishing under them.
 */
#include "client/assets/bundles/ab_adapter.h"

#include <algorithm>

#include "client/assets/loading/asset_manager.h"
#include "client/core/log/log_manager.h"
#include "engine/base/console.h"
#include "engine/content/resources.h"

namespace GameFrameWork {

namespace {

bool Holds(const std::vector<ResVORef>& queue, const ResVORef& resVO) {
    return std::any_of(queue.begin(), queue.end(), [&](const ResVORef& r) { return r.get() == resVO.get(); });
}

// Erases the first match only, which is enough because both add methods refuse a record that is
// already queued.
void Remove(std::vector<ResVORef>& queue, const ResVORef& resVO) {
    const auto found =
        std::find_if(queue.begin(), queue.end(), [&](const ResVORef& r) { return r.get() == resVO.get(); });
    if (found != queue.end()) queue.erase(found);
}

}  // namespace

void ABAdapter::Init() {
    _readyStartABAsync.clear();
    _abAssets.clear();
    _backListAsset.clear();
}

void ABAdapter::AddReadyStartAb(const ResVORef& resVO) {
    if (!Holds(_readyStartABAsync, resVO)) _readyStartABAsync.push_back(resVO);
}

void ABAdapter::removeReadyStartAb(const ResVORef& resVO) { Remove(_readyStartABAsync, resVO); }

bool ABAdapter::isReadyStartAb(const ResVORef& resVO) const { return Holds(_readyStartABAsync, resVO); }

void ABAdapter::AddLoadAsset(const ResVORef& resVO) {
    if (!Holds(_backListAsset, resVO)) _backListAsset.push_back(resVO);
}

Engine::Ref<ABAsset> ABAdapter::GetAB(const ResVORef& resVO) const {
    if (!resVO) return nullptr;
    const auto found = _abAssets.find(resVO.get());
    return found == _abAssets.end() ? nullptr : found->second.second;
}

// Replaces any node already registered for the record. The key is the record's address, so two
// records with equal content are separate entries.
void ABAdapter::AddAB(const ResVORef& resVO, Engine::Ref<ABAsset> aba) {
    if (resVO) _abAssets[resVO.get()] = {resVO, std::move(aba)};
}

void ABAdapter::DestroyAB(const ResVORef& resVO) {
    if (resVO) _abAssets.erase(resVO.get());
}

// A record without a registered node is left in the queue; Update drops it when it reaches the
// head.
void ABAdapter::StopLoadAsset(const std::string& path) {
    if (path.empty()) return;
    ResVORef resVO = VersionLookup::current().GetResVOByPathName(path, true);
    if (HasAB(resVO) && Holds(_backListAsset, resVO)) Remove(_backListAsset, resVO);
}

// Passing a path drops that one asset from the node's cache; the node itself goes only when this
// leaves nothing cached.
void ABAdapter::DestroyAsset(const std::string& path) {
    if (path.empty()) return;
    ResVORef resVO = VersionLookup::current().GetResVOByPathName(path, true);
    if (Engine::Ref<ABAsset> node = GetAB(resVO)) node->Destory(path);
}

void ABAdapter::DestroyAll() {
    _readyStartABAsync.clear();
    std::vector<std::pair<ResVORef, Engine::Ref<ABAsset>>> snapshot;
    // Destory erases entries from _abAssets, also those of children and holders, so walking the
    // map itself would use invalidated iterators. The GetAB comparison below skips nodes that an
    // earlier release already took out.
    for (const auto& [key, entry] : _abAssets) snapshot.push_back(entry);
    for (const auto& [resVO, node] : snapshot) {
        if (GetAB(resVO).get() == node.get() && node) node->Destory(std::nullopt);
        // A node still opening keeps its requests through the release; they end here, with the registry.
        if (node) node->EndWaiting();
    }
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    Engine::Resources::UnloadUnusedAssets();
}

// Registered nodes still in the start queue are also in the Loading state, so the two logged
// numbers overlap: with 3 such nodes queued and 2 more opening, the log shows 3 and 5.
std::int32_t ABAdapter::GetLoadingCount() const {
    Engine::Console::Log("等待加载的数量：" + std::to_string(_readyStartABAsync.size()));
    std::int32_t count = 0;
    for (const auto& [key, entry] : _abAssets) {
        if (entry.second && entry.second->abState != ABAsset::ABState::LoadOk) ++count;
    }
    Engine::Console::Log("正在加载中 加载中的数量：" + std::to_string(count));
    return count;
}

void ABAdapter::StartQueued() {
    if (isSyncLoadAB) {
        for (std::int32_t opened = 0; opened < MAX_START_AB_ONE_FRAME && !_readyStartABAsync.empty(); ++opened) {
            const ResVORef resVO = _readyStartABAsync.front();
            _readyStartABAsync.erase(_readyStartABAsync.begin());
            const Engine::Ref<ABAsset> node = GetAB(resVO);
            // The node was released while its record was queued. The skipped record still uses up
            // one of the frame's MAX_START_AB_ONE_FRAME turns.
            if (!node) continue;
            node->InitAssetData(nullptr,
                                AssetManager::AssetBundle_LoadFromFile(resVO->realPath()->path, node->resVO()));
            // A failed open leaves the node finished without a bundle; its callbacks receive none.
            node->abState = ABAsset::ABState::LoadOk;
        }
    } else if (!_readyStartABAsync.empty()) {
        // The node stays Loading after this, since it gets a request but no bundle;
        // ABAsset::ActionLoading completes it once the request is done.
        const ResVORef resVO = _readyStartABAsync.front();
        _readyStartABAsync.erase(_readyStartABAsync.begin());
        if (const Engine::Ref<ABAsset> node = GetAB(resVO)) {
            std::string loadPath;
            node->InitAssetData(AssetManager::AssetBundle_LoadFromFileAsync(resVO->realPath()->path, loadPath),
                                nullptr);
            node->SetLoadPath(std::move(loadPath));
        }
    }
}

void ABAdapter::Update() {
    // Runs before the early return, so bundles open even when no callback is waiting.
    StartQueued();
    if (_backListAsset.empty()) return;
    const ResVORef head = _backListAsset.front();
    const Engine::Ref<ABAsset> node = GetAB(head);
    if (node) {
        if (node->abState == ABAsset::ABState::Loading) {
            node->Update();
            return;
        }
        if (node->childList()) {
            // Dependencies are waited for one at a time: with A loaded and B and C loading, this
            // frame updates B and returns, and C is looked at only once B is LoadOk. A dependency
            // that is gone or null is logged and does not block the head.
            for (const ResVORef& child : *node->childList()) {
                const auto found = _abAssets.find(child.get());
                if (found == _abAssets.end()) {
                    LogManager::instance().LogWarning(node->path() + "的依赖资源在加载过程中被销毁了：：" +
                                                      child->fileName);
                } else if (!found->second.second) {
                    LogManager::instance().LogWarning(node->path() + "的依赖资源在加载过程中被置空了：：" +
                                                      child->fileName);
                } else if (found->second.second->abState != ABAsset::ABState::LoadOk) {
                    found->second.second->Update();
                    return;
                }
            }
        }
    }
    // The head leaves before its callbacks run: one that releases its path and asks for it again queues the new
    // record behind, and that one must stay.
    _backListAsset.erase(_backListAsset.begin());
    // Without a node the head is simply dropped and nothing is called.
    if (node) node->UpdateBack();
}

}  // namespace GameFrameWork
