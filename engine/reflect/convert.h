#pragma once

// Conversions between C++ values and `Value`, as bound calls, fields, containers and delegates use them:
//
//     Value boxed = ToValue(Vector3{1, 2, 3});
//     float x = FromValue<float>(args[0]);          // any number
//     std::int64_t id = FromValue<std::int64_t>(text);  // an integer or decimal text
//
// Every failed conversion throws an `Error` naming what was expected and what came.

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/error.h"
#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/type.h"

namespace Engine {

class IList;
class IDictionary;
class TypeObject;
template <class T>
class List;
template <class K, class V>
class Dictionary;

namespace Detail {

[[noreturn]] void ThrowConvert(std::string_view expected, const Value& got);
[[noreturn]] void ThrowUnregistered(const std::type_info& cppType);
/// The registered type of a C++ type, or throws naming it.
const Type& RegisteredType(const Type* slot, const std::type_info& cppType);
std::int64_t ParseInt64(const Value& value);
/// The type a class table or type object stands for; null for none. Throws for anything else.
const Type* TypeFromValue(const Value& value);
/// The struct's storage when `value` is a struct of `type`; throws otherwise.
const void* StructOfType(const Value& value, const Type* type, const std::type_info& cppType);
IList* AsList(Object* object);
void CopyList(const IList& from, IList& to);
/// "Client.Button" for a registered class, else the C++ name.
std::string NameOf(const Type* type, const std::type_info& cppType);

template <class T>
inline constexpr bool isObjectClass = std::is_class_v<T> && std::is_base_of_v<Object, T>;

/// The registered class that stands for `T` in signatures: typed lists and maps share one each.
template <class T>
struct RegisteredClass {
    using type = T;
};
template <class E>
struct RegisteredClass<List<E>> {
    using type = IList;
};
template <class K, class V>
struct RegisteredClass<Dictionary<K, V>> {
    using type = IDictionary;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

/// Holds a bytes argument: a reference to the value's bytes, or a copy made from text.
struct BytesHold {
    std::optional<Bytes> owned;
    const Bytes* bytes = nullptr;
    const Bytes& get() const { return owned ? *owned : *bytes; }
    operator const Bytes&() const { return get(); }
    operator ByteView() const { return get(); }
};

}  // namespace Detail

/// How one C++ type converts. `Key()` is the C++ type whose registered `Type` stands for it in signatures; `From`
/// gives the value or a holder that converts to it; `To` boxes.
template <class T>
struct Convert {
    static_assert(!std::is_reference_v<T>, "convert the decayed type");

    static const std::type_info& Key() {
        if constexpr (std::is_pointer_v<T>) {
            return typeid(typename Detail::RegisteredClass<std::remove_cv_t<std::remove_pointer_t<T>>>::type);
        } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
            return typeid(T);
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>))
                return typeid(std::int32_t);
            else
                return typeid(std::int64_t);
        } else {
            return typeid(typename Detail::RegisteredClass<T>::type);
        }
    }

    static decltype(auto) From(const Value& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value.AsBool();
        } else if constexpr (std::is_floating_point_v<T>) {
            double number;
            if (!value.NumberIf(number)) Detail::ThrowConvert("number", value);
            return static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            if (const std::int32_t* number = value.Int32If()) return std::int32_t{*number};
            return value.AsInt32();
        } else if constexpr (std::is_integral_v<T>) {
            const std::int64_t number = Detail::ParseInt64(value);
            if constexpr (sizeof(T) < 8 || std::is_signed_v<T>) {
                if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    number > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                    throw Error("the number {} is out of range for {}", number, Key().name());
                }
            } else if (number < 0) {
                throw Error("the number {} is out of range for an unsigned integer", number);
            }
            return static_cast<T>(number);
        } else if constexpr (std::is_enum_v<T>) {
            if (value.kind() == ValueKind::Enum && value.type() != TypeOf<T>()) {
                Detail::ThrowConvert(Detail::RegisteredType(TypeOf<T>(), typeid(T)).fullName(), value);
            }
            if (value.kind() != ValueKind::Enum && !value.IsInteger()) {
                Detail::ThrowConvert(Detail::RegisteredType(TypeOf<T>(), typeid(T)).fullName(), value);
            }
            return static_cast<T>(value.AsEnum());
        } else if constexpr (std::is_pointer_v<T>) {
            using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
            static_assert(Detail::isObjectClass<Target>, "only objects convert to pointers");
            Object* object = value.AsObject();
            // A destroyed object passed in reads as none, as its handles do; what needs an object then refuses it.
            if (!object || object->destroyed()) return static_cast<T>(nullptr);
            Target* typed = dynamic_cast<Target*>(object);
            if (!typed) Detail::ThrowConvert(Detail::NameOf(TypeOf<Target>(), typeid(Target)), value);
            return static_cast<T>(typed);
        } else if constexpr (Detail::isObjectClass<T>) {
            T* object = Convert<T*>::From(value);
            if (!object) Detail::ThrowConvert(Detail::NameOf(TypeOf<T>(), typeid(T)), value);
            return static_cast<T&>(*object);
        } else {
            return *static_cast<const T*>(Detail::StructOfType(value, TypeOf<T>(), typeid(T)));
        }
    }

    static Value To(const T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                          std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                return Value(value);
            } else if constexpr (std::is_floating_point_v<T>) {
                return Value(static_cast<double>(value));
            } else if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
                return Value(static_cast<std::int32_t>(value));
            } else {
                return Value(static_cast<std::int64_t>(value));
            }
        } else if constexpr (std::is_enum_v<T>) {
            return Value::Enum(Detail::RegisteredType(TypeOf<T>(), typeid(T)), static_cast<std::int64_t>(value));
        } else if constexpr (std::is_pointer_v<T>) {
            using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
            return Value(const_cast<Target*>(value));
        } else if constexpr (Detail::isObjectClass<T>) {
            return Value(const_cast<T*>(&value));
        } else {
            return Value::Struct(Detail::RegisteredType(TypeOf<T>(), typeid(T)), value);
        }
    }
};

template <>
struct Convert<Value> {
    static const std::type_info& Key() { return typeid(Value); }
    static const Value& From(const Value& value) { return value; }
    static Value To(const Value& value) { return value; }
};

namespace Detail {
inline const std::string emptyText;
}

/// Text. A missing text (none, a script's nil) is the empty text; a member that must tell the two apart takes
/// `std::optional<std::string>`.
template <>
struct Convert<std::string> {
    static const std::type_info& Key() { return typeid(std::string); }
    static const std::string& From(const Value& value) {
        if (const std::string* text = value.TextIf()) return *text;
        if (value.IsNone()) return Detail::emptyText;
        Detail::ThrowConvert("text", value);
    }
    static Value To(const std::string& value) { return Value(value); }
};

template <>
struct Convert<std::string_view> {
    static const std::type_info& Key() { return typeid(std::string); }
    static std::string_view From(const Value& value) { return Convert<std::string>::From(value); }
    static Value To(std::string_view value) { return Value(value); }
};

template <>
struct Convert<const char*> {
    static const std::type_info& Key() { return typeid(std::string); }
    static Value To(const char* value) { return value ? Value(value) : Value(); }
};

template <>
struct Convert<Bytes> {
    static const std::type_info& Key() { return typeid(Bytes); }
    /// Bytes, or text taken as its UTF-8 bytes.
    static Detail::BytesHold From(const Value& value) {
        if (value.kind() == ValueKind::Bytes) return {std::nullopt, &value.AsBytes()};
        if (const std::string* text = value.TextIf()) return {ToBytes(*text), nullptr};
        Detail::ThrowConvert("bytes", value);
    }
    static Value To(const Bytes& value) { return Value(value); }
};

template <>
struct Convert<ByteView> {
    static const std::type_info& Key() { return typeid(Bytes); }
    static Detail::BytesHold From(const Value& value) { return Convert<Bytes>::From(value); }
    static Value To(ByteView value) { return Value(ToBytes(value)); }
};

/// A type, given as a type object or as the class table standing for it.
template <>
struct Convert<const Type*> {
    static const std::type_info& Key();
    static const Type* From(const Value& value) { return Detail::TypeFromValue(value); }
    static Value To(const Type* type) { return type ? type->AsValue() : Value(); }
};
template <>
struct Convert<Type> {
    static const std::type_info& Key() { return Convert<const Type*>::Key(); }
    static const Type& From(const Value& value) {
        const Type* type = Detail::TypeFromValue(value);
        if (!type) Detail::ThrowConvert("type", value);
        return *type;
    }
    static Value To(const Type& type) { return type.AsValue(); }
};

template <class T>
struct Convert<Ref<T>> {
    static const std::type_info& Key() {
        if constexpr (std::is_base_of_v<ScriptReference, T>)
            return typeid(T);
        else
            return Convert<T*>::Key();
    }
    static Ref<T> From(const Value& value) {
        if constexpr (std::is_base_of_v<ScriptReference, T>) {
            ScriptReference* script = value.AsScript();
            if constexpr (std::is_same_v<T, ScriptReference>) {
                return Ref<T>(script);
            } else {
                T* typed = dynamic_cast<T*>(script);
                if (script && !typed) Detail::ThrowConvert(T::expectedName, value);
                return Ref<T>(typed);
            }
        } else {
            if constexpr (std::is_base_of_v<IList, T> || std::is_base_of_v<IDictionary, T>) {
                if (value.kind() == ValueKind::LuaTable) {
                    Ref<Object> copy = T::FromScript(value);
                    return Ref<T>(static_cast<T*>(copy.get()));
                }
            }
            if constexpr (std::is_base_of_v<IList, T> && !std::is_abstract_v<T>) {
                // Another kind of list (one a script made for a class): a copy.
                Object* object = value.kind() == ValueKind::Object ? value.AsObject() : nullptr;
                if (IList* list = Detail::AsList(object); list && !dynamic_cast<T*>(object)) {
                    Ref<T> copy = MakeRef<T>();
                    Detail::CopyList(*list, *copy);
                    return copy;
                }
            }
            return Ref<T>(Convert<T*>::From(value));
        }
    }
    static Value To(const Ref<T>& value) {
        if constexpr (std::is_base_of_v<ScriptReference, T>)
            return Value(Ref<ScriptReference>(value.get()));
        else
            return Value(value.get());
    }
};

template <class T>
struct Convert<Handle<T>> {
    static const std::type_info& Key() { return Convert<T*>::Key(); }
    static Handle<T> From(const Value& value) { return Handle<T>(Convert<T*>::From(value)); }
    static Value To(const Handle<T>& value) { return Value(value.get()); }
};

template <class T>
struct Convert<std::optional<T>> {
    static const std::type_info& Key() { return Convert<T>::Key(); }
    static std::optional<T> From(const Value& value) {
        if (value.IsNone()) return std::nullopt;
        return T(Convert<T>::From(value));
    }
    static Value To(const std::optional<T>& value) { return value ? Convert<T>::To(*value) : Value(); }
};

template <class T>
using ConvertOf = Convert<std::remove_cvref_t<T>>;

/// Boxes any convertible C++ value.
template <class T>
Value ToValue(const T& value) {
    return ConvertOf<T>::To(value);
}

/// Unboxes to `T` (a copy); throws an `Error` when `value` does not convert.
template <class T>
std::remove_cvref_t<T> FromValue(const Value& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (Detail::isObjectClass<D>) {
        static_assert(!Detail::isObjectClass<D>, "take objects as pointers or Ref");
    } else {
        return D(ConvertOf<T>::From(value));
    }
}

/// Converts `value` to the registered `type`: a number to Int32, Single ...; an integer to an enum; text to Int64.
/// Objects, structs and enums are checked against the type. Throws an `Error` when it does not fit.
Value CoerceTo(const Type& type, const Value& value);

}  // namespace Engine
