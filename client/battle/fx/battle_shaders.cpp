/*
 * Keeps the GLSL text of the battle effects in the program, hands it to the engine under fixed
 * names and drives the clock the shaders run on. Client code writes start times, recorded times
 * and targets; the shaders work out the current look from those and _SceneTime, so a running
 * effect needs no upload of its own each frame. Find checks the name against the table, registers
 * the sources, starts the clock and then asks the engine for the shader. Both unit shaders share
 * their glitter and rim code through an include.
 */
#include "client/battle/fx/battle_shaders.h"

#include <array>

#include "engine/gpu/shader_include.h"
#include "engine/graphics/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"

namespace JovScripts::Logic::Battle {
namespace {

constexpr std::string_view flyNumberSource = R"(#pragma shader "Battle/FlyNumber"
#pragma queue Transparent
#pragma property _Color Color 1 1 1 1
#pragma property _CriticalColor Color 1 0.8 0.1 1
#pragma property _CellWidth Float 0.25
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/common.glsl"
precision highp int;
uniform float _SceneTime;

#ifdef VERTEX
uniform float _StartTime;
uniform float _RecordTime;
uniform float _Pause;
uniform float _ClipDuration;
uniform float _ClipFrameTime;
// Four floats a frame: scale, rise, alpha, spare.
uniform vec4 _ClipInfoBuffer[64];
in vec3 a_position;
in vec2 a_uv0;
out vec2 v_uv;
out float v_alpha;
void main() {
    float t = _Pause > 0.5 ? _RecordTime : _RecordTime + (_SceneTime - _StartTime);
    vec4 frame = vec4(1.0, 0.0, 1.0, 0.0);
    if (_ClipDuration > 0.0 && _ClipFrameTime > 0.0) {
        int frames = clamp(int(ceil(_ClipDuration / _ClipFrameTime)), 1, 64);
        int index = clamp(int(floor(clamp(t, 0.0, _ClipDuration) / _ClipFrameTime)), 0, frames - 1);
        frame = _ClipInfoBuffer[index];
    }
    vec3 p = a_position * frame.x + vec3(0.0, frame.y, 0.0);
    gl_Position = ObjectToClip(p);
    v_uv = a_uv0;
    v_alpha = frame.z;
}
#endif

#ifdef FRAGMENT
uniform float _Number;
uniform float _DigitCount;
uniform float _Critical;
uniform float _CellWidth;
uniform vec4 _Color;
uniform vec4 _CriticalColor;
in vec2 v_uv;
in float v_alpha;
out vec4 fragColor;

// Segments a to g of the digits 0 to 9, a bit each: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
const int glyphs[10] = int[10](0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F);
const float left = 0.18, right = 0.82, bottom = 0.12, top = 0.88, middle = 0.5, thick = 0.14;

bool Inside(vec2 p, vec4 box) { return p.x >= box.x && p.x <= box.z && p.y >= box.y && p.y <= box.w; }

bool Lit(vec2 p, int bits) {
    vec4 boxes[7] = vec4[7](vec4(left, top - thick, right, top), vec4(right - thick, middle, right, top),
                            vec4(right - thick, bottom, right, middle), vec4(left, bottom, right, bottom + thick),
                            vec4(left, bottom, left + thick, middle), vec4(left, middle, left + thick, top),
                            vec4(left, middle - thick * 0.5, right, middle + thick * 0.5));
    for (int s = 0; s < 7; ++s)
        if ((bits & (1 << s)) != 0 && Inside(p, boxes[s])) return true;
    return false;
}

void main() {
    bool negative = _Number < 0.0;
    int digits = max(int(_DigitCount + 0.5), 1);  // Zero shows as one "0".
    int cells = digits + (negative ? 1 : 0);
    float width = min(1.0 / float(cells), _CellWidth);
    float x = (v_uv.x - (0.5 - width * float(cells) * 0.5)) / width;
    if (x < 0.0 || x >= float(cells)) discard;
    int cell = int(floor(x));
    vec2 p = vec2(fract(x), v_uv.y);
    int bits;
    if (negative && cell == 0) {
        bits = 0x40;
    } else {
        int magnitude = int(min(abs(_Number), 2147483520.0) + 0.5);
        for (int place = cells - 1 - cell; place > 0; --place) magnitude /= 10;
        bits = glyphs[magnitude % 10];
    }
    if (!Lit(p, bits)) discard;
    vec4 color = mix(_Color, _CriticalColor, clamp(_Critical, 0.0, 1.0));
    fragColor = vec4(color.rgb, color.a * clamp(v_alpha, 0.0, 1.0));
}
#endif
)";

// The delay holds p at 0, so the start fill stays until it has passed. With a start fill of 1, an
// end fill and _FillAmount of 0.5, a delay of 0.2 and a length of 0.5, the bar at 0.45 seconds has
// since = 0.25, p = 0.5 and shown = 0.75: _DrainColor covers x from 0.5 to 0.75. The _FillAmount
// test has to come first, or the drain colour would cover the filled part. When shown is below
// _FillAmount, no drain part appears.
constexpr std::string_view healthBarSource = R"(#pragma shader "Battle/HealthBar"
#pragma queue Transparent
#pragma property _Color Color 0.2 0.85 0.25 1
#pragma property _DrainColor Color 0.95 0.2 0.15 1
#pragma property _BackColor Color 0.1 0.1 0.1 0.8
#pragma property _AnimTime Float 0.5
#pragma property _AnimDelayTime Float 0.2
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/textured.glsl"
uniform float _SceneTime;

#ifdef VERTEX
void main() { PassTextured(vec4(1.0, 1.0, 0.0, 0.0)); }
#endif

#ifdef FRAGMENT
uniform float _FillAmount;
uniform float _AnimStartFillAmount;
uniform float _AnimEndFillAmount;
uniform float _AnimStartTime;
uniform float _AnimTime;
uniform float _AnimDelayTime;
uniform vec4 _Color;
uniform vec4 _DrainColor;
uniform vec4 _BackColor;
void main() {
    float since = _SceneTime - _AnimStartTime - _AnimDelayTime;
    // A change of no length is done once its delay has passed.
    float p = _AnimTime > 0.0 ? clamp(since / _AnimTime, 0.0, 1.0) : (since >= 0.0 ? 1.0 : 0.0);
    float shown = mix(_AnimStartFillAmount, _AnimEndFillAmount, p);
    if (v_uv.x <= _FillAmount)
        fragColor = _Color;
    else if (v_uv.x <= shown)
        fragColor = _DrainColor;
    else
        fragColor = _BackColor;
}
#endif
)";

// What both unit shaders share: the glitter and rim terms. The including source declares `_SceneTime` first.
constexpr std::string_view unitEffects = R"(float GlitterTime(float start, float recorded, float paused) {
    return paused > 0.5 ? recorded : recorded + (_SceneTime - start);
}
// Bright at a start, gone after the duration; never started (both times 0) shows none.
float Glitter(float start, float recorded, float paused, float duration) {
    if (start <= 0.0 && recorded <= 0.0) return 0.0;
    float t = GlitterTime(start, recorded, paused);
    return duration > 0.0 ? clamp(1.0 - t / duration, 0.0, 1.0) * step(0.0, t) : 0.0;
}
float Rim(vec3 normal, vec3 toEye, float power, float scale) {
    float edge = max(1.0 - clamp(dot(normal, toEye), 0.0, 1.0), 1e-4);
    return max(scale, 0.0) * pow(edge, max(power, 1e-4));
}
)";

constexpr std::string_view unitSource = R"(#pragma shader "Battle/Unit"
#pragma property _MainTex 2D white
#pragma property _MainTex_ST Vector 1 1 0 0
#pragma property _Color Color 1 1 1 1
#pragma property _GlitterColor Color 1 1 1 1
#pragma property _GlitterDuration Float 0.3
#pragma property _FresnelPower Float 2
#pragma property _FresnelScale Float 1
#include "engine/common.glsl"
uniform float _SceneTime;
uniform vec4 _WorldSpaceCameraPos;
#include "battle/unit_effects.glsl"
#ifdef VERTEX
uniform vec4 _MainTex_ST;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
void main() {
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_normal = mat3(OBJECT_TO_WORLD) * a_normal;
    vec4 world = OBJECT_TO_WORLD * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform vec4 _AmbientColor;
uniform float _GlitterStartTime;
uniform float _GlitterRecordTime;
uniform float _GlitterPause;
uniform float _GlitterDuration;
uniform vec4 _GlitterColor;
uniform float _FresnelSwitch;
uniform vec4 _FresnelColor;
uniform float _FresnelPower;
uniform float _FresnelScale;
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    vec3 normal = normalize(v_normal);
    float facing = max(dot(normal, normalize(_MainLightDirection.xyz)), 0.0);
    vec3 color = albedo.rgb * (_AmbientColor.rgb + _MainLightColor.rgb * facing);
    color += _GlitterColor.rgb * Glitter(_GlitterStartTime, _GlitterRecordTime, _GlitterPause, _GlitterDuration);
    if (_FresnelSwitch > 0.5)
        color += _FresnelColor.rgb * Rim(normal, normalize(_WorldSpaceCameraPos.xyz - v_world), _FresnelPower,
                                         _FresnelScale);
    fragColor = vec4(color, albedo.a);
}
#endif
)";

// The per-instance arrays have 200 slots; as vec4 arrays of 50 the three glitter ones fit the vertex stage and
// the three rim ones the fragment stage of the smallest ES 3.0 device.
constexpr std::string_view bakedUnitSource = R"(#pragma shader "Battle/BakedUnit"
#pragma property _MainTex 2D white
#pragma property _MainTex_ST Vector 1 1 0 0
#pragma property _Color Color 1 1 1 1
#pragma property _GlitterColor Color 1 1 1 1
#pragma property _GlitterDuration Float 0.3
#pragma property _FresnelTex 2D black
#include "engine/common.glsl"
precision highp int;
uniform float _SceneTime;
uniform vec4 _WorldSpaceCameraPos;
const int slotCount = 200;
// Slot s of an array sent four slots to a vector.
#define SLOT(array, s) array[(s) / 4][(s) % 4]
#include "battle/unit_effects.glsl"
#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform float _GroupCount;
uniform float _InstanceIndex;
uniform float _GlitterDuration;
uniform vec4 _GlitterStartTime[50];
uniform vec4 _GlitterRecordTime[50];
uniform vec4 _GlitterPause[50];
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
in vec2 a_uv1;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
flat out int v_slot;
flat out float v_glitter;
void main() {
    int slot = int(a_uv1.x + 0.5) + int(_InstanceIndex + 0.5) * int(_GroupCount + 0.5);
    v_slot = slot;
    v_glitter = slot >= 0 && slot < slotCount
        ? Glitter(SLOT(_GlitterStartTime, slot), SLOT(_GlitterRecordTime, slot), SLOT(_GlitterPause, slot),
                  _GlitterDuration)
        : 0.0;
    v_uv = a_uv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_normal = mat3(OBJECT_TO_WORLD) * a_normal;
    vec4 world = OBJECT_TO_WORLD * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _FresnelTex;
uniform vec4 _Color;
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
uniform vec4 _AmbientColor;
uniform vec4 _GlitterColor;
uniform vec4 _FresnelSwitch[50];
uniform vec4 _FresnelPower[50];
uniform vec4 _FresnelScale[50];
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
flat in int v_slot;
flat in float v_glitter;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    vec3 normal = normalize(v_normal);
    float facing = max(dot(normal, normalize(_MainLightDirection.xyz)), 0.0);
    vec3 color = albedo.rgb * (_AmbientColor.rgb + _MainLightColor.rgb * facing);
    color += _GlitterColor.rgb * v_glitter;
    if (v_slot >= 0 && v_slot < slotCount && SLOT(_FresnelSwitch, v_slot) > 0.5) {
        vec3 rim = texelFetch(_FresnelTex, ivec2(v_slot, 0), 0).rgb;
        color += rim * Rim(normal, normalize(_WorldSpaceCameraPos.xyz - v_world), SLOT(_FresnelPower, v_slot),
                           SLOT(_FresnelScale, v_slot));
    }
    fragColor = vec4(color, albedo.a);
}
#endif
)";

// The views point at string literals, which live as long as the program, so an entry owns no text.
struct Entry {
    std::string_view name, file, source;
};
// The one list behind lookup, registration and Install; a shader left out of it is unknown to all
// three. Keep the size equal to the rows: too few rows would leave entries with empty names, too
// many do not compile.
constexpr std::array<Entry, 4> entries = {{
    {BattleShaders::flyNumber, "battle_fly_number.glsl", flyNumberSource},
    {BattleShaders::healthBar, "battle_health_bar.glsl", healthBarSource},
    {BattleShaders::unit, "battle_unit.glsl", unitSource},
    {BattleShaders::bakedUnit, "battle_baked_unit.glsl", bakedUnitSource},
}};

// Compares whole names with case, so "Battle/unit" finds nothing. The pointer leads into the
// constant table and stays valid.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace

// Gives the raw text, its #include lines still in place, as a view of the literal rather than a
// copy.
std::string_view BattleShaders::Source(std::string_view name) {
    const Entry* entry = FindEntry(name);
    return entry ? entry->source : std::string_view();
}

// Runs at type registration and again on each Find of a known name, with the same names and texts
// each time.
void BattleShaders::AddSources() {
    // The unit sources include this path, so it has to be known by the time either compiles.
    Engine::Gpu::AddShaderInclude("battle/unit_effects.glsl", unitEffects);
    for (const Entry& entry : entries) Engine::Shader::AddSource(entry.name, entry.file, entry.source);
}

// An unknown name returns before anything is registered or the clock starts. For a known one,
// registering here lets the lookup work even when the type registration has not run first.
Engine::Shader* BattleShaders::Find(std::string_view name) {
    if (!FindEntry(name)) return nullptr;
    AddSources();
    InstallClock();
    return Engine::Shader::Find(name);
}

// Calls Find for its effects and drops the pointers.
void BattleShaders::Install() {
    for (const Entry& entry : entries) Find(entry.name);
}

void BattleShaders::InstallClock() {
    static bool installed = false;
    // Set on each call, so the shaders have a clock value even before the animation phase first
    // runs.
    Engine::Shader::SetGlobalFloat("_SceneTime", Engine::Time::timeSinceLevelLoad());
    if (installed) return;
    // Guards the callback alone: without it each Find of a known name and each SceneTime call
    // would add another one to run every frame.
    installed = true;
    // Before animation, so that everything drawn this frame reads the frame's scene time.
    Engine::Player::AddPhase(Engine::Player::Phase::Animation,
                             [] { Engine::Shader::SetGlobalFloat("_SceneTime", Engine::Time::timeSinceLevelLoad()); });
}

}  // namespace JovScripts::Logic::Battle
