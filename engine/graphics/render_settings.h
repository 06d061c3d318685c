#pragma once

#include "engine/base/object.h"
#include "engine/math/color.h"

namespace Engine {

class Camera;
class Material;
template <class T>
class TypeBuilder;

/// Where the scene's ambient light comes from. Every mode lights with `ambientLight`; the modes are kept for the
/// scripts that read them back.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

/// The scene's sky and ambient light. Cameras that clear to the skybox draw `skybox()` behind everything; shaders
/// read the ambient colour as the global "_AmbientColor".
class RenderSettings {
public:
    static void Reflect(TypeBuilder<RenderSettings>& type);

    static Material* skybox() { return _skybox.get(); }
    static void SetSkybox(Material* material) { _skybox = material; }
    static AmbientMode ambientMode() { return _ambientMode; }
    static void SetAmbientMode(AmbientMode mode) { _ambientMode = mode; }
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);

    /// Draws the skybox into `camera`'s view; cameras call it after they clear.
    static void DrawSkybox(const Camera& camera);
    /// Back to no sky and the default ambient light.
    static void Reset();

private:
    static inline Handle<Material> _skybox;
    static inline AmbientMode _ambientMode = AmbientMode::Skybox;
};

}  // namespace Engine
