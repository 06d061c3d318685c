#pragma once

#include <string>

#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

namespace Engine {
class SdfSceneText;
}

/// A text field over a distance-field text: selected by the event camera (its object needs a hit area), it appends
/// typed text, deletes the last character with backspace and ends the edit with return. Lengths count 16-bit units.
class SdfInputField final : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<SdfInputField>& type);

    /// The text it shows; the one on its own object when none is given.
    Engine::Handle<Engine::SdfSceneText> textComponent;
    int characterLimit = 0;  ///< 0 for none.
    Engine::Event<void()> onValueChanged, onEndEdit;

    const std::string& text() const { return _value; }
    /// Sets the value (cut to the limit) and shows it.
    void SetText(const std::string& value);
    bool isFocused() const { return _selected; }

    void OnSelect(bool selected) override;
    void OnKey(Engine::KeyCode key) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { _selected = false; }

private:
    void Show();

    std::string _value;
    bool _selected = false;
};
