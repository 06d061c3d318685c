#pragma once

#include "engine/canvas/event_data.h"
#include "engine/reflect/event.h"

#include <string>
#include <vector>

namespace Engine {

/// A call set up in a template: `method` sent as a message to `target` (to the owner's object when null) when
/// the event it belongs to fires.
struct PersistentCall {
    static void Reflect(TypeBuilder<PersistentCall>& type);

    Handle<SceneObject> target;
    std::string method;
};

/// Runs each call in order; a failing one is logged and the rest still run. It walks its own copy: a call may change
/// the list it came from (a script adding to `onClickCalls`), or destroy its owner.
void InvokePersistentCalls(std::vector<PersistentCall> calls, SceneObject* owner);

/// One kind of event of an `EventTrigger` and what it calls.
class EventTriggerEntry final : public Object {
public:
    static void Reflect(TypeBuilder<EventTriggerEntry>& type);

    EventTriggerType eventID = EventTriggerType::PointerClick;
    std::vector<PersistentCall> calls;     ///< Authored.
    Event<void(BaseEventData*)> callback;  ///< Added by code or scripts.
};

/// Takes every canvas-UI event whose type one of its entries names, and fires those entries.
class EventTrigger : public UIBehaviour {
public:
    static void Reflect(TypeBuilder<EventTrigger>& type);

    std::vector<Ref<EventTriggerEntry>> triggers;

    /// The entry of `type`, made when there is none.
    EventTriggerEntry& Entry(EventTriggerType type);
    /// Adds `handler` to the entry of `type`.
    void AddListener(EventTriggerType type, Delegate<void(BaseEventData*)> handler);

    unsigned handledEvents() const override;

protected:
    /// Fires the entries of `type`.
    void Fire(EventTriggerType type, BaseEventData& data);

    void OnPointerEnter(PointerEventData& data) override { Fire(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Fire(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Fire(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Fire(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Fire(EventTriggerType::PointerClick, data); }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        Fire(EventTriggerType::InitializePotentialDrag, data);
    }
    void OnBeginDrag(PointerEventData& data) override { Fire(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Fire(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Fire(EventTriggerType::EndDrag, data); }
    void OnDrop(PointerEventData& data) override { Fire(EventTriggerType::Drop, data); }
    void OnScroll(PointerEventData& data) override { Fire(EventTriggerType::Scroll, data); }
    void OnSelect(BaseEventData& data) override { Fire(EventTriggerType::Select, data); }
    void OnDeselect(BaseEventData& data) override { Fire(EventTriggerType::Deselect, data); }
    void OnUpdateSelected(BaseEventData& data) override { Fire(EventTriggerType::UpdateSelected, data); }
    void OnSubmit(BaseEventData& data) override { Fire(EventTriggerType::Submit, data); }
    void OnCancel(BaseEventData& data) override { Fire(EventTriggerType::Cancel, data); }
};

}  // namespace Engine
