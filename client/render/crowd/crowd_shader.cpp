/*
 * Holds the GLSL text of the crowd shader and hands it to the engine under the name materials use.
 * The vertex stage reads bone matrices from a texture, starting at the texel the instance selects,
 * blends them by the vertex's weights and poses the vertex before the object and camera
 * transforms. The fragment stage lights the textured surface, adds the rim and scales alpha by the
 * fade. Macros let one body serve both instanced draws, which read attributes, and plain draws,
 * which read uniforms.
 */
#include "client/render/crowd/crowd_shader.h"

#include <string_view>

#include "engine/graphics/shader.h"

namespace GameFrameWork {
namespace {

// The texel layout must match what the baker writes. With first texel 1 and side 64, bone 20
// starts at texel 81, which is column 17 of row 1. GLSL builds a mat4 from columns, so Bone
// transposes the four stored rows. Adding 0.5 before the int conversion rounds an index that
// arrives as a float. Dividing by the weight total keeps vertices in scale when weights don't add
// up to 1, and a total of 0 leaves the vertex unskinned. The 1e-5 offset avoids normalizing a zero
// vector when the camera sits at the instance's centre.
constexpr std::string_view source = R"(#pragma shader "GPUInstancing/Crowd"
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma property _RimColor Color 1 1 1 1
#pragma property _tex_ani 2D black
#pragma property _tex_ani_side_length Float 1
#pragma property _XiaoSanValue Float 1
#pragma instanced _ani_matrix_index _ModelPosition _RimValue _XiaoSanValue
#pragma blend SrcAlpha OneMinusSrcAlpha
#include "engine/common.glsl"
precision highp int;

#ifdef VERTEX
uniform vec3 _WorldSpaceCameraPos;
uniform highp sampler2D _tex_ani;
uniform float _tex_ani_side_length;
uniform vec4 _MainTex_ST;
#ifdef INSTANCING_ON
layout(location = 12) in vec4 i_ani_matrix_index;
layout(location = 13) in vec4 i_ModelPosition;
layout(location = 14) in vec4 i_RimValue;
layout(location = 15) in vec4 i_XiaoSanValue;
#define FRAME_TEXEL i_ani_matrix_index.x
#define MODEL_POSITION i_ModelPosition.xyz
#define RIM i_RimValue.x
#define FADE i_XiaoSanValue.x
#else
uniform float _ani_matrix_index;
uniform vec4 _ModelPosition;
uniform float _RimValue;
uniform float _XiaoSanValue;
#define FRAME_TEXEL _ani_matrix_index
#define MODEL_POSITION _ModelPosition.xyz
#define RIM _RimValue
#define FADE _XiaoSanValue
#endif
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
in vec4 a_boneWeights;
in uvec4 a_boneIndices;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_toEye;
out float v_rim;
out float v_fade;

// Texel i of the bone texture sits at column i mod side, row i div side.
vec4 Texel(int index) {
    int side = max(int(_tex_ani_side_length + 0.5), 1);
    return texelFetch(_tex_ani, ivec2(index % side, index / side), 0);
}

// Four texels are the rows of a bone's matrix.
mat4 Bone(int first, uint bone) {
    int at = first + int(bone) * 4;
    return transpose(mat4(Texel(at), Texel(at + 1), Texel(at + 2), Texel(at + 3)));
}

void main() {
    int first = int(FRAME_TEXEL + 0.5);
    float total = a_boneWeights.x + a_boneWeights.y + a_boneWeights.z + a_boneWeights.w;
    mat4 skin = mat4(1.0);
    if (total > 0.0) {
        skin = Bone(first, a_boneIndices.x) * a_boneWeights.x;
        if (a_boneWeights.y > 0.0) skin += Bone(first, a_boneIndices.y) * a_boneWeights.y;
        if (a_boneWeights.z > 0.0) skin += Bone(first, a_boneIndices.z) * a_boneWeights.z;
        if (a_boneWeights.w > 0.0) skin += Bone(first, a_boneIndices.w) * a_boneWeights.w;
        skin *= 1.0 / total;
    }
    vec4 world = OBJECT_TO_WORLD * (skin * vec4(a_position, 1.0));
    v_normal = normalize(mat3(OBJECT_TO_WORLD) * (mat3(skin) * a_normal));
    v_toEye = _WorldSpaceCameraPos - MODEL_POSITION;
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_rim = RIM;
    v_fade = FADE;
    gl_Position = _MatrixVP * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform vec3 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform vec4 _AmbientColor;
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_toEye;
in float v_rim;
in float v_fade;
out vec4 fragColor;

void main() {
    vec3 n = normalize(v_normal);
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    float diffuse = max(dot(n, -_MainLightDirection), 0.0);
    vec3 light = _AmbientColor.rgb + _MainLightColor.rgb * diffuse;
    // Brightest where the surface turns away from the eye, as seen from the instance's centre.
    float edge = 1.0 - abs(dot(n, normalize(v_toEye + vec3(1e-5))));
    vec3 color = albedo.rgb * max(light, vec3(0.25)) + _RimColor.rgb * v_rim * edge * edge;
    fragColor = vec4(color, albedo.a * clamp(v_fade, 0.0, 1.0));
}
#endif
)";

}  // namespace

void RegisterCrowdShader() { Engine::Shader::AddSource("GPUInstancing/Crowd", "crowd.glsl", source); }

}  // namespace GameFrameWork
