/*
 * Lets a script go through the registered types: it can list them with their members, make an
 * instance of one by name, and announce each call before making it. The listing is text in
 * tab-separated rows. The way of making that it prints for a type comes from the same function
 * that `Make` branches on, so the two cannot disagree. Announced calls go to one shared watchdog,
 * whose thread ends the process when a call lasts too long.
 */
#include "tests/support/scenario/sweep.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/reflect/registry.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Scenario {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto hangLimit = std::chrono::seconds(60);  // Generous: sanitized builds are slow.

constexpr std::string_view KindName(Engine::TypeKind kind) {
    switch (kind) {
        case Engine::TypeKind::Primitive:
            return "primitive";
        case Engine::TypeKind::Enum:
            return "enum";
        case Engine::TypeKind::Struct:
            return "struct";
        case Engine::TypeKind::Class:
            return "class";
        case Engine::TypeKind::Static:
            return "static";
    }
    return "class";
}

/// Watches the call that the scenario names; ends the process when one lasts too long, since a hang is a fault.
class Watchdog {
public:
    // Each name restarts the limit, and an empty one puts the watch to rest between calls. The
    // thread starts with the first name that is not empty, so a run that announces nothing has
    // none.
    void Watch(const std::string& what) {
        {
            std::lock_guard lock(_mutex);
            _what = what;
            _since = Clock::now();
        }
        if (!_thread.joinable() && !what.empty()) _thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    }

    ~Watchdog() {
        if (_thread.joinable()) _thread.request_stop();
    }

private:
    void Run(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            // A hang is noticed up to 250 ms after the limit, and the end of the process may wait
            // as long for this thread to see the stop request.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            std::lock_guard lock(_mutex);
            if (!_what.empty() && Clock::now() - _since > hangLimit) {
                std::fprintf(stderr, "sweep: %s did not return in %lld s\n", _what.c_str(),
                             static_cast<long long>(hangLimit.count()));
                std::fflush(stderr);
                // The stuck call still holds its thread, so a normal exit might never finish;
                // `_Exit` skips destructors and exit handlers. It need not flush streams either,
                // hence the flush above.
                std::_Exit(3);
            }
        }
    }

    std::mutex _mutex;
    std::string _what;
    Clock::time_point _since;
    // Declared last and so destroyed first: its destructor joins the loop while the mutex and the
    // name it uses still exist.
    std::jthread _thread;
};

Watchdog& watchdog() {
    static Watchdog instance;
    return instance;
}

std::string_view MakeKind(const Engine::Type& type) {
    const Engine::Type* component = Engine::TypeOf<Engine::Component>();
    if (type.kind() == Engine::TypeKind::Struct) return "struct";
    if (type.kind() != Engine::TypeKind::Class) return "none";
    // Asked before the general case, because a component that can be created would also pass as
    // "create", yet it has to be added to a scene object.
    if (component && type.IsA(*component) && type.canCreate()) return "component";
    return type.canCreate() ? "create" : "none";
}

}  // namespace

void Sweep::Reflect(Engine::TypeBuilder<Sweep>& type) {
    type.Static("Members", &Sweep::Members).Static("Make", &Sweep::Make).Static("Calling", &Sweep::Calling);
}

std::string Sweep::Members() {
    std::string out;
    for (const Engine::Type* type : Engine::Registry::instance().types()) {
        const std::string& name = type->fullName();
        out += fmt::format("T\t{}\t{}\t{}\n", name, KindName(type->kind()), MakeKind(*type));
        for (const Engine::MethodGroup* group : type->methods()) {
            for (const Engine::Method* method : group->overloads()) {
                // Each overload gets a row of its own, so a method with two of them appears twice
                // under one name, with its own argument range each time.
                out += fmt::format("M\t{}\t{}\t{}\t{}\t{}\n", name, group->name(), method->isStatic() ? 1 : 0,
                                   method->minArguments(), method->maxArguments());
            }
        }
        const auto members = [&](std::span<const Engine::Field* const> fields) {
            for (const Engine::Field* field : fields) {
                if (field->isPrivate()) continue;
                out += fmt::format("F\t{}\t{}\t{}\t{}\n", name, field->name(), field->isStatic() ? 1 : 0,
                                   field->canWrite() ? 1 : 0);
            }
        };
        // Fields and properties both come out as F rows, and a script cannot tell them apart.
        members(type->fields());
        members(type->properties());
    }
    return out;
}

Engine::Value Sweep::Make(const std::string& typeName) {
    const Engine::Type* type = Engine::Registry::instance().Find(typeName);
    if (!type) throw Engine::Error("no type {}", typeName);
    const std::string_view kind = MakeKind(*type);
    if (kind == "struct") return type->Construct();
    if (kind == "component") {
        const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("sweep " + type->name());
        return Engine::Value(Engine::Ref<Engine::Object>(object->AddComponent(*type)));
    }
    if (kind == "create") return Engine::Value(type->CreateInstance());
    // A type of kind "none" gives an empty value, while an unknown name throws above.
    return {};
}

void Sweep::Calling(const std::string& what) { watchdog().Watch(what); }

}  // namespace Scenario
