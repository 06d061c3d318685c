/*
 * Keeps a process-wide table of host classes by Java name and routes calls to the functions
 * registered there. The builder fills the table under an exclusive lock; a call looks its function
 * up under a shared lock, copies it, releases the lock and only then runs it. A JavaObject holds
 * just a class name and a state value, so its methods are found by name on each call. JavaClass is
 * the same kind of handle, with its calls sent to the static methods.
 */
#include "engine/device/java_bridge.h"

#include <map>
#include <shared_mutex>

#include "engine/base/error.h"

namespace Engine {
namespace {

// The transparent std::less<> lets find take a string_view without building a std::string for each
// lookup.
template <class T>
using Named = std::map<std::string, T, std::less<>>;

struct HostClass {
    Named<JavaBridge::Method> statics;
    Named<JavaBridge::Field> fields;
    Named<JavaBridge::InstanceMethod> methods;
};

struct Registry {
    std::shared_mutex mutex;
    Named<HostClass> classes;
};

// Made on first use, so it is ready even for registration during static initialisation, and never
// destroyed, so calls late in shutdown still find it.
Registry& registry() {
    static Registry& instance = *new Registry;
    return instance;
}

/// Copies what `pick` finds in the class out of the lock, so that hosts may call the bridge themselves.
template <class Pick>
auto Find(std::string_view className, Pick pick) {
    // The auto return type yields a value and not a reference, so what pick returns is copied
    // before the lock goes. pick itself runs under the lock and must not call back into the
    // bridge.
    Registry& r = registry();
    const std::shared_lock lock(r.mutex);
    const auto found = r.classes.find(className);
    if (found == r.classes.end()) throw Error("no Java class '{}'", className);
    return pick(found->second);
}

}  // namespace

std::string JavaArguments::Name() const {
    return _class.empty() ? std::string(_method) : fmt::format("{}.{}", _class, _method);
}

const Value& JavaArguments::operator[](std::size_t index) const {
    // Indexes count from 0 but messages count from 1: reading args[1] when one value was given
    // reports that argument 2 is missing and 1 were given.
    if (index >= _values.size()) {
        throw Error("{}: argument {} is missing; {} were given", Name(), index + 1, _values.size());
    }
    return _values[index];
}

// The text is returned by reference, so a host that wants it after the call must copy it.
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
    // The kind has to match exactly; an integer 1 is not taken as true.
    if (value.kind() != ValueKind::Bool) {
        throw Error("{}: argument {} should be a boolean, not {}", Name(), index + 1, Value::KindName(value.kind()));
    }
    return value.AsBool();
}

JavaBridge::ClassBuilder& JavaBridge::ClassBuilder::Static(std::string_view name, JavaBridge::Method method) {
    Registry& r = registry();
    const std::unique_lock lock(r.mutex);
    // Indexing by name creates the class again if Clear ran after the builder was made.
    r.classes[_className].statics.insert_or_assign(std::string(name), std::move(method));
    return *this;
}

JavaBridge::ClassBuilder& JavaBridge::ClassBuilder::StaticField(std::string_view name, Field get) {
    Registry& r = registry();
    const std::unique_lock lock(r.mutex);
    r.classes[_className].fields.insert_or_assign(std::string(name), std::move(get));
    return *this;
}

JavaBridge::ClassBuilder& JavaBridge::ClassBuilder::Instance(std::string_view name, InstanceMethod method) {
    Registry& r = registry();
    const std::unique_lock lock(r.mutex);
    r.classes[_className].methods.insert_or_assign(std::string(name), std::move(method));
    return *this;
}

JavaBridge::ClassBuilder JavaBridge::Class(std::string_view className) {
    Registry& r = registry();
    const std::unique_lock lock(r.mutex);
    // An existing class is left as it is, so its members can be registered from several places.
    // The entry exists even before it has members, and HasClass then answers true.
    r.classes.try_emplace(std::string(className));
    return ClassBuilder(std::string(className));
}

Value JavaBridge::CallStatic(std::string_view className, std::string_view method, std::span<const Value> args) {
    const Method callee = Find(className, [&](const HostClass& host) {
        const auto target = host.statics.find(method);
        if (target == host.statics.end())
            throw Error("the Java class '{}' has no static method '{}'", className, method);
        return target->second;
    });
    // No lock is held here, so the host may call or register classes itself. JavaArguments only
    // borrows the names and values, which is enough while the call lasts.
    return callee(JavaArguments(className, method, args));
}

Value JavaBridge::GetStatic(std::string_view className, std::string_view field) {
    const Field get = Find(className, [&](const HostClass& host) {
        const auto target = host.fields.find(field);
        if (target == host.fields.end()) throw Error("the Java class '{}' has no static field '{}'", className, field);
        return target->second;
    });
    // A field is a function run on each read, so its value may differ from one read to the next.
    return get();
}

Value JavaBridge::Call(JavaObject& self, std::string_view method, std::span<const Value> args) {
    // Only the instance methods are searched; a static method of the same name is not found this
    // way.
    const InstanceMethod callee = Find(self.className(), [&](const HostClass& host) {
        const auto target = host.methods.find(method);
        if (target == host.methods.end())
            throw Error("the Java class '{}' has no method '{}'", self.className(), method);
        return target->second;
    });
    return callee(self, JavaArguments(self.className(), method, args));
}

Ref<JavaObject> JavaBridge::NewObject(std::string_view className, Value state) {
    // The JavaObject constructor does not check the name, so the check is made here.
    if (!HasClass(className)) throw Error("no Java class '{}'", className);
    return MakeRef<JavaObject>(std::string(className), std::move(state));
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

Value JavaObject::Call(std::string_view method, std::span<const Value> args) {
    return JavaBridge::Call(*this, method, args);
}

JavaClass::JavaClass(std::string_view className) : JavaObject(std::string(className), {}) {
    if (!JavaBridge::HasClass(className)) throw Error("no Java class '{}'", className);
}

Ref<JavaClass> JavaClass::Open(std::string_view className) {
    // Asking first turns a missing class into a null handle; the constructor would throw.
    if (!JavaBridge::HasClass(className)) return {};
    return MakeRef<JavaClass>(className);
}

Value JavaClass::CallStatic(std::string_view method, std::span<const Value> args) const {
    return JavaBridge::CallStatic(className(), method, args);
}

Value JavaClass::GetStatic(std::string_view field) const { return JavaBridge::GetStatic(className(), field); }

// Overrides the instance call, so code holding a plain JavaObject reference to a class handle
// reaches the static methods.
Value JavaClass::Call(std::string_view method, std::span<const Value> args) { return CallStatic(method, args); }

}  // namespace Engine
