#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "client/assets/loading/version_seam.h"
#include "client/assets/writer/res_text.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Path → entry, in the order entries were added.
using ResVOTable = Engine::Dictionary<std::string, ResVORef>;

/// Owner of the Version.txt model (`ResText`) and of the hot update's diff: it fetches the server's version time
/// and list, computes what to download and what to delete against the current configuration, and finishes an
/// update. The model's operations are safe from the file writer's thread; the rest runs on the main thread.
class ResUpdate final : public Engine::Object {
public:
    static ResUpdate& instance();

    /// Empty download and delete lists and a fresh, empty model.
    void Init();
    /// Fills the model from a version-list text; throws an `Engine::Error` when it does not parse.
    void InitPersistentVersionData(const std::string& versionStr);

    // The model; each call takes its lock.
    void AddResVO(const ResVO& resVO);
    void AddNotABResVO(const ResVO& resVO);
    /// Records the entry only when it is one of a language's packs.
    void AddLanguageVO(const ResVO& resVO);
    /// Writes the model's text to the persistent version list at once, or through the file writer's queue.
    /// Nothing happens while the text is empty.
    void SaveVersionFile(bool isRightNow);
    /// Merges the model's text into the current configuration. Main thread.
    void UpdateCurVersioConfig();

    /// The model in use; `Init` replaces it, and a holder of the old one keeps a valid object.
    std::shared_ptr<ResText> resText() const;

    /// True for the entries of a language's data and text packs.
    static bool IsLanguageRes(const ResVO& resVO);

    // ---- The hot update. Main thread.

    using VersionTimeBack = std::function<void(const std::optional<std::string>& versionTime)>;
    using VersionListBack = std::function<void(const ResVOTable* downloads)>;

    /// Fetches the version time at `url` below a CDN base, with a cache-busting query. A failure is logged and sent
    /// as "GAME_UPDATE_ERROR"; `completeFunc` then is not called. An empty `url` answers none at once.
    void GetServerVersionTime(const std::string& url, VersionTimeBack completeFunc);
    /// Fetches the gzipped version list of the server's version time, makes it the server configuration, diffs it
    /// and answers with the download list. A list that fails to fetch, unzip or parse, or that names a path outside
    /// the data folder, is "GAME_UPDATE_ERROR" and changes nothing.
    void GetServerVersion(const std::string& serverVersionPath, VersionListBack serverVersionPathBack);
    /// Fills the download and delete lists from the current and server configurations, and records on-demand
    /// changes in the model.
    void CheckHotUpdateRes();
    /// Puts current entries that the server no longer lists on the delete list and out of the model.
    void ResetDeleteFile();
    /// Deletes what the delete list names, saves the model, merges it into the current configuration and writes
    /// the server's version time.
    void HotUpdateEnd();
    /// Forgets the answers of the version fetches still running: they belong to one run of the scripts.
    void ForgetCallbacks();

    const ResVOTable& resList() const { return _resList; }
    const ResVOTable& delList() const { return _delList; }

private:
    void OnServerVersion(const Engine::Bytes& body);
    static void ReportError(const std::string& log, const std::string& text);
    static void DeleteCurrentFile(ResVO& resVO);

    /// `ResetDeleteFile` for the current entries that the diff `mark` did not meet on the server's list.
    void RemoveUnmarked(std::uint32_t mark);

    ResVOTable _resList;          // Server entries to download.
    ResVOTable _delList;          // Current entries to delete; none for a new on-demand file.
    std::uint32_t _diffMark = 0;  // Counts the diffs.
    std::string _serverVersionTimeUrl;
    VersionTimeBack _completeServerVersion;
    std::string _serverVersionPath;
    VersionListBack _serverVersionPathBack;

    mutable std::mutex _textLock;  // Guards the pointer only; the model guards itself.
    std::shared_ptr<ResText> _resText = std::make_shared<ResText>();
};

}  // namespace GameFrameWork
