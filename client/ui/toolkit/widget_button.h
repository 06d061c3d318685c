#pragma once

#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/math/color.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

#include <string>

class WidgetElement;

/// A clickable control: tints its target widget (its own by default) for hover, press and disabled, can swap the
/// sprite, and calls `onClick` when clicked while enabled.
class WidgetButton final : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetButton>& type);

    Engine::Handle<Engine::SceneObject> tweenTarget;
    Engine::Color defaultColor{1, 1, 1, 1};
    Engine::Color hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1};
    Engine::Color pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1};
    Engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    Engine::Event<void()> onClick;

    /// Whether it takes clicks: its hit box is on.
    bool isEnabled() const;
    void SetIsEnabled(bool value);
    /// The button being clicked, during `onClick`.
    static WidgetButton* current() { return _current; }

    void OnHover(bool over) override;
    void OnPress(bool down) override;
    void OnClick() override;
    void OnDragOut(Engine::SceneObject*) override { Show(State::Normal); }

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    enum class State { Normal, Hover, Pressed, Disabled };
    void Show(State state);
    WidgetElement* Target() const;

    static inline WidgetButton* _current = nullptr;
};
