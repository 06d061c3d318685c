#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/reflect/type.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

/// Every registered type of the process. Modules register their types explicitly, from their registration function
/// (`RegisterSceneTypes(registry)` ...), never from static initialisers; once `Seal` has run the registry is
/// read-only and may be read from any thread.
class Registry {
public:
    /// The process's registry.
    static Registry& instance();

    /// Registers `T` under its full name ("Engine.Vector3", "Client.GameFrameWork.LuaManager") and runs
    /// `T::Reflect`. Registering the same type again returns it unchanged; another type under a taken name throws.
    template <class T>
    const Type& Add(std::string_view fullName);
    /// Registers `T` with a description given here instead of by `T::Reflect` (for types we cannot add a member to).
    template <class T, class Describe>
    const Type& Add(std::string_view fullName, Describe&& describe);
    template <class E>
    EnumBuilder<E> Enum(std::string_view fullName);
    /// Adds members to a registered type from outside its class: extension helpers of another module.
    template <class T, class Describe>
    const Type& Extend(Describe&& describe);

    const Type* Find(std::string_view fullName) const;
    const Type* Find(const std::type_info& cppType) const;
    /// Every type, in the order of registration.
    std::span<const Type* const> types() const;

    /// Ends registration: resolves nesting from the names and builds the inherited member lists.
    void Seal();
    bool sealed() const;

private:
    Registry();
    friend class TypeRegistrar;
    struct State;

    TypeRegistrar& Begin(std::string_view fullName, const std::type_info& cppType, TypeKind kind);
    TypeRegistrar& Reopen(const Type& type);
    const Type& Finish(TypeRegistrar& registrar);
    /// The type of `cppType` when it was registered under `fullName` already; throws for a clash.
    const Type* Existing(std::string_view fullName, const std::type_info& cppType) const;

    State* _state;
};

/// Registers the primitive types, Value, Hashtable, ArrayList, List and Dictionary: the types every module needs.
/// Registering them twice does nothing.
void RegisterReflectTypes(Registry& registry);

template <class T>
const Type& Registry::Add(std::string_view fullName) {
    return Add<T>(fullName, [](TypeBuilder<T>& type) { T::Reflect(type); });
}

template <class T, class Describe>
const Type& Registry::Add(std::string_view fullName, Describe&& describe) {
    if (const Type* existing = Existing(fullName, typeid(T))) return *existing;
    TypeRegistrar& registrar = Begin(fullName, typeid(T), Detail::KindOf<T>());
    Detail::typeSlot<T> = &registrar.type();
    Detail::SetUpType<T>(registrar);
    if constexpr (std::is_class_v<T>) {
        TypeBuilder<T> builder(registrar);
        describe(builder);
    }
    return Finish(registrar);
}

template <class E>
EnumBuilder<E> Registry::Enum(std::string_view fullName) {
    static_assert(std::is_enum_v<E>, "not an enum");
    if (const Type* existing = Existing(fullName, typeid(E))) return EnumBuilder<E>(Reopen(*existing));
    TypeRegistrar& registrar = Begin(fullName, typeid(E), TypeKind::Enum);
    Detail::typeSlot<E> = &registrar.type();
    Detail::SetUpType<E>(registrar);
    Finish(registrar);
    return EnumBuilder<E>(registrar);
}

template <class T, class Describe>
const Type& Registry::Extend(Describe&& describe) {
    const Type* type = TypeOf<T>();
    if (!type) throw Error("cannot extend the unregistered class {}", typeid(T).name());
    TypeRegistrar& registrar = Reopen(*type);
    TypeBuilder<T> builder(registrar);
    describe(builder);
    return *type;
}

}  // namespace Engine
