/*
 * Shows a button's state on its target widget and passes clicks on to onClick. Pointer events
 * first ask isEnabled, which depends on the hit box of the button's own object, and then choose a
 * state for Show. Show applies the tint and, for a sprite, the picture.
 */
#include "client/ui/toolkit/widget_button.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

WidgetElement* WidgetButton::Target() const {
    SceneObject* target = tweenTarget ? tweenTarget.get() : object();
    return target->GetComponent<WidgetElement>();
}

bool WidgetButton::isEnabled() const {
    WidgetBoxCollider* box = object()->GetComponent<WidgetBoxCollider>();
    return isActiveAndEnabled() && box && box->enabled();
}

void WidgetButton::SetIsEnabled(bool value) {
    // Without a hit box only the look changes, and isEnabled stays false.
    if (WidgetBoxCollider* box = object()->GetComponent<WidgetBoxCollider>()) box->SetEnabled(value);
    Show(value ? State::Normal : State::Disabled);
}

void WidgetButton::Show(State state) {
    WidgetElement* target = Target();
    if (!target) return;
    const Color tint = state == State::Hover      ? hover
                       : state == State::Pressed  ? pressed
                       : state == State::Disabled ? disabledColor
                                                  : defaultColor;
    target->SetColor(tint);
    if (auto* sprite = dynamic_cast<WidgetSprite*>(target)) {
        const std::string& name = state == State::Hover      ? hoverSprite
                                  : state == State::Pressed  ? pressedSprite
                                  : state == State::Disabled ? disabledSprite
                                                             : normalSprite;
        // An empty name keeps the picture shown last: with no hover sprite, going from pressed to
        // hover changes the tint alone.
        if (!name.empty()) sprite->SetSpriteName(name);
    }
}

void WidgetButton::OnStart() {
    if (WidgetElement* target = Target()) defaultColor = target->color();
    // A normal sprite set beforehand wins over the one the target shows.
    if (auto* sprite = dynamic_cast<WidgetSprite*>(Target()); sprite && normalSprite.empty())
        normalSprite = sprite->spriteName();
}

void WidgetButton::OnEnable() {
    if (!isEnabled() && object()->GetComponent<WidgetBoxCollider>()) Show(State::Disabled);
}

void WidgetButton::OnHover(bool over) {
    if (isEnabled()) Show(over ? State::Hover : State::Normal);
}

void WidgetButton::OnPress(bool down) {
    if (isEnabled()) Show(down ? State::Pressed : State::Normal);
}

void WidgetButton::OnClick() {
    if (!isEnabled()) return;
    // Kept so that a click raised inside a handler gives current() back to the outer button
    // afterwards.
    WidgetButton* before = _current;
    _current = this;
    onClick.Invoke();  // Handlers that throw are logged by the event; the others still run.
    _current = before;
}
