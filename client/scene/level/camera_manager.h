#pragma once

#include <cstdint>

#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector3.h"

namespace GameFrameWork {

/// The scene's main camera, the UI's camera and root, world-to-UI mapping, the UI's virtual size, and the
/// horizontal mirror of the UI camera for right-to-left languages. One instance for the process; the root
/// component fills it at start and empties it when destroyed, and each scene object re-selects the main camera
/// when its scene is entered. Main thread only.
///
/// Scene contract: the main camera's object has the tag "MainCamera"; the UI root is "UI Root" with its camera on
/// the child "Camera", which also carries the toolkit's `WidgetCamera`.
class CameraManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<CameraManager>& type);

    static CameraManager& instance();

    static constexpr std::int32_t defaultWidgetW = 1136;  ///< UI width without a root, in virtual pixels.
    static constexpr std::int32_t defaultWidgetH = 640;

    float ratioWH = 0.5633803f;  ///< UI height over width of the design; kept for the scripts.
    Engine::Handle<Engine::Camera> main_camera;

    Engine::Camera* ui_camera() const { return _uiCamera.get(); }
    void SetUiCamera(Engine::Camera* camera) { _uiCamera = camera; }
    WidgetCamera* ui_uicamera() const { return _uiUicamera.get(); }
    void SetUiUicamera(WidgetCamera* camera) { _uiUicamera = camera; }
    WidgetRoot* ui_root() const { return _uiRoot.get(); }
    void SetUiRoot(WidgetRoot* root) { _uiRoot = root; }

    /// `InitMainCamera`, then the UI root and camera.
    void init();
    /// The camera of the first object tagged "MainCamera", or none.
    void InitMainCamera();
    void InitUICamera();
    /// Toggles a horizontal mirror of the UI camera's projection and sends "LANGUAGE_TRANS_CAMERA".
    void LanguageTransCamera();
    /// `point` seen by the main camera, its screen point scaled by `uiScale`, back into the world by the UI camera;
    /// z is 0. Throws without a main or UI camera.
    Engine::Vector3 WorldToUI(const Engine::Vector3& point, float uiScale) const;
    /// World distance from the main camera to `point`; throws without a main camera.
    float CameraDistance(const Engine::Vector3& point) const;
    /// Forgets the main camera and the UI root.
    void Destroy();

    /// The UI's size in virtual pixels: the screen scaled by the root's active height, rounded up.
    static std::int32_t WidgetW();
    static std::int32_t WidgetH();

private:
    Engine::Handle<Engine::Camera> _uiCamera;
    Engine::Handle<WidgetCamera> _uiUicamera;
    Engine::Handle<WidgetRoot> _uiRoot;
};

}  // namespace GameFrameWork
