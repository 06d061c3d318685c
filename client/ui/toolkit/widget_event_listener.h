#pragma once

#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/base/value.h"
#include "engine/input/key_code.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

/// Hands every event of its object to script handlers. Each event has the toolkit's handler (`onClick`, given the
/// object and the event's value) and an added one (`addClick`, given `delegateObject` first); when the added one is
/// set only it runs. Events other than the drags need an enabled hit box on the object when `needsActiveCollider`.
class WidgetEventListener final : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetEventListener>& type);

    using Object = Engine::SceneObject;
    template <class... A>
    using Handler = Engine::Delegate<void(Object*, A...)>;
    template <class... A>
    using Added = Engine::Delegate<void(Engine::Value, Object*, A...)>;

    Engine::Value parameter;
    Engine::Value delegateObject;
    bool needsActiveCollider = true;

    Handler<> onChange, onSubmit, onClick, onDoubleClick, onDragStart, onDragOver, onDragOut, onDragEnd;
    Handler<bool> onHover, onPress, onSelect, onTooltip;
    Handler<float> onScroll;
    Handler<Engine::Vector2> onDrag;
    Handler<Object*> onDrop;
    Handler<Engine::KeyCode> onKey;
    Added<> addChange, addSubmit, addClick, addDoubleClick, addDragStart, addDragOver, addDragOut, addDragEnd;
    Added<bool> addHover, addPress, addSelect, addTooltip;
    Added<float> addScroll;
    Added<Engine::Vector2> addDrag;
    Added<Object*> addDrop;
    Added<Engine::KeyCode> addKey;

    /// The object's listener, added when it has none.
    static WidgetEventListener* Get(Object* object);
    /// The same, with `delegateObject` set to `value`.
    static WidgetEventListener* Add(Object* object, const Engine::Value& value);
    /// Forgets all 32 handlers, `parameter` and `delegateObject`.
    void Clear();

    void OnSubmit() { Fire(addSubmit, onSubmit, true); }
    void OnChange() { Fire(addChange, onChange, true); }
    void OnClick() override { Fire(addClick, onClick, true); }
    void OnDoubleClick() override { Fire(addDoubleClick, onDoubleClick, true); }
    void OnHover(bool over) override { Fire(addHover, onHover, true, over); }
    void OnPress(bool pressed) override { Fire(addPress, onPress, true, pressed); }
    void OnSelect(bool selected) override { Fire(addSelect, onSelect, true, selected); }
    void OnScroll(float delta) override { Fire(addScroll, onScroll, true, delta); }
    void OnDragStart() override { Fire(addDragStart, onDragStart, false); }
    void OnDrag(Engine::Vector2 delta) override { Fire(addDrag, onDrag, false, delta); }
    void OnDragOver(Object*) override { Fire(addDragOver, onDragOver, true); }
    void OnDragOut(Object*) override { Fire(addDragOut, onDragOut, true); }
    void OnDragEnd() override { Fire(addDragEnd, onDragEnd, false); }
    void OnDrop(Object* dropped) override { Fire(addDrop, onDrop, true, dropped); }
    void OnKey(Engine::KeyCode key) override { Fire(addKey, onKey, true, key); }
    void OnTooltip(bool show) override { Fire(addTooltip, onTooltip, true, show); }

protected:
    void OnDestroy() override;

private:
    bool ColliderAllows() const;
    template <class... A>
    void Fire(const Added<A...>& added, const Handler<A...>& handler, bool needsCollider, A... args) {
        if (needsCollider && !ColliderAllows()) return;
        if (added)
            added(delegateObject, object(), args...);
        else if (handler)
            handler(object(), args...);
    }
};
