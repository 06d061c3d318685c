#include <lua.hpp>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"

namespace {

using namespace Engine;

// The floor: the same two calls written by hand as Lua C functions on a userdata of the transform.
constexpr const char* handName = "HandTransform";

Transform& HandSelf(lua_State* L) { return **static_cast<Transform**>(luaL_checkudata(L, 1, handName)); }

int HandSetPos(lua_State* L) {
    Transform& t = HandSelf(L);
    const auto x = static_cast<float>(luaL_checknumber(L, 2));
    const auto y = static_cast<float>(luaL_checknumber(L, 3));
    const auto z = static_cast<float>(luaL_checknumber(L, 4));
    t.SetPosition({x, y, z});
    return 0;
}

int HandGetPos(lua_State* L) {
    const Vector3& p = HandSelf(L).position();
    lua_pushnumber(L, p.x);
    lua_pushnumber(L, p.y);
    lua_pushnumber(L, p.z);
    return 3;
}

/// The globals `hand` (a table of the two C functions), `handT` (the userdata) and `boundT` (the bound transform).
void SetUp(LuaVM& vm, Transform& transform) {
    lua_State* L = vm.state();
    lua_newtable(L);
    lua_pushcfunction(L, &HandSetPos);
    lua_setfield(L, -2, "SetPos");
    lua_pushcfunction(L, &HandGetPos);
    lua_setfield(L, -2, "GetPos");
    lua_setglobal(L, "hand");
    auto** box = static_cast<Transform**>(lua_newuserdata(L, sizeof(Transform*)));
    *box = &transform;
    luaL_newmetatable(L, handName);
    lua_setmetatable(L, -2);
    lua_setglobal(L, "handT");
    vm.globals()->Set(Value("boundT"), Value(&transform));
}

/// 1000 rounds of set and get through `api` on `target`.
Bench::Work Loop(LuaVM& vm, const char* api, const char* target) {
    const std::string source = fmt::format(R"(local SetPos, GetPos, t = {0}.SetPos, {0}.GetPos, {1}
return function()
    local s = 0
    for i = 1, 1000 do
        SetPos(t, i, 2, 3)
        local x, y, z = GetPos(t)
        s = s + x + y + z
    end
end)",
                                           api, target);
    const Value function = vm.DoString(source).at(0);
    Ref<ScriptReference> held(function.AsScript());
    return [held] { held->Call({}); };
}

/// Kilobytes the Lua heap grows by over 1000 rounds through the bound API, measured inside Lua with the collector
/// stopped, so that only the calls count.
double LuaGarbage(LuaVM& vm) {
    const Value grown = vm.DoString(R"(local L, t = Client.LuaManager, boundT
local SetPos, GetPos = L.SetPos, L.GetPos
SetPos(t, 0, 0, 0)
GetPos(t)
collectgarbage("collect")
collectgarbage("stop")
local before = collectgarbage("count")
for i = 1, 1000 do
    SetPos(t, i, 2, 3)
    local x, y, z = GetPos(t)
end
local after = collectgarbage("count")
collectgarbage("restart")
return after - before)")
                            .at(0);
    return grown.AsDouble();
}

}  // namespace

BENCH(script_api_position) {
    Bench::RegisterGameTypes();

    LuaVM vm;
    Ref<SceneObject> object = SceneObject::Create("moved");
    SetUp(vm, object->transform());
    const Bench::Work bound = Loop(vm, "Client.LuaManager", "boundT");
    const Bench::Work hand = Loop(vm, "hand", "handT");
    Bench::Ratio("LuaManager.SetPos and GetPos / hand-written C functions", bound, hand, 2);
    Bench::Allocations("LuaManager.SetPos and GetPos", bound);
    Bench::Report("LuaManager.SetPos and GetPos, Lua garbage of 1000 rounds", LuaGarbage(vm), 0, "KB");
}
