/*
 * These functions support the singletons: they hold the slot of the root component, name the
 * objects made for component singletons and create the one CSUpdateManager.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "client/core/singleton/behaviour_singleton.h"
#include "client/core/singleton/singleton.h"
#include "engine/reflect/type.h"

namespace GameFrameWork {

Engine::Handle<Engine::Component>& SingletonRoot() {
    // Built on the first call, so code that runs during static initialisation can use it too.
    static Engine::Handle<Engine::Component> root;
    return root;
}

std::string ShortClassName(const std::type_info& type, const Engine::Type* registered) {
    if (registered) return registered->name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? demangled.get() : type.name();
    const std::size_t last = name.rfind("::");
    // The 2 skips the separator itself: "GameFrameWork::Timer" gives "Timer", and a name without a
    // separator is returned whole.
    return last == std::string::npos ? name : name.substr(last + 2);
}

CSUpdateManager& CSUpdateManager::instance() {
    static CSUpdateManager* const manager = [] {
        auto* made = new CSUpdateManager;
        made->Retain();  // Scripts never free it.
        return made;
    }();
    return *manager;
}

}  // namespace GameFrameWork
