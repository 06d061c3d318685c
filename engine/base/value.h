#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace Engine {

class Value;

enum class ValueKind : std::uint8_t {
    None,
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    Text,
    Bytes,
    Enum,
    Struct,
    Object,
    LuaTable,
    LuaFunction,
};

/// A Lua table or function held from C++. The script module implements it.
///
/// Once its VM is closed (a soft restart closes one) the reference is inert: a `Value` holding it reads as none, a
/// delegate of it tests false and calls as a no-op, an event drops it, and every table or call operation does
/// nothing. The first holder to find it so logs one warning.
class ScriptReference : public RefCounted {
public:
    virtual bool IsFunction() const = 0;
    /// False once its VM is closed: the reference is then inert.
    virtual bool alive() const = 0;
    /// As `alive`, and logs once for this reference when it is not.
    bool live() const noexcept {
        if (alive()) return true;
        NoteDead();
        return false;
    }
    /// The same Lua value: one Lua function always gives equal references.
    virtual bool Equals(const ScriptReference& other) const = 0;
    virtual std::size_t Hash() const = 0;

    // Tables. Keys and values convert as they do for a bound call.
    virtual Value Get(const Value& key) const = 0;
    virtual void Set(const Value& key, const Value& value) = 0;
    /// The border of the sequence part, as Lua's `#`.
    virtual std::int64_t Length() const = 0;
    /// Every pair, in the order of Lua's `next`.
    virtual void ForEach(const std::function<void(const Value& key, const Value& value)>& visit) const = 0;

    // Functions: a protected call; a Lua error comes back as an `Error` holding the Lua trace.
    virtual std::vector<Value> Call(std::span<const Value> args) const = 0;

private:
    void NoteDead() const noexcept;

    mutable bool _noted = false;
};

/// A struct too large or too complex to sit inside a `Value`, shared between copies and never changed.
class StructBox : public RefCounted {
public:
    virtual const void* data() const = 0;
    virtual bool Equals(const StructBox& other) const = 0;
};

/// The one boxed value of the engine. It keeps every kind apart (an int32 5 is not an int64 5) and allocates nothing
/// for scalars, enums and structs of up to 24 bytes such as vectors, rotations and colours.
class Value {
public:
    static constexpr std::size_t inlineStructSize = 24;

    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(bool value) noexcept : _data(value) {}
    Value(std::int32_t value) noexcept : _data(value) {}
    Value(std::int64_t value) noexcept : _data(value) {}
    Value(float value) noexcept : _data(value) {}
    Value(double value) noexcept : _data(value) {}
    Value(std::string value) noexcept : _data(std::move(value)) {}
    Value(std::string_view value) : _data(std::string(value)) {}
    Value(const char* value) : _data(std::string(value)) {}
    Value(Bytes value) noexcept : _data(std::move(value)) {}
    /// An object made off the heap (a local, a member by value) is copied to the heap first; one whose class cannot
    /// be copied throws an `Error`.
    Value(Ref<Object> value);
    template <class T>
        requires std::is_base_of_v<Object, T>
    Value(T* value) : Value(Ref<Object>(value)) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    Value(const Ref<T>& value) : Value(Ref<Object>(value.get())) {}
    Value(Ref<ScriptReference> value) noexcept;
    // Other pointers would silently become booleans; convert them on purpose (see reflect/convert.h).
    template <class T>
        requires(!std::is_base_of_v<Object, T>)
    Value(T*) = delete;

    static Value Enum(const Type& type, std::int64_t value) noexcept { return Value(EnumData{&type, value}); }
    /// A struct of the registered `type`, whose C++ class is `T`.
    template <class T>
    static Value Struct(const Type& type, const T& value);

    /// A reference into a closed VM is of kind none.
    ValueKind kind() const noexcept;
    bool IsNone() const noexcept {
        if (_data.index() == scriptIndex) return !std::get_if<Ref<ScriptReference>>(&_data)->get()->live();
        return _data.index() == 0;
    }
    bool IsNumber() const noexcept;
    bool IsInteger() const noexcept { return kind() == ValueKind::Int32 || kind() == ValueKind::Int64; }
    /// The type of a struct, an enum or an object; null for the other kinds.
    const Type* type() const;

    // Reads. Each throws an `Error` naming both kinds when the value is of another kind.
    bool AsBool() const;
    /// Any integer that fits, or a float or double with no fraction that fits.
    std::int32_t AsInt32() const;
    std::int64_t AsInt64() const;
    /// Any number.
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsText() const;
    const Bytes& AsBytes() const;
    /// An enum's number, or an integer.
    std::int64_t AsEnum() const;
    /// The object, or null for none.
    Object* AsObject() const;
    Ref<Object> ToObjectRef() const { return Ref<Object>(AsObject()); }
    /// The Lua table or function, or null for none. One of a closed VM is given too: it is inert.
    ScriptReference* AsScript() const;
    /// As `AsScript`, but throws an `Error` for none: for a value that must be a table or a function.
    ScriptReference& Script() const;
    const void* StructData() const;
    template <class T>
    const T& AsStruct() const {
        return *static_cast<const T*>(StructData());
    }

    const std::string* TextIf() const noexcept { return std::get_if<std::string>(&_data); }
    /// Any number as a double, without a throw: the fast path of bound calls. False for the other kinds.
    bool NumberIf(double& number) const noexcept {
        switch (_data.index()) {
            case 2:
                number = *std::get_if<std::int32_t>(&_data);
                return true;
            case 3:
                number = static_cast<double>(*std::get_if<std::int64_t>(&_data));
                return true;
            case 4:
                number = *std::get_if<float>(&_data);
                return true;
            case 5:
                number = *std::get_if<double>(&_data);
                return true;
            default:
                return false;
        }
    }
    const std::int32_t* Int32If() const noexcept { return std::get_if<std::int32_t>(&_data); }

    /// Same kind and same content; objects and Lua values by identity.
    friend bool operator==(const Value& a, const Value& b);
    std::size_t Hash() const;

    static std::string_view KindName(ValueKind kind);

private:
    struct EnumData {
        const Type* type;
        std::int64_t value;
    };
    struct InlineStruct {
        const Type* type;
        alignas(8) unsigned char bytes[inlineStructSize];
        std::size_t size;
    };
    struct SharedStruct {
        const Type* type;
        Ref<StructBox> box;
    };
    template <class T>
    struct Boxed final : StructBox {
        explicit Boxed(const T& value) : value(value) {}
        const void* data() const override { return &value; }
        bool Equals(const StructBox& other) const override {
            if constexpr (std::equality_comparable<T>) {
                return value == static_cast<const Boxed&>(other).value;
            } else {
                return this == &other;
            }
        }
        T value;
    };

    static constexpr std::size_t scriptIndex = 12;  // Of `Ref<ScriptReference>` in `_data`.

    explicit Value(EnumData data) noexcept : _data(data) {}
    [[noreturn]] void ThrowKind(std::string_view wanted) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Bytes, EnumData,
                 InlineStruct, SharedStruct, Ref<Object>, Ref<ScriptReference>>
        _data;
};

template <class T>
Value Value::Struct(const Type& type, const T& value) {
    Value made;
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= inlineStructSize && alignof(T) <= 8) {
        InlineStruct& stored = made._data.emplace<InlineStruct>();
        stored.type = &type;
        stored.size = sizeof(T);
        new (stored.bytes) T(value);
    } else {
        made._data.emplace<SharedStruct>(SharedStruct{&type, Ref<StructBox>(new Boxed<T>(value))});
    }
    return made;
}

struct ValueHash {
    std::size_t operator()(const Value& value) const { return value.Hash(); }
};

}  // namespace Engine
