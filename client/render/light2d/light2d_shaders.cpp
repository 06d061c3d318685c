/*
 * Holds the GLSL sources of the 2D lighting and hands them to the engine's shader lookup by name.
 * Two of the shaders add light into the light map with "One One" blending, and the third reads
 * that map to light sprites. They meet only in the map and in the globals that go with it, so a
 * changed property or global name must change wherever it is set as well.
 */
#include "client/render/light2d/light2d_shaders.h"

#include "engine/graphics/shader.h"

namespace GameFrameWork {
namespace {

// Strength is a radial factor times an angular one. With the defaults, a point at r = 3 has radial
// 1 - (3 - 1) / 4 = 0.5, and 0.5 to the power 0.5 is about 0.71; at 30 degrees from +y the angular
// factor is 1 - (30 - 15) / (45 - 15) = 0.5, so about 0.35 of the colour is added. The small
// minimums keep equal radii or equal angles from dividing by zero.
constexpr std::string_view pointSource = R"(#pragma shader "OqamShader/Light2D-Point"
#pragma queue Transparent
#pragma property _LightColor Color 1 1 1 1
#pragma property _InnerRadius Float 1
#pragma property _OuterRadius Float 5
#pragma property _InnerAngle Float 30
#pragma property _OuterAngle Float 90
#pragma property _LightFalloff Float 0.5
#pragma property _IsFull Float 0
#pragma blend One One
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
out vec2 v_local;
void main() {
    v_local = a_position.xy;
    gl_Position = ObjectToClip(a_position);
}
#endif
#ifdef FRAGMENT
uniform vec4 _LightColor;
uniform float _InnerRadius;
uniform float _OuterRadius;
uniform float _InnerAngle;
uniform float _OuterAngle;
uniform float _LightFalloff;
uniform float _IsFull;
in vec2 v_local;
out vec4 fragColor;
void main() {
    float r = length(v_local);
    float span = max(_OuterRadius - _InnerRadius, 1e-4);
    float radial = 1.0 - clamp((r - _InnerRadius) / span, 0.0, 1.0);
    radial = pow(radial, max(_LightFalloff, 1e-3));
    float angular = 1.0;
    if (_IsFull < 0.5) {
        float angle = r > 1e-5 ? degrees(abs(atan(v_local.x, v_local.y))) : 0.0;
        float inner = 0.5 * min(_InnerAngle, _OuterAngle), outer = 0.5 * _OuterAngle;
        angular = 1.0 - clamp((angle - inner) / max(outer - inner, 1e-3), 0.0, 1.0);
    }
    fragColor = _LightColor * (radial * angular);
}
#endif
)";

// The falloff is already in the mesh's vertex colours, so the fragment stage only multiplies.
// Alpha takes the red channel, which matches the others for a grey vertex colour.
constexpr std::string_view areaSource = R"(#pragma shader "OqamShader/Light2D-Area"
#pragma queue Transparent
#pragma property _LightColor Color 1 1 1 1
#pragma property _LightFalloff Float 0.5
#pragma property _LightPos Vector 0 0 0 0
#pragma blend One One
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
in vec4 a_color;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = ObjectToClip(a_position);
}
#endif
#ifdef FRAGMENT
uniform vec4 _LightColor;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = _LightColor * vec4(v_color.rgb, v_color.r);
}
#endif
)";

// The world point becomes a map coordinate: with x running from -8 to 8, x = 4 gives 12 / 16 =
// 0.75. Multiplying by the sign of the size keeps this right when the rectangle runs from high to
// low. A zero light direction counts as fully facing, and "_DirStrength" blends the effect in:
// facing 0.5 at strength 0.5 leaves 0.75 of the light. Colour is multiplied by alpha at the end,
// as the blend mode expects.
constexpr std::string_view spriteLitSource = R"(#pragma shader "OqamShader/Sprite-Lit2D"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma property _LightMap 2D white
#pragma property _LightMapScreenWorldRect Vector -1 -1 1 1
#pragma property _Global2DLightDir Vector 0 0 -1 0
#pragma property _DirStrength Float 1
#pragma blend One OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/sprite.glsl"
#ifdef VERTEX
uniform vec4 _Color;
out vec2 v_world;
void main() {
    PassSprite(_Color);
    v_world = (OBJECT_TO_WORLD * vec4(a_position, 1.0)).xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _LightMap;
uniform vec4 _LightMapScreenWorldRect;
uniform vec4 _Global2DLightDir;
uniform float _DirStrength;
in vec2 v_world;
void main() {
    vec2 size = _LightMapScreenWorldRect.zw - _LightMapScreenWorldRect.xy;
    vec2 at = (v_world - _LightMapScreenWorldRect.xy) / max(abs(size), vec2(1e-5)) * sign(size);
    vec3 light = texture(_LightMap, at).rgb;
    vec3 dir = _Global2DLightDir.xyz;
    float facing = dot(dir, dir) > 1e-10 ? max(dot(normalize(dir), vec3(0.0, 0.0, -1.0)), 0.0) : 1.0;
    light *= mix(1.0, facing, _DirStrength);
    fragColor = texture(_MainTex, v_uv) * v_color;
    fragColor.rgb *= fragColor.a * light;
}
#endif
)";

struct Entry {
    std::string_view name, file, source;
};
constexpr Entry entries[] = {
    {Light2DShaders::point, "light2d/point.glsl", pointSource},
    {Light2DShaders::area, "light2d/area.glsl", areaSource},
    {Light2DShaders::spriteLit, "light2d/sprite_lit.glsl", spriteLitSource},
};

}  // namespace

void Light2DShaders::AddSources() {
    for (const Entry& entry : entries) Engine::Shader::AddSource(entry.name, entry.file, entry.source);
}

}  // namespace GameFrameWork
