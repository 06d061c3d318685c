#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "client/core/events/event_args.h"
#include "client/core/events/event_data.h"
#include "engine/base/value.h"
#include "engine/graphics/material.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace GameFrameWork {

/// The root component on the boot scene's root object: the one component that drives the client.
///
/// Created, it sets up every manager in a fixed order; before its first frame it shows the boot window and starts the
/// chain that reads the bundle manifest, opens the Lua VM, requires "GameLuaMain" and calls the scripts' `main`.
/// When the scripts send "START_GAME_LUA_MAIN" it caches the main table's frame functions and calls its "Start".
/// From then on it pumps every frame into Lua (`Update`, `LateUpdate`, `FixedUpdate`, `OnRenderObject`) and into
/// the socket dispatch, and turns pause, resume, quit and its own destruction into events and clean-up.
///
/// A soft restart destroys its object and reloads the boot scene, where a new one runs everything again; every step
/// is safe to repeat on managers that already hold state. None of its members is reachable from Lua.
class GameStart final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GameStart>& type);

    /// Where a program that drives the client (the scenario runner) joins the boot road. Process-wide.
    struct Hooks {
        std::function<void()> luaOpened;       ///< After the entry module was required, before `main` runs.
        std::function<void()> scriptsStarted;  ///< After the main table's "Start" returned.
    };
    static Hooks& hooks();

    // Start flags, forced at creation and copied into `LuaManager` for the scripts.
    bool isDebugDevelop = false;
    bool isShowLog = false;
    bool isGuid = true;
    bool isWorldNetwork = true;
    /// The frame-counter display of the boot scene; destroyed at creation unless `isShowLog`.
    Engine::Handle<Engine::SceneObject> fpsCounter;

    /// Between the manifest load and the scripts' readiness; Escape then asks whether to quit.
    bool isReadyState() const { return _isReadyState; }
    /// The resume verdict the next frame delivers: 0 none, 1 check the queue, 2 reconnect, 3 no reconnect.
    int checkSocketState() const { return _checkSocketState; }
    /// Last measured frame rate, while the scripts show it.
    float fps = 0;

    /// Action of the exit alert; its argument is ignored.
    void QuitGame(const Engine::Value& param);
    /// Forgets the tap position and the screen and UI sizes, read again at the next tap.
    void ResetClickPos();

    // The chain's steps, in the order they run.
    void OnInitStartGameProgress(const Engine::Value& pSelf, std::string_view type, const EventArgs& parms);
    void LoadManifest();
    void OnLoadManifest(const Engine::Value& manifest);
    void DecompressPackageCall();
    void OnInitLua();
    void OnStartGameLuaMain(const Engine::Value& pSelf, std::string_view type, const EventArgs& parms);

    /// Called by the boot window after it sent the chain's first event: reports a road that stopped short.
    void CheckChainStarted();

    /// Reports an error that the chain's first event raised: logged, and without a display the run ends with 1.
    static void ChainFailed(const std::exception& error);

    /// Text of the first boot failure, empty while there was none.
    static const std::string& bootError();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnRenderObject() override;
    void OnGui() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void Create();
    void ConfigureCrashReport();
    void OpenBootWindow();
    void StartChain();
    /// Logs a failure that stopped the boot road; without a display the run ends with exit code 1. With a
    /// `reason`, the built-in alert tells the player, its button quits, and a run without a display ends once the
    /// alert has been drawn.
    static void BootFailed(const std::string& message, const std::string& reason = {});
    void UpdateFpsMeter();
    void PlayClickParticle();
    void DispatchSocket();
    /// Drops the scripts' connection handlers and disconnects with no event, the queue cleared, error code 0.
    void DropConnection();
    void SetFpsLineInitData();
    float GetStartPosYByFrameRate() const;
    void DrawFpsGraph();

    bool _created = false;                             // Every creation step ran.
    bool _spare = false;                               // Made while another root ran: it does nothing.
    static inline int _exitAfterFrames = 0;            // Frames left to show a failure's alert without a display.
    static inline Engine::Handle<GameStart> _running;  // The root that runs the client.
    bool _isReadyState = false;
    bool _manifestLoaded = false;
    bool _bootWindowOpened = false;  // The boot window, not this component, starts the chain.
    Engine::Ref<EventData> _initGameStartProgressData;
    Engine::Ref<EventData> _startGameLuaMainData;

    // The frame pump.
    double _stopTime = 0;  // Seconds since start-up at the last pause or resume.
    int _checkSocketState = 0;
    int _frameUpdate = 0;
    float _updateShowDeltaTime = 0.5f;
    float _lastUpdateShowTime = 0;
    std::vector<Engine::Vector3> V3List;  // Frame-rate history, oldest first: y the rate, z 1.
    int positionCount = 1100;
    float posXRate = 0.001f;
    float posYRate = 0.00625f;
    float startPosX = 0.55f;
    float startPosY = 1000.5f;
    Engine::Color pfsColor{0, 1, 1, 1};
    Engine::Vector3 _controlTempPos{0, 0, 0};
    Engine::Vector2 _screenSize{0, 0};
    Engine::Vector2 _uiSize{0, 0};
    std::string _fpsText;

    static inline int _shaderPropertyId = -1;  // "_RealTime", resolved once per process.
    static inline Engine::Ref<Engine::Material> lineMaterial;
};

}  // namespace GameFrameWork
