/*
 * Turns pointer, selection and typing events into control state, and shows that state through
 * tints, anchors, text and enabled graphics. The value setters of the toggle, slider and input
 * field share one order: return if nothing changes, store, `Show`, then fire the event, so a
 * listener finds the control already up to date. User input passes `IsInteractable` first, but
 * calling a value setter from code does not.
 */
#include "engine/canvas/controls.h"

#include "engine/base/text16.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace Engine {

namespace {

void DropLast(std::string& text) {
    const std::size_t length = Text16::Length(text);
    // Guarded because the length is unsigned: 0 - 1 would wrap to a huge count.
    if (length > 0) text = Text16::Substring(text, 0, length - 1);
}

}  // namespace

// Selectable

void Selectable::OnCreate() {
    // An assigned target is kept; only an empty one falls back to a graphic on the same object.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // Otherwise the control would show its pressed tint when made interactable again during the
    // same press.
    if (!value) _pressed = false;
    Tint();
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::Of(*object()).interactable;
}

// Listing an event makes this object the nearest taker, so it stops here and does not reach a
// control above, even where the handler is empty, as for `PointerEnter`.
unsigned Selectable::handledEvents() const {
    return Bit(EventTriggerType::PointerDown) | Bit(EventTriggerType::PointerUp) | Bit(EventTriggerType::PointerExit) |
           Bit(EventTriggerType::PointerEnter) | Bit(EventTriggerType::PointerClick) | Bit(EventTriggerType::Select) |
           Bit(EventTriggerType::Deselect);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    Tint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated by `IsInteractable`, so a control disabled in mid-press still lets go.
    _pressed = false;
    Tint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    if (!_pressed) return;
    _pressed = false;
    Tint();
}

void Selectable::Tint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    // Disabled wins over pressed. Groups above can change without telling the control, which is
    // why this also runs in each late update.
    graphic->SetTint(!IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor);
}

// Button

void Button::Press() {
    if (!IsInteractable()) return;
    // A click handler may destroy this button; the reference keeps it alive until both lists have
    // run.
    Ref<Button> keep(this);
    InvokePersistentCalls(onClickCalls, object());
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// Toggle

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    _isOn = value;
    Show();
    onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Show() {
    if (Graphic* shown = graphic.get()) shown->SetEnabled(_isOn);
}

// Slider

unsigned Slider::handledEvents() const {
    return Selectable::handledEvents() | Bit(EventTriggerType::Drag) | Bit(EventTriggerType::InitializePotentialDrag);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Show();
}

float Slider::normalizedValue() const {
    // An empty range would otherwise divide by zero.
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, _value);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue, maxValue, value)); }

void Slider::SetValue(float value) {
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    // With a range of 0 to 10, 12.3 becomes 10; with `wholeNumbers`, 3.6 then becomes 4.
    float clamped = Mathf::Clamp(value, low, high);
    if (wholeNumbers) clamped = std::nearbyint(clamped);
    if (clamped == _value) return;
    _value = clamped;
    Show();
    onValueChanged.Invoke(_value);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data);
}

void Slider::SetFromPointer(const PointerEventData& data) {
    const RectTransform* rect = RectOf(*this);
    if (!rect) return;
    Canvas* canvas = object()->GetComponentInParent<Canvas>();
    Vector2 local;
    Vector3 world;
    // A point that cannot be mapped onto the rectangle's plane leaves the value as it was.
    if (!rect->ScreenPointToLocal(data.position, canvas ? canvas->eventCamera() : nullptr, local, world)) return;
    const Rect r = rect->rect();
    // Measured from the rectangle's own edge, wherever its pivot is: with xMin -100 and width 200,
    // a local x of 50 gives 150 / 200 = 0.75. Dragging past an end is clamped to that end.
    const float along = vertical ? (r.height > 0 ? (local.y - r.yMin()) / r.height : 0)
                                 : (r.width > 0 ? (local.x - r.xMin()) / r.width : 0);
    SetNormalizedValue(Mathf::Clamp01(along));
}

void Slider::Show() {
    const float t = normalizedValue();
    const int axis = vertical ? 1 : 0;
    // Only the far anchor moves, so the fill stretches from its near one; the handle below gets
    // both anchors at `t`, so it travels without stretching.
    if (RectTransform* fill = fillRect.get()) {
        Vector2 high = fill->anchorMax();
        (axis ? high.y : high.x) = t;
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 low = handle->anchorMin(), high = handle->anchorMax();
        (axis ? low.y : low.x) = t;
        (axis ? high.y : high.x) = t;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

// InputField

unsigned InputField::handledEvents() const {
    return Selectable::handledEvents() | Bit(EventTriggerType::UpdateSelected);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::SetText(std::string text) {
    if (characterLimit > 0 && Text16::Length(text) > std::size_t(characterLimit))
        text = Text16::Substring(text, 0, std::size_t(characterLimit));
    // Compared after the cut: with a limit of 3 and "hel" held, setting "hello" changes nothing
    // and fires nothing.
    if (text == _text) return;
    _text = std::move(text);
    Show();
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    _focused = true;
    // Selecting comes back through `OnSelect`, which only sets `_focused` again.
    if (EventSystem::currentSelected() != object()) EventSystem::SetSelected(object());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a handler that deactivates the field again does not fire
    // `onEndEdit` twice. The object stays selected, but typing is ignored until the field is
    // activated again.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(BaseEventData&) {
    if (IsInteractable()) _focused = true;
}
void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!_focused) return;
    Ref<InputField> keep(this);
    // Edits gather in a copy and are set once, so listeners hear of one change per update: "ab"
    // with the input "c\bd" ends as "abd".
    std::string typed = _text;
    for (char byte : Input::inputString()) {
        if (byte == '\b') {
            DropLast(typed);
        } else if (byte == '\n' || byte == '\r') {
            // The text is stored before the edit ends, so `onEndEdit` gets the final text.
            // Characters after the line break are dropped.
            SetText(typed);
            DeactivateInputField();
            return;
        } else {
            typed.push_back(byte);
        }
    }
    // The key counts only when no characters came, so a backspace that also arrives as a character
    // does not delete twice.
    if (Input::GetKeyDown(KeyCode::Backspace) && Input::inputString().empty()) DropLast(typed);
    if (Input::GetKeyDown(KeyCode::Return)) {
        SetText(typed);
        DeactivateInputField();
        return;
    }
    SetText(typed);
}

void InputField::Show() {
    if (Text* shown = textComponent.get()) shown->text = _text;
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(_text.empty());
}

}  // namespace Engine
