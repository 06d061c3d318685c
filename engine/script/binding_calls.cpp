// The calls of bound methods from Lua: the direct path, which reads the arguments straight off the Lua stack into a
// method's generated invoker, and the general path through `Value`s, which converts, fills defaults and reports what
// does not fit.

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/error.h"
#include "engine/reflect/script_stack.h"
#include "engine/script/binding_boxes.h"
#include "engine/script/binding_internal.h"
#include "engine/script/vm_state.h"

namespace Engine::Detail {
namespace {

constexpr int inlineValues = 8;

/// Values on the C stack for the usual few arguments, on the heap beyond. `Emplace` fills it in order.
class ValueBuffer {
public:
    explicit ValueBuffer(std::size_t capacity) {
        if (capacity > inlineValues) {
            _heap.reserve(capacity);
            _data = nullptr;
        } else {
            _data = reinterpret_cast<Value*>(_inline);
        }
    }
    ~ValueBuffer() {
        if (_data) {
            for (std::size_t i = 0; i < _size; ++i) _data[i].~Value();
        }
    }
    ValueBuffer(const ValueBuffer&) = delete;
    ValueBuffer& operator=(const ValueBuffer&) = delete;

    template <class... A>
    void Emplace(A&&... args) {
        if (_data) {
            new (_data + _size) Value(std::forward<A>(args)...);
        } else {
            _heap.emplace_back(std::forward<A>(args)...);
        }
        ++_size;
    }
    /// Fills up to `count` with none.
    void Resize(std::size_t count) {
        while (_size < count) Emplace();
    }

    Value& operator[](std::size_t index) { return _data ? _data[index] : _heap[index]; }
    std::span<Value> span() { return _data ? std::span<Value>(_data, _size) : std::span<Value>(_heap); }
    std::size_t size() const { return _size; }

private:
    alignas(Value) unsigned char _inline[inlineValues * sizeof(Value)];
    Value* _data;
    std::size_t _size = 0;
    std::vector<Value> _heap;
};
std::string DescribeValue(const Value& value) {
    const ValueKind kind = value.kind();
    if (kind == ValueKind::Enum || kind == ValueKind::Struct || kind == ValueKind::Object) {
        try {
            if (const Type* type = value.type()) return type->fullName();
        } catch (const Error&) {
        }
    }
    switch (kind) {
        case ValueKind::Int32:
        case ValueKind::Int64:
        case ValueKind::Float:
        case ValueKind::Double:
            return "number";
        case ValueKind::Text:
            return "string";
        case ValueKind::LuaTable:
            return "table";
        case ValueKind::LuaFunction:
            return "function";
        case ValueKind::None:
            return "nil";
        default:
            return std::string(Value::KindName(kind));
    }
}
/// The most common fits, decided without the full scoring: a number for a float parameter.
inline bool QuickFit(const Parameter& parameter, const Value& value) {
    const PrimitiveTag tag = parameter.type->primitive();
    if (tag == PrimitiveTag::Single || tag == PrimitiveTag::Double) {
        double ignored;
        return value.NumberIf(ignored);
    }
    return tag == PrimitiveTag::Int32 && value.Int32If();
}

/// A number for a float or double parameter: an integer or a float, never a numeric string (the general path refuses
/// those too). An integer is read as one, which is cheaper than Lua's conversion of it to a float.
[[gnu::always_inline]] inline bool ReadExactNumber(lua_State* L, int index, double& out) {
    if (lua_isinteger(L, index)) {
        out = static_cast<double>(lua_tointeger(L, index));
        return true;
    }
    if (lua_type(L, index) != LUA_TNUMBER) return false;
    out = lua_tonumber(L, index);
    return true;
}

/// An int32: an integer that fits, never a float, whole or not (the general path converts those).
[[gnu::always_inline]] inline bool ReadExactInt32(lua_State* L, int index, std::int32_t& out) {
    if (!lua_isinteger(L, index)) return false;
    const lua_Integer number = lua_tointegerx(L, index, nullptr);
    if (number < INT32_MIN || number > INT32_MAX) return false;
    out = static_cast<std::int32_t>(number);
    return true;
}

/// The arguments of a call that are all numbers, read once: their shape chooses among overloads on numbers, and the
/// chosen one takes them from here.
struct NumberArguments {
    explicit NumberArguments(int count) : shape(count) {}
    NumberShape shape;
    // Left unset but for the mask: only the entries read are used.
    ScriptNumbers values;
};
static_assert(ScriptNumbers::most == NumberShape::most);

/// A call's arguments from `first` on, read for a method's direct invoker, and its results pushed on top. Given
/// numbers read ahead, the invoker takes its numbers from them instead of from here.
class LuaStack final : public ScriptStack {
public:
    LuaStack(lua_State* L, int first, const ScriptNumbers* numbers = nullptr)
        : ScriptStack(numbers), _L(L), _first(first) {}

    bool ReadNumber(int index, double& out) const override { return ReadExactNumber(_L, _first + index, out); }
    bool ReadInt32(int index, std::int32_t& out) const override { return ReadExactInt32(_L, _first + index, out); }
    bool ReadBool(int index, bool& out) const override {
        if (lua_type(_L, _first + index) != LUA_TBOOLEAN) return false;
        out = lua_toboolean(_L, _first + index);
        return true;
    }
    bool ReadText(int index, std::string_view& out) const override {
        switch (lua_type(_L, _first + index)) {
            case LUA_TSTRING: {
                std::size_t length = 0;
                const char* text = lua_tolstring(_L, _first + index, &length);
                out = std::string_view(text, length);
                return true;
            }
            case LUA_TNIL:
                out = {};  // A missing text is the empty text.
                return true;
            default:
                return false;
        }
    }
    bool ReadEnum(int index, const Type& type, std::int64_t& out) const override {
        Box* box = OurBox(_L, _first + index);
        if (!box || box->tag != BoxTag::Enum || box->type != &type) return false;
        out = static_cast<EnumBox*>(box)->value;
        return true;
    }
    const void* ReadStruct(int index, const Type& type) const override {
        const StructRef held = OurStruct(_L, _first + index);
        return held.type == &type ? held.storage : nullptr;
    }
    Object* ReadObject(int index, const Type& type) const override {
        Box* box = OurBox(_L, _first + index);
        if (!box || box->tag != BoxTag::Object || !box->type->IsA(type)) return nullptr;
        Object* object = static_cast<ObjectBox*>(box)->object;
        return object->destroyed() ? nullptr : object;
    }

    void PushNumber(double value) override { lua_pushnumber(_L, value); }
    void PushInt32(std::int32_t value) override { lua_pushinteger(_L, value); }
    void PushBool(bool value) override { lua_pushboolean(_L, value); }
    void PushText(std::string_view value) override { lua_pushlstring(_L, value.data(), value.size()); }
    void PushEnum(const Type& type, std::int64_t value) override { Detail::PushEnum(_L, type, value); }
    void PushStruct(const Type& type, const void* storage) override { Detail::PushStruct(_L, type, storage); }
    void PushObject(Object* object) override {
        if (!object) {
            lua_pushnil(_L);
        } else if (!object->onHeap()) {
            PushValue(_L, Value(Ref<Object>(object)));  // Copied to the heap, or refused, as every object going out.
        } else {
            Detail::PushObject(_L, object);
        }
    }

private:
    lua_State* _L;
    int _first;
};

/// Reads the arguments from `first` on while they are numbers; the shape is valid only when they all are.
void ReadNumbers(lua_State* L, int first, int count, NumberArguments& read) {
    if (count > NumberShape::most) return;  // The shape is not valid.
    // The shape and the mask are built in locals, which the Lua calls between cannot touch, and stored once.
    NumberShape shape(count);
    std::uint32_t integerMask = 0;
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        if (lua_isinteger(L, index)) {
            const lua_Integer number = lua_tointeger(L, index);
            read.values.integers[static_cast<std::size_t>(i)] = number;
            read.values.numbers[static_cast<std::size_t>(i)] = static_cast<double>(number);
            integerMask |= 1u << i;
            shape.Add(number >= INT32_MIN && number <= INT32_MAX ? NumberClass::Int32 : NumberClass::Int64);
        } else if (lua_type(L, index) == LUA_TNUMBER) {
            const double number = lua_tonumber(L, index);
            read.values.numbers[static_cast<std::size_t>(i)] = number;
            shape.Add(IsInt32(number) ? NumberClass::WholeDouble : NumberClass::Double);
        } else {
            read.shape.AddOther();
            return;
        }
    }
    read.shape = shape;
    read.values.integerMask = integerMask;
}

enum class NumbersRead { All, NotNumbers, Refused };

/// Reads the arguments of a method that takes numbers only in one pass, each as its parameter takes it, so that its
/// invoker makes no call per argument. `NotNumbers` when the method takes anything else (nothing is lost: the
/// invoker reads from the stack), `Refused` when an argument is not of its parameter's kind.
NumbersRead ReadNumbersFor(lua_State* L, const Method& method, int first, int count, ScriptNumbers& read) {
    const auto parameters = method.parameters();
    if (count > ScriptNumbers::most || parameters.size() != static_cast<std::size_t>(count)) {
        return NumbersRead::NotNumbers;
    }
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        switch (parameters[static_cast<std::size_t>(i)].type->primitive()) {
            case PrimitiveTag::Single:
            case PrimitiveTag::Double:
                if (!ReadExactNumber(L, index, read.numbers[i])) return NumbersRead::Refused;
                break;
            case PrimitiveTag::Int32:
                if (!lua_isinteger(L, index)) return NumbersRead::Refused;
                read.integers[i] = lua_tointeger(L, index);
                read.integerMask |= 1u << i;
                break;
            default:
                return NumbersRead::NotNumbers;
        }
    }
    return NumbersRead::All;
}

/// The method's object or struct storage when the value at `selfIndex` is plainly one, else null.
void* DirectSelf(lua_State* L, const Method& method, int selfIndex) {
    if (selfIndex == 0) return nullptr;
    if (const StructRef held = OurStruct(L, selfIndex)) {
        return held.type->IsA(method.declaringType()) ? held.storage : nullptr;
    }
    Box* box = OurBox(L, selfIndex);
    if (!box || box->tag != BoxTag::Object || !box->type->IsA(method.declaringType())) return nullptr;
    Object* object = static_cast<ObjectBox*>(box)->object;
    return object->destroyed() && !method.takesDestroyedSelf() ? nullptr : object;
}

/// Pushes the result of a number-only call and gives the count of results.
[[gnu::always_inline]] inline int PushNumberResult(lua_State* L, NumberKind kind, const ScriptNumber& result) {
    switch (kind) {
        case NumberKind::Number:
            lua_pushnumber(L, result.number);
            return 1;
        case NumberKind::Int32:
            lua_pushinteger(L, result.int32);
            return 1;
        case NumberKind::Bool:
            lua_pushboolean(L, result.boolean);
            return 1;
        case NumberKind::None:
            break;
    }
    return 0;
}

/// The fast path of a static of plain numbers (see `NumberSignature`): its arguments read in one pass, each exactly
/// as `LuaStack` reads its kind, the function called and its result pushed, with no `ScriptStack` in between. Gives
/// `notDirect`, with nothing done, when an argument is not of its parameter's kind: the general path then converts
/// it or reports it with its usual message. The arguments are the signature's count from `first` on.
[[gnu::always_inline]] inline int CallNumbers(lua_State* L, const Method& method, const NumberSignature& signature,
                                              int first) {
    ScriptNumber arguments[NumberSignature::most];
    for (int i = 0; i < signature.count; ++i) {
        const int index = first + i;
        switch (signature.arguments[i]) {
            case NumberKind::Number:
                // The type test keeps numeric strings out, as the general path refuses them.
                if (lua_type(L, index) != LUA_TNUMBER) return notDirect;
                arguments[i].number = lua_tonumberx(L, index, nullptr);
                break;
            case NumberKind::Int32:
                if (!ReadExactInt32(L, index, arguments[i].int32)) return notDirect;
                break;
            case NumberKind::Bool:
                if (lua_type(L, index) != LUA_TBOOLEAN) return notDirect;
                arguments[i].boolean = lua_toboolean(L, index);
                break;
            case NumberKind::None:
                return notDirect;
        }
    }
    return PushNumberResult(L, signature.result, signature.invoke(method, arguments));
}

/// Whether a number read as a double is whole: then only Lua knows whether it is an integer or a float.
[[gnu::always_inline]] inline bool IsFraction(double number) {
    return number > INT32_MIN && number < INT32_MAX && number != static_cast<double>(static_cast<std::int32_t>(number));
}

/// The overload of `group` that a `NumberEntry` called last (`last`, its word), called again when the arguments are
/// of the shape it was chosen for: each argument read once by its parameter's kind and its class checked against
/// the shape. Gives `notDirect`, with nothing done, otherwise.
[[gnu::always_inline]] inline int CallLastChoice(lua_State* L, const MethodGroup& group, std::uint64_t last) {
    const Method& method = *group.overloads()[(last >> 32) - 1];
    const auto shape = static_cast<std::uint32_t>(last);
    const NumberSignature& signature = method.numberSignature();
    const int count = lua_gettop(L);
    if (count != signature.count) return notDirect;  // The count is part of the shape.
    ScriptNumber arguments[NumberSignature::most];
    for (int i = 0; i < count; ++i) {
        const int index = i + 1;
        switch (signature.arguments[i]) {
            case NumberKind::Number: {
                // The type test keeps numeric strings out, as the general path refuses them.
                if (lua_type(L, index) != LUA_TNUMBER) return notDirect;
                const double number = lua_tonumberx(L, index, nullptr);
                arguments[i].number = number;
                NumberClass kind = NumberClass::Double;  // A fraction needs no further look: no integer has one.
                if (!IsFraction(number)) {
                    kind = lua_isinteger(L, index) ? (IsInt32(number) ? NumberClass::Int32 : NumberClass::Int64)
                                                   : (IsInt32(number) ? NumberClass::WholeDouble : NumberClass::Double);
                }
                if (kind != NumberShape::ClassIn(shape, i)) return notDirect;
                break;
            }
            case NumberKind::Int32:
                // Only an integer within int32 is taken here, so the shape kept has Int32 in this place.
                if (!ReadExactInt32(L, index, arguments[i].int32)) return notDirect;
                break;
            case NumberKind::Bool:
            case NumberKind::None:
                return notDirect;
        }
    }
    return PushNumberResult(L, signature.result, signature.invoke(method, arguments));
}

/// The overload of a group of statics on plain numbers chosen before for the shape of the call's arguments, called
/// by its number-only call, and kept in `entry` for the next call. Gives `notDirect`, with nothing done, for a shape
/// not seen yet or an argument that the overload does not take exactly; `Dispatch` then chooses, converts or reports
/// as for any call.
[[gnu::always_inline]] inline int CallChosenNumbers(lua_State* L, NumberEntry& entry) {
    const MethodGroup& group = *entry.group;
    const int count = lua_gettop(L);
    if (count > NumberSignature::most) return notDirect;
    NumberArguments read(count);
    ReadNumbers(L, 1, count, read);
    const NumberShape& shape = read.shape;
    if (!shape.key()) return notDirect;
    const OverloadChoice* slot = ChoiceSlot(group, shape);
    if (!slot || slot->group != &group || slot->key != shape.key() || !slot->method) return notDirect;
    const Method& method = *slot->method;
    const NumberSignature& signature = method.numberSignature();
    if (signature.count != count) return notDirect;
    ScriptNumber arguments[NumberSignature::most];
    for (int i = 0; i < count; ++i) {
        switch (signature.arguments[i]) {
            case NumberKind::Number:
                arguments[i].number = read.values.numbers[i];
                break;
            case NumberKind::Int32:
                // As `LuaStack` reads an int32: an integer that fits, else the general path converts.
                if (shape.ClassAt(i) != NumberClass::Int32) return notDirect;
                arguments[i].int32 = static_cast<std::int32_t>(read.values.integers[i]);
                break;
            case NumberKind::Bool:
            case NumberKind::None:
                return notDirect;
        }
    }
    const auto overloads = group.overloads();
    const auto index =
        static_cast<std::uint64_t>(std::find(overloads.begin(), overloads.end(), &method) - overloads.begin());
    entry.last.store((index + 1) << 32 | shape.key(), std::memory_order_relaxed);
    return PushNumberResult(L, signature.result, signature.invoke(method, arguments));
}

/// Calls `group` straight from the Lua stack when that means exactly what `Dispatch` would do: one overload, or the
/// one chosen before for this shape of numbers; the arguments one per parameter, each of its exact kind. Gives the
/// count of results pushed, or `notDirect` with nothing done.
[[gnu::always_inline]] inline int CallDirect(lua_State* L, const MethodGroup& group, int selfIndex, int first,
                                             int count) {
    const auto overloads = group.overloads();
    if (overloads.empty()) return notDirect;
    NumberArguments numbers(count);
    void* self = nullptr;
    if (overloads.size() > 1) {
        // The shape chose the method, checked when it was kept, and every argument is a number read already.
        ReadNumbers(L, first, count, numbers);
        const OverloadChoice* slot = ChoiceSlot(group, numbers.shape);
        if (!slot || slot->group != &group || slot->key != numbers.shape.key() || !slot->direct) return notDirect;
        const Method& chosen = *slot->method;
        if (!chosen.isStatic() && !(self = DirectSelf(L, chosen, selfIndex))) return notDirect;
        LuaStack stack(L, first, &numbers.values);
        return slot->direct(chosen, self, stack);
    }
    const Method& method = *overloads[0];
    const DirectInvoker invoke = method.directInvoker();
    if (!invoke || method.maxArguments() != count || method.resultCount() >= LUA_MINSTACK) return notDirect;
    if (!method.isStatic() && !(self = DirectSelf(L, method, selfIndex))) return notDirect;
    bool numbersRead = false;
    switch (ReadNumbersFor(L, method, first, count, numbers.values)) {
        case NumbersRead::All:
            numbersRead = true;
            break;
        case NumbersRead::Refused:
            return notDirect;
        case NumbersRead::NotNumbers:
            break;
    }
    LuaStack stack(L, first, numbersRead ? &numbers.values : nullptr);
    return invoke(method, self, stack);
}

/// `Dispatch` through `Value`s: resolves the overload, converts, fills defaults and reports what does not fit.
/// Kept out of line, so that a direct call does not pay for its frame.
[[gnu::noinline]] int CallGeneral(lua_State* L, const MethodGroup& group, int selfIndex, int first, int count) {
    ValueBuffer args(static_cast<std::size_t>(count));
    NumberShape shape(count);
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        // Numbers, the common case, go in without a temporary.
        if (lua_type(L, index) != LUA_TNUMBER) {
            shape.AddOther();
            args.Emplace(ReadValue(L, index));
        } else if (lua_isinteger(L, index)) {
            const lua_Integer number = lua_tointeger(L, index);
            if (number >= INT32_MIN && number <= INT32_MAX) {
                shape.Add(NumberClass::Int32);
                args.Emplace(static_cast<std::int32_t>(number));
            } else {
                shape.Add(NumberClass::Int64);
                args.Emplace(static_cast<std::int64_t>(number));
            }
        } else {
            const double number = lua_tonumber(L, index);
            shape.Add(IsInt32(number) ? NumberClass::WholeDouble : NumberClass::Double);
            args.Emplace(number);
        }
    }

    const Method* method;
    const auto overloads = group.overloads();
    if (overloads.size() == 1) {
        method = overloads[0];
        if (count < method->minArguments() || (method->maxArguments() >= 0 && count > method->maxArguments())) {
            throw Error("wrong number of arguments to '{}' ({} given); expected {}", group.name(), count,
                        method->Signature());
        }
        int next = 0;
        for (const Parameter& parameter : method->parameters()) {
            if (parameter.out) continue;
            if (next >= count) break;
            if (parameter.varargs) {
                for (; next < count; ++next) {
                    if (MatchScore(parameter, args[static_cast<std::size_t>(next)]) == 0) {
                        throw Error("bad argument #{} to '{}' ({} expected, got {})", next + 1, group.name(),
                                    parameter.type->name(), DescribeValue(args[static_cast<std::size_t>(next)]));
                    }
                }
                break;
            }
            if (!QuickFit(parameter, args[static_cast<std::size_t>(next)]) &&
                MatchScore(parameter, args[static_cast<std::size_t>(next)]) == 0) {
                throw Error("bad argument #{} to '{}' ({} expected, got {})", next + 1, group.name(),
                            parameter.type->name(), DescribeValue(args[static_cast<std::size_t>(next)]));
            }
            ++next;
        }
    } else {
        method = ResolveOverload(group, args.span(), shape);
    }

    void* self = nullptr;
    if (!method->isStatic()) {
        if (selfIndex == 0) {
            throw Error("'{}' needs an object: call it as object:{}(...)", group.name(), group.name());
        }
        self = SelfOf(L, selfIndex, method->declaringType(), group.name(), method->takesDestroyedSelf());
    }

    const auto parameters = method->parameters();
    ValueBuffer results(static_cast<std::size_t>(method->resultCount()));
    results.Resize(static_cast<std::size_t>(method->resultCount()));
    int written;
    // No out parameters, defaults or varargs in play: the arguments are the parameters.
    if (method->maxArguments() == count && parameters.size() == static_cast<std::size_t>(count)) {
        written = method->Invoke(self, args.span(), results.span());
    } else {
        std::size_t slots = 0;
        for (const Parameter& parameter : parameters) slots += parameter.varargs ? 0 : 1;
        const bool varargs = !parameters.empty() && parameters.back().varargs;
        std::size_t extra = 0;
        if (varargs) {
            int plain = 0;
            for (const Parameter& parameter : parameters) plain += parameter.out || parameter.varargs ? 0 : 1;
            extra = static_cast<std::size_t>(std::max(0, count - plain));
        }
        ValueBuffer arranged(slots + extra);
        std::size_t next = 0;
        for (const Parameter& parameter : parameters) {
            if (parameter.out) {
                arranged.Emplace();
            } else if (parameter.varargs) {
                while (next < static_cast<std::size_t>(count)) arranged.Emplace(std::move(args[next++]));
            } else if (next < static_cast<std::size_t>(count)) {
                arranged.Emplace(std::move(args[next++]));
            } else {
                arranged.Emplace(parameter.defaultValue);
            }
        }
        written = method->Invoke(self, arranged.span(), results.span());
    }
    // A C function starts with LUA_MINSTACK free slots.
    if (written >= LUA_MINSTACK && !lua_checkstack(L, written)) throw Error("the Lua stack is full");
    for (int i = 0; i < written; ++i) PushValue(L, results[static_cast<std::size_t>(i)]);
    return written;
}

/// A call of a `NumberEntry` of overloads in another shape than the last: the choice kept for that shape, or else the
/// general path. Kept out of line, so that a call in the last shape does not pay for its frame.
[[gnu::noinline]] int CallNewChoice(lua_State* L, NumberEntry& entry) {
    if (const int pushed = CallChosenNumbers(L, entry); pushed != notDirect) return pushed;
    return Dispatch(L, *entry.group, 0, 1);
}

/// The call of a `NumberEntry`; out of line, as every group's own C function calls it.
[[gnu::noinline]] int CallNumberEntry(lua_State* L, NumberEntry& entry) {
    const MethodGroup& group = *entry.group;
    const auto overloads = group.overloads();
    if (overloads.size() == 1) {
        const Method& method = *overloads[0];
        return Boundary(L, [&] {
            const NumberSignature& signature = method.numberSignature();
            if (signature.count == lua_gettop(L)) {
                if (const int pushed = CallNumbers(L, method, signature, 1); pushed != notDirect) return pushed;
            }
            return Dispatch(L, group, 0, 1);
        });
    }
    return Boundary(L, [&] {
        if (const std::uint64_t last = entry.last.load(std::memory_order_relaxed)) {
            if (const int pushed = CallLastChoice(L, group, last); pushed != notDirect) return pushed;
        }
        return CallNewChoice(L, entry);
    });
}

// The entries, each with a C function of its own that calls `CallNumberEntry` with it.
constexpr std::size_t ownCalls = 512;
std::array<NumberEntry, ownCalls> ownEntries;

template <std::size_t Slot>
int CallOwnEntry(lua_State* L) {
    return CallNumberEntry(L, ownEntries[Slot]);
}

template <std::size_t... Slot>
constexpr std::array<lua_CFunction, ownCalls> OwnCalls(std::index_sequence<Slot...>) {
    return {&CallOwnEntry<Slot>...};
}

const MethodGroup& GroupOf(lua_State* L) {
    return *static_cast<const MethodGroup*>(lua_touserdata(L, lua_upvalueindex(1)));
}

/// Whether a static overload of a group that also has instance methods fits every argument of the call, so that
/// `Engine.Vector3.Normalize(v)` makes a new vector instead of normalising `v` in place.
bool StaticOverloadTakesAll(lua_State* L, const MethodGroup& group) {
    const int count = lua_gettop(L);
    ValueBuffer args(static_cast<std::size_t>(count));
    for (int index = 1; index <= count; ++index) args.Emplace(ReadValue(L, index));
    const Method* method = group.TryResolve(args.span());
    return method && method->isStatic();
}

}  // namespace

int Dispatch(lua_State* L, const MethodGroup& group, int selfIndex, int first) {
    const int count = std::max(0, lua_gettop(L) - first + 1);
    if (const int pushed = CallDirect(L, group, selfIndex, first, count); pushed != notDirect) return pushed;
    return CallGeneral(L, group, selfIndex, first, count);
}

int CallMethod(lua_State* L) {
    return Boundary(L, [&] { return Dispatch(L, GroupOf(L), 1, 2); });
}

int CallStatic(lua_State* L) {
    return Boundary(L, [&] { return Dispatch(L, GroupOf(L), 0, 1); });
}

lua_CFunction NumberEntryCall(const MethodGroup& group) {
    static constexpr std::array<lua_CFunction, ownCalls> calls = OwnCalls(std::make_index_sequence<ownCalls>());
    static std::mutex mutex;
    static std::unordered_map<const MethodGroup*, lua_CFunction> made;
    const std::lock_guard lock(mutex);
    if (const auto found = made.find(&group); found != made.end()) return found->second;
    const std::size_t slot = made.size();
    if (slot == ownCalls) return nullptr;
    ownEntries[slot].group = &group;
    return made.emplace(&group, calls[slot]).first->second;
}

int CallStaticOrInstance(lua_State* L) {
    return Boundary(L, [&] {
        const MethodGroup& group = GroupOf(L);
        if (!StaticOverloadTakesAll(L, group)) {
            if (Box* box = OurBox(L, 1); OurStruct(L, 1) || (box && box->tag == BoxTag::Object)) {
                return Dispatch(L, group, 1, 2);
            }
        }
        return Dispatch(L, group, 0, 1);
    });
}

int CallOperator(lua_State* L) {
    return Boundary(L, [&] {
        const MethodGroup& group = GroupOf(L);
        if (lua_toboolean(L, lua_upvalueindex(2))) lua_settop(L, 1);  // Lua gives unary operators their operand twice.
        return AllStatic(group) ? Dispatch(L, group, 0, 1) : Dispatch(L, group, 1, 2);
    });
}

}  // namespace Engine::Detail
