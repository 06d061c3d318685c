/*
 * Calls a bound C++ function on arguments taken straight from a script's stack. Four entry points,
 * for members, extensions, statics and constructors, fetch the typed function from the `Method`
 * and wrap it in a lambda for `DirectSignature::Apply`. That reads the parameters into a tuple of
 * holds, makes the call, then pushes the result and the out parameters, returning how many values
 * it pushed. A refused read returns `notDirect` before the function has run, so the caller can
 * still take the general path. `DirectKindOf` settles at compile time which types qualify.
 * `NumberCall` is a separate route that exchanges `ScriptNumber` values and touches no stack.
 */
#pragma once
// The direct call path of the TypeBuilder templates: arguments read straight from a script's stack and results pushed
// straight back, for signatures whose every kind `ScriptStack` reads exactly. Each read refuses what is not an exact
// fit, so that the general path (type_builder_impl.h) still does every conversion and reports every error.

#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/reflect/convert.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/script_stack.h"
#include "engine/reflect/type.h"

namespace Engine::Detail {

// Defined with the general path in type_builder_impl.h.
template <class... A>
struct TypeList;
template <class F>
struct Callable;
template <class TL>
struct Head;
template <class A>
struct Param;
template <class C>
C& SelfAs(void* self);
template <class S>
decltype(auto) SelfArg(void* self);

template <class T>
constexpr TypeKind KindOf();

// Picks the branch taken in `DirectParam::Read`, `DirectParam::Pass` and `DirectResult::Push`. A
// new kind needs a branch in each, since their final `else` treats whatever is left as an object
// or passes the hold through.
enum class DirectKind : std::uint8_t { None, Number, Int32, Bool, Text, TextView, Enum, Struct, Object };

/// The object class that `T*`, `T&`, `Ref<T>` or `Handle<T>` refers to; void for anything else.
template <class D>
struct ObjectTarget {
    using type = void;
};
// Const is stripped, so `const T*` and `T*` share a target. A pointer to anything but an object
// class gives void.
template <class T>
struct ObjectTarget<T*> {
    using type = std::conditional_t<isObjectClass<std::remove_cv_t<T>>, std::remove_cv_t<T>, void>;
};
template <class T>
struct ObjectTarget<Ref<T>> : ObjectTarget<T*> {};
template <class T>
struct ObjectTarget<Handle<T>> : ObjectTarget<T*> {};

/// A registered struct that is plain data, converted from a `Value` as a reference to its storage.
template <class D>
constexpr bool IsPlainStruct() {
    // `ReadStruct` yields an address that is used as a `const D*`, so the type has to be plain
    // data. The outer `if constexpr` also keeps the `Convert<D>` check from being formed for other
    // types.
    if constexpr (KindOf<D>() == TypeKind::Struct && std::is_trivially_copyable_v<D> &&
                  std::is_default_constructible_v<D>) {
        // A converter that returns by value builds its result on the fly and has no storage to
        // point at, so its type is refused here.
        return requires {
            { Convert<D>::From(std::declval<const Value&>()) } -> std::same_as<const D&>;
        };
    } else {
        return false;
    }
}

/// How the direct path passes a `D` in (`asArgument`) or out; `None` for what only the general path converts.
template <class D, bool asArgument>
constexpr DirectKind DirectKindOf() {
    using Target = typename ObjectTarget<D>::type;
    // The arithmetic matches are exact: `std::int64_t` or `std::uint8_t` fits no branch and ends
    // as `None`, which leaves the whole signature to the general path.
    if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>)
        return DirectKind::Number;
    else if constexpr (std::is_same_v<D, std::int32_t>)
        return DirectKind::Int32;
    else if constexpr (std::is_same_v<D, bool>)
        return DirectKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return DirectKind::Text;
    else if constexpr (std::is_same_v<D, std::string_view>)
        return DirectKind::TextView;
    else if constexpr (std::is_enum_v<D>)
        return DirectKind::Enum;
    else if constexpr (isObjectClass<D>)
        return DirectKind::Object;  // Taken or given by reference.
    else if constexpr (!std::is_void_v<Target>) {
        // A counted list or map parameter also takes a Lua table or another kind of list, as a copy.
        constexpr bool copies =
            !std::is_pointer_v<D> && (std::is_base_of_v<IList, Target> || std::is_base_of_v<IDictionary, Target>);
        // For example, a `Ref<IDictionary>` parameter gives `None`, while the same type as a
        // result, or an `IDictionary*` parameter, gives `Object`.
        return asArgument && copies ? DirectKind::None : DirectKind::Object;
    } else if constexpr (IsPlainStruct<D>())
        return DirectKind::Struct;
    else
        return DirectKind::None;
}

/// One C++ parameter on the direct path: what holds it between the read and the call, and how it is read, passed
/// and (for an out parameter) pushed.
template <class A>
struct DirectParam {
    using D = std::remove_cvref_t<A>;
    static constexpr bool out = Param<A>::out;
    // `None` on a single parameter is enough to make `DirectSignature::supported` false for the
    // entire signature.
    static constexpr DirectKind kind =
        Param<A>::varargs || (out && std::is_same_v<D, std::string_view>) ? DirectKind::None : DirectKindOf<D, true>();
    using Target = std::conditional_t<isObjectClass<D>, D, typename ObjectTarget<D>::type>;
    using Hold = std::conditional_t<out, D,
                                    std::conditional_t<kind == DirectKind::Object, Target*,
                                                       std::conditional_t<kind == DirectKind::Struct, const D*, D>>>;

    // Fills `hold` from script argument `index`, or returns false when the value is no exact fit.
    // An out parameter reads nothing, so its index of -1 is never used; its hold keeps its initial
    // value until the callable writes to it.
    static bool Read(const ScriptStack& stack, int index, const Type& type, Hold& hold) {
        if constexpr (out) {
            return true;
        } else if constexpr (kind == DirectKind::Number) {
            double number;
            // When `numbers()` is not null, the arguments are already at hand as arrays, which
            // saves a stack read for each one.
            if (const ScriptNumbers* read = stack.numbers()) {
                number = read->numbers[index];
            } else if (!stack.ReadNumber(index, number)) {
                return false;
            }
            hold = static_cast<D>(number);
            return true;
        } else if constexpr (kind == DirectKind::Int32) {
            if (const ScriptNumbers* read = stack.numbers()) {
                const std::int64_t number = read->integers[index];
                // The shift binds before the `&`: with mask 0b101, index 2 gives 1 and passes,
                // while index 1 gives 0 and is refused. The range check then refuses 2147483648
                // instead of letting the cast wrap it.
                if (!(read->integerMask >> index & 1) || number < INT32_MIN || number > INT32_MAX) return false;
                hold = static_cast<std::int32_t>(number);
                return true;
            }
            return stack.ReadInt32(index, hold);
        } else if constexpr (kind == DirectKind::Bool) {
            return stack.ReadBool(index, hold);
        } else if constexpr (kind == DirectKind::Text || kind == DirectKind::TextView) {
            // A `std::string` parameter copies the characters here. A `std::string_view` one keeps
            // pointing at the text `ReadText` gave, with no allocation.
            std::string_view text;
            if (!stack.ReadText(index, text)) return false;
            hold = D(text);
            return true;
        } else if constexpr (kind == DirectKind::Enum) {
            std::int64_t value;
            if (!stack.ReadEnum(index, type, value)) return false;
            hold = static_cast<D>(value);
            return true;
        } else if constexpr (kind == DirectKind::Struct) {
            // Just the address is kept for now; `Pass` makes the copy when the call happens.
            hold = static_cast<const D*>(stack.ReadStruct(index, type));
            return hold != nullptr;
        } else {
            Object* object = stack.ReadObject(index, type);
            // Both a null from `ReadObject` and an object of another class refuse, so a pointer
            // parameter never receives null on this path, and `Pass` can dereference the hold for
            // a reference parameter.
            hold = object ? dynamic_cast<Target*>(object) : nullptr;
            return hold != nullptr;
        }
    }

    // Turns the hold into the argument expression. An out parameter is passed as a reference to
    // the hold itself, so what the callable writes is still there when `Out` pushes it.
    static decltype(auto) Pass(Hold& hold) {
        if constexpr (out)
            return static_cast<Hold&>(hold);
        else if constexpr (kind == DirectKind::Struct)
            return D(*hold);  // A copy, as the general path passes: the callable may change the script's struct.
        else if constexpr (kind == DirectKind::Object && isObjectClass<D>)
            return static_cast<Target&>(*hold);
        else if constexpr (kind == DirectKind::Object && !std::is_pointer_v<D>)
            return D(hold);  // Ref or Handle.
        else
            return static_cast<Hold&>(hold);
    }

    // Does nothing for an ordinary parameter. Its body comes after `DirectResult`, which it uses
    // for the push.
    static void Out(ScriptStack& stack, const Hold& hold, int& count);
};

/// Pushes a result of C++ type `R` (or an out parameter's value) onto the script's stack.
template <class R>
struct DirectResult {
    using D = std::remove_cvref_t<R>;
    // Judged as a result, not as an argument, so a counted list or map can be pushed although it
    // is not accepted as a parameter.
    static constexpr DirectKind kind = DirectKindOf<D, false>();

    template <class V>  // V is D; a template so that void results declare nothing.
    static void Push(ScriptStack& stack, const V& value) {
        if constexpr (kind == DirectKind::Number) {
            stack.PushNumber(static_cast<double>(value));
        } else if constexpr (kind == DirectKind::Int32) {
            stack.PushInt32(value);
        } else if constexpr (kind == DirectKind::Bool) {
            stack.PushBool(value);
        } else if constexpr (kind == DirectKind::Text || kind == DirectKind::TextView) {
            stack.PushText(value);
        } else if constexpr (kind == DirectKind::Enum) {
            // The registered type goes along with the number, so the stack knows which enum it
            // belongs to.
            stack.PushEnum(RegisteredType(TypeOf<D>(), typeid(D)), static_cast<std::int64_t>(value));
        } else if constexpr (kind == DirectKind::Struct) {
            stack.PushStruct(RegisteredType(TypeOf<D>(), typeid(D)), &value);
        } else if constexpr (isObjectClass<D>) {
            stack.PushObject(const_cast<D*>(&value));
        } else if constexpr (std::is_pointer_v<D>) {
            stack.PushObject(const_cast<typename ObjectTarget<D>::type*>(value));
        } else {
            stack.PushObject(value.get());
        }
    }
};

template <class A>
void DirectParam<A>::Out(ScriptStack& stack, const Hold& hold, int& count) {
    if constexpr (out) {
        DirectResult<D>::Push(stack, hold);
        ++count;
    }
}

template <class TL>
struct DirectSignature;
template <class... A>
struct DirectSignature<TypeList<A...>> {
    // With no parameters the fold is true, so the result type alone decides.
    template <class R>
    static constexpr bool supported = ((DirectParam<A>::kind != DirectKind::None) && ...) &&
                                      (std::is_void_v<R> || DirectResult<R>::kind != DirectKind::None);

    /// Reads the arguments, calls `function` with them and pushes the result and then out parameters.
    template <class R, class Fn>
    static int Apply(const Method& method, ScriptStack& stack, Fn&& function) {
        // `if constexpr` keeps `Run` from being instantiated for unsupported signatures. The entry
        // points can therefore be named for any signature, as happens when one is passed to
        // `DirectIf`.
        if constexpr (supported<R>)
            return Run<R>(method, stack, function, std::index_sequence_for<A...>{});
        else
            return notDirect;
    }

private:
    /// The script argument each parameter takes; out parameters take none.
    static constexpr std::array<int, sizeof...(A)> argumentOf = [] {
        // The trailing false keeps the array from having zero length when there are no parameters;
        // the loop below never reads it.
        constexpr bool outs[] = {DirectParam<A>::out..., false};
        std::array<int, sizeof...(A)> index{};
        int next = 0;
        // `next` advances for script arguments only: with an out parameter in the middle of three,
        // the result is {0, -1, 1}.
        for (std::size_t i = 0; i < sizeof...(A); ++i) index[i] = outs[i] ? -1 : next++;
        return index;
    }();

    template <class R, class Fn, std::size_t... I>
    static int Run([[maybe_unused]] const Method& method, ScriptStack& stack, Fn& function, std::index_sequence<I...>) {
        // The holds live until `Run` returns, so references and pointers given to the callable
        // stay valid through the call and the pushes after it.
        std::tuple<typename DirectParam<A>::Hold...> holds;
        [[maybe_unused]] const auto parameters = method.parameters();
        // The fold reads left to right and stops at the first refusal. `parameters` is indexed by
        // C++ position, out parameters included, while the stack is indexed by `argumentOf`.
        if (!(DirectParam<A>::Read(stack, argumentOf[I], *parameters[I].type, std::get<I>(holds)) && ...)) {
            return notDirect;
        }
        int count = 0;
        if constexpr (std::is_void_v<R>) {
            function(DirectParam<A>::Pass(std::get<I>(holds))...);
        } else {
            // Call and push share one expression, so a returned temporary, such as a `Ref` holding
            // the only reference, lives until `Push` is done.
            DirectResult<R>::Push(stack, function(DirectParam<A>::Pass(std::get<I>(holds))...));
            ++count;
        }
        (DirectParam<A>::Out(stack, std::get<I>(holds), count), ...);
        // A bool function with one out parameter returns 2, the bool pushed first; a void function
        // without out parameters returns 0.
        return count;
    }
};

// Instantiated per pointer type, not per function: members with the same class and signature share
// this code, and `method` supplies the actual pointer. `F` must be the type that was stored in it.
template <class F>
int DirectMember(const Method& method, void* self, ScriptStack& stack) {
    using Traits = Callable<F>;
    auto& object = SelfAs<typename Traits::Class>(self);
    const F function = method.target<F>();
    return DirectSignature<typename Traits::Args>::template Apply<typename Traits::Result>(
        method, stack,
        [&](auto&&... a) -> decltype(auto) { return (object.*function)(std::forward<decltype(a)>(a)...); });
}

// The first C++ parameter comes from `self`, not from the stack. Signature and stack positions
// count from the second one, so `method.parameters()` must leave the first out too.
template <class F>
int DirectExtension(const Method& method, void* self, ScriptStack& stack) {
    using Traits = Callable<F>;
    using Split = Head<typename Traits::Args>;
    const F function = method.target<F>();
    auto&& object = SelfArg<typename Split::First>(self);
    return DirectSignature<typename Split::Rest>::template Apply<typename Traits::Result>(
        method, stack,
        [&](auto&&... a) -> decltype(auto) { return function(object, std::forward<decltype(a)>(a)...); });
}

template <class F>
int DirectStatic(const Method& method, void*, ScriptStack& stack) {
    using Traits = Callable<F>;
    const F function = method.target<F>();
    return DirectSignature<typename Traits::Args>::template Apply<typename Traits::Result>(
        method, stack, [&](auto&&... a) -> decltype(auto) { return function(std::forward<decltype(a)>(a)...); });
}

// An object class is made on the heap and pushed through a `Ref`; any other type is built by value
// and pushed as its own kind.
template <class T, class... A>
int DirectConstructor(const Method& method, void*, ScriptStack& stack) {
    if constexpr (isObjectClass<T>) {
        return DirectSignature<TypeList<A...>>::template Apply<Ref<T>>(
            method, stack, [](auto&&... a) { return MakeRef<T>(std::forward<decltype(a)>(a)...); });
    } else {
        // Parentheses are tried first because braces reject narrowing conversions and prefer an
        // initializer-list constructor. Braces remain for types that cannot be built the first
        // way.
        return DirectSignature<TypeList<A...>>::template Apply<T>(method, stack, [](auto&&... a) {
            if constexpr (std::is_constructible_v<T, decltype(a)...>)
                return T(std::forward<decltype(a)>(a)...);
            else
                return T{std::forward<decltype(a)>(a)...};
        });
    }
}

/// The number-only call of a static (see `NumberSignature`): each parameter and the result by its kind.
template <class D>
constexpr NumberKind NumberKindOf() {
    // `float` and `double` both become `Number`; text, enums, structs and objects fall to `None`.
    switch (DirectKindOf<D, true>()) {
        case DirectKind::Number:
            return NumberKind::Number;
        case DirectKind::Int32:
            return NumberKind::Int32;
        case DirectKind::Bool:
            return NumberKind::Bool;
        default:
            return NumberKind::None;
    }
}

template <class A>
constexpr NumberKind NumberParameterKind() {
    // `Invoke` gives back a single `ScriptNumber`, which leaves no room for an out parameter.
    return Param<A>::out ? NumberKind::None : NumberKindOf<std::remove_cvref_t<A>>();
}

template <class R, class TL>
struct NumberCall;
template <class R, class... A>
struct NumberCall<R, TypeList<A...>> {
    // The count is limited because `Signature` writes one entry per parameter into the `arguments`
    // of `NumberSignature`.
    static constexpr bool supported = sizeof...(A) <= NumberSignature::most &&
                                      ((NumberParameterKind<A>() != NumberKind::None) && ...) &&
                                      (std::is_void_v<R> || NumberKindOf<std::remove_cvref_t<R>>() != NumberKind::None);

    // Describes the call for `F`, or gives a default `NumberSignature` when a type or the count
    // does not fit. For a void function, `result` keeps its default.
    template <class F>
    static NumberSignature Signature() {
        if constexpr (supported) {
            NumberSignature signature;
            signature.invoke = &Invoke<F>;
            signature.count = sizeof...(A);
            if constexpr (!std::is_void_v<R>) signature.result = NumberKindOf<std::remove_cvref_t<R>>();
            const NumberKind kinds[] = {NumberParameterKind<A>()..., NumberKind::None};
            for (std::size_t i = 0; i < sizeof...(A); ++i) signature.arguments[i] = kinds[i];
            return signature;
        } else {
            return {};
        }
    }

private:
    // Reads the one field that matches the kind of `D`, with no check: the caller must have filled
    // each argument according to the kinds in `Signature`.
    template <class D>
    static D Take(const ScriptNumber& argument) {
        if constexpr (NumberKindOf<D>() == NumberKind::Number)
            return static_cast<D>(argument.number);
        else if constexpr (NumberKindOf<D>() == NumberKind::Int32)
            return argument.int32;
        else
            return argument.boolean;
    }

    template <class F>
    static ScriptNumber Invoke(const Method& method, const ScriptNumber* arguments) {
        return Call<F>(method, arguments, std::index_sequence_for<A...>{});
    }

    template <class F, std::size_t... I>
    static ScriptNumber Call(const Method& method, [[maybe_unused]] const ScriptNumber* arguments,
                             std::index_sequence<I...>) {
        const F function = method.target<F>();
        // Value-initialized, so a void function still returns a defined `ScriptNumber`.
        ScriptNumber result{};
        if constexpr (std::is_void_v<R>) {
            function(Take<std::remove_cvref_t<A>>(arguments[I])...);
        } else {
            using D = std::remove_cvref_t<R>;
            const D value = function(Take<std::remove_cvref_t<A>>(arguments[I])...);
            if constexpr (NumberKindOf<D>() == NumberKind::Number)
                result.number = static_cast<double>(value);
            else if constexpr (NumberKindOf<D>() == NumberKind::Int32)
                result.int32 = value;
            else
                result.boolean = value;
        }
        return result;
    }
};

/// `direct` when the signature can take the direct path, else null.
template <class R, class Args>
constexpr DirectInvoker DirectIf(DirectInvoker direct) {
    // The null is decided at compile time from the signature alone. A non-null invoker can still
    // return `notDirect` for particular arguments.
    return DirectSignature<Args>::template supported<R> ? direct : nullptr;
}

}  // namespace Engine::Detail
