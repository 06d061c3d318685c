#include "engine/scene/component.h"

#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/transform.h"

namespace Engine {
// The lists are made on first use; `FindHooks` makes them all before it reads the registered lists. A hook that
// takes arguments is called through `Each`, and its list is made with a detector.
#define ENGINE_HOOK_LIST(function, hook, label, ...)                                 \
    HookList& Component::function() {                                                \
        static HookList& list = *new HookList(label, __VA_ARGS__(&Component::hook)); \
        return list;                                                                 \
    }
#define ENGINE_DETECTED(hook) [](const Component& component) { return Overrides<Component>(component, hook); }
ENGINE_HOOK_LIST(fixedUpdateHooks, OnFixedUpdate, "OnFixedUpdate")
ENGINE_HOOK_LIST(updateHooks, OnUpdate, "OnUpdate")
ENGINE_HOOK_LIST(lateUpdateHooks, OnLateUpdate, "OnLateUpdate")
ENGINE_HOOK_LIST(guiHooks, OnGui, "OnGui")
ENGINE_HOOK_LIST(renderObjectHooks, OnRenderObject, "OnRenderObject")
ENGINE_HOOK_LIST(applicationPauseHooks, OnApplicationPause, "OnApplicationPause", ENGINE_DETECTED)
ENGINE_HOOK_LIST(applicationFocusHooks, OnApplicationFocus, "OnApplicationFocus", ENGINE_DETECTED)
ENGINE_HOOK_LIST(applicationQuitHooks, OnApplicationQuit, "OnApplicationQuit")
#undef ENGINE_DETECTED
#undef ENGINE_HOOK_LIST

namespace {

/// The lists that a class's hooks go on, found once per class: a detector looks into the class's virtual table, and
/// asking every list for every copy of an object adds up.
struct ClassHooks {
    std::size_t listsAsked = 0;  // Lists made later than these are asked when the next instance comes.
    std::vector<HookList*> lists;
    bool wantsStart = false;
};

std::unordered_map<const std::type_info*, ClassHooks>& classHooks() {
    static auto& byClass = *new std::unordered_map<const std::type_info*, ClassHooks>;
    return byClass;
}

}  // namespace

void Component::FindHooks() {
    static const bool builtIn = [] {
        fixedUpdateHooks(), updateHooks(), lateUpdateHooks(), guiHooks(), renderObjectHooks();
        applicationPauseHooks(), applicationFocusHooks(), applicationQuitHooks();
        return true;
    }();
    (void)builtIn;
    const std::span<HookList* const> all = HookList::all();
    ClassHooks& found = classHooks()[&typeid(*this)];
    if (found.listsAsked != all.size()) {
        found.lists.clear();
        for (HookList* list : all) {
            if (list->Wants(*this)) found.lists.push_back(list);
        }
        found.listsAsked = all.size();
        found.wantsStart = Overrides<Component>(*this, &Component::OnStart);
    }
    constexpr std::size_t countLimit = std::numeric_limits<decltype(_hookCount)>::max();
    if (found.lists.size() > countLimit) throw Error("a component class overrides more than {} hooks", countLimit);
    // The new slots are made before the old ones go, so that a failed allocation leaves the component as it was.
    HookSlot* many = found.lists.size() > 1 ? new HookSlot[found.lists.size()] : nullptr;
    if (_hookCount > 1) delete[] _hookSlots.many;
    _hookCount = static_cast<std::uint8_t>(found.lists.size());
    if (many) _hookSlots.many = many;
    std::span<HookSlot> slots = hooks();
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = {found.lists[i], notJoined};
    _wantsStart = found.wantsStart;
}

Component::~Component() {
    if (_hookCount > 1) delete[] _hookSlots.many;
}

void Component::JoinHooks() {
    for (HookSlot& slot : hooks()) slot.list->Add(*this);
}

void Component::LeaveHooks() {
    for (HookSlot& slot : hooks()) slot.list->Remove(*this);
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
