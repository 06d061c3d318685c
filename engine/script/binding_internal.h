#pragma once

// What the files of the script binding share: the call boundary, the checked self of a member, the calls the
// metatables and class tables install, and the overload cache. Not for use outside engine/script.

#include <lua.hpp>

#include <array>
#include <atomic>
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

/// `Class.Name(...)` of a group that also has instance methods: a static, or an instance method given its object
/// first.
int CallStaticOrInstance(lua_State* L);

/// Whether every overload takes plain numbers only, so that the classes of numeric arguments decide which one fits:
/// float and double parameters take any number, an int32 one an integer or a whole double that fits.
bool TakesNumbersOnly(const MethodGroup& group);

/// Whether a class table's member of this name is a `NumberEntry`: statics with number-only calls (see
/// `NumberSignature`), one, or several that take numbers only.
inline bool IsNumberEntry(const MethodGroup& group) {
    if (!AllStatic(group)) return false;
    const auto overloads = group.overloads();
    bool numberCalls = !overloads.empty();
    for (const Method* method : overloads) numberCalls = numberCalls && method->numberSignature().invoke;
    return numberCalls && (overloads.size() == 1 || TakesNumbersOnly(group));
}

/// The C function of a class table's member of that name, where it is no `NumberEntry`.
inline lua_CFunction ClassTableCall(const MethodGroup& group) {
    return AllStatic(group) ? &CallStatic : &CallStaticOrInstance;
}

// ---- Overloads on numbers

/// What overload resolution can see of a Lua number: its kind, and whether it is whole and fits an int32.
enum class NumberClass : std::uint32_t { Int32, Int64, WholeDouble, Double };

inline bool IsInt32(double number) {
    return number >= INT32_MIN && number <= INT32_MAX &&
           number == static_cast<double>(static_cast<std::int32_t>(number));
}

/// `Class.Name(...)` of statics on plain numbers, such as `Mathf.Lerp` or the overloads of `Mathf.Clamp`: the
/// number-only call, straight from the Lua stack, of the one static or of the overload chosen before for the
/// arguments' shape; anything else goes to `Dispatch`. There is one entry per group, for every VM.
struct NumberEntry {
    const MethodGroup* group = nullptr;
    /// Of overloads, the one called last and the shape of arguments it was chosen for, tried first, as a call site
    /// mostly passes the same kinds each time: the shape's key (see `NumberShape`) in the low half, the overload's
    /// index plus one in the high half; 0 before a call has chosen. One word, so that VMs on several threads may
    /// share the entry.
    std::atomic<std::uint64_t> last{0};
};

/// The C function of `group`'s `NumberEntry`, made the first time it is asked for. Each entry has a C function of
/// its own, which finds the entry with no upvalue, a cost every call would pay; there are a few hundred, and once
/// they are all taken this gives null and the group is called as any other.
lua_CFunction NumberEntryCall(const MethodGroup& group);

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
    NumberClass ClassAt(int index) const { return ClassIn(_key, index); }
    static NumberClass ClassIn(std::uint32_t key, int index) {
        return static_cast<NumberClass>((key >> (4 + 2 * index)) & 3u);
    }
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
