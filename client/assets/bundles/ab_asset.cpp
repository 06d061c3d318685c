/*
 * Holds one asset bundle, the assets already taken from it, the callbacks waiting for it and the
 * records that keep it in use. A node is Loading until it has a bundle or its request ends;
 * requests made meanwhile are stored and answered by UpdateBack, later ones at once. Dependencies
 * are linked both ways, through _childList and _parentMap, and Destory follows both links. A
 * release that arrives during an open only sets isDiscard, and ActionLoading finishes it when the
 * open ends.
 */
#include "client/assets/bundles/ab_asset.h"

#include <algorithm>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/common_asset_manager.h"
#include "client/assets/paths/type_ab.h"
#include "client/core/log/log_manager.h"
#include "client/ui/windows/sn_manager.h"
#include "engine/base/console.h"
#include "engine/content/text_asset.h"
#include "engine/reflect/list.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view sceneExtension = ".scene";

std::int32_t NextSn() { return SnManager::instance().GetSn(); }

LogManager& Log() { return LogManager::instance(); }

}  // namespace

// A node that is requested for itself, not as a dependency, is given a hold by its own record.
ABAsset::ABAsset(std::string path, bool isDependencies, Engine::Ref<Engine::AssetBundleCreateRequest> request,
                 ResVORef resVO)
    : _path(std::move(path)), _resVO(std::move(resVO)) {
    InitAssetData(std::move(request), nullptr);
    if (!isDependencies) AddParent(_resVO);
    sn = NextSn();
}

ABAsset::ABAsset(std::string path, Engine::Ref<Engine::AssetBundle> ab, bool isDependencies, ResVORef resVO)
    : _path(std::move(path)), _resVO(std::move(resVO)) {
    InitAssetData(nullptr, std::move(ab));
    if (!isDependencies) AddParent(_resVO);
    sn = NextSn();
}

// Switching the flag on can unload the bundle immediately if assets have already been cached.
void ABAsset::SetAtlasMaterialAsset(bool value) {
    _atlasMaterialAsset = value;
    TryUnloadMaterialABAsset();
}

// Reads the request only, so a node opened synchronously reports 0 even when it is loaded.
float ABAsset::progress() const { return _abRequest ? _abRequest->progress() : 0.0f; }

// Replaces both handles, so a null argument clears the old one. The state follows the bundle
// alone: with both null the node is Loading, which is how it waits in the start queue.
void ABAsset::InitAssetData(Engine::Ref<Engine::AssetBundleCreateRequest> request,
                            Engine::Ref<Engine::AssetBundle> ab) {
    _abRequest = std::move(request);
    _assetbundle = std::move(ab);
    abState = _assetbundle ? ABState::LoadOk : ABState::Loading;
}

// Only adds the node's own hold; passing true does not take an existing one away.
void ABAsset::SetIsDependencies(bool isDependencies) {
    if (!isDependencies) AddParent(_resVO);
}

// Keeps one entry per record, so holding twice changes the marker and a single RemoveParent still
// ends the hold.
void ABAsset::SetHold(const ResVORef& res, std::string marker) {
    for (auto& [holder, kind] : _parentMap) {
        if (holder.get() == res.get()) {
            kind = std::move(marker);
            return;
        }
    }
    _parentMap.emplace_back(res, std::move(marker));
}

void ABAsset::AddParentSelf(const std::string& wwwPath) {
    SetHold(_resVO, _path);
    // An existing list, even an empty one, means the dependencies were resolved before.
    if (_childList) return;
    std::vector<ResVORef> children;
    for (const std::string& entry : AssetManager::GetAllDependencies(wwwPath).value_or(std::vector<std::string>{})) {
        ResVORef record = VersionLookup::current().GetGameResVOByGuid(PathData::GetBundleName(entry));
        if (!record) {
            Log().LogWarning(entry +
                             "  == 找不到对应ab资源  通过ABAsset拿到的依赖 "
                             "去版本号里面文件获取不到版本信息,请检查依赖信息是否和版本号匹配");
            continue;
        }
        children.push_back(record);
        // The child's hold keeps it from being released with another parent. A child that is not
        // registered is listed but gets no hold here.
        if (Engine::Ref<ABAsset> child = AssetManager::GetAB(record)) child->AddParent(_resVO);
    }
    _childList = std::move(children);
}

// Reports the node as free once only its own hold can remain, but does not release it; Destory
// decides that for its children.
void ABAsset::RemoveParent(const ResVORef& res) {
    std::erase_if(_parentMap, [&](const auto& hold) { return hold.first.get() == res.get(); });
    if (!HasDependenciesExcepetSelf()) CommonAssetManager::AbAssetFree(this);
}

bool ABAsset::HasDependenciesExcepetSelf() const {
    return std::any_of(_parentMap.begin(), _parentMap.end(), [&](const auto& hold) { return !IsOwn(hold.first); });
}

// Only lists the record; unlike AddParentSelf it places no hold on the child.
void ABAsset::AddChild(const ResVORef& child) {
    if (!_childList) _childList.emplace();
    if (std::none_of(_childList->begin(), _childList->end(), [&](const ResVORef& r) { return r.get() == child.get(); }))
        _childList->push_back(child);
}

void ABAsset::InitAssetBundle() {
    if (!_assetbundle && _abRequest && _abRequest->isDone()) _assetbundle = _abRequest->assetBundle();
}

// Moves the node to LoadOk when its request is done, whether or not a bundle came out of it. A
// node with cached assets is usable already and does not wait for the request.
void ABAsset::ActionLoading() {
    if (abState != ABState::Loading) return;
    if (_assets.empty()) {
        if (!_abRequest || !_abRequest->isDone()) return;
        abState = ABState::LoadOk;
        CommonAssetManager::AbAssetLoad(this);
        if (!_abRequest->assetBundle() && !_loadPath.empty()) {
            AssetManager::CheckAssetBundleVaild(_resVO, _loadPath, true);
        }
    } else {
        abState = ABState::LoadOk;
        CommonAssetManager::AbAssetLoad(this);
    }
    // Completes a release that was put off during the open. The state must be LoadOk by now, or
    // Destory would put it off again.
    if (isDiscard) Destory(std::nullopt);
}

void ABAsset::UpdateBack() {
    if (abState != ABState::LoadOk) return;
    const Engine::Ref<ABAsset> keep(this);  // A callback may release the node.
    // The three lists are parallel by index and are taken out before any callback runs. If the
    // first of three callbacks releases the node, EndWaiting finds nothing to answer, and the
    // other two still run here and receive an empty value because isDiscard is set.
    const std::vector<std::string> names = std::exchange(_assetNames, {});
    const std::vector<AssetCallback> actions = std::exchange(_actionBacks, {});
    const std::vector<Engine::Value> parms = std::exchange(_parms, {});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!actions[i]) continue;
        try {
            actions[i](GetAssetByName(names[i]), parms[i]);
        } catch (const std::exception& error) {
            Log().LogError(std::string("asset callback of ") + names[i] + ": " + error.what());
        }
    }
    // A bundle that failed to open must not stay registered as loaded: the next request opens (or downloads) it
    // again. Its dependencies that failed likewise.
    InitAssetBundle();
    if (_childList) {
        for (const ResVORef& child : *_childList) {
            Engine::Ref<ABAsset> node = AssetManager::GetAB(child);
            if (node && node->failed()) AssetManager::abAdapter().DestroyAB(child);
        }
    }
    // A callback may have registered a new node under the same record, so only an entry that is
    // still this node is removed.
    if (failed() && AssetManager::GetAB(_resVO).get() == this) AssetManager::abAdapter().DestroyAB(_resVO);
}

Engine::Value ABAsset::GetAssetByName(const std::string& name) {
    if (name.empty()) {
        Log().LogWarning("从ABAsset中获取的资源名称为空！");
        return {};
    }
    // Checked before the bundle, so cached assets are still served after TryUnloadMaterialABAsset
    // has unloaded it.
    if (const auto cached = _assets.find(name); cached != _assets.end()) return cached->second;
    if (isDiscard) {
        Log().LogWarning("请不要重被废弃的ABAsset中获取资源：" + name);
        return {};
    }
    InitAssetBundle();
    if (!_assetbundle || _assetbundle->isUnloaded()) {
        Engine::Console::Log("资源获取出现了异常，请检查：" + _path + ",assets:" + name);
        return {};
    }
    if (name.find(sceneExtension) != std::string::npos) {
        // A scene yields no asset object, but its empty entry counts as cached and keeps the node
        // until that name is released.
        _assets.emplace(name, Engine::Value());
        return {};
    }
    Engine::Value result;
    // The whole content is returned as one list and cached under the requested name.
    if (isABPackage) {
        auto list = Engine::MakeRef<Engine::ArrayList>();
        for (const Engine::Ref<Engine::Object>& asset : _assetbundle->LoadAllAssets()) list->Add(Engine::Value(asset));
        result = Engine::Value(list);
    } else {
        std::string assetName = name;
        // For example "ui/icon.png" gets RES_PARENT_PATH and a slash in front, while "icon.png"
        // has no slash and is looked up as it is.
        if (name.find('/') != std::string::npos && name.find(PathData::RES_PARENT_PATH) == std::string::npos) {
            assetName = std::string(PathData::RES_PARENT_PATH) + "/" + name;
        }
        Engine::Ref<Engine::Object> asset = _assetbundle->LoadAsset(assetName);
        // Bundles are packed by asset path; a path below the resources root is also found without it.
        if (!asset && assetName != name) asset = _assetbundle->LoadAsset(name);
        // Text assets are never cached, so script and data texts hold no bundle.
        if (dynamic_cast<Engine::TextAsset*>(asset.get())) return Engine::Value(asset);
        result = asset ? Engine::Value(asset) : Engine::Value();
    }
    // A miss is cached as well, so asking again for that name returns empty without reading the
    // bundle.
    _assets.emplace(name, result);
    return result;
}

void ABAsset::GetAssetByName(const std::string& name, const AssetCallback& action, const Engine::Value& parm) {
    if (abState != ABState::LoadOk) {
        _assetNames.push_back(name);
        _actionBacks.push_back(action);
        _parms.push_back(parm);
        // Even if this ends the load, the callback waits for UpdateBack, or is answered by
        // EndWaiting when the node was discarded.
        ActionLoading();
        return;
    }
    if (action) action(GetAssetByName(name), parm);
}

// Empties the lists before answering, so a callback that leads back here is not answered twice.
void ABAsset::EndWaiting() {
    _assetNames.clear();
    const std::vector<AssetCallback> actions = std::exchange(_actionBacks, {});
    const std::vector<Engine::Value> parms = std::exchange(_parms, {});
    for (std::size_t i = 0; i < actions.size(); ++i)
        AssetManager::AnswerNone("资源在加载完成前被释放：" + _path, actions[i], parms[i]);
}

// Waits until something is cached, then drops the bundle but keeps its loaded objects. _unload
// makes this happen once and tells Destory to mark those objects itself.
void ABAsset::TryUnloadMaterialABAsset() {
    if (!_atlasMaterialAsset || _unload || _assets.empty() || !_assetbundle) return;
    _unload = true;
    _assetbundle->Unload(false);
}

// No value drops every cached asset, a path drops one, and an empty string drops none. With a and
// b cached, releasing a stops at the check below; releasing b then lets the node go.
void ABAsset::Destory(const std::optional<std::string>& assetPath) {
    const Engine::Ref<ABAsset> keep(this);
    if (!assetPath) {
        _assets.clear();
    } else if (!assetPath->empty()) {
        _assets.erase(TypeAB::GetFileABName(*assetPath));
    }
    if (!_assets.empty() && !_atlasMaterialAsset) return;
    isDiscard = true;
    ABAdapter& adapter = AssetManager::abAdapter();
    // A queued node has no open in progress, so it leaves the queue and can be released now.
    // Otherwise an unfinished open ends the call here, with isDiscard left for ActionLoading.
    if (adapter.isReadyStartAb(_resVO)) {
        adapter.removeReadyStartAb(_resVO);
        abState = ABState::LoadOk;
    } else if (abState != ABState::LoadOk) {
        return;
    }
    // Fetches the bundle of a finished request that nobody has read yet, so that it is unloaded
    // too. Deregistering next, before the links are followed, stops the recursion from coming back
    // to this node.
    InitAssetBundle();
    if (adapter.GetAB(_resVO).get() == this) adapter.DestroyAB(_resVO);
    if (_assetbundle && !_unload) {
        _assetbundle->Unload(true);
    } else if (_unload) {
        for (auto& [name, value] : _assets) {
            if (Engine::Object* object = value.IsNone() ? nullptr : value.AsObject()) object->MarkDestroyed();
        }
        _assets.clear();
    }
    _assetbundle = nullptr;
    _abRequest = nullptr;
    EndWaiting();
    if (_childList) {
        // Moved out first so a nested call does not walk the list again. A child is released only
        // if no hold is left and, because of the empty string, nothing of it is cached.
        const std::vector<ResVORef> children = std::move(*_childList);
        _childList.reset();
        for (const ResVORef& child : children) {
            Engine::Ref<ABAsset> node = adapter.GetAB(child);
            if (!node) continue;
            node->RemoveParent(_resVO);
            if (!node->HasDependencies()) node->Destory(std::string());
        }
    }
    // Bundles that depend on this one are released with it. The records are copied so the loop
    // does not rely on _parentMap while nested releases run; the node's own record no longer finds
    // it in the registry.
    std::vector<ResVORef> holders;
    for (const auto& [holder, kind] : _parentMap) holders.push_back(holder);
    for (const ResVORef& holder : holders) {
        if (Engine::Ref<ABAsset> node = adapter.GetAB(holder)) node->Destory(std::nullopt);
    }
    _parentMap.clear();
}

}  // namespace GameFrameWork
