#pragma once

#include <vector>

#include "client/render/light2d/light2d_lights.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/command_buffer.h"
#include "engine/graphics/texture.h"

namespace GameFrameWork {

/// On a camera's object: just before the camera renders, records into one command buffer (run before its opaque
/// pass) the 2D light map: a half-screen target cleared to the global light's ambient colour, with every point and
/// area light drawn into it. The buffer then publishes "_LightMap", "_Global2DLightDir" (x, y, z, 0) and
/// "_LightMapScreenWorldRect" (the world x-y of viewport (0, 0) and (1, 1) at depth 1) for the scene's shaders.
///
/// The lights are a snapshot taken on enable and by `RefreshLightsArray`, and again in every frame that has no
/// global light. Lights destroyed since are skipped. The light map keeps its first size until the renderer is
/// disabled.
class Light2D_Renderer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<Light2D_Renderer>& type);

    /// Takes the snapshot of the global light and of all point and area lights in the loaded scenes.
    void RefreshLightsArray();
    /// The camera on its own object, looked up once found.
    Engine::Camera* GetCamera();
    /// Half-float RGBA when the device renders to it, else 8-bit RGBA.
    static Engine::TextureFormat SupportRTFormat();
    /// Records the frame into the buffer.
    void RenderLightMap();

    Engine::CommandBuffer* commandBuffer() const { return _cmd.get(); }
    Engine::RenderTexture* lightMap() const { return _lightMap.get(); }
    const Engine::Color& globalLight() const { return _globalLight; }
    const Engine::Vector3& globalLightDir() const { return _gLitDir; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void BeforeCameraRenders();

    Engine::Ref<Engine::CommandBuffer> _cmd;
    Engine::Ref<Engine::RenderTexture> _lightMap;
    Engine::Color _globalLight{0, 0, 0, 1};
    Engine::Vector3 _gLitDir{0, 0, 1};
    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<Engine::Camera> _hooked;  // The camera whose pre-render list calls this renderer.
    Engine::Handle<Light2D_Global> _gLit;
    std::vector<Engine::Handle<Light2D_Point>> _pointArr;
    std::vector<Engine::Handle<Light2D_Area>> _areaArr;
};

}  // namespace GameFrameWork
