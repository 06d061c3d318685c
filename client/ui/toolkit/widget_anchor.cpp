/*
 * Computes a point on the container's or camera's rectangle in screen pixels, adds the offsets
 * there, and converts the result back to the parent's local space. OnUpdate repeats this through
 * UpdateAnchor every frame, or once with `runOnlyOnce`; GetOffByPixOff does the calculation
 * without moving the object.
 */
#include "client/ui/toolkit/widget_anchor.h"

#include "client/lua/host/lua_manager.h"
#include "client/platform/facade/platform_manager.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_panel.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

void WidgetAnchor::OnCreate() {
    if (anchorIphoneX && GameFrameWork::PlatformManager::instance().GetIsIphoneX()) pixelOffset.y += notchAllowance;
    // Saved after the notch allowance, so ResetPixelOffsetY keeps it: 10 becomes 36 on a notched
    // screen and resets to 36.
    _initPixelOffsetY = pixelOffset.y;
}

Camera* WidgetAnchor::Camera() {
    if (!uiCamera) {
        // A camera matches if its mask has the object's layer bit; layer 5 gives 1 << 5 = 32.
        const int layerBit = 1 << object()->layer();
        for (Engine::Camera* camera : Camera::allCameras())
            if (camera->cullingMask & layerBit) {
                uiCamera = camera;
                break;
            }
    }
    return uiCamera.get();
}

Vector3 WidgetAnchor::GetOffByPixOff(Vector2 offset) {
    Engine::Camera* camera = Camera();
    Transform* t = transform();
    if (!camera) return t->localPosition();
    // The container's rectangle in screen pixels: x0, y0, x1, y1.
    Rect rect = camera->pixelRect();
    bool fromCamera = true;
    if (SceneObject* box = container.get()) {
        std::array<Vector3, 4> corners{};
        bool found = false;
        if (WidgetElement* widget = box->GetComponent<WidgetElement>())
            corners = widget->worldCorners(), found = true;
        else if (WidgetPanel* panel = box->GetComponent<WidgetPanel>(); panel && panel->hasClipping())
            corners = panel->worldCorners(), found = true;
        if (found) {
            // Corners 0 and 2 are used as opposite corners; the minimum and maximum below put them
            // in order.
            const Vector3 a = camera->WorldToScreenPoint(corners[0]), b = camera->WorldToScreenPoint(corners[2]);
            rect = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            fromCamera = false;
        }
    }
    const bool top = side == Side::TopLeft || side == Side::Top || side == Side::TopRight;
    if (fromCamera && top) rect.height -= float(GameFrameWork::LuaManager::windowsTopAnchorSize);
    const bool left = side == Side::TopLeft || side == Side::Left || side == Side::BottomLeft;
    const bool right = side == Side::TopRight || side == Side::Right || side == Side::BottomRight;
    const bool bottom = side == Side::BottomLeft || side == Side::Bottom || side == Side::BottomRight;
    float x = left ? rect.x : (right ? rect.x + rect.width : rect.x + rect.width * 0.5f);
    float y = bottom ? rect.y : (top ? rect.y + rect.height : rect.y + rect.height * 0.5f);
    // For the right side of a rectangle with x 100 and width 200, a relative offset of -0.1 and a
    // pixel offset of 5 give 300 - 20 + 5 = 285.
    x += relativeOffset.x * rect.width + offset.x;
    y += relativeOffset.y * rect.height + offset.y;
    // The object's own screen depth is passed back, so the point lands at its present distance
    // from the camera.
    const float depth = camera->WorldToScreenPoint(t->position()).z;
    const Vector3 world = camera->ScreenToWorldPoint({std::round(x), std::round(y), depth});
    Vector3 local = t->parent() ? t->parent()->InverseTransformPoint(world) : world;
    local.z = t->localPosition().z;
    return local;
}

void WidgetAnchor::UpdateAnchor() {
    const Vector3 at = GetOffByPixOff(pixelOffset);
    // An unchanged position is not written, which spares the transform a needless change.
    if (!(at == transform()->localPosition())) transform()->SetLocalPosition(at);
}

void WidgetAnchor::OnUpdate() {
    if (runOnlyOnce && _done) return;
    UpdateAnchor();
    _done = true;
}
