/*
 * Fetches the files an asset request lacks, one group per component at a time, and reports on them
 * through path-named events. A request passes through CollectMissingFiles into a waiting group,
 * StartDownLoadGroup takes the first group that Fits the component's type and hands its files to
 * the queue, and the queue's callbacks end in OnDownProcess, OnDownComplete and OnDownError. The
 * waiting list is shared by the components, while the current group, loading flag and queue belong
 * to one. A failure starts the next group by itself; after a completion that is left to
 * onGroupLoadComplete or a later request.
 */
#include "client/update/groups/down_load_res_component.h"

#include <algorithm>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/version_seam.h"
#include "client/assets/paths/type_ab.h"
#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/update/background/dynamic_down_manager.h"
#include "client/update/hot/res_manager.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/dictionary.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view kNoRecord =
    "  == 找不到对应ab资源  通过ABAsset拿到的依赖 去版本号里面文件获取不到版本信息,请检查依赖信息是否和版本号匹配";
constexpr std::string_view kErrorPrefix = "动态资源下载失败：error:";

using Group = DownLoadResVOGroup;
using GroupRef = Engine::Ref<DownLoadResVOGroup>;

// Front groups are made with one retry and index 0, background groups with no retry and the
// caller's index.
GroupRef NewGroup(const std::string& path, bool background, std::int32_t retries, std::int32_t index) {
    GroupRef group = Engine::MakeRef<Group>();
    group->pathName = path;
    group->isBackground = background;
    group->errorRetryTime = retries;
    group->sortIndex = index;
    return group;
}

}  // namespace

Engine::Value DownloadEventInstance() { return Engine::Value(Engine::Ref<ResManager>(&ResManager::instance())); }

GroupRef CollectMissingFiles(const ResVORef& resVO, const std::vector<std::string>& dps,
                             const std::function<GroupRef()>& groupOf) {
    GroupRef group;
    const auto add = [&](const ResVORef& file) {
        // The group is asked for only once a file is missing, because groupOf may put a new group
        // into the waiting list, and an empty one must not end up there.
        if (!group) group = groupOf();
        group->AddResVO(file);
    };
    if (!AssetManager::CheckResExists(resVO)) add(resVO);
    for (const std::string& dependency : dps) {
        const std::string bundle = PathData::GetBundleName(dependency);
        const ResVORef record = VersionLookup::current().GetGameResVOByGuid(bundle);
        // A dependency without a version record is skipped with a warning; the others are still
        // collected, so the group can start without it.
        if (!record) {
            LogManager::instance().LogWarning(bundle + std::string(kNoRecord));
            continue;
        }
        if (!AssetManager::HasAB(record) && !AssetManager::CheckResExists(record)) add(record);
    }
    return group;
}

// The request may be null: the text then has no name, and the record carries "null" as file name
// and the error's own URL.
std::string ReportGroupFileError(std::string_view prefix, DownRequest* request, const RequestErorr& error) {
    const ResVO* resVO = request ? request->resVO.get() : nullptr;
    std::string text = std::string(prefix) + error.error();
    if (resVO) text += ",name:" + resVO->name;
    text += ",url:" + error.fullUrl;
    Engine::Ref<Engine::Hashtable> record = Engine::MakeRef<Engine::Hashtable>();
    record->Set(Engine::Value("type"), Engine::Value(BigDataType::DYNAMIC_DOWN_ERROR));
    record->Set(Engine::Value("fileName"), Engine::Value(resVO ? resVO->name : std::string("null")));
    record->Set(Engine::Value("url"), Engine::Value(request ? request->fullURL : error.fullUrl));
    record->Set(Engine::Value("error"), Engine::Value(error.error()));
    record->Set(Engine::Value("overCount"), Engine::Value(RequestErorr::SetOverTimeCount()));
    BigDataManager::instance().Send(*record, "");
    LogManager::instance().LogInfo(text);
    return text;
}

DownLoadResComponent::~DownLoadResComponent() {
    // The queue is reference-counted and may be held elsewhere, for instance by a completion
    // record, so it is cleared here and not just released.
    if (_downQueuest) _downQueuest->ClearAll();
}

const Engine::Ref<DownQueuest>& DownLoadResComponent::downQueuest() {
    if (!_downQueuest) {
        _downQueuest = Engine::MakeRef<DownQueuest>();
        _downQueuest->isDynamicRes = true;
        // Read only when the queue is made; changing parallelRequests afterwards does not reach an
        // existing queue.
        _downQueuest->MAX_LOAD_REQUEST = parallelRequests;
    }
    return _downQueuest;
}

bool DownLoadResComponent::AddDynamicDownLoad(const std::string& srcPathName, const ResVORef& resVO,
                                              const std::vector<std::string>& dps, const AssetCallback& action,
                                              const Engine::Value& parm, bool isABPackage) {
    if (!resVO) return false;
    const GroupRef group = CollectMissingFiles(resVO, dps, [&] { return InitDownLoadResVOGroup(srcPathName); });
    // On false the callback has not been stored and will not be called from here, so the caller
    // has to go on by itself.
    if (!group) return false;
    // Callback and parameter are pushed as a pair to keep the two lists parallel, and before the
    // start, so that the group has its requester whenever the queue reports back.
    group->actions.push_back(action);
    group->parms.push_back(parm);
    group->isABPackage = isABPackage;
    StartDownLoadGroup();
    return true;
}

bool DownLoadResComponent::AddBackgroundDownLoad(const std::string& srcPathName, const ResVORef& resVO,
                                                 const std::vector<std::string>& dps, const AssetCallback& action,
                                                 const Engine::Value& parm, bool isABPackage,
                                                 std::int32_t backgrounpIndex) {
    if (!resVO) return false;
    const GroupRef group =
        CollectMissingFiles(resVO, dps, [&] { return InitDownLoadResVOGroupBackground(srcPathName, backgrounpIndex); });
    if (!group) return false;
    group->actions.push_back(action);
    group->parms.push_back(parm);
    group->isABPackage = isABPackage;
    StartDownLoadGroup();
    return true;
}

GroupRef DownLoadResComponent::InitDownLoadResVOGroup(const std::string& path) {
    for (const GroupRef& waiting : _waitDownLoadGroup) {
        if (waiting->pathName != path) continue;
        // A waiting background group is promoted by its flag alone: it keeps its place and retry
        // count, but Fits now gives it to the front component.
        waiting->isBackground = false;
        // More files may be added to this group, so the weights are dropped and curProgress works
        // them out again over the full set.
        waiting->fileSizeMap.map.Clear();
        return waiting;
    }
    // The newest front request goes first.
    GroupRef group = NewGroup(path, false, 1, 0);
    _waitDownLoadGroup.insert(_waitDownLoadGroup.begin(), group);
    return group;
}

GroupRef DownLoadResComponent::InitDownLoadResVOGroupBackground(const std::string& path, std::int32_t index) {
    auto& list = _waitDownLoadGroup;
    const auto found = std::find_if(list.begin(), list.end(), [&](const GroupRef& g) { return g->pathName == path; });
    if (found != list.end()) {
        // The reference is copied before the erase, which invalidates the iterator and could
        // otherwise release the group.
        GroupRef group = *found;
        if (index <= 0) {
            list.erase(found);
            list.insert(list.begin(), group);
        }
        return group;
    }
    GroupRef group = NewGroup(path, true, 0, index);
    if (index <= 0) {
        list.insert(list.begin(), group);
        return group;
    }
    // After the last group whose index is at most this one (front groups count as 0); else after the first.
    std::size_t at = list.empty() ? 0 : 1;
    // With waiting indexes 0, 5 and 999, a new index 10 matches the first two, so `at` ends as 2
    // and the group lands before 999. With 5 and 999 waiting, index 3 matches none and `at` stays
    // 1.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::int32_t sort = list[i]->isBackground ? list[i]->sortIndex : 0;
        if (sort <= index) at = i + 1;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), group);
    return group;
}

bool DownLoadResComponent::Fits(const Group& group) const {
    // The index splits the background groups: 998 belongs to back, 999 and above to big back. The
    // flags are read when a group is picked, not when it is queued, so a promotion in between
    // counts.
    switch (_curDownLoadType) {
        case DownLoadType::front:
            return !group.isBackground;
        case DownLoadType::back:
            return group.isBackground && group.sortIndex < BIG_BACK_INDEX;
        case DownLoadType::big_back:
            return group.isBackground && group.sortIndex >= BIG_BACK_INDEX;
        case DownLoadType::atlas:
            return false;
    }
    return false;
}

void DownLoadResComponent::StartDownLoadGroup() {
    if (_curDownLoadGroup && _isLoading) return;
    if (!_curDownLoadGroup) {
        const auto found = std::find_if(_waitDownLoadGroup.begin(), _waitDownLoadGroup.end(),
                                        [this](const GroupRef& group) { return Fits(*group); });
        // Groups of other types may still be waiting in the shared list; they are left for the
        // components they fit.
        if (found == _waitDownLoadGroup.end()) {
            _isLoading = false;
            return;
        }
        _curDownLoadGroup = *found;
        // Taken off the shared list before the download starts, so no other component can pick the
        // same group.
        _waitDownLoadGroup.erase(found);
    }
    if (LogManager::instance().OpenAllLog) LogGroups();
    DynamicDownManager::instance().lowSpeed = true;
    _isLoading = true;
    const Engine::Ref<DownQueuest>& queue = downQueuest();
    queue->Init();
    // OnDownComplete compares the record's group with the current one, so the queue must know its
    // group before it starts.
    queue->group = _curDownLoadGroup;
    // The callbacks hold a handle, not a counted reference: the component owns the queue, and a
    // reference back would keep both alive. A callback that comes after the component is gone
    // finds null and does nothing.
    Engine::Handle<DownLoadResComponent> self(this);
    queue->OnStartDownAssets(_curDownLoadGroup->downLoadMap,
                             DownCompleteBack([self](ResCompleteVO* record, DownRequest* request) {
                                 if (DownLoadResComponent* component = self.get())
                                     component->OnDownComplete(record, request);
                             }),
                             DownProgressBack([self](DownRequest* request, float progress, std::int32_t) {
                                 if (DownLoadResComponent* component = self.get())
                                     component->OnDownProcess(request, progress);
                             }),
                             DownErrorBack([self](DownRequest* request, RequestErorr* error) {
                                 if (DownLoadResComponent* component = self.get())
                                     component->OnDownError(request, error);
                             }));
}

// Needs a current group, so StartDownLoadGroup calls it only after one is chosen. The waiting part
// lists the groups of every type.
void DownLoadResComponent::LogGroups() const {
    std::string text = "curDownLoadRes:" + _curDownLoadGroup->Dump();
    for (std::size_t i = 0; i < _waitDownLoadGroup.size(); ++i) {
        text += "waitLoadRes[" + std::to_string(i) + "]:" + _waitDownLoadGroup[i]->Dump();
    }
    LogManager::instance().LogNormal(text);
}

bool DownLoadResComponent::GetPathIsDown(const std::string& path, float& progress, std::int32_t& totalSize) {
    if (_curDownLoadGroup && _curDownLoadGroup->pathName == path) {
        // curProgress fills the group's weights on first use, so even this query fixes them for
        // the files known so far.
        progress = _curDownLoadGroup->curProgress();
        totalSize = _curDownLoadGroup->totalSize();
        return true;
    }
    progress = 0;
    totalSize = 0;
    return false;
}

bool DownLoadResComponent::GetPathInWatiingDown(const std::string& path) {
    // A group leaves the list when it starts, so a path that is being downloaded is not found here
    // unless it was queued again.
    return std::any_of(_waitDownLoadGroup.begin(), _waitDownLoadGroup.end(),
                       [&](const GroupRef& group) { return group->pathName == path; });
}

void DownLoadResComponent::StopLoadAsset(const std::string& path) {
    const auto forget = [&](Group& group) {
        if (group.pathName != path) return;
        group.actions.clear();
        group.parms.clear();
    };
    // The list is shared, so this reaches waiting groups of the other components too; of the
    // running groups only this component's own is touched.
    for (const GroupRef& group : _waitDownLoadGroup) forget(*group);
    if (_curDownLoadGroup) forget(*_curDownLoadGroup);
}

bool DownLoadResComponent::IsLoadingRes(const ResVORef& resVO, bool isCheckLoading) const {
    if (!resVO || !_curDownLoadGroup || (isCheckLoading && !_isLoading)) return false;
    // Looks in the group's whole file set, so a hit does not tell whether that file is still
    // loading or already done.
    return _curDownLoadGroup->downLoadMap.map.Find(resVO->name) != nullptr;
}

// The queue object is kept for the next group with the settings it was made with; linkComponent
// has to be set again.
void DownLoadResComponent::Clear() {
    if (_downQueuest) _downQueuest->ClearAll();
    _curDownLoadGroup = nullptr;
    _isLoading = false;
    linkComponent = nullptr;
}

void DownLoadResComponent::ClearWaiting() { _waitDownLoadGroup.clear(); }

void DownLoadResComponent::SendProgress(Group& group) {
    EventManager::instance().SendEvent(group.progressEventName(), DownloadEventInstance(),
                                       {Engine::Value(group.pathName), Engine::Value(group.curProgress()),
                                        Engine::Value(group.totalSize()), Engine::ToValue(_curDownLoadType)});
}

void DownLoadResComponent::OnDownProcess(DownRequest* request, float progress) {
    if (!_curDownLoadGroup || !request || !request->resVO) return;
    // A listener may call Clear during the event; the local reference keeps the group alive until
    // the method is done.
    const GroupRef group = _curDownLoadGroup;
    group->progressMap.map.Set(request->resVO->name, progress);
    SendProgress(*group);
    // A component waiting on the same file hears of it too.
    DownLoadResComponent* linked = linkComponent.get();
    // The self check prevents a second event for the same group, and the lookup keeps a file the
    // linked group never asked for out of its progress.
    if (linked && linked != this && linked->_curDownLoadGroup &&
        linked->_curDownLoadGroup->progressMap.map.Find(request->resVO->name)) {
        const GroupRef other = linked->_curDownLoadGroup;
        other->progressMap.map.Set(request->resVO->name, progress);
        linked->SendProgress(*other);
    }
}

void DownLoadResComponent::OnDownComplete(ResCompleteVO* record, DownRequest* request) {
    // Done for each finished file, before the checks below, since they let only the last record of
    // a group through.
    if (request && request->resVO) request->resVO->ClearRealPathCache();
    const GroupRef group = _curDownLoadGroup;
    // Records of a group with files still to come stop here, as does a late one from a group that
    // is no longer current.
    if (!record || !record->isEnd || !group || record->group.get() != group.get()) return;
    const Engine::Value last = request ? Engine::Value(request->resVO) : Engine::Value();
    EventManager::instance().SendEvent(
        group->completeEventName(), DownloadEventInstance(),
        {Engine::Value(group->pathName), last, Engine::Value(false), Engine::ToValue(_curDownLoadType)});
    // Emptied after the event, so listeners still find the group through GetPathIsDown, and before
    // the callback, so StartDownLoadGroup can pick a new one there. The loading flag stays true
    // until a start finds no fitting group.
    _curDownLoadGroup = nullptr;
    Engine::Ref<DownLoadResComponent> hold(this);
    if (onGroupLoadComplete) onGroupLoadComplete(*this, *group);
}

void DownLoadResComponent::OnDownError(DownRequest* request, RequestErorr* error) {
    const GroupRef group = _curDownLoadGroup;
    if (!group || !error) return;
    // Listeners, ClearAll and the callback may drop the last references to the component and the
    // request; these two keep them alive to the end.
    Engine::Ref<DownLoadResComponent> hold(this);
    const Engine::Ref<DownRequest> keptRequest(request);
    auto message = Engine::MakeRef<AsynErrorVO>();
    message->msg = ReportGroupFileError(kErrorPrefix, request, *error);
    // A front group starts with one retry: its first ordinary failure lowers the count to 0 and
    // queues it again, the second is final. A time-out is final at once.
    if (error->isOverTime && _curDownLoadType == DownLoadType::front) group->errorRetryTime = 0;
    const bool forGood = group->errorRetryTime <= 0;
    if (forGood) {
        const Engine::Value failed = request ? Engine::Value(request->resVO) : Engine::Value();
        EventManager::instance().SendEvent(
            group->errorEventName(), DownloadEventInstance(),
            {Engine::Value(group->pathName), failed, Engine::Value(message), Engine::ToValue(_curDownLoadType)});
    } else {
        --group->errorRetryTime;
        // Goes to the end of the list, so other waiting groups of the same type get their turn
        // first.
        _waitDownLoadGroup.push_back(group);
    }
    // Stops the group's remaining files. The current group must then be emptied before the start,
    // which would otherwise return early because the loading flag is still set.
    if (_downQueuest) _downQueuest->ClearAll();
    _curDownLoadGroup = nullptr;
    StartDownLoadGroup();
    // Runs after the restart, so the component may already be loading another group, or the same
    // one again.
    if (onGroupLoadError) onGroupLoadError(*this, forGood ? group.get() : nullptr);
}

}  // namespace GameFrameWork
