#pragma once

#include "engine/reflect/event.h"
#include "engine/scene/component.h"

#include <string>

class WidgetLabel;

/// Reveals the text of the label on its object a character at a time, pausing after full stops and line breaks.
/// Codes are kept whole, so colours apply from the first character.
class WidgetTypewriter final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTypewriter>& type);

    int charsPerSecond = 20;
    float delayOnPeriod = 0;
    float delayOnNewLine = 0;
    Engine::Event<void()> onFinished;

    bool isActive() const { return _active; }
    /// Starts again from nothing with the label's current text (or `text`).
    void ResetToBeginning();
    void Play(const std::string& text);
    /// Shows everything at once.
    void Finish();
    /// Under right-to-left, the text with its lines in reverse order.
    static std::string transStr(const std::string& text);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show(std::size_t end);

    Engine::Handle<WidgetLabel> _label;
    std::string _full;
    std::size_t _shown = 0;  // Bytes of `_full` revealed.
    float _next = 0;
    bool _active = false;
};
