/*
 * Keeps colour setters in step with a controller's position on its gradients and with its
 * darkening. A setter finds the controller in OnStart, takes its gradient from it and registers,
 * which colours it immediately; after that OnUpdate pushes new values whenever time or rate has
 * moved. The controller reaches its setters through ColorSetterInterface alone, so it does not
 * know whether a sprite, a light or a material is behind one. OnDestroy takes a setter off the
 * list again.
 */
#include "client/render/lighting/light_color_controller.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace GameFrameWork {
namespace {

// A sideways cast between two unrelated bases of one component; it gives null for a null or
// unsuitable component.
ColorSetterInterface* AsSetter(Engine::Behaviour* component) { return dynamic_cast<ColorSetterInterface*>(component); }

// Scales all four channels by 1 - downVal. With downValue 0.5 and rate 0.5 the setter receives
// 0.25, so a channel of 0.8 becomes 0.6; at rate 0 the gradient's own colour comes through.
Engine::Color Darkened(const Engine::Gradient& gradient, float time, float downVal) {
    const Engine::Color c = gradient.Evaluate(time);
    const float k = 1 - downVal;
    return Engine::Color(c.r * k, c.g * k, c.b * k, c.a * k);
}

}  // namespace

void LightColorController::RegisterSetter(Engine::Behaviour* setter) {
    ColorSetterInterface* target = AsSetter(setter);
    if (!target) throw Engine::Error("LightColorController: the component is not a colour setter");
    if (std::find(_setters.begin(), _setters.end(), setter) != _setters.end()) return;
    _setters.emplace_back(setter);
    target->SetColor(time, downValue * rate);
}

void LightColorController::ClearRegister(Engine::Behaviour* setter) { std::erase(_setters, setter); }

void LightColorController::UpdateSetters() {
    // Noted before the setters run, so a change one of them makes to time or rate during the loop
    // still counts as a difference in the next OnUpdate.
    _currentRate = rate;
    _currentTime = time;
    // A snapshot: a setter may register or remove others while it is coloured.
    const std::vector<Engine::Handle<Engine::Behaviour>> setters = _setters;
    // The cast needs no check here because RegisterSetter admits only components that pass it.
    for (const auto& handle : setters)
        if (Engine::Behaviour* setter = handle.get()) AsSetter(setter)->SetColor(time, downValue * rate);
}

Engine::Gradient* LightColorController::GradientAt(int index) const {
    if (index < 0 || index >= int(lightGradientList->items.size())) return nullptr;
    return lightGradientList->items[size_t(index)].get();
}

void LightColorController::OnUpdate() {
    if (playFade) {
        // The rate is taken before this frame's time is added, so a fade starts at exactly 1; with
        // fadeTime 2, 0.5 elapsed seconds give 0.75. A fadeTime of 0 or less ends the fade at once
        // without dividing.
        rate = fadeTime > 0 ? std::clamp(1 - _currentFade / fadeTime, 0.0f, 1.0f) : 0.0f;
        _currentFade += Engine::Time::unscaledDeltaTime();
        if (rate <= 0) {
            _currentFade = 0;
            playFade = false;
        }
    }
    if (time != _currentTime || rate != _currentRate) UpdateSetters();
    if (lightGlobalValue != _currentLightGlobalValue) {
        _currentLightGlobalValue = lightGlobalValue;
        Engine::Shader::SetGlobalFloat("_GLightValue", 1 - lightGlobalValue);
    }
}

void LightColorSetter::OnStart() {
    _spriteRenderer = object()->GetComponent<Engine::SpriteRenderer>();
    _lightController = object()->GetComponentInParent<LightColorController>();
    if (LightColorController* controller = _lightController.get()) {
        // Fetched before registering: RegisterSetter calls SetColor straight away, and that does
        // nothing without a gradient.
        _gradient = controller->GradientAt(gradientIndex);
        controller->RegisterSetter(this);
    }
}

void LightColorSetter::OnDestroy() {
    if (LightColorController* controller = _lightController.get()) controller->ClearRegister(this);
}

void LightColorSetter::SetColor(float time, float downVal) {
    if (!_gradient) return;
    if (Engine::SpriteRenderer* renderer = _spriteRenderer.get())
        renderer->SetColor(Darkened(*_gradient, time, downVal));
}

void LightSetter::OnStart() {
    _lightCom = object()->GetComponent<Engine::Light>();
    _lightController = object()->GetComponentInParent<LightColorController>();
    if (LightColorController* controller = _lightController.get()) {
        _gradient = controller->GradientAt(gradientIndex);
        controller->RegisterSetter(this);
    }
}

void LightSetter::OnDestroy() {
    if (LightColorController* controller = _lightController.get()) controller->ClearRegister(this);
}

void LightSetter::SetColor(float time, float downVal) {
    if (!_gradient) return;
    if (Engine::Light* light = _lightCom.get()) light->color = Darkened(*_gradient, time, downVal);
}

void MaterialColorSetter::OnStart() {
    _lightController = object()->GetComponent<LightColorController>();
    if (LightColorController* controller = _lightController.get()) {
        _gradient = controller->GradientAt(gradientIndex);
        controller->RegisterSetter(this);
    }
}

void MaterialColorSetter::OnDestroy() {
    if (LightColorController* controller = _lightController.get()) controller->ClearRegister(this);
    // A material or shader global can outlive this component and would keep the last tint, so it
    // is reset even when no controller was found.
    Write(Engine::Color(1, 1, 1, 1));
}

void MaterialColorSetter::SetColor(float time, float downVal) {
    if (_gradient) Write(Darkened(*_gradient, time, downVal));
}

void MaterialColorSetter::Write(const Engine::Color& color) {
    if (material)
        material->SetColor(propertyName, color);
    else
        Engine::Shader::SetGlobalColor(propertyName, color);
}

}  // namespace GameFrameWork
