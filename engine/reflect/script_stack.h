#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

class Method;
class Object;
class Type;

/// A call's arguments read ahead as numbers, when every one the method takes is a number: argument i as a double,
/// and as an integer when bit i of `integerMask` says Lua stores it as one.
struct ScriptNumbers {
    static constexpr int most = 12;
    double numbers[most];
    std::int64_t integers[most];
    std::uint32_t integerMask = 0;
};

/// The kind of one argument or of the result of a static that takes and gives plain numbers only.
enum class NumberKind : std::uint8_t { None, Number, Int32, Bool };

/// One argument or the result of such a static, as its kind says: a float or double as `number`.
union ScriptNumber {
    double number;
    std::int32_t int32;
    bool boolean;
};

/// The number-only call of a static whose parameters are all floats, doubles, int32s or bools and whose result is
/// one of those or void: the binding reads every argument by its kind in one pass, `invoke` calls the function with
/// them, and the binding pushes what it gives by `result`. No `ScriptStack` and no virtual call in between. The
/// reads are those of `ScriptStack` (exact, or the call takes the general path).
struct NumberSignature {
    static constexpr int most = 8;
    using Invoker = ScriptNumber (*)(const Method& method, const ScriptNumber* arguments);

    Invoker invoke = nullptr;  ///< Null when the method is not such a static.
    std::uint8_t count = 0;
    NumberKind result = NumberKind::None;  ///< None for void.
    NumberKind arguments[most] = {};
};

/// A script's call stack as the direct call path sees it: the arguments of one call, read by kind, and its results,
/// pushed in order. The script binding implements it; the invokers that `TypeBuilder` generates per signature use it
/// to call without boxing anything into `Value`.
///
/// Every read is exact or refuses: it gives false (or null) unless the argument is plainly of the kind asked, with
/// no conversion. A refusal sends the call down the general path, which converts or reports the error, so the
/// direct path never decides anything the general one would decide otherwise. `index` counts arguments from 0.
class ScriptStack {
public:
    /// The arguments already read as numbers, or null: the reads below then take them from here without a call.
    const ScriptNumbers* numbers() const { return _numbers; }

    /// A number, whole or not.
    virtual bool ReadNumber(int index, double& out) const = 0;
    /// A whole number stored as an integer, within int32.
    virtual bool ReadInt32(int index, std::int32_t& out) const = 0;
    virtual bool ReadBool(int index, bool& out) const = 0;
    /// A string, or nil as the empty text. The view lasts as long as the call.
    virtual bool ReadText(int index, std::string_view& out) const = 0;
    /// A value of exactly the enum `type`.
    virtual bool ReadEnum(int index, const Type& type, std::int64_t& out) const = 0;
    /// The storage of a struct of exactly `type`.
    virtual const void* ReadStruct(int index, const Type& type) const = 0;
    /// A live object of `type` or a subclass of it.
    virtual Object* ReadObject(int index, const Type& type) const = 0;

    virtual void PushNumber(double value) = 0;
    virtual void PushInt32(std::int32_t value) = 0;
    virtual void PushBool(bool value) = 0;
    virtual void PushText(std::string_view value) = 0;
    virtual void PushEnum(const Type& type, std::int64_t value) = 0;
    virtual void PushStruct(const Type& type, const void* storage) = 0;
    /// Nil for null.
    virtual void PushObject(Object* object) = 0;

protected:
    explicit ScriptStack(const ScriptNumbers* numbers = nullptr) : _numbers(numbers) {}
    ~ScriptStack() = default;

private:
    const ScriptNumbers* _numbers;
};

}  // namespace Engine
