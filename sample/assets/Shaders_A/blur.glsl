#pragma shader "Sample/Blur"
#pragma property _BlurSize Float 1
precision mediump float;
#include "engine/blit.glsl"
#ifdef FRAGMENT
uniform float _BlurSize;
// Five taps along one axis, weighted like a small Gaussian.
vec4 Blur(vec2 axis) {
    vec2 step = axis * _BlurSize / vec2(textureSize(_MainTex, 0));
    return texture(_MainTex, v_uv) * 0.375 +
           (texture(_MainTex, v_uv - step) + texture(_MainTex, v_uv + step)) * 0.25 +
           (texture(_MainTex, v_uv - 2.0 * step) + texture(_MainTex, v_uv + 2.0 * step)) * 0.0625;
}
#endif
#pragma pass Across
#ifdef FRAGMENT
void main() { fragColor = Blur(vec2(1.0, 0.0)); }
#endif
#pragma pass Down
#ifdef FRAGMENT
void main() { fragColor = Blur(vec2(0.0, 1.0)); }
#endif
