#include "engine/gpu/shader_include.h"

#include "engine/base/error.h"
#include "engine/gpu/shader.h"

#include <algorithm>
#include <utility>

namespace Engine::Gpu {
namespace {

// The full-screen triangle's stage (see Blitter), and what a pass drawn with it reads. The including source gives
// the fragment stage its float precision first.
constexpr std::string_view blitInclude = R"(#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv0;
out vec2 v_uv;
void main() {
    v_uv = a_uv0;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
#endif
)";

std::vector<std::pair<std::string, std::string_view>>& Added() {
    static std::vector<std::pair<std::string, std::string_view>> pieces{{"engine/blit.glsl", blitInclude}};
    return pieces;
}

// The name in a line `#include "name"`, or an empty view for any other line.
std::string_view IncludedName(std::string_view line) {
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string_view::npos || line[hash] != '#') return {};
    const size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string_view::npos || line.compare(word, 7, "include") != 0) return {};
    const size_t open = line.find('"', word + 7);
    const size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

// Copies `text` line by line, each include in its place once. An include named again stays as a blank line.
void Append(ExpandedSource& out, std::string_view text, int part) {
    int number = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const bool last = end == text.size();
        start = end + 1;
        if (last && line.empty() && number > 0) break;  // The end of the last line.
        ++number;
        const std::string_view name = IncludedName(line);
        if (!name.empty() && std::find(out.parts.begin(), out.parts.end(), name) == out.parts.end()) {
            const std::string_view* piece = FindShaderInclude(name);
            if (!piece) throw Error("{}:{}: there is no shader include \"{}\"", out.parts[part], number, name);
            out.parts.emplace_back(name);
            Append(out, *piece, int(out.parts.size()) - 1);
            continue;
        }
        if (name.empty()) out.text += line;
        out.text += '\n';
        out.lines.push_back({part, number});
    }
}

}  // namespace

void AddShaderInclude(std::string_view name, std::string_view text) {
    auto& pieces = Added();
    auto found = std::find_if(pieces.begin(), pieces.end(), [&](const auto& piece) { return piece.first == name; });
    if (found != pieces.end())
        found->second = text;
    else
        pieces.emplace_back(std::string(name), text);
}

const std::string_view* FindShaderInclude(std::string_view name) {
    for (const auto& [added, text] : Added())
        if (added == name) return &text;
    return nullptr;
}

ExpandedSource ExpandIncludes(const ShaderSource& source) {
    ExpandedSource out;
    out.parts.push_back(source.file);
    Append(out, source.text, 0);
    return out;
}

}  // namespace Engine::Gpu
