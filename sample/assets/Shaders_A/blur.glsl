#pragma shader "Sample/Blur"
#pragma property _BlurSize Float 1
#version 300 es
precision mediump float;
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv0;
out vec2 v_uv;
void main() { v_uv = a_uv0; gl_Position = vec4(a_position, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _BlurSize;
in vec2 v_uv;
out vec4 fragColor;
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
