#pragma shader "Sample/TerritoryBorder"
#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _BorderColor Color 1 1 1 1
#pragma blend One OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/textured.glsl"
#ifdef VERTEX
void main() { PassTextured(vec4(1.0, 1.0, 0.0, 0.0)); }
#endif
#ifdef FRAGMENT
// The texture's alpha is the outline of one territory; it is drawn in the owner's colour, premultiplied.
uniform sampler2D _MainTex;
uniform vec4 _BorderColor;
void main() {
    float a = texture(_MainTex, v_uv).a * _BorderColor.a;
    fragColor = vec4(_BorderColor.rgb * a, a);
}
#endif
