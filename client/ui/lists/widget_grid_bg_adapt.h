#pragma once

#include "engine/scene/component.h"

class WidgetElement;
class WidgetGrid;

/// Grows the background widget on its object with the child count of a grid: the height for a vertical grid, the
/// width for a horizontal one, by a cell per child over the length it had without cells.
class WidgetGridBgAdapt final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetGridBgAdapt>& type);

    Engine::Handle<WidgetGrid> grid;
    Engine::Handle<WidgetElement> widget;
    /// The child count last seen; -1 for none.
    int curCount = -1;
    /// The widget's length without cells.
    float zero_len = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Adapt();
};
