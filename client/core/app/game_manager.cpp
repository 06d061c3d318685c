/*
 * Carries out the client's restart, repair and quit requests. RestartGame runs the scripts' hook,
 * shows the overlay and starts a chain of one-shot timer checks, the last of which calls the
 * teardown. The teardown tells listeners first, then removes windows, level, pools and bundles,
 * and finally drops callbacks into the old scripts. The flag _restaring ties this together: while
 * it is set, further restarts return at once, so a check must stay pending until the teardown or
 * InitRestartObject clears it.
 */
#include "client/core/app/game_manager.h"

#include <exception>
#include <vector>

#include <fmt/format.h>

#include "client/assets/atlas/web_ui_atlas_manager.h"
#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/asset_pack_manager.h"
#include "client/assets/loading/common_asset_manager.h"
#include "client/assets/paths/type_ab.h"
#include "client/assets/storage/local_data.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/assets/writer/custom_data_controler.h"
#include "client/battle/move/battle_move_helper.h"
#include "client/core/commands/command_base.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/pool/pool_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/core/threads/thread_behavior.h"
#include "client/lua/host/game_global_data.h"
#include "client/lua/host/lua_lookup.h"
#include "client/lua/host/lua_manager.h"
#include "client/net/connection/socket_connection.h"
#include "client/platform/android/android_bright.h"
#include "client/platform/push/push_manager.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/platform/telemetry/crash_report.h"
#include "client/render/lighting/extend_asset_behaviour.h"
#include "client/scene/input/touch_manager.h"
#include "client/scene/level/level_manager_add_mode.h"
#include "client/scene/props/wins_prefab_type.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/text/rich/rich_label_manager.h"
#include "client/ui/canvas/ui_helper.h"
#include "client/ui/controls/extend_button.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/windows/wins_manager.h"
#include "client/update/background/dynamic_down_manager.h"
#include "client/update/hot/res_manager.h"
#include "client/update/hot/res_update.h"
#include "client/update/unpack/decompress_package.h"
#include "client/util/files/directory_util.h"
#include "client/util/pools/array_pool.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/device/java_bridge.h"
#include "engine/graphics/render_settings.h"
#include "engine/input/touch_gestures.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"

namespace GameFrameWork {

using Engine::Value;

namespace {

constexpr const char* gpuInstancingName = "GPUInstancing";

void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.get()) target->SetActive(active);
}

std::string PersistentFolder(std::string_view name) {
    return PersistentFileUtil::GetPersistentFilePath(std::string(name));
}

// The handle is reset even when its object is already gone, so the next boot starts from an empty
// one.
void DestroyAndForget(Engine::Handle<Engine::SceneObject>& object) {
    if (Engine::SceneObject* target = object.get()) Engine::SceneObject::Destroy(target);
    object = nullptr;
}

/// Lets go of what the old scripts left in holders that live for the process: the next root component closes their
/// VM, and a function of a closed VM only fails where it is read or called.
void ForgetTheOldScripts() {
    // Events that only scripts listen to.
    Engine::SceneManager::sceneLoaded().Clear();
    Engine::SceneManager::sceneUnloaded().Clear();
    Engine::SceneManager::activeSceneChanged().Clear();
    WidgetCamera::ClearDelegates();
    // The gesture layer's one C++ listener, the touch root, goes in this same teardown.
    Engine::TouchGestures::Events& gestures = Engine::TouchGestures::events();
    for (auto* event :
         {&gestures.onFingerDown, &gestures.onFingerUp, &gestures.onFingerTap, &gestures.onFingerSwipe,
          &gestures.onFingerOld, &gestures.onFingerExpired, &gestures.onFingerInactive, &gestures.onFingerUpdate})
        event->Clear();
    gestures.onGesture.Clear();
    // Callbacks and values that scripts set, and callbacks waiting for an answer that would only reach a closed VM.
    JovScripts::Logic::Battle::BattleMoveHelper::OnMovePathEnd = nullptr;
    BigDataManager::instance().cdnReportHandler = nullptr;
    CommandBase::ClearCustomDecompress();
    ServerTimeManager::instance().ForgetScriptCounts();
    RichLabelManager::instance().ForgetScriptSubstitutions();
    AssetPackManager::ForgetInitAction();
    ResManager::instance().ForgetCallbacks();
    ResUpdate::instance().ForgetCallbacks();
    CustomDataControler::instance().ForgetCallbacks();
    // Either Android object may be absent, in which case there is no delegate to drop.
    if (AndroidBright* bridge = AndroidBright::instance.get()) bridge->pkgDelegate = nullptr;
    if (AndroidFrameWorkManager* framework = AndroidFrameWorkManager::_instance.get()) framework->pkgDelegate = nullptr;
}

}  // namespace

// levelManager is set from construction on, and the teardown dereferences it without a check, so
// whatever is assigned to it later must not be null.
GameManager::GameManager() : levelManager(&LevelManagerAddMode::instance()) {}

GameManager& GameManager::instance() {
    // Never freed: scripts may hold it until their VM closes, which can be after statics die.
    static const auto* const single = new Engine::Ref<GameManager>(Engine::MakeRef<GameManager>());
    return **single;
}

void GameManager::RestartGame() {
    if (_restaring) return;
    // Reports the number before it is raised: the first restart reports 1 and leaves _restartTime
    // at 2.
    CrashReport::SetSceneData("RestartGame", std::to_string(_restartTime));
    _useTime = 0;
    // Set before the scripts' hook runs, so a RestartGame call made from inside OnRestart returns
    // at once instead of recursing.
    _restaring = true;
    ++_restartTime;
    // There is no main table until the scripts have run; a restart asked for before that skips the
    // hook and goes on.
    if (const Engine::Ref<Engine::LuaTable> main = LuaManager::mainTable) {
        const Value onRestart = Detail::LookUp(*main, "OnRestart");
        if (onRestart.kind() == Engine::ValueKind::LuaFunction) {
            // The table is passed as the first argument, matching a Lua function declared with a
            // colon, which expects self there.
            const Value self[] = {Value(main)};
            onRestart.Script().Call(self);
        }
    }
    ShowRestartObject();
    Engine::Console::Log("重启游戏-----------------------------------------------");
    ScheduleCheck(firstCheckSeconds);
}

void GameManager::ScheduleCheck(float seconds) {
    // Real time: a paused game or a scaled clock must not hold the restart back.
    _check = Engine::Timer::Delay(
        seconds, [] { instance().CheckCanRestartGame(); }, true);
}

void GameManager::CheckCanRestartGame() {
    // The timer that just fired is done with, so its handle is dropped; ScheduleCheck stores a new
    // one if the wait goes on.
    _check = nullptr;
    // InitRestartObject can clear the flag while a check is still pending, and that check must
    // then not tear down the game.
    if (!_restaring) return;
    // The wait is counted, not measured: each check adds 0.3, even the first, which comes after
    // 0.2 s. The limit must be exceeded, so with bundles still loading check 33 counts 9.9 and
    // waits on, while check 34 counts 10.2 and tears down, about 10.1 s after the request.
    _useTime += checkSeconds;
    if (AssetManager::GetAssetBundleLoadingCount() <= 0 || _useTime > maxWaitSeconds) {
        ReadyRestartGame();
        return;
    }
    ScheduleCheck(checkSeconds);
}

// The order matters here: users of a resource go before the resource, and script callbacks go
// last. The overload that takes a bool is unrelated to this teardown and only switches the overlay
// camera.
void GameManager::ReadyRestartGame() {
    Engine::Console::Log(fmt::format("等待资源耗时:{}", _useTime));
    PushManager::DestroyListener();
    CrashReport::SetSceneData("RestartGameTime", fmt::format("{}", _useTime));
    _restaring = false;
    // Sent before anything below is destroyed, so listeners can still reach the windows, the level
    // and the pools.
    EventManager::instance().SendEvent(GameEventType::APPLICATION_RESTART, Value(), EventArgs::Empty());
    ExtendButton::onPublicPressEvent = nullptr;
    Engine::Console::Log("WebUIAtlasManager数据资源清理----------------------");
    WebUIAtlasManager::instance().DestroyAll();
    Engine::Console::Log("LevelManager数据资源清理----------------------");
    levelManager->Destroy();
    Engine::Console::Log("WinsManager数据资源清理----------------------");
    WinsManager::instance().KillAllWin();
    DestroyAndForget(gameStart);
    DestroyAndForget(widgetRoot);
    // Stops the old game's delayed calls from firing into the next one. No restart check is lost,
    // because CheckCanRestartGame schedules no further one once it decides to tear down.
    Engine::Timer::CancelAll();
    EventManager::instance().Init();
    PoolManager::instance().ClearPool();
    CommonAssetManager::DestroyAll();
    Engine::Console::Log("AssetManager数据资源清理----------------------");
    // Bundles are released after the windows, level, pools and common assets, so none of those is
    // taken down with its bundle already gone.
    AssetManager::DestroyAll();
    AssetManager::loadAsynAB().ClearDownloads();
    ThreadBehavior::ClearAll();
    XLocalizationManager::instance().ClearAllTransFlag();
    levelManager->ResetLoginScene();
    Tolvik::SocketConnection::instance().Disconnect(false, true, 0);
    // The download thread is stopped only when dynamic downloading is switched on.
    if (LuaManager::OPEN_DYNAMIC_DOWN) DynamicDownManager::instance().StopThread();
    RichLabelManager::instance().ClearAll();
    TouchManager::Destroy();
    Script::Game::Utils::UIHelper::Clear();
    // Looked up by name because no handle to it is kept here; finding none is fine.
    if (Engine::SceneObject* crowds = Engine::SceneObject::Find(gpuInstancingName))
        Engine::SceneObject::Destroy(crowds);
    // The sky and ambient light that the old game's scenes set would otherwise light the new one.
    Engine::RenderSettings::Reset();
    // The pooled geometry lists of the old game's widgets would otherwise outlive it, one game's worth a restart.
    WidgetExtNS::GeometryDataPool<Engine::Vector3>::Clear();
    WidgetExtNS::GeometryDataPool<Engine::Vector2>::Clear();
    WidgetExtNS::GeometryDataPool<Engine::Color>::Clear();
    // GameStart registers itself here as a plain Component, hence the cast to reach its routines.
    // Its object was destroyed further up, so the handle may already be empty.
    if (Engine::Component* host = AssetManager::gameStartBehaviour().get()) {
        if (auto* behaviour = dynamic_cast<Engine::Behaviour*>(host)) behaviour->StopAllRoutines();
    }
    // Runs last so that the script callbacks stay in place while the steps above may still call
    // them.
    ForgetTheOldScripts();
}

void GameManager::InitRestartObject() {
    // GameStart calls this on each boot, so a flag left from before cannot block the next restart.
    _restaring = false;
    // The overlay survives scene loads, so from the second boot on the object found the first time
    // is still valid and the search is skipped.
    if (_restartObject.get()) return;
    Engine::SceneObject* root = Engine::SceneObject::Find(restartRootName);
    // Without the root both overlay handles stay empty, and showing or hiding the overlay has no
    // visible effect.
    if (!root) return;
    if (Engine::Transform* child = root->transform().Find(restartChildName)) _restartObject = child->object();
    if (Engine::Transform* camera = root->transform().Find(restartCameraName)) _restartCamera = camera->object();
    // Applied to the root, which keeps the overlay child and its camera alive while the boot scene
    // reloads beneath them.
    Engine::SceneObject::DontDestroyOnLoad(root);
}

void GameManager::ShowRestartObject() {
    ReadyRestartGame(true);
    SetActive(_restartObject, true);
}

void GameManager::HideRestartObject() {
    ReadyRestartGame(false);
    SetActive(_restartObject, false);
}

void GameManager::ReadyRestartGame(bool show) {
    SetActive(_restartCamera, show);
    // Runs when the overlay is hidden as well as when it is shown.
    ExtendAssetBehaviour::Clear();
}

void GameManager::BtnFixGame() {
    const std::string marker(PathData::URL_FIXGAME_FILE);
    PersistentFileUtil::DeleteFile(marker);
    if (PredefineUtil::IS_PC_STREAMING_LOADING_INSIDE) LocalData::instance().ClearAll();
    // Written as the last step, after any clearing of preferences, so the marker is in place when
    // this returns. Nothing restarts here.
    PersistentFileUtil::WriteFile(marker, fixGameText);
}

void GameManager::FixGame(bool restart) {
    Engine::Console::Log("执行 FixGame");
    // A failed delete is logged and the repair goes on with the steps below. Both deletes share
    // the block, so a throw from the first skips the second.
    try {
        DirectoryUtil::DeleteFileOrFolder(PersistentFolder(PathData::URL_UNCOMPRESS_ASSET));
        DirectoryUtil::DeleteFileOrFolder(PersistentFolder(PathData::URL_CUSTOM_ASSET));
    } catch (const std::exception& error) {
        Engine::Console::Log(fmt::format("FixGame:{},{}", error.what(), Engine::TraceOf(error)));
    }
    // Deleted separately as well, so the version list is still removed when deleting its folder
    // failed partway.
    PersistentFileUtil::DeleteFile(std::string(PathData::URL_UNCOMPRESS_ASSET) + "/Version.txt");
    LocalData::instance().ClearAll();
    // Follows the deletes, which would otherwise remove the directories it prepares.
    PersistentFileUtil::InitDirectory();
    DecompressPackage::DelAllCopyFile();  // The numbered copies of the packed archives.
    // Restarting comes after the wipe so the new boot reads the cleaned state. If a restart is
    // already waiting, the wipe still happens and this call returns at once.
    if (restart) RestartGame();
}

void GameManager::DllUpdateRestartGame() {
    Engine::Console::Log("重启进程-----------------------------------------------");
    const AndroidBright& bridge = AndroidBright::Ensure();
    // Without a Java side to call, the request is dropped after the log line.
    if (!bridge.androidCall) return;
    const Value delay[] = {Value(nativeRestartDelayMs)};
    bridge.androidCall->CallStatic("DoRestart", delay);
}

void GameManager::QuitGame() {
    Engine::Console::Log("关闭游戏-----------------------------------------------");
    AndroidBright::Ensure().QuitGame();
}

void GameManager::ClearAllCache() {
    // Narrower than FixGame: the custom asset folder, the preferences and the copied archives
    // stay, and no restart follows.
    DirectoryUtil::DeleteFileOrFolder(PersistentFolder(PathData::URL_UNCOMPRESS_ASSET));
}

void GameManager::ShowErrorAndRefresh(const std::string& errorTips) {
    // Cancels timers across the whole client, not just those of this class.
    Engine::Timer::CancelAll();
    // The waiting restart's check went with the cancelled timers; without a new one every later restart is ignored.
    if (_restaring) ScheduleCheck(checkSeconds);
    WinsManager::instance().CloseWin(WinsPreFabType::WAITINGPANEL, true);
    // Before the script VM exists no box can be shown; the timers and the waiting panel have been
    // dealt with by then.
    if (!LuaManager::luaSvr) return;
    // The box's button hands one argument, which the restart ignores.
    const std::vector<Value> callback =
        LuaManager::luaSvr->DoString("return function() Client.GameFrameWork.GameManager.instance:RestartGame() end");
    // The chunk returns a function, so the first result is the button's callback. An empty result
    // passes none instead, since front() on an empty vector is undefined.
    const Value args[] = {Value(errorTips), Value(), callback.empty() ? Value() : callback.front(), Value(true)};
    GameGlobalData::instance().callLuaFun("ConfirmBoxPanelManager", "OpenNoClose", args);
}

std::string GameManager::GetFullPath(const Engine::SceneObject* go) {
    if (!go) return {};
    std::vector<const Engine::SceneObject*> chain;
    // Collects from the object upward, so the chain holds the child first and the top of the
    // hierarchy last.
    for (const Engine::SceneObject* at = go; at; at = at->parent()) chain.push_back(at);
    std::string path;
    // Read backwards to start at the top: a chain of Btn, Menu, Root becomes "Root/Menu/Btn". The
    // separator is added only once the path has text, so there is no leading slash.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

}  // namespace GameFrameWork
