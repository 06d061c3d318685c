/*
 * Binds the root component, the alert and confirm windows and the start progress window for
 * scripts, and holds the one function that registers all client types. `RegisterClientTypes` calls
 * the registration function of each area in turn and ends with `RegisterAppTypes`, which adds the
 * classes described here. It also connects the error codes to the localised texts, a link that the
 * network code cannot make itself. The `Reflect` bodies only describe members; the registry gets
 * the types through the `Add` calls.
 */
#include "client/core/bindings.h"
#include "client/assets/asset_types.h"
#include "client/battle/battle_types.h"
#include "client/core/app/app_types.h"
#include "client/core/app/game_alert.h"
#include "client/core/app/game_manager.h"
#include "client/core/app/game_start.h"
#include "client/core/app/game_start_progress.h"
#include "client/lua/host/host_types.h"
#include "client/lua/lua_api_types.h"
#include "client/net/connection/error_code_manager.h"
#include "client/net/net_types.h"
#include "client/platform/platform_types.h"
#include "client/render/render_types.h"
#include "client/scene/level/level_manager_add_mode.h"
#include "client/scene/scene_client_types.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/text/localization/x_ui_localize.h"
#include "client/text/rich/rich_types.h"
#include "client/text/text_types.h"
#include "client/ui/toolkit/widget_grid.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_progress_bar.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/ui_types.h"
#include "client/update/update_types.h"
#include "client/util/util_types.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

using Engine::Value;

void GameStart::Reflect(Engine::TypeBuilder<GameStart>& type) {
    // Only what the boot scene saves: the scripts reach none of it.
    type.Base<Engine::Behaviour>().Private("fpsCounter", &GameStart::fpsCounter);
}

// The singleton is a static property, so scripts start from `instance` and need no constructor.
// Its lambda takes the address of the returned reference, which hands out the existing manager
// instead of a copy. `levelManager` ignores the manager it is read from and returns the level
// manager's own singleton.
void GameManager::Reflect(Engine::TypeBuilder<GameManager>& type) {
    type.StaticProperty("instance", [] { return &GameManager::instance(); })
        .Property("levelManager", [](const GameManager&) { return &LevelManagerAddMode::instance(); })
        .Field("gameStart", &GameManager::gameStart)
        .Field("widgetRoot", &GameManager::widgetRoot)
        .Method("RestartGame", &GameManager::RestartGame)
        .Method("FixGame", &GameManager::FixGame)
        .Method("BtnFixGame", &GameManager::BtnFixGame)
        .Method("DllUpdateRestartGame", &GameManager::DllUpdateRestartGame)
        .Method("QuitGame", &GameManager::QuitGame)
        .Method("ClearAllCache", &GameManager::ClearAllCache)
        .Method("ShowErrorAndRefresh", &GameManager::ShowErrorAndRefresh)
        .Method("InitRestartObject", &GameManager::InitRestartObject)
        .Method("HideRestartObject", &GameManager::HideRestartObject)
        .Static("GetFullPath", &GameManager::GetFullPath)
        // Read-only state for tools and tests.
        .Method("isRestarting", &GameManager::isRestarting)
        .Method("useTime", &GameManager::useTime)
        .Method("restartTime", &GameManager::restartTime);
}

// The last two arguments of both `CallAlertWindow` functions may be left out and then arrive as
// empty values. `alertObject` is bound as a static function, so a script calls it rather than
// reading it like a field. `DestoryAlertWindow` is the name scripts use, so its spelling has to
// match theirs.
void GameAlert::Reflect(Engine::TypeBuilder<GameAlert>& type) {
    type.Base<Windows>()
        .Static("CallAlertWindow", &GameAlert::CallAlertWindow, Engine::Defaults(Value(), Value()))
        .Static("CallAlertWindowTwo", &GameAlert::CallAlertWindowTwo, Engine::Defaults(Value(), Value()))
        .Static("DestoryAlertWindow", &GameAlert::DestoryAlertWindow)
        .Static("alertObject", &GameAlert::alertObject)
        .Method("OpenWins", &GameAlert::OpenWins)
        .Method("ClickHandler", &GameAlert::ClickHandler)
        .Method("CancelHandler", &GameAlert::CancelHandler)
        .Field("TxtContent", &GameAlert::TxtContent)
        .Field("Btn", &GameAlert::Btn)
        .Field("Btn1", &GameAlert::Btn1)
        .Field("Grid", &GameAlert::Grid)
        .Field("ButtonLabel", &GameAlert::ButtonLabel)
        .Field("ButtonLabel1", &GameAlert::ButtonLabel1);
}

// Only the window's parts are bound, with no method of its own. The field strings match the C++
// members letter for letter, `btnCancen` included.
void GameConfirmWindows::Reflect(Engine::TypeBuilder<GameConfirmWindows>& type) {
    type.Base<Windows>()
        .Field("winTitle", &GameConfirmWindows::winTitle)
        .Field("content", &GameConfirmWindows::content)
        .Field("btnOk", &GameConfirmWindows::btnOk)
        .Field("btnCancen", &GameConfirmWindows::btnCancen);
}

// The widgets are plain fields. The three progress values and `updating` go through accessor
// functions, each bound without a setter beside it, unlike `SetProgress`, which is bound as a
// method.
void GameStartProgress::Reflect(Engine::TypeBuilder<GameStartProgress>& type) {
    using P = GameStartProgress;
    type.Base<Windows>()
        .Field("maxScreenSize", &P::maxScreenSize)
        .Field("versionTxt", &P::versionTxt)
        .Field("fixBtn", &P::fixBtn)
        .Field("fixLabel", &P::fixLabel)
        .Field("initTips", &P::initTips)
        .Field("loaingTipTxt", &P::loaingTipTxt)
        .Field("progress", &P::progress)
        .Field("progressLabel", &P::progressLabel)
        .Field("tipsBar", &P::tipsBar)
        .Field("tipBarLabel", &P::tipBarLabel)
        .Method("SetProgress", &P::SetProgress)
        .Method("SetTipsBarShow", &P::SetTipsBarShow)
        .Method("FixGameClick", &P::FixGameClick)
        .Property("targetProgress", &P::targetProgress)
        .Property("preReadyProgress", &P::preReadyProgress)
        .Property("curProgress", &P::curProgress)
        .Property("updating", &P::updating);
}

// The engine's own types have to be in the registry already. The calls run from the low layers to
// the high ones, so a new step belongs after those whose types it builds on. The app types come
// last because they refer to classes from many of the other areas.
void RegisterClientTypes(Engine::Registry& registry) {
    RegisterUtilTypes(registry);
    RegisterCoreTypes(registry);
    RegisterAssetTypes(registry);
    RegisterLuaApiTypes(registry);
    RegisterLuaHostTypes(registry);
    RegisterNetTypes(registry);
    RegisterUpdateTypes(registry);
    RegisterPlatformTypes(registry);
    RegisterTextTypes(registry);
    RegisterRenderTypes(registry);
    RegisterBattleTypes(registry);
    RegisterUiTypes(registry);
    RegisterRichTextTypes(registry);  // Its label is a widget.
    RegisterSdfTextTypes(registry);
    RegisterClientSceneTypes(registry);
    RegisterAppTypes(registry);
    // The connection's layer sits below the texts: it is handed their lookup here. A module that is not there yet
    // gives the key.
    ErrorCodeManager::textSource = [](const std::string& module, const std::string& key) {
        // The singleton is asked at each lookup, not during registration, so texts loaded later
        // are found too. The lambda captures nothing and can outlive this call. If the key "1001"
        // has no text in its module, the result is "1001" itself, so an error message shows at
        // least its key.
        return XLocalizationManager::instance().GetValue(module, key).value_or(key);
    };
}

}  // namespace GameFrameWork

// Stands in the global namespace, as its header declares it, hence the full qualification below.
// `RegisterClientTypes` still finds it by its plain name, since lookup goes outward from
// `GameFrameWork`.
void RegisterAppTypes(Engine::Registry& registry) {
    // The names follow the pattern "Client." plus namespace and class. They are plain strings that
    // the compiler does not check against the type, so a renamed class keeps its old script name
    // until the string is changed.
    registry.Add<GameFrameWork::GameStart>("Client.GameFrameWork.GameStart");
    registry.Add<GameFrameWork::GameManager>("Client.GameFrameWork.GameManager");
    registry.Add<GameFrameWork::GameAlert>("Client.GameFrameWork.GameAlert");
    registry.Add<GameFrameWork::GameStartProgress>("Client.GameFrameWork.GameStartProgress");
    registry.Add<GameFrameWork::GameConfirmWindows>("Client.GameFrameWork.GameConfirmWindows");
}
