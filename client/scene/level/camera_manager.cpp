/*
 * Finds the main camera by tag and the UI camera and root by name, and builds the coordinate and
 * size conversions on them. A lookup that finds nothing leaves its handle empty, and the two kinds
 * of caller treat that differently: WorldToUI and CameraDistance throw through Need, while WidgetW
 * and WidgetH return their defaults. InitMainCamera can run alone for a new scene, without
 * touching the UI handles.
 */
#include "client/scene/level/camera_manager.h"

#include <cmath>

#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "engine/base/error.h"
#include "engine/math/matrix4x4.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view mainCameraTag = "MainCamera";
constexpr std::string_view uiRootName = "UI Root";
constexpr std::string_view uiCameraPath = "UI Root/Camera";

Engine::Camera& Need(const Engine::Handle<Engine::Camera>& camera, const char* which) {
    Engine::Camera* found = camera.get();
    if (!found) throw Engine::Error("CameraManager: no {} camera", which);
    return *found;
}

/// The screen's `side` in virtual pixels of the root's height, rounded up.
std::int32_t Virtual(float side, std::int32_t fallback) {
    WidgetRoot* root = CameraManager::instance().ui_root();
    const int screenHeight = Engine::Camera::screenHeight();
    if (!root || screenHeight <= 0) return fallback;
    // Cast before dividing, since an integer quotient would lose the fraction. With an active
    // height of 640 on a screen 1280 pixels high, the scale is 0.5 and a side of 2275 pixels gives
    // 1137.5, so 1138.
    const float scale = float(root->activeHeight()) / float(screenHeight);
    return std::int32_t(std::ceil(scale * side));
}

}  // namespace

CameraManager& CameraManager::instance() {
    static Engine::Ref<CameraManager> manager = Engine::MakeRef<CameraManager>();
    return *manager;
}

void CameraManager::init() {
    InitMainCamera();
    InitUICamera();
}

void CameraManager::InitMainCamera() {
    Engine::SceneObject* tagged = Engine::SceneObject::FindWithTag(mainCameraTag);
    main_camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
}

void CameraManager::InitUICamera() {
    // Without the UI objects the fields become none; the size properties then give their defaults.
    Engine::SceneObject* root = Engine::SceneObject::Find(uiRootName);
    _uiRoot = root ? root->GetComponent<WidgetRoot>() : nullptr;
    Engine::SceneObject* camera = Engine::SceneObject::Find(uiCameraPath);
    _uiCamera = camera ? camera->GetComponent<Engine::Camera>() : nullptr;
    _uiUicamera = camera ? camera->GetComponent<WidgetCamera>() : nullptr;
}

void CameraManager::LanguageTransCamera() {
    // Multiplying by the mirror twice gives the first projection back, so each call flips the
    // state. The event goes out even without a UI camera.
    if (Engine::Camera* camera = _uiCamera.get())
        camera->SetProjectionMatrix(camera->projectionMatrix() * Engine::Matrix4x4::Scale({-1, 1, 1}));
    EventManager::instance().SendEvent(GameEventType::LANGUAGE_TRANS_CAMERA, Engine::Value(), EventArgs::Empty());
}

Engine::Vector3 CameraManager::WorldToUI(const Engine::Vector3& point, float uiScale) const {
    // The factor reaches the depth as well as x and y.
    const Engine::Vector3 screen = Need(main_camera, "main").WorldToScreenPoint(point) * uiScale;
    const Engine::Vector3 world = Need(_uiCamera, "UI").ScreenToWorldPoint(screen);
    return {world.x, world.y, 0};
}

float CameraManager::CameraDistance(const Engine::Vector3& point) const {
    return Engine::Vector3::Distance(Need(main_camera, "main").transform()->position(), point);
}

void CameraManager::Destroy() {
    main_camera = nullptr;
    // With the root gone, the UI sizes fall back to their defaults until a root is set again.
    _uiRoot = nullptr;
}

std::int32_t CameraManager::WidgetW() { return Virtual(float(Engine::Camera::screenWidth()), defaultWidgetW); }

std::int32_t CameraManager::WidgetH() { return Virtual(float(Engine::Camera::screenHeight()), defaultWidgetH); }

}  // namespace GameFrameWork
