#pragma once

#include "client/ui/toolkit/widget_types.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <array>

/// A pivoted rectangle of `width` x `height` at (`xx`, `yy`), less `offX` in x, that reports its world corners; a
/// grid on the same object also records its first, second and last cells here.
class WidgetGetRect final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetGetRect>& type);

    int width = 0, height = 0;
    float xx = 0, yy = 0, offX = 0;
    WidgetPivot pivot = WidgetPivot::Center;
    Engine::Handle<Engine::Transform> FirstTrans, SecondTrans, LastTrans;

    bool isDo() const { return _isDo; }
    void SetIsDo(bool value) { _isDo = value; }

    /// Bottom left, top left, top right, bottom right, through the object's transform; the previous corners
    /// without one.
    const std::array<Engine::Vector3, 4>& worldCorners();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _isDo = true;
    Engine::Handle<Engine::Transform> _cached;
    std::array<Engine::Vector3, 4> _corners{};
};
