#pragma once

#include <cstdint>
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

/// Downloads the files an asset request is missing, one group at a time, through its own download queue.
///
/// Three of them (front, back, big back) share one waiting list of groups: front groups are the newest first,
/// background groups sorted by their index. A front group gets one more whole try after a failure that was not a
/// time-out; any other group fails at its first error. Progress, completion and failure go out on the event bus as
/// "DYNAMIC_RES_DOWN_LOAD_PROGRESS_", "..._COMPLETE_" and "..._ERROR_" + the group's path, with the resource
/// manager as the instance. While any of them loads, the background downloader throttles itself. Main thread.
class DownLoadResComponent final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DownLoadResComponent>& type);

    enum class DownLoadType { front = 0, back = 1, big_back = 2, atlas = 3 };
    static constexpr std::int32_t BIG_BACK_INDEX = 999;
    static constexpr std::int32_t ATLAS_BACK_INDEX = 99999;

    using GroupCompleteBack = std::function<void(DownLoadResComponent&, DownLoadResVOGroup&)>;
    /// The group that failed for good, or null when it was put back for another try.
    using GroupErrorBack = std::function<void(DownLoadResComponent&, DownLoadResVOGroup* failed)>;
    using ResExcludeCheck = std::function<bool(DownLoadResComponent&, const ResVORef&)>;

    explicit DownLoadResComponent(DownLoadType type = DownLoadType::front) : _curDownLoadType(type) {}
    ~DownLoadResComponent() override;

    GroupCompleteBack onGroupLoadComplete;  ///< After the group's completion event.
    GroupErrorBack onGroupLoadError;        ///< After a group failed or was put back for its retry.
    ResExcludeCheck onCheckResExclude;      ///< Whether another component already fetches a file.
    std::int32_t parallelRequests = 1;      ///< Files at once, handed to the queue when it is made.

    /// A front request: the missing files of `resVO` and of its dependencies `dps` (manifest names) go into the
    /// group of `srcPathName`, with the requester's callback. False when nothing is missing: nothing is queued.
    bool AddDynamicDownLoad(const std::string& srcPathName, const ResVORef& resVO, const std::vector<std::string>& dps,
                            const AssetCallback& action, const Engine::Value& parm, bool isABPackage);
    /// A back or big-back request, placed by `backgrounpIndex`.
    bool AddBackgroundDownLoad(const std::string& srcPathName, const ResVORef& resVO,
                               const std::vector<std::string>& dps, const AssetCallback& action,
                               const Engine::Value& parm, bool isABPackage, std::int32_t backgrounpIndex);
    /// Starts the first waiting group of this component's type unless one is loading.
    void StartDownLoadGroup();
    /// True, with the group's progress and bytes, when the current group is the one of `path`.
    bool GetPathIsDown(const std::string& path, float& progress, std::int32_t& totalSize);
    /// A waiting group of the shared list is the one of `path`.
    static bool GetPathInWatiingDown(const std::string& path);
    /// Forgets the requesters of the path's waiting and current groups; the files still download.
    void StopLoadAsset(const std::string& path);
    /// Whether the current group fetches that file (and, with `isCheckLoading`, the component loads).
    bool IsLoadingRes(const ResVORef& resVO, bool isCheckLoading) const;
    /// Stops the current group and forgets it. The shared waiting list is left to `ClearWaiting`.
    void Clear();
    /// Empties the shared waiting list.
    static void ClearWaiting();

    bool isLoading() const { return _isLoading; }
    DownLoadType curDownLoadType() const { return _curDownLoadType; }
    /// Made on first use.
    const Engine::Ref<DownQueuest>& downQueuest();
    const Engine::Ref<DownLoadResVOGroup>& curDownLoadGroup() const { return _curDownLoadGroup; }
    static const std::vector<Engine::Ref<DownLoadResVOGroup>>& waitDownLoadGroup() { return _waitDownLoadGroup; }

    /// Another component that is told of the progress of the file they share.
    Engine::Handle<DownLoadResComponent> linkComponent;

private:
    Engine::Ref<DownLoadResVOGroup> InitDownLoadResVOGroup(const std::string& path);
    Engine::Ref<DownLoadResVOGroup> InitDownLoadResVOGroupBackground(const std::string& path, std::int32_t index);
    bool Fits(const DownLoadResVOGroup& group) const;
    void LogGroups() const;

    void OnDownProcess(DownRequest* request, float progress);
    void OnDownComplete(ResCompleteVO* record, DownRequest* request);
    void OnDownError(DownRequest* request, RequestErorr* error);
    void SendProgress(DownLoadResVOGroup& group);

    Engine::Ref<DownQueuest> _downQueuest;
    Engine::Ref<DownLoadResVOGroup> _curDownLoadGroup;
    bool _isLoading = false;
    DownLoadType _curDownLoadType;

    static inline std::vector<Engine::Ref<DownLoadResVOGroup>> _waitDownLoadGroup;
};

/// Collects into a group the files of `resVO` and of `dps` that are neither loaded nor on disk, asking `groupOf`
/// for the group the first time one is missing; null when nothing was. Shared by the download components.
Engine::Ref<DownLoadResVOGroup> CollectMissingFiles(const ResVORef& resVO, const std::vector<std::string>& dps,
                                                    const std::function<Engine::Ref<DownLoadResVOGroup>()>& groupOf);

/// The error text, telemetry record and info log of a failed group file; returns the text.
std::string ReportGroupFileError(std::string_view prefix, DownRequest* request, const RequestErorr& error);

/// The resource manager as the instance of the download events.
Engine::Value DownloadEventInstance();

}  // namespace GameFrameWork
