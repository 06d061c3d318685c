/*
 * Keeps a checked state, the group rule around it and the look that goes with it. Enabled toggles
 * sit in a shared list, which Set searches for group members, so disabled ones take no part.
 * Clicks and SetValue go through Set, which changes the state, unchecks the others, notifies, then
 * applies the visuals.
 */
#include "client/ui/toolkit/widget_toggle.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_label.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

using namespace Engine;

std::vector<WidgetToggle*> WidgetToggle::_list;

WidgetToggle* WidgetToggle::GetActiveToggle(int group) {
    for (WidgetToggle* toggle : _list)
        if (toggle->group == group && toggle->_value) return toggle;
    return nullptr;
}

void WidgetToggle::OnEnable() { _list.push_back(this); }
void WidgetToggle::OnDisable() { std::erase(_list, this); }

void WidgetToggle::OnStart() {
    _started = true;
    _value = !startsActive;  // So that the initial state applies.
    Set(startsActive, isStartNotify);
}

void WidgetToggle::OnClick() {
    WidgetBoxCollider* box = object()->GetComponent<WidgetBoxCollider>();
    if (box && !box->enabled()) return;
    SetValue(!_value);
}

void WidgetToggle::ApplyVisuals() {
    if (WidgetElement* sprite = activeSprite.get()) sprite->SetAlpha(_value ? 1.0f : 0.0f);
    if (WidgetLabel* label = activeLabel.get()) label->SetColor(_value ? activeColor : deactiveColor);
    if (WidgetElement* text = activeSdfText.get()) {
        text->SetColor(_value ? activeColor : deactiveColor);
        Material* material = _value ? activeSdfTextMat.get() : deactiveSdfTextMat.get();
        if (!material) return;  // Without the state's material the render queue stays as it is.
        if (setSdfTextMaterial) setSdfTextMaterial(*text, material);
        if (Component* queue = _sdfTextRenderQueue.get(); queue && refreshRenderQueue) refreshRenderQueue(*queue);
    }
}

void WidgetToggle::Set(bool state, bool notify) {
    // Before OnStart the request is only stored in startsActive, for OnStart to apply; the notify
    // flag is dropped.
    if (!_started) {
        startsActive = state;
        return;
    }
    if (state == _value) return;
    if (!state && group != 0 && !optionCanBeNone && GetActiveToggle(group) == this) {
        // The last checked toggle of a group stays checked unless the group may have none.
        bool another = false;
        for (WidgetToggle* toggle : _list)
            another = another || (toggle != this && toggle->group == group && toggle->_value);
        if (!another && notify) return;
    }
    // Set before the others are unchecked: their own Set(false) then finds this one checked, so
    // the last-checked rule lets them go.
    _value = state;
    if (state && group != 0) {
        // Walks a copy, since listeners may run inside these calls and enable or disable toggles,
        // which changes _list.
        for (WidgetToggle* toggle : std::vector<WidgetToggle*>(_list))
            if (toggle != this && toggle->group == group && toggle->_value) toggle->Set(false, notify);
    }
    if (notify) {
        WidgetToggle* before = _current;
        _current = this;
        try {
            onChange.Invoke();
            object()->SendMessage("OnToggleChange", Value(state), SendMessageOptions::DontRequireReceiver);
        } catch (const std::exception& error) {
            Console::LogWarning(std::string("WidgetToggle Set 方法报错 ") + error.what());
        }
        // Restored rather than cleared, because a listener may set another toggle and so nest this
        // block.
        _current = before;
    }
    ApplyVisuals();
}
