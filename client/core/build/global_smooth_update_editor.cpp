/*
 * Shows a count kept by the Lua scripts in the name of a scene object. An update finds the
 * scripts' table and function, keeps both until their VM closes, then calls the function and
 * rewrites the name. The last counter created owns the shared instance pointer; stopping or
 * destroying it clears that pointer and the script links.
 */
#include "client/core/build/global_smooth_update_editor.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"

namespace {

// The Lua host replaces this when it opens its VM.
Engine::Ref<Engine::ScriptReference> LuaPublicManager() { return nullptr; }

}  // namespace

Engine::Handle<GlobalSmoothUpdateEditor> GlobalSmoothUpdateEditor::instance;
Engine::Ref<Engine::ScriptReference> (*GlobalSmoothUpdateEditor::publicManager)() = LuaPublicManager;

void GlobalSmoothUpdateEditor::OnCreate() {
    instance = this;
    object()->SetName("GlobalSmoothUpdate 0");
}

void GlobalSmoothUpdateEditor::Init() { Engine::SceneObject::DontDestroyOnLoad(object()); }

void GlobalSmoothUpdateEditor::Stop() {
    Forget();
    Engine::SceneObject::Destroy(object());
}

void GlobalSmoothUpdateEditor::OnUpdate() {
    if (!instance) return;
    if (!_luaFunction) {
        Engine::Ref<Engine::ScriptReference> table = publicManager();
        if (!table) return;
        const Engine::Value function = table->Get(Engine::Value("GetGlobalSmoothCount"));
        if (function.kind() != Engine::ValueKind::LuaFunction) return;
        _luaTable = std::move(table);
        _luaFunction = Engine::Ref<Engine::ScriptReference>(function.AsScript());
    }
    if (!_luaFunction->alive()) {  // Its VM was closed: look the function up again in the next one.
        _luaFunction = nullptr;
        _luaTable = nullptr;
        return;
    }
    const Engine::Value self[] = {Engine::Value(_luaTable)};
    const std::vector<Engine::Value> results = _luaFunction->Call(self);
    const int count = results.empty() ? 0 : results.front().AsInt32();
    // The peak lasts as long as the component, even when a new VM takes over: counts of 3, 7 and 2
    // end as "(2 / 7)".
    maxCount = std::max(maxCount, count);
    object()->SetName(fmt::format("GlobalSmoothUpdate ({} / {})", count, maxCount));
}

void GlobalSmoothUpdateEditor::OnDestroy() { Forget(); }

void GlobalSmoothUpdateEditor::Forget() {
    // A newer counter may have taken the pointer over, and that one must stay registered.
    if (instance.get() == this) instance = nullptr;
    _luaFunction = nullptr;
    _luaTable = nullptr;
}
