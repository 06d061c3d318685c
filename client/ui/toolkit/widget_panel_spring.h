#pragma once

#include "engine/base/value.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// Moves a panel towards `target` (in its parent's space), shifting its clip offset the other way so that the
/// content scrolls and the window stays.
class WidgetPanelSpring final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetPanelSpring>& type);

    Engine::Vector3 target{0, 0, 0};
    float strength = 10;
    /// Runs with `parmSelf` when the target is reached or the spring is stopped.
    Engine::Delegate<void(Engine::Value)> onFinished;
    Engine::Value parmSelf;
    /// True while the spring runs.
    bool Enabled = false;

    /// Starts (or retargets) the spring of `object`'s panel.
    static WidgetPanelSpring* Begin(Engine::SceneObject* object, const Engine::Vector3& position, float strength);
    /// Stops a running spring, calling its finish; the object's spring or null.
    static WidgetPanelSpring* Stop(Engine::SceneObject* object);
    static WidgetPanelSpring* current() { return _current; }

protected:
    void OnUpdate() override;

private:
    void Finish();
    static inline WidgetPanelSpring* _current = nullptr;
};

/// Centres its scroll view on the child nearest the middle when a drag ends, or on a child asked for.
class WidgetCenterOnChild final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetCenterOnChild>& type);

    float springStrength = 8;
    Engine::Delegate<void(Engine::Value)> onFinished;
    Engine::Delegate<void(Engine::Value, Engine::SceneObject*)> onCenter;
    Engine::Value parmSelf;
    /// Added to the panel's centre, in hundredths of a world unit.
    Engine::Vector2 centerOffset{0, 0};

    Engine::SceneObject* centeredObject() const { return _centered.get(); }
    void Recenter();
    void CenterOn(Engine::Transform* target);
    void CenterOn(Engine::Transform* target, const Engine::Vector3& panelCentre, bool immediately);
    void CenterOnImmediately(Engine::Transform* target);

private:
    Engine::Vector3 PanelCentre(bool withOffset) const;
    Engine::Handle<Engine::SceneObject> _centered;
};
