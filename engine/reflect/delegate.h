#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

#include "engine/reflect/convert.h"

namespace Engine {

/// What every `Delegate` shares: its identity (target and function), or the Lua function it calls.
class DelegateBase {
public:
    /// False for an empty delegate and for one whose Lua function's VM is closed.
    explicit operator bool() const noexcept { return _script ? _script->live() : _identity.kind != Identity::None; }
    /// The Lua function, when the delegate calls one (it may belong to a closed VM; see `ScriptReference`).
    ScriptReference* script() const noexcept { return _script.get(); }
    /// A Lua function whose VM is closed: the delegate is inert.
    bool dead() const noexcept { return _script && !_script->alive(); }

    /// Same target and same function; delegates made from one Lua function are equal.
    friend bool operator==(const DelegateBase& a, const DelegateBase& b) noexcept;

protected:
    struct Identity {
        enum Kind : std::uint8_t { None, Function, Member, Callable } kind = None;
        const void* target = nullptr;
        alignas(16) unsigned char function[16] = {};
        const void* callable = nullptr;  // The shared callable of a lambda: copies are equal.
    };

    Identity _identity;
    Ref<ScriptReference> _script;
};

namespace Detail {
/// Calls a Lua function for a delegate, giving its first result (none when it returned nothing).
Value CallScript(const ScriptReference& function, std::span<const Value> args);
}  // namespace Detail

template <class Signature>
class Delegate;

/// A callback that C++ or a script provides: `Delegate<void(int)> done = [](int) {};`, a Lua function, or an object
/// and a member function. Calling an empty delegate throws; calling one whose Lua function's VM is closed does
/// nothing and gives the result type's default.
template <class R, class... A>
class Delegate<R(A...)> : public DelegateBase {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    /// A free function: equal to another delegate of the same function.
    Delegate(R (*function)(A...)) {
        if (!function) return;
        _identity.kind = Identity::Function;
        std::memcpy(_identity.function, &function, sizeof function);
        Hold(function);
    }
    /// A member function of `target`: equal to another delegate of the same target and function.
    template <class C>
    Delegate(C* target, R (C::*method)(A...)) {
        static_assert(sizeof method <= sizeof _identity.function);
        _identity.kind = Identity::Member;
        _identity.target = target;
        std::memcpy(_identity.function, &method, sizeof method);
        Hold([target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); });
    }
    /// Any other callable: equal only to its copies.
    template <class F>
        requires(std::is_invocable_r_v<R, F&, A...> && !std::is_convertible_v<F, R (*)(A...)> &&
                 !std::is_base_of_v<DelegateBase, std::remove_cvref_t<F>>)
    Delegate(F callable) {
        Hold(std::move(callable));
        _identity.kind = Identity::Callable;
        _identity.callable = _callable.get();
    }
    template <class F>
        requires(std::is_convertible_v<F, R (*)(A...)> && !std::is_same_v<std::remove_cvref_t<F>, R (*)(A...)> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t>)
    Delegate(F callable) : Delegate(static_cast<R (*)(A...)>(callable)) {}
    /// A Lua function (or none).
    explicit Delegate(Ref<ScriptReference> function) {
        if (function && !function->IsFunction()) throw Error("a delegate needs a Lua function, got a table");
        _script = std::move(function);
    }

    R operator()(A... args) const { return Invoke(std::forward<A>(args)...); }
    R Invoke(A... args) const {
        if (_script) [[unlikely]]
            return InvokeScript(std::forward<A>(args)...);
        if (!_thunk) throw Error("the delegate is empty");
        return _thunk(_callable.get(), std::forward<A>(args)...);
    }

private:
    // A C++ callable is held once and shared by copies; `_thunk` knows its type, so a call is one indirect jump.
    using Thunk = R (*)(void* callable, A... args);

    template <class F>
    void Hold(F callable) {
        _callable = std::make_shared<F>(std::move(callable));
        _thunk = [](void* held, A... args) -> R { return (*static_cast<F*>(held))(std::forward<A>(args)...); };
    }

    [[gnu::noinline]] R InvokeScript(A... args) const {
        if (!_script->live()) {
            if constexpr (std::is_default_constructible_v<R>)
                return R();
            else
                throw Error("the delegate's Lua function belongs to a closed VM");
        }
        const Value values[] = {Value(), ToValue(args)...};
        Value result = Detail::CallScript(*_script, std::span<const Value>(values).subspan(1));
        if constexpr (!std::is_void_v<R>)
            return FromValue<R>(result);
        else
            return;
    }

    std::shared_ptr<void> _callable;
    Thunk _thunk = nullptr;
};

template <class R, class... A>
struct Convert<Delegate<R(A...)>> {
    static const std::type_info& Key() { return typeid(DelegateBase); }
    /// A Lua function or none.
    static Delegate<R(A...)> From(const Value& value) {
        if (value.IsNone()) return {};
        if (value.kind() != ValueKind::LuaFunction) Detail::ThrowConvert("function", value);
        return Delegate<R(A...)>(Ref<ScriptReference>(value.AsScript()));
    }
    /// The Lua function of a delegate that has one; none for a C++ delegate, which scripts cannot call.
    static Value To(const Delegate<R(A...)>& value) {
        return value.script() ? Value(Ref<ScriptReference>(value.script())) : Value();
    }
};

}  // namespace Engine
