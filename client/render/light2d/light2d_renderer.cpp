/*
 * Keeps a camera's 2D light map current. Enabling attaches a command buffer and a pre-render
 * callback to the camera and takes the snapshot of lights; the callback then records the buffer
 * anew before that camera renders. Recording clears the map to the global light, adds the other
 * lights on top and publishes the result as shader globals. Disabling detaches the buffer and
 * gives up the map and the snapshot, while the callback stays and does nothing until the next
 * enable.
 */
#include "client/render/light2d/light2d_renderer.h"

#include "engine/gpu/context.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

void Light2D_Renderer::RefreshLightsArray() {
    _gLit = Engine::SceneObject::FindObjectOfType<Light2D_Global>();
    _pointArr.clear();
    for (auto* light : Engine::SceneObject::FindObjectsOfType<Light2D_Point>()) _pointArr.emplace_back(light);
    _areaArr.clear();
    for (auto* light : Engine::SceneObject::FindObjectsOfType<Light2D_Area>()) _areaArr.emplace_back(light);
}

Engine::Camera* Light2D_Renderer::GetCamera() {
    if (!_camera) _camera = object()->GetComponent<Engine::Camera>();
    return _camera.get();
}

Engine::TextureFormat Light2D_Renderer::SupportRTFormat() {
    Engine::Gpu::Context* context = Engine::Gpu::Context::Current();
    // Lights add up in the map, so sums above 1 need the float format: 0.7 + 0.6 stays 1.3 there,
    // but 8 bits clamp it to 1. With no current context the 8-bit format is chosen.
    if (context && context->CanRender(Engine::TextureFormat::RGBA16F)) return Engine::TextureFormat::RGBA16F;
    return Engine::TextureFormat::RGBA8;
}

void Light2D_Renderer::OnEnable() {
    _cmd = Engine::MakeRef<Engine::CommandBuffer>();
    _cmd->name = "Light2D";
    if (Engine::Camera* camera = GetCamera()) {
        camera->AddCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque, _cmd.get());
        // Enabling again on the same camera must not add a second callback, or each frame would be
        // recorded twice.
        if (_hooked != camera) {
            // The camera's list has no removal, so the hook is added once and answers only while enabled.
            _hooked = camera;
            // The callback outlives a disable and even the renderer, so it holds a handle, not
            // `this`, and tests it on each call.
            camera->onPreRender.push_back([self = Engine::Handle<Light2D_Renderer>(this)](Engine::Camera& seen) {
                Light2D_Renderer* renderer = self.get();
                if (renderer && renderer->isActiveAndEnabled() && renderer->_camera == &seen)
                    renderer->BeforeCameraRenders();
            });
        }
    }
    RefreshLightsArray();
}

void Light2D_Renderer::OnDisable() {
    // This must take out the very buffer that was added, because the next enable makes a new one.
    if (Engine::Camera* camera = _camera.get(); camera && _cmd)
        camera->RemoveCommandBuffer(Engine::CameraEvent::BeforeForwardOpaque, _cmd.get());
    if (_lightMap) Engine::RenderTexture::ReleaseTemporary(_lightMap.get());
    _lightMap = nullptr;
    _gLit = nullptr;
    _pointArr.clear();
    _areaArr.clear();
}

void Light2D_Renderer::BeforeCameraRenders() {
    if (!_gLit) RefreshLightsArray();
    RenderLightMap();
}

void Light2D_Renderer::RenderLightMap() {
    Engine::Camera* camera = GetCamera();
    if (!camera || !_cmd) return;
    // Without this, the commands of earlier frames would pile up in the buffer.
    _cmd->Clear();
    if (!_lightMap)
        _lightMap = Engine::RenderTexture::GetTemporary(Engine::Camera::screenWidth() / 2,
                                                        Engine::Camera::screenHeight() / 2, 0, SupportRTFormat());
    _cmd->SetRenderTarget(_lightMap.get());
    if (Light2D_Global* global = _gLit.get()) {
        const float k = global->Intensity;
        _globalLight =
            Engine::Color(global->Color.r * k, global->Color.g * k, global->Color.b * k, global->Color.a * k);
        _gLitDir = global->GetDir();
    } else {
        _globalLight = Engine::Color(0, 0, 0, 1);
        _gLitDir = Engine::Vector3(0, 0, 1);
    }
    _cmd->ClearRenderTarget(true, true, _globalLight);
    // Walked by index: a light's draw may not destroy anything, but the arrays are snapshots of handles.
    for (size_t i = 0; i < _pointArr.size(); ++i)
        if (Light2D_Point* light = _pointArr[i].get()) light->RenderToCommandBuffer(*_cmd);
    for (size_t i = 0; i < _areaArr.size(); ++i)
        if (Light2D_Area* light = _areaArr[i].get()) light->RenderToCommandBuffer(*_cmd);
    // Opposite corners of the view give the rectangle that maps world points to the map: an
    // orthographic view 16 by 9 centred on (10, 0) gives (2, -4.5, 18, 4.5).
    const Engine::Vector3 a = camera->ViewportToWorldPoint({0, 0, 1}), b = camera->ViewportToWorldPoint({1, 1, 1});
    _cmd->SetGlobalVector("_Global2DLightDir", Engine::Vector4(_gLitDir.x, _gLitDir.y, _gLitDir.z, 0));
    _cmd->SetGlobalTexture("_LightMap", _lightMap.get());
    _cmd->SetGlobalVector("_LightMapScreenWorldRect", Engine::Vector4(a.x, a.y, b.x, b.y));
}

}  // namespace GameFrameWork
