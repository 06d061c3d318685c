#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/assets/loading/version_seam.h"
#include "client/update/http/request_erorr.h"
#include "engine/base/bytes.h"
#include "engine/base/sync_queue.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

class FileHandleVO;
class DynamicDownVO;

using FileCompleteBack = Engine::Delegate<void(std::string, ResVORef)>;
using FileErrorBack = Engine::Delegate<void(std::string, Engine::Ref<FileHandleVO>)>;

/// One job of the file writer.
class FileHandleVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<FileHandleVO>& type);

    std::optional<Engine::Bytes> srcData;
    std::string srcFileName;  ///< Below the save folder; first argument of both callbacks.
    ResVORef resVO;
    bool isDecompressOk = true;
    bool isWriteVersionNow = false;
    std::string streamingFilePath;   ///< Install file to read from.
    std::string persistentFilePath;  ///< Full path of a temporary file to read from.
    std::string saveFilePath = "ABAsset";
    bool isDynamicRes = false;  ///< On-demand: the version model is not touched.
    FileErrorBack fileErrorBack;
    FileCompleteBack fileCompleteBack;
    RequestErorr requestError;
    bool isCopyFile = false;

    /// Which install-copy list the job came from, if any.
    enum class CopyList { none, bundles, looseFiles };
    CopyList copyList = CopyList::none;

    std::string errorText() const { return requestError.otherErorr; }
};

/// Declared beside the writer; nothing uses it.
struct CompressData {
    std::int32_t byteLen = 0;
    std::string path;
    std::int32_t index = 0;
    ResVORef resVO;
};

/// Writes downloaded and copied files into persistent storage on a worker thread: each file's MD5 is checked
/// against its record, the file written, entered in the Version.txt model and the model saved; the caller's
/// callback runs on the main thread. Lives on the scene object "ResCompress", made on first use and gone after about
/// 300 s without work.
class DecompressionAndWriteFileUtil final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<DecompressionAndWriteFileUtil>& type);

    static constexpr std::int32_t MAX_IDLE_PASSES = 3000;
    static constexpr auto IDLE_SLEEP = std::chrono::milliseconds(100);

    /// The component, made when there is none.
    static DecompressionAndWriteFileUtil* instance();
    static void CreatUtilObj();
    static void DestoryUtilObj();
    static bool exists() { return _instance != nullptr; }

    ~DecompressionAndWriteFileUtil() override;

    void AddDecompressFile(Engine::Bytes srcData, const ResVORef& resVO, bool isWriteVersionNow,
                           const FileCompleteBack& completeback, const FileErrorBack& errorback, bool isZip,
                           bool isDynamicRes);
    /// One job per file of a finished background download that was not present already, read from its
    /// temporary file.
    void CopyDecompressFile(DynamicDownVO& downVO, bool isWriteVersionNow, bool isDynamicRes,
                            const FileCompleteBack& completeBack, const FileErrorBack& errorBack);
    void AddVersionSave(std::string versionString) { _saveVersionList.Push(std::move(versionString)); }
    void AddResVOAndWriteFile(const ResVORef& resVO);
    /// A job whose bytes are the built-in text asset at `resourceFilePath`.
    void AddDecompressFile(const std::string& resourceFilePath, const std::string& fileName, const ResVORef& resVO,
                           bool isWriteVersionNow, const FileCompleteBack& completeback);
    /// Makes the folder at once; the job has no record, so it writes nothing and calls nothing back.
    void AddCustomDecompressFile(Engine::Bytes srcData, const std::string& filePath, const std::string& fileName,
                                 const FileCompleteBack& completeback);
    /// Install copies of bundles.
    void AddDecompressFile(const ResVORef& resVO, const FileCompleteBack& completeBack);
    void AddDecompressFile(const ResVORef& resVO, bool isWriteVersionNow, const FileCompleteBack& completeBack,
                           const FileErrorBack& errorBack);
    /// Install copy of a loose file; started at once when `rightNowNext` or when none waits.
    void AddCustomWWWDecompressFile(const ResVORef& resVO, bool isWriteVersionNow, const FileCompleteBack& completeBack,
                                    const FileErrorBack& errorBack, bool rightNowNext);
    void StopDecompressionThread();
    bool AndroidAsstCopy() const { return true; }

    /// The job of a record: a bundle below "ABAsset/<length folder>", a loose file at its own path.
    static Engine::Ref<FileHandleVO> CreateFileVO(const ResVORef& resVO, bool isWriteVersionNow,
                                                  const FileCompleteBack& completeBack, const FileErrorBack& errorBack);

    std::int32_t idleCount() const { return _destoryTimeCount; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { StopDecompressionThread(); }

    void Loop(std::stop_token stop);
    void Handle(FileHandleVO& job);
    void EnterRecord(const ResVO& resVO, bool isWriteVersionNow);
    /// Waits, frame by frame, until the platform has read the job's install file (main thread).
    void AwaitInstallFile(const Engine::Ref<FileHandleVO>& job);
    void PollInstallReads();
    /// Hands the bytes of a read install file to the worker, or fails the job.
    void ReadInstallFile(const Engine::Ref<FileHandleVO>& job, bool missing);
    void StartBundleCopy();
    void StartLooseCopy();
    bool Idle() const;

    std::jthread _thread;
    std::atomic<bool> _isThreadEnd{true};
    std::vector<Engine::Ref<FileHandleVO>> _wwwList;
    std::vector<Engine::Ref<FileHandleVO>> _customWWWList;
    bool _bundleCopying = false;                           // The first job of the bundle list is being copied.
    std::vector<Engine::Ref<FileHandleVO>> _installReads;  // Copies whose install file the platform is reading.
    // Reference counts are not atomic: the worker sees jobs and records by pointer only, and the main thread keeps
    // them alive until the worker hands them back.
    std::vector<Engine::Ref<FileHandleVO>> _jobsInHand;
    std::vector<ResVORef> _recordsInHand;
    Engine::SyncQueue<FileHandleVO*> _decompressionList;
    Engine::SyncQueue<FileHandleVO*> _callBackList;
    Engine::SyncQueue<std::string> _saveVersionList;
    Engine::SyncQueue<std::string> _logList;
    Engine::SyncQueue<const ResVO*> _resVOList;
    Engine::SyncQueue<const ResVO*> _resVODone;  // Handled records, with whether to refresh the configuration.
    Engine::SyncQueue<bool> _refreshList;

    static inline DecompressionAndWriteFileUtil* _instance = nullptr;
    static inline std::atomic<std::int32_t> _destoryTimeCount{0};
};

}  // namespace GameFrameWork
