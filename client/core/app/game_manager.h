#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/timer.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace GameFrameWork {

class ILevelManager;

/// The ways the client starts over or ends: the soft restart, the repair, the native process restart and the quit,
/// plus the restart overlay shown while a restart tears down and reloads the boot scene.
///
/// One instance for the process (`instance()`), never replaced. A soft restart waits (checking every 0.3 s, first
/// after 0.2 s) until no bundle loads or 10 s of counted waiting passed, then tears the game down in a fixed order
/// and reloads the boot scene. While it waits further `RestartGame` calls are ignored.
class GameManager final : public Engine::Object {
public:
    GameManager();
    static void Reflect(Engine::TypeBuilder<GameManager>& type);
    static GameManager& instance();

    static constexpr const char* restartRootName = "ResetGameObject_System";
    static constexpr const char* restartChildName = "ChildGameObject";
    static constexpr const char* restartCameraName = "ResetGameObject_System_Camera";
    static constexpr const char* fixGameText = "fixgame";
    static constexpr float firstCheckSeconds = 0.2f;
    static constexpr float checkSeconds = 0.3f;  ///< Also what each check adds to the counted waiting time.
    static constexpr float maxWaitSeconds = 10;  ///< Counted waiting beyond which the teardown runs regardless.
    static constexpr std::int32_t nativeRestartDelayMs = 500;

    Engine::Handle<Engine::SceneObject> gameStart;   ///< The running start-up's root object; the restart destroys it.
    Engine::Handle<Engine::SceneObject> widgetRoot;  ///< The toolkit's "UI Root"; the restart destroys it.
    ILevelManager* levelManager;                     ///< The single level manager every scene registers with.

    /// Starts a soft restart unless one is waiting: the scripts' "OnRestart", the overlay, a check in 0.2 s.
    void RestartGame();
    /// Wipes the downloaded and unpacked resources and every preference at once; then restarts when asked.
    void FixGame(bool restart);
    /// Writes the repair marker: the next process start treats the install as new.
    void BtnFixGame();
    /// Asks the native side to restart the process.
    void DllUpdateRestartGame();
    void QuitGame();
    /// Deletes the persistent bundle folder.
    void ClearAllCache();
    /// Cancels the pending timers and asks the scripts for an error box whose button restarts. A restart that was
    /// waiting keeps its check, so later restarts are not ignored.
    void ShowErrorAndRefresh(const std::string& errorTips);
    /// Clears the restart flag and finds the overlay once per process.
    void InitRestartObject();
    void HideRestartObject();
    /// The names from the top of the hierarchy down to `go`, joined by "/"; empty for none.
    static std::string GetFullPath(const Engine::SceneObject* go);

    /// A soft restart is waiting for its teardown.
    bool isRestarting() const { return _restaring; }
    /// Counted waiting of the current or last restart, in seconds.
    float useTime() const { return _useTime; }
    /// Number the next soft restart reports; 1 for the first of the process.
    std::int32_t restartTime() const { return _restartTime; }

private:
    void ShowRestartObject();
    void ReadyRestartGame(bool show);  // The overlay camera switch.
    void ScheduleCheck(float seconds);
    void CheckCanRestartGame();
    void ReadyRestartGame();  // The teardown.

    Engine::Handle<Engine::SceneObject> _restartObject;
    Engine::Handle<Engine::SceneObject> _restartCamera;
    Engine::Ref<Engine::TimerHandle> _check;  // The waiting restart's next check.
    bool _restaring = false;
    float _useTime = 0;
    std::int32_t _restartTime = 1;
};

}  // namespace GameFrameWork
