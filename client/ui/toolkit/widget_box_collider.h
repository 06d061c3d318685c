#pragma once

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

class WidgetElement;

/// The hit area of an object for the event camera: a box on the object's xy plane, in local units. Switching it
/// off (`SetEnabled(false)`) makes the object untouchable.
class WidgetBoxCollider final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetBoxCollider>& type);

    Engine::Vector3 center{0, 0, 0};
    Engine::Vector3 size{0, 0, 0};  ///< Zero: the widget's rectangle on the same object, or nothing without one.

    /// Sets the box to the widget's rectangle.
    void FitTo(WidgetElement& widget);
    /// Whether the world point lies in the box, after projecting onto the object's plane.
    bool Contains(const Engine::Vector3& world) const;
    /// Where the ray from `origin` along `direction` meets the object's plane; false when parallel or behind.
    bool Intersect(const Engine::Vector3& origin, const Engine::Vector3& direction, Engine::Vector3& hit) const;

    /// Every enabled box, in the order they were enabled.
    static const std::vector<WidgetBoxCollider*>& all() { return _all; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<WidgetBoxCollider*> _all;
};
