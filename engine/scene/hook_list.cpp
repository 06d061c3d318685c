#include "engine/scene/hook_list.h"

#include "engine/scene/component.h"

namespace Engine {
namespace {

std::vector<HookList*>& lists() {
    static std::vector<HookList*>& all = *new std::vector<HookList*>;
    return all;
}

}  // namespace

HookList::HookList(std::string name, Detector detector) : _name(std::move(name)), _detector(detector) {
    lists().push_back(this);
}

std::span<HookList* const> HookList::all() { return lists(); }

void HookList::Add(Component& component) {
    for (Component::HookSlot& slot : component._hooks) {
        if (slot.list != this || slot.index != Component::notJoined) continue;
        slot.index = _entries.size();
        _entries.push_back(&component);
    }
}

void HookList::Remove(Component& component) {
    for (Component::HookSlot& slot : component._hooks) {
        if (slot.list != this || slot.index == Component::notJoined) continue;
        _entries[slot.index] = nullptr;
        slot.index = Component::notJoined;
        ++_gaps;
    }
    // Gaps close at the next walk, so that removing many costs one pass.
}

void HookList::Compact() {
    std::size_t kept = 0;
    for (Component* component : _entries) {
        if (!component) continue;
        for (Component::HookSlot& slot : component->_hooks) {
            if (slot.list == this) slot.index = kept;
        }
        _entries[kept++] = component;
    }
    _entries.resize(kept);
    _gaps = 0;
}

}  // namespace Engine
