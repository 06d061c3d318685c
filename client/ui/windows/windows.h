#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/timer.h"

class WidgetPanel;

namespace GameFrameWork {

/// The component on the root object of every window template: what the window manager knows of a window (path,
/// serial, layer, times, depth), its open-freeze and delayed-close timers, and the renumbering of its panels'
/// depths. The manager drives the virtual lifecycle below; subclasses fill it in. Times: `activeTime` is unscaled
/// seconds, `removeTime` and `keepTime` server milliseconds, the freeze and close delays unscaled seconds.
///
/// Life: instantiated → `InitWins` → `OpenWins` (showing, alive; `AddEvent` when it was not alive) → open freeze →
/// hide/show → `DelayRemove` → real close (`RemoveEvent`, `Remove`, hidden) → reopened from the cache or disposed.
class Windows : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<Windows>& type);

    static constexpr double defaultKeepTime = 300000;  ///< Milliseconds a closed window stays cached.
    static constexpr double keepForever = -1;          ///< A `keepTime` that waits for `WinsManager::KillAllWin`.

    Windows() = default;

    std::vector<Engine::Handle<WidgetPanel>> panelList;  ///< Every panel in the hierarchy, inactive ones included.
    Engine::Handle<Engine::SceneObject> layerType;       ///< The layer root; set by the manager.
    std::string winName;                                 ///< The template's asset path; set by the manager.
    std::int32_t winId = 0;                              ///< Serial number; set at instantiation.
    double activeTime = 0;                               ///< Unscaled seconds at the latest open; 0 after a close.
    double removeTime = 0;  ///< Server milliseconds at the latest real close; 0 for a close that disposes at once.
    double keepTime = defaultKeepTime;
    float openForzen = 0.25f;  ///< Seconds of the open freeze; the manager's queue waits for it.
    float openMovieTimeScale = 1;
    float delayClose = 0;  ///< Seconds of the delayed close; 0 closes at once.
    float closeMovieTimeScale = 1;
    std::int32_t winDepth = 0;  ///< What the last depth pass gave the window.

    bool needReshDepth() const { return _needReshDepth; }
    bool isShow() const { return _isShow; }
    /// For scripts, `isAlive` is true from when the window is open and its scripts have started (a Lua window's
    /// "OnBaseStart" has run) until its real close. The manager goes by the open alone.
    bool isAlive() const { return _isAlive; }
    bool aliveForScripts() const { return _isAlive && scriptsStarted(); }
    bool isNeedOpenForzen() const { return _isNeedOpenForzen; }
    bool isForzen() const { return _isForzen; }
    std::int32_t WinUpdateId() const { return _winUpdateId; }
    void SetWinUpdateId(std::int32_t id) { _winUpdateId = id; }

    // The lifecycle the manager drives; what the base does is said at each.
    /// Once, when the manager registers a newly instantiated window: nothing.
    virtual void InitWins() {}
    /// Shows the window, makes it alive and sends "WindowsOpenWins" with its object as sender.
    virtual void OpenWins(const Engine::Value& data, const Engine::Value& openParam);
    /// Broadcast of `WinsManager::updateAllWin`: nothing.
    virtual void GUpdateWins(const std::string& /*updateType*/, const Engine::Value& /*data*/) {}
    /// Target of `WinsManager::UpdateOneWins`: nothing.
    virtual void UpdateWins(std::int32_t /*updateId*/, std::int32_t /*command*/, const Engine::Value& /*data*/) {}
    /// Starts the open freeze of `openForzen` x `openMovieTimeScale` unscaled seconds, or completes it at once.
    virtual void OpenForzen();
    virtual void OpenForzenComplete();
    virtual void ShowWin(const Engine::Value& param, bool aliveChanged);
    virtual void HideWin(const Engine::Value& param);
    /// When the window becomes alive while active: subclasses register listeners and frame functions.
    virtual void AddEvent() {}
    /// Never called by the client.
    virtual void Recall() {}
    /// At a real close, before `Remove`: undoes `AddEvent`.
    virtual void RemoveEvent() {}
    /// For an alive window: frozen for `delayClose` x `closeMovieTimeScale` unscaled seconds.
    virtual void DelayRemove(const Engine::Value& closeParam);
    virtual void DelayRemoveComplete(const Engine::Value& closeParam);
    /// The window is no longer alive.
    virtual void Remove(const Engine::Value& closeParam);
    /// When the window is destroyed by disposal: nothing.
    virtual void Dispose() {}
    /// Gives the own panel `depth` and the child panels depth + 10, + 20, ... in their current order. An error, before
    /// any change, when the last of them would pass the largest 32-bit depth.
    virtual void SortWin(std::int32_t depth);
    /// Whether the window shows a blurred picture of the screen behind it: on the UI and TOP_UI layers, and for
    /// confirmation boxes.
    virtual bool NeedScreenShot();
    /// When the language changes (the message "OnLocalize" to the components under the UI roots): nothing.
    virtual void OnLocalize() {}

    /// Collects the hierarchy's panels again (own object first, inactive ones included) for the next depth pass.
    void RefreshPanelList();
    void RealShowWin();
    void RealHideWin();
    void SetAliveTrue() { _isAlive = true; }
    /// Showing: 0 and no freeze to come. Otherwise `openForzen`, and the next open freezes.
    float CheckOpenForzen();
    float CheckDelayClose() const { return _isAlive ? delayClose : 0.0f; }
    /// Destroys the window 0.1 s from now without disposal or release, and makes the Lua modules of its Lua
    /// windows and items load afresh. For the manager's no-cache switch.
    void ForceDestroy();
    /// "Assets/ResourcesData/" + `winName`, with forward slashes, fixed at its first use with a path; "" before.
    std::string GetFullAssetsName();

    /// Takes the message "OnLocalize"; subclasses that take other messages pass the rest on to this.
    bool ReceiveMessage(std::string_view method, const Engine::Value& value) override;

protected:
    void OnCreate() override { InitWindow(); }
    /// Whether the window's scripts have started; a plain window has none to wait for.
    virtual bool scriptsStarted() const { return true; }
    /// Creates and fills the panel list; subclasses that replace `OnCreate` call it.
    void InitWindow();

private:
    void CancelTimers();

    bool _needReshDepth = true;
    std::int32_t _winUpdateId = -1;
    Engine::Ref<Engine::TimerHandle> _delayCloseHandler, _OpenForzenHandler;
    std::optional<std::string> _fullWinAssetName;
    bool _isShow = false;
    bool _isAlive = false;
    bool _isNeedOpenForzen = true;
    bool _isForzen = false;
};

}  // namespace GameFrameWork
