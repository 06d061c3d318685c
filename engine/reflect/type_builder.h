#pragma once

// How a class describes itself, once, for scripts, templates, cloning and JSON. In its folder's bindings.cpp:
//
//     void Billboard::Reflect(Engine::TypeBuilder<Billboard>& type) {
//         type.Base<Engine::Behaviour>()
//             .Field("upright", &Billboard::upright)
//             .Private("_camera", &Billboard::_camera)
//             .Property("target", &Billboard::target, &Billboard::SetTarget)
//             .Method("Face", &Billboard::Face)
//             .Method("Face", &Billboard::FaceAt, Engine::Defaults(0.5f))   // a second overload, one default
//             .Static("Count", &Billboard::Count)
//             .Constant("MAX", 8);
//     }
//
// and in the module's registration function: `registry.Add<Billboard>("Client.Billboard");`
//
// Rules the thunks follow:
// - Parameters: scalars, text (`std::string`, `std::string_view`, `const std::string&`), `Bytes`, enums, registered
//   structs by value or const reference, objects as `T*`, `const T*`, `Ref<T>` or `Handle<T>`, `Value` for anything,
//   `Delegate<Sig>` for callbacks, `Ref<List<T>>`/`Ref<Hashtable>`/... for containers (a plain Lua sequence is accepted
//   as a copy), `Varargs` last for a variable count.
// - A non-const lvalue reference `T&` to a non-object type is an out parameter: it takes no argument and its value
//   follows the result.
// - Results: void, anything a parameter can be, `std::vector<T>` (returned as a new list), `std::optional<T>` (none
//   when empty).
// - A free function whose first parameter is `T&`, `const T&` or `T*` given to `Method` or `Extension` is an
//   extension method: it is called as `object:Name(...)` and joins the overloads of that name.
// Thunks are instantiated per signature, not per member, to keep builds short.

#include <initializer_list>
#include <string_view>

#include "engine/reflect/type.h"

namespace Engine {

/// Trailing default arguments of an overload, last parameters first filled from the end: `Defaults(1, "x")`.
struct Defaults {
    Defaults() = default;
    template <class... V>
    explicit Defaults(V&&... values) : values{Value(std::forward<V>(values))...} {}
    std::vector<Value> values;
};

/// The variable part of a call: every argument from its position on.
using Varargs = std::span<const Value>;

/// Builds a `Type`; only the registry makes one.
class TypeRegistrar;

template <class T>
class TypeBuilder {
public:
    /// The nearest registered base class. Registered before this type.
    template <class B>
    TypeBuilder& Base();
    TypeBuilder& Description(std::string_view text);
    /// A class of plain data: an instance that lives off the heap (a local, a member by value) reaches a script or a
    /// `Value` as a heap copy of itself. For other classes that is an error.
    TypeBuilder& Copyable();

    /// A constructor overload taking `Args`. Classes get `MakeRef<T>(args...)`, structs `T{args...}` or `T(args...)`.
    template <class... Args>
    TypeBuilder& Constructor(Defaults defaults = {});
    /// A constructor overload made by a function returning `T` or `Ref<T>`.
    template <class F>
    TypeBuilder& Factory(F function, Defaults defaults = {});

    /// A public data member, visible to scripts, templates and JSON.
    template <class M>
    TypeBuilder& Field(std::string_view name, M T::*member);
    /// A public data member that scripts may read but not write.
    template <class M>
    TypeBuilder& ReadOnly(std::string_view name, M T::*member);
    /// A private data member: saved and loaded by templates and copied by clone, hidden from scripts.
    template <class M>
    TypeBuilder& Private(std::string_view name, M T::*member);

    /// A property read through `getter` and written through `setter` (none for read-only). Either may be a member
    /// function or a free function taking the object first.
    template <class G, class S = std::nullptr_t>
    TypeBuilder& Property(std::string_view name, G getter, S setter = nullptr);

    /// A method overload: a member function, or a free function taking the object first (an extension).
    template <class F>
    TypeBuilder& Method(std::string_view name, F function, Defaults defaults = {});
    template <class F>
    TypeBuilder& Extension(std::string_view name, F function, Defaults defaults = {}) {
        return Method(name, function, std::move(defaults));
    }
    /// An extension that also runs on a destroyed object, for the few that answer about one or ignore it: its first
    /// parameter is a pointer, and it tests `destroyed()` itself. Every other member raises on a destroyed self.
    template <class F>
    TypeBuilder& ExtensionTakingDestroyed(std::string_view name, F function, Defaults defaults = {});

    /// A static function overload, `Class.Name(...)`.
    template <class F>
    TypeBuilder& Static(std::string_view name, F function, Defaults defaults = {});
    /// A static variable, read and written as `Class.name`.
    template <class V>
    TypeBuilder& StaticField(std::string_view name, V* variable);
    template <class G, class S = std::nullptr_t>
    TypeBuilder& StaticProperty(std::string_view name, G getter, S setter = nullptr);
    TypeBuilder& Constant(std::string_view name, Value value);

    /// `object[key]`; `setter` may be none.
    template <class G, class S = std::nullptr_t>
    TypeBuilder& Indexer(G getter, S setter = nullptr);

    /// A Lua metamethod such as "__add", "__eq", "__tostring", "__len", "__lt", "__le", "__unm", "__mul".
    template <class F>
    TypeBuilder& Operator(std::string_view metamethod, F function);

private:
    friend class Registry;
    explicit TypeBuilder(TypeRegistrar& registrar) : _registrar(registrar) {}
    TypeRegistrar& _registrar;
};

/// Describes an enum: `registry.Enum<AudioType>("Client.AudioType").Item("BGM", AudioType::BGM, "music")`.
template <class E>
class EnumBuilder {
public:
    EnumBuilder& Item(std::string_view name, E value, std::string_view description = {});
    EnumBuilder& Description(std::string_view text);

private:
    friend class Registry;
    explicit EnumBuilder(TypeRegistrar& registrar) : _registrar(registrar) {}
    TypeRegistrar& _registrar;
};

}  // namespace Engine

// The templates above are defined in this file, kept apart so that this header reads as the manual.
#include "engine/reflect/type_builder_impl.h"
