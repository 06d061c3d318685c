/*
 * Holds the GLSL sources of three mesh effects and describes the mesh components to the engine's
 * reflection. `RegisterMeshTypes` is the entry point: it adds the shader sources under their
 * names, then registers the types. The `Reflect` functions bind string names to member pointers,
 * so the strings are the names by which reflection knows those fields and methods.
 */
#include <string_view>

#include "client/render/mesh/mesh_types.h"
#include "client/render/mesh/mesh_utils.h"
#include "client/render/mesh/procedural_meshes.h"
#include "engine/graphics/shader.h"
#include "engine/reflect/registry.h"

namespace {

// Vertex red scales the alpha, and the object-space height sets the brightness. With `_WaveHeight`
// 0.25, a point at height 0.125 has crest 0.5 and brightness 0.6 + 0.4 * 0.5 = 0.8; points at or
// below zero clamp to 0.6. The test on `_WaveHeight` avoids dividing by zero for a flat grid,
// which then stays at 0.6.
constexpr std::string_view fogGround = R"(#pragma shader "Effects/FogGround"
#pragma queue Transparent
#pragma property _Color Color 0.8 0.85 0.9 0.8
#pragma property _WaveHeight Float 0.25
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
in vec4 a_color;
out float v_fade;
out float v_height;
void main() {
    v_fade = a_color.r;
    v_height = a_position.y;
    gl_Position = ObjectToClip(a_position);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _WaveHeight;
in float v_fade;
in float v_height;
out vec4 fragColor;
void main() {
    // Crests are brighter; the first rows fade out towards the grid's edge.
    float crest = _WaveHeight > 0.0 ? clamp(v_height / _WaveHeight, 0.0, 1.0) : 0.0;
    fragColor = vec4(_Color.rgb * (0.6 + 0.4 * crest), _Color.a * v_fade);
}
#endif
)";

// The Overlay queue and `ztest Always` draw it over the scene whatever the depth buffer holds. It
// reads positions only, so the mesh's shape alone decides which part of the screen is tinted.
constexpr std::string_view guideMask = R"(#pragma shader "Effects/GuideMask"
#pragma queue Overlay
#pragma property _Color Color 0 0 0 0.7
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
void main() { gl_Position = ObjectToClip(a_position); }
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
#endif
)";

// The second uv carries speed in x and a body switch in y. At speed 2 and `_SceneTime` 0.75, a
// body vertex with u 0.25 gets 0.25 - 1.5 = -1.25, which `fract` wraps to 0.75; where y is 0, u
// stays as built. Wrapping is done per fragment, after interpolation, so a quad whose u spans
// several units repeats the arrow.
constexpr std::string_view arrowLine = R"(#pragma shader "Effects/ArrowLine"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/common.glsl"
uniform float _SceneTime;
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv0;
in vec2 a_uv1;
out vec2 v_uv;
void main() {
    // Only the body (second uv y = 1) scrolls, at the line's speed in arrows per second.
    v_uv = vec2(a_uv0.x - _SceneTime * a_uv1.x * a_uv1.y, a_uv0.y);
    gl_Position = ObjectToClip(a_position);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vec2(fract(v_uv.x), v_uv.y)) * _Color; }
#endif
)";

}  // namespace

void FogGroundMesh::Reflect(Engine::TypeBuilder<FogGroundMesh>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("cellSize", &FogGroundMesh::cellSize)
        .Field("rowCount", &FogGroundMesh::rowCount)
        .Field("colCount", &FogGroundMesh::colCount)
        .Field("apSpeed", &FogGroundMesh::apSpeed)
        .Field("waveStep", &FogGroundMesh::waveStep)
        .Field("waveHeight", &FogGroundMesh::waveHeight)
        .Field("waveMulti", &FogGroundMesh::waveMulti);
}

void GuideMask::Reflect(Engine::TypeBuilder<GuideMask>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("width", &GuideMask::width)
        .Field("height", &GuideMask::height)
        .Method("SetPosAndSize", &GuideMask::SetPosAndSize);
}

void LineSegmentSetting::Reflect(Engine::TypeBuilder<LineSegmentSetting>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("ColorTypeToVRange", &LineSegmentSetting::ColorTypeToVRange)
        .Field("SingleArrowWidth", &LineSegmentSetting::SingleArrowWidth)
        .Field("SingleArrowHeight", &LineSegmentSetting::SingleArrowHeight)
        .Method("ReBuildMesh", &LineSegmentSetting::ReBuildMesh);
}

void MeshUtils::Reflect(Engine::TypeBuilder<MeshUtils>& type) {
    // Only static functions are listed, with no base or constructor, unlike the components above.
    type.Static("BreakMesh", &MeshUtils::BreakMesh)
        .Static("CreateUnitMesh", &MeshUtils::CreateUnitMesh)
        .Static("ExplosionSceneObject", &MeshUtils::ExplosionSceneObject)
        .Static("BreakMeshConnectData", &MeshUtils::BreakMeshConnectData)
        .Static("BreakMeshConnectMesh", &MeshUtils::BreakMeshConnectMesh);
}

void RegisterMeshTypes(Engine::Registry& registry) {
    Engine::Shader::AddSource("Effects/FogGround", "mesh/fog_ground.glsl", fogGround);
    Engine::Shader::AddSource("Effects/GuideMask", "mesh/guide_mask.glsl", guideMask);
    Engine::Shader::AddSource("Effects/ArrowLine", "mesh/arrow_line.glsl", arrowLine);
    // The registered names add a "Client." prefix that the C++ types, which sit in the global
    // namespace, do not have.
    registry.Add<FogGroundMesh>("Client.FogGroundMesh");
    registry.Add<GuideMask>("Client.GuideMask");
    registry.Add<LineSegmentSetting>("Client.LineSegmentSetting");
    registry.Add<MeshUtils>("Client.MeshUtils");
}
