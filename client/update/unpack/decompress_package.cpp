/*
 * Unpacks the archives shipped with the install into separate bundle files, and skips the work
 * when the done marker already covers the index. DoDecompress prepares a run, then OnUpdate drives
 * a state machine: archives are copied to persistent storage, decoded and split by pool jobs, and
 * finally the version files are written. Workers never touch the component; they share a Shared
 * block with it, which carries queued errors and results, the failure state and a stop flag. Work
 * moves through waiting lists into started lists, and each finished item starts the next, which
 * keeps the number in flight bounded. OnCreate must come first, because it creates the Shared
 * block.
 */
#include "client/update/unpack/decompress_package.h"

#include <lzma.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "client/assets/paths/type_ab.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/core/app/alert_action.h"
#include "client/core/app/game_alert.h"
#include "client/core/app/game_manager.h"
#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/update/hot/res_update.h"
#include "client/update/install/streaming_assets_copy_util.h"
#include "client/update/version/game_version.h"
#include "client/update/version/res_vo.h"
#include "engine/base/console.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/sync_queue.h"
#include "engine/base/thread_pool.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/system_info.h"
#include "engine/reflect/dictionary.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace GameFrameWork {

namespace fs = std::filesystem;

namespace {

// Sent as the first argument of the progress event, telling listeners which of the two phases the
// value that follows belongs to.
constexpr std::int32_t progressCopy = 6;
constexpr std::int32_t progressDecode = 7;
// DoDecompress loads this into _copyDelay and OnUpdate counts it down, so the first copies start a
// few updates after the run was prepared.
constexpr float copyDelaySeconds = 0.3f;
// Also the number of copies in flight from then on, because TakeCopyResult starts just one new
// copy for each one that succeeds.
constexpr std::int32_t firstCopies = 2;
// Checked with a greater-than before each attempt, so a member's file gets 11 failed creations
// before the split gives up.
constexpr std::int32_t maxCreateFailures = 10;
constexpr std::size_t errorsPerRecord = 10;
constexpr std::int64_t oneThreadBelow = 629145600;   // 600 MiB
constexpr std::int64_t twoThreadsBelow = 943718400;  // 900 MiB
constexpr auto retryWait = std::chrono::milliseconds(200);
// Size of the input buffer and of the output buffer, so each running decode holds two of these, 2
// MiB, besides the decoder's own memory.
constexpr std::size_t decodeChunk = 1048576;
// What the decoder may allocate, as for the engine's own LZMA reader: the packer's archives need a few MiB, and a
// damaged header must not make it ask for gigabytes.
constexpr std::uint64_t decoderMemoryLimit = std::uint64_t{256} << 20;
constexpr const char* progressEvent = "UPDATE_GAME_START_PROGRESS";
constexpr const char* tipsEvent = "UPDATE_GAME_START_PROGRESS_TIPS";

// Wall-clock time in units of 100 nanoseconds, so 10,000,000 of them make a second; OnUpdate
// divides by that number to report the duration.
std::int64_t NowTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
               .count() /
           100;
}

bool IsDiskFull(const std::string& text) { return PersistentFileUtil::IsDiskFull(text); }

// Name of the decoded body for an archive index, PACKAGE_NAME plus "_3" for index 3. LzmaPackage
// writes under this name and DelAllCopyFile deletes by it, so both must keep using this function.
std::string BodyName(std::int32_t index) {
    return std::string(DecompressPackage::PACKAGE_NAME) + "_" + std::to_string(index);
}

using MemberPlan = DecompressPackage::Member;

// What a worker hands back once its whole body is split. TakeJobResult turns the written pairs
// into lines of the done marker, so a pair may be added only after its file is complete.
struct JobResult {
    std::string archive;
    std::vector<std::pair<std::string, std::string>> written;  // (bundle path, file name)
    std::int32_t state = 0;
};

}  // namespace

// State common to the component and its jobs, held through shared_ptr so that a job can outlive
// the component. The flags are atomic and the queues are the only other traffic between threads.
struct DecompressPackage::Shared {
    Engine::SyncQueue<std::string> errors;
    Engine::SyncQueue<JobResult> results;
    std::atomic<bool> diskFull{false};
    std::atomic<std::int32_t> failedState{0};  // A worker's error state; 0 while none gave up.
    // Set once by OnDestroy and not cleared; jobs poll it between chunks, members and waiting
    // slices.
    std::atomic<bool> stop{false};
    // A plain integer, so it has to be set before the first job is submitted; DoDecompress and
    // UnpackArchive both do that.
    std::int32_t tryMaxCount = 0;
};

namespace {

// Everything a worker needs, gathered beforehand on the submitting thread, so that RunJob has no
// need of the component or of the index and version singletons.
struct Job {
    std::string archive;  // The archive's file name.
    std::string inFile, outPath;
    std::int64_t expectedLength = 0;  // Of the body.
    std::int64_t archiveLength = 0;
    std::vector<MemberPlan> members;  // In offset order.
    std::shared_ptr<DecompressPackage::LzmaProgress> progress;
    std::shared_ptr<DecompressPackage::Shared> shared;
};

// Sleeps for retryWait in ten slices of 20 ms rather than in one go, so a job that is waiting to
// retry notices stop within about one slice.
void Wait(const Job& job) {
    for (auto waited = std::chrono::milliseconds(0); waited < retryWait && !job.shared->stop;
         waited += std::chrono::milliseconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

/// Streams an LZMA-alone archive into its body file.
void DecodeArchive(const Job& job) {
    // Clears what an earlier, broken try may have left. A missing file is the normal case, hence
    // the ignored error code.
    std::error_code ignored;
    fs::remove(job.outPath, ignored);
    std::ifstream in(job.inFile, std::ios::binary);
    if (!in) throw Engine::Error("cannot open {}", job.inFile);
    std::ofstream out(job.outPath, std::ios::binary | std::ios::trunc);
    if (!out) throw Engine::Error("cannot create {}", job.outPath);
    // The total must be in place before the first SetProgress, which divides by it. SplitBody
    // later replaces it with the member count, so each retry has to set it again.
    job.progress->totalInSzie = job.archiveLength;
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, decoderMemoryLimit) != LZMA_OK)
        throw Engine::Error("cannot start the LZMA decoder");
    // Frees the decoder's memory on every way out, including the throws inside the loop.
    std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> guard(&stream, lzma_end);
    std::vector<std::uint8_t> input(decodeChunk), output(decodeChunk);
    std::int64_t read = 0;
    lzma_action action = LZMA_RUN;
    for (;;) {
        // Input is refilled only when the decoder has used it all; one chunk of input can fill the
        // output buffer many times over.
        if (stream.avail_in == 0 && action == LZMA_RUN) {
            in.read(reinterpret_cast<char*>(input.data()), static_cast<std::streamsize>(input.size()));
            stream.next_in = input.data();
            stream.avail_in = static_cast<std::size_t>(in.gcount());
            read += in.gcount();
            job.progress->SetProgress(read, 0);
            // A short read marks the end of the archive, and LZMA_FINISH tells the decoder that no
            // more input will come. If the size is an exact multiple of the chunk, the next read
            // returns 0 bytes and switches over then. A truncated archive thus ends in an error
            // instead of an endless loop.
            if (!in) action = LZMA_FINISH;
        }
        stream.next_out = output.data();
        stream.avail_out = output.size();
        const lzma_ret result = lzma_code(&stream, action);
        const std::size_t produced = output.size() - stream.avail_out;
        // Written before the result is looked at, because the call that returns LZMA_STREAM_END
        // may also have produced the last bytes.
        out.write(reinterpret_cast<const char*>(output.data()), static_cast<std::streamsize>(produced));
        if (!out) throw Engine::Error("cannot write {}", job.outPath);
        if (result == LZMA_STREAM_END) break;
        if (result == LZMA_MEMLIMIT_ERROR)
            throw Engine::Error("the archive {} asks for more than {} bytes of decoder memory", job.inFile,
                                decoderMemoryLimit);
        if (result != LZMA_OK)
            throw Engine::Error("the archive {} is damaged (LZMA error {})", job.inFile, int(result));
        // Leaves the decode by exception; RunJob sees the flag in its handler and returns without
        // reporting an error.
        if (job.shared->stop) throw Engine::Error("stopped");
    }
    // Closing flushes the last buffered bytes, so a write that fails only now, for instance on a
    // full disk, is still caught by the check below.
    out.close();
    if (!out) throw Engine::Error("cannot write {}", job.outPath);
}

/// Splits a decoded body into its members: 0, or the split error state.
std::int32_t SplitBody(const Job& job, JobResult& result) {
    // The body is read once from front to back without seeking, so members must be sorted and
    // packed without gaps. Failure stops at the first bad member and returns
    // STATE_DECOMPRESS_ERROR.
    DecompressPackage::Shared& shared = *job.shared;
    job.progress->SetState(1);
    // From here on the total counts members, not bytes; the fraction itself is set directly
    // through SetFraction.
    job.progress->totalInSzie = static_cast<std::int64_t>(job.members.size());
    std::ifstream body(job.outPath, std::ios::binary);
    std::error_code ignored;
    // If the size can't be read this becomes -1, and the range check below then rejects whichever
    // member comes first.
    const std::int64_t bodyLength = static_cast<std::int64_t>(fs::file_size(job.outPath, ignored));
    std::vector<char> buffer(DecompressPackage::splitBuffer);
    std::int32_t createFailures = 0;
    std::string creationErrors;
    bool failed = false;
    const auto fail = [&](const std::string& text) {
        shared.errors.Push(text);
        failed = true;
    };
    for (std::size_t i = 0; i < job.members.size() && !failed && !shared.stop; ++i) {
        const MemberPlan& member = job.members[i];
        try {
            // LzmaPackage leaves fileName empty when the version list has no entry for the bundle.
            // Without a name there is no target path, so the whole job fails.
            if (member.fileName.empty()) throw Engine::Error("the package's version list has no bundle {}", member.key);
            // A member must lie inside its body; an index that says otherwise would read past it or write garbage.
            if (member.startIndex < 0 || member.length < 0 || member.startIndex > bodyLength - member.length) {
                fail("fileName:" + member.key + ",超出所属文件的范围,所属的文件：" + job.outPath);
                break;
            }
            std::ofstream target;
            for (;;) {
                // Checked before each attempt, so the last failure's text is already part of
                // creationErrors when the collected messages are reported.
                if (createFailures > maxCreateFailures) {
                    fail("DecompressOneFile: 创建失败的次数过多 " + std::to_string(createFailures) +
                         ",errorMessage:" + creationErrors);
                    break;
                }
                try {
                    // An older file of the same name is removed first, and the folders are made on
                    // demand, since members may go to different folders.
                    fs::remove(member.target, ignored);
                    Engine::Files::MakeFolders(fs::path(member.target).parent_path());
                    target.open(member.target, std::ios::binary | std::ios::trunc);
                    if (!target) throw Engine::Error("cannot create {}", member.target);
                    break;
                } catch (const std::exception& error) {
                    const std::string text = std::string(error.what()) + "," + Engine::TraceOf(error);
                    // The text of the exception is the only hint of a full disk, so it is matched
                    // here; the flag later blocks further decode retries and adds a line to the
                    // alert.
                    if (IsDiskFull(text)) shared.diskFull = true;
                    creationErrors += "DecompressOneFile: 创建" + text + "    ---end";
                    Wait(job);
                    ++createFailures;
                }
            }
            if (failed) break;
            // The position after the previous member must be this member's start. If the first
            // member covers bytes 0 to 99, the second has to start at 100; otherwise its file
            // would get bytes that belong elsewhere.
            if (static_cast<std::int64_t>(body.tellg()) != member.startIndex) {
                fail("fileName:" + member.key + ",读取对应的头信息文件错误,所属的文件：" + job.outPath);
                break;
            }
            // Set before the member is copied, so with four members the first one already shows
            // 0.25 while it is being written.
            job.progress->SetFraction(static_cast<float>(i + 1) / static_cast<float>(job.members.size()));
            std::int64_t left = member.length, written = 0;
            while (left > 0) {
                const auto piece = static_cast<std::streamsize>(std::min<std::int64_t>(left, buffer.size()));
                body.read(buffer.data(), piece);
                const std::streamsize got = body.gcount();
                // The body ended early or a read failed; leaving with bytes still owed lets the
                // check after the loop report it.
                if (got <= 0) break;
                target.write(buffer.data(), got);
                left -= got;
                written += got;
            }
            if (left > 0) {
                fail("fileName:" + member.key + ",读取流文件错误,所属的文件：" + job.outPath);
                break;
            }
            target.close();
            // The close flushes, so a late write error shows up here. Since lengths are not
            // negative, -1 can't match and forces the mismatch report.
            if (!target) written = -1;
            if (written != member.length) {
                fail("length not Fit: fileName:" + member.key + ",ori length:" + std::to_string(member.length) +
                     ",now length:" + std::to_string(written) + ",所属的文件：" + job.outPath);
                break;
            }
            result.written.emplace_back(member.key, member.fileName);
        } catch (const std::exception& error) {
            const std::string text = std::string(error.what()) + "," + Engine::TraceOf(error);
            if (IsDiskFull(text)) shared.diskFull = true;
            shared.errors.Push("DecompressOneFile:" + text);
            failed = true;
        }
    }
    body.close();
    // The body file stays and no result is pushed, so members written before the failure never
    // reach the done marker.
    if (failed) return DecompressPackage::STATE_DECOMPRESS_ERROR;
    // A stopped run returns 0 as well, but pushes no result; RunJob returns in both cases.
    if (shared.stop) return 0;
    // The body is dropped before the result is published, so its space is free again by the time
    // the main thread starts the next archive.
    fs::remove(job.outPath, ignored);
    shared.results.Push(std::move(result));
    return 0;
}

/// One archive job on a worker: decode, check the length, split; retried while it may be.
void RunJob(const Job& job) {
    // Only a failed decode or a wrong body length leads to another try; a failed split ends the
    // job. A job that gives up sets failedState, which OnUpdate sees through state().
    DecompressPackage::Shared& shared = *job.shared;
    for (std::int32_t tryCount = 0; !shared.stop; ++tryCount) {
        job.progress->SetState(0);
        std::string exceptionText;
        std::int64_t decoded = -1;
        try {
            DecodeArchive(job);
            std::error_code ignored;
            decoded = static_cast<std::int64_t>(fs::file_size(job.outPath, ignored));
        } catch (const std::exception& error) {
            // An exception during shutdown is expected, as DecodeArchive throws on stop, and must
            // not be queued as a failure.
            if (shared.stop) return;
            const std::string text = std::string(error.what()) + "," + Engine::TraceOf(error);
            if (IsDiskFull(text)) {
                shared.diskFull = true;
            } else {
                exceptionText = "DecompressLZMAFile error : tryCount: " + std::to_string(tryCount) + "," + text +
                                ",inFile:" + job.inFile;
                // Reports only some of the repeated failures, so that a broken archive doesn't
                // flood the error queue; the final failure is reported further down.
                if (tryCount == 3 || tryCount == 6 || tryCount == 9) shared.errors.Push(exceptionText);
            }
        }
        std::int32_t split = 0;
        const bool lengthsMatch = decoded == job.expectedLength;
        if (lengthsMatch) {
            std::error_code ignored;
            // The archive is no longer needed once the body has its full length, and removing it
            // makes room for the members. It also means that a failed split can't be repeated from
            // the archive.
            fs::remove(job.inFile, ignored);
            JobResult result{job.archive, {}, 0};
            split = SplitBody(job, result);
            if (split == 0) return;
        }
        // The counter starts at 0 and the limit is inclusive: with tryMaxCount 12, tries 0 to 12
        // may be followed by another and try 13 is the last. A full disk seen by any job ends the
        // retries of all of them.
        if (split == 0 && tryCount <= shared.tryMaxCount && !shared.diskFull) {
            Wait(job);
            continue;
        }
        if (tryCount > shared.tryMaxCount) {
            if (!exceptionText.empty()) shared.errors.Push(exceptionText);
            shared.errors.Push(fs::path(job.outPath).filename().string() +
                               (lengthsMatch
                                    ? "解压散文件出现错误  进行尝试 第: " + std::to_string(tryCount) + "次重试"
                                    : "解压之后结果错误 长度 比对不一致 进行尝试 第: " + std::to_string(tryCount) +
                                          "次重试 目标的长度是：" + std::to_string(decoded) + ",库的长度：" +
                                          std::to_string(job.expectedLength)));
        }
        // Stored last, after the messages are queued, and replaces whatever another failing worker
        // stored. A split error is negative; anything else counts as a decode failure.
        shared.failedState =
            split < 0 ? DecompressPackage::STATE_DECOMPRESS_ERROR : DecompressPackage::STATE_LZMA_ERROR;
        return;
    }
}

}  // namespace

std::int32_t DecompressPackage::UnpackArchive(const std::string& inFile, const std::string& bodyPath,
                                              std::int64_t bodyLength, const std::vector<Member>& members,
                                              std::vector<std::string>& errors) {
    // Runs the same job as the workers do, but on the calling thread and with a Shared block of
    // its own, so nothing here affects a run in progress. Returns 0 or the error state and appends
    // messages to errors. The file at inFile is deleted as soon as the body length matches, even
    // if the split then fails.
    Job job;
    job.archive = fs::path(inFile).filename().string();
    job.inFile = inFile;
    job.outPath = bodyPath;
    job.expectedLength = bodyLength;
    std::error_code ignored;
    job.archiveLength = static_cast<std::int64_t>(fs::file_size(inFile, ignored));
    job.members = members;
    job.progress = std::make_shared<LzmaProgress>();
    job.shared = std::make_shared<Shared>();
    // RunJob compares its first try, number 0, with this limit: 0 is greater than -1, so the
    // failure is reported and not repeated.
    job.shared->tryMaxCount = -1;  // One try: the caller decides whether to try again.
    RunJob(job);
    for (std::string& text : job.shared->errors.Drain()) errors.push_back(std::move(text));
    return job.shared->failedState;
}

void DecompressPackage::LzmaProgress::SetState(std::int32_t state) {
    _state = state;
    // Each phase counts from zero; progress() adds the share of the finished phase, so the visible
    // value doesn't fall back when the split begins.
    _progress = 0;
}

float DecompressPackage::LzmaProgress::progress() const {
    // Decoding fills the first 70 percent and splitting the remaining 30: half decoded gives 0.35,
    // half split gives 0.85.
    return _state == 0 ? 0.7f * _progress : 0.7f + 0.3f * _progress;
}

void DecompressPackage::LzmaProgress::SetProgress(std::int64_t inSize, std::int64_t) {
    const std::int64_t total = totalInSzie;
    // A total of zero, as with an empty archive, yields 0 instead of a division by zero.
    _progress = total > 0 ? static_cast<float>(static_cast<double>(inSize) / static_cast<double>(total)) : 0.0f;
}

void DecompressPackage::OnCreate() {
    instance = Engine::Handle<DecompressPackage>(this);
    _shared = std::make_shared<Shared>();
    _state = STATE_NONE;
}

void DecompressPackage::OnDestroy() {
    // Jobs still running end at their next check; what they hold is their own.
    if (_shared) _shared->stop = true;
}

std::int32_t DecompressPackage::state() const {
    // A worker's failure hides the component's own state. Since nothing resets failedState during
    // a run, the error lasts, and OnUpdate takes the error branch from the next check on.
    const std::int32_t failed = _shared ? _shared->failedState.load() : 0;
    return failed != 0 ? failed : _state;
}

bool DecompressPackage::diskFull() const { return _shared && _shared->diskFull; }

// Only queues the text; FlushErrors sends it at a later update. Needs the Shared block made by
// OnCreate.
void DecompressPackage::UpLoadErrorMessage(const std::string& message) { _shared->errors.Push(message); }

std::string DecompressPackage::GetFileMd5(const std::string& path) {
    try {
        return Engine::Digest::Md5FileHex(path, true);
    } catch (const std::exception& error) {
        // The caller gets an empty string on failure, so an unreadable file has to be told apart
        // from a real digest by that.
        UpLoadErrorMessage("获取md5文件出现异常： path= " + path + "," + error.what() + "," + Engine::TraceOf(error));
        return {};
    }
}

std::string DecompressPackage::GetLanguageText(const std::string& key) {
    // A key without a translation is shown as the key itself, so the player never gets an empty
    // message.
    return XLocalizationManager::instance().GetResourcesLanguage(key).value_or(key);
}

std::int32_t DecompressPackage::MaxThreadFor(std::int64_t freeBytes, std::int32_t processors) {
    // Each job needs room for its body and its members at the same time, so little free space
    // means fewer parallel jobs. With plenty of space the processor count decides, kept within 2
    // to 4: one core gives 2, eight give 4.
    if (freeBytes < oneThreadBelow) return 1;
    if (freeBytes < twoThreadsBelow) return 2;
    return std::clamp(processors, 2, 4);
}

void DecompressPackage::DelAllCopyFile() {
    try {
        // Covers indexes 0 to 99, whichever of them exist. An exception ends the loop and is only
        // logged, and the run goes on, as DecodeArchive removes its own target anyway.
        for (std::int32_t i = 0; i < 100; ++i) {
            const std::string path = PersistentFileUtil::PERSISTENT_ASSETS_PATH() + "/" + BodyName(i);
            if (fs::exists(path)) fs::remove(path);
        }
    } catch (const std::exception& error) {
        Engine::Console::Log(std::string("DecompressPackage.DelAllCopyFile") + error.what() + "," +
                             Engine::TraceOf(error));
    }
}

Engine::OrderedMap<std::string, GameVersionABVO> DecompressPackage::InitPackageVersion() {
    Engine::OrderedMap<std::string, GameVersionABVO> table;
    const std::string path = std::string(PathData::URL_UNCOMPRESS_ASSET) + "/" + PACKAGE_VERSION;
    // A missing marker gives an empty table, and so do damaged ones below. DoDecompress then finds
    // the index's bundles missing and unpacks again, so errors lean towards repeating the work.
    if (!PersistentFileUtil::IsExistFile(path)) return table;
    try {
        const std::string text = PersistentFileUtil::ReadFile(path);
        std::vector<std::string> listsWithNull;
        PackageDecompress list = PackageDecompress::Parse(text, &listsWithNull);
        if (!listsWithNull.empty()) {
            LogManager::instance().LogWarning(
                Engine::Value("InitPackageVersion.ConvertResVO() json数据解析错误 上传有问题的Json字符串：" +
                              CompactVersionText(text)));
            return table;
        }
        for (GameVersionABVO& line : list.data) {
            const std::string key = line.pathName;
            table[key] = std::move(line);
        }
    } catch (const std::exception& error) {
        LogManager::instance().LogWarning(
            Engine::Value(std::string("InitPackageVersion json数据解析错误 ：") + error.what()));
        LogManager::instance().LogWarning(
            Engine::Value("InitPackageVersion json数据解析错误 ：" + Engine::TraceOf(error)));
        LogManager::instance().WriteLog(true);
        // Drops lines taken over before the exception, so a half-read marker can't pass for a
        // complete one.
        table = {};
    }
    return table;
}

void DecompressPackage::DoDecompress(CallBack callBack) {
    // Stored before the state check, so a call during a run starts nothing new but replaces the
    // callback that will be called at its end.
    _callBack = std::move(callBack);
    if (_state != STATE_NONE) return;
    DecompressPackageFileManager& index = DecompressPackageFileManager::instance();
    index.InitFileInfo();
    bool needed = false;
    if (!index.data().empty()) {
        const auto unpacked = InitPackageVersion();
        for (const auto& [key, member] : index.data()) {
            // One bundle missing from the marker is enough to unpack everything again; single
            // archives aren't tracked.
            if (!unpacked.contains(key)) {
                needed = true;
                break;
            }
        }
    }
    if (!needed) {
        AllDoComplete();
        return;
    }
    StreamingAssetsCopyUtil::queue().Drain();  // Records of an earlier start's copies.
    _copyList = index.GetPackageStreamingList();
    _packageCount = static_cast<std::int32_t>(_copyList.size());
    // For copies this is a budget shared by all archives: with four of them, the twelfth failed
    // copy ends the run. For decoding, each job counts its own tries against the same number.
    _tryMaxCount = 3 * _packageCount;
    _shared->tryMaxCount = _tryMaxCount;
    DelAllCopyFile();
    _state = STATE_COPY_STREAMING_BEGIN;

    const std::int64_t freeSpace = AndroidFrameWorkManager::instance().getSDAvailableSize();
    Engine::Console::Log("可用的内存空间：" + std::to_string(freeSpace));
    Engine::Ref<Engine::Hashtable> device = Engine::MakeRef<Engine::Hashtable>();
    device->Set(Engine::Value("type"), Engine::Value(std::string(BigDataType::DEVICE_INFO)));
    device->Set(Engine::Value("model"), Engine::Value(Engine::SystemInfo::deviceModel()));
    device->Set(Engine::Value("cpuCount"), Engine::Value(Engine::SystemInfo::processorCount()));
    device->Set(Engine::Value("system"), Engine::Value(Engine::SystemInfo::operatingSystem()));
    const std::int32_t memory = Engine::SystemInfo::systemMemorySize();
    // Rounds the memory up to a multiple of 512: 3700 becomes 4211 / 512 = 8, times 512 = 4096,
    // which puts devices of the same class into one group.
    device->Set(Engine::Value("memory"), Engine::Value(static_cast<float>((memory + 511) / 512 * 512)));
    device->Set(Engine::Value("AvailableSize"), Engine::Value(freeSpace));
    if (freeSpace < minFreeSpace) device->Set(Engine::Value("lowSDCardUse"), Engine::Value(0));
    device->Set(Engine::Value("deviceName"), Engine::Value(Engine::SystemInfo::deviceName()));
    device->Set(Engine::Value("cpu"), Engine::Value(Engine::SystemInfo::processorType()));
    device->Set(Engine::Value("cpuFrequency"), Engine::Value(Engine::SystemInfo::processorFrequency()));
    device->Set(Engine::Value("gpu"), Engine::Value(Engine::SystemInfo::graphicsDeviceName()));
    BigDataManager::instance().Send(*device, "");

    if (freeSpace < minFreeSpace) {
        std::string content = GetLanguageText("loading4");
        // Replaces the five-character placeholder; a translation without it is shown unchanged.
        if (const std::size_t mark = content.find("[&0&]"); mark != std::string::npos)
            content.replace(mark, 5, "250MB");
        CallAlertWindow(content, "SDCardNotEnough");
        SendRecord(BigDataType::DECOMPRESS_INFO, "unenough", Engine::Value(freeSpace));
        // Leaves before the countdown is armed, so this call schedules no copying; the alert's
        // button quits the game.
        return;
    }
    _maxThread = MaxThreadFor(freeSpace, Engine::SystemInfo::processorCount());
    SendRecord(BigDataType::DECOMPRESS_START, "DecompressStart", Engine::Value(std::int64_t{0}));
    _startTime = NowTicks();
    _copyDelay = copyDelaySeconds;
}

void DecompressPackage::AllDoComplete() {
    // Also reached when nothing had to be unpacked, so the caller is told in both cases. The
    // callback runs before the alert is closed.
    if (_callBack) _callBack();
    GameAlert::DestoryAlertWindow();
}

void DecompressPackage::LoadPackage(std::int32_t count) {
    for (std::int32_t i = 0; i < count && !_copyList.empty(); ++i) {
        Engine::Ref<DecompressPackageBigInfo> archive = _copyList.front();
        _copyList.erase(_copyList.begin());
        // Listed as started before the copy begins, because TakeCopyResult accepts a record only
        // if its file name is in this list.
        _copyNowList.push_back(archive);
        StreamingAssetsCopyUtil::CopyFile(archive->fileName,
                                          PersistentFileUtil::PERSISTENT_ASSETS_PATH() + "/" + archive->fileName);
    }
}

void DecompressPackage::LzmaPackage() {
    if (_lzmaList.empty()) return;
    Engine::Ref<DecompressPackageBigInfo> archive = _lzmaList.front();
    _lzmaList.erase(_lzmaList.begin());
    _lzmaNowList.push_back(archive);
    const DecompressPackageFileManager& index = DecompressPackageFileManager::instance();
    const std::string persistent = PersistentFileUtil::PERSISTENT_ASSETS_PATH();
    Job job;
    job.archive = archive->fileName;
    job.inFile = persistent + "/" + archive->fileName;
    // Each archive index has a body file of its own, so parallel jobs don't write over each other.
    job.outPath = persistent + "/" + BodyName(archive->index);
    job.archiveLength = archive->length;
    const Engine::Ref<DecompressPackageBigInfo> body = index.GetPackageRecompressInfos(archive->index);
    job.expectedLength = body ? body->length : -1;
    const GameVersion::Table versions = GameVersion::instance().GetResourceByVersionTxt();
    if (body) {
        for (const auto& member : index.GetFileInfoByParentFile(body->fileName)) {
            MemberPlan plan{member->fileName, {}, {}, member->startIndex, member->length};
            // The index knows a bundle by its key, while the name and folder on disk come from the
            // version list. Without an entry both stay empty, and SplitBody turns that into an
            // error on the worker.
            if (const Engine::Ref<ResVO>* entry = versions.Find(member->fileName); entry && *entry) {
                plan.fileName = (*entry)->fileName;
                plan.target = PersistentFileUtil::UN_COMPRESS_PATH() + "/" + (*entry)->GetPersistentSavePath() + "/" +
                              plan.fileName;
            }
            job.members.push_back(std::move(plan));
        }
    }
    job.progress = std::make_shared<LzmaProgress>();
    job.shared = _shared;
    // The list keeps the progress object alive after its job has ended, so finished archives still
    // count in DecodeProgress.
    _lzmaProgressList.push_back(job.progress);
    Engine::Console::Log("开始解压文件：" + job.inFile);
    // The job is moved into the task without capturing this, so the component may be destroyed
    // while the worker runs.
    Engine::ThreadPool::Shared().Submit([job = std::move(job)] { RunJob(job); });
}

float DecompressPackage::DecodeProgress() const {
    float sum = 0;
    for (const auto& progress : _lzmaProgressList) sum += progress->progress();
    // Divides by all archives, not just the started ones, so waiting ones count as 0. With four
    // archives, one finished and one at 0.35, the result is 1.35 / 4 + 0.01 = 0.3475.
    return 0.01f + (_packageCount > 0 ? sum / static_cast<float>(_packageCount) : 0.0f);
}

void DecompressPackage::SendProgress(std::int32_t type, float value, bool preReady) {
    EventManager::instance().SendEvent(
        progressEvent, Engine::Value(),
        {Engine::Value(type), Engine::Value(value), Engine::Value(1.0f), Engine::Value(preReady)});
}

void DecompressPackage::SendTips(const std::string& text) {
    EventManager::instance().SendEvent(tipsEvent, Engine::Value(), {Engine::Value(text)});
}

std::string DecompressPackage::TipsText() const {
    std::string text = GetLanguageText("loading2");
    if (_maxThread == 1) text += "," + GetLanguageText("loading12");
    return text;
}

void DecompressPackage::SendRecord(const char* type, const char* key, const Engine::Value& value) {
    Engine::Ref<Engine::Hashtable> record = Engine::MakeRef<Engine::Hashtable>();
    record->Set(Engine::Value("type"), Engine::Value(std::string(type)));
    record->Set(Engine::Value(std::string(key)), value);
    BigDataManager::instance().Send(*record, "");
}

void DecompressPackage::FlushErrors() {
    std::string joined;
    // Joins at most ten messages into one record per update; 25 queued messages go out as 10, 10
    // and 5 over three updates.
    for (std::size_t i = 0; i < errorsPerRecord; ++i) {
        std::optional<std::string> text = _shared->errors.TryPop();
        if (!text) break;
        joined += *text + "\n";
    }
    if (joined.empty()) return;
    Engine::Console::Log(joined);
    SendRecord(BigDataType::DECOMPRESS_INFO, "error",
               Engine::Value("version:" + GameVersion::instance().curVersionTime + ",ERROR:" + joined));
}

void DecompressPackage::CallAlertWindow(const std::string& content, const std::string& parameter) {
    std::string text = content;
    if (diskFull()) {
        text += GetLanguageText("loading13");
        SendRecord(BigDataType::DECOMPRESS_INFO, "disFull", Engine::Value(true));
    }
    LogManager::instance().LogWarning(Engine::Value("解压失败: " + parameter + " " + text));
    // The click on these failures closes the alert and quits: the install cannot go on.
    const Engine::Value click = AlertAction::Make([](const Engine::Value& clicked) {
        // These must match the parameters passed to CallAlertWindow; a failure with a name not
        // listed here would get a button that does nothing.
        static constexpr std::string_view quitting[] = {"SDCardNotEnough", "lzma", "streaming", "decompress"};
        const std::string* name = clicked.TextIf();
        if (!name || std::find(std::begin(quitting), std::end(quitting), *name) == std::end(quitting)) return;
        GameAlert::DestoryAlertWindow();
        GameManager::instance().QuitGame();
    });
    GameAlert::CallAlertWindow(Engine::Value(text), Engine::Value(GetLanguageText("loading5")), click,
                               Engine::Value(parameter));
}

void DecompressPackage::TakeCopyResult(const std::string& text) {
    // Parses without exceptions; malformed text gives a value that is no object, so the fields
    // read as empty and the record ends up as unknown.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    const auto field = [&](const char* name) {
        return record.is_object() && record.contains(name) && record[name].is_string() ? record[name].get<std::string>()
                                                                                       : std::string();
    };
    const std::string fileName = field("fileName"), target = field("targetFileName");
    const std::string message = field("errorMessage"), stack = field("errorStack");
    if (IsDiskFull(message) || IsDiskFull(stack)) _shared->diskFull = true;
    Engine::Ref<DecompressPackageBigInfo> archive;
    for (const auto& started : _copyNowList)
        if (started->fileName == fileName) archive = started;
    if (!archive) {
        // Not one of this run's copies (a record left from an earlier start): it says nothing about them.
        LogManager::instance().LogWarning(Engine::Value("未知的拷贝结果：" + text));
        return;
    }
    std::error_code ignored;
    const std::int64_t length = target.empty() ? 0 : static_cast<std::int64_t>(fs::file_size(target, ignored));
    // A missing target name or an unreadable size counts as 0 bytes, which sends the copy down the
    // failure path unless 0 is the expected length.
    const std::int64_t got = ignored ? 0 : length;
    if (got == archive->length && message.empty() && stack.empty()) {
        LogManager::instance().LogNormal(Engine::Value("SteamingAsset拷贝成功：" + fileName));
        ++_hasCopyCount;
        if (!_copyList.empty()) {
            // The finished copy's place goes to the next waiting archive, so the number in flight
            // stays the same.
            LoadPackage(1);
        } else if (_hasCopyCount >= _packageCount) {
            SendProgress(progressCopy, 1, false);
            SendProgress(progressDecode, 0, true);
            SendTips(TipsText());
            _state = STATE_COPY_STREAMING_END;
        }
        return;
    }
    ++_tryCount;
    // Removes the partial copy, but only below the persistent folder, because the path comes out
    // of the record and shouldn't lead to deletions elsewhere.
    if (!target.empty() && target.starts_with(PersistentFileUtil::PERSISTENT_ASSETS_PATH()))
        fs::remove(target, ignored);
    if (!diskFull()) {
        UpLoadErrorMessage("StreamingCopy 长度 比对不一致 进行尝试 第: " + std::to_string(_tryCount) +
                           "次重试 目标的length是：" + std::to_string(got) + ",库的length：" +
                           std::to_string(archive->length) + "错误信息" + message + ",堆栈 " + stack);
    }
    // The archive is still in _copyNowList, so the copy is simply started again under the same
    // name without being listed twice.
    if (_tryCount < _tryMaxCount) {
        StreamingAssetsCopyUtil::CopyFile(archive->fileName,
                                          PersistentFileUtil::PERSISTENT_ASSETS_PATH() + "/" + archive->fileName);
    } else {
        _state = STATE_COPY_STREAMING_ERROR;
    }
}

void DecompressPackage::TakeJobResult() {
    std::optional<JobResult> result = _shared->results.TryPop();
    if (!result) return;
    if (result->state < 0) {
        UpLoadErrorMessage("lzma解压失败！！！：" + result->archive + ",错误信息：" + std::to_string(result->state));
    } else {
        for (const auto& [pathName, fileName] : result->written)
            _packageDict[fileName] = GameVersionABVO{pathName, fileName, "", 0, false};
        LogManager::instance().LogNormal(Engine::Value("lzma解压成功：" + result->archive));
    }
    // Takes one result per update and fills the freed worker with the next archive. The phase ends
    // only when nothing waits and as many results as archives have come in, since other jobs may
    // still be running.
    ++_hasLzmaCount;
    if (!_lzmaList.empty())
        LzmaPackage();
    else if (_hasLzmaCount >= _packageCount)
        _state = STATE_LZMA_END;
}

void DecompressPackage::WritePackageVersionTxt() {
    PackageDecompress done;
    for (const auto& [key, line] : _packageDict) done.data.push_back(line);
    const std::string marker = done.ToText();
    if (marker.empty()) return;
    GameVersion& version = GameVersion::instance();
    const std::string folder = std::string(PathData::URL_UNCOMPRESS_ASSET) + "/";
    // The version time and list are written and loaded into GameVersion before ResUpdate is set up
    // again, so the saved files and the models in memory describe the same package.
    PersistentFileUtil::WriteFile(folder + GameVersion::VERSION_TIME_NAME, version.resVersionTime);
    std::string list;
    if (Engine::Ref<Engine::TextAsset> asset =
            Engine::Resources::Load<Engine::TextAsset>(fs::path(GameVersion::VERSION_NAME).stem().string()))
        list = std::string(asset->text());
    PersistentFileUtil::WriteFile(folder + GameVersion::VERSION_NAME, list);
    version.curVersionTime = version.resVersionTime;
    version.InitCurVersionVO(list);
    ResUpdate::instance().Init();  // The Version.txt model starts again from the package's list.
    ResUpdate::instance().resText()->SetData(list);
    // The done marker goes last: a run cut short before it unpacks again at the next start.
    PersistentFileUtil::WriteFile(folder + PACKAGE_VERSION, marker);
}

void DecompressPackage::OnUpdate() {
    // Comes before the state handling, so errors queued by workers go out in the failed states
    // too.
    FlushErrors();
    if (_copyDelay >= 0) {
        _copyDelay -= Engine::Time::unscaledDeltaTime();
        // Happens once per countdown, as a negative delay also switches the countdown off. At
        // 0.125 s per update, 0.3 falls to 0.175, 0.05 and -0.075, and the third update starts the
        // copies.
        if (_copyDelay < 0) LoadPackage(firstCopies);
    }
    // Read once, so the branch taken and the alert chosen below agree even if a worker fails in
    // the meantime.
    const std::int32_t now = state();
    switch (now) {
        case STATE_COPY_STREAMING_BEGIN: {
            std::optional<std::string> record = StreamingAssetsCopyUtil::queue().TryPop();
            if (!record) {
                float sum = 0;
                for (const auto& archive : _copyNowList)
                    sum += std::max(0.0f, StreamingAssetsCopyUtil::GetCopyFileProgress(archive->fileName));
                SendProgress(progressCopy, _packageCount > 0 ? sum / static_cast<float>(_packageCount) : 0, false);
                SendTips(GetLanguageText("loading1") + std::to_string(_hasCopyCount));
            } else {
                TakeCopyResult(*record);
            }
            break;
        }
        case STATE_COPY_STREAMING_END:
            _state = STATE_LZMA_BEGIN;
            SendTips(TipsText());
            _tryCount = 0;
            _lzmaProgressList.clear();
            // Fetched afresh, because the copy phase emptied _copyList. The loop then starts one
            // job per allowed thread, and TakeJobResult keeps that number up.
            _lzmaList = DecompressPackageFileManager::instance().GetPackageStreamingList();
            for (std::int32_t i = 0; i < _maxThread && !_lzmaList.empty(); ++i) LzmaPackage();
            break;
        case STATE_LZMA_BEGIN:
            TakeJobResult();
            break;
        case STATE_LZMA_END: {
            SendProgress(progressDecode, 0.01f, true);
            SendTips(" ");
            WritePackageVersionTxt();
            AllDoComplete();
            SendRecord(BigDataType::DECOMPRESS_END, "DecompressFinish",
                       Engine::Value(static_cast<std::int64_t>((NowTicks() - _startTime) / 10000000)));
            _state = STATE_NONE - 100;  // Done: nothing more happens before the component is gone.
            Engine::SceneObject::Destroy(this);
            // Returns at once, so that nothing below runs on a component already given up for
            // destruction.
            return;
        }
        case STATE_LZMA_ERROR:
        case STATE_COPY_STREAMING_ERROR:
        case STATE_DECOMPRESS_ERROR:
            // Shown and reported once; the alert's button quits.
            if (!_alerted) {
                _alerted = true;
                const char* key = now == STATE_LZMA_ERROR             ? "loading7"
                                  : now == STATE_COPY_STREAMING_ERROR ? "loading6"
                                                                      : "loading8";
                const char* parameter = now == STATE_LZMA_ERROR             ? "lzma"
                                        : now == STATE_COPY_STREAMING_ERROR ? "streaming"
                                                                            : "decompress";
                CallAlertWindow(GetLanguageText(key), parameter);
            }
            break;
        default:
            break;
    }
    // The state is read again, because the switch may just have entered or left the decode phase,
    // or a worker may have failed; progress is sent only while decoding really goes on.
    if (state() == STATE_LZMA_BEGIN) SendProgress(progressDecode, DecodeProgress(), false);
}

}  // namespace GameFrameWork
