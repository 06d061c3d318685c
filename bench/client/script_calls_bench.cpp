// The kinds of call scripts make most, each against the lua_CFunction one would write by hand for the same work.
// The floors live in the same VM under the global `Hand`, shaped like the bound API, and run the same Lua loop.

#include <lua.hpp>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/battle/entity/battle_calc_helper.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"

namespace {

using namespace Engine;

constexpr const char* handVector = "HandVector3";

Vector3& CheckVector(lua_State* L, int index) { return *static_cast<Vector3*>(luaL_checkudata(L, index, handVector)); }

void PushVector(lua_State* L, const Vector3& value) {
    new (lua_newuserdata(L, sizeof(Vector3))) Vector3(value);
    luaL_setmetatable(L, handVector);
}

float CheckFloat(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }

// Hand.Vector3(x, y, z), through the class table's __call as the bound constructor is reached.
int HandConstruct(lua_State* L) {
    PushVector(L, {CheckFloat(L, 2), CheckFloat(L, 3), CheckFloat(L, 4)});
    return 1;
}

int HandAdd(lua_State* L) {
    PushVector(L, CheckVector(L, 1) + CheckVector(L, 2));
    return 1;
}

int HandSet(lua_State* L) {
    CheckVector(L, 1).Set(CheckFloat(L, 2), CheckFloat(L, 3), CheckFloat(L, 4));
    return 0;
}

/// The index of a field named by a one-letter key, -1 for another key.
int Axis(lua_State* L, int index) {
    std::size_t length = 0;
    const char* key = lua_tolstring(L, index, &length);
    if (!key || length != 1 || key[0] < 'x' || key[0] > 'z') return -1;
    return key[0] - 'x';
}

// Methods from the table in the first upvalue, then the fields.
int HandIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
    Vector3& v = CheckVector(L, 1);
    const int axis = Axis(L, 2);
    if (axis < 0) return luaL_error(L, "no member %s", lua_tostring(L, 2));
    lua_pushnumber(L, (&v.x)[axis]);
    return 1;
}

int HandNewIndex(lua_State* L) {
    Vector3& v = CheckVector(L, 1);
    const int axis = Axis(L, 2);
    if (axis < 0) return luaL_error(L, "no field %s", lua_tostring(L, 2));
    (&v.x)[axis] = CheckFloat(L, 3);
    return 0;
}

int HandLerp(lua_State* L) {
    lua_pushnumber(L, Mathf::Lerp(CheckFloat(L, 1), CheckFloat(L, 2), CheckFloat(L, 3)));
    return 1;
}

// Two overloads, chosen as the bound one chooses: integers go to the integer one.
int HandClamp(lua_State* L) {
    if (lua_isinteger(L, 1) && lua_isinteger(L, 2) && lua_isinteger(L, 3)) {
        const auto value = static_cast<std::int32_t>(lua_tointeger(L, 1));
        lua_pushinteger(L, Mathf::Clamp(value, static_cast<std::int32_t>(lua_tointeger(L, 2)),
                                        static_cast<std::int32_t>(lua_tointeger(L, 3))));
        return 1;
    }
    lua_pushnumber(L, Mathf::Clamp(CheckFloat(L, 1), CheckFloat(L, 2), CheckFloat(L, 3)));
    return 1;
}

int HandEulerToDir(lua_State* L) {
    float x, y, z;
    JovScripts::Logic::Battle::BattleCalcHelper::EulerToDir(CheckFloat(L, 1), CheckFloat(L, 2), CheckFloat(L, 3), x, y,
                                                            z);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    lua_pushnumber(L, z);
    return 3;
}

/// The global `Hand`: `Hand.Vector3`, `Hand.Mathf` and `Hand.JovScripts.Logic.Battle.BattleCalcHelper`.
void SetUpFloors(lua_State* L) {
    luaL_newmetatable(L, handVector);
    lua_newtable(L);
    lua_pushcfunction(L, &HandSet);
    lua_setfield(L, -2, "Set");
    lua_pushcclosure(L, &HandIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &HandNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, &HandAdd);
    lua_setfield(L, -2, "__add");
    lua_pop(L, 1);

    lua_newtable(L);
    lua_newtable(L);  // Hand.Vector3
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &HandConstruct);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    lua_setfield(L, -2, "Vector3");
    lua_newtable(L);  // Hand.Mathf
    lua_pushcfunction(L, &HandLerp);
    lua_setfield(L, -2, "Lerp");
    lua_pushcfunction(L, &HandClamp);
    lua_setfield(L, -2, "Clamp");
    lua_setfield(L, -2, "Mathf");
    const int hand = lua_gettop(L);
    for (const char* name : {"JovScripts", "Logic", "Battle", "BattleCalcHelper"}) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, name);
    }
    lua_pushcfunction(L, &HandEulerToDir);
    lua_setfield(L, -2, "EulerToDir");
    lua_settop(L, hand);
    lua_setglobal(L, "Hand");
}

/// 1000 runs of `body`, after `prelude` has set the locals it uses with `API` standing for `api`.
Bench::Work Loop(LuaVM& vm, std::string_view prelude, std::string_view body, std::string_view api) {
    const std::string source = fmt::format(
        "local API = {} {} return function() local s = 0 for i = 1, 1000 do {} end return s end", api, prelude, body);
    const Value function = vm.DoString(source).at(0);
    Ref<ScriptReference> held(function.AsScript());
    return [held] { held->Call({}); };
}

/// Kilobytes the Lua heap grows by over 1000 runs of `body`, with the collector stopped so that only the calls count.
double GarbageKB(LuaVM& vm, std::string_view prelude, std::string_view body, std::string_view api) {
    const std::string source = fmt::format(R"(local API = {0} {1}
local function run() local s = 0 for i = 1, 1000 do {2} end return s end
run()
collectgarbage("collect")
collectgarbage("stop")
local before = collectgarbage("count")
run()
local after = collectgarbage("count")
collectgarbage("restart")
return after - before)",
                                           api, prelude, body);
    return vm.DoString(source).at(0).AsDouble();
}

struct CallKind {
    const char* name;
    const char* bound;  // What `API` is for the bound call.
    const char* floor;  // And for the floor.
    const char* prelude;
    const char* body;
};

constexpr double limit = 1.3;

// Locals hold what a script would hold; the namespace line looks its class up on every call.
constexpr CallKind kinds[] = {
    {"constructor Engine.Vector3(i, 2, 3)", "Engine", "Hand", "local V = API.Vector3", "local v = V(i, 2, 3)"},
    {"static Engine.Mathf.Lerp(a, b, t)", "Engine", "Hand", "local Lerp = API.Mathf.Lerp", "s = s + Lerp(i, 2, 0.5)"},
    {"overloaded Engine.Mathf.Clamp(i, 10, 500)", "Engine", "Hand", "local Clamp = API.Mathf.Clamp",
     "s = s + Clamp(i, 10, 500)"},
    {"overloaded Engine.Mathf.Clamp(x, 10.5, 500.5)", "Engine", "Hand", "local Clamp = API.Mathf.Clamp",
     "s = s + Clamp(i + 0.5, 10.5, 500.5)"},
    {"instance method v:Set(i, 2, 3)", "Engine", "Hand", "local v = API.Vector3(0, 0, 0)", "v:Set(i, 2, 3)"},
    {"field read v.x", "Engine", "Hand", "local v = API.Vector3(1, 2, 3)", "s = s + v.x"},
    {"field write v.x = i", "Engine", "Hand", "local v = API.Vector3(1, 2, 3)", "v.x = i"},
    {"operator a + b of two vectors", "Engine", "Hand", "local a, b = API.Vector3(1, 2, 3), API.Vector3(4, 5, 6)",
     "local c = a + b"},
    {"three results EulerToDir(x, y, z)", "Client", "Hand",
     "local EulerToDir = API.JovScripts.Logic.Battle.BattleCalcHelper.EulerToDir",
     "local x, y, z = EulerToDir(i, 2, 3) s = s + x"},
    {"namespace lookup Client.JovScripts...EulerToDir(x, y, z)", "Client", "Hand", "",
     "local x, y, z = API.JovScripts.Logic.Battle.BattleCalcHelper.EulerToDir(i, 2, 3) s = s + x"},
};

}  // namespace

BENCH(script_calls) {
    Bench::RegisterGameTypes();

    LuaVM vm;
    SetUpFloors(vm.state());
    // The hand-written vector must be what the bound one is, or the sums below would compare different work.
    vm.DoString("assert(Engine.Vector3(1, 2, 3).y == Hand.Vector3(1, 2, 3).y)");
    for (const CallKind& kind : kinds) {
        Bench::Ratio(fmt::format("{} / by hand", kind.name), Loop(vm, kind.prelude, kind.body, kind.bound),
                     Loop(vm, kind.prelude, kind.body, kind.floor), limit);
    }
    const CallKind& add = kinds[7];
    const double floorGarbage = GarbageKB(vm, add.prelude, add.body, add.floor);
    Bench::Report("a + b of two vectors, Lua garbage per 1000 calls (limit: by hand)",
                  GarbageKB(vm, add.prelude, add.body, add.bound), floorGarbage, "KB");
}
