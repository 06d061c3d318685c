/*
 * Converts boxed values to a registered type known only at run time, and words the errors for
 * values that do not fit. `CoerceTo` first settles the types with a primitive tag, then handles
 * enums, structs and objects by kind. The helpers before it are shared with the `Convert`
 * templates, so integer parsing, type lookup and struct checks follow the same rules on both
 * routes.
 */
#include "engine/reflect/convert.h"

#include <charconv>

#include "engine/reflect/type_object.h"

namespace Engine::Detail {

namespace {

// Names the value for an error text: the full type name where there is one, with " (destroyed)"
// added for a destroyed object, else the name of its kind. An `Error` raised while finding the
// type is swallowed so that it does not replace the conversion error being reported.
std::string Describe(const Value& value) {
    const ValueKind kind = value.kind();
    if (kind == ValueKind::Enum || kind == ValueKind::Struct || kind == ValueKind::Object) {
        try {
            if (const Type* type = value.type()) {
                const Object* object = kind == ValueKind::Object ? value.AsObject() : nullptr;
                return object && object->destroyed() ? type->fullName() + " (destroyed)" : type->fullName();
            }
        } catch (const Error&) {
        }
    }
    return std::string(Value::KindName(kind));
}

}  // namespace

void ThrowConvert(std::string_view expected, const Value& got) {
    throw Error("{} expected, got {}", expected, Describe(got));
}

void ThrowUnregistered(const std::type_info& cppType) { throw Error("the type {} is not registered", cppType.name()); }

const Type& RegisteredType(const Type* slot, const std::type_info& cppType) {
    if (!slot) ThrowUnregistered(cppType);
    return *slot;
}

std::string NameOf(const Type* type, const std::type_info& cppType) {
    return type ? type->fullName() : std::string(cppType.name());
}

std::int64_t ParseInt64(const Value& value) {
    // Text is accepted so that a 64-bit integer can be passed as decimal digits. Spaces and tabs
    // around it are dropped: " +42 " gives 42.
    if (const std::string* text = value.TextIf()) {
        std::string_view digits = *text;
        while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
        while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
        // `std::from_chars` accepts a leading minus but no plus.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The check on `end` refuses trailing characters: "12x" parses as 12 but stops at the x.
        // Numbers beyond 64 bits, such as "9223372036854775808", fail through `error`.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            throw Error("the text '{}' is not a 64-bit integer", *text);
        }
        return number;
    }
    if (!value.IsNumber()) ThrowConvert("integer", value);
    return value.AsInt64();
}

const Type* TypeFromValue(const Value& value) {
    switch (value.kind()) {
        case ValueKind::None:
            return nullptr;
        case ValueKind::Object:
            if (auto* type = dynamic_cast<TypeObject*>(value.AsObject())) return &type->type();
            break;
        case ValueKind::LuaTable: {
            // A class table leads to its type through this field, which must hold a type object.
            const Value held = value.Script().Get(Value("UnderlyingSystemType"));
            if (held.kind() == ValueKind::Object) {
                if (auto* type = dynamic_cast<TypeObject*>(held.AsObject())) return &type->type();
            }
            throw Error("the table stands for no type");
        }
        default:
            break;
    }
    ThrowConvert("type", value);
}

const void* StructOfType(const Value& value, const Type* type, const std::type_info& cppType) {
    // The types are compared by address, so a struct of another type is refused even if its layout
    // is the same. Callers cast the returned pointer to the C++ type and rely on this.
    if (value.kind() != ValueKind::Struct || value.type() != type) ThrowConvert(NameOf(type, cppType), value);
    return value.StructData();
}

}  // namespace Engine::Detail

namespace Engine {

// Defined here because `typeid` needs the complete `TypeObject`, which the header only declares.
const std::type_info& Convert<const Type*>::Key() { return typeid(TypeObject); }

Value CoerceTo(const Type& type, const Value& value) {
    switch (type.primitive()) {
        case PrimitiveTag::Boolean:
            return Value(value.AsBool());
        case PrimitiveTag::Int32:
            return Value(value.AsInt32());
        case PrimitiveTag::Int64:
            return Value(Detail::ParseInt64(value));
        case PrimitiveTag::Single:
            if (!value.IsNumber()) Detail::ThrowConvert("number", value);
            return Value(value.AsFloat());
        case PrimitiveTag::Double:
            if (!value.IsNumber()) Detail::ThrowConvert("number", value);
            return Value(value.AsDouble());
        case PrimitiveTag::String:
            // None stays none here, while `Convert<std::string>` turns it into the empty text.
            if (value.IsNone()) return value;
            return Value(value.AsText());
        case PrimitiveTag::Bytes:
            // `From` may only refer to the bytes inside `value`, so they are copied into the
            // result. Text is taken as its bytes.
            return Value(Bytes(Convert<Bytes>::From(value)));
        case PrimitiveTag::TypeRef:
            return Convert<const Type*>::To(Detail::TypeFromValue(value));
        case PrimitiveTag::LuaTable:
            // None passes as "no table"; the function types below treat it the same way.
            if (value.kind() != ValueKind::LuaTable && !value.IsNone()) Detail::ThrowConvert("table", value);
            return value;
        case PrimitiveTag::LuaFunction:
        case PrimitiveTag::Delegate:
            if (value.kind() != ValueKind::LuaFunction && !value.IsNone()) Detail::ThrowConvert("function", value);
            return value;
        case PrimitiveTag::Script:
        case PrimitiveTag::Value:
            return value;
        // Not a primitive, so the kind of the type decides below.
        case PrimitiveTag::None:
            break;
    }
    switch (type.kind()) {
        case TypeKind::Enum:
            // An enum value must be of this very type, even if the numbers agree. A plain integer
            // is accepted and boxed as this enum, so 2 becomes the enum value with number 2.
            if (value.kind() == ValueKind::Enum && value.type() != &type) Detail::ThrowConvert(type.fullName(), value);
            if (value.kind() != ValueKind::Enum && !value.IsInteger()) Detail::ThrowConvert(type.fullName(), value);
            return Value::Enum(type, value.AsEnum());
        case TypeKind::Struct:
            Detail::StructOfType(value, &type, type.cppType());
            return value;
        default: {
            Object* object = value.AsObject();
            // A null object passes unchecked, and an object of a derived class is accepted and
            // returned unchanged.
            if (object && !object->GetType().IsA(type)) Detail::ThrowConvert(type.fullName(), value);
            return value;
        }
    }
}

}  // namespace Engine
