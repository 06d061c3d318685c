#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class TypeBuilder;
class SceneObject;
}  // namespace Engine

namespace GameFrameWork {

class ObbDownWin;

/// Downloads the expansion file when the package's built-in content is incomplete: asks the configuration server
/// for the CDN base ("server.json", member "cdn"), asks the CDN for the file's digest ("obb.json", member "md5": a
/// list of {"name", "hash"} with upper-case hex), then transfers the file on a pool worker into a temporary file that
/// survives stops and failures and is resumed with a byte range, checks its digest and moves it where the system
/// looks for expansion files. The progress window polls the flags once a frame and restarts the process on success.
///
/// The worker writes only the fields below (atomics, and the error text under a lock); it never touches the window,
/// the event bus or Lua.
class ObbHttpManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ObbHttpManager>& type);

    static constexpr std::int32_t bytebuff = 10240;         ///< Bytes per read.
    static constexpr std::int32_t ReadWriteTimeOut = 2000;  ///< Milliseconds a read may wait.
    static constexpr std::int32_t TimeOutWait = 5000;       ///< Milliseconds to connect and get an answer.
    static constexpr std::int32_t MaxTryTime = 120;         ///< Failed transfers per URL before giving up.
    static constexpr std::int32_t maxLengthQueries = 20;    ///< Failed length queries in a row before giving up.
    /// The setting naming the configuration server's base URL (ending where "server.json" is appended).
    static constexpr const char* serverSetting = "obbConfigServer";

    static ObbHttpManager& instance();

    /// Starts the check: shows the window (a child "ObbContent" of "UI Root", when the scene has one); false, with
    /// `loadSuccess` set, when the built-in "VersionTime" is there; otherwise starts the configuration requests and
    /// answers true. While a transfer runs it answers true and starts nothing.
    /// `gameStart` is the root component, kept as the host of the flow.
    bool NeedLoadObb(Engine::Behaviour* gameStart);
    /// Asks the transfer to stop after its current read.
    void StopObb();
    /// Forgets the window's object, closes the window, forgets it and the root component.
    void CloseObbDown();

    /// A worker runs the transfer.
    bool transferring() const { return _transferring; }
    /// Failed transfer attempts per URL; forgotten on success or stop.
    std::int32_t TryNum(const std::string& url) const;

    std::atomic<float> progress{0};      ///< Fraction of the file on disk, 0 to 1.
    std::atomic<std::int32_t> speed{0};  ///< KB/s of the current attempt.
    std::atomic<bool> exitGame{false};   ///< Stop: set by a stop, an error or the success.
    std::atomic<bool> loadSuccess{false};
    std::atomic<bool> loadFail{false};
    std::atomic<std::int64_t> size{0};  ///< The file's whole length; 0 while unknown; kept across attempts.
    std::string errorString() const;

    std::string obbTempPath, obbRealPath, obbName;
    std::string fileMd5;  ///< Upper-case hex, from the CDN's list.
    std::string obbCdn;
    Engine::Handle<Engine::Behaviour> gameStart;
    Engine::Handle<ObbDownWin> obbWin;
    Engine::Handle<Engine::SceneObject> obbWinObject;

    /// The name and the three paths for the app's version code and identifier (what the check computes).
    void ComputePaths();
    /// Runs the transfer on the caller's thread until it succeeds, fails for good or is stopped.
    void RunTransfer(const std::string& url);

private:
    void RequestConfig();
    void RequestDigestList();
    void LoadError(const std::string& text);
    bool Attempt(const std::string& url, std::string& error);
    void Complete();

    std::atomic<std::int64_t> _startTime{0};  // Steady-clock milliseconds at the attempt's start.
    std::atomic<std::int64_t> _hasLoad{0};    // Bytes of the current attempt.
    std::int32_t _getFileTime = 0;            // Worker only.
    std::atomic<bool> _transferring{false};   // A worker runs the transfer.
    mutable std::mutex _lock;                 // Guards the error text and the try table.
    std::string _errorString;
    std::map<std::string, std::int32_t> _tryNumDic;
};

}  // namespace GameFrameWork
