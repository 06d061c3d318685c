/*
 * Measures widget trees and works out the arithmetic of clip regions and springs. The bounds come
 * from one recursive walk that takes world corners into the target space and grows a single box,
 * with a flag that tells "nothing found yet" from a real box. The other functions work on their
 * arguments alone and keep no state between calls.
 */
#include "client/ui/toolkit/widget_math.h"

#include "client/ui/toolkit/widget_element.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

#include <cmath>

using namespace Engine;

namespace {

void Collect(Transform& at, const Matrix4x4& toSpace, bool considerInactive, Bounds& bounds, bool& any) {
    SceneObject* object = at.object();
    // An inactive object ends the walk for its whole subtree. With `considerInactive` the walk
    // goes on, but a widget must still be enabled to count.
    if (!considerInactive && !object->activeInHierarchy()) return;
    if (WidgetElement* widget = object->GetComponent<WidgetElement>(); widget && widget->enabled()) {
        for (const Vector3& corner : widget->worldCorners()) {
            const Vector3 local = toSpace.MultiplyPoint3x4(corner);
            if (!any)
                bounds = Bounds(local, {}), any = true;
            else
                bounds.Encapsulate(local);
        }
    }
    // A virtualised list's markers stand for its whole content.
    std::vector<Transform*> markers;
    for (std::size_t index = 0; index < at.childCount(); ++index) {
        Transform& child = at.GetChild(index);
        const std::string& name = child.object()->name();
        if (name == WidgetMath::topMarker || name == WidgetMath::bottomMarker) {
            markers.push_back(&child);
            if (markers.size() == 2) break;
        }
    }
    if (!markers.empty()) {
        for (Transform* marker : markers) {
            if (WidgetElement* widget = marker->object()->GetComponent<WidgetElement>()) {
                // Passing true here measures a marker even while its object is inactive.
                Collect(*marker, toSpace, true, bounds, any);
                (void)widget;
            } else {
                const Vector3 local = toSpace.MultiplyPoint3x4(marker->position());
                if (!any)
                    bounds = Bounds(local, {}), any = true;
                else
                    bounds.Encapsulate(local);
            }
        }
        // The object's own widget was already counted above; only its unmarked children are left
        // out.
        return;
    }
    for (std::size_t index = 0; index < at.childCount(); ++index)
        Collect(at.GetChild(index), toSpace, considerInactive, bounds, any);
}

}  // namespace

Bounds WidgetMath::CalculateRelativeWidgetBounds(Transform& relativeTo, Transform& content, bool considerInactive) {
    Bounds bounds;
    bool any = false;
    Collect(content, relativeTo.worldToLocalMatrix(), considerInactive, bounds, any);
    if (!any) return Bounds(relativeTo.InverseTransformPoint(content.position()), {});
    return bounds;
}

Vector2 WidgetMath::ConstrainRect(Vector2 min, Vector2 max, Vector2 regionMin, Vector2 regionMax) {
    Vector2 offset{0, 0};
    const float contentX = max.x - min.x, contentY = max.y - min.y;
    const float regionX = regionMax.x - regionMin.x, regionY = regionMax.y - regionMin.y;
    if (contentX > regionX) {
        // Larger content must cover the region.
        if (min.x > regionMin.x)
            offset.x = regionMin.x - min.x;
        else if (max.x < regionMax.x)
            offset.x = regionMax.x - max.x;
    } else {
        if (min.x < regionMin.x)
            offset.x = regionMin.x - min.x;
        else if (max.x > regionMax.x)
            offset.x = regionMax.x - max.x;
    }
    if (contentY > regionY) {
        if (max.y < regionMax.y)
            offset.y = regionMax.y - max.y;
        else if (min.y > regionMin.y)
            offset.y = regionMin.y - min.y;
    } else {
        if (max.y > regionMax.y)
            offset.y = regionMax.y - max.y;
        else if (min.y < regionMin.y)
            offset.y = regionMin.y - min.y;
    }
    return offset;
}

// Strength 10 over 0.016 s is 16 steps: 1 - 0.99^16, about 0.149. Two frames of 8 ms leave the
// same remainder as one of 16 ms. A frame under half a millisecond rounds to no step and gives 0.
float WidgetMath::SpringLerp(float strength, float deltaTime) {
    deltaTime = std::min(deltaTime, 1.0f);
    const int ms = int(std::round(deltaTime * 1000));
    // Each millisecond closes `strength` thousandths of what remains.
    return 1 - std::pow(1 - std::min(strength * 0.001f, 1.0f), float(ms));
}

Vector3 WidgetMath::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    deltaTime = std::min(deltaTime, 1.0f);
    const float factor = 1 - strength * 0.001f;
    const int ms = int(std::round(deltaTime * 1000));
    const float total = std::pow(factor, float(ms));
    // The distance is the integral of the decaying velocity, per second of the 60 Hz original scale.
    const Vector3 covered = velocity * ((total - 1) / std::log(factor));
    // `covered` needs the old velocity, so this comes after it. With strength 9 over 16 ms, a
    // velocity of 1 drops to about 0.865 and the distance returned is about 0.894.
    velocity = velocity * total;
    return covered * 0.06f;
}
