#pragma once

#include "engine/canvas/event_trigger.h"
#include "engine/reflect/delegate.h"

/// Forwards the canvas pointer events to script callbacks, each with the event data. Its click fires on release,
/// at most once per `clickInvertal` real seconds, and never for the release that ends a drag; the canvas's own click
/// goes to the trigger's template entries only.
class UIPointEventTrigger final : public Engine::EventTrigger {
public:
    static void Reflect(Engine::TypeBuilder<UIPointEventTrigger>& type);

    using PointerEvent = Engine::Event<void(Engine::PointerEventData*)>;
    using BaseEvent = Engine::Event<void(Engine::BaseEventData*)>;

    bool isBlockEvent = true;
    bool isBuildIcon = false;
    PointerEvent onPointerClick, onPointerUp, onPointerDown, onPointerEnter, onPointerExit;
    BaseEvent onSelect, onUpdateSelect;
    PointerEvent onBeginDrag, onDrag, onEndDrag;
    float clickInvertal = 0.5f;
    float clickTime = 0;  ///< Real seconds of the last click.

    /// The trigger of the transform's object, added when absent, with both flags set.
    static UIPointEventTrigger* Add(Engine::Transform* transform, bool isBlockEvent, bool isBuildIcon);
    void AddPointerClickEvent(Engine::Delegate<void(Engine::PointerEventData*)> callback);
    void RemovePointerClickEvent(Engine::Delegate<void(Engine::PointerEventData*)> callback);

    unsigned handledEvents() const override;
    /// Calls the handler of `type` as the canvas would; scripts forward events with it.
    void Handle(Engine::EventTriggerType type, Engine::BaseEventData* data);

protected:
    void OnPointerDown(Engine::PointerEventData& data) override { onPointerDown.Invoke(&data); }
    void OnPointerEnter(Engine::PointerEventData& data) override { onPointerEnter.Invoke(&data); }
    void OnPointerExit(Engine::PointerEventData& data) override { onPointerExit.Invoke(&data); }
    void OnSelect(Engine::BaseEventData& data) override { onSelect.Invoke(&data); }
    void OnUpdateSelected(Engine::BaseEventData& data) override { onUpdateSelect.Invoke(&data); }
    void OnBeginDrag(Engine::PointerEventData& data) override { onBeginDrag.Invoke(&data); }
    void OnDrag(Engine::PointerEventData& data) override { onDrag.Invoke(&data); }
    void OnEndDrag(Engine::PointerEventData& data) override { onEndDrag.Invoke(&data); }
    void OnPointerUp(Engine::PointerEventData& data) override;
};

/// Forwards seven canvas events to script delegates, each given the listener's own object; those events no longer
/// reach the trigger's template entries.
class UEventTriggerListener final : public Engine::EventTrigger {
public:
    static void Reflect(Engine::TypeBuilder<UEventTriggerListener>& type);

    using Callback = Engine::Delegate<void(Engine::SceneObject*)>;
    Callback onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

    /// The listener on `object`, added when absent.
    static UEventTriggerListener* Get(Engine::SceneObject* object);

    unsigned handledEvents() const override;

protected:
    void OnPointerClick(Engine::PointerEventData&) override { Call(onClick); }
    void OnPointerDown(Engine::PointerEventData&) override { Call(onDown); }
    void OnPointerEnter(Engine::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(Engine::PointerEventData&) override { Call(onExit); }
    void OnPointerUp(Engine::PointerEventData&) override { Call(onUp); }
    void OnSelect(Engine::BaseEventData&) override { Call(onSelect); }
    void OnUpdateSelected(Engine::BaseEventData&) override { Call(onUpdateSelect); }

private:
    void Call(const Callback& callback);
};
