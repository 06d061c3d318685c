#pragma once

#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/graphics/material.h"
#include "engine/math/color.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

class WidgetElement;
class WidgetLabel;

/// A check box or a radio button: clicking flips `value`; toggles of one non-zero `group` allow one checked at a
/// time. The active widget shows at full alpha when checked; a label can take the state's colour.
class WidgetToggle final : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetToggle>& type);

    int group = 0;
    Engine::Handle<WidgetElement> activeSprite;
    bool startsActive = false;
    /// Whether a group may have none checked.
    bool optionCanBeNone = false;
    Engine::Event<void()> onChange;

    // The state's look beyond the sprite.
    Engine::Handle<WidgetLabel> activeLabel;
    Engine::Color activeColor{1, 1, 1, 1}, deactiveColor{0.6f, 0.6f, 0.6f, 1};
    Engine::Handle<WidgetElement> activeSdfText;
    Engine::Ref<Engine::Material> activeSdfTextMat, deactiveSdfTextMat;
    /// Refreshes the queue placement of the distance-field text; set by the render-queue module.
    Engine::Handle<Engine::Component> _sdfTextRenderQueue;
    static inline std::function<void(Engine::Component&)> refreshRenderQueue;
    static inline std::function<void(WidgetElement&, Engine::Material*)> setSdfTextMaterial;
    /// The initial state notifies listeners only with this.
    bool isStartNotify = false;

    bool value() const { return _value; }
    void SetValue(bool state) { Set(state, true); }
    /// The toggle whose change is being notified.
    static WidgetToggle* current() { return _current; }
    /// The checked toggle of a group, or null.
    static WidgetToggle* GetActiveToggle(int group);

    void OnClick() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Set(bool state, bool notify);
    void ApplyVisuals();

    bool _value = false;
    bool _started = false;
    static inline WidgetToggle* _current = nullptr;
    static std::vector<WidgetToggle*> _list;
};
