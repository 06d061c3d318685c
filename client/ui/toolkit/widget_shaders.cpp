/*
 * Builds two shaders from one shared source text and answers requests for a shader by name or by
 * object. Both lookups run the install step first, so callers need not register anything
 * beforehand. A hit in the registry callback takes precedence over the engine's own table, and the
 * coloured shader stands in when a name is unknown. In the source itself, clip positions are
 * computed per vertex and become an alpha factor per fragment, with keywords choosing how many
 * nested regions count.
 */
#include "client/ui/toolkit/widget_shaders.h"

#include "engine/graphics/shader.h"

#include <string>

using namespace Engine;

namespace {

// One source for both: SAMPLE_ALPHA_ONLY reads a glyph page, whose coverage is in alpha.
constexpr const char* header = R"(#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _ClipTex 2D white
#pragma property _ClipRange0 Vector 0 0 1 1
#pragma property _ClipRange1 Vector 0 0 1 1
#pragma property _ClipRange2 Vector 0 0 1 1
#pragma property _ClipArgs0 Vector 1000 1000 0 1
#pragma property _ClipArgs1 Vector 1000 1000 0 1
#pragma property _ClipArgs2 Vector 1000 1000 0 1
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#pragma ztest Always
#include "engine/sprite.glsl"
#if defined(SCROLL_VIEW_3)
#define CLIPS 3
#elif defined(SCROLL_VIEW_2)
#define CLIPS 2
#elif defined(SCROLL_VIEW_1) || defined(TEXTURE_CLIP)
#define CLIPS 1
#else
#define CLIPS 0
#endif
#ifdef VERTEX
uniform vec4 _ClipRange0, _ClipRange1, _ClipRange2;
uniform vec4 _ClipArgs1, _ClipArgs2;
out vec2 v_clip0;
out vec2 v_clip1;
out vec2 v_clip2;
// Turns by minus the angle whose sine and cosine are in `rotation`: into an outer panel's axes.
vec2 Rotate(vec2 v, vec2 rotation) {
    return vec2(v.x * rotation.y + v.y * rotation.x, v.y * rotation.y - v.x * rotation.x);
}
void main() {
    PassSprite(vec4(1.0));
    v_clip0 = a_position.xy * _ClipRange0.zw + _ClipRange0.xy;
    v_clip1 = Rotate(a_position.xy, _ClipArgs1.zw) * _ClipRange1.zw + _ClipRange1.xy;
    v_clip2 = Rotate(a_position.xy, _ClipArgs2.zw) * _ClipRange2.zw + _ClipRange2.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ClipTex;
uniform vec4 _ClipArgs0, _ClipArgs1, _ClipArgs2;
in vec2 v_clip0;
in vec2 v_clip1;
in vec2 v_clip2;
// 1 inside the region, falling to 0 over the soft edge; the region spans -1..1.
float Clip(vec2 at, vec2 sharpness) {
    vec2 factor = (vec2(1.0) - abs(at)) * sharpness;
    return clamp(min(factor.x, factor.y), 0.0, 1.0);
}
void main() {
    vec4 texel = texture(_MainTex, v_uv);
#ifdef SAMPLE_ALPHA_ONLY
    vec4 color = vec4(v_color.rgb, v_color.a * texel.a);
#else
    vec4 color = texel * v_color;
    // The grey tint: red carries the level, green and blue are 0.
    if (v_color.g < 0.002 && v_color.b < 0.002 && v_color.r < 0.02) {
        float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114)) * (1.0 - v_color.r * 255.0 * 0.12);
        color = vec4(vec3(grey), texel.a * v_color.a);
    }
#endif
#if defined(TEXTURE_CLIP)
    color.a *= texture(_ClipTex, v_clip0 * 0.5 + 0.5).a;
#elif CLIPS >= 1
    color.a *= Clip(v_clip0, _ClipArgs0.xy);
#endif
#if CLIPS >= 2 && !defined(TEXTURE_CLIP)
    color.a *= Clip(v_clip1, _ClipArgs1.xy);
#endif
#if CLIPS >= 3 && !defined(TEXTURE_CLIP)
    color.a *= Clip(v_clip2, _ClipArgs2.xy);
#endif
    fragColor = color;
}
#endif
)";

void Add(const char* name, const char* file, bool alphaOnly) {
    std::string source = std::string("#pragma shader \"") + name + "\"\n" + header;
    if (alphaOnly) {
        const std::string marker = "#include \"engine/sprite.glsl\"\n";
        // The define has to come before the fragment code that tests it. The marker must stay
        // identical to the include line in the shared text: if find returned npos, adding the
        // marker's length would wrap to a small offset and split the source there.
        source.insert(source.find(marker) + marker.size(), "#define SAMPLE_ALPHA_ONLY\n");
    }
    Shader::Add(Shader::Compile(file, source));
}

}  // namespace

void WidgetShaders::Install() {
    // Set before the compiles start, so a lookup made while they run returns at once instead of
    // installing again.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Add(colored, "widget/transparent_colored.glsl", false);
    Add(text, "widget/text.glsl", true);
}

Shader* WidgetShaders::Find(std::string_view name) {
    Install();
    if (name == "GUI/Text Shader") name = text;  // The old name of the text shader.
    // The registry gets the translated name, never the old one.
    if (registryLookup)
        if (Shader* found = registryLookup(name)) return found;
    if (Shader* found = Shader::Find(name)) return found;
    // This fallback asks the engine's table directly and skips the registry, unlike a request for
    // the coloured shader by name.
    return Shader::Find(colored);
}

Shader* WidgetShaders::Resolve(Shader* wanted) {
    Install();
    if (!wanted) return Find(colored);
    if (wanted->name() == "GUI/Text Shader") return Find(text);
    if (registryLookup)
        if (Shader* found = registryLookup(wanted->name())) return found;
    // A shader the registry does not know is kept as it is; Find would replace an unknown name
    // with the coloured shader.
    return wanted;
}
