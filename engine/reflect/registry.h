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
    State* _state;
};

/// Registers the primitive types, Value, Hashtable, ArrayList, List and Dictionary: the types every module needs.
void RegisterReflectTypes(Registry& registry);

}  // namespace Engine
