/*
 * Reads, compares and hashes a variant that holds a plain value, an enum, a struct, an object or a
 * script reference. The readers test which alternative is held and either return it, converting
 * between number types where that is allowed, or end in ThrowKind. Equality and Hash go by the
 * variant's index first, while kind also asks a script reference whether it is still live, so the
 * two views can differ for a dead reference. Several functions use the index as a bare number, so
 * the order of the alternatives matters throughout.
 */
#include "engine/base/value.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/object_types.h"

namespace Engine {
namespace {

// The kind of each alternative of the variant, in order; script references are told apart at run time.
constexpr ValueKind kindOfIndex[] = {
    ValueKind::None,   ValueKind::Bool,   ValueKind::Int32,    ValueKind::Int64, ValueKind::Float,
    ValueKind::Double, ValueKind::Text,   ValueKind::Bytes,    ValueKind::Enum,  ValueKind::Struct,
    ValueKind::Struct, ValueKind::Object, ValueKind::LuaTable,
};

// The seed enters twice, shifted and plain, so that equal payloads held as different alternatives
// tend to hash apart.
std::size_t Mix(std::size_t seed, std::size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15 + (seed << 6)); }

}  // namespace

// Warns at most once per reference. The flag is set before logging, so a failed attempt is not
// repeated, and the catch keeps an exception from leaving a noexcept function, which would end the
// program.
void ScriptReference::NoteDead() const noexcept {
    if (_noted) return;
    _noted = true;
    try {
        Console::LogWarning(fmt::format("a Lua {} of a closed VM was dropped: something kept it across a restart",
                                        IsFunction() ? "function" : "table"));
    } catch (...) {
    }
}

// A null reference leaves the value as none, so a held object reference can be followed without a
// null check, as type does.
Value::Value(Ref<Object> value) {
    if (!value) return;
    // The value then holds what CopyToHeap returned, so AsObject gives that object's address and
    // not the one passed in.
    if (!value->onHeap()) value = Detail::CopyToHeap(*value);
    _data = std::move(value);
}

Value::Value(Ref<ScriptReference> value) noexcept {
    if (value) _data = std::move(value);
}

ValueKind Value::kind() const noexcept {
    if (const auto* script = std::get_if<Ref<ScriptReference>>(&_data)) {
        // A reference whose VM has closed reports none, though the variant still holds it.
        if (!(*script)->live()) return ValueKind::None;
        return (*script)->IsFunction() ? ValueKind::LuaFunction : ValueKind::LuaTable;
    }
    // Inline and shared structs are separate alternatives but both map to Struct; a new
    // alternative needs an entry at the same position in the table.
    return kindOfIndex[_data.index()];
}

bool Value::IsNumber() const noexcept {
    const ValueKind k = kind();
    return k == ValueKind::Int32 || k == ValueKind::Int64 || k == ValueKind::Float || k == ValueKind::Double;
}

// Null for alternatives that carry no type, such as numbers, text and script references.
const Type* Value::type() const {
    if (const auto* data = std::get_if<EnumData>(&_data)) return data->type;
    if (const auto* data = std::get_if<InlineStruct>(&_data)) return data->type;
    if (const auto* data = std::get_if<SharedStruct>(&_data)) return data->type;
    if (const auto* data = std::get_if<Ref<Object>>(&_data)) return &(*data)->GetType();
    return nullptr;
}

std::string_view Value::KindName(ValueKind kind) {
    static constexpr std::string_view names[] = {"none",   "boolean",   "int32",       "int64", "float",
                                                 "double", "text",      "bytes",       "enum",  "struct",
                                                 "object", "Lua table", "Lua function"};
    // The kind is itself the index, unchecked, so the names must stay in the order of the
    // enumerators.
    return names[static_cast<int>(kind)];
}

// Never returns, which lets the readers end with it instead of a return statement.
void Value::ThrowKind(std::string_view wanted) const { throw Error("expected {}, got {}", wanted, KindName(kind())); }

bool Value::AsBool() const {
    if (const bool* value = std::get_if<bool>(&_data)) return *value;
    ThrowKind("boolean");
}

std::int64_t Value::AsInt64() const {
    switch (_data.index()) {
        case 2:
            return std::get<std::int32_t>(_data);
        case 3:
            return std::get<std::int64_t>(_data);
        case 4:
        // Floats widen to double without loss, so one check serves both: 3.0 gives 3, while 3.5
        // throws.
        case 5: {
            const double number = AsDouble();
            // 2^63 itself is out of range; every double below it is exact as an integer.
            constexpr double limit = 9223372036854775808.0;
            // The range is tested before the cast, because casting a double that does not fit is
            // undefined. NaN fails the first comparison, as it equals nothing, and the infinities
            // fail the limits.
            if (number == std::trunc(number) && number >= -limit && number < limit) {
                return static_cast<std::int64_t>(number);
            }
            throw Error("the number {} is not an integer in the 64-bit range", number);
        }
        default:
            ThrowKind("integer");
    }
}

// Goes through AsInt64, so a double of 7.0 is accepted as 7, while 3000000000 passes there and is
// refused here.
std::int32_t Value::AsInt32() const {
    const std::int64_t number = AsInt64();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        throw Error("the number {} does not fit in 32 bits", number);
    }
    return static_cast<std::int32_t>(number);
}

double Value::AsDouble() const {
    switch (_data.index()) {
        case 2:
            return std::get<std::int32_t>(_data);
        case 3:
            // Beyond 2^53 the result may be rounded: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(std::get<std::int64_t>(_data));
        case 4:
            return std::get<float>(_data);
        case 5:
            return std::get<double>(_data);
        default:
            ThrowKind("number");
    }
}

const std::string& Value::AsText() const {
    if (const auto* value = std::get_if<std::string>(&_data)) return *value;
    ThrowKind("text");
}

const Bytes& Value::AsBytes() const {
    if (const auto* value = std::get_if<Bytes>(&_data)) return *value;
    ThrowKind("bytes");
}

// A plain integer is accepted as well, without any check against an enum type.
std::int64_t Value::AsEnum() const {
    if (const auto* value = std::get_if<EnumData>(&_data)) return value->value;
    if (IsInteger()) return AsInt64();
    ThrowKind("enum");
}

Object* Value::AsObject() const {
    if (IsNone()) return nullptr;
    if (const auto* value = std::get_if<Ref<Object>>(&_data)) return value->get();
    ThrowKind("object");
}

ScriptReference* Value::AsScript() const {
    // A reference into a closed VM is still given: it is inert, and callers that skip the kind check stay safe.
    if (const auto* value = std::get_if<Ref<ScriptReference>>(&_data)) return value->get();
    // Index 0 is the empty value, which gives null; any other alternative is an error.
    if (_data.index() == 0) return nullptr;
    ThrowKind("Lua table or function");
}

// The strict form of AsScript: an empty value throws here too, so the caller gets a reference and
// need not test for null.
ScriptReference& Value::Script() const {
    if (ScriptReference* script = AsScript()) return *script;
    ThrowKind("Lua table or function");
}

// For an inline struct the pointer leads into this Value itself, so it must not be used after the
// Value is changed or destroyed; for a shared one it leads into the box.
const void* Value::StructData() const {
    if (const auto* value = std::get_if<InlineStruct>(&_data)) return value->bytes;
    if (const auto* value = std::get_if<SharedStruct>(&_data)) return value->box->data();
    ThrowKind("struct");
}

bool operator==(const Value& a, const Value& b) {
    // No conversion between alternatives: an Int32 of 5 differs from an Int64 of 5. It also makes
    // the std::get below succeed, since both sides hold the same alternative.
    if (a._data.index() != b._data.index()) return false;
    using Enum = Value::EnumData;
    using Inline = Value::InlineStruct;
    using Shared = Value::SharedStruct;
    return std::visit(
        [&](const auto& left) -> bool {
            using T = std::decay_t<decltype(left)>;
            const auto& right = std::get<T>(b._data);
            if constexpr (std::is_same_v<T, Enum>) {
                return left.type == right.type && left.value == right.value;
            } else if constexpr (std::is_same_v<T, Inline>) {
                // The type is compared first, so both sides describe the same struct before
                // `left.size` bytes of each are compared.
                return left.type == right.type && std::memcmp(left.bytes, right.bytes, left.size) == 0;
            } else if constexpr (std::is_same_v<T, Shared>) {
                return left.type == right.type && left.box->Equals(*right.box);
            } else if constexpr (std::is_same_v<T, Ref<ScriptReference>>) {
                return left->Equals(*right);
            } else {
                return left == right;
            }
        },
        a._data);
}

// Must agree with operator==: whatever that calls equal has to hash alike. The reverse is not
// needed, so some branches hash less than equality compares.
std::size_t Value::Hash() const {
    using Enum = EnumData;
    const std::size_t seed = _data.index();
    return Mix(seed, std::visit(
                         [](const auto& value) -> std::size_t {
                             using T = std::decay_t<decltype(value)>;
                             if constexpr (std::is_same_v<T, std::monostate>) {
                                 return 0;
                             } else if constexpr (std::is_same_v<T, Enum>) {
                                 // The enum's type is left out, so equal numbers of two enum types
                                 // collide here and are told apart by equality.
                                 return std::hash<std::int64_t>()(value.value);
                             } else if constexpr (std::is_same_v<T, InlineStruct>) {
                                 return std::hash<std::string_view>()(
                                     std::string_view(reinterpret_cast<const char*>(value.bytes), value.size));
                             } else if constexpr (std::is_same_v<T, SharedStruct>) {
                                 // Only the type is hashed, so all shared structs of one type land
                                 // on one hash and Equals on the box separates them.
                                 return std::hash<const void*>()(value.type);
                             } else if constexpr (std::is_same_v<T, Bytes>) {
                                 return std::hash<std::string_view>()(Engine::AsText(value));
                             } else if constexpr (std::is_same_v<T, Ref<Object>>) {
                                 // Objects hash by address, so two objects with the same contents
                                 // normally hash differently.
                                 return std::hash<const void*>()(value.get());
                             } else if constexpr (std::is_same_v<T, Ref<ScriptReference>>) {
                                 return value->Hash();
                             } else {
                                 return std::hash<T>()(value);
                             }
                         },
                         _data));
}

}  // namespace Engine
