#pragma once

// What the files of the script binding share: the call boundary, the checked self of a member, the calls the
// metatables and class tables install, and the overload cache. Not for use outside engine/script.

#include <lua.hpp>

#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "engine/reflect/type.h"

namespace Engine::Detail {

/// Runs `body` and turns a C++ exception into a Lua error carrying its message. `body` gives the count of results.
template <class Body>
int Boundary(lua_State* L, Body&& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        lua_pushstring(L, error.what());  // Copied while the exception lives; the Lua error is raised once it is gone.
    }
    return lua_error(L);
}

std::string DescribeLua(lua_State* L, int index);

/// The object or struct storage a member works on, checked: ours, alive, and of the member's type.
/// `destroyedToo` lets a destroyed object through, for an extension that takes one.
void* SelfOf(lua_State* L, int index, const Type& wanted, std::string_view member, bool destroyedToo = false);

/// Calls the overload of `group` that fits the Lua arguments from `first` on; `selfIndex` is the object's stack
/// index, 0 for none. Pushes the results and gives their count.
int Dispatch(lua_State* L, const MethodGroup& group, int selfIndex, int first);

inline bool AllStatic(const MethodGroup& group) {
    for (const Method* method : group.overloads()) {
        if (!method->isStatic()) return false;
    }
    return true;
}

// The C functions of methods (upvalue 1: the `MethodGroup`), of statics in class tables, and of operators (upvalue 2:
// whether it is unary).
int CallMethod(lua_State* L);
int CallOperator(lua_State* L);
/// `Class.Name(...)` of a group of statics only.
int CallStatic(lua_State* L);
/// `Class.Name(...)` of a single static of plain numbers (see `NumberSignature`): its number-only call, straight
/// from the Lua stack; any argument that it does not take exactly goes to `Dispatch`.
int CallNumberStatic(lua_State* L);

/// `Class.Name(...)` of several overloads of statics of plain numbers, such as `Mathf.Clamp`: the overload chosen
/// before for the arguments' shape is called by its number-only call; anything else goes to `Dispatch`. Its upvalue
/// is a `NumberOverloads`, not the bare group.
int CallNumberOverloads(lua_State* L);

/// `Class.Name(...)` of a group that also has instance methods: a static, or an instance method given its object
/// first.
int CallStaticOrInstance(lua_State* L);

/// Whether every overload takes plain numbers only, so that the classes of numeric arguments decide which one fits:
/// float and double parameters take any number, an int32 one an integer or a whole double that fits.
bool TakesNumbersOnly(const MethodGroup& group);

/// The C function of a class table's member of that name.
inline lua_CFunction ClassTableCall(const MethodGroup& group) {
    if (!AllStatic(group)) return &CallStaticOrInstance;
    const auto overloads = group.overloads();
    bool numberCalls = !overloads.empty();
    for (const Method* method : overloads) numberCalls = numberCalls && method->numberSignature().invoke;
    if (!numberCalls) return &CallStatic;
    if (overloads.size() == 1) return &CallNumberStatic;
    return TakesNumbersOnly(group) ? &CallNumberOverloads : &CallStatic;
}

// ---- Overloads on numbers

/// What overload resolution can see of a Lua number: its kind, and whether it is whole and fits an int32.
enum class NumberClass : std::uint32_t { Int32, Int64, WholeDouble, Double };

inline bool IsInt32(double number) {
    return number >= INT32_MIN && number <= INT32_MAX &&
           number == static_cast<double>(static_cast<std::int32_t>(number));
}

/// The upvalue of a `CallNumberOverloads` closure: the group, and the overload that it called last with the shape of
/// arguments it was chosen for, tried first, as a call site mostly passes the same kinds each time.
struct NumberOverloads {
    const MethodGroup* group = nullptr;
    const Method* method = nullptr;  ///< Null until a call has chosen one.
    NumberClass classes[NumberSignature::most] = {};  ///< The shape it was chosen for; the count is its own.
};

/// The classes of a call's arguments packed in one key, when they are all numbers and few enough to pack.
class NumberShape {
public:
    static constexpr int most = 12;

    explicit NumberShape(int count) : _key(static_cast<std::uint32_t>(count)), _valid(count <= most) {}
    void Add(NumberClass number) {
        if (_next >= most) return;  // Too many to pack: the key is not valid anyway.
        _key |= static_cast<std::uint32_t>(number) << (4 + 2 * _next++);
    }
    void AddOther() { _valid = false; }
    /// The class of argument `index`, as added.
    NumberClass ClassAt(int index) const { return static_cast<NumberClass>((_key >> (4 + 2 * index)) & 3u); }
    /// Zero when the shape cannot stand for its arguments.
    std::uint32_t key() const { return _valid ? _key : 0; }

private:
    std::uint32_t _key;
    int _next = 0;
    bool _valid;
};

/// Overloads on numbers chosen before, by group and shape of arguments (the score depends on the shape alone).
struct OverloadChoice {
    const MethodGroup* group = nullptr;
    std::uint32_t key = 0;
    const Method* method = nullptr;  // Null: the group does not take numbers only, and is scored every time.
    // The method's direct invoker when it takes such a call as it stands (one argument per parameter, its results
    // within the stack's free slots), so that the direct path calls it with no further checks; else null.
    DirectInvoker direct = nullptr;
};

/// The slot where the choice for `group` and `shape` is kept, or null for a shape that cannot be kept. Inline: the
/// direct call of an overload on numbers looks here on every call.
inline OverloadChoice* ChoiceSlot(const MethodGroup& group, const NumberShape& shape) {
    static thread_local std::array<OverloadChoice, 256> chosen;
    const std::uint32_t key = shape.key();
    if (!key) return nullptr;
    const auto hash = (reinterpret_cast<std::uintptr_t>(&group) >> 4) ^ (key * 0x9e3779b1u);
    return &chosen[(hash ^ (hash >> 8)) % chosen.size()];
}

/// The overload of `group` for `args`. Overloads on numbers are scored once per shape of arguments and remembered,
/// so that `Mathf.Clamp` in a loop does not score its candidates each time.
const Method* ResolveOverload(const MethodGroup& group, std::span<const Value> args, const NumberShape& shape);

}  // namespace Engine::Detail
