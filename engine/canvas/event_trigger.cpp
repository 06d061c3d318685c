/*
 * Turns one canvas event into the calls attached to its type. The handlers pass their data to
 * `Fire`, which for each matching entry runs the authored calls first and the callbacks added in
 * code after them. `handledEvents` is rebuilt from the entries each time it is asked, so a new
 * entry counts at once.
 */
#include "engine/canvas/event_trigger.h"

#include "engine/base/console.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void InvokePersistentCalls(std::vector<PersistentCall> calls, SceneObject* owner) {
    for (const PersistentCall& call : calls) {
        try {
            SceneObject* target = call.target ? call.target.get() : owner;
            if (target && !call.method.empty()) target->SendMessage(call.method);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
}

// The first entry of a type wins. The reference points at the entry itself, not into the vector,
// so it outlives a growth of `triggers`.
EventTriggerEntry& EventTrigger::Entry(EventTriggerType type) {
    for (const Ref<EventTriggerEntry>& entry : triggers)
        if (entry && entry->eventID == type) return *entry;
    triggers.push_back(MakeRef<EventTriggerEntry>());
    triggers.back()->eventID = type;
    return *triggers.back();
}

void EventTrigger::AddListener(EventTriggerType type, Delegate<void(BaseEventData*)> handler) {
    Entry(type).callback.Add(std::move(handler));
}

unsigned EventTrigger::handledEvents() const {
    unsigned bits = 0;
    for (const Ref<EventTriggerEntry>& entry : triggers)
        if (entry) bits |= Bit(entry->eventID);
    return bits;
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& data) {
    // A snapshot: a callback may change the list.
    const std::vector<Ref<EventTriggerEntry>> entries = triggers;
    // Holds the data through the loop, so a callback that takes and drops a reference is not the
    // last owner.
    Ref<BaseEventData> keep(&data);
    for (const Ref<EventTriggerEntry>& entry : entries) {
        if (!entry || entry->eventID != type) continue;
        InvokePersistentCalls(entry->calls, object());
        entry->callback.Invoke(&data);
    }
}

}  // namespace Engine
