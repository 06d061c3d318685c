/*
 * Registers each hook list in one shared vector and links components to entries both ways: the
 * entry points to the component, and the component's slot holds the entry's index. Joining,
 * leaving and compacting update both sides together.
 */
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

HookList::HookList(std::string name, Hook hook) : _name(std::move(name)), _hook(hook) { lists().push_back(this); }

bool HookList::Wants(const Component& component) const {
    return _detector ? _detector(component) : Component::Overrides<Component>(component, _hook);
}

// Making another list may reallocate the vector and invalidate this span.
std::span<HookList* const> HookList::all() { return lists(); }

void HookList::Add(Component& component) {
    for (Component::HookSlot& slot : component.hooks()) {
        // A slot already joined is passed over, so adding twice makes one entry.
        if (slot.list != this || slot.index != Component::notJoined) continue;
        slot.index = _entries.size();
        _entries.push_back({&component, _hook ? Component::Resolve(component, _hook) : nullptr});
    }
}

void HookList::Remove(Component& component) {
    for (Component::HookSlot& slot : component.hooks()) {
        if (slot.list != this || slot.index == Component::notJoined) continue;
        // Nulled, not erased: a running walk goes by index, and erasing would shift later entries
        // under it.
        _entries[slot.index].component = nullptr;
        slot.index = Component::notJoined;
        ++_gaps;
    }
    // Gaps close at the next walk, so that removing many costs one pass.
}

void HookList::Compact() {
    std::size_t kept = 0;
    for (const Entry& entry : _entries) {
        if (!entry.component) continue;
        // With [A, null, C], C's slot goes from 2 to 1; a stale index would make `Remove` null the
        // wrong entry.
        for (Component::HookSlot& slot : entry.component->hooks()) {
            if (slot.list == this) slot.index = kept;
        }
        _entries[kept++] = entry;
    }
    _entries.resize(kept);
    _gaps = 0;
}

}  // namespace Engine
