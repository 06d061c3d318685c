/*
 * Keeps the list of enabled hit boxes and answers the two questions of a pointer test: where a ray
 * meets the box's plane, and whether a point lies in the box. Contains ignores local depth, so
 * Intersect should supply its point.
 */
#include "client/ui/toolkit/widget_box_collider.h"

#include "client/ui/toolkit/widget_element.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>

using namespace Engine;

std::vector<WidgetBoxCollider*> WidgetBoxCollider::_all;

void WidgetBoxCollider::FitTo(WidgetElement& widget) {
    const Vector4 d = widget.drawingDimensions();
    center = {(d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0};
    size = {d.z - d.x, d.w - d.y, 0};
}

bool WidgetBoxCollider::Contains(const Vector3& world) const {
    Vector3 c = center, s = size;
    // The rectangle is read on each call, so an unsized box follows its widget. A box with only
    // one zero side is used as it stands.
    if (s.x == 0 && s.y == 0) {
        WidgetElement* widget = object()->GetComponent<WidgetElement>();
        if (!widget) return false;
        const Vector4 d = widget->drawingDimensions();
        c = {(d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0};
        s = {d.z - d.x, d.w - d.y, 0};
    }
    // A box scaled flat (a parked list item) covers nothing, though its inverse transform cannot say so.
    const Vector3& scale = transform()->lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const Vector3 local = transform()->InverseTransformPoint(world);
    return Mathf::Abs(local.x - c.x) <= s.x * 0.5f && Mathf::Abs(local.y - c.y) <= s.y * 0.5f;
}

bool WidgetBoxCollider::Intersect(const Vector3& origin, const Vector3& direction, Vector3& hit) const {
    Transform* t = transform();
    const Vector3 normal = t->forward();
    const float along = Vector3::Dot(normal, direction);
    if (Mathf::Abs(along) < 1e-6f) return false;
    // Distance counts lengths of direction, which therefore need not be a unit vector. On failure
    // hit keeps its old value.
    const float distance = Vector3::Dot(normal, t->position() - origin) / along;
    if (distance < 0) return false;
    hit = origin + direction * distance;
    return true;
}

void WidgetBoxCollider::OnEnable() { _all.push_back(this); }

void WidgetBoxCollider::OnDisable() { std::erase(_all, this); }
