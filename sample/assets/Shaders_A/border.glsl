#pragma shader "Sample/TerritoryBorder"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _BorderColor Color 1 1 1 1
#pragma blend One OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _MatrixVP;
uniform mat4 _ObjectToWorld;
in vec3 a_position;
in vec2 a_uv0;
out vec2 v_uv;
void main() {
    v_uv = a_uv0;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#endif
#ifdef FRAGMENT
// The texture's alpha is the outline of one territory; it is drawn in the owner's colour, premultiplied.
uniform sampler2D _MainTex;
uniform vec4 _BorderColor;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    float a = texture(_MainTex, v_uv).a * _BorderColor.a;
    fragColor = vec4(_BorderColor.rgb * a, a);
}
#endif
