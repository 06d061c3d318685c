/*
 * Feeds four character light colours to shader globals and supplies the shader that reads them.
 * Enabled instances are counted in a static shared by all of them; enabling pushes an instance's
 * colours, and the last disable resets the globals to black. The global names link the two halves
 * and must match between the shader text and the C++ calls.
 */
#include "client/render/lighting/light_addtive_component.h"

#include "engine/graphics/shader.h"

namespace Wyb::TA {
namespace {

// Four light terms are summed and then multiplied by the base colour. `grazing` is 0 where the
// surface faces the viewer and 1 where it is seen edge-on; the absolute value treats back faces
// alike. With "_RimPower" 3, a grazing of 0.5 gives the full view light half its strength but the
// rim only 0.125. A "_GLightValue" of 0.25 leaves 75% of the result, and alpha is not darkened.
constexpr std::string_view characterSource = R"(#pragma shader "OqamShader/CharacterLit"
#pragma queue Geometry
#pragma property _MainTex 2D white
#pragma property _TintColor Color 1 1 1 1
#pragma property _RimPower Float 3
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_uv;
void main() {
    vec4 world = OBJECT_TO_WORLD * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(OBJECT_TO_WORLD) * a_normal;
    v_uv = a_uv0;
    gl_Position = _MatrixVP * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform float _RimPower;
uniform float _GLightValue;
uniform vec4 _CharacterLightColor;
uniform vec4 _CharacterEnvLightTint;
uniform vec4 _CharacterViewLightColor;
uniform vec4 _CharacterRimColor;
uniform vec4 _MainLightDirection;  // Towards the light.
uniform vec4 _AmbientColor;
#include "engine/light_probe.glsl"
uniform vec3 _WorldSpaceCameraPos;
in vec3 v_normal;
in vec3 v_world;
in vec2 v_uv;
out vec4 fragColor;
// The environment: the renderer's light probe where the scene has probes, else the ambient colour.
vec3 Environment(vec3 d) {
    return _ProbeOn < 0.5 ? _AmbientColor.rgb : LightProbe(d);
}
void main() {
    vec3 n = normalize(v_normal);
    vec3 v = normalize(_WorldSpaceCameraPos - v_world);
    float diffuse = max(dot(n, normalize(_MainLightDirection.xyz)), 0.0);
    float grazing = 1.0 - abs(dot(n, v));
    vec3 light = _CharacterLightColor.rgb * diffuse + _CharacterEnvLightTint.rgb * Environment(n)
               + _CharacterViewLightColor.rgb * grazing + _CharacterRimColor.rgb * pow(grazing, _RimPower);
    vec4 base = texture(_MainTex, v_uv) * _TintColor;
    fragColor = vec4(base.rgb * light * (1.0 - clamp(_GLightValue, 0.0, 1.0)), base.a);
}
#endif
)";

}  // namespace

void LightAddtiveComponent::AddShaderSource() {
    Engine::Shader::AddSource(characterShader, "lighting/character_lit.glsl", characterSource);
}

void LightAddtiveComponent::ParameterPush() const {
    Engine::Shader::SetGlobalColor("_CharacterLightColor", CharacterMainLightColor);
    Engine::Shader::SetGlobalColor("_CharacterEnvLightTint", CharacterEnvLightTint);
    Engine::Shader::SetGlobalColor("_CharacterViewLightColor", CharacterViewLightColor);
    Engine::Shader::SetGlobalColor("_CharacterRimColor", CharacterRimColor);
}

void LightAddtiveComponent::OnEnable() {
    ++_scriptNum;
    ParameterPush();
}

void LightAddtiveComponent::OnDisable() {
    // While other instances remain enabled, the globals are left as they are, even if the one
    // going away wrote them: with two enabled, the first disable brings the count to 1 and returns
    // here.
    if (--_scriptNum > 0) return;
    for (auto name :
         {"_CharacterLightColor", "_CharacterEnvLightTint", "_CharacterViewLightColor", "_CharacterRimColor"})
        Engine::Shader::SetGlobalColor(name, Engine::Color(0, 0, 0, 1));
}

}  // namespace Wyb::TA
