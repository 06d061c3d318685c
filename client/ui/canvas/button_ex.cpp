/*
 * Tells short, long and double presses apart by timing what happens between pointer events.
 * Pointer down starts the timer, OnUpdate watches it for a long press, and release or exit ends
 * the watch. A long press that has fired mutes the click of that press, until the next pointer
 * down clears the flag.
 */
#include "client/ui/canvas/button_ex.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

using namespace Engine;

unsigned ButtonEx::handledEvents() const { return Button::handledEvents(); }

void ButtonEx::OnPointerDown(PointerEventData& data) {
    Button::OnPointerDown(data);
    my_curPointDownTime = Time::time();
    my_shortPressPos = data.position;
    my_longPressTrigger = false;
    my_isStartPress = true;
    onPointerDown.Invoke();
}

void ButtonEx::OnUpdate() {
    if (!my_isStartPress || my_longPressTrigger) return;
    if (Time::time() > my_curPointDownTime + my_longPressTime) {
        my_isStartPress = false;
        my_longPressTrigger = true;
        onLongPress.Invoke();
    }
}

void ButtonEx::OnPointerUp(PointerEventData& data) {
    Ref<ButtonEx> keep(this);
    Button::OnPointerUp(data);
    my_isStartPress = false;
    onPointerUp.Invoke();
    if (Time::time() < my_curPointDownTime + my_shortPressTime &&
        (data.position - my_shortPressPos).sqrMagnitude() < 1e-10f)
        onShortPress.Invoke();
}

void ButtonEx::OnPointerExit(PointerEventData& data) {
    Button::OnPointerExit(data);
    my_isStartPress = false;
}

void ButtonEx::OnPointerClick(PointerEventData&) {
    if (!object() || !object()->activeInHierarchy() || !IsInteractable() || my_longPressTrigger) return;
    Ref<ButtonEx> keep(this);
    const float now = Time::time();
    // Clicks at 5 and 5.5 s make a double click, and the reset to 0 lets a third at 5.8 s count as
    // a new first click.
    if (my_curClickTime != 0 && now < my_curClickTime + m_doubleClickTime && !onDoubleClickCalls.empty()) {
        my_curClickTime = 0;
        InvokePersistentCalls(onDoubleClickCalls, object());
        onDoubleClick.Invoke();
    } else {
        my_curClickTime = now;
        Press();
    }
}
