#pragma once

#include <cstdint>

#include "engine/canvas/event_system.h"
#include "engine/input/input.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
class VirtualCamera;
class Camera;
class Material;
}  // namespace Engine
class WidgetRect;

namespace GameFrameWork {

/// The script API's helpers on cameras, the pointer, hit tests, widget rectangles and immediate drawing.
struct ScriptView {
    /// True when the widget toolkit's event camera has a widget under the pointer.
    static bool IsOverUI();
    /// True when the canvas UI's events run and the pointer (a finger that is down, or the mouse) is over one of
    /// its graphics.
    static bool IsOverCanvas() {
        if (!Engine::EventSystem::enabled) return false;
        if (Engine::EventSystem::IsPointerOverGameObject()) return true;
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        return !Engine::EventSystem::RaycastAll({mouse.x, mouse.y}).empty();
    }
    /// Pointer position in screen pixels.
    static void GetMousePos(float& x, float& y, float& z);

    /// The viewport point of `t`'s world position, z the depth.
    static void GetViewportPoint(const Engine::Camera& camera, const Engine::Transform& t, float& x, float& y,
                                 float& z);
    /// In the viewport across (0, 1] and up [0, 1]; the depth is not tested, so points behind the camera count.
    static bool IsObjectVisible(const Engine::Camera& camera, const Engine::Transform& t);
    /// The default blend of `go`'s virtual-camera brain: a cut, or ease in and out; its time is set when above 0.
    static void SetVirtualCameraBrain(const Engine::SceneObject& go, bool cut, float blendTime);
    static void SetVirtualCameraFov(Engine::VirtualCamera& camera, float fieldOfView);
    /// Where the camera's ray through the viewport point meets the ground plane y = 0, in front of the camera.
    static bool ViewportPosPlaneRaycast(float x, float y, float z, const Engine::Camera& camera, float& hx, float& hy,
                                        float& hz);

    /// A widget's or object's rectangle (x, y, width, height); (0, 0, 1, 1) for none.
    static Engine::Rect GetWidgetFun(Engine::SceneObject* go);
    /// Anchors all four sides of `widget` to `target` with these offsets in pixels.
    static void SetIntAnchor(WidgetRect& widget, Engine::SceneObject& target, std::int32_t left, std::int32_t bottom,
                             std::int32_t right, std::int32_t top);

    /// Fills a rectangle on the plane y = 0.01, from (x, y) to (x + width, y + height) in world x and z. For a render
    /// callback: it draws with the camera that is drawing.
    static void DrawRect(float x, float y, float width, float height, const Engine::Color& colour);

private:
    static Engine::Material& RectMaterial();
};

}  // namespace GameFrameWork
