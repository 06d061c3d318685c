/*
 * Holds the GLSL for canvas images and text and hands out one shared material for each. The first
 * request finds or compiles the shader, makes the material and keeps it in a slot; later requests
 * return the same one until `Release` empties the slots.
 */
#include "engine/canvas/canvas_shaders.h"

#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"

namespace Engine {
namespace {

// Depth is neither tested nor written, so what is drawn later covers what was drawn earlier.
constexpr std::string_view imageShader = R"(#pragma shader "UI/Default"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _AlphaTex 2D white
#pragma property _SplitAlpha Float 0
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#include "engine/sprite.glsl"
#ifdef VERTEX
void main() { PassSprite(vec4(1.0)); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;
uniform float _SplitAlpha;
void main() {
    vec4 texel = texture(_MainTex, v_uv);
    // A texture compressed without alpha keeps it in the red channel of a second one.
    if (_SplitAlpha > 0.5) texel.a = texture(_AlphaTex, v_uv).r;
    fragColor = texel * v_color;
}
#endif
)";

// The texture gives only coverage: a texel alpha of 0.5 under a vertex alpha of 0.8 draws at 0.4.
constexpr std::string_view textShader = R"(#pragma shader "UI/Text"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#include "engine/sprite.glsl"
#ifdef VERTEX
void main() { PassSprite(vec4(1.0)); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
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
        // Looked up before compiling, so a shader already added under this name is used again
        // after a `Release`.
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
