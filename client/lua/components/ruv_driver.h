#pragma once

#include "client/core/singleton/behaviour_singleton.h"
#include "client/lua/components/lua_hooks.h"

namespace GameFrameWork {

/// Requires "GamePlay.RuvDriver" in the main VM when created and drives the global table "ZodUDA.RuvDriver" that
/// it defines: "Awake" once, then "Update", "LateUpdate" and "FixedUpdate" each frame, late frame and fixed step,
/// each called with the table and skipped when missing. Needs the main VM; without the table it calls nothing.
class RuvDriver final : public BehaviourSingleton<RuvDriver> {
public:
    static void Reflect(Engine::TypeBuilder<RuvDriver>& type);

    static constexpr const char* moduleName = "GamePlay.RuvDriver";
    static constexpr const char* tablePath = "ZodUDA.RuvDriver";

    LuaHooks::TableRef lua;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    /// Drops the callbacks; the table stays.
    void Dispose() override;

    LuaHooks::FunctionRef _luaAwake, _luaUpdate, _luaLateUpdate, _luaFixedUpdate;
};

}  // namespace GameFrameWork
