#include "engine/graphics/render_settings.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/property_sheet.h"
#include "engine/graphics/shader.h"

namespace Engine {
namespace {

const Color defaultAmbient{0.25f, 0.25f, 0.25f, 1};

// Covers the whole view at the far plane; the skybox shader places its corners itself.
Mesh& FarQuad() {
    static Ref<Mesh> quad = [] {
        Ref<Mesh> made = MakeRef<Mesh>();
        made->SetVertices({{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}});
        const int corners[] = {0, 1, 2, 0, 2, 3};
        made->SetTriangles(corners, 0);
        return made;
    }();
    return *quad;
}

}  // namespace

Color RenderSettings::ambientLight() {
    const Vector4* value = Shader::globals().FindVector(Shader::PropertyToID("_AmbientColor"));
    return value ? Color(value->x, value->y, value->z, value->w) : defaultAmbient;
}

void RenderSettings::SetAmbientLight(const Color& color) {
    Shader::SetGlobalVector("_AmbientColor", Vector4(color.r, color.g, color.b, color.a));
}

void RenderSettings::DrawSkybox(const Camera& camera) {
    Material* material = _skybox.get();
    if (!material) return;
    // The shader turns each corner back into a world direction through the inverse of the view's rotation and
    // projection, so the sky stays at infinity whatever the camera's position.
    Matrix4x4 view = camera.worldToCameraMatrix();
    view.SetColumn(3, Vector4(0, 0, 0, 1));
    PropertySheet block;
    block.SetMatrix(Shader::PropertyToID("_SkyboxInverseVP"), (camera.projectionMatrix() * view).inverse());
    if (!Graphics::SetPass(*material, 0, &block)) return;
    static const Matrix4x4 clip = Matrix4x4::identity;
    Graphics::DrawWithCurrentPass(FarQuad(), Matrix4x4::identity, &clip);
}

void RenderSettings::Reset() {
    _skybox = nullptr;
    _ambientMode = AmbientMode::Skybox;
    SetAmbientLight(defaultAmbient);
}

}  // namespace Engine
