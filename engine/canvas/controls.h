#pragma once

#include "engine/canvas/event_trigger.h"
#include "engine/canvas/graphic.h"

#include <string>

namespace Engine {

class RectTransform;

/// A control that can be made non-interactable, with tints for its `targetGraphic` by state (multiplied into the
/// graphic's own colour, brought up to date every frame). It refuses input while not interactable, not live, or
/// below a canvas group that is not interactable.
class Selectable : public UIBehaviour {
public:
    static void Reflect(TypeBuilder<Selectable>& type);

    Handle<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Interactable, live and allowed by its groups.
    bool IsInteractable() const;
    bool pressed() const { return _pressed; }

    unsigned handledEvents() const override;

protected:
    void OnCreate() override;
    void OnEnable() override { Tint(); }
    void OnLateUpdate() override { Tint(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    /// Sets the target graphic's colour for the current state.
    void Tint();

private:
    bool _interactable = true;
    bool _pressed = false;
};

/// Fires `onClick` (the authored calls, then the added handlers) on a click while interactable.
class Button : public Selectable {
public:
    static void Reflect(TypeBuilder<Button>& type);

    Event<void()> onClick;
    std::vector<PersistentCall> onClickCalls;

    /// Fires the click as a pointer would.
    void Press();

protected:
    void OnPointerClick(PointerEventData& data) override;
};

/// On or off; a click flips it and shows `graphic` only while on.
class Toggle final : public Selectable {
public:
    static void Reflect(TypeBuilder<Toggle>& type);

    Handle<Graphic> graphic;
    Event<void(bool)> onValueChanged;

    bool isOn() const { return _isOn; }
    /// Fires `onValueChanged` when it changes.
    void SetIsOn(bool value);

protected:
    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void Show();
    bool _isOn = true;
};

/// A value between `minValue` and `maxValue`, shown by stretching `fillRect` and placing `handleRect` along the
/// slider's own rectangle from left to right (or bottom to top when `vertical`); pressing and dragging set it.
class Slider final : public Selectable {
public:
    static void Reflect(TypeBuilder<Slider>& type);

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    Event<void(float)> onValueChanged;

    float value() const { return _value; }
    /// Clamped (and rounded when `wholeNumbers`); fires `onValueChanged` when it changes.
    void SetValue(float value);
    /// 0..1 of the range; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    unsigned handledEvents() const override;

protected:
    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void SetFromPointer(const PointerEventData& data);
    void Show();
    float _value = 0;
};

/// A line of text typed while it is selected: a click selects it, typed characters append (a backspace removes the
/// last character), Return ends the edit. `textComponent` shows the text, `placeholder` shows while it is empty.
class InputField final : public Selectable {
public:
    static void Reflect(TypeBuilder<InputField>& type);

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;  ///< 16-bit units; 0 for none.
    Event<void(std::string)> onValueChanged;
    Event<void(std::string)> onEndEdit;

    const std::string& text() const { return _text; }
    /// Cut to `characterLimit`; fires `onValueChanged` when it changes.
    void SetText(std::string text);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    unsigned handledEvents() const override;

protected:
    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;

private:
    void Show();
    std::string _text;
    bool _focused = false;
};

}  // namespace Engine
