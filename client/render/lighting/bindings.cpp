/*
 * Describes the lighting components to the engine's reflection and registers them under their full
 * names. Each Reflect function lists what its type exposes, and RegisterLightingTypes adds the
 * types to the registry and then supplies the character shader's source. The strings are the names
 * that users of the reflection see, so renaming a C++ member need not change them, while changing
 * a string changes the exposed name.
 */
#include "client/render/lighting/light_addtive_component.h"
#include "client/render/lighting/light_attribute.h"
#include "client/render/lighting/light_color_controller.h"
#include "client/render/lighting/lighting_types.h"
#include "engine/base/error.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

void LightColorController::Reflect(Engine::TypeBuilder<LightColorController>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("rate", &LightColorController::rate)
        .Field("downValue", &LightColorController::downValue)
        .Field("fadeTime", &LightColorController::fadeTime)
        .Field("playFade", &LightColorController::playFade)
        .Field("time", &LightColorController::time)
        .Field("lightGlobalValue", &LightColorController::lightGlobalValue)
        .Field("lightGradientList", &LightColorController::lightGradientList)
        .Method("RegisterSetter", &LightColorController::RegisterSetter)
        .Method("ClearRegister", &LightColorController::ClearRegister)
        .Method("UpdateSetters", &LightColorController::UpdateSetters);
}

// This setter and LightSetter expose the same two names but are separate types, each based
// directly on Behaviour, so a change to one does not carry over to the other.
void LightColorSetter::Reflect(Engine::TypeBuilder<LightColorSetter>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("gradientIndex", &LightColorSetter::gradientIndex)
        .Method("SetColor", &LightColorSetter::SetColor);
}

void LightSetter::Reflect(Engine::TypeBuilder<LightSetter>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("gradientIndex", &LightSetter::gradientIndex)
        .Method("SetColor", &LightSetter::SetColor);
}

// A slot that has been read keeps its values: a later change to its light object or to
// `lightRangeSqFactor` does not recompute its colour or attenuation. Calling CheckLights after
// filling an empty slot reads it at once instead of at the next periodic check. The vectors are
// exposed through const getters, under the names of the shader globals they feed.
void LightAttribute::Reflect(Engine::TypeBuilder<LightAttribute>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("lightObj0", &LightAttribute::lightObj0)
        .Field("lightObj1", &LightAttribute::lightObj1)
        .Field("lightObj2", &LightAttribute::lightObj2)
        .Field("lightObj3", &LightAttribute::lightObj3)
        .Field("lightRangeSqFactor", &LightAttribute::lightRangeSqFactor)
        .Method("CheckLights", &LightAttribute::CheckLights)
        .Property("_4LightPosX0", &LightAttribute::positionsX)
        .Property("_4LightPosY0", &LightAttribute::positionsY)
        .Property("_4LightPosZ0", &LightAttribute::positionsZ)
        .Property("_4LightAtten0", &LightAttribute::attenuations)
        .Method("GetLightColor",
                [](const LightAttribute& self, int slot) {
                    // The check comes before the cast, since -1 as a size_t would be a huge index.
                    // IsHandled needs no such check because it answers false for a slot out of
                    // range.
                    if (slot < 0 || slot > 3) throw Engine::Error("LightAttribute has slots 0 to 3, not {}", slot);
                    return self.colors()[size_t(slot)];
                })
        .Method("IsHandled", &LightAttribute::handled);
}

// Unlike the two setters above, this type exposes no SetColor, only its data.
void MaterialColorSetter::Reflect(Engine::TypeBuilder<MaterialColorSetter>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("gradientIndex", &MaterialColorSetter::gradientIndex)
        .Field("material", &MaterialColorSetter::material)
        .Field("propertyName", &MaterialColorSetter::propertyName);
}

}  // namespace GameFrameWork

namespace Wyb::TA {

// Writing one of these fields changes the component alone; the shader globals follow at its next
// ParameterPush.
void LightAddtiveComponent::Reflect(Engine::TypeBuilder<LightAddtiveComponent>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("CharacterMainLightColor", &LightAddtiveComponent::CharacterMainLightColor)
        .Field("CharacterEnvLightTint", &LightAddtiveComponent::CharacterEnvLightTint)
        .Field("CharacterViewLightColor", &LightAddtiveComponent::CharacterViewLightColor)
        .Field("CharacterRimColor", &LightAddtiveComponent::CharacterRimColor);
}

}  // namespace Wyb::TA

// The using directive stays inside the function because this one is at global scope.
// LightAddtiveComponent lives in another namespace and so is written out in full.
void RegisterLightingTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<LightColorController>("Client.GameFrameWork.LightColorController");
    registry.Add<LightColorSetter>("Client.GameFrameWork.LightColorSetter");
    registry.Add<LightSetter>("Client.GameFrameWork.LightSetter");
    registry.Add<LightAttribute>("Client.GameFrameWork.LightAttribute");
    registry.Add<MaterialColorSetter>("Client.GameFrameWork.MaterialColorSetter");
    registry.Add<Wyb::TA::LightAddtiveComponent>("Client.Wyb.TA.LightAddtiveComponent");
    Wyb::TA::LightAddtiveComponent::AddShaderSource();
}
