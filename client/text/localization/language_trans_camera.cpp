/*
 * Compares the localization manager's flag with its own copy on each update and, when they differ,
 * flips the camera's projection matrix and stores the new value.
 */
#include "client/text/localization/language_trans_camera.h"

#include "client/text/localization/x_localization_manager.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"

namespace GameFrameWork {

void LanguageTransCamera::OnStart() { camea = GetComponent<Engine::Camera>(); }

void LanguageTransCamera::OnUpdate() {
    const bool flag = XLocalizationManager::instance().isImageOpt;
    if (isImageOpt == flag) return;
    Engine::Camera* camera = camea.get();
    if (!camera) throw Engine::Error("LanguageTransCamera needs a camera on \"{}\"", name());
    camera->SetEnabled(false);
    isImageOpt = flag;
    Engine::Console::Log(std::string("xxxxxxxxxxxxxxxxxxxxxxxxxxxx当前翻转的状态：") + (flag ? "True" : "False"));
    // Negating x twice cancels out, so a change to true mirrors the picture and the return to
    // false restores it.
    camera->SetProjectionMatrix(camera->projectionMatrix() * Engine::Matrix4x4::Scale({-1, 1, 1}));
    camera->SetEnabled(true);
}

}  // namespace GameFrameWork
