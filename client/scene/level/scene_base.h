#pragma once

#include <string>

#include "client/scene/level/scene_interfaces.h"
#include "engine/graphics/camera.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork {

/// A scene object that registers itself with the level manager under its scene name. On entry it makes its scene's
/// camera the main one (found by tag on the first entry) and sends "SCENE_CHANGE_AFTER" [itself]; before leaving it
/// sends "SCENE_CHANGE_BEFORE" [itself]. The other four operations do nothing.
class SceneBase : public IScene {
public:
    static void Reflect(Engine::TypeBuilder<SceneBase>& type);

    SceneBase() = default;
    /// Stores the name and registers with the level manager, which warns about an empty or taken name.
    explicit SceneBase(std::string name);

    std::string sceneName;
    Engine::Handle<Engine::Camera> sceneCamera;  ///< Chosen on the first entry.

    void BeforeInit(bool) override {}
    void Init(bool isSameScene) override;
    void BeforeDispose(bool isSameScene) override;
    void Dispose(bool) override {}
    void BeforeReEnter(bool) override {}
    void ReEnter(bool isSameScene) override;
    void BeforeExit(bool isSameScene) override;
    void Exit(bool) override {}

protected:
    void Enter();
    void Leave();
};

/// A scene object whose lifecycle is written in Lua: each operation calls the same-named function of `luatable`
/// as a method with (table, isSameScene) when the table has it. Entering also registers the table's per-frame
/// functions with the scripts' main table; leaving removes them. Those four functions ("Update", "LateUpdate",
/// "FixedUpdate", "OnRenderObject") are looked up once, in the table given at creation.
class LuaScene final : public SceneBase {
public:
    static void Reflect(Engine::TypeBuilder<LuaScene>& type);

    using TableRef = Engine::Ref<Engine::LuaTable>;
    using FunctionRef = Engine::Ref<Engine::LuaFunction>;

    LuaScene(TableRef table, std::string name);

    TableRef luatable;

    void BeforeInit(bool isSameScene) override;
    void Init(bool isSameScene) override;
    void BeforeDispose(bool isSameScene) override;
    void Dispose(bool isSameScene) override;
    void BeforeReEnter(bool isSameScene) override;
    void ReEnter(bool isSameScene) override;
    void BeforeExit(bool isSameScene) override;
    void Exit(bool isSameScene) override;

private:
    void CallLua(const char* function, bool isSameScene);
    void InitFunc();
    void RemoveFunc();

    FunctionRef _luaUpdateFun, _luaLateUpdateFun, _luaFixUpdateFun, _luaOnRenderObjectFun;
};

}  // namespace GameFrameWork
