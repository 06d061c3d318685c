/*
 * Turns the C++ pointers given to a type builder into entries that can be called, read and written
 * through `Value`. At registration, the builder methods reduce each member to a draft holding the
 * address of a thunk, the raw bytes of the pointer and facts worked out from its type, and pass it
 * to the `TypeRegistrar`. Later the thunk reads the pointer back from the target bytes, recovers
 * the object from `self`, converts the arguments, calls and converts the results. Only the
 * template argument links the two phases: nothing here checks at run time that thunk, target bytes
 * and `self` belong together, so a change to one must be made to the others.
 */
#pragma once
// Definitions of the TypeBuilder templates; see type_builder.h.
//
// Each bound member stores its C++ pointer in the target bytes of its `Method` or `Field`; the thunks below are
// templates over the pointer's type only, so members with one signature share one thunk.

#include <array>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/reflect/convert.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/direct_invoker.h"
#include "engine/reflect/event.h"
#include "engine/reflect/list.h"
#include "engine/reflect/type_object.h"
#include "engine/reflect/type_registrar.h"

namespace Engine::Detail {

// Carries parameter types in order without making any values, so reference and const qualifiers
// survive until `Param` decides on them.
template <class... A>
struct TypeList {
    static constexpr std::size_t size = sizeof...(A);
};

// Left undefined on purpose of matching: a type that is no function pointer or member function
// pointer, such as a closure that has not gone through `Plain`, stops the build here.
template <class F>
struct Callable;
template <class R, class... A>
struct Callable<R (*)(A...)> {
    using Result = R;
    using Args = TypeList<A...>;
    static constexpr bool isMember = false;
};
// `noexcept` is part of a function's type, so without these extra forms a `noexcept` function
// would match no specialisation.
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
    using Result = R;
    using Class = C;
    using Args = TypeList<A...>;
    static constexpr bool isMember = true;
};
// `Class` comes out without the const, so thunks reach the object through a plain `C&`. The const
// stays in `F` itself, which is what the target bytes are read back as.
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...)> {};

/// A function pointer for a captureless lambda, the pointer itself otherwise.
template <class F>
auto Plain(F function) {
    // The unary plus makes a closure convert to a function pointer. A lambda with captures has no
    // such conversion and fails to compile, which is needed because the target bytes have no place
    // for captured state.
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>)
        return function;
    else
        return +function;
}

// Splits the object parameter of an extension from the parameters a script passes. An empty list
// has no specialisation, so taking its head is a compile error.
template <class TL>
struct Head;
template <class H, class... R>
struct Head<TypeList<H, R...>> {
    using First = H;
    using Rest = TypeList<R...>;
};

/// How one C++ parameter takes its argument.
template <class A>
struct Param {
    using D = std::remove_cvref_t<A>;
    static constexpr bool varargs = std::is_same_v<D, Varargs>;
    // Decides by type alone: `float&` is an out parameter, `const float&` and `float` take an
    // argument, and a reference to an object class takes one too because objects are passed by
    // reference anyway.
    static constexpr bool out =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> && !isObjectClass<D>;
    using Hold = std::conditional_t<out || varargs, D, decltype(ConvertOf<A>::From(std::declval<const Value&>()))>;

    // Varargs have no converter of their own, so they are declared as the type that takes
    // anything.
    static const std::type_info& Key() {
        if constexpr (varargs)
            return typeid(Value);
        else
            return ConvertOf<A>::Key();
    }
    // `index` is the position among all parameters, out ones included, so `args` must keep a slot
    // for those. For `(int, Varargs)` and four values, index 0 gives the int and index 1 a span
    // over the other three. That span views `args` and is valid only as long as they are. An out
    // parameter starts value-initialised (zero for a number), never with something the caller
    // passed.
    static Hold Take(std::span<Value> args, std::size_t index) {
        if constexpr (varargs)
            return Varargs(args.subspan(index));
        else if constexpr (out)
            return D{};
        else
            return ConvertOf<A>::From(args[index]);
    }
    // `count` moves only for out parameters, so their values lie next to each other whatever their
    // positions in the signature.
    static void Out(Hold& hold, std::span<Value> results, int& count) {
        if constexpr (out) results[count++] = ConvertOf<A>::To(hold);
    }
};

// Marks parameters for which nil is a fit; the answer ends up in the parameter's draft.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class TL>
struct Signature;
template <class... A>
struct Signature<TypeList<A...>> {
    // One draft per parameter in declaration order. The keys point at `type_info` objects, which
    // live as long as the program.
    static std::array<ParameterDraft, sizeof...(A)> Drafts() {
        return {ParameterDraft{&Param<A>::Key(), Param<A>::out, Param<A>::varargs,
                               IsOptional<std::remove_cvref_t<A>>::value}...};
    }

    /// Converts the arguments, calls `function` with them and writes the result and then out parameters.
    template <class R, class Fn>
    static int Apply(Fn&& function, std::span<Value> args, std::span<Value> results) {
        // The index sequence pairs each parameter type with its slot in `args`.
        return Run<R>(function, args, results, std::index_sequence_for<A...>{});
    }

private:
    // For `bool Find(int key, float& value)`, `holds` is an int taken from `args[0]` and a float
    // of 0. The call fills the float, `results[0]` gets the bool, `results[1]` the float, and 2 is
    // returned.
    template <class R, class Fn, std::size_t... I>
    static int Run(Fn& function, [[maybe_unused]] std::span<Value> args, std::span<Value> results,
                   std::index_sequence<I...>) {
        // The holders must outlive the call: a reference parameter binds to its holder, and an out
        // value is read from it afterwards. The braces make the conversions run left to right, and
        // all of them finish before the call, so a conversion that throws leaves the function
        // uncalled.
        std::tuple<typename Param<A>::Hold...> holds{Param<A>::Take(args, I)...};
        int count = 0;
        if constexpr (std::is_void_v<R>) {
            function(std::get<I>(holds)...);
        } else {
            // The out values are read after this statement because the call is what sets them. If
            // the function throws, `results` has not been touched.
            results[count++] = ConvertOf<R>::To(function(std::get<I>(holds)...));
        }
        (Param<A>::Out(std::get<I>(holds), results, count), ...);
        return count;
    }
};

template <class C>
C& SelfAs(void* self) {
    // An object's `self` was an `Object*` before it became `void*`, so it has to go back through
    // `Object*`. A direct cast to `C*` would skip the address adjustment needed when `Object` is
    // not at the start of `C`. The downcast is unchecked: the caller must pass an instance of `C`.
    if constexpr (isObjectClass<C>)
        return *static_cast<C*>(static_cast<Object*>(self));
    else
        return *static_cast<C*>(self);
}

/// The object an extension takes first, from `self`.
template <class S>
decltype(auto) SelfArg(void* self) {
    using D = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<S>>>;
    // `decltype(auto)` keeps the two shapes apart: a pointer is returned by value, the other case
    // as a reference to the object itself, so changes made by an extension reach the original.
    if constexpr (std::is_pointer_v<std::remove_cvref_t<S>>)
        return &SelfAs<D>(self);
    else
        return SelfAs<D>(self);
}

// Shared by all members of one signature and class; which of them is called depends only on the
// pointer stored in `method`.
template <class F>
int InvokeMember(const Method& method, void* self, std::span<Value> args, std::span<Value> results) {
    using Traits = Callable<F>;
    auto& object = SelfAs<typename Traits::Class>(self);
    const F function = method.target<F>();
    return Signature<typename Traits::Args>::template Apply<typename Traits::Result>(
        [&](auto&&... a) -> decltype(auto) { return (object.*function)(std::forward<decltype(a)>(a)...); }, args,
        results);
}

// `Split::Rest` drops the object from the signature, so `args[0]` belongs to the second C++
// parameter. For `void Push(Body& body, float force)` the body comes from `self` and `args[0]` is
// the force.
template <class F>
int InvokeExtension(const Method& method, void* self, std::span<Value> args, std::span<Value> results) {
    using Traits = Callable<F>;
    using Split = Head<typename Traits::Args>;
    const F function = method.target<F>();
    auto&& object = SelfArg<typename Split::First>(self);
    return Signature<typename Split::Rest>::template Apply<typename Traits::Result>(
        [&](auto&&... a) -> decltype(auto) { return function(object, std::forward<decltype(a)>(a)...); }, args,
        results);
}

// `self` is ignored, so every C++ parameter that is not an out parameter takes an argument.
template <class F>
int InvokeStatic(const Method& method, void*, std::span<Value> args, std::span<Value> results) {
    using Traits = Callable<F>;
    const F function = method.target<F>();
    return Signature<typename Traits::Args>::template Apply<typename Traits::Result>(
        [&](auto&&... a) -> decltype(auto) { return function(std::forward<decltype(a)>(a)...); }, args, results);
}

// There is no stored pointer to a constructor, so all it needs is in the template arguments and
// `method` goes unused.
template <class T, class... A>
int InvokeConstructor(const Method&, void*, std::span<Value> args, std::span<Value> results) {
    if constexpr (isObjectClass<T>) {
        return Signature<TypeList<A...>>::template Apply<Ref<T>>(
            [](auto&&... a) { return MakeRef<T>(std::forward<decltype(a)>(a)...); }, args, results);
    } else {
        return Signature<TypeList<A...>>::template Apply<T>(
            [](auto&&... a) {
                // Parentheses come first, so a matching constructor wins over an
                // `initializer_list` one and narrowing is no error. Braces serve the types that
                // cannot be built that way.
                if constexpr (std::is_constructible_v<T, decltype(a)...>)
                    return T(std::forward<decltype(a)>(a)...);
                else
                    return T{std::forward<decltype(a)>(a)...};
            },
            args, results);
    }
}

/// Counts the values a callable writes: its result, then each out parameter.
template <class R, class TL>
struct ResultsOf;
template <class R, class... A>
struct ResultsOf<R, TypeList<A...>> {
    // Must agree with what `Run` writes, since callers size `results` by it. `void Split(float,
    // int&, int&)` gives 0 + 2 = 2; with a bool result it would be 3.
    static constexpr int count = (std::is_void_v<R> ? 0 : 1) + (0 + ... + (Param<A>::out ? 1 : 0));
};

template <class R>
const std::type_info* ResultKey() {
    if constexpr (std::is_void_v<R>)
        return nullptr;
    else
        return &ConvertOf<R>::Key();
}

// Every method, constructor, indexer and operator is registered through here. `target` and
// `defaults` point at locals or parameters of the calling functions, so the draft is good only
// until `AddMethod` returns.
template <class R, class Args>
void AddWith(TypeRegistrar& registrar, std::string_view name, MethodRole role, Invoker invoker, DirectInvoker direct,
             const void* target, std::size_t targetSize, bool isExtension, const Defaults* defaults,
             bool isStatic = false, NumberSignature numbers = {}) {
    static_assert(!isObjectClass<std::remove_cv_t<R>>,
                  "return an object by Ref, pointer or reference, not by value: a script would hold a temporary");
    // Kept in a named local so that the parameter drafts are still alive during `AddMethod`.
    const auto drafts = Signature<Args>::Drafts();
    MethodDraft draft;
    draft.name = name;
    draft.role = role;
    draft.invoker = invoker;
    draft.directInvoker = DirectIf<R, Args>(direct);
    draft.numberSignature = numbers;
    draft.target = target;
    draft.targetSize = targetSize;
    draft.parameters = drafts;
    draft.result = ResultKey<R>();
    draft.resultCount = ResultsOf<R, Args>::count;
    draft.isExtension = isExtension;
    draft.isStatic = isStatic;
    draft.defaults = defaults;
    registrar.AddMethod(draft);
}

/// A member function, or a free function taking the object first (an extension).
template <class F>
void AddInstance(TypeRegistrar& registrar, std::string_view name, MethodRole role, F function,
                 const Defaults* defaults) {
    // `Method` reserves 16 bytes. A plain function pointer takes 8 on a 64-bit platform, while a
    // member function pointer takes 16 under the common Itanium ABI and fills them.
    static_assert(sizeof(F) <= 16, "a callable must fit the target bytes");
    using Traits = Callable<F>;
    // The shape of the pointer settles the kind: a member's parameters are all arguments, while a
    // free function loses its first one to `self`. Each thunk must be paired with the matching
    // list, or every argument would be off by one.
    if constexpr (Traits::isMember) {
        AddWith<typename Traits::Result, typename Traits::Args>(
            registrar, name, role, &InvokeMember<F>, &DirectMember<F>, &function, sizeof function, false, defaults);
    } else {
        static_assert(Traits::Args::size > 0, "an extension takes the object first");
        AddWith<typename Traits::Result, typename Head<typename Traits::Args>::Rest>(
            registrar, name, role, &InvokeExtension<F>, &DirectExtension<F>, &function, sizeof function, true,
            defaults);
    }
}

// Unlike `AddInstance`, a free function's first parameter stays an ordinary argument here. Statics
// are also the only methods given a number-only signature.
template <class F>
void AddStatic(TypeRegistrar& registrar, std::string_view name, MethodRole role, F function, const Defaults* defaults) {
    using Traits = Callable<F>;
    static_assert(!Traits::isMember, "a static is a free function");
    AddWith<typename Traits::Result, typename Traits::Args>(
        registrar, name, role, &InvokeStatic<F>, &DirectStatic<F>, &function, sizeof function, false, defaults, true,
        NumberCall<typename Traits::Result, typename Traits::Args>::template Signature<F>());
}

template <class M>
struct IsEvent : std::false_type {};
template <class S>
struct IsEvent<Event<S>> : std::true_type {};

/// A list member (bytes are a string to scripts, not a list).
template <class M>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::bool_constant<!std::is_same_v<std::vector<E, A>, Bytes>> {};

/// A list member as scripts see it: a live view of the member itself.
template <class E>
Value ViewOfMember(Object* owner, std::vector<E>& member) {
    // The view gets a counted reference to the owner along with the list inside it. Statics pass
    // null, as a static list has no owning object.
    return Value(ListView<E>::Of(Ref<Object>(owner), member));
}

// Chooses between three forms: an event is wrapped together with its owner, a list in an object
// becomes a view, and anything else is converted by value.
template <class C, class M>
Value GetMember(const Field& field, const void* self) {
    using P = M C::*;
    // The const is cast away because views and events give access through which the member can be
    // changed.
    C& object = SelfAs<C>(const_cast<void*>(self));
    if constexpr (IsEvent<M>::value) {
        static_assert(isObjectClass<C>, "events belong to objects");
        return Value(MakeRef<EventObject>(Ref<Object>(&object), object.*field.target<P>()));
    } else if constexpr (IsVector<M>::value && isObjectClass<C>) {
        return ViewOfMember(&object, object.*field.target<P>());  // A struct's members stay copies, as structs do.
    } else {
        return ConvertOf<M>::To(object.*field.target<P>());
    }
}

// Writes straight into the storage at `self`, so for a struct the caller decides whether that is
// the original or a copy. The value is converted before the assignment, so a failed conversion
// leaves the member as it was.
template <class C, class M>
void SetMember(const Field& field, void* self, const Value& value) {
    using P = M C::*;
    SelfAs<C>(self).*field.target<P>() = M(ConvertOf<M>::From(value));
}

// The target bytes hold the variable's address, not its value, so each read sees the current
// contents.
template <class M>
Value GetVariable(const Field& field, const void*) {
    if constexpr (IsVector<M>::value)
        return ViewOfMember(nullptr, *field.target<M*>());
    else
        return ConvertOf<M>::To(*field.target<M*>());
}

template <class M>
void SetVariable(const Field& field, void*, const Value& value) {
    *field.target<M*>() = M(ConvertOf<M>::From(value));
}

// A `const std::vector<T>&` does not count: a live view would let scripts change a list the getter
// gave out as read-only, so it is copied.
template <class R>
inline constexpr bool isVectorReference =
    std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>> &&
    IsVector<std::remove_cvref_t<R>>::value;

/// The class whose instance a property works on, or void for a static.
template <class G, class Traits = Callable<G>>
auto SelfClassOf() {
    // Returns an empty tag because a function cannot return a type. A getter `float Height(const
    // Tree* tree)` loses the reference, the pointer and then the const, giving `Tree`; a free
    // getter without parameters gives void and is taken as static.
    if constexpr (Traits::isMember)
        return std::type_identity<typename Traits::Class>{};
    else if constexpr (Traits::Args::size == 0)
        return std::type_identity<void>{};
    else
        return std::type_identity<std::remove_cv_t<
            std::remove_pointer_t<std::remove_cvref_t<typename Head<typename Traits::Args>::First>>>>{};
}

template <class G>
Value GetProperty(const Field& field, const void* self) {
    using Traits = Callable<G>;
    using Self = typename decltype(SelfClassOf<G>())::type;
    const G getter = field.target<G>();
    // A getter that gives an object's list (or a static list) by reference gives the list itself: a live view. A
    // struct's lists stay copies, as structs do.
    if constexpr (isVectorReference<typename Traits::Result> && (std::is_void_v<Self> || isObjectClass<Self>)) {
        // All three branches give a view and differ only in how the getter is called and in the
        // owner, which is null for a static.
        if constexpr (Traits::isMember) {
            auto& object = SelfAs<Self>(const_cast<void*>(self));
            return ViewOfMember(&object, (object.*getter)());
        } else if constexpr (std::is_void_v<Self>) {
            return ViewOfMember(nullptr, getter());
        } else {
            // The getter gets the object in the form it asks for, pointer or reference, while the
            // view needs its address in either case.
            auto&& object = SelfArg<typename Head<typename Traits::Args>::First>(const_cast<void*>(self));
            return ViewOfMember(&SelfAs<Self>(const_cast<void*>(self)), getter(object));
        }
    } else if constexpr (Traits::isMember) {
        return ConvertOf<typename Traits::Result>::To(
            (SelfAs<typename Traits::Class>(const_cast<void*>(self)).*getter)());
    } else if constexpr (Traits::Args::size == 0) {
        return ConvertOf<typename Traits::Result>::To(getter());
    } else {
        return ConvertOf<typename Traits::Result>::To(
            getter(SelfArg<typename Head<typename Traits::Args>::First>(const_cast<void*>(self))));
    }
}

template <class S>
void SetProperty(const Field& field, void* self, const Value& value) {
    using Traits = Callable<S>;
    // The getter occupies the first 16 target bytes, so the setter is read from the offset behind
    // them.
    const S setter = field.target<S>(Field::setterOffset);
    // A free setter is told apart by its parameter count: one means static, two means the object
    // comes first. The value is converted to the setter's own parameter type, so a getter
    // returning `const std::string&` can go with a setter taking `std::string_view`.
    if constexpr (Traits::isMember) {
        using X = typename Head<typename Traits::Args>::First;
        (SelfAs<typename Traits::Class>(self).*setter)(ConvertOf<X>::From(value));
    } else if constexpr (Traits::Args::size == 1) {
        using X = typename Head<typename Traits::Args>::First;
        setter(ConvertOf<X>::From(value));
    } else {
        using Split = Head<typename Traits::Args>;
        using X = typename Head<typename Split::Rest>::First;
        setter(SelfArg<typename Split::First>(self), ConvertOf<X>::From(value));
    }
}

template <class G, class S>
void AddProperty(TypeRegistrar& registrar, std::string_view name, G getter, S setter, bool isStatic) {
    using Result = typename Callable<G>::Result;
    static_assert(!isObjectClass<std::remove_cv_t<Result>>,
                  "return an object by Ref, pointer or reference, not by value: a script would hold a temporary");
    FieldDraft draft;
    draft.name = name;
    draft.key = &ConvertOf<Result>::Key();
    draft.getter = &GetProperty<G>;
    using Self = typename decltype(SelfClassOf<G>())::type;
    // Mirrors the condition for a live view in `GetProperty`; change both together. On an object,
    // `std::vector<int> Ids()` gives true and `std::vector<int>& Ids()` false. On a struct both
    // give true.
    draft.givesListCopy = IsVector<std::remove_cvref_t<Result>>::value &&
                          !(isVectorReference<Result> && (std::is_void_v<Self> || isObjectClass<Self>));
    // Points at this function's own parameter, as `setterTarget` does below, so the bytes must be
    // taken before it returns.
    draft.target = &getter;
    draft.targetSize = sizeof getter;
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
        static_assert(sizeof(S) <= 16, "a setter must fit the target bytes");
        draft.setter = &SetProperty<S>;
        draft.setterTarget = &setter;
        draft.setterTargetSize = sizeof setter;
    }
    draft.isStatic = isStatic;
    draft.isProperty = true;
    registrar.AddField(draft);
}

template <class C, class M>
void AddDataMember(TypeRegistrar& registrar, std::string_view name, M C::*member, bool isPrivate, bool readOnly) {
    // Scripts hold what they are given by reference count: an object stored by value inside another would be
    // freed by the last script reference to it.
    static_assert(IsEvent<M>::value || !std::is_base_of_v<Object, M>, "hold an object member by Ref, not by value");
    FieldDraft draft;
    draft.name = name;
    // An event is exposed under the type of its wrapper and gets no setter, so it can be read but
    // not replaced as a whole.
    if constexpr (IsEvent<M>::value) {
        draft.key = &typeid(EventObject);
    } else {
        draft.key = &ConvertOf<M>::Key();
        draft.setter = &SetMember<C, M>;
    }
    draft.getter = &GetMember<C, M>;
    draft.target = &member;
    draft.targetSize = sizeof member;
    draft.isPrivate = isPrivate;
    // A read-only member still has its setter above; this flag alone keeps scripts from using it,
    // while `Assign` can go on writing it.
    draft.readOnly = readOnly;
    registrar.AddField(draft);
}

// Compares exact types, so `const bool` or a 16-bit integer gets `None`. A class not listed here
// can name its own tag through a `primitiveTag` member.
template <class T>
constexpr PrimitiveTag PrimitiveTagOf() {
    if constexpr (std::is_same_v<T, bool>)
        return PrimitiveTag::Boolean;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return PrimitiveTag::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return PrimitiveTag::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return PrimitiveTag::Single;
    else if constexpr (std::is_same_v<T, double>)
        return PrimitiveTag::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return PrimitiveTag::String;
    else if constexpr (std::is_same_v<T, Bytes>)
        return PrimitiveTag::Bytes;
    else if constexpr (std::is_same_v<T, Value>)
        return PrimitiveTag::Value;
    else if constexpr (std::is_same_v<T, ScriptReference>)
        return PrimitiveTag::Script;
    else if constexpr (std::is_same_v<T, DelegateBase>)
        return PrimitiveTag::Delegate;
    else if constexpr (std::is_same_v<T, TypeObject>)
        return PrimitiveTag::TypeRef;
    else if constexpr (requires { T::primitiveTag; })
        return T::primitiveTag;
    else
        return PrimitiveTag::None;
}

// The order matters: an object class with a primitive tag is still a `Class`. A non-object class
// without data counts as `Static`, so giving a facade its first non-static data member turns it
// into a `Struct`.
template <class T>
constexpr TypeKind KindOf() {
    if constexpr (PrimitiveTagOf<T>() != PrimitiveTag::None && !isObjectClass<T>)
        return TypeKind::Primitive;
    else if constexpr (std::is_enum_v<T>)
        return TypeKind::Enum;
    else if constexpr (isObjectClass<T>)
        return TypeKind::Class;
    else if constexpr (std::is_empty_v<T>)
        return TypeKind::Static;
    else
        return TypeKind::Struct;
}

template <class T>
Ref<Object> CreateInstanceOf() {
    return MakeRef<T>();
}

template <class T>
Ref<Object> CopyInstanceOf(const Object& original) {
    // The cast is unchecked and the copy is a plain `T`: an original of a derived class would lose
    // its derived part.
    return MakeRef<T>(static_cast<const T&>(original));
}

template <class E>
Ref<Object> CreateListOf() {
    return MakeRef<List<E>>();
}

template <class T>
const StructOps* StructOpsOf() {
    // One table per struct type, built on first use and kept until the program ends, so types can
    // hold the pointer. The functions that fill a target expect raw storage of at least this size
    // and alignment, with no live object in it. The plus on the destroy function gives the
    // conditional a pointer type to share with `nullptr`.
    static const StructOps ops{
        sizeof(T),
        alignof(T),
        [](void* target, const void* source) { new (target) T(*static_cast<const T*>(source)); },
        std::is_trivially_destructible_v<T> ? nullptr : +[](void* storage) { static_cast<T*>(storage)->~T(); },
        [](const Type& type, const void* storage) { return Value::Struct(type, *static_cast<const T*>(storage)); },
        [](void* target) {
            // The test moves the failure from the build to the moment a default is asked for, so a
            // struct without a default constructor can still be registered.
            if constexpr (std::is_default_constructible_v<T>)
                new (target) T{};
            else
                throw Error("the struct {} has no default value", typeid(T).name());
        },
    };
    return &ops;
}

/// What the registry learns of `T` from its C++ class alone.
template <class T>
void SetUpType(TypeRegistrar& registrar) {
    registrar.SetPrimitive(PrimitiveTagOf<T>());
    if constexpr (isObjectClass<T>) {
        // `if constexpr` keeps `CreateInstanceOf` from being instantiated for classes it could not
        // compile for. A class whose default constructor is not public gets no creator either.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            registrar.SetCreate(&CreateInstanceOf<T>);
        }
    } else if constexpr (KindOf<T>() == TypeKind::Struct) {
        registrar.SetStructOps(StructOpsOf<T>());
        if constexpr (std::is_copy_constructible_v<T>) registrar.SetCreateList(&CreateListOf<T>);
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Value> || std::is_same_v<T, Bytes>) {
        // Enums and object classes match none of these branches, so they get no list maker from
        // here.
        registrar.SetCreateList(&CreateListOf<T>);
    }
}

}  // namespace Engine::Detail

namespace Engine {

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    // Any ancestor passes this check, not just the direct base, so a class may skip over an
    // unregistered one in between.
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
    _registrar.SetBase(typeid(B));
    return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Description(std::string_view text) {
    _registrar.SetDescription(text);
    return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Copyable() {
    static_assert(Detail::isObjectClass<T> && !std::is_abstract_v<T> && std::is_copy_constructible_v<T>,
                  "only a concrete object class with a copy constructor can be copied for scripts");
    _registrar.SetCopy(&Detail::CopyInstanceOf<T>);
    return *this;
}

template <class T>
template <class... Args>
TypeBuilder<T>& TypeBuilder<T>::Constructor(Defaults defaults) {
    using R = std::conditional_t<Detail::isObjectClass<T>, Ref<T>, T>;
    // The target is null with size 0 because the thunk carries `T` and `Args` itself. The name and
    // role are those `Factory` uses, so both kinds compete as constructor overloads.
    Detail::AddWith<R, Detail::TypeList<Args...>>(_registrar, "__ctor", MethodRole::Constructor,
                                                  &Detail::InvokeConstructor<T, Args...>,
                                                  &Detail::DirectConstructor<T, Args...>, nullptr, 0, false, &defaults);
    return *this;
}

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Factory(F function, Defaults defaults) {
    // Registered like a static: the function receives only the script's arguments and makes the
    // instance itself.
    Detail::AddStatic(_registrar, "__ctor", MethodRole::Constructor, Detail::Plain(function), &defaults);
    return *this;
}

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string_view name, M T::*member) {
    // The two flags are private, then read-only.
    Detail::AddDataMember(_registrar, name, member, false, false);
    return *this;
}

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::ReadOnly(std::string_view name, M T::*member) {
    Detail::AddDataMember(_registrar, name, member, false, true);
    return *this;
}

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Private(std::string_view name, M T::*member) {
    Detail::AddDataMember(_registrar, name, member, true, false);
    return *this;
}

template <class T>
template <class G, class S>
TypeBuilder<T>& TypeBuilder<T>::Property(std::string_view name, G getter, S setter) {
    // `nullptr` must not go through `Plain`: its type is not a pointer type, so the unary plus
    // there would not compile.
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
        Detail::AddProperty(_registrar, name, Detail::Plain(getter), nullptr, false);
    } else {
        Detail::AddProperty(_registrar, name, Detail::Plain(getter), Detail::Plain(setter), false);
    }
    return *this;
}

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string_view name, F function, Defaults defaults) {
    Detail::AddInstance(_registrar, name, MethodRole::Method, Detail::Plain(function), &defaults);
    return *this;
}

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::ExtensionTakingDestroyed(std::string_view name, F function, Defaults defaults) {
    using Args = typename Detail::Callable<decltype(Detail::Plain(function))>::Args;
    static_assert(std::is_pointer_v<typename Detail::Head<Args>::First>,
                  "an extension that takes a destroyed self takes it by pointer");
    // `TakeDestroyedSelf` is given no name, so it has to follow the registration of the method it
    // is meant for directly.
    Method(name, function, std::move(defaults));
    _registrar.TakeDestroyedSelf();
    return *this;
}

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Static(std::string_view name, F function, Defaults defaults) {
    Detail::AddStatic(_registrar, name, MethodRole::Static, Detail::Plain(function), &defaults);
    return *this;
}

template <class T>
template <class V>
TypeBuilder<T>& TypeBuilder<T>::StaticField(std::string_view name, V* variable) {
    static_assert(!std::is_base_of_v<Object, std::remove_cv_t<V>>, "hold a static object by Ref, not by value");
    FieldDraft draft;
    draft.name = name;
    draft.key = &ConvertOf<V>::Key();
    // Dropping the const lets const and changeable variables of one type share a getter, which
    // only reads non-list values. The setter below is left out for a const variable.
    draft.getter = &Detail::GetVariable<std::remove_cv_t<V>>;
    if constexpr (!std::is_const_v<V>) draft.setter = &Detail::SetVariable<V>;
    // The address of the parameter, since the pointer itself is what gets stored. The variable it
    // points to must live as long as the type is in use.
    draft.target = &variable;
    draft.targetSize = sizeof variable;
    draft.isStatic = true;
    _registrar.AddField(draft);
    return *this;
}

template <class T>
template <class G, class S>
TypeBuilder<T>& TypeBuilder<T>::StaticProperty(std::string_view name, G getter, S setter) {
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
        Detail::AddProperty(_registrar, name, Detail::Plain(getter), nullptr, true);
    } else {
        Detail::AddProperty(_registrar, name, Detail::Plain(getter), Detail::Plain(setter), true);
    }
    return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Constant(std::string_view name, Value value) {
    _registrar.AddConstant(name, std::move(value));
    return *this;
}

template <class T>
template <class G, class S>
TypeBuilder<T>& TypeBuilder<T>::Indexer(G getter, S setter) {
    // An indexer is a pair of instance methods told apart by role. Either may be a member function
    // or a free function taking the object first; no defaults are passed.
    Detail::AddInstance(_registrar, "get_Item", MethodRole::IndexGet, Detail::Plain(getter), nullptr);
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
        Detail::AddInstance(_registrar, "set_Item", MethodRole::IndexSet, Detail::Plain(setter), nullptr);
    }
    return *this;
}

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Operator(std::string_view metamethod, F function) {
    auto plain = Detail::Plain(function);
    // A free function is registered as static here, not as an extension, so both operands arrive
    // as arguments. That allows the bound type on the right: for `2 * v`, a function taking
    // `(float, Vector)` gets 2 and then `v`.
    if constexpr (Detail::Callable<decltype(plain)>::isMember) {
        Detail::AddInstance(_registrar, metamethod, MethodRole::Operator, plain, nullptr);
    } else {
        Detail::AddStatic(_registrar, metamethod, MethodRole::Operator, plain, nullptr);
    }
    return *this;
}

template <class E>
EnumBuilder<E>& EnumBuilder<E>::Item(std::string_view name, E value, std::string_view description) {
    // Widened to 64 bits whatever the enum's underlying type: a signed -1 stays -1 and an unsigned
    // 8-bit 255 stays 255. An unsigned 64-bit value above the signed maximum turns negative.
    _registrar.AddEnumItem(name, static_cast<std::int64_t>(value), description);
    return *this;
}

template <class E>
EnumBuilder<E>& EnumBuilder<E>::Description(std::string_view text) {
    _registrar.SetDescription(text);
    return *this;
}

}  // namespace Engine
