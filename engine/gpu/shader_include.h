#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Gpu {

struct ShaderSource;

/// GLSL ES has no include of its own: a line `#include "name"` in a shader source pulls in the piece of GLSL added
/// under that name. Pieces may include others; each comes in once per stage, where it is first named. Compiler errors
/// in a piece name the piece and its own line.
///
/// Adds or replaces a piece. The text must live as long as the process.
void AddShaderInclude(std::string_view name, std::string_view text);
/// The piece added under `name`, or null.
const std::string_view* FindShaderInclude(std::string_view name);

/// Where a line of an expanded source came from: `parts[part]` at `line` (from 1).
struct SourceLine {
    int part = 0;
    int line = 0;
};

/// A source with its includes pulled in: `parts[0]` is the source's file, the others the pieces, and `lines` says
/// for each line of `text` which part and line it stands for.
struct ExpandedSource {
    std::string text;
    std::vector<std::string> parts;
    std::vector<SourceLine> lines;
};

/// Pulls in the includes of `source`; a source with none comes back as it is. Throws an Error that names the file
/// and line of an include of an unknown piece.
ExpandedSource ExpandIncludes(const ShaderSource& source);

}  // namespace Engine::Gpu
