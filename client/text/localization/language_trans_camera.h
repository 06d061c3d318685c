#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

namespace GameFrameWork {

/// Keeps its camera's picture mirrored horizontally while the language reads right to left: each change of the
/// localization manager's flag mirrors the projection once more.
class LanguageTransCamera final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LanguageTransCamera>& type);

    bool isImageOpt = false;  ///< The flag the camera was last brought in line with.

    void Trans() {}
    void ReInit() {}

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Handle<Engine::Camera> camea;
};

}  // namespace GameFrameWork
