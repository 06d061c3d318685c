/*
 * Computes a rectangle from its anchors, pivot, position and size delta, and places the object's
 * transform to match. Nothing is cached: `rect` asks `parentRect`, which asks the parent's `rect`,
 * and so on up the chain. Setters that change the size lay out the subtree, because the children's
 * places depend on it. Hit tests go the other way, casting a ray from the screen to the
 * rectangle's plane and comparing in its own space.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/canvas.h"
#include "engine/graphics/camera.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

RectTransform* RectOf(const Component& component) {
    return component.object() ? component.object()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    // An unchanged value returns early, which spares a walk over the whole subtree.
    if (value == _anchorMin) return;
    _anchorMin = value;
    LayoutTree();
}
void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == _anchorMax) return;
    _anchorMax = value;
    LayoutTree();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value == _anchoredPosition) return;
    _anchoredPosition = value;
    // Moving does not change `rect`, so the children's local positions still hold and only this
    // transform needs placing.
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == _sizeDelta) return;
    _sizeDelta = value;
    LayoutTree();
}
void RectTransform::SetPivot(Vector2 value) {
    if (value == _pivot) return;
    _pivot = value;
    LayoutTree();
}

Vector2 RectTransform::offsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }
Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2{1, 1} - _pivot);
}

// Moves the bottom left corner and leaves the top right where it is. With a position of 10, a size
// of 100 and a pivot of 0.5 the offsets are -40 and 60. Setting the lower to -20 gives a size of
// 80 and a position of 10 + 20 * 0.5 = 20, so the upper is still 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    _sizeDelta = _sizeDelta - offset;
    _anchoredPosition = _anchoredPosition + Vector2::Scale(offset, Vector2{1, 1} - _pivot);
    LayoutTree();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    _sizeDelta = _sizeDelta + offset;
    // The position moves by the pivot's share of the growth, which keeps the bottom left corner
    // still.
    _anchoredPosition = _anchoredPosition + Vector2::Scale(offset, _pivot);
    LayoutTree();
}

Rect RectTransform::parentRect() const {
    Transform* own = transform();
    Transform* parent = own ? own->parent() : nullptr;
    RectTransform* rect = parent ? parent->object()->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->rect() : Rect();
}

// With anchors 0 and 1 in a parent 800 wide and a size delta of -20, the width is 780; a pivot of
// 0.5 puts it from -390 to 390.
Rect RectTransform::rect() const {
    const Rect parent = parentRect();
    const Vector2 size = Vector2::Scale(_anchorMax - _anchorMin, parent.size()) + _sizeDelta;
    return Rect(Vector2{-_pivot.x * size.x, -_pivot.y * size.y}, size);
}

void RectTransform::Apply() {
    Transform* own = transform();
    if (!own) return;
    // A canvas over the screen or in front of a camera places its own object.
    if (const Canvas* canvas = object()->GetComponent<Canvas>();
        canvas && canvas->enabledSelf() && canvas->renderMode != RenderMode::WorldSpace)
        return;
    const Rect parent = parentRect();
    const Vector2 low = parent.min() + Vector2::Scale(_anchorMin, parent.size());
    const Vector2 high = parent.min() + Vector2::Scale(_anchorMax, parent.size());
    // The result is relative to the parent's pivot, the origin of `parent`. In a parent from -400
    // to 400, both anchors at 0 and a position of 10 give a local x of -390.
    const Vector2 place = low + Vector2::Scale(high - low, _pivot) + _anchoredPosition;
    const Vector3& now = own->localPosition();
    // Writes only a real change, so a layout every frame leaves settled transforms untouched.
    if (now.x != place.x || now.y != place.y) own->SetLocalPosition({place.x, place.y, now.z});
}

void RectTransform::LayoutTree() {
    Apply();
    Transform* own = transform();
    if (!own) return;
    for (std::size_t i = 0; i < own->childCount(); ++i) {
        Transform& child = own->GetChild(i);
        // The walk stops at a child without a `RectTransform`. Anything below it has an empty
        // parent rectangle, so a change up here cannot alter its local place.
        if (RectTransform* rect = child.object()->GetComponent<RectTransform>()) rect->LayoutTree();
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform* own = transform();
    std::array<Vector3, 4> corners{Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
                                   Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
    if (own)
        for (Vector3& corner : corners) corner = own->TransformPoint(corner);
    return corners;
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, const Camera* camera, Vector2& local, Vector3& world) const {
    const Transform* own = transform();
    if (!own) return false;
    // Without a camera screen pixels are world units, looked at along +z.
    const Ray ray = camera ? camera->ScreenPointToRay({screen.x, screen.y, 0})
                           : Ray({screen.x, screen.y, own->position().z - 1000}, Vector3::forward);
    const Vector3 corner0 = own->TransformPoint({0, 0, 0});
    // The plane is built from transformed points, so rotation and scale from the parents count.
    // For an unrotated rectangle, up cross right gives a normal along -z, towards the viewer.
    const Plane plane(
        Vector3::Cross(own->TransformPoint({0, 1, 0}) - corner0, own->TransformPoint({1, 0, 0}) - corner0), corner0);
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    world = ray.GetPoint(enter);
    const Vector3 point = own->InverseTransformPoint(world);
    local = {point.x, point.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const Camera* camera) const {
    Vector2 local;
    Vector3 world;
    if (!ScreenPointToLocal(screen, camera, local, world)) return false;
    const Rect r = rect();
    // Edges count as inside, so a point on a border shared by two rectangles is in both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine
