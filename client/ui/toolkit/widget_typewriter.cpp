/*
 * Shows a growing prefix of a stored text in the label on its object. Play stores the text and
 * starts the clock, OnUpdate moves the byte position over whole codes and characters as they fall
 * due, and Show rewrites the label with the prefix. Finish shows the rest and tells the listeners.
 */
#include "client/ui/toolkit/widget_typewriter.h"

#include "client/ui/toolkit/widget_label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/text/decoded_text.h"

using namespace Engine;

std::string WidgetTypewriter::transStr(const std::string& text) {
    return WidgetLabel::IsTrans ? WidgetText::ReverseLines(text) : text;
}

void WidgetTypewriter::OnEnable() {
    if (!_active) ResetToBeginning();
}

void WidgetTypewriter::ResetToBeginning() {
    _label = object()->GetComponent<WidgetLabel>();
    if (!_label) return;
    Play(_label->text());
}

void WidgetTypewriter::Play(const std::string& text) {
    _label = object()->GetComponent<WidgetLabel>();
    _full = text;
    _shown = 0;
    _next = Time::unscaledTime();
    _active = true;
    Show(0);
}

void WidgetTypewriter::Show(std::size_t end) {
    if (WidgetLabel* label = _label.get()) label->SetText(transStr(_full.substr(0, end)));
}

void WidgetTypewriter::Finish() {
    if (!_active) return;
    // Cleared before the listeners run, so that one of them can call Play for the next text.
    _active = false;
    _shown = _full.size();
    Show(_shown);
    onFinished.Invoke();
}

void WidgetTypewriter::OnUpdate() {
    if (!_active || !_label) return;
    const float now = Time::unscaledTime();
    const float step = 1.0f / float(std::max(1, charsPerSecond));
    bool changed = false;
    // One long frame may reveal several characters: at 20 a second each takes 0.05 s, plus any
    // pause.
    while (_shown < _full.size() && _next <= now) {
        // Codes go in whole: they take no time.
        while (_shown < _full.size() && _full[_shown] == '[') {
            const std::size_t close = _full.find(']', _shown);
            // If StripSymbols leaves anything of the bracket, it is ordinary text and is typed
            // out.
            if (close == std::string::npos || WidgetText::StripSymbols(_full.substr(_shown, close - _shown + 1)).size())
                break;
            _shown = close + 1;
        }
        if (_shown >= _full.size()) break;
        char32_t value = 0;
        NextCharacter(_full, _shown, value);
        float delay = step;
        if (value == '.' || value == '!' || value == '?') delay += delayOnPeriod;
        if (value == '\n') delay += delayOnNewLine;
        _next += delay;
        changed = true;
    }
    if (changed) Show(_shown);
    if (_shown >= _full.size()) Finish();
}
