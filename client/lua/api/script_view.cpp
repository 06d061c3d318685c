/*
 * Answers script queries about the pointer, cameras and widget rectangles, and draws filled ground
 * rectangles in immediate mode. Results go back through reference parameters or small value types,
 * and the functions keep no state between calls except one material, which `RectMaterial` builds
 * and `DrawRect` reuses. Positions cross several spaces here: screen pixels, viewport fractions,
 * world units and widget units, so check which one a value is in before combining it with another.
 */
#include "client/lua/api/script_view.h"

#include "client/scene/level/camera_manager.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_math.h"
#include "client/ui/toolkit/widget_rect.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gl_immediate.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"

namespace GameFrameWork {
namespace {

using Engine::Vector3;

/// The height above the ground at which `DrawRect` draws, so that it covers a ground at 0.
constexpr float rectHeight = 0.01f;
// Blend and state values of the shader's properties.
constexpr float blendSourceAlpha = 5, blendOneMinusSourceAlpha = 10, cullOff = 0, zWriteOff = 0;

}  // namespace

// Without a current widget camera there is nothing to hit, so the answer is false rather than an
// error.
bool ScriptView::IsOverUI() {
    WidgetCamera* camera = WidgetCamera::current();
    if (!camera) return false;
    const Vector3 pointer = Engine::Input::mousePosition();
    return camera->Raycast({pointer.x, pointer.y}) != nullptr;
}

void ScriptView::GetMousePos(float& x, float& y, float& z) {
    const Vector3 pointer = Engine::Input::mousePosition();
    x = pointer.x;
    y = pointer.y;
    z = pointer.z;
}

void ScriptView::GetViewportPoint(const Engine::Camera& camera, const Engine::Transform& t, float& x, float& y,
                                  float& z) {
    const Vector3 point = camera.WorldToViewportPoint(t.position());
    x = point.x;
    y = point.y;
    z = point.z;
}

// Only the transform's position is tested, not its extent: a large object whose position lies just
// outside the view counts as invisible even when part of it shows.
bool ScriptView::IsObjectVisible(const Engine::Camera& camera, const Engine::Transform& t) {
    const Vector3 point = camera.WorldToViewportPoint(t.position());
    return point.x > 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

void ScriptView::SetVirtualCameraBrain(const Engine::SceneObject& go, bool cut, float blendTime) {
    auto* brain = go.GetComponent<Engine::VirtualCameraBrain>();
    if (!brain) throw Engine::Error("SetVirtualCameraBrain: {} has no virtual-camera brain", go.name());
    brain->defaultBlend.style = cut ? Engine::CameraBlendStyle::Cut : Engine::CameraBlendStyle::EaseInOut;
    // A time of 0 or below keeps the brain's earlier time. The time is stored for a cut as well.
    if (blendTime > 0) brain->defaultBlend.time = blendTime;
}

void ScriptView::SetVirtualCameraFov(Engine::VirtualCamera& camera, float fieldOfView) {
    camera.lens.fieldOfView = fieldOfView;
}

bool ScriptView::ViewportPosPlaneRaycast(float x, float y, float z, const Engine::Camera& camera, float& hx, float& hy,
                                         float& hz) {
    // Cleared first, so a caller that ignores a false result reads (0, 0, 0) and not stale values.
    hx = hy = hz = 0;
    const Engine::Ray ray = camera.ViewportPointToRay({x, y, z});
    const float d = ray.direction.y;
    // A ray nearly parallel to the ground would make the division below blow up.
    if (Engine::Mathf::Approximately(d, 0)) return false;
    // Solves origin.y + distance * d = 0. From a height of 10 with d = -0.5, the distance is 20.
    const float distance = -ray.origin.y / d;
    // Written as a negation so that NaN is refused too, along with hits behind the origin and an
    // origin lying on the plane.
    if (!(distance > 0)) return false;
    const Vector3 hit = ray.origin + ray.direction * distance;
    hx = hit.x;
    hy = hit.y;
    hz = hit.z;
    return true;
}

Engine::Rect ScriptView::GetWidgetFun(Engine::SceneObject* go) {
    if (!go) return {0, 0, 1, 1};
    // The widget is tried before the sprite, so an object that has both is measured as a widget.
    if (auto* widget = go->GetComponent<WidgetElement>()) {
        // The toolkit's widgets always draw their whole region, so the corners give the rectangle.
        const auto corners = widget->localCorners();
        const float width = corners[2].x - corners[0].x, height = corners[2].y - corners[0].y;
        // Corners 0 and 2 are opposite. For (-50, -20) and (50, 20) the result is (-0.5, -0.5,
        // 100, 40): x and y are the centre less 0.5, not a corner.
        return {corners[0].x + width / 2 - 0.5f, corners[0].y + height / 2 - 0.5f, width, height};
    }
    if (auto* sprite = go->GetComponent<Engine::SpriteRenderer>()) {
        Engine::Camera* camera = CameraManager::instance().main_camera.get();
        if (!camera) camera = Engine::Camera::main();
        if (!camera) throw Engine::Error("GetWidgetFun: a sprite needs the main camera");
        const Engine::Bounds bounds = sprite->bounds();
        // Two opposite corners of the bounds are projected, and their difference gives the size in
        // screen pixels.
        const Vector3 p1 = camera->WorldToScreenPoint(bounds.center + bounds.extents);
        const Vector3 p2 = camera->WorldToScreenPoint(bounds.center - bounds.extents);
        // Rescales pixels to widget units: 192 pixels on a 1920-pixel screen, with a widget width
        // of 1280, give 128. The casts keep the division in floating point.
        const float width = (p1.x - p2.x) * float(CameraManager::WidgetW()) / float(Engine::Camera::screenWidth());
        const float height = (p1.y - p2.y) * float(CameraManager::WidgetH()) / float(Engine::Camera::screenHeight());
        return {bounds.center.x - 0.5f, bounds.center.y - 0.5f, width, height};
    }
    // Measured relative to the object's own transform. Extents are half sizes, hence the doubling
    // below.
    const Engine::Bounds bounds = WidgetMath::CalculateRelativeWidgetBounds(go->transform(), go->transform());
    return {bounds.center.x - 0.5f, bounds.center.y - 0.5f, 2 * bounds.extents.x, 2 * bounds.extents.y};
}

void ScriptView::SetIntAnchor(WidgetRect& widget, Engine::SceneObject& target, std::int32_t left, std::int32_t bottom,
                              std::int32_t right, std::int32_t top) {
    widget.SetAnchor(&target.transform(), left, bottom, right, top);
}

Engine::Material& ScriptView::RectMaterial() {
    // Made once and kept for the process, as drawing happens every frame.
    static Engine::Ref<Engine::Material> material = [] {
        Engine::Ref<Engine::Material> made =
            Engine::MakeRef<Engine::Material>(Engine::Shader::Find("Hidden/Internal-Colored"));
        made->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        // Ordinary alpha blending: a colour with alpha 0.25 covers a quarter and lets three
        // quarters of the background through. With culling off the quad shows from both sides, and
        // without depth writes it hides nothing drawn later.
        made->SetFloat("_SrcBlend", blendSourceAlpha);
        made->SetFloat("_DstBlend", blendOneMinusSourceAlpha);
        made->SetFloat("_Cull", cullOff);
        made->SetFloat("_ZWrite", zWriteOff);
        return made;
    }();
    return *material;
}

void ScriptView::DrawRect(float x, float y, float width, float height, const Engine::Color& colour) {
    Engine::Material& material = RectMaterial();
    // The pass must be active before vertices are issued, since immediate geometry is drawn with
    // the pass set last.
    material.SetPass(0);
    Engine::GL::PushMatrix();
    Engine::GL::Begin(Engine::GL::QUADS);
    Engine::GL::SetColor(colour);
    // The corners run around the edge, because any other order would give a crossed quad. The y
    // argument becomes world z: (2, 3, 4, 5) covers x from 2 to 6 and z from 3 to 8.
    Engine::GL::Vertex3(x, rectHeight, y);
    Engine::GL::Vertex3(x + width, rectHeight, y);
    Engine::GL::Vertex3(x + width, rectHeight, y + height);
    Engine::GL::Vertex3(x, rectHeight, y + height);
    Engine::GL::End();
    Engine::GL::PopMatrix();
}

}  // namespace GameFrameWork
