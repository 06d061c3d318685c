/*
 * Keeps an edited string in step with the text component that shows it. Typed characters,
 * backspace and calls from outside all pass through SetText, so the limit, the display and
 * onValueChanged are handled in one place.
 */
#include "client/text/sdf/sdf_input_field.h"

#include "engine/base/text16.h"
#include "engine/graphics/sdf_text.h"
#include "engine/input/input.h"

using namespace Engine;

void SdfInputField::OnCreate() {
    if (!textComponent) textComponent = GetComponent<SdfSceneText>();
    if (SdfSceneText* shown = textComponent.get()) _value = shown->text();
}

void SdfInputField::SetText(const std::string& value) {
    std::u16string units = Text16::ToUtf16(value);
    if (characterLimit > 0 && int(units.size()) > characterLimit) {
        // With a limit of 3, two letters and a surrogate pair make 4 units; the cut leaves a lone
        // high surrogate, which is dropped too, so 2 units remain.
        units.resize(std::size_t(characterLimit));
        // A pair cut in half would leave half a character.
        if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    }
    std::string limited = Text16::ToUtf8(units);
    // An unchanged value is shown again but raises no event, so a listener that sets the same text
    // back does not recurse.
    if (limited == _value) return Show();
    _value = std::move(limited);
    Show();
    onValueChanged.Invoke();
}

void SdfInputField::Show() {
    if (SdfSceneText* shown = textComponent.get()) shown->SetText(_value);
}

void SdfInputField::OnSelect(bool selected) {
    const bool ended = _selected && !selected;
    _selected = selected;
    if (ended) onEndEdit.Invoke();
}

void SdfInputField::OnKey(KeyCode key) {
    if (!_selected) return;
    if (key == KeyCode::Backspace) {
        std::u16string units = Text16::ToUtf16(_value);
        if (units.empty()) return;
        // A low surrogate at the end means the last character takes two units.
        const bool pair = units.size() >= 2 && units.back() >= 0xDC00 && units.back() <= 0xDFFF;
        units.resize(units.size() - (pair ? 2 : 1));
        SetText(Text16::ToUtf8(units));
    } else if (key == KeyCode::Return) {
        OnSelect(false);
    }
}

void SdfInputField::OnUpdate() {
    if (!_selected) return;
    const std::string& typed = Input::inputString();
    if (!typed.empty()) SetText(_value + typed);
}
