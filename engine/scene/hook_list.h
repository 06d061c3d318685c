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
class HookList {
public:
    /// Whether the dynamic type of a component overrides the hook.
    using Detector = bool (*)(const Component& component);

    HookList(std::string name, Detector detector);
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    /// Every list made so far, in the order they were made.
    static std::span<HookList* const> all();

    const std::string& name() const { return _name; }
    bool Wants(const Component& component) const { return _detector(component); }
    /// Live entries.
    std::size_t size() const { return _entries.size() - _gaps; }

    /// Calls `call(component)` on each entry, logging what a call throws.
    template <class Call>
    void Each(Call&& call);

private:
    friend class Component;

    void Add(Component& component);
    void Remove(Component& component);
    void Compact();

    std::string _name;
    Detector _detector;
    std::vector<Component*> _entries;
    std::size_t _gaps = 0;
    int _walking = 0;
};

template <class Call>
void HookList::Each(Call&& call) {
    if (_walking == 0 && _gaps) Compact();
    ++_walking;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _entries[i];
        if (!component) continue;
        try {
            call(*component);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
    if (--_walking == 0 && _gaps) Compact();
}

}  // namespace Engine
