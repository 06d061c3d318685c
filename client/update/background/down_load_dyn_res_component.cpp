/*
 * Pre-downloads a bundle with those of its dependencies that are not present, and turns each
 * outcome into an event. DownLoadAsset sorts out what is missing and either announces completion
 * at once or queues a task on DynamicDownManager, whose callbacks lead to OnComplete, OnProgress
 * and OnError. OnComplete passes the downloaded files to the file writer, whose answers arrive in
 * DecompressCallBack and DecompressErorr. Nothing is stored here between these calls: the task or
 * the file record carries what the next step needs.
 */
#include "client/update/background/down_load_dyn_res_component.h"

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/version_seam.h"
#include "client/assets/paths/type_ab.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/update/download/download_records.h"
#include "client/update/groups/down_load_res_component.h"
#include "client/update/groups/down_load_res_vo_group.h"
#include "engine/base/console.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view kNoRecord =
    "  == 找不到对应ab资源  通过ABAsset拿到的依赖 去版本号里面文件获取不到版本信息,请检查依赖信息是否和版本号匹配";

// A listener has to build the same text, prefix and then asset name, to receive the event.
std::string Named(std::string_view prefix, const std::string& path) { return std::string(prefix) + path; }

bool Present(const ResVORef& resVO) { return AssetManager::HasAB(resVO) || AssetManager::CheckResExists(resVO); }

}  // namespace

// A null record is ignored without any event.
void DownLoadDynResComponent::DownLoadAsset(const ResVORef& resVO, std::int32_t index) {
    if (!resVO) return;
    const bool mainPresent = Present(resVO);
    std::vector<ResVORef> missing;
    // A failed dependency lookup counts as no dependencies, so the bundle's own presence then
    // decides alone.
    const std::vector<std::string> dependencies =
        AssetManager::GetAllDependencies(resVO->dependencyPath()).value_or(std::vector<std::string>{});
    for (const std::string& dependency : dependencies) {
        const std::string bundle = PathData::GetBundleName(dependency);
        const ResVORef record = VersionLookup::current().GetGameResVOByGuid(bundle);
        // Without a version record there is no name, MD5 or path to download by, so the dependency
        // is skipped and does not hold up the others.
        if (!record) {
            LogManager::instance().LogWarning(bundle + std::string(kNoRecord));
            continue;
        }
        if (!Present(record)) missing.push_back(record);
    }
    // The main bundle is left out of `missing`, because AddData appends it itself. It is therefore
    // queued even when just a dependency is absent.
    if (mainPresent && missing.empty()) {
        EventManager::instance().SendEvent(Named(DownLoadResVOGroup::COMPLETE_EVENT, resVO->name),
                                           DownloadEventInstance(),
                                           {Engine::Value(resVO->name), Engine::Value(resVO), Engine::Value(true),
                                            Engine::Value(std::int32_t(1)), Engine::Value(true)});
        return;
    }
    DynamicDownManager::instance().AddData(
        resVO, missing, index,
        DynamicCompleteBack([](DynamicDownVO* task, std::string path) { OnComplete(task, path); }),
        DynamicProgressBack([](DynamicProgressVO* report) { OnProgress(report); }),
        DynamicErrorBack([](DynamicDownVO* task, RequestErorr* error) { OnError(task, error); }));
}

// Runs after the download succeeded, when the files still lie in the temporary folder. The event
// for them follows from the writer's answer, not from here.
void DownLoadDynResComponent::OnComplete(DynamicDownVO* task, const std::string&) {
    if (!task || !task->resVO) return;
    const bool allPresent = std::all_of(task->list.begin(), task->list.end(),
                                        [task](const ResVORef& file) { return task->IsPresent(*file); });
    if (allPresent) {
        // This event carries three values, while the ones sent from DownLoadAsset and
        // DecompressCallBack carry five.
        EventManager::instance().SendEvent(
            Named(DownLoadResVOGroup::COMPLETE_EVENT, task->resVO->name), DownloadEventInstance(),
            {Engine::Value(task->resVO->name), Engine::Value(task->resVO), Engine::Value(true)});
        return;
    }
    DecompressionAndWriteFileUtil::instance()->CopyDecompressFile(
        *task, false, true,
        FileCompleteBack([](std::string fileName, ResVORef resVO) { DecompressCallBack(fileName, resVO); }),
        FileErrorBack(
            [](std::string fileName, Engine::Ref<FileHandleVO> job) { DecompressErorr(fileName, job.get()); }));
}

// The event is named after the main asset, but its last value is the file just handled. The index
// counts from 0: a task of three files reports 0, 1 and 2 with a total of 3.
void DownLoadDynResComponent::OnProgress(DynamicProgressVO* report) {
    if (!report || !report->mainResVO) return;
    EventManager::instance().SendEvent(
        Named(DownLoadResVOGroup::PROGRESS_EVENT, report->mainResVO->name), DownloadEventInstance(),
        {Engine::Value(report->index), Engine::Value(report->total), Engine::Value(report->downResVO)});
}

// Takes a null `error` and leaves its text and address empty. The task's files that did arrive are
// not passed to the writer.
void DownLoadDynResComponent::OnError(DynamicDownVO* task, RequestErorr* error) {
    if (!task || !task->resVO) return;
    auto message = Engine::MakeRef<AsynErrorVO>();
    message->msg = "Dyn动态资源下载失败：error:" + (error ? error->error() : std::string()) +
                   ",name:" + task->resVO->name + ",url:" + (error ? error->fullUrl : std::string());
    LogManager::instance().LogInfo(message->msg);
    Engine::Console::Log(message->msg);
    EventManager::instance().SendEvent(
        Named(DownLoadResVOGroup::ERROR_EVENT, task->resVO->name), DownloadEventInstance(),
        {Engine::Value(task->resVO->name), Engine::Value(task->resVO), Engine::Value(message)});
}

void DownLoadDynResComponent::DecompressCallBack(const std::string&, const ResVORef& resVO) {
    if (!resVO) return;
    // Comes before the event, so that a listener asking for the path does not get one cached
    // before the file was written.
    resVO->ClearRealPathCache();
    EventManager::instance().SendEvent(Named(DownLoadResVOGroup::COMPLETE_EVENT, resVO->name), DownloadEventInstance(),
                                       {Engine::Value(resVO->name), Engine::Value(resVO), Engine::Value(true),
                                        Engine::Value(std::int32_t(1)), Engine::Value(true)});
}

// The third value here is false and the fourth the error text, whereas OnError sends a message
// object as its third.
void DownLoadDynResComponent::DecompressErorr(const std::string&, FileHandleVO* job) {
    if (!job || !job->resVO) return;
    const ResVORef resVO = job->resVO;
    EventManager::instance().SendEvent(
        Named(DownLoadResVOGroup::ERROR_EVENT, resVO->name), DownloadEventInstance(),
        {Engine::Value(resVO->name), Engine::Value(resVO), Engine::Value(false), Engine::Value(job->errorText())});
}

}  // namespace GameFrameWork
