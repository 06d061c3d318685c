#include "engine/scene/component.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/transform.h"

namespace Engine {
// The lists are made on first use; `FindHooks` makes them all before it reads the registered lists.
#define ENGINE_HOOK_LIST(function, hook, label)                                                                   \
    HookList& Component::function() {                                                                             \
        static HookList& list = *new HookList(                                                                    \
            label, [](const Component& component) { return Overrides<Component>(component, &Component::hook); }); \
        return list;                                                                                              \
    }
ENGINE_HOOK_LIST(fixedUpdateHooks, OnFixedUpdate, "OnFixedUpdate")
ENGINE_HOOK_LIST(updateHooks, OnUpdate, "OnUpdate")
ENGINE_HOOK_LIST(lateUpdateHooks, OnLateUpdate, "OnLateUpdate")
ENGINE_HOOK_LIST(guiHooks, OnGui, "OnGui")
ENGINE_HOOK_LIST(renderObjectHooks, OnRenderObject, "OnRenderObject")
ENGINE_HOOK_LIST(applicationPauseHooks, OnApplicationPause, "OnApplicationPause")
ENGINE_HOOK_LIST(applicationFocusHooks, OnApplicationFocus, "OnApplicationFocus")
ENGINE_HOOK_LIST(applicationQuitHooks, OnApplicationQuit, "OnApplicationQuit")
#undef ENGINE_HOOK_LIST

void Component::FindHooks() {
    static const bool builtIn = [] {
        fixedUpdateHooks(), updateHooks(), lateUpdateHooks(), guiHooks(), renderObjectHooks();
        applicationPauseHooks(), applicationFocusHooks(), applicationQuitHooks();
        return true;
    }();
    (void)builtIn;
    // Sized once: growing the slots step by step would cost a component on several lists an allocation a step.
    const std::span<HookList* const> lists = HookList::all();
    const auto wants = [this](const HookList* list) { return list->Wants(*this); };
    _hooks.clear();
    _hooks.reserve(static_cast<std::size_t>(std::count_if(lists.begin(), lists.end(), wants)));
    for (HookList* list : lists) {
        if (wants(list)) _hooks.push_back({list, notJoined});
    }
    _wantsStart = Overrides<Component>(*this, &Component::OnStart);
}

void Component::JoinHooks() {
    for (HookSlot& slot : _hooks) slot.list->Add(*this);
}

void Component::LeaveHooks() {
    for (HookSlot& slot : _hooks) slot.list->Remove(*this);
}

Transform* Component::transform() const { return _object ? &_object->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return _object ? _object->name() : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return _object ? _object->tag() : none;
}

bool Component::CompareTag(std::string_view tag) const { return _object && _object->CompareTag(tag); }

bool Component::ReceiveMessage(std::string_view, const Value&) { return false; }

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!object() || destroyed() || !_created) return;
    if (enabled) {
        if (object()->activeInHierarchy()) Lifecycle::Enable(*this);
    } else {
        Lifecycle::Disable(*this, false);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && object() && object()->activeInHierarchy() && !destroyed();
}

}  // namespace Engine
