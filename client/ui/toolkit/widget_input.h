#pragma once

#include "client/ui/toolkit/widget_event_receiver.h"
#include "client/ui/toolkit/widget_text.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

#include <string>

class WidgetLabel;
class WidgetElement;

/// A text field over a label: selected by a press, it takes typed text at the caret, moves the caret with the arrow
/// keys (extending a selection with shift), deletes with backspace and delete, and submits with return. Lengths
/// and the caret count 16-bit units.
class WidgetInput final : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetInput>& type);

    enum class InputType : std::int32_t { Standard, Password };

    Engine::Handle<WidgetLabel> label;
    std::string defaultText;
    InputType inputType = InputType::Standard;
    int characterLimit = 0;  ///< 0 for none.
    Engine::Event<void()> onSubmit, onChange;
    /// Runs when the on-screen keyboard is confirmed.
    Engine::Event<void()> onKeyboardEnter;
    /// The display text before right-to-left conversion.
    std::string transBefoStr;

    const std::string& value() const { return _value; }
    void SetValue(const std::string& text);
    bool isSelected() const;
    /// The input being edited, or whose events run.
    static WidgetInput* current() { return _current; }
    /// The input that holds the selection (the keyboard's focus), or null.
    static WidgetInput* selection() { return _current && _current->_selected ? _current : nullptr; }

    /// Caret and selection, in 16-bit units of the value.
    int cursorPosition() const { return _caret; }
    void SetCursorPosition(int position);
    int selectionStart() const { return std::min(_anchor, _caret); }
    int selectionEnd() const { return std::max(_anchor, _caret); }
    std::string selectedText() const;
    /// Replaces the selection (or inserts at the caret).
    void Insert(const std::string& text);
    void Submit();
    /// The native keyboard's confirm: runs `onKeyboardEnter` (making this input current while it runs when none is).
    void KeyBoardEnter();
    /// The label's alignment as the input sets it: Left without a label, the label's reading under right-to-left.
    WidgetText::Alignment _mAlignment() const;
    WidgetText::Alignment alignment = WidgetText::Alignment::Left;

    void OnSelect(bool selected) override;
    void OnPress(bool pressed) override;
    void OnKey(Engine::KeyCode key) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void UpdateLabel();
    void MoveCaret(int to, bool extend);
    void DeleteSelection();
    void Changed();
    void ShowCaret(bool show);

    std::string _value;
    int _caret = 0;
    int _anchor = 0;
    bool _selected = false;
    Engine::Handle<WidgetElement> _caretWidget, _highlightWidget;
    static inline WidgetInput* _current = nullptr;
};
