#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/update/download/down_queuest.h"
#include "client/update/groups/down_load_res_vo_group.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Downloads atlas groups, several at once: each of its queues takes one group and fetches one file at a time.
/// Groups run in arrival order; a request joins the group of its path whether it waits or downloads. A group fails
/// at its first error. Its events are those of `DownLoadResComponent`, with the download type 3. Main thread.
class MulDownLoadResComponent final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<MulDownLoadResComponent>& type);

    using GroupCompleteBack = std::function<void(MulDownLoadResComponent&, DownLoadResVOGroup&)>;
    /// The group that failed for good, or null when it was put back for another try.
    using GroupErrorBack = std::function<void(MulDownLoadResComponent&, DownLoadResVOGroup* failed)>;

    /// `maxQueue` queues, all idle.
    explicit MulDownLoadResComponent(std::int32_t maxQueue = 6);
    ~MulDownLoadResComponent() override;

    GroupCompleteBack onGroupLoadComplete;
    GroupErrorBack onGroupLoadError;
    std::int32_t curDownType = 3;

    bool AddBackgroundDownLoad(const std::string& srcPathName, const ResVORef& resVO,
                               const std::vector<std::string>& dps, const AssetCallback& action,
                               const Engine::Value& parm, bool isABPackage, std::int32_t backgrounpIndex);
    /// Gives waiting groups to idle queues.
    void StartDownLoadGroup();
    /// Forgets the requesters of the path's groups, waiting or downloading; the files still download.
    void StopLoadAsset(const std::string& path);
    /// Stops every queue and forgets every group.
    void Clear();

    std::int32_t maxQueue() const { return _maxQueue; }
    std::int32_t idleQueues() const { return static_cast<std::int32_t>(_downQueue.size()); }
    const std::vector<Engine::Ref<DownLoadResVOGroup>>& waitDownLoadGroup() const { return _waitDownLoadGroup; }

private:
    Engine::Ref<DownLoadResVOGroup> GroupOf(const std::string& path, std::int32_t index);
    static DownLoadResVOGroup* RunningGroup(const DownQueuest& queue);
    void ReturnQueue(const Engine::Ref<DownQueuest>& queue);

    void OnDownProcess(DownRequest* request, float progress);
    void OnDownComplete(ResCompleteVO* record, DownRequest* request);
    void OnDownError(DownRequest* request, RequestErorr* error);

    std::int32_t _maxQueue;
    std::deque<Engine::Ref<DownQueuest>> _downQueue;  // Idle.
    std::vector<Engine::Ref<DownQueuest>> _allQueue;
    std::vector<Engine::Ref<DownLoadResVOGroup>> _waitDownLoadGroup;
};

}  // namespace GameFrameWork
