/*
 * Loads bundles asynchronously, fetching files through download queues when they have to be waited
 * for. `JLoadAsynFromFile` reuses a registered node, or else asks the queue chosen by `QueueOf`
 * whether a download is needed. If so, the request rests in a download group, and
 * `OnGroupLoadComplete` issues it again; otherwise nodes for the dependencies and the bundle are
 * made and handed to the adapter to start. The queues report back through callbacks set in the
 * constructor, and each completed or failed group ends by restarting its own queue.
 */
#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/loaders.h"
#include "client/assets/paths/type_ab.h"
#include "client/core/log/log_manager.h"
#include "client/update/background/dynamic_down_manager.h"
#include "client/update/groups/down_load_res_component.h"
#include "client/update/groups/mul_down_load_res_component.h"

namespace GameFrameWork {

namespace {

// The caller goes on without the entry, so a dependency list out of step with the version list
// costs a warning, not the whole load.
void WarnNoRecord(const std::string& entry) {
    LogManager::instance().LogWarning(
        entry +
        "  == 找不到对应ab资源  通过ABAsset拿到的依赖 去版本号里面文件获取不到版本信息,请检查依赖信息是否和版本号匹配");
}

constexpr std::int32_t kAtlasQueues = 6;
constexpr std::int32_t kFrontParallel = 10;
constexpr std::int32_t kBackParallel = 5;
constexpr std::int32_t kBigBackParallel = 2;

}  // namespace

LoadAsynAB::LoadAsynAB(ABAdapter& abAdapter)
    : _abAdapter(abAdapter),
      _mainDownComponent(Engine::MakeRef<DownLoadResComponent>(DownLoadResComponent::DownLoadType::front)),
      _backgroundDownComponent(Engine::MakeRef<DownLoadResComponent>(DownLoadResComponent::DownLoadType::back)),
      _bigBackgoundDownComponent(Engine::MakeRef<DownLoadResComponent>(DownLoadResComponent::DownLoadType::big_back)),
      _atlasDownComponent(Engine::MakeRef<MulDownLoadResComponent>(kAtlasQueues)) {
    const std::pair<DownLoadResComponent*, std::int32_t> single[] = {
        {_mainDownComponent.get(), kFrontParallel},
        {_backgroundDownComponent.get(), kBackParallel},
        {_bigBackgoundDownComponent.get(), kBigBackParallel}};
    for (const auto& [component, parallel] : single) {
        // The cast carries the number over unchanged, so `DownLoadType` and `DownQueue` must give
        // front, back and big_back the same values.
        const DownQueue comp = static_cast<DownQueue>(component->curDownLoadType());
        // The callbacks hold a plain `this`, so the components must not call them once this loader
        // is gone.
        component->onGroupLoadComplete = [this, comp](DownLoadResComponent&, DownLoadResVOGroup& group) {
            OnGroupLoadComplete(comp, group.pathName, group.actions, group.parms, group.isABPackage);
        };
        component->onGroupLoadError = [this, comp](DownLoadResComponent&, DownLoadResVOGroup* failed) {
            OnGroupLoadError(comp, failed);
        };
        // Lets a queue find out that another one is already fetching a file. The atlas component
        // gets no such callback.
        component->onCheckResExclude = [this, comp](DownLoadResComponent&, const ResVORef& resVO) {
            return OnCheckResExclude(comp, resVO);
        };
        component->parallelRequests = parallel;
    }
    _atlasDownComponent->onGroupLoadComplete = [this](MulDownLoadResComponent&, DownLoadResVOGroup& group) {
        OnGroupLoadComplete(DownQueue::atlas, group.pathName, group.actions, group.parms, group.isABPackage);
    };
    _atlasDownComponent->onGroupLoadError = [this](MulDownLoadResComponent&, DownLoadResVOGroup* failed) {
        OnGroupLoadError(DownQueue::atlas, failed);
    };
}

LoadAsynAB::~LoadAsynAB() = default;

// The atlas queue has a different component type and would fall into the default branch, yielding
// the front queue; callers must handle it before coming here.
DownLoadResComponent& LoadAsynAB::component(DownQueue comp) const {
    switch (comp) {
        case DownQueue::back:
            return *_backgroundDownComponent;
        case DownQueue::big_back:
            return *_bigBackgoundDownComponent;
        default:
            return *_mainDownComponent;
    }
}

// Negative means front. The atlas bound is tested before the big one, so an index that reaches
// both goes to the atlas queue.
LoadAsynAB::DownQueue LoadAsynAB::QueueOf(std::int32_t backgrounpIndex) {
    if (backgrounpIndex < 0) return DownQueue::front;
    if (backgrounpIndex >= ATLAS_BACK_INDEX) return DownQueue::atlas;
    if (backgrounpIndex < BIG_BACK_INDEX) return DownQueue::back;
    return DownQueue::big_back;
}

// A request ends in one of four ways: an empty answer when no record exists, a registered node, a
// wait in a download group, or a new node.
void LoadAsynAB::JLoadAsynFromFile(const std::string& pathName, const AssetCallback& action, const Engine::Value& parm,
                                   bool isABPackage, std::int32_t backgrounpIndex) {
    const ResVORef resVO = VersionLookup::current().GetResVOByPathName(pathName, true);
    if (!resVO) {
        AssetManager::AnswerNone(pathName + "  == 找不到对应ab资源  请检查是否依赖次数为1 被合并到另外的ab里面", action,
                                 parm);
        return;
    }
    if (const Engine::Ref<ABAsset> node = _abAdapter.GetAB(resVO)) {
        // The node is wanted again, so a pending discard is withdrawn before anything else is done
        // with it.
        node->isDiscard = false;
        node->isABPackage = isABPackage;
        // A node made as a mere dependency has no child list yet; it gets one when it is first
        // requested itself.
        if (!node->childList()) node->SetChildList(LoadDependencies(resVO->dependencyPath(), resVO, std::nullopt));
        // The bundle's own record is entered as a parent, marking it as requested directly and not
        // just needed by others.
        node->AddParent(resVO);
        // Read before the request is placed, so the decision below rests on the state the node had
        // when the request arrived.
        const bool loaded = node->abState == ABAsset::ABState::LoadOk;
        node->GetAssetByName(pathName, action, parm);
        if (!loaded) _abAdapter.AddLoadAsset(resVO);
        return;
    }
    // Looked up once and used twice: the download group needs the names to fetch the files, and
    // `LoadDependencies` needs them to build the child list.
    const std::vector<std::string> dps =
        AssetManager::GetAllDependencies(resVO->dependencyPath()).value_or(std::vector<std::string>{});
    const DownQueue queue = QueueOf(backgrounpIndex);
    bool waits = false;
    switch (queue) {
        case DownQueue::front:
            waits = _mainDownComponent->AddDynamicDownLoad(pathName, resVO, dps, action, parm, isABPackage);
            break;
        case DownQueue::atlas:
            waits = _atlasDownComponent->AddBackgroundDownLoad(pathName, resVO, dps, action, parm, isABPackage,
                                                               backgrounpIndex);
            break;
        default:
            waits = component(queue).AddBackgroundDownLoad(pathName, resVO, dps, action, parm, isABPackage,
                                                           backgrounpIndex);
            break;
    }
    if (waits) return;  // Issued again when its download group completes.
    // Dependencies are handled first, so new ones enter the ready queue ahead of the bundle that
    // needs them.
    std::vector<ResVORef> list = LoadDependencies(resVO->dependencyPath(), resVO, dps);
    AddABAsset(resVO->name, "", pathName, std::move(list), action, parm, isABPackage, resVO);
}

// Uses `dps` when given, even if empty, and looks the names up otherwise. Each resolved record
// joins the list, whether its node existed or is made here, and its node gets `parentResVO` as a
// parent.
std::vector<ResVORef> LoadAsynAB::LoadDependencies(const std::string& guidPath, const ResVORef& parentResVO,
                                                   const std::optional<std::vector<std::string>>& dps) {
    const std::vector<std::string> entries =
        dps ? *dps : AssetManager::GetAllDependencies(guidPath).value_or(std::vector<std::string>{});
    std::vector<ResVORef> list;
    for (const std::string& entry : entries) {
        const ResVORef record = VersionLookup::current().GetGameResVOByGuid(PathData::GetBundleName(entry));
        if (!record) {
            WarnNoRecord(entry);
            continue;
        }
        list.push_back(record);
        if (const Engine::Ref<ABAsset> node = _abAdapter.GetAB(record)) {
            // A dependency waiting to be discarded is kept, since a new parent now relies on it.
            node->isDiscard = false;
            node->AddParent(parentResVO);
        } else {
            AddDependenciesAsset(parentResVO, record);
        }
    }
    return list;
}

// Registers the node before asking it for the asset, so a further request for this bundle finds
// the node in `JLoadAsynFromFile` and doesn't create a second one. The unnamed text parameter is
// ignored.
void LoadAsynAB::AddABAsset(const std::string& resVOPathName, const std::string&, const std::string& name,
                            std::vector<ResVORef> list, const AssetCallback& action, const Engine::Value& parm,
                            bool isABPackage, const ResVORef& resVO) {
    auto node = Engine::MakeRef<ABAsset>(resVOPathName, false, nullptr, resVO);
    node->SetChildList(std::move(list));
    node->isABPackage = isABPackage;
    _abAdapter.AddAB(resVO, node);
    node->GetAssetByName(name, action, parm);
    _abAdapter.AddLoadAsset(resVO);
    _abAdapter.AddReadyStartAb(resVO);
}

// Nobody asks for an asset here, so the node is only registered and queued to start, without the
// `AddLoadAsset` call a requested bundle gets.
void LoadAsynAB::AddDependenciesAsset(const ResVORef& parentResVO, const ResVORef& resVO) {
    auto node = Engine::MakeRef<ABAsset>(resVO->name, true, nullptr, resVO);
    _abAdapter.AddAB(resVO, node);
    node->AddParent(parentResVO);
    _abAdapter.AddReadyStartAb(resVO);
}

// Makes `parentResVO` the material's sole parent. Both nodes must be registered; this is checked
// before the first change, so a false result leaves the links as they were.
bool LoadAsynAB::AddCunstomLoadDependenciesAsset(const ResVORef& resVO, const ResVORef& parentResVO,
                                                 bool isAtlasMaterial) {
    const Engine::Ref<ABAsset> material = _abAdapter.GetAB(resVO);
    const Engine::Ref<ABAsset> parent = _abAdapter.GetAB(parentResVO);
    if (!material || !parent) return false;
    // Must come before `AddParentCustom`, or the new parent would be cleared along with the old
    // ones.
    material->ClearParent();
    material->SetAtlasMaterialAsset(isAtlasMaterial);
    material->AddParentCustom(parentResVO);
    parent->AddChild(resVO);
    return true;
}

// Links both directions like the material case but keeps the atlas's present parents, so several
// windows can share one atlas.
bool LoadAsynAB::AddCustomAtlasToWindowsDependencies(const ResVORef& pathResVO, const ResVORef& parentResVO) {
    const Engine::Ref<ABAsset> atlas = _abAdapter.GetAB(pathResVO);
    const Engine::Ref<ABAsset> window = _abAdapter.GetAB(parentResVO);
    if (!atlas || !window) return false;
    atlas->AddParentCustom(parentResVO);
    window->AddChild(pathResVO);
    return true;
}

// Asks three queues in turn and stops at the first hit; the atlas queue isn't asked. True with
// progress 0 and size 0 can also mean that the path is still waiting.
bool LoadAsynAB::CheckResInDown(const std::string& path, float& progress, std::int64_t& totalSize) {
    for (DownQueue comp : {DownQueue::front, DownQueue::back, DownQueue::big_back}) {
        std::int32_t size = 0;
        if (component(comp).GetPathIsDown(path, progress, size)) {
            totalSize = size;
            return true;
        }
    }
    // Clears whatever the failed lookups may have written to `progress`.
    progress = 0;
    totalSize = 0;
    return DownLoadResComponent::GetPathInWatiingDown(path);
}

void LoadAsynAB::StopLoadAsset(const std::string& path) {
    if (path.empty()) return;
    _mainDownComponent->StopLoadAsset(path);
    _bigBackgoundDownComponent->StopLoadAsset(path);
    _backgroundDownComponent->StopLoadAsset(path);
    _atlasDownComponent->StopLoadAsset(path);
}

void LoadAsynAB::OnGroupLoadComplete(DownQueue comp, const std::string& pathName,
                                     const std::vector<AssetCallback>& actions, const std::vector<Engine::Value>& parms,
                                     bool isABPackage) {
    // Copies: a request issued again may land in a new group of the same path.
    const std::vector<AssetCallback> requests = actions;
    const std::vector<Engine::Value> values = parms;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Index -1 sends the repeated request to the front queue should it have to wait again.
        // With three actions and two parms, the third action gets an empty value.
        JLoadAsynFromFile(pathName, requests[i], i < values.size() ? values[i] : Engine::Value(), isABPackage, -1);
    }
    // Comes after the requests, so they are placed before the queue picks its next group.
    CheckRestartComponent(comp);
}

// `failed` may be null; then there is nobody to answer and the queue is merely restarted.
void LoadAsynAB::OnGroupLoadError(DownQueue comp, DownLoadResVOGroup* failed) {
    if (failed) {
        // Taken out first: the group is done with, whatever the answers do.
        const std::vector<AssetCallback> requests = std::exchange(failed->actions, {});
        const std::vector<Engine::Value> values = std::exchange(failed->parms, {});
        // Built before the answers go out, since a callback may affect the group.
        const std::string reason = "下载失败，资源无法加载：" + failed->pathName;
        for (std::size_t i = 0; i < requests.size(); ++i)
            AssetManager::AnswerNone(reason, requests[i], i < values.size() ? values[i] : Engine::Value());
    }
    CheckRestartComponent(comp);
}

// Returns true when another queue is already loading the file, so that `comp` can leave it out.
// For example, front asks back first, then big_back.
bool LoadAsynAB::OnCheckResExclude(DownQueue comp, const ResVORef& resVO) {
    // The atlas value doubles as the "no queue" mark, as atlas is not among the queues searched
    // here.
    static constexpr DownQueue none = DownQueue::atlas;
    const std::pair<DownQueue, DownQueue> order =
        comp == DownQueue::front      ? std::pair{DownQueue::back, DownQueue::big_back}
        : comp == DownQueue::back     ? std::pair{DownQueue::front, DownQueue::big_back}
        : comp == DownQueue::big_back ? std::pair{DownQueue::front, DownQueue::back}
                                      : std::pair{none, none};
    for (DownQueue other : {order.first, order.second}) {
        if (other == none) return false;
        DownLoadResComponent& candidate = component(other);
        if (candidate.IsLoadingRes(resVO, true)) {
            // Ties the loading queue to the one that asked, which now depends on its download.
            candidate.linkComponent = &component(comp);
            return true;
        }
    }
    return false;
}

void LoadAsynAB::CheckRestartComponent(DownQueue comp) {
    if (comp == DownQueue::atlas) {
        _atlasDownComponent->StartDownLoadGroup();
    } else {
        component(comp).StartDownLoadGroup();
    }
    // Computed after the restart, so a group that has just begun already counts. The atlas queue
    // has no say in it.
    DynamicDownManager::instance().lowSpeed = _mainDownComponent->isLoading() ||
                                              _backgroundDownComponent->isLoading() ||
                                              _bigBackgoundDownComponent->isLoading();
}

void LoadAsynAB::ClearDownloads() {
    _mainDownComponent->Clear();
    _backgroundDownComponent->Clear();
    _bigBackgoundDownComponent->Clear();
    // The waiting list is static, shared by the components, and so is cleared separately from each
    // one's own groups.
    DownLoadResComponent::ClearWaiting();
    _atlasDownComponent->Clear();
    DynamicDownManager::instance().lowSpeed = false;
}

}  // namespace GameFrameWork
