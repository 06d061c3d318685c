#pragma once

#include "engine/base/object.h"
#include "engine/reflect/delegate.h"
#include "engine/script/lua_reference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

/// One entry of a widget event list as scripts see it: the callback, the Lua table its binder attached for the
/// scripts to read back, and whether it runs only once. The list holds `handler()`, which stays valid while this
/// object lives.
class WidgetEventDelegate final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<WidgetEventDelegate>& type);

    using Callback = Engine::Delegate<void()>;

    explicit WidgetEventDelegate(Callback callback = nullptr, bool oneShot = false)
        : callback(std::move(callback)), oneShot(oneShot) {}

    Callback callback;
    /// Set by the Lua binder of event lists; the toolkit itself does not read it.
    Engine::Ref<Engine::LuaTable> luaTableObject;
    /// Runs at the first firing only; later firings of its list pass over it.
    bool oneShot = false;

    /// Runs the callback, unless a one-shot delegate has already run; nothing without a callback.
    void Execute();
    /// What an event list holds for this delegate; equal for the same delegate.
    Callback handler() { return Callback(this, &WidgetEventDelegate::Execute); }

private:
    bool _spent = false;
};
