#include "client/assets/writer/decompression_and_write_file_util.h"

#include "client/update/background/dynamic_down_manager.h"
#include "client/update/hot/res_update.h"

#include <algorithm>
#include <filesystem>

#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/core/log/log_manager.h"
#include "client/platform/facade/platform_manager.h"
#include "client/update/version/game_version.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view objectName = "ResCompress";

// The platform's answers for an install file it reads; anything else means the read goes on.
constexpr std::int32_t readReady = 1;
constexpr std::int32_t readMissing = -1;

std::int32_t InstallFileState(const std::string& path) {
    try {
        return PlatformManager::instance().CheckAssetHasLoad(path);
    } catch (const std::exception& error) {
        LogManager::instance().LogError(std::string("install file read: ") + error.what());
        return readMissing;
    }
}

std::optional<Engine::Bytes> InstallFileBytes(const std::string& path) {
    try {
        return PlatformManager::instance().GetAssetByte(path);
    } catch (const std::exception& error) {
        LogManager::instance().LogError(std::string("install file read: ") + error.what());
        return std::nullopt;
    }
}

void StartInstallRead(const std::string& path) {
    try {
        PlatformManager::instance().StartReadAssetFile(path);
    } catch (const std::exception& error) {
        LogManager::instance().LogError(std::string("install file read: ") + error.what());
    }
}

}  // namespace

DecompressionAndWriteFileUtil* DecompressionAndWriteFileUtil::instance() {
    if (!_instance) {
        _destoryTimeCount = 0;
        CreatUtilObj();
    }
    return _instance;
}

void DecompressionAndWriteFileUtil::CreatUtilObj() {
    if (_instance) return;
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(std::string(objectName));
    Engine::SceneObject::DontDestroyOnLoad(object.get());
    object->AddComponent<DecompressionAndWriteFileUtil>();
}

void DecompressionAndWriteFileUtil::DestoryUtilObj() {
    if (!_instance) return;
    DecompressionAndWriteFileUtil* component = _instance;
    _instance = nullptr;
    component->StopDecompressionThread();
    Engine::SceneObject::DestroyImmediate(component->object());
}

DecompressionAndWriteFileUtil::~DecompressionAndWriteFileUtil() {
    StopDecompressionThread();
    if (_instance == this) _instance = nullptr;
}

void DecompressionAndWriteFileUtil::OnCreate() {
    if (!_instance) _instance = this;
    _isThreadEnd = false;
    _thread = std::jthread([this](std::stop_token stop) { Loop(stop); });
}

void DecompressionAndWriteFileUtil::OnDestroy() {
    StopDecompressionThread();
    if (_instance == this) _instance = nullptr;
}

void DecompressionAndWriteFileUtil::StopDecompressionThread() {
    _isThreadEnd = true;
    if (_thread.joinable()) {
        _thread.request_stop();
        // Joined so that no worker outlives the component; the loop leaves at its next test.
        _thread.join();
    }
}

Engine::Ref<FileHandleVO> DecompressionAndWriteFileUtil::CreateFileVO(const ResVORef& resVO, bool isWriteVersionNow,
                                                                      const FileCompleteBack& completeBack,
                                                                      const FileErrorBack& errorBack) {
    // Refused before any job is queued: no callback is owed.
    if (!resVO) throw Engine::Error("a file job needs the resource it copies");
    auto job = Engine::MakeRef<FileHandleVO>();
    if (resVO->isCustomAsset) {
        job->streamingFilePath = resVO->name;
        job->saveFilePath = "";
        job->srcFileName = resVO->name;
    } else {
        job->streamingFilePath = resVO->pathFile();
        job->saveFilePath = "ABAsset/" + ResVO::GetPersistentSavePathStatic(resVO->name);
        job->srcFileName = resVO->fileName;
    }
    job->resVO = resVO;
    job->isWriteVersionNow = isWriteVersionNow;
    job->fileCompleteBack = completeBack;
    job->fileErrorBack = errorBack;
    return job;
}

void DecompressionAndWriteFileUtil::AddDecompressFile(Engine::Bytes srcData, const ResVORef& resVO,
                                                      bool isWriteVersionNow, const FileCompleteBack& completeback,
                                                      const FileErrorBack& errorback, bool, bool isDynamicRes) {
    Engine::Ref<FileHandleVO> job = CreateFileVO(resVO, isWriteVersionNow, completeback, errorback);
    job->srcData = std::move(srcData);
    job->isDynamicRes = isDynamicRes;
    _jobsInHand.push_back(job);
    _decompressionList.Push(job.get());
}

void DecompressionAndWriteFileUtil::CopyDecompressFile(DynamicDownVO& downVO, bool isWriteVersionNow, bool isDynamicRes,
                                                       const FileCompleteBack& completeBack,
                                                       const FileErrorBack& errorBack) {
    for (const ResVORef& resVO : downVO.list) {
        if (!resVO || downVO.IsPresent(*resVO)) continue;
        Engine::Ref<FileHandleVO> job = CreateFileVO(resVO, isWriteVersionNow, completeBack, errorBack);
        job->persistentFilePath = DynamicDownVO::GetFileNameByResVO(*resVO);
        job->isDynamicRes = isDynamicRes;
        _jobsInHand.push_back(job);
        _decompressionList.Push(job.get());
    }
}

void DecompressionAndWriteFileUtil::AddResVOAndWriteFile(const ResVORef& resVO) {
    if (!resVO) return;
    _recordsInHand.push_back(resVO);
    _resVOList.Push(resVO.get());
}

void DecompressionAndWriteFileUtil::AddDecompressFile(const std::string& resourceFilePath, const std::string& fileName,
                                                      const ResVORef& resVO, bool isWriteVersionNow,
                                                      const FileCompleteBack& completeback) {
    auto job = Engine::MakeRef<FileHandleVO>();
    if (auto text = Engine::Resources::Load<Engine::TextAsset>(resourceFilePath)) job->srcData = text->bytes();
    job->srcFileName = fileName;
    job->resVO = resVO;
    job->isWriteVersionNow = isWriteVersionNow;
    job->fileCompleteBack = completeback;
    _jobsInHand.push_back(job);
    _decompressionList.Push(job.get());
}

void DecompressionAndWriteFileUtil::AddCustomDecompressFile(Engine::Bytes srcData, const std::string& filePath,
                                                            const std::string& fileName,
                                                            const FileCompleteBack& completeback) {
    if (!filePath.empty()) Engine::Files::MakeFolders(PersistentFileUtil::GetPersistentFilePath(filePath));
    auto job = Engine::MakeRef<FileHandleVO>();
    job->srcData = std::move(srcData);
    job->saveFilePath = filePath;
    job->srcFileName = fileName;
    job->fileCompleteBack = completeback;
    _jobsInHand.push_back(job);
    _decompressionList.Push(job.get());
}

void DecompressionAndWriteFileUtil::AddDecompressFile(const ResVORef& resVO, const FileCompleteBack& completeBack) {
    Engine::Ref<FileHandleVO> job = CreateFileVO(resVO, false, completeBack, nullptr);
    job->copyList = FileHandleVO::CopyList::bundles;
    _wwwList.push_back(job);
    StartBundleCopy();
}

void DecompressionAndWriteFileUtil::AddDecompressFile(const ResVORef& resVO, bool isWriteVersionNow,
                                                      const FileCompleteBack& completeBack,
                                                      const FileErrorBack& errorBack) {
    Engine::Ref<FileHandleVO> job = CreateFileVO(resVO, isWriteVersionNow, completeBack, errorBack);
    job->copyList = FileHandleVO::CopyList::bundles;
    if (_wwwList.empty()) StartInstallRead(job->streamingFilePath);
    _wwwList.push_back(job);
    StartBundleCopy();
}

void DecompressionAndWriteFileUtil::AddCustomWWWDecompressFile(const ResVORef& resVO, bool isWriteVersionNow,
                                                               const FileCompleteBack& completeBack,
                                                               const FileErrorBack& errorBack, bool rightNowNext) {
    const bool wasEmpty = _customWWWList.empty();
    Engine::Ref<FileHandleVO> job = CreateFileVO(resVO, isWriteVersionNow, completeBack, errorBack);
    job->copyList = FileHandleVO::CopyList::looseFiles;
    _customWWWList.push_back(job);
    if (rightNowNext || wasEmpty) StartLooseCopy();
}

void DecompressionAndWriteFileUtil::StartBundleCopy() {
    if (_bundleCopying || _wwwList.empty()) return;
    _bundleCopying = true;
    AwaitInstallFile(_wwwList.front());
}

void DecompressionAndWriteFileUtil::StartLooseCopy() {
    if (_customWWWList.empty()) return;
    const Engine::Ref<FileHandleVO> job = _customWWWList.front();
    _customWWWList.erase(_customWWWList.begin());
    StartInstallRead(job->streamingFilePath);
    AwaitInstallFile(job);
}

void DecompressionAndWriteFileUtil::AwaitInstallFile(const Engine::Ref<FileHandleVO>& job) {
    _installReads.push_back(job);
    PollInstallReads();
}

void DecompressionAndWriteFileUtil::PollInstallReads() {
    const std::vector<Engine::Ref<FileHandleVO>> reads = _installReads;  // Callbacks may start other reads.
    for (const Engine::Ref<FileHandleVO>& job : reads) {
        const std::int32_t state = InstallFileState(job->streamingFilePath);
        if (state != readReady && state != readMissing) continue;
        std::erase(_installReads, job);
        ReadInstallFile(job, state == readMissing);
    }
}

void DecompressionAndWriteFileUtil::ReadInstallFile(const Engine::Ref<FileHandleVO>& job, bool missing) {
    if (missing) {
        LogManager::instance().LogError("StreamingAsset不存在，文件地址：" + job->streamingFilePath + "  资源路径：" +
                                        job->resVO->name);
    }
    job->srcData = InstallFileBytes(job->streamingFilePath);
    if (job->srcData) {
        _jobsInHand.push_back(job);
        _decompressionList.Push(job.get());
        return;
    }
    LogManager::instance().LogError("Andorid Copy 加载asset的byte资源不存在 请检查： URL：" + job->streamingFilePath +
                                    ", Path：" + job->resVO->name);
    job->isDecompressOk = false;
    if (job->copyList == FileHandleVO::CopyList::looseFiles) {
        if (job->fileErrorBack) job->fileErrorBack(job->srcFileName, job);
        StartLooseCopy();
    } else {
        _jobsInHand.push_back(job);
        _callBackList.Push(job.get());
    }
}

void DecompressionAndWriteFileUtil::EnterRecord(const ResVO& resVO, bool isWriteVersionNow) {
    ResUpdate& model = ResUpdate::instance();
    if (resVO.isCustomAsset) {
        model.AddNotABResVO(resVO);
    } else {
        model.AddResVO(resVO);
        model.AddLanguageVO(resVO);
    }
    if (isWriteVersionNow) model.SaveVersionFile(true);
}

void DecompressionAndWriteFileUtil::Handle(FileHandleVO& job) {
    if (!job.persistentFilePath.empty()) job.srcData = Engine::Files::ReadBytes(job.persistentFilePath);
    if (!job.resVO) {
        job.isDecompressOk = false;
        return;
    }
    if (!job.srcData) throw Engine::Error("no bytes for {}", job.srcFileName);
    const std::string target = job.saveFilePath + "/" + job.srcFileName;
    const std::string md5 = MD5Util::GetMD5WithBytesThreadSafe(&*job.srcData);
    const auto fail = [&job, this](const std::string& text) {
        _logList.Push(text);
        job.isDecompressOk = false;
        job.requestError = RequestErorr("", text, "");
    };
    if (md5 != job.resVO->md5) {
        fail("解压线程 写入文件md5异常:" + job.srcFileName + ",下载文件的md5：" + md5 + ",版本文件的md5：" +
             job.resVO->md5);
        return;
    }
    std::string message;
    if (!PersistentFileUtil::WriteFile(target, *job.srcData, message)) {
        fail(std::string("解压线程 写入文件API失败: isCopyFile:") + (job.isCopyFile ? "True" : "False") +
             ",filePath:" + job.srcFileName + ",msg:" + message);
        return;
    }
    if (!job.isDynamicRes) EnterRecord(*job.resVO, job.isWriteVersionNow);
}

void DecompressionAndWriteFileUtil::Loop(std::stop_token stop) {
    while (!_isThreadEnd && !stop.stop_requested()) {
        if (std::optional<std::string> text = _saveVersionList.TryPop()) {
            _destoryTimeCount = 0;
            PersistentFileUtil::WriteFile("ABAsset/" + GameVersion::VERSION_NAME, *text);
            continue;
        }
        while (std::optional<FileHandleVO*> job = _decompressionList.TryPop()) {
            _destoryTimeCount = 0;
            try {
                Handle(**job);
            } catch (const std::exception& error) {
                _logList.Push(std::string("DecompressionAndWriteFileUtil:") + error.what() + "，堆栈：");
                (*job)->isDecompressOk = false;
            }
            _callBackList.Push(*job);
        }
        while (std::optional<const ResVO*> record = _resVOList.TryPop()) {
            _destoryTimeCount = 0;
            try {
                EnterRecord(**record, false);
                if ((*record)->_writeVersionNow) ResUpdate::instance().SaveVersionFile(true);
            } catch (const std::exception& error) {
                _logList.Push(std::string("DecompressionAndWriteFileUtil:") + error.what() + "，堆栈：");
            }
            _resVODone.Push(*record);
        }
        if (_callBackList.size() == 0) {
            ++_destoryTimeCount;
            std::this_thread::sleep_for(IDLE_SLEEP);
        }
    }
}

bool DecompressionAndWriteFileUtil::Idle() const {
    return _decompressionList.size() == 0 && _callBackList.size() == 0 && _saveVersionList.size() == 0 &&
           _logList.size() == 0 && _resVOList.size() == 0 && _resVODone.size() == 0 && _wwwList.empty() &&
           _customWWWList.empty() && _installReads.empty();
}

void DecompressionAndWriteFileUtil::OnUpdate() {
    PollInstallReads();
    while (std::optional<FileHandleVO*> done = _callBackList.TryPop()) {
        _destoryTimeCount = 0;
        const auto held = std::find_if(_jobsInHand.begin(), _jobsInHand.end(),
                                       [&](const Engine::Ref<FileHandleVO>& job) { return job.get() == *done; });
        if (held == _jobsInHand.end()) continue;
        const Engine::Ref<FileHandleVO> job = *held;
        _jobsInHand.erase(held);
        if (job->isDecompressOk) {
            if (job->fileCompleteBack) job->fileCompleteBack(job->srcFileName, job->resVO);
        } else if (job->fileErrorBack) {
            job->fileErrorBack(job->srcFileName, job);
        }
        // The next install copy of the job's list.
        if (job->copyList == FileHandleVO::CopyList::bundles) {
            if (!_wwwList.empty() && _wwwList.front() == job) _wwwList.erase(_wwwList.begin());
            _bundleCopying = false;
            StartBundleCopy();
        } else if (job->copyList == FileHandleVO::CopyList::looseFiles) {
            StartLooseCopy();
        }
    }
    while (std::optional<const ResVO*> record = _resVODone.TryPop()) {
        const auto held = std::find_if(_recordsInHand.begin(), _recordsInHand.end(),
                                       [&](const ResVORef& r) { return r.get() == *record; });
        if (held == _recordsInHand.end()) continue;
        const ResVORef kept = *held;
        _recordsInHand.erase(held);
        if (kept->isUpdateCurVersioConfig) ResUpdate::instance().UpdateCurVersioConfig();
    }
    while (std::optional<std::string> text = _logList.TryPop()) {
        _destoryTimeCount = 0;
        if (!text->empty()) LogManager::instance().LogWarning(*text);
    }
    if (_destoryTimeCount > MAX_IDLE_PASSES && Idle() && _jobsInHand.empty() && _recordsInHand.empty())
        DestoryUtilObj();
}

}  // namespace GameFrameWork
