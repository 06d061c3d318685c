#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/console.h"

namespace Engine {

class Component;

/// The components whose class overrides one hook, in the order they became live (active, enabled and started).
///
/// A component that overrides nothing is on no list and costs nothing per frame. Modules add hooks of their own
/// (rendering's will-render, physics' contacts) by making a list with a detector for their own virtual function; a
/// list must exist before the components it should hear are added, so a module makes its lists when it registers.
///
/// A walk goes by index over the entries that were there when it began, so a call may destroy its own component, the
/// next one, its object or its parent, or add components: removed entries read as null and are skipped, and the list
/// closes its gaps once no walk is running. Each call is an error boundary.
///
/// A list made for a hook without arguments keeps, beside each component, the function that its class overrides the
/// hook with, found when it joins. `Run` calls that function straight away, so that a walk over ten thousand
/// components reads the list and not the components' virtual tables; a hook that returns at once for a class-wide
/// reason never touches its component's memory.
class HookList {
public:
    /// Whether the dynamic type of a component overrides the hook.
    using Detector = bool (*)(const Component& component);
    /// A hook of `Component` that takes no arguments.
    using Hook = void (Component::*)();

    HookList(std::string name, Detector detector);
    /// A list for `hook`: the components whose class overrides it.
    HookList(std::string name, Hook hook);
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    /// Every list made so far, in the order they were made.
    static std::span<HookList* const> all();

    const std::string& name() const { return _name; }
    bool Wants(const Component& component) const;
    /// Live entries.
    std::size_t size() const { return _entries.size() - _gaps; }

    /// Calls `call(component)` on each entry, logging what a call throws.
    template <class Call>
    void Each(Call&& call) {
        Walk([&call](const Entry& entry) { call(*entry.component); });
    }
    /// Calls the hook of a list made for one on each entry, logging what a call throws.
    void Run() {
        Walk([](const Entry& entry) { entry.call(entry.component); });
    }

private:
    friend class Component;

    /// The function a class overrides a hook with, called with the component as its object.
    using Call = void (*)(Component* component);
    struct Entry {
        Component* component;  // Null once removed.
        Call call;             // Null on a list made with a detector.
    };

    void Add(Component& component);
    void Remove(Component& component);
    void Compact();
    template <class Visit>
    void Walk(Visit&& visit);

    std::string _name;
    Detector _detector = nullptr;
    Hook _hook = nullptr;
    std::vector<Entry> _entries;
    std::size_t _gaps = 0;
    int _walking = 0;
};

template <class Visit>
void HookList::Walk(Visit&& visit) {
    if (_walking == 0 && _gaps) Compact();
    ++_walking;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = _entries[i];
        if (!entry.component) continue;
        try {
            visit(entry);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
    if (--_walking == 0 && _gaps) Compact();
}

}  // namespace Engine
