#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace Engine {
class Registry;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Scenario {

/// What a scenario needs to call every bound member with bad arguments, driven from the registry:
/// the members, an instance to call them on, and a watchdog that ends the run when one call hangs.
struct Sweep {
    static void Reflect(Engine::TypeBuilder<Sweep>& type);

    /// One line per type and member, tab-separated:
    /// "T name kind make" (kind: class, struct, enum, interface...; make: component, create, struct or none),
    /// "M name method static min max", "F name member static writable".
    static std::string Members();
    /// A new instance of the type: a component on a fresh object, a created object, a zeroed struct; none when the
    /// registry cannot make one.
    static Engine::Value Make(const std::string& typeName);
    /// Names the call about to run; a call that takes longer than the watchdog's limit ends the process with its name.
    /// An empty name ends the watch.
    static void Calling(const std::string& what);
};

}  // namespace Scenario
