#include "engine/canvas/canvas_shaders.h"

#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"

namespace Engine {
namespace {

constexpr std::string_view imageShader = R"(#pragma shader "UI/Default"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _AlphaTex 2D white
#pragma property _SplitAlpha Float 0
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _MatrixVP;
uniform mat4 _ObjectToWorld;
in vec3 a_position;
in vec2 a_uv0;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv0;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;
uniform float _SplitAlpha;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 texel = texture(_MainTex, v_uv);
    // A texture compressed without alpha keeps it in the red channel of a second one.
    if (_SplitAlpha > 0.5) texel.a = texture(_AlphaTex, v_uv).r;
    fragColor = texel * v_color;
}
#endif
)";

constexpr std::string_view textShader = R"(#pragma shader "UI/Text"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _MatrixVP;
uniform mat4 _ObjectToWorld;
in vec3 a_position;
in vec2 a_uv0;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv0;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = vec4(v_color.rgb, v_color.a * texture(_MainTex, v_uv).a); }
#endif
)";

Ref<Material>& Slot(int which) {
    static Ref<Material> materials[2];
    return materials[which];
}

Material& Made(int which, std::string_view name, std::string_view source) {
    Ref<Material>& slot = Slot(which);
    if (!slot) {
        Shader* shader = Shader::Find(name);
        if (!shader) {
            Shader::Add(Shader::Compile(std::string(name), source));
            shader = Shader::Find(name);
        }
        slot = MakeRef<Material>(shader);
    }
    return *slot;
}

}  // namespace

Material& CanvasMaterials::image() { return Made(0, "UI/Default", imageShader); }
Material& CanvasMaterials::text() { return Made(1, "UI/Text", textShader); }
void CanvasMaterials::Release() {
    Slot(0) = nullptr;
    Slot(1) = nullptr;
}

}  // namespace Engine
