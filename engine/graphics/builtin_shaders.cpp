#include "engine/graphics/builtin_shaders.h"

#include "engine/gpu/shader_include.h"

namespace Engine {
namespace {

// Float precision, and for the vertex stage the matrices that place an object: its own, or the instance's in
// instanced draws.
constexpr std::string_view commonInclude = R"(precision highp float;
#ifdef VERTEX
uniform mat4 _MatrixVP;
#ifdef INSTANCING_ON
layout(location = 8) in mat4 i_objectToWorld;
#define OBJECT_TO_WORLD i_objectToWorld
#else
uniform mat4 _ObjectToWorld;
#define OBJECT_TO_WORLD _ObjectToWorld
#endif
// Where a point of the object lands in clip space.
vec4 ObjectToClip(vec3 position) { return _MatrixVP * (OBJECT_TO_WORLD * vec4(position, 1.0)); }
#endif
)";

// Textured surfaces: the texture coordinates, scaled and offset by `st` as `_MainTex_ST` does.
constexpr std::string_view texturedInclude = R"(#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv0;
out vec2 v_uv;
// Passes the texture coordinates on, times st.xy plus st.zw, and places the vertex.
void PassTextured(vec4 st) {
    v_uv = a_uv0 * st.xy + st.zw;
    gl_Position = ObjectToClip(a_position);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
#endif
)";

// Textured, coloured quads: sprites, glyphs and the canvas.
constexpr std::string_view spriteInclude = R"(#include "engine/textured.glsl"
#ifdef VERTEX
in vec4 a_color;
out vec4 v_color;
// Passes the texture coordinates and the vertex colour times `tint` on, and places the vertex.
void PassSprite(vec4 tint) {
    PassTextured(vec4(1.0, 1.0, 0.0, 0.0));
    v_color = a_color * tint;
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
#endif
)";

// The blend mode and the fragment stage belong together: colour is already multiplied by alpha
// when it leaves the shader, so the source factor is One. A sprite of alpha 0.5 over an opaque
// target then leaves alpha 0.5 + 1 * 0.5 = 1, where a source factor of SrcAlpha would leave 0.25 +
// 0.5 = 0.75. The instanced tint sits at location 12 because the mat4 at location 8 takes up
// locations 8 to 11.
constexpr std::string_view spritesDefault = R"(#pragma shader "Sprites/Default"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma instanced _Color
#pragma blend One OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/sprite.glsl"
#ifdef VERTEX
#ifdef INSTANCING_ON
layout(location = 12) in vec4 i_Color;
#define TINT i_Color
#else
uniform vec4 _Color;
#define TINT _Color
#endif
void main() { PassSprite(TINT); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
// Premultiplied, so that the target's alpha stays right where sprites overlap.
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
    fragColor.rgb *= fragColor.a;
}
#endif
)";

// Blend, cull, depth write and depth test name properties in brackets instead of fixed values, so
// a material can change them without a shader of its own; the property lines give the defaults. It
// includes common rather than sprite because it samples no texture, so a mesh needs positions and
// colours but no texture coordinates.
constexpr std::string_view internalColored = R"(#pragma shader "Hidden/Internal-Colored"
#pragma queue Transparent
#pragma property _Color Color 1 1 1 1
#pragma property _SrcBlend Float 5
#pragma property _DstBlend Float 10
#pragma property _Cull Float 0
#pragma property _ZWrite Float 0
#pragma property _ZTest Float 4
#pragma blend [_SrcBlend] [_DstBlend]
#pragma cull [_Cull]
#pragma zwrite [_ZWrite]
#pragma ztest [_ZTest]
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
in vec4 a_color;
uniform vec4 _Color;
out vec4 v_color;
void main() {
    v_color = a_color * _Color;
    gl_Position = ObjectToClip(a_position);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = v_color; }
#endif
)";

// Writes the texel as it is, alpha included, with no tint. The scale and offset go to PassTextured
// as an argument, which lets sprites use the same function with 1 1 0 0. With _MainTex_ST at 2 2
// 0.5 0, the coordinate (0.25, 0.5) becomes (0.25 * 2 + 0.5, 0.5 * 2 + 0) = (1, 1).
constexpr std::string_view unlitTexture = R"(#pragma shader "Unlit/Texture"
#pragma property _MainTex 2D white
#pragma property _MainTex_ST Vector 1 1 0 0
#include "engine/textured.glsl"
#ifdef VERTEX
uniform vec4 _MainTex_ST;
void main() { PassTextured(_MainTex_ST); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { fragColor = texture(_MainTex, v_uv); }
#endif
)";

// The colour takes two routes. In plain draws the fragment stage reads the uniform; in instanced
// draws it is a vertex attribute, which a fragment stage cannot read, so the vertex stage hands it
// on as v_color. The vertices of one instance share the value, so interpolation leaves it
// unchanged. Both stages need the same INSTANCING_ON setting for v_color to match.
constexpr std::string_view unlitColor = R"(#pragma shader "Unlit/Color"
#pragma property _Color Color 1 1 1 1
#pragma instanced _Color
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
#ifdef INSTANCING_ON
layout(location = 12) in vec4 i_Color;
out vec4 v_color;
#endif
void main() {
#ifdef INSTANCING_ON
    v_color = i_Color;
#endif
    gl_Position = ObjectToClip(a_position);
}
#endif
#ifdef FRAGMENT
out vec4 fragColor;
#ifdef INSTANCING_ON
in vec4 v_color;
void main() { fragColor = v_color; }
#else
uniform vec4 _Color;
void main() { fragColor = _Color; }
#endif
#endif
)";

// A sky from three colours by the height of the view direction; drawn by cameras that clear to the skybox.
constexpr std::string_view skyboxGradient = R"(#pragma shader "Skybox/Gradient"
#pragma property _SkyColor Color 0.35 0.55 0.9 1
#pragma property _HorizonColor Color 0.85 0.9 0.95 1
#pragma property _GroundColor Color 0.35 0.33 0.3 1
#pragma property _Exponent Float 0.6
#pragma zwrite Off
#pragma cull Off
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
uniform mat4 _SkyboxInverseVP;
out vec3 v_direction;
void main() {
    vec4 far = _SkyboxInverseVP * vec4(a_position.xy, 1.0, 1.0);
    v_direction = far.xyz / far.w;
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _Exponent;
in vec3 v_direction;
out vec4 fragColor;
void main() {
    float height = normalize(v_direction).y;
    vec4 away = height >= 0.0 ? _SkyColor : _GroundColor;
    fragColor = mix(_HorizonColor, away, pow(abs(height), _Exponent));
}
#endif
)";

// One directional light and an ambient term, or a lightmap in the second uv set.
constexpr std::string_view simpleLit = R"(#pragma shader "Simple/Lit"
#pragma property _MainTex 2D white
#pragma property _MainTex_ST Vector 1 1 0 0
#pragma property _Color Color 1 1 1 1
#pragma property _Lightmap 2D white
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
in vec2 a_uv1;
uniform vec4 _MainTex_ST;
uniform vec4 _LightmapST;
out vec2 v_uv;
out vec2 v_lightmapUv;
out vec3 v_normal;
void main() {
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_lightmapUv = a_uv1 * _LightmapST.xy + _LightmapST.zw;
    v_normal = mat3(OBJECT_TO_WORLD) * a_normal;
    gl_Position = ObjectToClip(a_position);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Lightmap;
uniform vec4 _Color;
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform vec4 _AmbientColor;
in vec2 v_uv;
in vec2 v_lightmapUv;
in vec3 v_normal;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
#ifdef LIGHTMAP_ON
    vec3 light = texture(_Lightmap, v_lightmapUv).rgb;
#else
    float facing = max(dot(normalize(v_normal), normalize(_MainLightDirection.xyz)), 0.0);
    vec3 light = _AmbientColor.rgb + _MainLightColor.rgb * facing;
#endif
    fragColor = vec4(albedo.rgb * light, albedo.a);
}
#endif
)";

// Glyphs from an Alpha8 atlas page, tinted by the vertex colour.
constexpr std::string_view text = R"(#pragma shader "Hidden/Text"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/sprite.glsl"
#ifdef VERTEX
uniform vec4 _Color;
void main() { PassSprite(_Color); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { fragColor = vec4(v_color.rgb, v_color.a * texture(_MainTex, v_uv).a); }
#endif
)";

const BuiltinShader builtins[] = {
    {"Hidden/Text", "builtin/text.glsl", text},
    {"Sprites/Default", "builtin/sprites_default.glsl", spritesDefault},
    {"Hidden/Internal-Colored", "builtin/internal_colored.glsl", internalColored},
    {"Unlit/Texture", "builtin/unlit_texture.glsl", unlitTexture},
    {"Unlit/Color", "builtin/unlit_color.glsl", unlitColor},
    {"Simple/Lit", "builtin/simple_lit.glsl", simpleLit},
    {"Skybox/Gradient", "builtin/skybox_gradient.glsl", skyboxGradient},
};

}  // namespace

std::span<const BuiltinShader> BuiltinShaders() { return builtins; }

// The renderer's light probe: nine spherical-harmonic colours that the renderer sets, on when `_ProbeOn` is 1.
constexpr std::string_view lightProbeInclude = R"(uniform float _ProbeOn;
uniform vec4 _ProbeSH[9];
// The probe's light arriving from the direction `d` (unit length), never below black.
vec3 LightProbe(vec3 d) {
    float basis[9] = float[9](1.0, d.y, d.z, d.x, d.x * d.y, d.y * d.z, 3.0 * d.z * d.z - 1.0, d.x * d.z,
                              d.x * d.x - d.y * d.y);
    vec3 sum = vec3(0.0);
    for (int k = 0; k < 9; ++k) sum += _ProbeSH[k].rgb * basis[k];
    return max(sum, vec3(0.0));
}
)";

void AddBuiltinIncludes() {
    // The initialiser of a local static runs once, even if several threads arrive together, so
    // later calls add nothing twice. If an addition throws, the static counts as not initialised
    // and the next call starts again from the first piece.
    static const bool added = [] {
        Gpu::AddShaderInclude("engine/common.glsl", commonInclude);
        Gpu::AddShaderInclude("engine/textured.glsl", texturedInclude);
        Gpu::AddShaderInclude("engine/sprite.glsl", spriteInclude);
        // This piece includes nothing itself, so a fragment stage that uses it needs the float
        // precision of common.glsl ahead of it.
        Gpu::AddShaderInclude("engine/light_probe.glsl", lightProbeInclude);
        return true;
    }();
    (void)added;
}

}  // namespace Engine
