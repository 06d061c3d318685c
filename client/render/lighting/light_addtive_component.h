#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wyb::TA {

/// Pushes the four character light colours to shader globals while enabled. The globals hold the values of the
/// instance pushed last and fall back to opaque black once no instance is enabled.
///
/// The shader "OqamShader/CharacterLit" lights a model with them: "_CharacterLightColor" along the main light
/// direction, "_CharacterEnvLightTint" times the environment (the renderer's light probe, else the ambient
/// colour), "_CharacterViewLightColor" where the surface runs parallel to the line of sight and
/// "_CharacterRimColor" at the rim; its "_TintColor" multiplies the result, and the global "_GLightValue" darkens it
/// (0 none, 1 black).
class LightAddtiveComponent final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LightAddtiveComponent>& type);

    static constexpr std::string_view characterShader = "OqamShader/CharacterLit";
    /// Lets `Engine::Shader::Find` compile the character shader by name.
    static void AddShaderSource();

    Engine::Color CharacterMainLightColor{1, 1, 1, 1};
    Engine::Color CharacterEnvLightTint{1, 1, 1, 1};
    Engine::Color CharacterViewLightColor{1, 1, 1, 1};
    Engine::Color CharacterRimColor{1, 1, 1, 1};

    /// Enabled instances.
    static int scriptNum() { return _scriptNum; }
    /// Writes the four globals.
    void ParameterPush() const;
    /// What the editor runs after an edit.
    void OnValidate() const { ParameterPush(); }

private:
    void OnEnable() override;
    void OnStart() override { ParameterPush(); }
    void OnDisable() override;

    static inline int _scriptNum = 0;
};

}  // namespace Wyb::TA
