#include "client/render/effects/effect_shaders.h"

#include <string_view>

#include "engine/graphics/shader.h"

namespace {

// Both cuts are tested for each pixel, so with both arcs set just the overlap of the two pies is
// left. An `_Arc1` of 90 keeps 0 to 270 degrees and drops the quarter from nine to twelve o'clock;
// an `_Arc2` of 90 keeps 135 degrees to either side of the top. Colour is multiplied by alpha at
// the end because the blend mode, One OneMinusSrcAlpha, expects premultiplied colour.
constexpr std::string_view radialFill = R"(#pragma shader "Effects/RadialFill"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma property _Arc1 Float 0
#pragma property _Arc2 Float 0
#pragma blend One OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/sprite.glsl"
#ifdef VERTEX
uniform vec4 _Color;
void main() { PassSprite(_Color); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Arc1;
uniform float _Arc2;
void main() {
    vec2 d = v_uv - vec2(0.5);
    // Degrees from the top, clockwise: 0 at twelve o'clock, 90 at three.
    float clockwise = degrees(atan(d.x, d.y));
    if (clockwise < 0.0) clockwise += 360.0;
    if (clockwise >= 360.0 - _Arc1) discard;
    // Both ways from the top: what is left is centred on twelve o'clock.
    if (abs(degrees(atan(d.x, d.y))) > (360.0 - _Arc2) * 0.5) discard;
    fragColor = texture(_MainTex, v_uv) * v_color;
    fragColor.rgb *= fragColor.a;
}
#endif
)";

// The swizzle `_Offset.ywxz` reorders left, width, bottom, height into width, height, left,
// bottom: (0.25, 0.5, 0, 1) becomes (0.5, 1, 0.25, 0). The default 0 1 0 1 shows the whole
// texture.
constexpr std::string_view atlasClip = R"(#pragma shader "Effects/AtlasClip"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#pragma property _Offset Vector 0 1 0 1
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/textured.glsl"
#ifdef VERTEX
// Left edge, width, bottom edge and height of the shown rectangle, in texture coordinates.
uniform vec4 _Offset;
void main() { PassTextured(_Offset.ywxz); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() { fragColor = texture(_MainTex, v_uv) * _Color; }
#endif
)";

constexpr std::string_view planarShadow = R"(#pragma shader "Effects/PlanarShadow"
#pragma queue Transparent
#pragma property _ShadowColor Color 0 0 0 0.5
#pragma property _ShadowDirection Vector 0.3 -1 0.2 0
#pragma property _ModelPosition Vector 0 0 0 0
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/common.glsl"
#ifdef VERTEX
// World position of the model's feet: the shadow lies on the horizontal plane through it.
uniform vec4 _ModelPosition;
// Direction the light travels, world space; must point downwards.
uniform vec4 _ShadowDirection;
in vec3 a_position;
void main() {
    vec3 world = (OBJECT_TO_WORLD * vec4(a_position, 1.0)).xyz;
    vec3 light = normalize(_ShadowDirection.xyz);
    float down = min(light.y, -0.001);
    float along = (_ModelPosition.y - world.y) / down;
    vec3 ground = world + light * max(along, 0.0);
    ground.y = _ModelPosition.y;
    gl_Position = _MatrixVP * vec4(ground, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _ShadowColor;
out vec4 fragColor;
void main() { fragColor = _ShadowColor; }
#endif
)";

// The weights add up to 1 (0.3125 + 2 × 0.34375), so blurring keeps the brightness. Splitting the
// blur into a vertical and a horizontal pass takes 14 samples per pixel where a 7 by 7 kernel
// takes 49, but it needs the second pass to read the first one's output as `_MainTex`. A
// `_DownSampleValue` of 2 reaches 6 texels to each side; at 0 the taps coincide and the blur
// passes change nothing.
constexpr std::string_view rapidBlur = R"(#pragma shader "Custom/RapidBlurEffect"
#pragma property _MainTex 2D white
#pragma property _DownSampleValue Float 1
#pragma blend off
precision highp float;
#include "engine/blit.glsl"
#ifdef FRAGMENT
// Tap spread, in texels of the source.
uniform float _DownSampleValue;
vec2 Texel() { return 1.0 / vec2(textureSize(_MainTex, 0)); }
// Seven taps along `step`, weighted like a binomial kernel.
vec4 Blur(vec2 step) {
    const float weights[4] = float[4](0.3125, 0.234375, 0.09375, 0.015625);
    vec4 sum = texture(_MainTex, v_uv) * weights[0];
    for (int i = 1; i < 4; ++i) {
        vec2 offset = step * float(i);
        sum += (texture(_MainTex, v_uv + offset) + texture(_MainTex, v_uv - offset)) * weights[i];
    }
    return sum;
}
#endif
#pragma pass DownSample
#ifdef FRAGMENT
void main() {
    // Four bilinear taps around the pixel: a box average of the larger source.
    vec2 t = Texel() * 0.5;
    fragColor = 0.25 * (texture(_MainTex, v_uv + vec2(t.x, t.y)) + texture(_MainTex, v_uv + vec2(-t.x, t.y)) +
                        texture(_MainTex, v_uv + vec2(t.x, -t.y)) + texture(_MainTex, v_uv + vec2(-t.x, -t.y)));
}
#endif
#pragma pass Vertical
#ifdef FRAGMENT
void main() { fragColor = Blur(vec2(0.0, Texel().y * _DownSampleValue)); }
#endif
#pragma pass Horizontal
#ifdef FRAGMENT
void main() { fragColor = Blur(vec2(Texel().x * _DownSampleValue, 0.0)); }
#endif
)";

// A `_Gain` of 0 gives back the picture unchanged. At 1 a row moves by up to 0.04 of the width
// either way and the snow makes up 60 percent of the colour. The hash takes the row number and a
// counter that steps 30 times per unit of `_SceneTime`, so a row shifts as one piece and holds
// still between steps.
constexpr std::string_view tvInterfere = R"(#pragma shader "Effects/TvInterfere"
#pragma property _MainTex 2D white
#pragma property _Gain Float 0
#pragma blend off
precision highp float;
#include "engine/blit.glsl"
uniform float _SceneTime;
#ifdef FRAGMENT
// Strength of the interference, 0 (none) to 1.
uniform float _Gain;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    float row = floor(v_uv.y * size.y);
    float frame = floor(_SceneTime * 30.0);
    // Rows jump sideways, and snow covers the picture.
    float jump = (Hash(vec2(row, frame)) - 0.5) * 0.08 * _Gain;
    vec4 picture = texture(_MainTex, vec2(v_uv.x + jump, v_uv.y));
    float snow = Hash(floor(v_uv * size) + frame);
    fragColor = vec4(mix(picture.rgb, vec3(snow), 0.6 * _Gain), picture.a);
}
#endif
)";

// Distances are measured in screen heights, hence the aspect factor on x, which keeps the ring
// round, and its inverse when the shift goes back to texture coordinates. The band fades to
// nothing at `_waveWidth` on either side of the radius: radius 0.5 and width 0.3 touch distances
// 0.2 to 0.8. With the default factors the crests run outward at 30 / 60 = 0.5 heights per unit of
// time; a positive `_timeFactor` would send them inward.
constexpr std::string_view waterWave = R"(#pragma shader "Effects/WaterWave"
#pragma property _MainTex 2D white
#pragma property _distanceFactor Float 60
#pragma property _timeFactor Float -30
#pragma property _totalFactor Float 1
#pragma property _waveWidth Float 0.3
#pragma property _curWaveDis Float 0
#pragma property _startPos Vector 0.5 0.5 0 0
#pragma blend off
precision highp float;
#include "engine/blit.glsl"
uniform float _SceneTime;
#ifdef FRAGMENT
uniform float _distanceFactor;
uniform float _timeFactor;
uniform float _totalFactor;
uniform float _waveWidth;
// Radius of the ring, in screen heights.
uniform float _curWaveDis;
// Centre of the ripple, 0..1 over the screen.
uniform vec4 _startPos;
void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 d = (v_uv - _startPos.xy) * vec2(size.x / size.y, 1.0);
    float distance = length(d);
    // A ring of waves `_waveWidth` wide round the current radius, pushing pixels along the radius.
    float band = clamp(1.0 - abs(distance - _curWaveDis) / max(_waveWidth, 1e-4), 0.0, 1.0);
    float wave = sin(distance * _distanceFactor + _SceneTime * _timeFactor) * _totalFactor * 0.01 * band;
    vec2 along = distance > 1e-4 ? d / distance : vec2(0.0);
    vec2 uv = v_uv + along * wave * vec2(size.y / size.x, 1.0);
    fragColor = texture(_MainTex, uv);
}
#endif
)";

}  // namespace

void RegisterEffectShaders() {
    Engine::Shader::AddSource("Effects/RadialFill", "effects/radial_fill.glsl", radialFill);
    Engine::Shader::AddSource("Effects/AtlasClip", "effects/atlas_clip.glsl", atlasClip);
    Engine::Shader::AddSource("Custom/RapidBlurEffect", "effects/rapid_blur.glsl", rapidBlur);
    Engine::Shader::AddSource("Effects/TvInterfere", "effects/tv_interfere.glsl", tvInterfere);
    Engine::Shader::AddSource("Effects/WaterWave", "effects/water_wave.glsl", waterWave);
    Engine::Shader::AddSource("Effects/PlanarShadow", "effects/planar_shadow.glsl", planarShadow);
}
