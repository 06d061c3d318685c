#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/gradient.h"
#include "engine/reflect/list.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Something a `LightColorController` colours: the colour of its gradient at `time`, darkened by `downVal` (0 keeps
/// it, 1 makes it black, alpha included).
class ColorSetterInterface {
public:
    virtual void SetColor(float time, float downVal) = 0;

protected:
    ~ColorSetterInterface() = default;
};

/// Holds the scene's colour gradients and one position on them that the scripts move. Setters under it pick a
/// gradient by index; whenever `time` or `rate` changes they are coloured again, darkened by `downValue` × `rate`.
/// A fade (`playFade`) runs `rate` from 1 to 0 over `fadeTime` unscaled seconds and stops there. It also writes the
/// shader global "_GLightValue" = 1 - `lightGlobalValue`.
class LightColorController final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LightColorController>& type);

    float rate = 1;
    float downValue = 0.5f;
    float fadeTime = 2;  ///< Seconds; expected above 0.
    bool playFade = false;
    float time = 0;  ///< 0 to 1 along the gradients.
    float lightGlobalValue = 1;
    Engine::Ref<Engine::List<Engine::Ref<Engine::Gradient>>> lightGradientList =
        Engine::MakeRef<Engine::List<Engine::Ref<Engine::Gradient>>>();

    /// Adds a setter once and colours it at once. Throws for a component that is not a colour setter.
    void RegisterSetter(Engine::Behaviour* setter);
    void ClearRegister(Engine::Behaviour* setter);
    /// Colours every registered setter, in registration order.
    void UpdateSetters();

    /// The gradient at `index`, or null outside the list.
    Engine::Gradient* GradientAt(int index) const;
    int setterCount() const { return int(_setters.size()); }

private:
    void OnEnable() override { UpdateSetters(); }
    void OnDisable() override { UpdateSetters(); }
    void OnUpdate() override;

    std::vector<Engine::Handle<Engine::Behaviour>> _setters;
    float _currentTime = 0;
    float _currentRate = 1;
    float _currentFade = 0;
    float _currentLightGlobalValue = -1;  // Makes the first frame write the global.
};

/// Colours the sprite renderer on its object from the nearest controller on it or its parents.
class LightColorSetter final : public Engine::Behaviour, public ColorSetterInterface {
public:
    static void Reflect(Engine::TypeBuilder<LightColorSetter>& type);

    int gradientIndex = 0;

    void SetColor(float time, float downVal) override;

private:
    void OnStart() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Gradient> _gradient;
    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Handle<LightColorController> _lightController;
};

/// Colours the engine light on its object from the nearest controller on it or its parents.
class LightSetter final : public Engine::Behaviour, public ColorSetterInterface {
public:
    static void Reflect(Engine::TypeBuilder<LightSetter>& type);

    int gradientIndex = 0;

    void SetColor(float time, float downVal) override;

private:
    void OnStart() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Gradient> _gradient;
    Engine::Handle<Engine::Light> _lightCom;
    Engine::Handle<LightColorController> _lightController;
};

/// Colours a material's colour property (`propertyName`), or the shader global of that name when it has no
/// material, from the controller on its own object; puts white back when destroyed.
class MaterialColorSetter final : public Engine::Behaviour, public ColorSetterInterface {
public:
    static void Reflect(Engine::TypeBuilder<MaterialColorSetter>& type);

    int gradientIndex = 0;
    Engine::Ref<Engine::Material> material;
    std::string propertyName = "_TintColor";

    void SetColor(float time, float downVal) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void Write(const Engine::Color& color);

    Engine::Ref<Engine::Gradient> _gradient;
    Engine::Handle<LightColorController> _lightController;
};

}  // namespace GameFrameWork
