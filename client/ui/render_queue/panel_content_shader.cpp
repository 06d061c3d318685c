/*
 * Holds the source of the panel content shader and registers it on the first Install call; later
 * calls return at once.
 */
#include "client/ui/render_queue/panel_content_shader.h"

#include "engine/graphics/shader.h"

#include <string>

using namespace Engine;

namespace {

// A range holds centre and half size; args hold sharpness in xy and the sine and cosine of the
// rotation in zw, as SetClipping writes them. InRegion rotates the point into the region's axes
// and scales it so that the edges lie at -1 and 1. With sharpness 4, a point at 0.9 gets (1 - 0.9)
// * 4 = 0.4 of its alpha. SCROLL_VIEW_2 multiplies both regions, so content shows only where they
// overlap. TEXTURE_CLIP maps -1..1 to texture coordinates 0..1 and uses the texture's alpha
// instead.
constexpr const char* source = R"(#pragma shader "UI/Panel Content"
#pragma queue Transparent
#pragma property _Color Color 1 1 1 1
#pragma property _PanelAlpha Float 1
#pragma property _ClipTex 2D white
#pragma property _ClipRange0 Vector 0.5 0.5 1 1
#pragma property _ClipRange1 Vector 0.5 0.5 1 1
#pragma property _ClipArgs0 Vector 1000 1000 0 1
#pragma property _ClipArgs1 Vector 1000 1000 0 1
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#include "engine/common.glsl"
#ifdef VERTEX
in vec3 a_position;
in vec4 a_color;
out vec4 v_color;
out vec2 v_viewport;
void main() {
    v_color = a_color;
    gl_Position = ObjectToClip(a_position);
    v_viewport = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _PanelAlpha;
uniform sampler2D _ClipTex;
uniform vec4 _ClipRange0, _ClipRange1, _ClipArgs0, _ClipArgs1;
in vec4 v_color;
in vec2 v_viewport;
out vec4 fragColor;
// The point in a region's own axes, -1..1 inside; the region is (centre, half size) in viewport units.
vec2 InRegion(vec4 range, vec4 args) {
    vec2 p = v_viewport - range.xy;
    p = vec2(p.x * args.w - p.y * args.z, p.x * args.z + p.y * args.w);
    return p / max(range.zw, vec2(0.00001));
}
// 1 inside, falling to 0 over the soft edge.
float Clip(vec4 range, vec4 args) {
    vec2 factor = (vec2(1.0) - abs(InRegion(range, args))) * args.xy;
    return clamp(min(factor.x, factor.y), 0.0, 1.0);
}
void main() {
    vec4 color = v_color * _Color;
    color.a *= _PanelAlpha;
#if defined(TEXTURE_CLIP)
    color.a *= texture(_ClipTex, InRegion(_ClipRange0, _ClipArgs0) * 0.5 + 0.5).a;
#elif defined(SCROLL_VIEW_1)
    color.a *= Clip(_ClipRange0, _ClipArgs0);
#elif defined(SCROLL_VIEW_2)
    color.a *= Clip(_ClipRange0, _ClipArgs0) * Clip(_ClipRange1, _ClipArgs1);
#endif
    fragColor = color;
}
#endif
)";

}  // namespace

void PanelContentShader::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Shader::Add(Shader::Compile("ui/panel_content.glsl", source));
}
