/*
 * Gives scene objects their shared entry and exit work and lets a Lua table supply the rest.
 * `SceneBase` puts its camera in place and announces the change through the event manager.
 * `LuaScene` runs that base step first, then adds or removes the table's per-frame functions, then
 * calls the Lua hook. Functions added on entry stay registered until `BeforeDispose` or
 * `BeforeExit` removes them, so entries and exits have to alternate.
 */
#include "client/scene/level/scene_base.h"

#include <array>

#include "client/core/app/game_manager.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/log/log_manager.h"
#include "client/lua/host/lua_manager.h"
#include "client/scene/level/camera_manager.h"
#include "client/scene/level/level_manager_add_mode.h"

namespace GameFrameWork {

SceneBase::SceneBase(std::string name) : sceneName(std::move(name)) {
    // Uses `sceneName` because `name` has been moved from. For a `LuaScene` this runs before
    // `luatable` is set, so registration must not call lifecycle methods on the object.
    GameManager::instance().levelManager->AddSVO(sceneName, this);
}

void SceneBase::Enter() {
    CameraManager& cameras = CameraManager::instance();
    if (!sceneCamera) {
        cameras.InitMainCamera();
        sceneCamera = cameras.main_camera;
    } else {
        // Another scene may have made its own camera the main one since, so the remembered camera
        // is put back before listeners hear of the entry.
        cameras.main_camera = sceneCamera;
    }
    EventManager::instance().SendEvent(GameEventType::SCENE_CHANGE_AFTER, Engine::Value(), {Engine::Value(this)});
}

void SceneBase::Leave() {
    EventManager::instance().SendEvent(GameEventType::SCENE_CHANGE_BEFORE, Engine::Value(), {Engine::Value(this)});
}

void SceneBase::Init(bool) { Enter(); }
void SceneBase::ReEnter(bool) { Enter(); }
void SceneBase::BeforeDispose(bool) { Leave(); }
void SceneBase::BeforeExit(bool) { Leave(); }

namespace {

using FunctionRef = LuaScene::FunctionRef;

// Gives null both for a missing key and for a value of another kind, so a number stored under
// "Update" counts as no function.
FunctionRef FunctionIn(const LuaScene::TableRef& table, const char* name) {
    const Engine::Value found = table->Get(Engine::Value(name));
    if (found.kind() != Engine::ValueKind::LuaFunction) return nullptr;
    return FunctionRef(dynamic_cast<Engine::LuaFunction*>(found.AsScript()));
}

}  // namespace

LuaScene::LuaScene(TableRef table, std::string name) : SceneBase(std::move(name)), luatable(std::move(table)) {
    if (!luatable) return;
    _luaUpdateFun = FunctionIn(luatable, "Update");
    _luaLateUpdateFun = FunctionIn(luatable, "LateUpdate");
    _luaFixUpdateFun = FunctionIn(luatable, "FixedUpdate");
    _luaOnRenderObjectFun = FunctionIn(luatable, "OnRenderObject");
}

void LuaScene::CallLua(const char* function, bool isSameScene) {
    if (!luatable) return;
    // Looked up on each call, so a hook replaced in the table takes effect next time, unlike the
    // per-frame functions kept by the constructor.
    const FunctionRef found = FunctionIn(luatable, function);
    if (!found) return;
    const std::array<Engine::Value, 2> args{Engine::Value(luatable), Engine::Value(isSameScene)};
    // A failing hook is logged, and the change goes on: events, clean-ups and the next hooks still run.
    try {
        found->Call(args);
    } catch (const std::exception& error) {
        LogManager::instance().LogError(Engine::Value(sceneName + "." + function + ": " + error.what()));
    }
}

void LuaScene::InitFunc() {
    const std::array<std::pair<const FunctionRef*, const FunctionRef*>, 4> pairs{{
        {&_luaUpdateFun, &LuaManager::addLuaUpdate},
        {&_luaLateUpdateFun, &LuaManager::addLuaLateUpdate},
        {&_luaFixUpdateFun, &LuaManager::addLuaFixedUpdate},
        {&_luaOnRenderObjectFun, &LuaManager::addLuaOnRenderFun},
    }};
    for (const auto& [function, add] : pairs) {
        // Either side may be empty: the table lacks the function, or `LuaManager` holds no
        // function for adding it. That pair is skipped and the others still go ahead.
        if (!*function || !*add) continue;
        const std::array<Engine::Value, 2> args{Engine::Value(*function), Engine::Value(luatable)};
        (*add)->Call(args);
    }
}

void LuaScene::RemoveFunc() {
    const std::array<std::pair<const FunctionRef*, const FunctionRef*>, 4> pairs{{
        {&_luaUpdateFun, &LuaManager::removeLuaUpdate},
        {&_luaLateUpdateFun, &LuaManager::removeLuaLateUpdate},
        {&_luaFixUpdateFun, &LuaManager::removeLuaFixedUpdate},
        {&_luaOnRenderObjectFun, &LuaManager::removeLuaOnRenderFun},
    }};
    for (const auto& [function, remove] : pairs) {
        if (!*function || !*remove) continue;
        // Removal passes the table alone, so the table is the key, whereas adding passes function
        // and table.
        const std::array<Engine::Value, 1> args{Engine::Value(luatable)};
        (*remove)->Call(args);
    }
}

void LuaScene::BeforeInit(bool isSameScene) { CallLua("BeforeInit", isSameScene); }

void LuaScene::Init(bool isSameScene) {
    SceneBase::Init(isSameScene);
    if (!luatable) return;
    // The per-frame functions are registered before the Lua "Init" runs, and the main camera is
    // already set by then.
    InitFunc();
    CallLua("Init", isSameScene);
}

void LuaScene::BeforeDispose(bool isSameScene) {
    SceneBase::BeforeDispose(isSameScene);
    if (!luatable) return;
    // Taken out before the Lua hook, so the hook can tear down state with the per-frame functions
    // already unregistered.
    RemoveFunc();
    CallLua("BeforeDispose", isSameScene);
}

void LuaScene::Dispose(bool isSameScene) { CallLua("Dispose", isSameScene); }
void LuaScene::BeforeReEnter(bool isSameScene) { CallLua("BeforeReEnter", isSameScene); }

void LuaScene::ReEnter(bool isSameScene) {
    SceneBase::ReEnter(isSameScene);
    if (!luatable) return;
    InitFunc();
    CallLua("ReEnter", isSameScene);
}

void LuaScene::BeforeExit(bool isSameScene) {
    SceneBase::BeforeExit(isSameScene);
    if (!luatable) return;
    RemoveFunc();
    CallLua("BeforeExit", isSameScene);
}

void LuaScene::Exit(bool isSameScene) { CallLua("Exit", isSameScene); }

}  // namespace GameFrameWork
