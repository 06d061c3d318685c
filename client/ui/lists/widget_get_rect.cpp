/*
 * Computes the world corners of a pivoted rectangle from its current fields at each call, using
 * the transform cached at creation.
 */
#include "client/ui/lists/widget_get_rect.h"

#include "engine/math/vector2.h"

void WidgetGetRect::OnCreate() { _cached = transform(); }

void WidgetGetRect::OnDestroy() {
    FirstTrans = nullptr;
    LastTrans = nullptr;
}

const std::array<Engine::Vector3, 4>& WidgetGetRect::worldCorners() {
    Engine::Transform* t = _cached.get();
    if (!t) return _corners;
    // With an offset of (0.5, 0.5), size 100 x 40, xx and yy 0 and offX 10, x runs from -60 to 40
    // and y from -20 to 20.
    const Engine::Vector2 offset = PivotOffset(pivot);
    const float x0 = xx - offset.x * float(width) - offX, y0 = yy - offset.y * float(height);
    const float x1 = x0 + float(width), y1 = y0 + float(height);
    _corners = {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0, y1, 0}), t->TransformPoint({x1, y1, 0}),
                t->TransformPoint({x1, y0, 0})};
    return _corners;
}
