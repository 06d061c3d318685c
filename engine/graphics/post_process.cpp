/*
 * Blends the enabled volumes into one colour look and applies it to the rendered image. Volumes
 * add and remove themselves from a shared list as they are enabled and disabled; each rendered
 * image blends that list afresh, so changed weights show at once. A look that changes nothing is
 * copied without the grading shader, which is registered and given a material only when first
 * needed.
 */
#include "engine/graphics/post_process.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

std::vector<PostProcessVolume*>& Volumes() {
    static std::vector<PostProcessVolume*> volumes;
    return volumes;
}

constexpr std::string_view gradeShader = "Hidden/PostProcess/Grade";
constexpr std::string_view gradeSource = R"(#pragma shader "Hidden/PostProcess/Grade"
#pragma property _ColorFilter Color 1 1 1 1
#pragma property _Saturation Float 1
precision mediump float;
#include "engine/blit.glsl"
#ifdef FRAGMENT
uniform vec4 _ColorFilter;
uniform float _Saturation;
void main() {
    vec4 colour = texture(_MainTex, v_uv);
    float grey = dot(colour.rgb, vec3(0.2126, 0.7152, 0.0722));
    fragColor = vec4(mix(vec3(grey), colour.rgb, _Saturation) * _ColorFilter.rgb, colour.a);
}
#endif
)";

bool Plain(const PostProcessProfile& look) {
    return look.colorFilter == Color(1, 1, 1, 1) && Mathf::Approximately(look.saturation, 1);
}

}  // namespace

const std::vector<PostProcessVolume*>& PostProcessVolume::live() { return Volumes(); }

void PostProcessVolume::OnEnable() { Volumes().push_back(this); }

void PostProcessVolume::OnDisable() { std::erase(Volumes(), this); }

PostProcessProfile PostProcessLayer::Blend() {
    // Sorting a copy leaves the live list in enabling order, and the stable sort lets that order
    // decide between equal priorities.
    std::vector<PostProcessVolume*> order(Volumes());
    std::stable_sort(order.begin(), order.end(),
                     [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->priority < b->priority; });
    PostProcessProfile look;
    for (const PostProcessVolume* volume : order) {
        if (!volume->profile) continue;
        // Scripts set the weight: a NaN would turn the whole look, and so the picture, to NaN.
        const float weight = std::isfinite(volume->weight) ? Mathf::Clamp01(volume->weight) : 0.0f;
        // Each volume pulls the result so far towards its own profile, so higher priorities,
        // coming later, weigh more. From saturation 1, a profile of 0 at weight 0.5 gives 0.5,
        // then one of 2 at 0.5 gives 1.25.
        look.colorFilter = Color::Lerp(look.colorFilter, volume->profile->colorFilter, weight);
        look.saturation = Mathf::Lerp(look.saturation, volume->profile->saturation, weight);
    }
    return look;
}

void PostProcessLayer::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    const PostProcessProfile look = Blend();
    if (Plain(look)) return Graphics::Blit(source, destination);
    if (!_material) {
        // The static initialiser registers the source once for all layers, and must run before the
        // shader is looked up by name.
        static const bool known =
            (Shader::AddSource(gradeShader, "builtin/post_process_grade.glsl", gradeSource), true);
        (void)known;
        _material = MakeRef<Material>(Shader::Find(gradeShader));
    }
    _material->SetColor("_ColorFilter", look.colorFilter);
    _material->SetFloat("_Saturation", look.saturation);
    Graphics::Blit(source, destination, _material.get());
}

}  // namespace Engine
