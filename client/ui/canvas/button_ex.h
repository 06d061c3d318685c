#pragma once

#include "engine/canvas/controls.h"

/// A canvas button that also reports long presses, short presses, double clicks, and every press and release.
/// Times are game seconds. A double click needs `onDoubleClickCalls` (calls set in the template): handlers added at
/// run time alone do not turn the second click into one.
class ButtonEx final : public Engine::Button {
public:
    static void Reflect(Engine::TypeBuilder<ButtonEx>& type);

    Engine::Event<void()> onLongPress, onShortPress, onDoubleClick, onPointerUp, onPointerDown;
    std::vector<Engine::PersistentCall> onDoubleClickCalls;

    float my_longPressTime = 1;
    float my_shortPressTime = 0.2f;
    Engine::Vector2 my_shortPressPos;  ///< Screen position of the last press.
    float m_doubleClickTime = 1;

    unsigned handledEvents() const override;

    // The handlers, public for scripts that forward events by hand.
    void PointerDown(Engine::PointerEventData& data) { OnPointerDown(data); }
    void PointerUp(Engine::PointerEventData& data) { OnPointerUp(data); }
    void PointerExit(Engine::PointerEventData& data) { OnPointerExit(data); }
    void PointerClick(Engine::PointerEventData& data) { OnPointerClick(data); }

protected:
    void OnUpdate() override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override;

private:
    bool my_isStartPress = false;
    float my_curPointDownTime = 0;
    bool my_longPressTrigger = false;
    float my_curClickTime = 0;  // 0 when no single click waits for its second.
};
