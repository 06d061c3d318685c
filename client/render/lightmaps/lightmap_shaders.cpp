/*
 * Holds the GLSL text of the two baked-lighting shaders as raw strings and hands it to the engine
 * under their public names. Each string carries both stages, separated by the VERTEX and FRAGMENT
 * guards, with its property defaults at the top. Since a raw string ends at the first closing
 * parenthesis followed by a double quote, that pair must not occur inside the shader text.
 */
#include "client/render/lightmaps/lightmap_shaders.h"

#include "engine/graphics/shader.h"

namespace GameFrameWork {
namespace {

// Base light comes from one source: the lightmap if on, else the probe, else ambient. The four
// point lights are then added in all three cases. Light i has its position spread over component i
// of the X, Y and Z vectors; at distance 2 with attenuation 0.25 it fades to 1 / (1 + 4 × 0.25) =
// 0.5. Clamping d2 to 1e-6 keeps the inverse square root finite when a light sits on the surface.
// The defaults are neutral: a black second lightmap adds nothing and a white shadow mask counts as
// lit. Reflection is added after the albedo product, so the surface colour does not tint it.
constexpr std::string_view lightmappedSource = R"(#pragma shader "OqamShader/Lightmapped"
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma property _LightmapColor 2D black
#pragma property _LightmapDir 2D clear
#pragma property _ShadowMask 2D white
#pragma property _LightmapOn Float 0
#pragma property _SecondLightMapFinal 2D black
#pragma property _SecondLightMapDir 2D clear
#pragma property _DirectStrength Float 0
#pragma property _ProbeOn Float 0
#pragma property _ReflectionCube Cube black
#pragma property _ReflectionOn Float 0
#pragma property _Reflectivity Float 0.5
#include "engine/common.glsl"
#ifdef VERTEX
uniform vec4 _LightmapST;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
in vec2 a_uv1;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_lightmapUv;
void main() {
    vec4 world = OBJECT_TO_WORLD * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(OBJECT_TO_WORLD) * a_normal;
    v_uv = a_uv0;
    v_lightmapUv = a_uv1 * _LightmapST.xy + _LightmapST.zw;
    gl_Position = _MatrixVP * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _LightmapColor;
uniform sampler2D _LightmapDir;
uniform sampler2D _ShadowMask;
uniform float _LightmapOn;
uniform sampler2D _SecondLightMapFinal;
uniform sampler2D _SecondLightMapDir;
uniform float _DirectStrength;
#include "engine/light_probe.glsl"
uniform samplerCube _ReflectionCube;
uniform float _ReflectionOn;
uniform float _Reflectivity;
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform vec4 _AmbientColor;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _4LightPosX0;
uniform vec4 _4LightPosY0;
uniform vec4 _4LightPosZ0;
uniform vec4 _4LightColor[4];
uniform vec4 _4LightAtten0;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_lightmapUv;
out vec4 fragColor;

// A direction map holds the dominant incoming direction in rgb (0..1 for -1..1) and its strength in alpha; a
// strength of 0 (no map) leaves the light as baked.
vec3 Directional(vec3 baked, vec4 direction, vec3 n) {
    if (direction.w < 1e-3) return baked;
    float halfLambert = dot(n, direction.xyz * 2.0 - 1.0) + 0.5;
    return baked * halfLambert / direction.w;
}

void main() {
    vec3 n = normalize(v_normal);
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    vec3 light;
    if (_LightmapOn > 0.5) {
        light = Directional(texture(_LightmapColor, v_lightmapUv).rgb, texture(_LightmapDir, v_lightmapUv), n);
        light += Directional(texture(_SecondLightMapFinal, v_lightmapUv).rgb,
                             texture(_SecondLightMapDir, v_lightmapUv), n);
        float lit = texture(_ShadowMask, v_lightmapUv).r;
        light += _MainLightColor.rgb * max(dot(n, normalize(_MainLightDirection.xyz)), 0.0) * lit * _DirectStrength;
    } else if (_ProbeOn > 0.5) {
        light = LightProbe(n);
    } else {
        light = _AmbientColor.rgb;
    }
    vec3 toLight[4] = vec3[4](
        vec3(_4LightPosX0.x, _4LightPosY0.x, _4LightPosZ0.x) - v_world,
        vec3(_4LightPosX0.y, _4LightPosY0.y, _4LightPosZ0.y) - v_world,
        vec3(_4LightPosX0.z, _4LightPosY0.z, _4LightPosZ0.z) - v_world,
        vec3(_4LightPosX0.w, _4LightPosY0.w, _4LightPosZ0.w) - v_world);
    for (int i = 0; i < 4; ++i) {
        float d2 = max(dot(toLight[i], toLight[i]), 1e-6);
        float facing = max(dot(n, toLight[i] * inversesqrt(d2)), 0.0);
        light += _4LightColor[i].rgb * facing / (1.0 + d2 * _4LightAtten0[i]);
    }
    vec3 color = albedo.rgb * light;
    if (_ReflectionOn > 0.5) {
        vec3 view = normalize(v_world - _WorldSpaceCameraPos);
        color += texture(_ReflectionCube, reflect(view, n)).rgb * _Reflectivity;
    }
    fragColor = vec4(color, albedo.a);
}
#endif
)";

// The lightmap multiplies the albedo, so the default white one changes nothing, and the result
// keeps the albedo's alpha. With _LightmapUV at 0.5 0.5 0.5 0, the second uv (1, 1) lands on (1,
// 0.5); the default 1 1 0 0 leaves it as it is. v_uv and fragColor are not declared here, so they
// have to come from the textured include.
constexpr std::string_view customLightmapSource = R"(#pragma shader "OqamShader/CustomLightmap"
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma property _CustomLightmap 2D white
#pragma property _LightmapUV Vector 1 1 0 0
#include "engine/textured.glsl"
#ifdef VERTEX
uniform vec4 _LightmapUV;
in vec2 a_uv1;
out vec2 v_lightmapUv;
void main() {
    PassTextured(vec4(1.0, 1.0, 0.0, 0.0));
    v_lightmapUv = a_uv1 * _LightmapUV.xy + _LightmapUV.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _CustomLightmap;
in vec2 v_lightmapUv;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    fragColor = vec4(albedo.rgb * texture(_CustomLightmap, v_lightmapUv).rgb, albedo.a);
}
#endif
)";

}  // namespace

void LightmapShaders::AddSources() {
    Engine::Shader::AddSource(lightmapped, "lightmaps/lightmapped.glsl", lightmappedSource);
    Engine::Shader::AddSource(customLightmap, "lightmaps/custom_lightmap.glsl", customLightmapSource);
}

}  // namespace GameFrameWork
