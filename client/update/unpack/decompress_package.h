#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/update/version/decompress_package_file_manager.h"
#include "client/update/version/version_list.h"
#include "engine/base/object.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Unpacks the install package's LZMA archives into persistent storage on the first run (and after a repair):
/// copies each archive out of the package, decodes it on pool workers into its body, splits the body into bundle
/// files at their persistent places, and at the end writes "VersionTime.txt", "Version.txt" and, last of all, the
/// done marker "PackageVersion.txt". Until that marker names every member, the next start unpacks again, so a run
/// cut short at any moment recovers by itself.
///
/// A component of the boot scene; the scripts start it with `DoDecompress`, passing the continuation of the boot.
/// The state machine, events, alerts and version files are the main thread's; workers touch only plain job data,
/// their own files and the synchronized queues.
class DecompressPackage final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<DecompressPackage>& type);
    using CallBack = Engine::Delegate<void()>;

    /// Progress of one archive job: decoding is the first 70 %, splitting the rest. Written by its worker, read by
    /// the main thread.
    class LzmaProgress {
    public:
        std::atomic<std::int64_t> totalInSzie{0};  ///< Archive bytes while decoding, members while splitting.
        std::int32_t state() const { return _state; }
        /// Also sets the progress to 0.
        void SetState(std::int32_t state);
        float progress() const;
        /// The decoder's report: `inSize` bytes read so far.
        void SetProgress(std::int64_t inSize, std::int64_t outSize);
        void SetFraction(float fraction) { _progress = fraction; }
        void DoFinish() {}

    private:
        std::atomic<std::int32_t> _state{0};
        std::atomic<float> _progress{0};
    };

    static constexpr std::int32_t STATE_NONE = -1;
    static constexpr std::int32_t STATE_COPY_STREAMING_BEGIN = 0;
    static constexpr std::int32_t STATE_COPY_STREAMING_END = 1;
    static constexpr std::int32_t STATE_LZMA_BEGIN = 2;
    static constexpr std::int32_t STATE_LZMA_END = 3;
    static constexpr std::int32_t STATE_COPY_STREAMING_ERROR = -11;
    static constexpr std::int32_t STATE_LZMA_ERROR = -21;
    static constexpr std::int32_t STATE_DECOMPRESS_ERROR = -31;
    static constexpr const char* LZMA_NAME = "ABAsset.pkglzma";
    static constexpr const char* PACKAGE_NAME = "ABAsset.pkg";
    static constexpr const char* PACKAGE_VERSION = "PackageVersion.txt";
    static constexpr std::int64_t minFreeSpace = 262144000;  ///< Bytes below which nothing starts (250 MiB).
    static constexpr std::size_t splitBuffer = 1048576;      ///< Bytes per piece when splitting.

    static inline Engine::Handle<DecompressPackage> instance;  ///< The component created last.

    /// Starts the unpacking, or calls back at once when nothing is packed or everything is unpacked. A second call
    /// on the same component is ignored.
    void DoDecompress(CallBack callBack);
    /// Deletes the leftover bodies "ABAsset.pkg_0" to "_99" under the persistent root.
    static void DelAllCopyFile();
    bool diskFull() const;
    /// Calls back and closes the alert.
    void AllDoComplete();
    /// Queues an error text for the telemetry reporter; any thread.
    void UpLoadErrorMessage(const std::string& message);
    /// Upper-case hex; "" (with an error text queued) when the file cannot be read.
    std::string GetFileMd5(const std::string& path);
    /// The text built into the app for a key.
    static std::string GetLanguageText(const std::string& key);

    /// Jobs at once for the free bytes and processor count: 1 below 600 MiB, 2 below 900 MiB, else the processors
    /// within 2 to 4.
    static std::int32_t MaxThreadFor(std::int64_t freeBytes, std::int32_t processors);
    /// The members already unpacked, as "PackageVersion.txt" lists them; empty when missing or unreadable.
    static Engine::OrderedMap<std::string, GameVersionABVO> InitPackageVersion();

    std::int32_t state() const;
    std::int32_t maxThread() const { return _maxThread; }
    std::int32_t tryMaxCount() const { return _tryMaxCount; }
    /// 0.01 plus the jobs' progress over the archive count: what the decoding phase reports.
    float DecodeProgress() const;

    /// One member as a job sees it.
    struct Member {
        std::string key;       ///< The bundle path.
        std::string fileName;  ///< Its bundle file name; empty when the package's list lacks it.
        std::string target;    ///< Its persistent path.
        std::int64_t startIndex = 0;
        std::int64_t length = 0;
    };
    /// What one worker does for one archive, on the caller's thread: decodes `inFile` into `bodyPath`, checks the
    /// body's length and splits it into `members` (in offset order), deleting the archive and the body as it goes.
    /// Tried once, without the workers' retries. 0, or the error state; the texts it reports go to `errors`.
    static std::int32_t UnpackArchive(const std::string& inFile, const std::string& bodyPath, std::int64_t bodyLength,
                                      const std::vector<Member>& members, std::vector<std::string>& errors);

    struct Shared;  // What the workers share with the component.

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void LoadPackage(std::int32_t count);
    void LzmaPackage();
    void TakeCopyResult(const std::string& text);
    void TakeJobResult();
    void WritePackageVersionTxt();
    void CallAlertWindow(const std::string& content, const std::string& parameter);
    void SendRecord(const char* type, const char* key, const Engine::Value& value);
    void SendProgress(std::int32_t type, float value, bool preReady);
    void SendTips(const std::string& text);
    std::string TipsText() const;
    void FlushErrors();

    CallBack _callBack;
    std::int32_t _state = STATE_NONE;
    std::int32_t _tryCount = 0;
    std::int32_t _packageCount = 0;
    std::int32_t _tryMaxCount = 0;
    std::int32_t _hasCopyCount = 0;
    std::vector<Engine::Ref<DecompressPackageBigInfo>> _copyList, _copyNowList;
    std::vector<Engine::Ref<DecompressPackageBigInfo>> _lzmaList, _lzmaNowList;
    std::vector<std::shared_ptr<LzmaProgress>> _lzmaProgressList;  // Each also held by its job.
    std::int32_t _hasLzmaCount = 0;
    std::int32_t _maxThread = 4;
    std::int64_t _startTime = 0;  // Ticks of 100 ns.
    float _copyDelay = -1;        // Seconds until the first copies; below 0 when none is waiting.
    bool _alerted = false;        // An error state has shown its alert and sent its report.
    Engine::OrderedMap<std::string, GameVersionABVO> _packageDict;
    std::shared_ptr<Shared> _shared;
};

}  // namespace GameFrameWork
