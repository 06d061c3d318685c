#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "client/ui/windows/windows.h"
#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/scene/routine.h"

namespace GameFrameWork {

/// Called with the window once it is open.
using WinOpenCallback = Engine::Delegate<void(Windows*)>;

/// One queued window request.
class WindowsOperData final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<WindowsOperData>& type);

    enum class WindowState : std::int32_t {
        OPEN_STATE = 0,            ///< Open a window.
        OPEN_FORZEN_COMPLETE = 1,  ///< Run the open freeze of a window just opened.
        DELAY_CLOSE_STATE = 2,     ///< Start a delayed close.
        CLOSE_STATE = 3,           ///< Close now.
    };

    std::int32_t state = 0;  ///< A `WindowState`.
    std::string prefab;      ///< The window's asset path.
    bool rightNowKill = false;
    Engine::Value closeParam;
    Engine::Value openData;
    Engine::Value openParam;
    Engine::Handle<Engine::SceneObject> layerType;
    WinOpenCallback back;
    std::vector<std::string> assets;  ///< Extra asset paths loaded with the window.
};

/// The window manager. Windows are the `Windows` components on the roots of window templates, named by the
/// template's asset path. It keeps the registry of instantiated windows, queues open and close requests and carries
/// out at most one a frame, loads templates through the asset facade, stacks each layer's shown windows by depth
/// (the last opened on top, 1000 depth units each), keeps closed windows hidden for their keep time, and reports
/// each step on the event bus ("WINDOW_LIFE_READY_OPEN" ... "WINDOW_HIDE").
///
/// A queued open is announced in one frame and carried out in the next, so that a picture of the screen behind it
/// can be taken in between. An open freeze holds the queue for the window's `openForzen` seconds, a delayed close for
/// its `delayClose`. A second open of a window still loading is dropped: the load opens it with the first request's
/// data. Main thread; hooks that call back into the manager take effect at once or at their place in the queue.
class WinsManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<WinsManager>& type);

    static WinsManager& instance();

    /// The message of an open without a path.
    static constexpr std::string_view emptyPathError = "传入的prefa字符串为空，请检查";

    bool _no_cache_gm_open = false;  ///< Debug switch: a closed window is destroyed at once instead of cached.

    // Opening and closing.
    /// Queues an open; an equal request (path and layer) still queued takes the new data, parameter and callback.
    void OpenWin(const std::string& path, Engine::SceneObject* layer, const Engine::Value& data = {},
                 const WinOpenCallback& back = nullptr, const Engine::Value& openParam = {},
                 const std::vector<std::string>& assets = {});
    /// Opens at once: from the cache, or by loading the template. Dropped while the path is loading.
    void RealyOpenWin(const std::string& path, Engine::SceneObject* layer, const Engine::Value& data,
                      const WinOpenCallback& back, const Engine::Value& openParam,
                      const std::vector<std::string>& assets);
    /// Makes an object already instantiated the window of `path` and opens it at once; a registered path reopens
    /// the registered window instead.
    void RealyOpenWin(Engine::SceneObject* object, const std::string& path, Engine::SceneObject* layer,
                      const Engine::Value& data, const Engine::Value& openParam);
    /// Queues a close (after a delayed close when the window has one); nothing for a path not registered.
    void CloseWin(const std::string& path, bool rightNowKill, const Engine::Value& closeParam = {});
    /// Closes at once, or stops the path's load.
    void RealyCloseWin(const std::string& path, bool rightNowKill, const Engine::Value& closeParam);
    void HideWin(const std::string& path, const Engine::Value& param);
    void ShowWin(const std::string& path, const Engine::Value& param);
    /// Closes at once every registered window of the layer not excepted; returns them.
    std::vector<Windows*> CloseWinType(Engine::SceneObject* layer, const std::vector<std::string>* except);

    // Disposal.
    void KillWin(Windows* window);
    /// Empties the queue, stops and forgets the loads in flight, closes and disposes every window.
    void KillAllWin();
    /// Disposes the closed windows whose keep time has run out (all closed ones with `force` while atlases load).
    void CheckDispose(bool force);

    /// The per-frame step: one queued operation at most.
    void LateUpdate();

    // Queries.
    Windows* GetWin(const std::string& path) const;
    bool HasInstance(const std::string& path) const { return GetWin(path) != nullptr; }
    /// Loading, queued, about to open, or registered and active in the hierarchy.
    bool isWindowShowing(const std::string& path) const;
    bool HasWinOpenInLayer(Engine::SceneObject* layer, const Engine::ArrayList* except) const;
    bool WinIsTopInLayer(const std::string& path) const;
    /// The registered windows of a layer; the list is shared and valid until the next call.
    const std::vector<Windows*>& GetWindowsByLayer(Engine::SceneObject* layer, const Engine::ArrayList* except,
                                                   bool onlyActive);
    bool CheckHasViewShow(const std::vector<std::string>& paths) const;
    /// The full asset name of the window on the object or its nearest ancestor (49 at most); "" without.
    std::string CheckObjectInWindows(Engine::SceneObject* object) const;
    void updateAllWin(const std::string& updateType, const Engine::Value& data);
    void UpdateOneWins(std::int32_t updateId, std::int32_t command, const Engine::Value& data);
    void SwitchNoCacheUIGmOpen() { _no_cache_gm_open = !_no_cache_gm_open; }
    bool GetNoCacheGmOpenState() const { return _no_cache_gm_open; }
    static bool CheckNeedWindowBg(const std::string& path, Engine::SceneObject* layer);

    // Parts of the algorithm, visible for the bindings and tests.
    WindowsOperData* GetWaitingSameWin(const std::string& path, Engine::SceneObject* layer) const;
    void AddWindows(Windows* window);
    void RemoveWindowsByWinName(const std::string& path);
    void SortActiveWin(Engine::SceneObject* layer);
    /// The asset facade's callback of a template load: instantiates at the end of the frame.
    void LoadWinComplte_Async(const Engine::Value& asset, const Engine::Value& parameter);
    void LoadWinComplete(const Engine::Value& asset, const Engine::Value& parameter, Engine::SceneObject* instance);
    void LoadWin_Assets(const Engine::Value& asset, const Engine::Value& parameter);
    /// Requests queued, for tests and diagnostics.
    std::size_t queuedCount() const { return _openList.size(); }
    bool isLoading(const std::string& path) const { return _loadingSn.contains(path); }

private:
    void InitOpenWin(Windows& window, const std::string& path, Engine::SceneObject* layer);
    void RealyOpenCacheWin(Windows& window, const std::string& path, Engine::SceneObject* layer,
                           const Engine::Value& data, const WinOpenCallback& back, const Engine::Value& openParam);
    void HandleOpenWin(Windows& window, const std::string& path, Engine::SceneObject* layer, const Engine::Value& data,
                       const Engine::Value& openParam, const WinOpenCallback& back);
    static void PlaceUnder(Windows& window, Engine::SceneObject* layer);
    void OpenForzenCompleteControl(const std::string& path);
    std::int32_t CloseWinDelayControl(const std::string& path, const Engine::Value& closeParam);
    void StopLoad(const std::string& path);
    /// Ends every open request waiting for the load of `path`: with the window, or with none when it did not open.
    void AnswerLoading(const std::string& path, Windows* window);
    static void DestoryAsyncObject(Engine::SceneObject* instance);
    static Engine::Routine AsyncInstance(Engine::Ref<Engine::Object> asset, Engine::Value parameter,
                                         std::uint64_t generation);
    static bool Excepted(const Engine::ArrayList* except, const std::string& path);

    std::map<std::string, Engine::Handle<Windows>, std::less<>> _winDepot;
    std::vector<Engine::Handle<Windows>> _winList;  // Registration order.
    std::vector<Windows*> _sortWinList;
    std::map<std::string, bool, std::less<>> _loadingSn;
    // The callbacks of the open requests waiting for each load: the one that started it and those that came while
    // it ran.
    std::map<std::string, std::vector<WinOpenCallback>, std::less<>> _loadingBacks;
    Engine::Ref<WindowsOperData> _nextFrameOpen;
    std::vector<Windows*> _getLayerListTemp;
    std::deque<Engine::Ref<WindowsOperData>> _openList;
    float _forzenTime = 0;          // Unscaled seconds: the queue waits while the clock is below it.
    std::uint64_t _generation = 0;  // Counts `KillAllWin`: a load begun before one never opens after it.
};

}  // namespace GameFrameWork
