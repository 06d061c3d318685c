#include "client/render/lighting/light_addtive_component.h"
#include "client/render/lighting/light_color_controller.h"
#include "client/render/lighting/lighting_types.h"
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

void LightColorSetter::Reflect(Engine::TypeBuilder<LightColorSetter>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("gradientIndex", &LightColorSetter::gradientIndex)
        .Method("SetColor", &LightColorSetter::SetColor);
}

void MaterialColorSetter::Reflect(Engine::TypeBuilder<MaterialColorSetter>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("gradientIndex", &MaterialColorSetter::gradientIndex)
        .Field("material", &MaterialColorSetter::material)
        .Field("propertyName", &MaterialColorSetter::propertyName);
}

}  // namespace GameFrameWork

namespace Wyb::TA {

void LightAddtiveComponent::Reflect(Engine::TypeBuilder<LightAddtiveComponent>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("CharacterMainLightColor", &LightAddtiveComponent::CharacterMainLightColor)
        .Field("CharacterEnvLightTint", &LightAddtiveComponent::CharacterEnvLightTint)
        .Field("CharacterViewLightColor", &LightAddtiveComponent::CharacterViewLightColor)
        .Field("CharacterRimColor", &LightAddtiveComponent::CharacterRimColor);
}

}  // namespace Wyb::TA

void RegisterLightingTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<LightColorController>("Client.GameFrameWork.LightColorController");
    registry.Add<LightColorSetter>("Client.GameFrameWork.LightColorSetter");
    registry.Add<MaterialColorSetter>("Client.GameFrameWork.MaterialColorSetter");
    registry.Add<Wyb::TA::LightAddtiveComponent>("Client.Wyb.TA.LightAddtiveComponent");
    Wyb::TA::LightAddtiveComponent::AddShaderSource();
}
