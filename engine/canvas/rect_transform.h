#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

#include <array>

namespace Engine {

/// The rectangle of a canvas-UI object inside its parent's rectangle. Anchors are fractions of the parent's rectangle
/// (0..1); the pivot is a fraction of this rectangle; the anchored position is the pivot's offset from the anchor
/// point, and the size delta what the rectangle adds to the anchors' span, both in the parent's units. Every change
/// places the object's `Transform` (its local x and y; z is left alone), and so do the parent's changes when the
/// canvas lays out. An object without a parent rectangle is placed in a zero-sized one at its parent's origin.
class RectTransform final : public Component {
public:
    static void Reflect(TypeBuilder<RectTransform>& type);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 pivot() const { return _pivot; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetPivot(Vector2 value);

    /// The corners' offsets from the anchors: bottom left and top right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    /// The rectangle in its own space, whose origin is the pivot.
    Rect rect() const;
    /// The corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The rectangle of the parent's `RectTransform`, or an empty one.
    Rect parentRect() const;

    /// Places this transform, then those of every descendant; the canvas calls it once a frame.
    void LayoutTree();
    /// Places only this transform in its parent's rectangle.
    void Apply();

    /// Whether a screen point falls inside, seen by `camera` (null: screen pixels are world units, as in an
    /// overlay canvas).
    bool ContainsScreenPoint(Vector2 screen, const class Camera* camera) const;
    /// Where the ray through a screen point meets its plane, in its own space and in the world; false when the ray
    /// runs along the plane or away from it.
    bool ScreenPointToLocal(Vector2 screen, const class Camera* camera, Vector2& local, Vector3& world) const;

protected:
    void OnCreate() override { Apply(); }
    void OnTransformParentChanged() override { Apply(); }

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    Vector2 _pivot{0.5f, 0.5f};
};

/// The `RectTransform` of `component`'s object, or null.
RectTransform* RectOf(const Component& component);

}  // namespace Engine
