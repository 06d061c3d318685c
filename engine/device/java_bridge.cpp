#include "engine/device/java_bridge.h"

#include <map>
#include <shared_mutex>

#include "engine/base/error.h"

namespace Engine {
namespace {

using Methods = std::map<std::string, JavaBridge::Method, std::less<>>;

struct Registry {
    std::shared_mutex mutex;
    std::map<std::string, Methods, std::less<>> classes;
};

Registry& registry() {
    static Registry& instance = *new Registry;
    return instance;
}

}  // namespace

std::string JavaArguments::Name() const {
    return _class.empty() ? std::string(_method) : fmt::format("{}.{}", _class, _method);
}

const Value& JavaArguments::operator[](std::size_t index) const {
    if (index >= _values.size()) {
        throw Error("{}: argument {} is missing; {} were given", Name(), index + 1, _values.size());
    }
    return _values[index];
}

const std::string& JavaArguments::Text(std::size_t index) const {
    const Value& value = (*this)[index];
    if (!value.TextIf()) {
        throw Error("{}: argument {} should be text, not {}", Name(), index + 1, Value::KindName(value.kind()));
    }
    return *value.TextIf();
}

std::int64_t JavaArguments::Integer(std::size_t index) const {
    const Value& value = (*this)[index];
    if (!value.IsInteger()) {
        throw Error("{}: argument {} should be an integer, not {}", Name(), index + 1, Value::KindName(value.kind()));
    }
    return value.AsInt64();
}

bool JavaArguments::Bool(std::size_t index) const {
    const Value& value = (*this)[index];
    if (value.kind() != ValueKind::Bool) {
        throw Error("{}: argument {} should be a boolean, not {}", Name(), index + 1, Value::KindName(value.kind()));
    }
    return value.AsBool();
}

JavaBridge::ClassBuilder& JavaBridge::ClassBuilder::Static(std::string_view name, Method method) {
    Registry& r = registry();
    const std::unique_lock lock(r.mutex);
    r.classes[_className].insert_or_assign(std::string(name), std::move(method));
    return *this;
}

JavaBridge::ClassBuilder JavaBridge::Class(std::string_view className) {
    Registry& r = registry();
    const std::unique_lock lock(r.mutex);
    r.classes.try_emplace(std::string(className));
    return ClassBuilder(std::string(className));
}

Value JavaBridge::CallStatic(std::string_view className, std::string_view method, std::span<const Value> args) {
    Method callee;
    {
        Registry& r = registry();
        const std::shared_lock lock(r.mutex);
        const auto found = r.classes.find(className);
        if (found == r.classes.end()) throw Error("no Java class '{}'", className);
        const auto target = found->second.find(method);
        if (target == found->second.end())
            throw Error("the Java class '{}' has no static method '{}'", className, method);
        callee = target->second;
    }
    return callee(JavaArguments(className, method, args));
}

bool JavaBridge::HasClass(std::string_view className) {
    Registry& r = registry();
    const std::shared_lock lock(r.mutex);
    return r.classes.find(className) != r.classes.end();
}

void JavaBridge::Clear() {
    Registry& r = registry();
    const std::unique_lock lock(r.mutex);
    r.classes.clear();
}

}  // namespace Engine
