#include <lua.hpp>

#include <cstring>

#include "bench/support/bench.h"
#include "engine/base/error.h"
#include "engine/reflect/registry.h"
#include "engine/script/lua_vm.h"

namespace {

using namespace Engine;

class Mover final : public Object {
public:
    static void Reflect(TypeBuilder<Mover>& type) {
        type.Base<Object>().Constructor<>().Field("x", &Mover::x).Method("Set", &Mover::Set);
    }
    [[gnu::noinline]] void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    float x = 0, y = 0, z = 0;
};

/// The same calls on a class with methods only.
class Turner final : public Object {
public:
    static void Reflect(TypeBuilder<Turner>& type) { type.Base<Object>().Method("Set", &Turner::Set); }
    [[gnu::noinline]] void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    float x = 0, y = 0, z = 0;
};

// The floor: what one would write by hand for the same class, reached the same way (a method on a metatable).
constexpr const char* handName = "HandMover";

Mover& HandSelf(lua_State* L) { return **static_cast<Mover**>(luaL_checkudata(L, 1, handName)); }

int HandSet(lua_State* L) {
    Mover& mover = HandSelf(L);
    const auto x = static_cast<float>(luaL_checknumber(L, 2));
    const auto y = static_cast<float>(luaL_checknumber(L, 3));
    const auto z = static_cast<float>(luaL_checknumber(L, 4));
    mover.Set(x, y, z);
    return 0;
}

// Methods from the table in the first upvalue, then the field.
int HandIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
    Mover& mover = HandSelf(L);
    const char* key = luaL_checkstring(L, 2);
    if (std::strcmp(key, "x") == 0) {
        lua_pushnumber(L, mover.x);
        return 1;
    }
    return luaL_error(L, "no field %s", key);
}

int HandNewIndex(lua_State* L) {
    Mover& mover = HandSelf(L);
    const char* key = luaL_checkstring(L, 2);
    if (std::strcmp(key, "x") != 0) return luaL_error(L, "no field %s", key);
    mover.x = static_cast<float>(luaL_checknumber(L, 3));
    return 0;
}

/// Makes the hand-written userdata for `mover` and the global `hand`; the bound one is the global `bound`.
void SetUp(LuaVM& vm, Mover& mover, Object& bound, bool fieldAccess) {
    lua_State* L = vm.state();
    auto** box = static_cast<Mover**>(lua_newuserdata(L, sizeof(Mover*)));
    *box = &mover;
    luaL_newmetatable(L, handName);
    lua_newtable(L);
    lua_pushcfunction(L, &HandSet);
    lua_setfield(L, -2, "Set");
    if (fieldAccess) {
        lua_pushcclosure(L, &HandIndex, 1);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, &HandNewIndex);
        lua_setfield(L, -2, "__newindex");
    } else {
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
    lua_setglobal(L, "hand");
    vm.globals()->Set(Value("bound"), Value(&bound));
}

Bench::Work Loop(LuaVM& vm, const char* body, const char* target) {
    const std::string source =
        fmt::format("local o = {} return function() local s = 0 for i = 1, 1000 do {} end end", target, body);
    const Value function = vm.DoString(source).at(0);
    Ref<ScriptReference> held(function.AsScript());
    return [held] { held->Call({}); };
}

void Register() {
    Registry& registry = Registry::instance();
    RegisterReflectTypes(registry);
    RegisterScriptTypes(registry);
    registry.Add<Mover>("Bench.Mover");
    registry.Add<Turner>("Bench.Turner");
    registry.Seal();
}

}  // namespace

BENCH(script_call) {
    Register();
    // Objects that scripts hold live on the heap; these refs keep them for the whole run.
    const Ref<Mover> hand = MakeRef<Mover>();
    // The floor is a C function in the __index table of the hand-written metatable. The bound class has a field as
    // well, so its __index is a function; a class with methods only gets a table as the hand-written one does.
    {
        LuaVM vm;
        const Ref<Mover> mover = MakeRef<Mover>();
        SetUp(vm, *hand, *mover, false);
        const Bench::Work bound = Loop(vm, "o:Set(i, 2, 3)", "bound");
        Bench::Ratio("object:Set(x, y, z) / hand-written C function", bound, Loop(vm, "o:Set(i, 2, 3)", "hand"), 1.5);
        Bench::Allocations("object:Set(x, y, z)", bound);
    }
    {
        LuaVM vm;
        const Ref<Turner> turner = MakeRef<Turner>();
        SetUp(vm, *hand, *turner, false);
        const Bench::Work bound = Loop(vm, "o:Set(i, 2, 3)", "bound");
        Bench::Ratio("object:Set(x, y, z), class with methods only / hand-written C function", bound,
                     Loop(vm, "o:Set(i, 2, 3)", "hand"), 1.5);
    }
}

BENCH(script_field) {
    Register();
    LuaVM vm;
    const Ref<Mover> hand = MakeRef<Mover>();
    const Ref<Mover> mover = MakeRef<Mover>();
    SetUp(vm, *hand, *mover, true);
    const Bench::Work boundRead = Loop(vm, "s = s + o.x", "bound");
    Bench::Ratio("object.x read / hand-written __index", boundRead, Loop(vm, "s = s + o.x", "hand"), 2);
    Bench::Allocations("object.x read", boundRead);
    const Bench::Work boundWrite = Loop(vm, "o.x = i", "bound");
    Bench::Ratio("object.x = v / hand-written __newindex", boundWrite, Loop(vm, "o.x = i", "hand"), 2);
    Bench::Allocations("object.x = v", boundWrite);
}
