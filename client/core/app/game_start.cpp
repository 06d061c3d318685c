// The root component's start-up: creation, the first frame and the chain from the boot window's report to the
// scripts' "Start".
#include "client/core/app/game_start.h"
#include "client/core/app/alert_action.h"
#include "client/core/app/game_alert.h"
#include "client/core/app/game_manager.h"
#include "client/core/app/game_start_progress.h"
#include "client/ui/toolkit/widget_root.h"

#include <cstdint>
#include <exception>
#include <string>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/asset_pack_manager.h"
#include "client/assets/paths/type_ab.h"
#include "client/assets/storage/local_data.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/core/events/event_data.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/log/test_log_manager.h"
#include "client/core/pool/pool_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/lua/host/game_global_data.h"
#include "client/lua/host/lua_lookup.h"
#include "client/lua/host/lua_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/platform/facade/platform_manager.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/platform/telemetry/crash_report.h"
#include "client/scene/level/camera_manager.h"
#include "client/scene/level/level_manager_add_mode.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/ui/windows/layer_manager.h"
#include "client/ui/windows/wins_manager.h"
#include "client/update/hot/res_manager.h"
#include "client/update/obb/obb_http_manager.h"
#include "client/update/version/game_version.h"
#include "client/util/time/time_util.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/content/resources.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace GameFrameWork {

namespace {

using Engine::Value;

constexpr std::string_view entryModule = "GameLuaMain";
constexpr std::string_view bootWindowPath = "UI/GameStart/GameStartContent";
constexpr std::string_view templateExtension = ".prefab";
constexpr std::string_view widgetRootName = "UI Root";
constexpr int bootFrameRate = 30;

// The boot window's bar: the start-up share of the bar, and the share of the whole.
constexpr std::int32_t startupProgress = 1;
constexpr std::int32_t finishedProgress = 2;
constexpr float startupShare = 0.5f;

void SendProgress(std::int32_t type, float value, float share, bool preReady) {
    EventManager::instance().SendEvent(GameEventType::UPDATE_GAME_START_PROGRESS, Value(),
                                       {Value(type), Value(value), Value(share), Value(preReady)});
}

void Telemetry(std::int32_t progress, const std::string& name) {
    BigDataManager::instance().SendSetupRegisterData(progress, name);
}

std::string& BootErrorText() {
    static std::string text;
    return text;
}

/// Whether descrambled script bytes read as Lua source or a compiled chunk: garbage means a wrong script key.
bool LooksLikeScript(const Engine::Bytes& bytes) {
    static constexpr std::string_view compiled = "\x1bLua";
    if (bytes.size() >= compiled.size() &&
        std::string_view(reinterpret_cast<const char*>(bytes.data()), compiled.size()) == compiled)
        return true;
    for (const std::uint8_t byte : bytes) {
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
    }
    return true;
}

/// A clearer reason for a failed entry module when its bytes do not descramble to a script.
std::string ExplainEntryFailure(const std::string& message) {
    try {
        bool isBaseData = false;
        const std::optional<Engine::Bytes> bytes = AssetManager::LoadLuaByteSync(std::string(entryModule), isBaseData);
        if (bytes && !LooksLikeScript(*bytes))
            return fmt::format(
                "the scripts do not descramble: the script key in the settings is not the one they "
                "were packed with ({})",
                message);
    } catch (const std::exception&) {
        // The original message says more than a second failure would.
    }
    return message;
}

}  // namespace

GameStart::Hooks& GameStart::hooks() {
    static Hooks instance;
    return instance;
}

const std::string& GameStart::bootError() { return BootErrorText(); }

namespace {
constexpr int alertFramesBeforeExit = 6;  // The alert lays itself out and fades in before it stands still.
}  // namespace

void GameStart::BootFailed(const std::string& message, const std::string& reason) {
    if (BootErrorText().empty()) BootErrorText() = message;
    Engine::Console::LogError(message);
    if (!reason.empty()) {
        try {
            GameAlert::CallAlertWindow(
                Value(reason), Value(XLocalizationManager::instance().GetResourcesLanguage("loading5").value_or("")),
                AlertAction::Make([](const Value&) {
                    GameAlert::DestoryAlertWindow();
                    GameManager::instance().QuitGame();
                }),
                Value());
            if (Engine::Application::isBatchMode()) _exitAfterFrames = alertFramesBeforeExit;
            return;
        } catch (const std::exception& error) {
            Engine::Console::LogError(fmt::format("the boot's failure could not be shown: {}", error.what()));
        }
    }
    // On a phone the boot window stays up for the player to see; with nobody watching the run ends.
    if (Engine::Application::isBatchMode()) Engine::Application::Exit(1);
}

void GameStart::OnCreate() {
    // One root runs the client; a second one, added while it lives, would tear the running game down and boot anew.
    if (const GameStart* root = _running.get(); root && root != this) {
        _spare = true;
        Engine::Console::LogError("GameStart: the client already has its root component; this one does nothing");
        return;
    }
    _running = Engine::Handle<GameStart>(this);
    try {
        Create();
        _created = true;
    } catch (const std::exception& error) {
        BootFailed(fmt::format("the root component could not set the client up: {}", error.what()));
    }
}

void GameStart::Create() {
    // The root component that went before removed the daily error log's engine hook when it was destroyed; first
    // thing, so that what goes wrong from here on is on record.
    TestLogManager::instance().Init();
    // This engine draws no developer console on the screen, so there is none to switch off.
    _isReadyState = false;
    isDebugDevelop = false;
    isShowLog = false;
    isGuid = true;
    isWorldNetwork = true;
    BootErrorText().clear();
    _exitAfterFrames = 0;
    PlatformManager::instance().InitPlatformInfo();
    StreamingFileUtil::InitStreamPath();
    PersistentFileUtil::InitPersistentPath();
    LocalData::instance().InitData();
    LuaManager::DestoryLua();
    ResManager::instance().Init();
    PathData::Init();
    AssetManager::gameStartBehaviour() = Engine::Handle<Engine::Component>(this);
    WidgetRoot::resetClickPos = [root = Engine::Handle<GameStart>(this)] {
        if (GameStart* start = root.get()) start->ResetClickPos();
    };
    if (_shaderPropertyId < 0) _shaderPropertyId = Engine::Shader::PropertyToID("_RealTime");
    PoolManager::instance().ClearPool();
    GameManager::instance().InitRestartObject();
    LuaManager::isDebugDevelop = isDebugDevelop;
    LuaManager::isShowLog = isShowLog;
    LuaManager::isGuid = isGuid;
    LuaManager::isWorldNetwork = isWorldNetwork;
    Engine::Application::SetTargetFrameRate(bootFrameRate);
    CameraManager::instance().init();
    ServerTimeManager::instance().InitTime();
    LevelManagerAddMode::instance().Init();
    Engine::Application::SetScreenMaySleep(false);
    if (Engine::SceneObject* counter = fpsCounter.get()) {
        if (isShowLog)
            Engine::SceneObject::DontDestroyOnLoad(counter);
        else
            Engine::SceneObject::Destroy(counter);
    }
    ObbHttpManager::instance().CloseObbDown();
    GameVersion::instance().InitGameVersionConfig(false);
    ConfigureCrashReport();
    Engine::SceneObject::DontDestroyOnLoad(object());
    Engine::SceneObject* widgetRoot = Engine::SceneObject::Find(widgetRootName);
    if (widgetRoot) Engine::SceneObject::DontDestroyOnLoad(widgetRoot);
    GameManager::instance().gameStart = object();
    GameManager::instance().widgetRoot = widgetRoot;
    TimeUtil::Refresh();
    LayerManager::instance().init();
    PlatformManager::instance().Init();
    if (!GameGlobalData::instance().isInitGame) GameGlobalData::instance().isInitGame = true;
    LuaManager::startupTime = Engine::Time::realtimeSinceStartup();
    _initGameStartProgressData = EventManager::instance().AddHandler(
        GameEventType::INIT_GAME_START_PROGRESS, EventHandler(this, &GameStart::OnInitStartGameProgress));
}

void GameStart::ConfigureCrashReport() {
    try {
        CrashReport::Configure({.debugMode = false,
                                .autoQuit = false,
                                .channel = "",
                                .version = GameVersion::instance().curVersionTime,
                                .user = PlatformManager::instance().getHardWareUniqueCode(),
                                .delaySeconds = 0,
                                .appVersion = GameVersion::instance().curVersionTime,
                                .reportLogErrors = true,
                                .catchExceptions = true});
        CrashReport::SetSceneData("Appversion", Engine::Application::version());
    } catch (const std::exception& error) {
        // The client goes on without crash reports; a wrong app id is still a fault of the package.
        BootFailed(error.what());
    }
}

void GameStart::OnStart() {
    if (_spare) return;
    if (!_created) return;  // Logged already: the chain would only fail again, less clearly.
    _lastUpdateShowTime = Engine::Time::realtimeSinceStartup();
    OpenBootWindow();
    Telemetry(0, "启动初始化");
    if (!_bootWindowOpened) StartChain();
}

void GameStart::OpenBootWindow() {
    const Engine::Ref<Engine::SceneObject> content = Engine::Resources::Load<Engine::SceneObject>(bootWindowPath);
    if (!content) {
        BootFailed(fmt::format("the built-in boot window {}{} is missing", bootWindowPath, templateExtension));
        return;
    }
    const Engine::Ref<Engine::SceneObject> window = Engine::SceneObject::Instantiate(*content);
    // A game's own boot window that is no window could not be opened, and the road would never start.
    if (!window->GetComponent<Windows>()) {
        Engine::SceneObject::Destroy(window.get());
        BootFailed(fmt::format("the built-in boot window {}{} has no window component (GameStartProgress)",
                               bootWindowPath, templateExtension));
        return;
    }
    _bootWindowOpened = window->GetComponent<GameStartProgress>() != nullptr;
    WinsManager::instance().RealyOpenWin(window.get(), std::string(bootWindowPath) + std::string(templateExtension),
                                         LayerManager::instance().MENU.get(), Value(), Value());
}

void GameStart::StartChain() {
    // The boot window sends the event that starts the chain before its own first frame; without a window the road
    // is started here, so that the failure is still reported as the boot's.
    if (!_bootWindowOpened) {
        try {
            EventManager::instance().SendEvent(GameEventType::INIT_GAME_START_PROGRESS, Value(), EventArgs::Empty());
        } catch (const std::exception& error) {
            ChainFailed(error);
            return;
        }
    }
    CheckChainStarted();
}

void GameStart::ChainFailed(const std::exception& error) {
    BootFailed("GameStartProgress.InitProgressEnd:" + ExplainEntryFailure(error.what()) + "," + Engine::TraceOf(error));
}

void GameStart::CheckChainStarted() {
    // The facade logs and alerts a manifest that does not load, and then never calls back.
    if (!_manifestLoaded && BootErrorText().empty()) BootFailed("the boot stopped: the bundle manifest did not load");
}

void GameStart::OnInitStartGameProgress(const Value&, std::string_view, const EventArgs&) {
    Telemetry(0, "启动初始化");
    EventManager::instance().DelHandler(GameEventType::INIT_GAME_START_PROGRESS, _initGameStartProgressData.get());
    // A package whose own version list is damaged names none of its scripts and bundles: nothing could load.
    if (const std::string& damaged = GameVersion::instance().packageListError(); !damaged.empty()) {
        const std::string reason =
            fmt::format("The game's files are damaged: {} does not read. Please install the game again.",
                        GameVersion::VERSION_NAME);
        BootFailed("the boot stopped: the package's version list is damaged: " + damaged, reason);
        return;
    }
    SendProgress(startupProgress, 0.1f, startupShare, true);
    AssetPackManager::Init(Engine::Delegate<void()>(this, &GameStart::LoadManifest));
}

void GameStart::LoadManifest() {
    Telemetry(0, "启动初始化-加载manifest资源");
    AssetManager::LoadAllManifest(
        Engine::Delegate<void(Value)>([self = Engine::Handle<GameStart>(this)](Value manifest) {
            if (GameStart* live = self.get()) live->OnLoadManifest(manifest);
        }));
}

void GameStart::OnLoadManifest(const Value& manifest) {
    // Without a manifest the boot stops at the alert, whose button restarts.
    if (manifest.IsNone() && !PredefineUtil::IS_RESOURCES) return;
    _manifestLoaded = true;
    _isReadyState = true;
    DecompressPackageCall();
}

void GameStart::DecompressPackageCall() {
    GameVersion& version = GameVersion::instance();
    if (!PredefineUtil::IS_RESOURCES && version.IsNewApp()) {
        PersistentFileUtil::WriteFile(
            std::string(PathData::URL_UNCOMPRESS_ASSET) + "/" + GameVersion::VERSION_TIME_NAME, version.resVersionTime);
    }
    Telemetry(1, "初始化Lua");
    SendProgress(startupProgress, 0.3f, startupShare, false);
    LuaManager::InitLua(
        [self = Engine::Handle<GameStart>(this)] {
            if (GameStart* live = self.get()) live->OnInitLua();
        },
        entryModule);
}

void GameStart::OnInitLua() {
    if (hooks().luaOpened) hooks().luaOpened();
    SendProgress(startupProgress, 0.4f, startupShare, false);
    _startGameLuaMainData = EventManager::instance().AddHandler(GameEventType::START_GAME_LUA_MAIN,
                                                                EventHandler(this, &GameStart::OnStartGameLuaMain));
    LuaManager::mainTable = LuaManager::RunMain();
    PlatformManager::instance().InitNotchScreen();
}

void GameStart::OnStartGameLuaMain(const Value&, std::string_view, const EventArgs&) {
    _isReadyState = false;
    Telemetry(2, "初始化语言以及其他必要信息");
    EventManager::instance().DelHandler(GameEventType::START_GAME_LUA_MAIN, _startGameLuaMainData.get());
    GameGlobalData::instance().initLuaData();
    _startGameLuaMainData = nullptr;
    if (!LuaManager::mainTable) throw Engine::Error("the scripts' main returned no table");
    LuaManager::CacheMainTableFunctions();
    SendProgress(startupProgress, 1.0f, startupShare, false);
    SendProgress(finishedProgress, 1.0f, 0.0f, false);
    Telemetry(3, "执行Lua业务流程");
    const Value start = Detail::LookUp(*LuaManager::mainTable, "Start");
    if (start.kind() != Engine::ValueKind::LuaFunction) throw Engine::Error("the scripts' main table has no Start");
    start.Script().Call({});
    if (hooks().scriptsStarted) hooks().scriptsStarted();
}

void GameStart::QuitGame(const Value&) { GameManager::instance().QuitGame(); }

void GameStart::ResetClickPos() {
    _controlTempPos = {0, 0, 0};
    _screenSize = {0, 0};
    _uiSize = {0, 0};
}

}  // namespace GameFrameWork
