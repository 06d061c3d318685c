/*
 * Downloads background groups side by side, each on its own queue from a fixed pool.
 * AddBackgroundDownLoad fills a group, and StartDownLoadGroup pairs waiting groups, oldest first,
 * with idle queues. There is no single current group: the callbacks reach theirs through the
 * queue's group field. When a group ends, its queue goes back to the idle list and the next group
 * starts. _allQueue holds the whole pool, _downQueue only the idle part.
 */
#include "client/update/groups/mul_down_load_res_component.h"

#include <algorithm>

#include "client/core/events/event_manager.h"
#include "client/update/groups/down_load_res_component.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view kErrorPrefix = "MulDown动态资源下载失败：error:";

using GroupRef = Engine::Ref<DownLoadResVOGroup>;

}  // namespace

MulDownLoadResComponent::MulDownLoadResComponent(std::int32_t maxQueue) : _maxQueue(maxQueue) {
    for (std::int32_t i = 0; i < _maxQueue; ++i) {
        auto queue = Engine::MakeRef<DownQueuest>();
        // Each queue loads one file at a time, so the pool size is the limit: with maxQueue 3, at
        // most three files of three groups load at once.
        queue->MAX_LOAD_REQUEST = 1;
        queue->isDynamicRes = false;
        _allQueue.push_back(queue);
        _downQueue.push_back(queue);
    }
}

MulDownLoadResComponent::~MulDownLoadResComponent() {
    for (const auto& queue : _allQueue) queue->ClearAll();
}

// Null when the queue has no group or one of another type, so callers must check the result.
DownLoadResVOGroup* MulDownLoadResComponent::RunningGroup(const DownQueuest& queue) {
    return dynamic_cast<DownLoadResVOGroup*>(queue.group.get());
}

GroupRef MulDownLoadResComponent::GroupOf(const std::string& path, std::int32_t index) {
    // Running groups are searched first, so another request for a path in progress joins that
    // group and does not queue a second one.
    for (const auto& queue : _allQueue) {
        if (DownLoadResVOGroup* running = RunningGroup(*queue); running && running->pathName == path)
            return GroupRef(running);
    }
    for (const GroupRef& waiting : _waitDownLoadGroup) {
        if (waiting->pathName == path) return waiting;
    }
    GroupRef group = Engine::MakeRef<DownLoadResVOGroup>();
    group->pathName = path;
    group->isBackground = true;
    group->errorRetryTime = 0;
    group->sortIndex = index;
    // New groups go to the end whatever their index, which is only stored.
    _waitDownLoadGroup.push_back(group);
    return group;
}

bool MulDownLoadResComponent::AddBackgroundDownLoad(const std::string& srcPathName, const ResVORef& resVO,
                                                    const std::vector<std::string>& dps, const AssetCallback& action,
                                                    const Engine::Value& parm, bool isABPackage,
                                                    std::int32_t backgrounpIndex) {
    if (!resVO) return false;
    const GroupRef group = CollectMissingFiles(resVO, dps, [&] { return GroupOf(srcPathName, backgrounpIndex); });
    if (!group) return false;
    group->actions.push_back(action);
    group->parms.push_back(parm);
    group->isABPackage = isABPackage;
    // Without an idle queue this does nothing, and the group waits until one is returned.
    StartDownLoadGroup();
    return true;
}

void MulDownLoadResComponent::StartDownLoadGroup() {
    // The count is taken once to bound the loop, while both lists are checked again on each pass
    // because a callback during a start may change them. Two idle queues and five waiting groups
    // give two starts, and three groups stay.
    const std::size_t idle = _downQueue.size();
    Engine::Handle<MulDownLoadResComponent> self(this);
    for (std::size_t i = 0; i < idle && !_waitDownLoadGroup.empty() && !_downQueue.empty(); ++i) {
        const GroupRef group = _waitDownLoadGroup.front();
        // Group and queue both leave their lists before the start, so a nested call cannot hand
        // out either of them again.
        _waitDownLoadGroup.erase(_waitDownLoadGroup.begin());
        const Engine::Ref<DownQueuest> queue = _downQueue.front();
        _downQueue.pop_front();
        queue->Init();
        // Set before the start, since the callbacks find their group only through the queue.
        queue->group = group;
        queue->OnStartDownAssets(group->downLoadMap,
                                 DownCompleteBack([self](ResCompleteVO* record, DownRequest* request) {
                                     if (MulDownLoadResComponent* component = self.get())
                                         component->OnDownComplete(record, request);
                                 }),
                                 DownProgressBack([self](DownRequest* request, float progress, std::int32_t) {
                                     if (MulDownLoadResComponent* component = self.get())
                                         component->OnDownProcess(request, progress);
                                 }),
                                 DownErrorBack([self](DownRequest* request, RequestErorr* error) {
                                     if (MulDownLoadResComponent* component = self.get())
                                         component->OnDownError(request, error);
                                 }));
    }
}

void MulDownLoadResComponent::StopLoadAsset(const std::string& path) {
    const auto forget = [&](DownLoadResVOGroup& group) {
        if (group.pathName != path) return;
        group.actions.clear();
        group.parms.clear();
    };
    for (const GroupRef& group : _waitDownLoadGroup) forget(*group);
    for (const auto& queue : _allQueue) {
        if (DownLoadResVOGroup* running = RunningGroup(*queue)) forget(*running);
    }
}

void MulDownLoadResComponent::ReturnQueue(const Engine::Ref<DownQueuest>& queue) {
    queue->Init();
    // A listener may have called Clear, which already puts every queue back. A queue listed twice
    // would be given two groups at once.
    if (std::find(_downQueue.begin(), _downQueue.end(), queue) == _downQueue.end()) _downQueue.push_back(queue);
}

void MulDownLoadResComponent::Clear() {
    _waitDownLoadGroup.clear();
    // The idle list is rebuilt from the whole pool, so each queue is in it exactly once, whether
    // it was running or not.
    _downQueue.clear();
    for (const auto& queue : _allQueue) {
        queue->ClearAll();
        _downQueue.push_back(queue);
    }
}

void MulDownLoadResComponent::OnDownProcess(DownRequest* request, float progress) {
    if (!request || !request->resVO) return;
    DownQueuest* queue = request->parent.get();
    DownLoadResVOGroup* group = queue ? RunningGroup(*queue) : nullptr;
    if (!group) return;
    // A listener may call Clear during the event, and the queue's reference could be the last one.
    const GroupRef hold(group);
    group->progressMap.map.Set(request->resVO->name, progress);
    EventManager::instance().SendEvent(group->progressEventName(), DownloadEventInstance(),
                                       {Engine::Value(group->pathName), Engine::Value(group->curProgress()),
                                        Engine::Value(group->totalSize()), Engine::Value(curDownType)});
}

void MulDownLoadResComponent::OnDownComplete(ResCompleteVO* record, DownRequest* request) {
    if (request && request->resVO) request->resVO->ClearRealPathCache();
    if (!record || !record->isEnd || !record->downQueue) return;
    const Engine::Ref<DownQueuest> queue = record->downQueue;
    DownLoadResVOGroup* running = RunningGroup(*queue);
    if (!running) return;
    const GroupRef group(running);
    Engine::Ref<MulDownLoadResComponent> hold(this);
    const Engine::Value last = request ? Engine::Value(request->resVO) : Engine::Value();
    EventManager::instance().SendEvent(
        group->completeEventName(), DownloadEventInstance(),
        {Engine::Value(group->pathName), last, Engine::Value(false), Engine::Value(curDownType)});
    // The queue is returned before the start so that the next waiting group can use it; the
    // callback runs last, when that group may already be loading.
    ReturnQueue(queue);
    StartDownLoadGroup();
    if (onGroupLoadComplete) onGroupLoadComplete(*this, *group);
}

void MulDownLoadResComponent::OnDownError(DownRequest* request, RequestErorr* error) {
    // The request is required here, because its parent is the only way to the queue and the group
    // that failed.
    if (!error || !request) return;
    const Engine::Ref<DownQueuest> queue(request->parent.get());
    DownLoadResVOGroup* running = queue ? RunningGroup(*queue) : nullptr;
    if (!running) return;
    const GroupRef group(running);
    Engine::Ref<MulDownLoadResComponent> hold(this);
    const Engine::Ref<DownRequest> keptRequest(request);
    auto message = Engine::MakeRef<AsynErrorVO>();
    message->msg = ReportGroupFileError(kErrorPrefix, request, *error);
    // GroupOf sets the retry count to 0, so with that value the first error is final. Only a group
    // given a higher count is queued again, and a time-out cancels that too.
    if (error->isOverTime) group->errorRetryTime = 0;
    const bool forGood = group->errorRetryTime <= 0;
    if (forGood) {
        EventManager::instance().SendEvent(group->errorEventName(), DownloadEventInstance(),
                                           {Engine::Value(group->pathName), Engine::Value(request->resVO),
                                            Engine::Value(message), Engine::Value(curDownType)});
    } else {
        --group->errorRetryTime;
        _waitDownLoadGroup.push_back(group);
    }
    // Clears what is left of the failed group before the queue is offered to the next one.
    queue->ClearAll();
    ReturnQueue(queue);
    StartDownLoadGroup();
    if (onGroupLoadError) onGroupLoadError(*this, forGood ? group.get() : nullptr);
}

}  // namespace GameFrameWork
