/*
 * Describes the 2D light components to the reflection system and adds them to a registry under
 * their full names. Each Reflect function lists the base class, a default constructor and the
 * members reachable by name; RegisterLight2DTypes ties these descriptions to type names and then
 * adds the shader sources. The strings are separate from the C++ identifiers, so renaming a member
 * in code leaves its reflected name unchanged.
 */
#include "client/render/light2d/light2d_lights.h"
#include "client/render/light2d/light2d_renderer.h"
#include "client/render/light2d/light2d_shaders.h"
#include "client/render/light2d/light2d_types.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

// LOCAL_TARGET and WIDTH are static, so a write through reflection changes them for all global
// lights at once.
void Light2D_Global::Reflect(Engine::TypeBuilder<Light2D_Global>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Color", &Light2D_Global::Color)
        .Field("Intensity", &Light2D_Global::Intensity)
        .StaticField("LOCAL_TARGET", &Light2D_Global::LOCAL_TARGET)
        .StaticField("WIDTH", &Light2D_Global::WIDTH)
        .Method("GetDir", &Light2D_Global::GetDir)
        .Method("OnDrawGizmosSelected", &Light2D_Global::OnDrawGizmosSelected);
}

// Most values are reachable in two ways. Writing "Color" sets the bare field and leaves the drawn
// light as it was, while writing "mColor" goes through the setter and marks the light for a
// rebuild. Code that writes fields by name has to set "dirty" as well for the change to show.
void Light2D_Point::Reflect(Engine::TypeBuilder<Light2D_Point>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Color", &Light2D_Point::Color)
        .Field("Intensity", &Light2D_Point::Intensity)
        .Field("InnerRadius", &Light2D_Point::InnerRadius)
        .Field("OuterRadius", &Light2D_Point::OuterRadius)
        .Field("InnerAngle", &Light2D_Point::InnerAngle)
        .Field("OuterAngle", &Light2D_Point::OuterAngle)
        .Field("FalloffStrength", &Light2D_Point::FalloffStrength)
        .Field("dirty", &Light2D_Point::dirty)
        .Property("mColor", &Light2D_Point::mColor, &Light2D_Point::SetColor)
        .Property("mIntensity", &Light2D_Point::mIntensity, &Light2D_Point::SetIntensity)
        .Property("mInnerRadius", &Light2D_Point::mInnerRadius, &Light2D_Point::SetInnerRadius)
        .Property("mOuterRadius", &Light2D_Point::mOuterRadius, &Light2D_Point::SetOuterRadius)
        .Property("mInnerAngle", &Light2D_Point::mInnerAngle, &Light2D_Point::SetInnerAngle)
        .Property("mOuterAngle", &Light2D_Point::mOuterAngle, &Light2D_Point::SetOuterAngle)
        .Property("mFalloffStrength", &Light2D_Point::mFalloffStrength, &Light2D_Point::SetFalloffStrength)
        .Method("IsFull", &Light2D_Point::IsFull)
        .Method("OnValidate", &Light2D_Point::OnValidate);
}

// The same pairing of fields and properties as for the point light. "borderList" is given no
// setter, so reflection can read the colliders but not replace the list.
void Light2D_Area::Reflect(Engine::TypeBuilder<Light2D_Area>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Color", &Light2D_Area::Color)
        .Field("Intensity", &Light2D_Area::Intensity)
        .Field("Falloff", &Light2D_Area::Falloff)
        .Field("Falloff_Strength", &Light2D_Area::Falloff_Strength)
        .Field("dirty", &Light2D_Area::dirty)
        .Property("mColor", &Light2D_Area::mColor, &Light2D_Area::SetColor)
        .Property("mIntensity", &Light2D_Area::mIntensity, &Light2D_Area::SetIntensity)
        .Property("mFalloff", &Light2D_Area::mFalloff, &Light2D_Area::SetFalloff)
        .Property("mFalloff_Strength", &Light2D_Area::mFalloff_Strength, &Light2D_Area::SetFalloff_Strength)
        .Property("borderList", &Light2D_Area::borderList)
        .Method("OnDrawGizmosSelected", &Light2D_Area::OnDrawGizmosSelected);
}

// Only the refresh of the lights array is exposed by name here; this type registers no fields or
// properties.
void Light2D_Renderer::Reflect(Engine::TypeBuilder<Light2D_Renderer>& type) {
    type.Base<Engine::Behaviour>().Constructor<>().Method("RefreshLightsArray", &Light2D_Renderer::RefreshLightsArray);
}

}  // namespace GameFrameWork

void RegisterLight2DTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // These names are literals of their own: moving or renaming a class in C++ does not change
    // them, and anything that looks a type up by name depends on them.
    registry.Add<Light2D_Global>("Client.GameFrameWork.Light2D_Global");
    registry.Add<Light2D_Point>("Client.GameFrameWork.Light2D_Point");
    registry.Add<Light2D_Area>("Client.GameFrameWork.Light2D_Area");
    registry.Add<Light2D_Renderer>("Client.GameFrameWork.Light2D_Renderer");
    // Material files name these shaders; nothing compiles until one is found.
    Light2DShaders::AddSources();
}
