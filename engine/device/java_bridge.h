#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace Engine {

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

/// Static methods of host classes, called by the Java class name as the scripts spell it
/// ("com.example.Device", "getId"). A host method takes boxed arguments and returns a boxed result (none for void).
///
/// Hosts register at start, before calls begin; calls may come from any thread after that.
///
///     JavaBridge::Class("com.example.Files").Static("copy", [](const JavaArguments& args) {
///         return Value(CopyFile(args.Text(0), args.Text(1)));
///     });
class JavaBridge {
public:
    using Method = std::function<Value(const JavaArguments& args)>;

    class ClassBuilder {
    public:
        /// Adds or replaces the method `name`.
        ClassBuilder& Static(std::string_view name, Method method);

    private:
        friend class JavaBridge;
        explicit ClassBuilder(std::string className) : _className(std::move(className)) {}
        std::string _className;
    };

    /// The host class `className`, made on first use.
    static ClassBuilder Class(std::string_view className);

    /// Calls a static method. An unknown class or method throws an `Error` naming it; so does the method itself.
    static Value CallStatic(std::string_view className, std::string_view method, std::span<const Value> args = {});

    static bool HasClass(std::string_view className);
    /// Forgets every host class.
    static void Clear();
};

}  // namespace Engine
