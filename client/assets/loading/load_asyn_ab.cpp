#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/loaders.h"
#include "client/assets/paths/type_ab.h"
#include "client/core/log/log_manager.h"

namespace GameFrameWork {

namespace {

void WarnNoRecord(const std::string& entry) {
    LogManager::instance().LogWarning(
        entry +
        "  == 找不到对应ab资源  通过ABAsset拿到的依赖 去版本号里面文件获取不到版本信息,请检查依赖信息是否和版本号匹配");
}

}  // namespace

LoadAsynAB::DownQueue LoadAsynAB::QueueOf(std::int32_t backgrounpIndex) {
    if (backgrounpIndex < 0) return DownQueue::front;
    if (backgrounpIndex >= ATLAS_BACK_INDEX) return DownQueue::atlas;
    if (backgrounpIndex < BIG_BACK_INDEX) return DownQueue::back;
    return DownQueue::big_back;
}

void LoadAsynAB::JLoadAsynFromFile(const std::string& pathName, const AssetCallback& action, const Engine::Value& parm,
                                   bool isABPackage, std::int32_t backgrounpIndex) {
    const ResVORef resVO = VersionLookup::current().GetResVOByPathName(pathName, true);
    if (!resVO) {
        LogManager::instance().LogWarning(pathName +
                                          "  == 找不到对应ab资源  请检查是否依赖次数为1 被合并到另外的ab里面");
        return;
    }
    if (const Engine::Ref<ABAsset> node = _abAdapter.GetAB(resVO)) {
        node->isDiscard = false;
        node->isABPackage = isABPackage;
        if (!node->childList()) node->SetChildList(LoadDependencies(resVO->dependencyPath(), resVO, std::nullopt));
        node->AddParent(resVO);
        const bool loaded = node->abState == ABAsset::ABState::LoadOk;
        node->GetAssetByName(pathName, action, parm);
        if (!loaded) _abAdapter.AddLoadAsset(resVO);
        return;
    }
    const std::vector<std::string> dps =
        AssetManager::GetAllDependencies(resVO->dependencyPath()).value_or(std::vector<std::string>{});
    [[maybe_unused]] const DownQueue queue = QueueOf(backgrounpIndex);
    // TODO(DownLoadResComponent): on `queue`, AddDynamicDownLoad (front) or AddBackgroundDownLoad
    // (back, big_back, atlas with the index) of (pathName, resVO, dps, action, parm, isABPackage); when it returns
    // true the request waits in a download group and comes back through OnGroupLoadComplete.
    std::vector<ResVORef> list = LoadDependencies(resVO->dependencyPath(), resVO, dps);
    AddABAsset(resVO->name, "", pathName, std::move(list), action, parm, isABPackage, resVO);
}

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
            node->isDiscard = false;
            node->AddParent(parentResVO);
        } else {
            AddDependenciesAsset(parentResVO, record);
        }
    }
    return list;
}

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

void LoadAsynAB::AddDependenciesAsset(const ResVORef& parentResVO, const ResVORef& resVO) {
    auto node = Engine::MakeRef<ABAsset>(resVO->name, true, nullptr, resVO);
    _abAdapter.AddAB(resVO, node);
    node->AddParent(parentResVO);
    _abAdapter.AddReadyStartAb(resVO);
}

bool LoadAsynAB::AddCunstomLoadDependenciesAsset(const ResVORef& resVO, const ResVORef& parentResVO,
                                                 bool isAtlasMaterial) {
    const Engine::Ref<ABAsset> material = _abAdapter.GetAB(resVO);
    const Engine::Ref<ABAsset> parent = _abAdapter.GetAB(parentResVO);
    if (!material || !parent) return false;
    material->ClearParent();
    material->SetAtlasMaterialAsset(isAtlasMaterial);
    material->AddParentCustom(parentResVO);
    parent->AddChild(resVO);
    return true;
}

bool LoadAsynAB::AddCustomAtlasToWindowsDependencies(const ResVORef& pathResVO, const ResVORef& parentResVO) {
    const Engine::Ref<ABAsset> atlas = _abAdapter.GetAB(pathResVO);
    const Engine::Ref<ABAsset> window = _abAdapter.GetAB(parentResVO);
    if (!atlas || !window) return false;
    atlas->AddParentCustom(parentResVO);
    window->AddChild(pathResVO);
    return true;
}

bool LoadAsynAB::CheckResInDown(const std::string&, float& progress, std::int64_t& totalSize) {
    // TODO(DownLoadResComponent): GetPathIsDown on the front, back and big-back components, then
    // DownLoadResComponent.GetPathInWatiingDown(path).
    progress = 0;
    totalSize = 0;
    return false;
}

void LoadAsynAB::StopLoadAsset(const std::string&) {
    // TODO(DownLoadResComponent): StopLoadAsset(path) on the front, big-back, back and atlas components.
}

void LoadAsynAB::OnGroupLoadComplete(const std::string& pathName, const std::vector<AssetCallback>& actions,
                                     const std::vector<Engine::Value>& parms, bool isABPackage) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        JLoadAsynFromFile(pathName, actions[i], i < parms.size() ? parms[i] : Engine::Value(), isABPackage, -1);
    }
    CheckRestartComponent(DownQueue::front);
}

bool LoadAsynAB::OnCheckResExclude(DownQueue, const ResVORef&) {
    // TODO(DownLoadResComponent): ask the other two single-queue components, in the fixed order, IsLoadingRes(resVO,
    // true); the first that is loading it links `comp` and the answer is true.
    return false;
}

void LoadAsynAB::CheckRestartComponent(DownQueue) {
    // TODO(DownLoadResComponent): the component's StartDownLoadGroup (MulDownLoadResComponent's for the atlas
    // queue), then DynamicDownManager.instance.lowSpeed = whether the front, back or big-back component is loading.
}

}  // namespace GameFrameWork
