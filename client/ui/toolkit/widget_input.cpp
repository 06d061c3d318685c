/*
 * Edits a string and shows it in a label. The value is kept in UTF-8 but positions count UTF-16
 * units, so text is converted whenever it is measured or cut. Typed characters arrive through
 * OnUpdate and editing keys through OnKey, both only while selected; edits end in Changed, which
 * refreshes the label and then fires onChange, while caret moves only refresh the label. All
 * inputs share one current pointer, set on selection and lent to an input while its events run.
 */
#include "client/ui/toolkit/widget_input.h"

#include "client/text/rtl/string_util.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_texture.h"
#include "engine/base/text16.h"
#include "engine/graphics/texture.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

using namespace Engine;
using Engine::Text16::ToUtf16;
using Engine::Text16::ToUtf8;

namespace {

constexpr int caretWidth = 2;

int UnitCount(const std::string& text) { return int(ToUtf16(text).size()); }

std::string Slice(const std::string& text, int from, int to) {
    const std::u16string units = ToUtf16(text);
    from = std::clamp(from, 0, int(units.size())), to = std::clamp(to, from, int(units.size()));
    return ToUtf8(std::u16string_view(units).substr(std::size_t(from), std::size_t(to - from)));
}

}  // namespace

void WidgetInput::OnCreate() {
    if (!label) label = object()->GetComponentInChildren<WidgetLabel>();
    // The first input installs the test by which a label finds an input on its own object; labels
    // read it when they start under right-to-left.
    if (!WidgetLabel::hasInput)
        WidgetLabel::hasInput = [](SceneObject& object) { return object.GetComponent<WidgetInput>() != nullptr; };
}

bool WidgetInput::isSelected() const { return _selected; }

void WidgetInput::SetValue(const std::string& text) {
    std::string limited = text;
    if (characterLimit > 0 && UnitCount(limited) > characterLimit) limited = Slice(limited, 0, characterLimit);
    // Compared after the cut: with a limit of 3 and the value "abc", setting "abcd" fires no
    // onChange.
    if (limited == _value) return;
    _value = limited;
    _caret = _anchor = std::min(_caret, UnitCount(_value));
    Changed();
}

void WidgetInput::SetCursorPosition(int position) { MoveCaret(position, false); }

std::string WidgetInput::selectedText() const { return Slice(_value, selectionStart(), selectionEnd()); }

void WidgetInput::Changed() {
    UpdateLabel();
    WidgetInput* before = _current;
    // Handlers find this input through current(); the former one is put back afterwards, so nested
    // events unwind in order.
    _current = this;
    onChange.Invoke();
    _current = before;
}

// Leaves the label and onChange to the caller. With "hello", anchor 1 and caret 4, "ho" remains
// with the caret at 1.
void WidgetInput::DeleteSelection() {
    const int from = selectionStart(), to = selectionEnd();
    if (from == to) return;
    _value = Slice(_value, 0, from) + Slice(_value, to, UnitCount(_value));
    _caret = _anchor = from;
}

void WidgetInput::Insert(const std::string& text) {
    // The selection goes first so that its length counts as room: with a limit of 5 and "ell"
    // selected in "hello", inserting "abcd" finds room for 3 and gives "habco", caret 4.
    DeleteSelection();
    std::string added;
    for (char c : text)
        if (c != '\n' && c != '\r' && c != '\b') added.push_back(c);
    if (characterLimit > 0) {
        const int room = characterLimit - UnitCount(_value);
        if (room <= 0) return;
        if (UnitCount(added) > room) added = Slice(added, 0, room);
    }
    if (added.empty()) return;
    _value = Slice(_value, 0, _caret) + added + Slice(_value, _caret, UnitCount(_value));
    _caret += UnitCount(added);
    _anchor = _caret;
    Changed();
}

void WidgetInput::MoveCaret(int to, bool extend) {
    _caret = std::clamp(to, 0, UnitCount(_value));
    // Without extend the anchor follows the caret, which drops the selection; with it the anchor
    // stays put as the fixed end.
    if (!extend) _anchor = _caret;
    UpdateLabel();
}

void WidgetInput::Submit() {
    WidgetInput* before = _current;
    _current = this;
    onSubmit.Invoke();
    _current = before;
}

void WidgetInput::KeyBoardEnter() {
    if (!object()->activeInHierarchy()) return;
    if (!_current) {
        _current = this;
        onKeyboardEnter.Invoke();
        _current = nullptr;
    } else {
        onKeyboardEnter.Invoke();
    }
}

WidgetText::Alignment WidgetInput::_mAlignment() const {
    WidgetLabel* shown = label.get();
    if (!shown) return WidgetText::Alignment::Left;
    if (WidgetLabel::IsTrans) return shown->alignment();
    return alignment;
}

void WidgetInput::OnSelect(bool selected) {
    _selected = selected;
    if (selected) {
        _current = this;
        _caret = _anchor = UnitCount(_value);
    } else if (_current == this) {
        // Another input may have been selected first, and its claim must stand.
        _current = nullptr;
    }
    UpdateLabel();
}

void WidgetInput::OnPress(bool pressed) {
    if (!pressed || !_selected) return;
    if (WidgetLabel* shown = label.get())
        MoveCaret(shown->GetCharacterIndexAtPosition(WidgetCamera::lastWorldPosition), false);
}

void WidgetInput::OnKey(KeyCode key) {
    if (!_selected) return;
    const bool shift = Input::GetKey(KeyCode::LeftShift);
    switch (key) {
        case KeyCode::Backspace:
            // With nothing selected, the unit before the caret becomes the selection: a caret at 3
            // moves the anchor to 2, and DeleteSelection removes 2 to 3. At 0 there is nothing to
            // take.
            if (selectionStart() == selectionEnd() && _caret > 0) _anchor = _caret - 1;
            DeleteSelection();
            Changed();
            break;
        case KeyCode::Delete:
            if (selectionStart() == selectionEnd()) _anchor = std::min(_caret + 1, UnitCount(_value));
            DeleteSelection();
            Changed();
            break;
        case KeyCode::LeftArrow:
            MoveCaret(_caret - 1, shift);
            break;
        case KeyCode::RightArrow:
            MoveCaret(_caret + 1, shift);
            break;
        case KeyCode::Home:
            MoveCaret(0, shift);
            break;
        case KeyCode::End:
            MoveCaret(UnitCount(_value), shift);
            break;
        case KeyCode::Return:
            Submit();
            break;
        default:
            break;
    }
}

void WidgetInput::OnUpdate() {
    if (!_selected) return;
    const std::string& typed = Input::inputString();
    if (!typed.empty()) Insert(typed);
}

void WidgetInput::OnDisable() {
    if (_current == this) _current = nullptr;
    _selected = false;
    ShowCaret(false);
}

void WidgetInput::ShowCaret(bool show) {
    if (WidgetElement* caret = _caretWidget.get()) caret->SetAlpha(show ? 1.0f : 0.0f);
    if (WidgetElement* highlight = _highlightWidget.get()) highlight->SetAlpha(show ? 0.4f : 0.0f);
}

void WidgetInput::UpdateLabel() {
    WidgetLabel* shown = label.get();
    if (!shown) return;
    std::string display;
    // A selected empty input shows an empty field, not the default text.
    const bool showingValue = _selected || !_value.empty();
    if (!showingValue) {
        display = defaultText;
    } else if (inputType == InputType::Password) {
        // One mark per UTF-16 unit keeps the label's character indices equal to the caret's.
        display.assign(std::size_t(UnitCount(_value)), '*');
    } else {
        display = _value;
    }
    transBefoStr = display;
    shown->SetSupportEncoding(false);  // What the player types is text, not codes.
    shown->SetAlignment(_mAlignment());
    if (WidgetLabel::IsTrans && showingValue)
        display = GameFrameWork::StringUtil::albTrans(std::nullopt, display, true);
    shown->SetText(display);
    // An input that is never selected creates no caret widgets.
    if (!_selected) return ShowCaret(false);
    // Caret and selection are plain white widgets beside the label.
    if (!_caretWidget) {
        Ref<SceneObject> caret = SceneObject::Create("Caret");
        caret->SetLayer(shown->object()->layer());
        caret->transform().SetParent(shown->transform(), false);
        auto* texture = caret->AddComponent<WidgetTexture>();
        texture->SetMainTexture(Texture2D::Builtin("white"));
        texture->SetDepth(shown->depth() + 1);
        _caretWidget = texture;
        Ref<SceneObject> highlight = SceneObject::Create("Highlight");
        highlight->SetLayer(shown->object()->layer());
        highlight->transform().SetParent(shown->transform(), false);
        auto* band = highlight->AddComponent<WidgetTexture>();
        band->SetMainTexture(Texture2D::Builtin("white"));
        band->SetDepth(shown->depth() - 1);
        _highlightWidget = band;
    }
    const int height = std::max(WidgetElement::minSize, shown->fontSize());
    auto place = [&](WidgetElement& widget, float x0, float x1, float y) {
        // The left pivot makes x0 the left edge and y the vertical middle, which is the point
        // GetCaretPosition returns.
        widget.SetPivot(WidgetPivot::Left);
        widget.transform()->SetLocalPosition({x0, y, 0});
        widget.SetDimensions(std::max(caretWidth, int(x1 - x0)), height);
    };
    // Read only after SetText, since the positions come from the printed text.
    const Vector2 caret = shown->GetCaretPosition(_caret);
    place(*_caretWidget, caret.x, caret.x + caretWidth, caret.y);
    const Vector2 from = shown->GetCaretPosition(selectionStart()), to = shown->GetCaretPosition(selectionEnd());
    place(*_highlightWidget, from.x, to.x, from.y);
    ShowCaret(true);
    // Must follow ShowCaret(true), which makes both widgets visible: place keeps a width of at
    // least 2, so an empty selection would show as a thin band.
    if (selectionStart() == selectionEnd()) _highlightWidget->SetAlpha(0);
}
