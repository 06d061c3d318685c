/*
 * Holds the text of the GPU-skin shader and hands it out either raw or compiled. The vertex stage
 * reads bone matrices from a texture and turns them into one skinning matrix per vertex. It can
 * then mix the result with a second clip before the fragment stage lights it. Source and Find
 * share the same literal, so the text written beside a model and the text compiled at run time
 * cannot differ.
 */
#include "client/render/gpuskin/gpu_skin_shader.h"

namespace GameFrameWork {
namespace {

// The keyword blocks at the top reduce the variants to three switches: root motion on the current
// clip, a second clip to fade from, and root motion on that second clip. With none of them
// defined, one clip is skinned without root motion. Texel addresses are plain sums: clip start
// 180, 90 texels per frame, frame 2 and bone 5 give 180 + 180 + 15 = 375, which at width 256 is
// row 1, column 119. A blend of 1 shows only the current clip, 0 only the other.
constexpr std::string_view source = R"(#pragma shader "GpuSkin/Lit"
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#include "engine/common.glsl"
precision highp int;

#if defined(ROOTON_BLENDOFF) || defined(ROOTON_BLENDON_CROSSFADEROOTON) || defined(ROOTON_BLENDON_CROSSFADEROOTOFF)
#define GPUSKIN_ROOT
#endif
#if defined(ROOTON_BLENDON_CROSSFADEROOTON) || defined(ROOTON_BLENDON_CROSSFADEROOTOFF) || defined(ROOTOFF_BLENDON_CROSSFADEROOTON) || defined(ROOTOFF_BLENDON_CROSSFADEROOTOFF)
#define GPUSKIN_BLEND
#endif
#if defined(ROOTON_BLENDON_CROSSFADEROOTON) || defined(ROOTOFF_BLENDON_CROSSFADEROOTON)
#define GPUSKIN_FADE_ROOT
#endif

#ifdef VERTEX
uniform highp sampler2D _GpuSkin_TextureMatrix;
// (texture width, texture height, texels per frame, 0)
uniform vec4 _GpuSkin_TextureSize_NumPixelsPerFrame;
// (frame index, first texel of the clip, 0, 0)
uniform vec4 _GpuSkin_FrameIndex_PixelSegmentation;
uniform mat4 _GpuSkin_RootMotion;
// (frame index, first texel of the clip, blend towards the current clip, 0)
uniform vec4 _GpuSkin_FrameIndex_PixelSegmentation_Blend_CrossFade;
uniform mat4 _GpuSkin_RootMotion_CrossFade;
uniform vec4 _MainTex_ST;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
in vec4 a_color;
in vec4 a_boneWeights;
in uvec4 a_boneIndices;
out vec2 v_uv;
out vec3 v_normal;
out vec4 v_color;

// Texel i of the bone texture: row i / width, column i % width.
vec4 Texel(int index) {
    int width = max(int(_GpuSkin_TextureSize_NumPixelsPerFrame.x + 0.5), 1);
    return texelFetch(_GpuSkin_TextureMatrix, ivec2(index % width, index / width), 0);
}

// A bone's three texels are the rows of its 3x4 skinning matrix.
mat4 Bone(int frameStart, uint bone) {
    int at = frameStart + int(bone) * 3;
    vec4 r0 = Texel(at), r1 = Texel(at + 1), r2 = Texel(at + 2);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
                vec4(r0.w, r1.w, r2.w, 1.0));
}

mat4 Skin(vec2 frame) {
    int perFrame = int(_GpuSkin_TextureSize_NumPixelsPerFrame.z + 0.5);
    int start = int(frame.y + 0.5) + int(frame.x + 0.5) * perFrame;
    float total = a_boneWeights.x + a_boneWeights.y + a_boneWeights.z + a_boneWeights.w;
    if (total <= 0.0) return mat4(1.0);
    mat4 m = Bone(start, a_boneIndices.x) * a_boneWeights.x;
    if (a_boneWeights.y > 0.0) m += Bone(start, a_boneIndices.y) * a_boneWeights.y;
    if (a_boneWeights.z > 0.0) m += Bone(start, a_boneIndices.z) * a_boneWeights.z;
    if (a_boneWeights.w > 0.0) m += Bone(start, a_boneIndices.w) * a_boneWeights.w;
    return m * (1.0 / total);
}

void main() {
    mat4 skin = Skin(_GpuSkin_FrameIndex_PixelSegmentation.xy);
#ifdef GPUSKIN_ROOT
    skin = _GpuSkin_RootMotion * skin;
#endif
    vec4 position = skin * vec4(a_position, 1.0);
    vec3 normal = mat3(skin) * a_normal;
#ifdef GPUSKIN_BLEND
    mat4 fade = Skin(_GpuSkin_FrameIndex_PixelSegmentation_Blend_CrossFade.xy);
#ifdef GPUSKIN_FADE_ROOT
    fade = _GpuSkin_RootMotion_CrossFade * fade;
#endif
    float blend = clamp(_GpuSkin_FrameIndex_PixelSegmentation_Blend_CrossFade.z, 0.0, 1.0);
    position = mix(fade * vec4(a_position, 1.0), position, blend);
    normal = mix(mat3(fade) * a_normal, normal, blend);
#endif
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_normal = mat3(OBJECT_TO_WORLD) * normal;
    v_color = a_color;
    gl_Position = ObjectToClip(position.xyz);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform vec4 _AmbientColor;
in vec2 v_uv;
in vec3 v_normal;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    float facing = max(dot(normalize(v_normal), normalize(_MainLightDirection.xyz)), 0.0);
    vec3 light = _AmbientColor.rgb + _MainLightColor.rgb * facing;
    fragColor = vec4(albedo.rgb * light, albedo.a);
}
#endif
)";

}  // namespace

// The view points into a string literal, so it stays valid for the whole run and the caller has
// nothing to free.
std::string_view GpuSkinShader::Source() { return source; }

// Later calls find the shader by `name`, while the compile step is given only a file name and the
// text. The shader name in the first line of the text therefore has to stay equal to `name`.
Engine::Shader* GpuSkinShader::Find() {
    // A shader already known under this name wins over the built-in text, and nothing is compiled.
    if (Engine::Shader* known = Engine::Shader::Find(name)) return known;
    Engine::Ref<Engine::Shader> made = Engine::Shader::Compile("gpuskin_lit.glsl", source);
    // Adding comes before the return because the local reference ends with this function; the raw
    // pointer handed out relies on the shader being held elsewhere.
    Engine::Shader::Add(made);
    return made.get();
}

}  // namespace GameFrameWork
