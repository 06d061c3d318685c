// The root component's heart beat: the frame pump into Lua and the socket dispatch, the frame-rate meter, and the
// application's pause, resume, quit and destruction.
#include <cstdint>

#include "client/assets/atlas/web_ui_atlas_manager.h"
#include "client/assets/loading/asset_manager.h"
#include "client/core/app/alert_action.h"
#include "client/core/app/game_alert.h"
#include "client/core/app/game_manager.h"
#include "client/core/app/game_start.h"
#include "client/core/commands/command_base.h"
#include "client/core/events/event_data.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/instructions/app_frame.h"
#include "client/core/log/log_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/core/threads/thread_behavior.h"
#include "client/lua/db/sqlite_mgr.h"
#include "client/lua/host/lua_manager.h"
#include "client/net/connection/socket_connection.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/scene/level/camera_manager.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_rect.h"
#include "client/ui/windows/wins_manager.h"
#include "client/update/background/dynamic_down_manager.h"
#include "client/update/obb/obb_http_manager.h"
#include "client/util/time/time_util.h"
#include "engine/animation/particle_system.h"
#include "engine/base/console.h"
#include "engine/device/application.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gl_immediate.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/text_mesh.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

namespace {

using Engine::Value;

// OnApplicationPause picks the verdict on a resume and the next DispatchSocket consumes it.
// noReconnect is still a verdict: it sends the resume event with "no reconnect needed", whereas
// noVerdict sends nothing.
constexpr int noVerdict = 0, checkQueue = 1, reconnect = 2, noReconnect = 3;
constexpr float millisecondsPerSecond = 1000;
constexpr int fpsFontSize = 32;
constexpr float fpsLabelSize = 100;  // Pixels of the label's square, at the top left of the screen.
// The history is filled with this rate before the first sample, so the graph starts as a flat line
// instead of growing from the left.
constexpr float historyStartRate = 60;

// Blend factors and switches of the graph's material.
constexpr float blendSourceAlpha = 5, blendOneMinusSourceAlpha = 10, cullOff = 0, zWriteOff = 0;

// The engine calls the frame callbacks before the scripts have supplied their functions, so an
// empty reference is skipped.
void CallMain(const LuaManager::FunctionRef& function) {
    if (function) function->Call({});
}

}  // namespace

// Time and finished asset work are brought up to date first, so that the scripts' update sees this
// frame's state. Socket responses are dispatched last, after the scripts' own update.
void GameStart::OnUpdate() {
    if (_spare) return;
    const float t = Engine::Time::unscaledTime();
    // Shaders read the time in four speeds: at t = 10 s the vector is (0.5, 10, 20, 30). It uses
    // unscaled time, so a changed time scale does not affect it.
    Engine::Shader::globals().SetVector(_shaderPropertyId, Engine::Vector4(t / 20, t, 2 * t, 3 * t));
    TimeUtil::Refresh();
    AssetManager::Update();
    if (LuaManager::isShowFPS()) UpdateFpsMeter();
    if (Engine::Input::GetMouseButtonDown(0) && LuaManager::clickPs.get()) PlayClickParticle();

    // Read once and used twice: the key opens the quit alert here and is also passed to the
    // scripts below, even in a frame where the alert was opened.
    const bool escape = Engine::Input::GetKeyUp(Engine::KeyCode::Escape);
    if (escape && _isReadyState) {
        // The alert can outlive this component, so its action holds a handle and does nothing once
        // the component is gone.
        GameAlert::CallAlertWindowTwo(
            Value("Exit the game?"),
            Value(XLocalizationManager::instance().GetResourcesLanguage("loading5").value_or("")),
            AlertAction::Make([self = Engine::Handle<GameStart>(this)](const Value& param) {
                if (GameStart* start = self.get()) start->QuitGame(param);
            }),
            Value());
    }
    if (LuaManager::mainUpdate) {
        // The scripts get whole milliseconds with the fraction cut off: a frame of 0.0167 s
        // arrives as 16.
        const Value args[] = {
            Value(static_cast<std::int32_t>(Engine::Time::unscaledDeltaTime() * millisecondsPerSecond)), Value(escape),
            Value(ServerTimeManager::instance().curTime())};
        LuaManager::mainUpdate->Call(args);
    }
    DispatchSocket();
}

// Without a verdict this is the normal dispatch. With one, the frame dispatches no responses: it
// counts the waiting ones, sends the resume event and leaves the queue to the next frame, so the
// scripts learn whether to reconnect before they see old responses.
void GameStart::DispatchSocket() {
    if (_checkSocketState == noVerdict) {
        Tolvik::SocketConnection::instance().DispatchResponse();  // At most 30 responses and events.
        return;
    }
    // The count matters for checkQueue alone. With a socketResponseCount of 100, 100 waiting
    // responses ask for a reconnect and 99 do not; the verdict reconnect ignores the count.
    const std::int32_t waiting = Tolvik::SocketConnection::instance().GetResponsesCount();
    const bool needReconnect = _checkSocketState == reconnect ||
                               (_checkSocketState == checkQueue && waiting >= LuaManager::socketResponseCount);
    // Cleared before the event goes out, so a handler that throws cannot make the same verdict
    // come back in the next frame.
    _checkSocketState = noVerdict;
    // The first value tells resume (false) from pause (true); the second, present on resume, says
    // whether to reconnect.
    EventManager::instance().SendEvent(GameEventType::ON_APPLICATION_PAUSE, Value(),
                                       {Value(false), Value(needReconnect)});
}

// Counts frames until _updateShowDeltaTime has passed, then divides by the time really elapsed: 30
// frames in 0.5 s give 60. The history gets a point per frame, so between two samples the last
// rate is repeated and the graph moves in steps.
void GameStart::UpdateFpsMeter() {
    ++_frameUpdate;
    const float now = Engine::Time::realtimeSinceStartup();
    const float sample = now - _lastUpdateShowTime;
    if (sample >= _updateShowDeltaTime) {
        fps = float(_frameUpdate) / sample;
        _frameUpdate = 0;
        _lastUpdateShowTime = now;
    }
    // Filled once. Afterwards one point leaves and one enters per call, so the length stays at
    // positionCount. DrawFpsGraph places points by index and does not read their x.
    if (V3List.empty()) {
        V3List.reserve(positionCount + 1);
        for (int i = 0; i < positionCount; ++i) V3List.emplace_back(float(i), historyStartRate, 1.0f);
    }
    V3List.erase(V3List.begin());
    V3List.emplace_back(float(positionCount), fps, 1.0f);
}

// A width of 0 means "not read yet". The sizes are then kept between taps, so a change of
// resolution takes effect after ResetClickPos.
void GameStart::PlayClickParticle() {
    if (_screenSize.x == 0) _screenSize = {float(Engine::Camera::screenWidth()), float(Engine::Camera::screenHeight())};
    if (_uiSize.x == 0) {
        _uiSize = {float(CameraManager::WidgetW()), float(CameraManager::WidgetH())};
    }
    const Engine::Vector3 pointer = Engine::Input::mousePosition();
    // Turns a pixel position into UI units measured from the centre. On a screen 1000 wide with a
    // UI 2000 wide, x = 750 becomes 0.75 * 2000 - 1000 = 500, or -500 when mirrored.
    float x = pointer.x / _screenSize.x * _uiSize.x - _uiSize.x * 0.5f;
    if (XLocalizationManager::instance().isImageOpt) x = -x;  // The UI is mirrored for right-to-left text.
    const float y = pointer.y / _screenSize.y * _uiSize.y - _uiSize.y * 0.5f;
    _controlTempPos = {x, y, _controlTempPos.z};
    Engine::Component* particle = LuaManager::clickPs.get();
    particle->transform()->SetLocalPosition(_controlTempPos);
    LuaManager::clickPsV3 = _controlTempPos;
    // The reference is held as a plain component; one that is not a particle system is moved but
    // not played.
    if (auto* effect = dynamic_cast<Engine::ParticleSystem*>(particle)) effect->Play(true);
}

void GameStart::OnLateUpdate() {
    if (_spare) return;
    // The counter is 0 in a normal run, and the first test then stops before the decrement. Set to
    // 3, it lets two more late updates pass and exits in the third.
    if (_exitAfterFrames > 0 && --_exitAfterFrames == 0) Engine::Application::Exit(1);
    WinsManager::instance().LateUpdate();
    WidgetRect::StaticUpdate();
    WidgetPanel::StaticLateUpdate();
    WebUIAtlasManager::instance().LoopCheck();
    CallMain(LuaManager::mainLateUpdate);
}

void GameStart::OnFixedUpdate() {
    if (!_spare) CallMain(LuaManager::mainFixUpdate);
}

void GameStart::OnRenderObject() {
    if (_spare) return;
    CallMain(LuaManager::mainOnRenderObject);
    if (LuaManager::isShowFPS()) DrawFpsGraph();
}

// The material is static: it is built at the first draw and reused by a later root after a soft
// restart.
void GameStart::SetFpsLineInitData() {
    if (lineMaterial) return;
    lineMaterial = Engine::MakeRef<Engine::Material>(Engine::Shader::Find("Sprites/Default"));
    lineMaterial->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    lineMaterial->SetFloat("_SrcBlend", blendSourceAlpha);
    lineMaterial->SetFloat("_DstBlend", blendOneMinusSourceAlpha);
    lineMaterial->SetFloat("_Cull", cullOff);
    lineMaterial->SetFloat("_ZWrite", zWriteOff);
}

// Shifts the base line so that a game running at its target rate draws at nearly the same height
// whatever the target. With posYRate 0.00625, 60 gives 1000.5 + 0.375 = 1000.875 and 30 gives
// 1000.7 + 0.1875 = 1000.8875. Other targets keep the last base line, because DrawFpsGraph stores
// the result in startPosY.
float GameStart::GetStartPosYByFrameRate() const {
    switch (Engine::Application::targetFrameRate()) {
        case 15:
            return 1000.8f;
        case 30:
            return 1000.7f;
        case 45:
            return 1000.6f;
        case 60:
            return 1000.5f;
        default:
            return startPosY;
    }
}

void GameStart::DrawFpsGraph() {
    SetFpsLineInitData();
    lineMaterial->SetPass(0);
    startPosY = GetStartPosYByFrameRate();
    Engine::GL::Begin(Engine::GL::LINES);
    // Draws a segment between neighbours, so 1100 points give 1099 segments. Adding 1 to i, rather
    // than subtracting 1 from the unsigned size, keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < V3List.size() && int(i) + 1 < positionCount; ++i) {
        const Engine::Vector3& from = V3List[i];
        const Engine::Vector3& to = V3List[i + 1];
        Engine::GL::SetColor(pfsColor);
        Engine::GL::Vertex3(posXRate * float(i) - startPosX, startPosY + from.y * posYRate, from.z);
        Engine::GL::Vertex3(posXRate * float(i + 1) - startPosX, startPosY + to.y * posYRate, to.z);
    }
    Engine::GL::End();
}

void GameStart::OnGui() {
    if (_spare) return;
    if (!LuaManager::isShowFPS()) return;
    _fpsText = "FPS:" + LogManager::TextOf(Value(fps));
    const float top = float(Engine::Camera::screenHeight());
    Engine::GUI::Label(Engine::Rect(0, top - fpsLabelSize, fpsLabelSize, fpsLabelSize), _fpsText, nullptr, fpsFontSize,
                       pfsColor);
}

// A pause is reported at once, as no further frame may run before the application is suspended. A
// resume just stores a verdict, which DispatchSocket delivers in the next frame.
void GameStart::OnApplicationPause(bool paused) {
    if (_spare) return;
    Tolvik::SocketConnection::instance().SetBackType(paused);  // A connection left in the background ends later.
    // In double: seconds since start-up in a float lose the last digits that the limits of 60 and 300 s need.
    const double now = Engine::Player::Realtime();
    if (paused) {
        EventManager::instance().SendEvent(GameEventType::ON_APPLICATION_PAUSE, Value(), {Value(true)});
        _stopTime = now;
        return;
    }
    // Zero means that no pause or resume was seen yet, so a resume that comes first leaves no
    // verdict.
    if (_stopTime > 0) {
        const double away = now - _stopTime;
        // The longer limit is tested first. With limits of 60 and 300 s, 45 s away gives
        // noReconnect, 90 s checkQueue and 400 s reconnect.
        _checkSocketState = away >= LuaManager::maxBgTimeout ? reconnect
                            : away >= LuaManager::bgTimeout  ? checkQueue
                                                             : noReconnect;
    }
    _stopTime = now;
}

void GameStart::DropConnection() {
    Tolvik::SocketConnection& connection = Tolvik::SocketConnection::instance();
    connection.ClearEvent();
    connection.Disconnect(false, true, 0);  // No event, the queue cleared, error code 0.
}

// The connection is dropped before the quit event, so its handlers run without one. The log
// manager is disposed last, after the steps that may still log.
void GameStart::OnApplicationQuit() {
    if (_spare) return;
    Engine::Console::Log("上报数据资源清理----------------------");
    BigDataManager::instance().StopThread();
    GameManager::instance().RestartGame();
    Engine::Console::Log("Socket数据资源清理----------------------");
    DropConnection();
    EventManager::instance().SendEvent(GameEventType::APPLICATION_QUIT, Value(), EventArgs::Empty());
    Engine::Console::Log("Obb数据资源清理----------------------");
    ObbHttpManager::instance().StopObb();
    if (LuaManager::OPEN_DYNAMIC_DOWN) {
        Engine::Console::Log("DynamicDownManager数据资源清理----------------------");
        DynamicDownManager::instance().StopThread();
    }
    LogManager::instance().Dispose();
    // The skeleton runtime poses and draws on the main thread: it has no render worker to dispose.
}

// A spare root returns at once: the managers below are shared, and tearing them down would break
// the root that is running.
void GameStart::OnDestroy() {
    if (_spare) return;
    if (Engine::Component* particle = LuaManager::clickPs.get()) {
        Engine::SceneObject::Destroy(particle->object());
        LuaManager::clickPs = nullptr;
    }
    if (Engine::SceneObject* counter = fpsCounter.get()) Engine::SceneObject::Destroy(counter);
    // One-shot subscriptions still waiting would call a component that is gone.
    EventManager& bus = EventManager::instance();
    if (_initGameStartProgressData)
        bus.DelHandler(GameEventType::INIT_GAME_START_PROGRESS, _initGameStartProgressData.get());
    if (_startGameLuaMainData) bus.DelHandler(GameEventType::START_GAME_LUA_MAIN, _startGameLuaMainData.get());
    ThreadBehavior::DestroyThread();
    CameraManager::instance().Destroy();
    GameCommandBase::Destroy();
    AppFrame::instance().InitGame();
    // A soft restart destroys this object without quitting the application, so the connection and
    // the log are cleaned up here as well as in OnApplicationQuit.
    DropConnection();
    LogManager::instance().Dispose();
    // The skeleton runtime poses and draws on the main thread: it has no render worker to dispose.
    SQLite::SqliteMgr::Close();
}

}  // namespace GameFrameWork
