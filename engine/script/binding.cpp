// The binding of registered types into Lua: one set of C functions serves every type, driven by the registry.
//
// Objects are full userdata holding a counted reference, one per object per VM (a weak table keeps the identity);
// structs are full userdata holding a copy; enums are userdata cached per value. Each type has one instance
// metatable whose `__index` looks a member up in a per-type table keyed by interned Lua strings: methods are C
// closures carrying their `MethodGroup`, fields and properties light userdata pointing at their `Field`.

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <new>

#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/script_stack.h"
#include "engine/reflect/type_object.h"
#include "engine/script/binding_boxes.h"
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

std::string DescribeLua(lua_State* L, int index) {
    if (const StructRef held = OurStruct(L, index)) return held.type->fullName();
    if (Box* box = OurBox(L, index)) {
        if (box->tag != BoxTag::Dead) return box->type->fullName();
    }
    return luaL_typename(L, index);
}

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

[[noreturn]] void ThrowDestroyed(const Type& type) {
    throw Error("the {} has been destroyed but is still being used", type.fullName());
}

/// The object or struct storage a member works on, checked: ours, alive, and of the member's type.
/// `destroyedToo` lets a destroyed object through, for an extension that takes one.
void* SelfOf(lua_State* L, int index, const Type& wanted, std::string_view member, bool destroyedToo = false) {
    if (const StructRef held = OurStruct(L, index)) {
        if (held.type != &wanted && !held.type->IsA(wanted)) {
            throw Error("calling '{}' on bad self ({} expected, got {})", member, wanted.fullName(),
                        held.type->fullName());
        }
        return held.storage;
    }
    Box* box = OurBox(L, index);
    if (!box || box->tag != BoxTag::Object) {
        throw Error("calling '{}' on bad self ({} expected, got {})", member, wanted.fullName(), DescribeLua(L, index));
    }
    if (box->type != &wanted && !box->type->IsA(wanted)) {
        throw Error("calling '{}' on bad self ({} expected, got {})", member, wanted.fullName(), box->type->fullName());
    }
    Object* object = static_cast<ObjectBox*>(box)->object;
    if (object->destroyed() && !destroyedToo) ThrowDestroyed(*box->type);
    return object;
}

/// Runs `body` and turns a C++ exception into a Lua error carrying its message. `body` gives the count of results.
template <class Body>
int Boundary(lua_State* L, Body&& body) {
    std::string failure;
    try {
        return body();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    lua_pushlstring(L, failure.data(), failure.size());
    return lua_error(L);
}

void PushMetatable(lua_State* L, const Type& type);

/// Bytes of a struct's instance fields that are numbers (or structs of numbers), or 0 when a field is anything else.
std::size_t NumberBytes(const Type& type) {
    std::size_t total = 0;
    for (const Field* field : type.fields()) {
        if (field->isStatic() || field->isProperty()) continue;
        const Type& member = field->type();
        switch (member.primitive()) {
            case PrimitiveTag::Int32:
            case PrimitiveTag::Single:
                total += 4;
                break;
            case PrimitiveTag::Int64:
            case PrimitiveTag::Double:
                total += 8;
                break;
            case PrimitiveTag::None: {
                const std::size_t bytes = member.kind() == TypeKind::Struct && &member != &type ? NumberBytes(member) : 0;
                if (bytes == 0) return 0;
                total += bytes;
                break;
            }
            default:
                return 0;
        }
    }
    return total;
}

/// Whether a struct's userdata is the bare struct, with no header: its fields, all numbers, fill it, so that any
/// bytes of its size are a valid value of it, and it has nothing to destroy.
bool IsPlainData(const Type& type) {
    const StructOps* ops = type.structOps();
    return type.kind() == TypeKind::Struct && ops && !ops->destroy && ops->size % 2 == 0 && ops->align <= 8 &&
           NumberBytes(type) == ops->size;
}

bool PlainStruct(lua_State* L, const Type& type) { return VMState::Of(L).plainStructs[TypeIndex(type)] != nullptr; }

// ---- Calls

/// The most common fits, decided without the full scoring: a number for a float parameter.
inline bool QuickFit(const Parameter& parameter, const Value& value) {
    const PrimitiveTag tag = parameter.type->primitive();
    if (tag == PrimitiveTag::Single || tag == PrimitiveTag::Double) {
        double ignored;
        return value.NumberIf(ignored);
    }
    return tag == PrimitiveTag::Int32 && value.Int32If();
}

/// What overload resolution can see of a Lua number: its kind, and whether it is whole and fits an int32.
enum class NumberClass : std::uint32_t { Int32, Int64, WholeDouble, Double };

bool IsInt32(double number) {
    return number >= INT32_MIN && number <= INT32_MAX && number == static_cast<double>(static_cast<std::int32_t>(number));
}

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
    /// Zero when the shape cannot stand for its arguments.
    std::uint32_t key() const { return _valid ? _key : 0; }

private:
    std::uint32_t _key;
    int _next = 0;
    bool _valid;
};

/// Whether every overload takes plain numbers only, so that the classes of numeric arguments decide which one fits:
/// float and double parameters take any number, an int32 one an integer or a whole double that fits.
bool TakesNumbersOnly(const MethodGroup& group) {
    for (const Method* method : group.overloads()) {
        for (const Parameter& parameter : method->parameters()) {
            if (parameter.out) continue;
            const PrimitiveTag tag = parameter.type->primitive();
            if (parameter.varargs || parameter.optional ||
                (tag != PrimitiveTag::Single && tag != PrimitiveTag::Double && tag != PrimitiveTag::Int32)) {
                return false;
            }
        }
    }
    return true;
}

/// Overloads on numbers chosen before, by group and shape of arguments (the score depends on the shape alone).
struct OverloadChoice {
    const MethodGroup* group = nullptr;
    std::uint32_t key = 0;
    const Method* method = nullptr;  // Null: the group does not take numbers only, and is scored every time.
};

/// The slot where the choice for `group` and `shape` is kept, or null for a shape that cannot be kept.
OverloadChoice* ChoiceSlot(const MethodGroup& group, const NumberShape& shape) {
    static thread_local std::array<OverloadChoice, 256> chosen;
    const std::uint32_t key = shape.key();
    if (!key) return nullptr;
    const auto hash = (reinterpret_cast<std::uintptr_t>(&group) >> 4) ^ (key * 0x9e3779b1u);
    return &chosen[(hash ^ (hash >> 8)) % chosen.size()];
}

/// The overload of `group` for `args`. Overloads on numbers are scored once per shape of arguments and remembered,
/// so that `Mathf.Clamp` in a loop does not score its candidates each time.
const Method* ResolveOverload(const MethodGroup& group, std::span<const Value> args, const NumberShape& shape) {
    const std::uint32_t key = shape.key();
    OverloadChoice* slot = ChoiceSlot(group, shape);
    if (slot) {
        if (slot->group == &group && slot->key == key && slot->method) return slot->method;
        if (slot->group == &group && !slot->method) slot = nullptr;  // Known not to take numbers only.
    }
    std::string why;
    const Method* method = group.TryResolve(args, &why);
    if (!method) throw Error("{}", why);
    if (slot) *slot = {&group, key, TakesNumbersOnly(group) ? method : nullptr};
    return method;
}

// ---- The direct call path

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

    bool ReadNumber(int index, double& out) const override {
        if (lua_type(_L, _first + index) != LUA_TNUMBER) return false;
        out = lua_tonumber(_L, _first + index);
        return true;
    }
    bool ReadInt32(int index, std::int32_t& out) const override {
        if (!lua_isinteger(_L, _first + index)) return false;
        const lua_Integer number = lua_tointeger(_L, _first + index);
        if (number < INT32_MIN || number > INT32_MAX) return false;
        out = static_cast<std::int32_t>(number);
        return true;
    }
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
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        if (lua_isinteger(L, index)) {
            const lua_Integer number = lua_tointeger(L, index);
            read.values.integers[static_cast<std::size_t>(i)] = number;
            read.values.numbers[static_cast<std::size_t>(i)] = static_cast<double>(number);
            read.values.integerMask |= 1u << i;
            read.shape.Add(number >= INT32_MIN && number <= INT32_MAX ? NumberClass::Int32 : NumberClass::Int64);
        } else if (lua_type(L, index) == LUA_TNUMBER) {
            const double number = lua_tonumber(L, index);
            read.values.numbers[static_cast<std::size_t>(i)] = number;
            read.shape.Add(IsInt32(number) ? NumberClass::WholeDouble : NumberClass::Double);
        } else {
            read.shape.AddOther();
            return;
        }
    }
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
                if (lua_type(L, index) != LUA_TNUMBER) return NumbersRead::Refused;
                read.numbers[i] = lua_tonumber(L, index);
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

/// Calls `group` straight from the Lua stack when that means exactly what `Dispatch` would do: one overload, or the
/// one chosen before for this shape of numbers; the arguments one per parameter, each of its exact kind. Gives the
/// count of results pushed, or `notDirect` with nothing done.
int CallDirect(lua_State* L, const MethodGroup& group, int selfIndex, int first, int count) {
    const auto overloads = group.overloads();
    if (overloads.empty()) return notDirect;
    const Method* method = overloads[0];
    NumberArguments numbers(count);
    if (overloads.size() > 1) {
        ReadNumbers(L, first, count, numbers);
        const OverloadChoice* slot = ChoiceSlot(group, numbers.shape);
        if (!slot || slot->group != &group || slot->key != numbers.shape.key() || !slot->method) return notDirect;
        method = slot->method;
    }
    const DirectInvoker invoke = method->directInvoker();
    if (!invoke || method->maxArguments() != count || method->resultCount() >= LUA_MINSTACK) return notDirect;
    void* self = nullptr;
    if (!method->isStatic() && !(self = DirectSelf(L, *method, selfIndex))) return notDirect;
    bool numbersRead = overloads.size() > 1;  // The shape chose the method: every argument is a number.
    if (!numbersRead) {
        switch (ReadNumbersFor(L, *method, first, count, numbers.values)) {
            case NumbersRead::All:
                numbersRead = true;
                break;
            case NumbersRead::Refused:
                return notDirect;
            case NumbersRead::NotNumbers:
                break;
        }
    }
    LuaStack stack(L, first, numbersRead ? &numbers.values : nullptr);
    return invoke(*method, self, stack);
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

/// Calls the overload of `group` that fits the Lua arguments from `first` on; `selfIndex` is the object's stack
/// index, 0 for none. Pushes the results and gives their count.
int Dispatch(lua_State* L, const MethodGroup& group, int selfIndex, int first) {
    const int count = std::max(0, lua_gettop(L) - first + 1);
    if (const int pushed = CallDirect(L, group, selfIndex, first, count); pushed != notDirect) return pushed;
    return CallGeneral(L, group, selfIndex, first, count);
}

const MethodGroup& GroupOf(lua_State* L) {
    return *static_cast<const MethodGroup*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int CallMethod(lua_State* L) {
    return Boundary(L, [&] { return Dispatch(L, GroupOf(L), 1, 2); });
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

/// `Class.Name(...)`: a static, or an instance method given its object first.
int CallStatic(lua_State* L) {
    return Boundary(L, [&] {
        const MethodGroup& group = GroupOf(L);
        bool allStatic = true;
        for (const Method* method : group.overloads()) allStatic &= method->isStatic();
        if (!allStatic && !StaticOverloadTakesAll(L, group)) {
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
        bool allStatic = true;
        for (const Method* method : group.overloads()) allStatic &= method->isStatic();
        return allStatic ? Dispatch(L, group, 0, 1) : Dispatch(L, group, 1, 2);
    });
}

// ---- Members

int ReadField(lua_State* L, const Field& field) {
    return Boundary(L, [&] {
        const void* self = field.isStatic() ? nullptr : SelfOf(L, 1, field.declaringType(), field.name());
        PushValue(L, field.Get(self));
        return 1;
    });
}

int Index(lua_State* L) {
    if (lua_type(L, 2) == LUA_TSTRING) {
        lua_pushvalue(L, 2);
        switch (lua_rawget(L, lua_upvalueindex(1))) {
            case LUA_TFUNCTION:
                return 1;
            case LUA_TLIGHTUSERDATA:
                return ReadField(L, *static_cast<const Field*>(lua_touserdata(L, -1)));
            default:
                lua_pop(L, 1);
        }
        if (!lua_toboolean(L, lua_upvalueindex(3))) {
            lua_pushnil(L);
            return 1;
        }
    }
    const auto* type = static_cast<const Type*>(lua_touserdata(L, lua_upvalueindex(2)));
    if (const MethodGroup* getter = type->indexGetter()) {
        lua_settop(L, 2);
        return Boundary(L, [&] { return Dispatch(L, *getter, 1, 2); });
    }
    lua_pushnil(L);
    return 1;
}

/// `__index` of a type with no indexer: the key is looked up where it lies.
int IndexMembers(lua_State* L) {
    switch (lua_rawget(L, lua_upvalueindex(1))) {
        case LUA_TFUNCTION:
            return 1;
        case LUA_TLIGHTUSERDATA:
            return ReadField(L, *static_cast<const Field*>(lua_touserdata(L, -1)));
        default:
            lua_pushnil(L);
            return 1;
    }
}

int NewIndex(lua_State* L) {
    const auto* type = static_cast<const Type*>(lua_touserdata(L, lua_upvalueindex(2)));
    if (lua_type(L, 2) == LUA_TSTRING) {
        lua_pushvalue(L, 2);
        if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
            const auto& field = *static_cast<const Field*>(lua_touserdata(L, -1));
            lua_pop(L, 1);
            return Boundary(L, [&] {
                void* self = field.isStatic() ? nullptr : SelfOf(L, 1, field.declaringType(), field.name());
                field.Set(self, ReadValue(L, 3));
                return 0;
            });
        }
        lua_pop(L, 1);
        if (!lua_toboolean(L, lua_upvalueindex(3)) || type->FindMember(lua_tostring(L, 2))) {
            const char* name = lua_tostring(L, 2);
            const Field* field = type->FindMember(name);
            return Boundary(L, [&]() -> int {
                if (field && !field->isPrivate()) throw Error("{}.{} is read-only", type->fullName(), name);
                throw Error("{} has no field or property named '{}'", type->fullName(), name);
            });
        }
    }
    if (const MethodGroup* setter = type->indexSetter()) {
        lua_settop(L, 3);
        return Boundary(L, [&] { return Dispatch(L, *setter, 1, 2); });
    }
    return Boundary(L, [&]() -> int { throw Error("{} cannot be indexed", type->fullName()); });
}

int Collect(lua_State* L) {
    Box* box = OurBox(L, 1);
    if (!box) return 0;
    switch (box->tag) {
        case BoxTag::Object:
            if (Object* object = static_cast<ObjectBox*>(box)->object) object->Release();
            break;
        case BoxTag::Struct:
            if (auto destroy = box->type->structOps()->destroy) destroy(StructStorage(box));
            break;
        case BoxTag::Bytes:
            static_cast<BytesBox*>(box)->bytes.~Bytes();
            break;
        default:
            break;
    }
    box->tag = BoxTag::Dead;
    return 0;
}

int ToString(lua_State* L) {
    return Boundary(L, [&] {
        const StructRef held = OurStruct(L, 1);
        Box* box = OurBox(L, 1);
        if (!held && (!box || box->tag == BoxTag::Dead)) {
            lua_pushstring(L, "(released)");
            return 1;
        }
        const Type& type = held ? *held.type : *box->type;
        if (const MethodGroup* op = type.FindOperator("__tostring")) {
            lua_settop(L, 1);
            bool allStatic = true;
            for (const Method* method : op->overloads()) allStatic &= method->isStatic();
            return allStatic ? Dispatch(L, *op, 0, 1) : Dispatch(L, *op, 1, 2);
        }
        std::string text;
        switch (held ? BoxTag::Struct : box->tag) {
            case BoxTag::Object: {
                Object* object = static_cast<ObjectBox*>(box)->object;
                text = fmt::format("{}: {}{}", box->type->fullName(), object->GetInstanceID(),
                                   object->destroyed() ? " (destroyed)" : "");
                break;
            }
            case BoxTag::Enum: {
                const std::int64_t value = static_cast<EnumBox*>(box)->value;
                const EnumItem* item = box->type->FindEnumItem(value);
                text = item ? item->name : std::to_string(value);
                break;
            }
            default:
                text = type.fullName();
                break;
        }
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    });
}

/// The type of a live value of the binding at `index` and what kind of box holds it; null for anything else.
const Type* HeldType(lua_State* L, int index, BoxTag& tag) {
    if (const StructRef held = OurStruct(L, index)) {
        tag = BoxTag::Struct;
        return held.type;
    }
    Box* box = OurBox(L, index);
    if (!box || box->tag == BoxTag::Dead) return nullptr;
    tag = box->tag;
    return box->type;
}

int Equal(lua_State* L) {
    return Boundary(L, [&] {
        BoxTag tagA = BoxTag::Dead;
        BoxTag tagB = BoxTag::Dead;
        const Type* a = HeldType(L, 1, tagA);
        const Type* b = HeldType(L, 2, tagB);
        if (!a || a != b || tagA != tagB) {
            lua_pushboolean(L, 0);
            return 1;
        }
        if (const MethodGroup* op = a->FindOperator("__eq")) {
            lua_settop(L, 2);
            bool allStatic = true;
            for (const Method* method : op->overloads()) allStatic &= method->isStatic();
            const int count = allStatic ? Dispatch(L, *op, 0, 1) : Dispatch(L, *op, 1, 2);
            lua_pushboolean(L, count > 0 && lua_toboolean(L, -1));
            return 1;
        }
        lua_pushboolean(L, ReadValue(L, 1) == ReadValue(L, 2));
        return 1;
    });
}

int EnumLess(lua_State* L) {
    Box* a = OurBox(L, 1);
    Box* b = OurBox(L, 2);
    if (!a || !b || a->tag != BoxTag::Enum || b->tag != BoxTag::Enum || a->type != b->type) {
        return luaL_error(L, "cannot compare %s with %s", DescribeLua(L, 1).c_str(), DescribeLua(L, 2).c_str());
    }
    lua_pushboolean(L, static_cast<EnumBox*>(a)->value < static_cast<EnumBox*>(b)->value);
    return 1;
}

int EnumLessEqual(lua_State* L) {
    EnumLess(L);
    const bool less = lua_toboolean(L, -1);
    lua_pop(L, 1);
    lua_pushboolean(L,
                    less || static_cast<EnumBox*>(OurBox(L, 1))->value == static_cast<EnumBox*>(OurBox(L, 2))->value);
    return 1;
}

int ListNext(lua_State* L) {
    return Boundary(L, [&] {
        auto* list = static_cast<IList*>(SelfOf(L, 1, *TypeOf<IList>(), "pairs"));
        const lua_Integer index = luaL_checkinteger(L, 2) + 1;
        if (index >= list->Count()) return 0;
        lua_pushinteger(L, index);
        PushValue(L, list->Get(static_cast<std::int32_t>(index)));
        return 2;
    });
}

int MapNext(lua_State* L) {
    return Boundary(L, [&] {
        auto* map = static_cast<IDictionary*>(SelfOf(L, 1, *TypeOf<IDictionary>(), "pairs"));
        const lua_Integer index = lua_tointeger(L, lua_upvalueindex(1));
        if (index >= map->Count()) return 0;
        lua_pushinteger(L, index + 1);
        lua_replace(L, lua_upvalueindex(1));
        auto [key, value] = map->EntryAt(static_cast<std::int32_t>(index));
        PushValue(L, key);
        PushValue(L, value);
        return 2;
    });
}

/// `pairs(list)` walks indices from 0; `pairs(map)` walks entries in insertion order.
int Pairs(lua_State* L) {
    return Boundary(L, [&] {
        Box* box = OurBox(L, 1);
        if (box && box->tag == BoxTag::Object && box->type->IsA(*TypeOf<IDictionary>())) {
            lua_pushinteger(L, 0);
            lua_pushcclosure(L, &MapNext, 1);
            lua_pushvalue(L, 1);
            lua_pushnil(L);
            return 3;
        }
        lua_pushcfunction(L, &ListNext);
        lua_pushvalue(L, 1);
        lua_pushinteger(L, -1);
        return 3;
    });
}

bool IsUnary(std::string_view metamethod) {
    return metamethod == "__unm" || metamethod == "__len" || metamethod == "__bnot";
}

/// Whether a string key may reach the type's indexer (a map with text keys) rather than meaning a member.
bool IndexesByText(const Type& type) {
    const MethodGroup* getter = type.indexGetter();
    if (!getter) return false;
    for (const Method* method : getter->overloads()) {
        if (!method->parameters().empty() && MatchScore(method->parameters()[0], Value("")) > 0) return true;
    }
    return false;
}

void BuildMetatable(lua_State* L, const Type& type) {
    lua_createtable(L, 0, 16);
    const int meta = lua_gettop(L);
    lua_newtable(L);
    const int members = lua_gettop(L);
    lua_newtable(L);
    const int setters = lua_gettop(L);
    auto addField = [&](const Field* field) {
        if (field->isPrivate()) return;
        lua_pushstring(L, field->name().c_str());
        if (lua_rawget(L, members) != LUA_TNIL) {
            lua_pop(L, 1);
            return;
        }
        lua_pop(L, 1);
        lua_pushlightuserdata(L, const_cast<Field*>(field));
        lua_setfield(L, members, field->name().c_str());
        if (field->canWrite()) {
            lua_pushlightuserdata(L, const_cast<Field*>(field));
            lua_setfield(L, setters, field->name().c_str());
        }
    };
    for (const Field* field : type.fields()) addField(field);
    for (const Field* field : type.properties()) addField(field);
    for (const MethodGroup* group : type.methods()) {
        lua_pushstring(L, group->name().c_str());
        if (lua_rawget(L, members) != LUA_TNIL) {
            lua_pop(L, 1);
            continue;
        }
        lua_pop(L, 1);
        lua_pushlightuserdata(L, const_cast<MethodGroup*>(group));
        lua_pushcclosure(L, &CallMethod, 1);
        lua_setfield(L, members, group->name().c_str());
    }
    const bool byText = IndexesByText(type);
    bool hasFields = type.indexGetter() != nullptr;
    for (const Field* field : type.fields()) hasFields |= !field->isPrivate();
    for (const Field* field : type.properties()) hasFields |= !field->isPrivate();
    if (hasFields && !type.indexGetter()) {
        lua_pushvalue(L, members);
        lua_pushcclosure(L, &IndexMembers, 1);
    } else if (hasFields) {
        lua_pushvalue(L, members);
        lua_pushlightuserdata(L, const_cast<Type*>(&type));
        lua_pushboolean(L, byText);
        lua_pushcclosure(L, &Index, 3);
    } else {
        lua_pushvalue(L, members);  // Methods only: Lua looks them up itself.
    }
    lua_setfield(L, meta, "__index");
    lua_pushvalue(L, setters);
    lua_pushlightuserdata(L, const_cast<Type*>(&type));
    lua_pushboolean(L, byText);
    lua_pushcclosure(L, &NewIndex, 3);
    lua_setfield(L, meta, "__newindex");
    lua_settop(L, meta);

    if (!PlainStruct(L, type)) {  // A plain struct owns nothing, and the collector frees it sooner without.
        lua_pushcfunction(L, &Collect);
        lua_setfield(L, meta, "__gc");
    }
    lua_pushcfunction(L, &ToString);
    lua_setfield(L, meta, "__tostring");
    lua_pushcfunction(L, &Equal);
    lua_setfield(L, meta, "__eq");
    lua_pushstring(L, type.fullName().c_str());
    lua_setfield(L, meta, "__name");
    if (type.kind() == TypeKind::Enum) {
        lua_pushcfunction(L, &EnumLess);
        lua_setfield(L, meta, "__lt");
        lua_pushcfunction(L, &EnumLessEqual);
        lua_setfield(L, meta, "__le");
    }
    for (const MethodGroup* op : type.operators()) {
        if (op->name() == "__tostring" || op->name() == "__eq") continue;
        lua_pushlightuserdata(L, const_cast<MethodGroup*>(op));
        lua_pushboolean(L, IsUnary(op->name()));
        lua_pushcclosure(L, &CallOperator, 2);
        lua_setfield(L, meta, op->name().c_str());
    }
    const Type* list = TypeOf<IList>();
    const Type* map = TypeOf<IDictionary>();
    if ((list && type.IsA(*list)) || (map && type.IsA(*map))) {
        lua_pushcfunction(L, &Pairs);
        lua_setfield(L, meta, "__pairs");
    }
}

void PushMetatable(lua_State* L, const Type& type) {
    VMState& vm = VMState::Of(L);
    int& ref = vm.metatables.at(TypeIndex(type));
    if (ref == LUA_NOREF) {
        BuildMetatable(L, type);
        lua_pushvalue(L, -1);
        ref = luaL_ref(L, LUA_REGISTRYINDEX);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

template <class B>
B* NewBox(lua_State* L, std::size_t size, BoxTag tag, const Type& type) {
    void* memory = lua_newuserdata(L, HeaderBoxLength(size));
    B* box = static_cast<B*>(memory);
    box->magic = boxMagic;
    box->tag = BoxTag::Dead;
    box->type = &type;
    PushMetatable(L, type);
    lua_setmetatable(L, -2);
    (void)tag;
    return box;
}

void PushBytes(lua_State* L, Bytes bytes) {
    auto* box = NewBox<BytesBox>(L, sizeof(BytesBox), BoxTag::Bytes, *TypeOf<Bytes>());
    new (&box->bytes) Bytes(std::move(bytes));
    box->tag = BoxTag::Bytes;
}

// ---- Class tables

int Construct(lua_State* L) {
    return Boundary(L, [&] {
        const auto& type = *static_cast<const Type*>(lua_touserdata(L, lua_upvalueindex(1)));
        const int count = lua_gettop(L) - 1;
        if (&type == TypeOf<Bytes>()) {
            if (count != 1 || lua_type(L, 2) != LUA_TSTRING) {
                throw Error("bad argument #1 to 'Engine.Bytes' (string expected, got {})", DescribeLua(L, 2));
            }
            std::size_t length = 0;
            const char* text = lua_tolstring(L, 2, &length);
            PushBytes(L, ToBytes(std::string_view(text, length)));
            return 1;
        }
        if (const MethodGroup* constructors = type.constructors(); constructors && (count > 0 || !type.structOps())) {
            return Dispatch(L, *constructors, 0, 2);
        }
        if (count == 0 && type.structOps()) {
            PushValue(L, type.Construct());
            return 1;
        }
        if (count == 0 && type.canCreate()) {
            PushValue(L, Value(type.CreateInstance()));
            return 1;
        }
        throw Error("{} has no constructor taking {} arguments", type.fullName(), count);
    });
}

int StaticIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
        const auto& field = *static_cast<const Field*>(lua_touserdata(L, -1));
        return Boundary(L, [&] {
            PushValue(L, field.Get(nullptr));
            return 1;
        });
    }
    lua_pushnil(L);
    return 1;
}

int StaticNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
        const auto& field = *static_cast<const Field*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        return Boundary(L, [&] {
            field.Set(nullptr, ReadValue(L, 3));
            return 0;
        });
    }
    lua_pop(L, 1);
    lua_rawset(L, 1);  // Scripts may keep their own keys in a class table.
    return 0;
}

/// The table at a dotted path below the globals, made as needed; false when a non-table is in the way.
bool PushPath(lua_State* L, std::string_view path) {
    lua_pushglobaltable(L);
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string part(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        const int kind = lua_getfield(L, -1, part.c_str());
        if (kind == LUA_TNIL) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        } else if (kind != LUA_TTABLE) {
            lua_pop(L, 2);
            return false;
        }
        lua_remove(L, -2);
    }
    return true;
}

void FillClassTable(lua_State* L, const Type& type) {
    const int table = lua_gettop(L);
    PushValue(L, type.AsValue());
    lua_setfield(L, table, "UnderlyingSystemType");
    for (const MethodGroup* group : type.methods()) {
        lua_pushlightuserdata(L, const_cast<MethodGroup*>(group));
        lua_pushcclosure(L, &CallStatic, 1);
        lua_setfield(L, table, group->name().c_str());
    }
    for (const auto& [name, value] : type.constants()) {
        PushValue(L, value);
        lua_setfield(L, table, name.c_str());
    }
    for (const EnumItem& item : type.enumItems()) {
        PushEnum(L, type, item.value);
        lua_setfield(L, table, item.name.c_str());
    }
    lua_createtable(L, 0, 4);
    lua_pushlightuserdata(L, const_cast<Type*>(&type));
    lua_pushcclosure(L, &Construct, 1);
    lua_setfield(L, -2, "__call");
    lua_newtable(L);
    auto addStatics = [&](std::span<const Field* const> fields) {
        for (const Field* field : fields) {
            if (!field->isStatic() || field->isPrivate()) continue;
            lua_pushlightuserdata(L, const_cast<Field*>(field));
            lua_setfield(L, -2, field->name().c_str());
        }
    };
    addStatics(type.fields());
    addStatics(type.properties());
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, &StaticIndex, 1);
    lua_setfield(L, -3, "__index");
    lua_pushcclosure(L, &StaticNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, table);
}

std::string_view Root(std::string_view fullName) { return fullName.substr(0, fullName.find('.')); }

}  // namespace

StructRef OurStruct(lua_State* L, int index) {
    void* data = lua_touserdata(L, index);
    const std::size_t length = data ? lua_rawlen(L, index) : 0;
    if (length == 0) return {};  // Not a full userdata.
    if (length % 2) {
        Box* box = OurBox(L, index);
        if (!box || box->tag != BoxTag::Struct) return {};
        return {box->type, StructStorage(box)};
    }
    if (lua_getuservalue(L, index) != LUA_TLIGHTUSERDATA) {
        lua_pop(L, 1);
        return {};
    }
    // The user value is meant to be a type's index plus one; a script may have set anything there.
    const auto slot = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, -1)) - 1;
    lua_pop(L, 1);
    const auto& plain = VMState::Of(L).plainStructs;
    const Type* type = slot < plain.size() ? plain[slot] : nullptr;
    if (!type || type->structOps()->size != length) return {};
    return {type, data};
}

void PushObject(lua_State* L, Object* object) {
    VMState& vm = VMState::Of(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, vm.objectsRef);
    if (lua_rawgetp(L, -1, object) != LUA_TNIL) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    const Type& type = object->GetType();
    auto* box = NewBox<ObjectBox>(L, sizeof(ObjectBox), BoxTag::Object, type);
    box->object = object;
    object->Retain();
    box->tag = BoxTag::Object;
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, object);
    lua_remove(L, -2);
}

void PushStruct(lua_State* L, const Type& type, const void* data) {
    const StructOps& ops = *type.structOps();
    if (PlainStruct(L, type)) {
        ops.copy(lua_newuserdata(L, ops.size), data);
        lua_pushlightuserdata(L, type.bindingData());
        lua_setuservalue(L, -2);
        PushMetatable(L, type);
        lua_setmetatable(L, -2);
        return;
    }
    auto* box = NewBox<Box>(L, sizeof(Box) + ops.size + ops.align, BoxTag::Struct, type);
    ops.copy(StructStorage(box), data);
    box->tag = BoxTag::Struct;
}

void PushEnum(lua_State* L, const Type& type, std::int64_t value) {
    VMState& vm = VMState::Of(L);
    int& cache = vm.enumCaches.at(TypeIndex(type));
    if (cache == LUA_NOREF) {
        lua_newtable(L);
        cache = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, cache);
    if (lua_rawgeti(L, -1, value) != LUA_TNIL) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    auto* box = NewBox<EnumBox>(L, sizeof(EnumBox), BoxTag::Enum, type);
    box->value = value;
    box->tag = BoxTag::Enum;
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, value);
    lua_remove(L, -2);
}

void OpenBinding(lua_State* L) {
    VMState& vm = VMState::Of(L);
    const auto types = Registry::instance().types();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!types[i]->bindingData()) types[i]->SetBindingData(reinterpret_cast<void*>(i + 1));
    }
    vm.metatables.assign(types.size(), LUA_NOREF);
    vm.enumCaches.assign(types.size(), LUA_NOREF);
    vm.plainStructs.assign(types.size(), nullptr);
    for (const Type* type : types) {
        if (IsPlainData(*type)) vm.plainStructs[TypeIndex(*type)] = type;
    }

    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    vm.objectsRef = luaL_ref(L, LUA_REGISTRYINDEX);

    for (const Type* type : types) {
        if (!PushPath(L, type->fullName())) continue;
        FillClassTable(L, *type);
        lua_pop(L, 1);
    }
    // Short names: Client.LuaManager for Client.GameFrameWork.LuaManager, where no other type of the root shares it.
    std::unordered_map<std::string, int> uses;
    for (const Type* type : types) {
        if (type->declaringType() || std::count(type->fullName().begin(), type->fullName().end(), '.') < 2) continue;
        ++uses[fmt::format("{}.{}", Root(type->fullName()), type->name())];
    }
    for (const Type* type : types) {
        if (type->declaringType() || std::count(type->fullName().begin(), type->fullName().end(), '.') < 2) continue;
        if (uses[fmt::format("{}.{}", Root(type->fullName()), type->name())] != 1) continue;
        if (!PushPath(L, Root(type->fullName()))) continue;
        if (lua_getfield(L, -1, type->name().c_str()) == LUA_TNIL) {
            lua_pop(L, 1);
            PushPath(L, type->fullName());
            lua_setfield(L, -2, type->name().c_str());
        } else {
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
}

}  // namespace Engine::Detail
