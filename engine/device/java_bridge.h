#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/base/value.h"

namespace Engine {

template <class T>
class TypeBuilder;
class JavaObject;

/// The arguments of a host method, read with checks: a missing argument or one of another kind throws an `Error`
/// naming the method and the argument.
class JavaArguments {
public:
    JavaArguments(std::string_view method, std::span<const Value> values) : _method(method), _values(values) {}
    /// For a call of `className.method`; the name is only put together for an error.
    JavaArguments(std::string_view className, std::string_view method, std::span<const Value> values)
        : _class(className), _method(method), _values(values) {}

    std::size_t size() const { return _values.size(); }
    const Value& operator[](std::size_t index) const;
    const std::string& Text(std::size_t index) const;
    std::int64_t Integer(std::size_t index) const;
    bool Bool(std::size_t index) const;

private:
    std::string Name() const;

    std::string_view _class;
    std::string_view _method;
    std::span<const Value> _values;
};

/// Host classes that stand in for the device's Java side, called by the Java class name as the scripts spell it
/// ("com.example.Device", "getId"). A class has static methods, static fields and instance methods; a host method
/// takes boxed arguments and returns a boxed result (none for void, a `JavaObject` for an object).
///
/// Hosts register at start, before calls begin; calls may come from any thread after that.
///
///     JavaBridge::Class("com.example.Files").Static("copy", [](const JavaArguments& args) {
///         return Value(CopyFile(args.Text(0), args.Text(1)));
///     });
class JavaBridge {
public:
    using Method = std::function<Value(const JavaArguments& args)>;
    using Field = std::function<Value()>;
    /// An instance method; `self` carries the state its host gave it (`JavaObject::state`).
    using InstanceMethod = std::function<Value(JavaObject& self, const JavaArguments& args)>;

    class ClassBuilder {
    public:
        /// Adds or replaces the static method `name`.
        ClassBuilder& Static(std::string_view name, Method method);
        /// Adds or replaces the static field `name`, read through `get`.
        ClassBuilder& StaticField(std::string_view name, Field get);
        /// Adds or replaces the instance method `name`.
        ClassBuilder& Instance(std::string_view name, InstanceMethod method);

    private:
        friend class JavaBridge;
        explicit ClassBuilder(std::string className) : _className(std::move(className)) {}
        std::string _className;
    };

    /// The host class `className`, made on first use.
    static ClassBuilder Class(std::string_view className);

    /// Calls a static method. An unknown class or method throws an `Error` naming it; so does the method itself.
    static Value CallStatic(std::string_view className, std::string_view method, std::span<const Value> args = {});
    /// Reads a static field; an unknown class or field throws.
    static Value GetStatic(std::string_view className, std::string_view field);
    /// Calls an instance method of `self`'s class; an unknown method throws.
    static Value Call(JavaObject& self, std::string_view method, std::span<const Value> args = {});
    /// A new object of the host class `className` carrying `state`; an unknown class throws.
    static Ref<JavaObject> NewObject(std::string_view className, Value state = {});

    static bool HasClass(std::string_view className);
    /// Forgets every host class.
    static void Clear();
};

/// A handle to an object on the Java side: calls go by method name to its host class. Lua:
/// `object:Call("name", ...)`, `object.className`.
class JavaObject : public Object {
public:
    static void Reflect(TypeBuilder<JavaObject>& type);

    /// Hosts make objects through `JavaBridge::NewObject`.
    JavaObject(std::string className, Value state) : _className(std::move(className)), _state(std::move(state)) {}

    const std::string& className() const { return _className; }
    /// What the host keeps with this object.
    const Value& state() const { return _state; }
    /// For hosts whose objects are filled in by a call, as a rectangle is.
    void SetState(Value state) { _state = std::move(state); }

    /// Calls an instance method; for a class handle, the static method of that name.
    virtual Value Call(std::string_view method, std::span<const Value> args = {});

private:
    std::string _className;
    Value _state;
};

/// A handle to a Java class. Opening a class the device does not have throws, as the device does; callers that
/// may run without it catch and leave their handle unset. Lua: `Engine.JavaClass("com.example.Device")`,
/// `cls:CallStatic("getId")`, `cls:GetStatic("current")`.
class JavaClass final : public JavaObject {
public:
    static void Reflect(TypeBuilder<JavaClass>& type);

    explicit JavaClass(std::string_view className);
    /// The class handle, or null when the device has no such class.
    static Ref<JavaClass> Open(std::string_view className);

    Value CallStatic(std::string_view method, std::span<const Value> args = {}) const;
    Value GetStatic(std::string_view field) const;
    Value Call(std::string_view method, std::span<const Value> args = {}) override;
};

}  // namespace Engine
