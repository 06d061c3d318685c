/*
 * Picks the overload that best fits a list of boxed values, and lets callers read, write, call,
 * construct and clone registered types by member name. A call runs from `Type::Call` through
 * `MethodGroup::Resolve`, which scores the arguments against every overload, to
 * `ArrangeArguments`, which lays them out one slot per parameter for `Method::Invoke`. Writing to
 * or calling on a struct works on a scratch copy, while a class instance is passed on directly as
 * a pointer made from `Object*`. The `Find` lookups and `TryResolve` answer null when nothing
 * matches; the operations built on them turn that into an `Error`.
 */
#include "engine/reflect/type.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/type_object.h"

namespace Engine {
namespace {

// The key under which a Lua table can hold the `TypeObject` of a class; `Fit` looks there when a
// parameter wants a type and gets a table.
constexpr std::string_view classTypeKey = "UnderlyingSystemType";

bool IsIntegral(double number, double low, double high) {
    return number == static_cast<double>(static_cast<std::int64_t>(number)) && number >= low && number <= high;
}

// Whether a number fits a 32-bit integer exactly.
bool FitsInt32(const Value& value) {
    switch (value.kind()) {
        case ValueKind::Int32:
            return true;
        case ValueKind::Int64: {
            const std::int64_t number = value.AsInt64();
            return number >= INT32_MIN && number <= INT32_MAX;
        }
        case ValueKind::Float:
        case ValueKind::Double:
            // 3.0 fits; 2.5 does not, because truncation changes it, and neither does
            // 3000000000.0, which is whole but above INT32_MAX.
            return IsIntegral(value.AsDouble(), INT32_MIN, INT32_MAX);
        default:
            return false;
    }
}

// Leaves the verdict to `Detail::ParseInt64`, so the rules for valid text are not repeated here.
// Only an `Error` means no; another exception passes through to the caller.
bool ParsesAsInt64(const std::string& text) {
    try {
        Detail::ParseInt64(Value(text));
        return true;
    } catch (const Error&) {
        return false;
    }
}

/// Scratch storage for a struct while a member changes it.
struct StructCopy {
    /// A copy of `source`, or the default value when it is null.
    explicit StructCopy(const Type& type, const void* source) : ops(*type.structOps()) {
        // The alignment is raised to at least that of a pointer. Both deletes must compute the
        // same value, since aligned storage has to be released with the alignment it was allocated
        // with.
        storage = ::operator new(ops.size, std::align_val_t(std::max<std::size_t>(ops.align, alignof(void*))));
        try {
            // When this throws, the constructor has not finished and the destructor will not run,
            // so the handler has to free the storage itself.
            source ? ops.copy(storage, source) : ops.makeDefault(storage);
        } catch (...) {
            ::operator delete(storage, std::align_val_t(std::max<std::size_t>(ops.align, alignof(void*))));
            throw;
        }
    }
    ~StructCopy() {
        // `destroy` may be null; the storage is then freed with no further step.
        if (ops.destroy) ops.destroy(storage);
        ::operator delete(storage, std::align_val_t(std::max<std::size_t>(ops.align, alignof(void*))));
    }
    // Refers into the type's own operations, so the type must outlive the copy.
    const StructOps& ops;
    void* storage;
};

}  // namespace

// ---- Method

std::string Method::Signature() const {
    // Out parameters are left out because the caller passes nothing for them: inputs A and B with
    // an out parameter between them, B having a default, read as `Name(A, B = default)`.
    std::string text = _name + "(";
    bool first = true;
    for (const Parameter& parameter : _parameters) {
        if (parameter.out) continue;
        if (!first) text += ", ";
        first = false;
        text += parameter.type ? parameter.type->name() : "?";
        if (parameter.varargs) text += "...";
        if (parameter.hasDefault) text += " = default";
    }
    return text + ")";
}

namespace {

/// How well an argument fits a parameter; 0 is no fit. Every fit counts at least 2, so that nil for a text, the
/// weakest fit, can rank below nil for an object, a function, an optional value or a type.
int Fit(const Parameter& parameter, const Value& value);

}  // namespace

// Doubling leaves the score 1 free for nil given to a text that is not optional. With overloads
// taking a text and an object, nil scores 1 for the text and 2 * 1 = 2 for the object, so the
// object overload wins.
int MatchScore(const Parameter& parameter, const Value& value) {
    if (parameter.type->primitive() == PrimitiveTag::String && !parameter.optional && value.IsNone()) return 1;
    return 2 * Fit(parameter, value);
}

namespace {

// 3 is the parameter's own kind, 2 a close relative such as an Int32 for an Int64 or a subclass
// instance, and 1 a last resort. `TryResolve` adds these up, so changing one number can change
// which overload existing scripts reach or make their calls ambiguous.
int Fit(const Parameter& parameter, const Value& value) {
    const Type& type = *parameter.type;
    const ValueKind kind = value.kind();
    // Has to come before the switch, where nil for an optional Boolean or number would score 0 and
    // rule the overload out.
    if (parameter.optional && kind == ValueKind::None) return 1;
    switch (type.primitive()) {
        case PrimitiveTag::Boolean:
            return kind == ValueKind::Bool ? 3 : 0;
        case PrimitiveTag::Int32:
            if (kind == ValueKind::Int32) return 3;
            return value.IsNumber() && FitsInt32(value) ? 1 : 0;
        case PrimitiveTag::Int64:
            if (kind == ValueKind::Int64) return 3;
            if (kind == ValueKind::Int32) return 2;
            if (kind == ValueKind::Float || kind == ValueKind::Double) {
                return IsIntegral(value.AsDouble(), -9223372036854775808.0, 9223372036854775807.0) ? 1 : 0;
            }
            // Text that parses is accepted but ranks low: "42" scores 1 here and 3 for a String
            // parameter, so an overload taking text is preferred.
            return kind == ValueKind::Text && ParsesAsInt64(value.AsText()) ? 1 : 0;
        case PrimitiveTag::Single:
            if (kind == ValueKind::Float) return 3;
            return value.IsNumber() ? 2 : 0;
        case PrimitiveTag::Double:
            if (kind == ValueKind::Double) return 3;
            return value.IsNumber() ? 2 : 0;
        case PrimitiveTag::String:
            return kind == ValueKind::Text ? 3 : 0;
        case PrimitiveTag::Bytes:
            return kind == ValueKind::Bytes ? 3 : (kind == ValueKind::Text ? 1 : 0);
        case PrimitiveTag::Value:
            // Takes anything at the lowest fit, so an overload with a matching specific type wins
            // over one taking a plain `Value`.
            return 1;
        case PrimitiveTag::Script:
            return kind == ValueKind::LuaTable || kind == ValueKind::LuaFunction ? 3 : 0;
        case PrimitiveTag::LuaTable:
            return kind == ValueKind::LuaTable ? 3 : 0;
        case PrimitiveTag::LuaFunction:
            return kind == ValueKind::LuaFunction ? 3 : 0;
        case PrimitiveTag::Delegate:
            return kind == ValueKind::LuaFunction ? 3 : (kind == ValueKind::None ? 1 : 0);
        case PrimitiveTag::TypeRef:
            if (kind == ValueKind::None) return 1;
            if (kind == ValueKind::Object) return dynamic_cast<TypeObject*>(value.AsObject()) ? 3 : 0;
            if (kind == ValueKind::LuaTable) {
                // A table counts as a type only when it holds a `TypeObject` under the key. It
                // ranks 2, below the 3 of a `TypeObject` passed directly.
                const Value held = value.Script().Get(Value(classTypeKey));
                return held.kind() == ValueKind::Object && dynamic_cast<TypeObject*>(held.AsObject()) ? 2 : 0;
            }
            return 0;
        case PrimitiveTag::None:
            // Not a primitive, so the kind of the type decides below.
            break;
    }
    switch (type.kind()) {
        case TypeKind::Enum:
            // A value of another enum is refused outright, while a bare integer is let in at 1
            // whether or not the enum has an item with that number.
            if (kind == ValueKind::Enum) return value.type() == &type ? 3 : 0;
            return value.IsInteger() ? 1 : 0;
        case TypeKind::Struct:
            // Structs need the exact type; there is no subclass match as there is for classes.
            return kind == ValueKind::Struct && value.type() == &type ? 3 : 0;
        case TypeKind::Class:
        case TypeKind::Static:
            if (kind == ValueKind::None) return 1;
            if (kind == ValueKind::Object) {
                const Type* actual = nullptr;
                try {
                    actual = &value.AsObject()->GetType();
                } catch (const Error&) {
                    return 1;  // An unregistered subclass: its conversion decides.
                }
                if (actual == &type) return 3;
                return actual->IsA(type) ? 2 : 0;
            }
            // A Lua table can stand in for a list or dictionary parameter. `TypeOf` is null while
            // the interface is unregistered, hence the checks before each `IsA`.
            if (kind == ValueKind::LuaTable) {
                const Type* list = TypeOf<IList>();
                const Type* map = TypeOf<IDictionary>();
                if ((list && type.IsA(*list)) || (map && type.IsA(*map))) return 1;
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace

// Gives the method one slot per parameter, with the varargs slot widened to hold all remaining
// values. For parameters (a, out b, c = default) and the single value v, `out` becomes v, an empty
// value, the default of c. `values` must not view `out`, which is cleared first.
void ArrangeArguments(const Method& method, std::span<const Value> values, std::vector<Value>& out) {
    out.clear();
    std::size_t next = 0;
    for (const Parameter& parameter : method.parameters()) {
        if (parameter.out) {
            // An empty slot keeps later arguments in their positions; `next` stays put because no
            // passed value belongs here.
            out.emplace_back();
        } else if (parameter.varargs) {
            out.insert(out.end(), values.begin() + static_cast<std::ptrdiff_t>(next), values.end());
            next = values.size();
        } else if (next < values.size()) {
            out.push_back(values[next++]);
        } else if (parameter.hasDefault) {
            out.push_back(parameter.defaultValue);
        } else {
            throw Error("{} needs at least {} arguments, got {}", method.Signature(), method.minArguments(),
                        values.size());
        }
    }
    // Values are left over only when no varargs parameter took them.
    if (next < values.size()) {
        throw Error("{} takes at most {} arguments, got {}", method.Signature(), method.maxArguments(), values.size());
    }
}

// ---- MethodGroup

std::string MethodGroup::Candidates() const {
    std::string text;
    for (const Method* method : _overloads) {
        if (!text.empty()) text += ", ";
        text += method->Signature();
    }
    return text;
}

namespace {

// Defaults and varargs are not compared. `TryResolve` uses this so that overloads with equal
// parameter types do not count as ambiguous; the one listed first is kept.
bool SameParameters(const Method& a, const Method& b) {
    if (a.parameters().size() != b.parameters().size()) return false;
    for (std::size_t i = 0; i < a.parameters().size(); ++i) {
        if (a.parameters()[i].type != b.parameters()[i].type || a.parameters()[i].out != b.parameters()[i].out) {
            return false;
        }
    }
    return true;
}

std::string DescribeArguments(std::span<const Value> args) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        const Type* type = nullptr;
        // `type()` can throw, and this text is built while reporting a failed call. The error is
        // swallowed and the kind's name used, so that it does not replace the report.
        try {
            type = args[i].type();
        } catch (const Error&) {
        }
        text += type ? type->fullName() : std::string(Value::KindName(args[i].kind()));
    }
    return text + ")";
}

}  // namespace

// The highest sum of `MatchScore` wins, then the fewest parameters filled by defaults. For one
// Int32, an overload taking Int32 scores 6 and one taking Int64 scores 4. A tie that remains gives
// null, just as no fit does; `why`, which may be null, receives the text that tells them apart.
const Method* MethodGroup::TryResolve(std::span<const Value> args, std::string* why) const {
    const int count = static_cast<int>(args.size());
    const Method* best = nullptr;
    int bestScore = -1;
    int bestDefaults = 0;
    bool tie = false;
    for (const Method* method : _overloads) {
        // A negative `maxArguments` means no upper limit.
        if (count < method->minArguments() || (method->maxArguments() >= 0 && count > method->maxArguments())) {
            continue;
        }
        int score = 0;
        std::size_t next = 0;
        bool fits = true;
        int plain = 0;
        for (const Parameter& parameter : method->parameters()) {
            if (parameter.out) continue;
            if (parameter.varargs) {
                // Each extra argument adds its own score, so two Int32s score 12 against (Int32,
                // Int32) but only 4 against varargs of `Value`.
                for (; next < args.size(); ++next) {
                    const int one = MatchScore(parameter, args[next]);
                    if (one == 0) fits = false;
                    score += one;
                }
                break;
            }
            ++plain;
            if (next >= args.size()) continue;  // Filled by its default.
            const int one = MatchScore(parameter, args[next++]);
            if (one == 0) {
                fits = false;
                break;
            }
            score += one;
        }
        if (!fits) continue;
        // `plain` counts parameters that are neither out nor varargs. With one argument, f(a) has
        // 0 defaults and f(a, b = default) has 1, so f(a) wins when the scores are equal.
        const int defaults = std::max(0, plain - count);
        if (score > bestScore || (score == bestScore && defaults < bestDefaults)) {
            best = method;
            bestScore = score;
            bestDefaults = defaults;
            // A strictly better overload settles an earlier tie between weaker ones.
            tie = false;
        } else if (score == bestScore && defaults == bestDefaults && !SameParameters(*best, *method)) {
            tie = true;
        }
    }
    if (best && !tie) return best;
    if (why) {
        *why = fmt::format("{} {} for the arguments {}; candidates: {}", tie ? "ambiguous call of" : "no overload of",
                           _name, DescribeArguments(args), Candidates());
    }
    return nullptr;
}

const Method& MethodGroup::Resolve(std::span<const Value> args) const {
    std::string why;
    const Method* method = TryResolve(args, &why);
    if (!method) throw Error("{}", why);
    return *method;
}

// `self` may be null for a static method, as in `Type::Call`. The results are sized for the most
// the method can give, then cut to the number `Invoke` says it wrote.
std::vector<Value> MethodGroup::Call(void* self, std::span<const Value> args) const {
    const Method& method = Resolve(args);
    std::vector<Value> arranged;
    ArrangeArguments(method, args, arranged);
    std::vector<Value> results(static_cast<std::size_t>(method.resultCount()));
    const int written = method.Invoke(self, arranged, results);
    results.resize(static_cast<std::size_t>(written));
    return results;
}

// ---- Field

void Field::Set(void* self, const Value& value) const {
    if (!canWrite()) throw Error("{}.{} is read-only", _declaringType->fullName(), _name);
    Assign(self, value);
}

void Field::Assign(void* self, const Value& value) const {
    if (!_setter) throw Error("{}.{} is read-only", _declaringType->fullName(), _name);
    // Adds the member's name to a conversion error; exceptions other than `Error` pass unchanged.
    try {
        _setter(*this, self, value);
    } catch (const Error& error) {
        throw Error("cannot set {}.{}: {}", _declaringType->fullName(), _name, error.what());
    }
}

// ---- Type

bool Type::IsA(const Type& other) const {
    for (const Type* type = this; type; type = type->_base) {
        if (type == &other) return true;
    }
    return false;
}

const Field* Type::FindField(std::string_view name) const {
    for (const Field* field : _allFields) {
        if (field->name() == name) return field;
    }
    return nullptr;
}

const Field* Type::FindProperty(std::string_view name) const {
    for (const Field* field : _allProperties) {
        if (field->name() == name) return field;
    }
    return nullptr;
}

// A field hides a property of the same name.
const Field* Type::FindMember(std::string_view name) const {
    const Field* field = FindField(name);
    return field ? field : FindProperty(name);
}

const MethodGroup* Type::FindMethod(std::string_view name) const {
    for (const MethodGroup* group : _allMethods) {
        if (group->name() == name) return group;
    }
    return nullptr;
}

const MethodGroup* Type::FindOperator(std::string_view metamethod) const {
    for (const MethodGroup* group : _operators) {
        if (group->name() == metamethod) return group;
    }
    return nullptr;
}

// The pointer leads into `_constants`, so it holds only while that entry stays in place.
const Value* Type::FindConstant(std::string_view name) const {
    for (const auto& [constant, value] : _constants) {
        if (constant == name) return &value;
    }
    return nullptr;
}

const EnumItem* Type::FindEnumItem(std::string_view name) const {
    for (const EnumItem& item : _enumItems) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

// When several items share a value, the first in `_enumItems` is returned, and so its name is the
// one seen.
const EnumItem* Type::FindEnumItem(std::int64_t value) const {
    for (const EnumItem& item : _enumItems) {
        if (item.value == value) return &item;
    }
    return nullptr;
}

Value Type::AsValue() const { return Value(_object); }

namespace {

/// The storage a member of `type` works on, from a boxed `self`.
const void* SelfOf(const Type& type, const Value& self) {
    // A struct must match exactly, whereas the class path below accepts subclasses.
    if (type.kind() == TypeKind::Struct) return Detail::StructOfType(self, &type, type.cppType());
    Object* object = self.AsObject();
    if (!object) throw Error("{}: the object is none", type.fullName());
    if (!object->GetType().IsA(type)) {
        throw Error("{} is not a {}", object->GetType().fullName(), type.fullName());
    }
    // The pointer becomes void from `Object*`, not from the concrete class. Getters, setters and
    // invokers must convert it back through `Object*`; `Clone` passes its objects the same way.
    return object;
}

}  // namespace

// Looks through fields, properties, constants and enum items in that order. `self` is examined
// only for a field or property that is not static, so it can be none for the rest.
Value Type::Get(const Value& self, std::string_view member) const {
    if (const Field* field = FindMember(member)) {
        return field->Get(field->isStatic() ? nullptr : SelfOf(*this, self));
    }
    if (const Value* constant = FindConstant(member)) return *constant;
    if (const EnumItem* item = FindEnumItem(member)) return Value::Enum(*this, item->value);
    throw Error("{} has no field or property named {}", _fullName, member);
}

void Type::Set(Value& self, std::string_view member, const Value& value) const {
    const Field* field = FindMember(member);
    if (!field) throw Error("{} has no field or property named {}", _fullName, member);
    if (field->isStatic()) {
        field->Set(nullptr, value);
    } else if (_kind == TypeKind::Struct) {
        // The setter works on a copy, and `self` is replaced only after it succeeds; a setter that
        // throws leaves `self` as it was.
        StructCopy copy(*this, SelfOf(*this, self));
        field->Set(copy.storage, value);
        self = _structOps->box(*this, copy.storage);
    } else {
        field->Set(const_cast<void*>(SelfOf(*this, self)), value);
    }
}

std::vector<Value> Type::Call(const Value& self, std::string_view method, std::span<const Value> args) const {
    const MethodGroup* group = FindMethod(method);
    if (!group) throw Error("{} has no method named {}", _fullName, method);
    // Resolved here only to learn whether the method is static; `group->Call` resolves the same
    // arguments again and reaches the same overload.
    const Method& chosen = group->Resolve(args);
    if (chosen.isStatic()) return group->Call(nullptr, args);
    if (_kind == TypeKind::Struct) {
        // `self` is const and nothing is boxed back, so changes the method makes to its struct
        // vanish with the copy.
        StructCopy copy(*this, SelfOf(*this, self));
        return group->Call(copy.storage, args);
    }
    return group->Call(const_cast<void*>(SelfOf(*this, self)), args);
}

Value Type::Construct(std::span<const Value> args) const {
    // A struct without arguments skips its constructors and takes the default value below. A class
    // with registered constructors goes through them even without arguments, and `_create` serves
    // only classes that have none.
    if (_constructors && (!args.empty() || _kind != TypeKind::Struct)) {
        std::vector<Value> results = _constructors->Call(nullptr, args);
        return results.empty() ? Value() : std::move(results.front());
    }
    if (args.empty() && _kind == TypeKind::Struct) {
        StructCopy zero(*this, nullptr);
        return _structOps->box(*this, zero.storage);
    }
    if (args.empty() && _create) return Value(_create());
    throw Error("{} has no constructor", _fullName);
}

Ref<Object> Type::CreateInstance() const {
    if (!_create) throw Error("{} has no parameterless constructor", _fullName);
    return _create();
}

Ref<Object> Type::CreateList() const {
    // One list class serves every class and enum, so that registering one does not compile a list for it.
    if (_kind == TypeKind::Class || _kind == TypeKind::Enum) return MakeRef<TypedList>(*this);
    // Types other than classes and enums need a list factory of their own.
    if (!_createList) throw Error("there is no list of {}", _fullName);
    return _createList();
}

namespace Detail {

/// A copy of `value` that shares no container with it.
Value CloneContainers(const Value& value) {
    // Only lists and dictionaries are copied; another object comes back as the same reference.
    if (value.kind() != ValueKind::Object) return value;
    Object* object = value.AsObject();
    if (auto* list = dynamic_cast<IList*>(object)) return Value(list->CloneDeep());
    if (auto* map = dynamic_cast<IDictionary*>(object)) return Value(map->CloneDeep());
    return value;
}

}  // namespace Detail

// Copies a class instance field by field. Lists and dictionaries in the fields are cloned, but
// other objects they refer to are shared between original and copy.
Value Type::Clone(const Value& original) const {
    if (original.IsNone()) return original;
    if (_kind != TypeKind::Class) return original;  // Structs and scalars are values already.
    Object* source = original.AsObject();
    if (dynamic_cast<IList*>(source) || dynamic_cast<IDictionary*>(source)) return Detail::CloneContainers(original);
    // Uses the object's own type rather than this one, so cloning through a base type still yields
    // the subclass. That type needs a parameterless constructor, or `CreateInstance` throws.
    const Type& actual = source->GetType();
    Ref<Object> copy = actual.CreateInstance();
    for (const Field* field : actual.fields()) {
        // Static fields belong to no instance, and a field without a setter would make `Assign`
        // throw; the copy keeps what its constructor gave it there.
        if (field->isStatic() || !field->hasSetter()) continue;
        field->Assign(copy.get(), Detail::CloneContainers(field->Get(source)));
    }
    return Value(copy);
}

}  // namespace Engine
