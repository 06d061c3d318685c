#pragma once

#include "engine/base/value.h"
#include "engine/reflect/type.h"

struct lua_State;

namespace Engine {

namespace Detail {
struct VMState;
}

/// A Lua table or function held from C++. It keeps the Lua value alive while it lives. Once its VM is closed it is
/// inert: reads give none, writes and calls do nothing, and it pushes as nil (see `ScriptReference`).
class LuaReference : public ScriptReference {
public:
    ~LuaReference() override;

    bool IsFunction() const override { return _function; }
    bool alive() const override;
    bool Equals(const ScriptReference& other) const override;
    std::size_t Hash() const override;

    /// Raw access: no metamethods run. Keys and values convert as they do for a bound call.
    Value Get(const Value& key) const override;
    void Set(const Value& key, const Value& value) override;
    std::int64_t Length() const override;
    void ForEach(const std::function<void(const Value& key, const Value& value)>& visit) const override;
    /// A protected call with the VM's message handler; a Lua error comes back as an `Error`.
    std::vector<Value> Call(std::span<const Value> args) const override;

    /// Pushes the value onto `L`, which must be a thread of the same VM; nil once its VM is closed.
    void Push(lua_State* L) const;
    /// Makes a reference to the value at `index` of `L` (a table or a function).
    static Ref<LuaReference> Make(lua_State* L, int index);

protected:
    LuaReference(Ref<Detail::VMState> vm, int ref, const void* identity, bool function);

private:
    /// The VM's main thread, or null (after one warning) once it is closed.
    lua_State* Live() const;

    Ref<Detail::VMState> _vm;
    int _ref;
    const void* _identity;  // The Lua value's address: stable while the reference keeps it alive.
    bool _function;
};

/// A reference to a Lua table: `Ref<LuaTable>` as a parameter takes a table.
class LuaTable final : public LuaReference {
public:
    static constexpr PrimitiveTag primitiveTag = PrimitiveTag::LuaTable;
    static constexpr const char* expectedName = "table";
    using LuaReference::LuaReference;
};

/// A reference to a Lua function: `Ref<LuaFunction>` as a parameter takes a function.
class LuaFunction final : public LuaReference {
public:
    static constexpr PrimitiveTag primitiveTag = PrimitiveTag::LuaFunction;
    static constexpr const char* expectedName = "function";
    using LuaReference::LuaReference;
};

}  // namespace Engine
