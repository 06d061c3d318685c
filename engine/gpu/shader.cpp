/*
 * Turns shader text into linked programs and picks among them by keyword. A `Shader` scans its
 * expanded sources once for the names their conditionals test; each name becomes one bit of a
 * mask, and `Variant` maps a mask to a cached program or a cached error. Building a program
 * composes each stage with injected defines, compiles it, translates driver messages back to the
 * original file and line, links, and then records uniforms, attributes and samplers in sorted
 * tables. Lookups and setters rely on those tables, which do not change after construction.
 * Compiling and setting uniforms need a current context.
 */
#include "engine/gpu/shader.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"
#include "engine/gpu/shader_include.h"
#include "engine/gpu/vertex_layout.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

namespace Engine::Gpu {
namespace {

// Strips carriage returns too, so sources with CRLF line ends parse the same. A blank line gives
// an empty view.
std::string_view Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The views point into `text`, which must outlive them. A final newline yields one more, empty
// line: "a\nb\n" gives "a", "b" and "".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A stage's text as the driver sees it, and where each of its lines came from.
struct Composed {
    std::string text;
    std::vector<std::string> parts;  // The file, then its includes.
    std::vector<SourceLine> lines;

    // `line` counts from 1, as drivers do. It is clamped, so a number outside the text still names
    // the nearest real line.
    std::string Where(int line) const {
        if (lines.empty()) return parts.front();
        const SourceLine& origin = lines[std::clamp(line, 1, int(lines.size())) - 1];
        return fmt::format("{}:{}", parts[origin.part], origin.line);
    }
};

Composed Compose(const ShaderSource& source, const char* stage, std::span<const std::string> keywords) {
    ExpandedSource expanded = ExpandIncludes(source);
    std::vector<std::string_view> lines = Lines(expanded.text);
    // Drops the empty piece that `Lines` returns after a final newline.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    size_t headLines = 0;  // Lines before the injected ones (the #version line).
    // #version must come first, after blank lines and comments at most.
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = Trim(lines[i]);
        // The first line that is neither blank nor a `//` comment decides: either it is the
        // `#version` line or the text counts as having none.
        if (line.empty() || line.starts_with("//")) continue;
        if (line.starts_with("#version")) headLines = i + 1;
        break;
    }
    Composed composed;
    // Only `parts` is moved out; `lines` still views `expanded.text`, and `expanded.lines` is read
    // below.
    composed.parts = std::move(expanded.parts);
    // Injected lines count as the #version line, or the first.
    const SourceLine injected = headLines ? expanded.lines[headLines - 1] : SourceLine{0, 1};
    // Text and origin grow together, so `composed.lines[n - 1]` describes line n of the composed
    // text.
    auto add = [&](std::string_view line, SourceLine origin) {
        composed.text += line;
        composed.text += '\n';
        composed.lines.push_back(origin);
    };
    for (size_t i = 0; i < headLines; ++i) add(lines[i], expanded.lines[i]);
    // Without a `#version` line a GLSL ES compiler assumes version 1.00, so one is supplied.
    if (headLines == 0) add("#version 300 es", injected);
    add(fmt::format("#define {}", stage), injected);
    for (const std::string& keyword : keywords) add(fmt::format("#define {} 1", keyword), injected);
    for (size_t i = headLines; i < lines.size(); ++i) add(lines[i], expanded.lines[i]);
    return composed;
}

// Rewrites a driver's log ("0:12(3): error: ..." or "ERROR: 0:12: ...") into "file:line: ..." lines.
std::string Explain(const std::string& log, const Composed& composed) {
    // Group 1 is the line and group 2 the message: "0:12(3): error: x" gives 12 and "error: x".
    // The column is dropped. Being static, the expression is built once.
    static const std::regex located(R"(^\s*(?:ERROR:\s*)?\d+:(\d+)(?:\(\d+\))?:\s*(.*)$)");
    const std::string& file = composed.parts.front();
    std::vector<std::string> lines;
    for (std::string_view line : Lines(log)) {
        line = Trim(line);
        if (line.empty()) continue;
        std::match_results<std::string_view::const_iterator> match;
        if (std::regex_match(line.begin(), line.end(), match, located))
            lines.push_back(fmt::format("{}: {}", composed.Where(std::stoi(match[1].str())), match[2].str()));
        else
            lines.push_back(fmt::format("{}: {}", file, line));
    }
    // A driver may fail without logging anything; the error still has to name the file.
    if (lines.empty()) lines.push_back(fmt::format("{}: the shader does not compile", file));
    std::string result;
    for (const std::string& line : lines) {
        if (!result.empty()) result += '\n';
        result += line;
    }
    return result;
}

// Tells which variant failed, as the same file may compile under other keywords. Gives nothing
// when there are none, so it can be appended unconditionally.
std::string KeywordNote(std::span<const std::string> keywords) {
    if (keywords.empty()) return {};
    std::string note = "\n(with keywords";
    for (const std::string& keyword : keywords) note += " " + keyword;
    return note + ")";
}

// Returns the shader only if it compiled; otherwise throws the translated log. `stage` is the name
// to define, and has to match `type`.
GlShader CompileStage(GLenum type, const ShaderSource& source, const char* stage,
                      std::span<const std::string> keywords) {
    Composed composed = Compose(source, stage, keywords);
    GlShader shader = GlShader::Create(type);
    const char* text = composed.text.c_str();
    glShaderSource(shader.id(), 1, &text, nullptr);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader.id(), GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null and is 0 when there is no log. At least
    // one byte is kept, so the text is terminated in either case, and the resize below cuts it at
    // the null.
    std::string log(std::max(length, 1), '\0');
    glGetShaderInfoLog(shader.id(), length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    throw Error("{}{}", Explain(log, composed), KeywordNote(keywords));
}

// Sampler uniforms hold a texture unit rather than a value. The constructor uses this to hand out
// units, and the scalar setters to leave those units alone.
bool IsSampler(GLenum type) {
    switch (type) {
        case GL_SAMPLER_2D:
        case GL_SAMPLER_3D:
        case GL_SAMPLER_CUBE:
        case GL_SAMPLER_2D_SHADOW:
        case GL_SAMPLER_2D_ARRAY:
        case GL_SAMPLER_2D_ARRAY_SHADOW:
        case GL_SAMPLER_CUBE_SHADOW:
        case GL_INT_SAMPLER_2D:
        case GL_INT_SAMPLER_3D:
        case GL_INT_SAMPLER_CUBE:
        case GL_INT_SAMPLER_2D_ARRAY:
        case GL_UNSIGNED_INT_SAMPLER_2D:
        case GL_UNSIGNED_INT_SAMPLER_3D:
        case GL_UNSIGNED_INT_SAMPLER_CUBE:
        case GL_UNSIGNED_INT_SAMPLER_2D_ARRAY:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Throws if a stage does not compile, if the two do not link, or if the samplers need more units
// than there are.
Program::Program(const ShaderSource& vertex, const ShaderSource& fragment, std::span<const std::string> keywords) {
    Context& context = Context::Require();
    GlShader vertexShader = CompileStage(GL_VERTEX_SHADER, vertex, "VERTEX", keywords);
    GlShader fragmentShader = CompileStage(GL_FRAGMENT_SHADER, fragment, "FRAGMENT", keywords);
    _program = GlProgram::Create();
    glAttachShader(_program.id(), vertexShader.id());
    glAttachShader(_program.id(), fragmentShader.id());
    // Bound locations take effect at the next link, so this must precede `glLinkProgram`. The
    // index in `vertexAttributeNames` is the location.
    for (size_t location = 0; location < vertexAttributeNames.size(); ++location)
        glBindAttribLocation(_program.id(), GLuint(location), vertexAttributeNames[location]);
    glLinkProgram(_program.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(_program.id(), GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_program.id(), GL_INFO_LOG_LENGTH, &length);
        std::string log(std::max(length, 1), '\0');
        glGetProgramInfoLog(_program.id(), length, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
        throw Error("{} + {}: the stages do not link: {}{}", vertex.file, fragment.file, Trim(log),
                    KeywordNote(keywords));
    }
    // GL keeps a deleted shader alive while it is attached to a program; detaching lets it go.
    glDetachShader(_program.id(), vertexShader.id());
    glDetachShader(_program.id(), fragmentShader.id());

    char name[256];
    GLint count = 0;
    glGetProgramiv(_program.id(), GL_ACTIVE_UNIFORMS, &count);
    // `glUniform1iv` below writes to the current program, so this one must be current before the
    // loop.
    context.state().UseProgram(_program.id());
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program.id(), GLuint(i), sizeof name, &length, &size, &type, name);
        int location = glGetUniformLocation(_program.id(), name);
        if (location < 0) continue;  // A member of a uniform block.
        std::string full(name, length);
        _slots.push_back({location, type});
        // GL reports an array once, under its first element. "u_lights[0]" is therefore stored
        // both as "u_lights" and under its full name, with the same location.
        if (full.ends_with("[0]")) _uniforms.push_back({full.substr(0, full.size() - 3), location});
        _uniforms.push_back({full, location});
        // Units are handed out in sequence, and a sampler array takes one per element: an array of
        // 3 starting at unit 2 gets 2, 3 and 4, and the next sampler gets 5. If `textureUnits`
        // were 16, units 0 to 14 could be given out.
        if (IsSampler(type)) {
            // The last unit is kept for texture edits.
            if (unit + size >= StateCache::textureUnits)
                throw Error("{} + {}: more than {} textures", vertex.file, fragment.file, StateCache::textureUnits - 1);
            std::vector<GLint> units(size);
            for (GLint k = 0; k < size; ++k) units[k] = unit + k;
            glUniform1iv(location, size, units.data());
            // The last entry of `_uniforms` is the full name, pushed just above; the bare name of
            // an array follows separately.
            _samplers.push_back({_uniforms.back().name, unit});
            if (full.ends_with("[0]")) _samplers.push_back({full.substr(0, full.size() - 3), unit});
            unit += size;
        }
    }
    glGetProgramiv(_program.id(), GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(_program.id(), GLuint(i), sizeof name, &length, &size, &type, name);
        _attributes.push_back({std::string(name, length), glGetAttribLocation(_program.id(), name)});
    }
    // `Find` and `TypeAt` search by bisection, so the tables must be sorted before the constructor
    // ends.
    auto byName = [](const Named& a, const Named& b) { return a.name < b.name; };
    for (auto* table : {&_uniforms, &_attributes, &_samplers}) std::sort(table->begin(), table->end(), byName);
    std::sort(_slots.begin(), _slots.end(), [](const Slot& a, const Slot& b) { return a.location < b.location; });
}

// `lower_bound` gives the first entry not less than `name`, which may be a different one, hence
// the check for equality.
int Program::Find(const std::vector<Named>& table, std::string_view name) {
    auto found = std::lower_bound(table.begin(), table.end(), name,
                                  [](const Named& entry, std::string_view key) { return entry.name < key; });
    return found != table.end() && found->name == name ? found->value : -1;
}

int Program::Uniform(std::string_view name) const { return Find(_uniforms, name); }
int Program::Attribute(std::string_view name) const { return Find(_attributes, name); }
int Program::Sampler(std::string_view name) const { return Find(_samplers, name); }

void Program::Use() const { Context::Require().state().UseProgram(_program.id()); }

// Only the location of a uniform's first element is recorded, so a later array element's location
// gives 0. The array setters let 0 pass without a type check.
GLenum Program::TypeAt(int location) const {
    auto found = std::lower_bound(_slots.begin(), _slots.end(), location,
                                  [](const Slot& slot, int key) { return slot.location < key; });
    return found != _slots.end() && found->location == location ? found->type : 0;
}

// Each setter adapts to the type the shader declares, as materials hold floats, vectors and matrices only.
void Program::Set(int location, float value) const {
    // Writing to a sampler would replace the unit assigned at link time, so samplers are skipped.
    if (location < 0 || IsSampler(TypeAt(location))) return;
    Use();
    switch (TypeAt(location)) {
        case GL_INT:
        case GL_BOOL:
            // The conversion truncates: 2.9 sets an int to 2.
            glUniform1i(location, int(value));
            break;
        default:
            glUniform1f(location, value);
    }
}

void Program::Set(int location, int value) const {
    if (location < 0 || IsSampler(TypeAt(location))) return;
    Use();
    // GL rejects `glUniform1i` on a float uniform, so the value is converted. Int and bool
    // uniforms both accept the integer call.
    if (TypeAt(location) == GL_FLOAT)
        glUniform1f(location, float(value));
    else
        glUniform1i(location, value);
}

void Program::Set(int location, const glm::vec4& value) const {
    if (location < 0) return;
    Use();
    // `value_ptr` points at x, so the shorter calls read just the leading two or three components.
    switch (TypeAt(location)) {
        case GL_FLOAT:
            glUniform1f(location, value.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(location, 1, glm::value_ptr(value));
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(location, 1, glm::value_ptr(value));
            break;
        default:
            glUniform4fv(location, 1, glm::value_ptr(value));
    }
}

void Program::Set(int location, const glm::mat4& value) const {
    if (location < 0) return;
    Use();
    // Converting to `mat3` drops the fourth row and column, and with them the translation.
    if (TypeAt(location) == GL_FLOAT_MAT3)
        glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(glm::mat3(value)));
    else
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Program::Set(int location, std::span<const glm::vec4> values) const {
    // The check for an empty span also protects `values.front()` below.
    if (location < 0 || values.empty()) return;
    if (GLenum type = TypeAt(location); type && type != GL_FLOAT_VEC4)
        throw Error("the uniform at location {} is not an array of vec4", location);
    Use();
    glUniform4fv(location, GLsizei(values.size()), glm::value_ptr(values.front()));
}

void Program::Set(int location, std::span<const glm::mat4> values) const {
    if (location < 0 || values.empty()) return;
    if (GLenum type = TypeAt(location); type && type != GL_FLOAT_MAT4)
        throw Error("the uniform at location {} is not an array of mat4", location);
    Use();
    // glm stores matrices column by column as GL expects, so nothing is transposed, and the span
    // can be passed as one block of floats.
    glUniformMatrix4fv(location, GLsizei(values.size()), GL_FALSE, glm::value_ptr(values.front()));
}

namespace {

// Names tested by preprocessor conditionals, less those the text defines itself.
void CollectKeywords(std::string_view text, std::set<std::string>& tested, std::set<std::string>& defined) {
    static const std::regex identifier(R"([A-Za-z_][A-Za-z0-9_]*)");
    for (std::string_view line : Lines(text)) {
        line = Trim(line);
        if (!line.starts_with('#')) continue;
        // Trimmed again because blanks may follow the `#`, as in "#  ifdef FOG".
        line = Trim(line.substr(1));
        // The parenthesis ends the directive too, so "#if(FOG)" is read as "if" followed by
        // "(FOG)".
        size_t end = line.find_first_of(" \t(");
        std::string_view directive = line.substr(0, end);
        std::string_view rest = end == std::string_view::npos ? std::string_view{} : line.substr(end);
        // Words in a trailing comment must not count as keywords.
        if (size_t comment = rest.find("//"); comment != std::string_view::npos) rest = rest.substr(0, comment);
        if (directive == "define") {
            std::match_results<std::string_view::const_iterator> match;
            // Only the first identifier is the macro's name; parameters and body are passed over.
            if (std::regex_search(rest.begin(), rest.end(), match, identifier)) defined.insert(match.str());
            continue;
        }
        if (directive != "if" && directive != "ifdef" && directive != "ifndef" && directive != "elif") continue;
        // Takes every identifier in the condition: "defined(FOG) && SHADOWS" yields FOG and
        // SHADOWS.
        for (std::regex_iterator<std::string_view::const_iterator> it(rest.begin(), rest.end(), identifier), done;
             it != done; ++it) {
            std::string name = it->str();
            // `defined` is an operator, and names starting with `GL_` or `__` are left to the
            // language and its extensions, such as `GL_ES` and `__VERSION__`.
            if (name != "defined" && !name.starts_with("GL_") && !name.starts_with("__")) tested.insert(name);
        }
    }
}

}  // namespace

Shader::Shader(ShaderSource vertex, ShaderSource fragment)
    : _vertex(std::move(vertex)), _fragment(std::move(fragment)) {
    // `VERTEX` and `FRAGMENT` count as defined because `Compose` injects them. Both stages share
    // the two sets, so a name defined in either one is no keyword, wherever it is tested.
    std::set<std::string> tested, defined{"VERTEX", "FRAGMENT"};
    CollectKeywords(ExpandIncludes(_vertex).text, tested, defined);
    CollectKeywords(ExpandIncludes(_fragment).text, tested, defined);
    // The set iterates in order, which leaves `_keywords` sorted. `Index` depends on that, and a
    // keyword's position is its bit in the mask.
    for (const std::string& name : tested)
        if (!defined.contains(name)) _keywords.push_back(name);
    if (_keywords.size() > maxKeywords)
        throw Error("{}: tests {} keywords, more than {}", _vertex.file, _keywords.size(), maxKeywords);
}

int Shader::Index(std::string_view keyword) const {
    auto found = std::lower_bound(_keywords.begin(), _keywords.end(), keyword);
    return found != _keywords.end() && *found == keyword ? int(found - _keywords.begin()) : -1;
}

// With keywords FOG and SHADOWS, enabling SHADOWS and an unknown name gives binary 10, or 2. Order
// and repeats in `enabled` make no difference.
uint64_t Shader::Mask(std::span<const std::string_view> enabled) const {
    uint64_t mask = 0;
    for (std::string_view keyword : enabled)
        if (int index = Index(keyword); index >= 0) mask |= uint64_t(1) << index;
    return mask;
}

uint64_t Shader::Mask(std::span<const std::string> enabled) const {
    uint64_t mask = 0;
    for (const std::string& keyword : enabled)
        if (int index = Index(keyword); index >= 0) mask |= uint64_t(1) << index;
    return mask;
}

Program& Shader::Variant(uint64_t mask) {
    // Clears bits that stand for no keyword, so equal variants share one entry: with two keywords,
    // mask 6 becomes 2. With 64 keywords every bit is in use, and shifting a 64-bit value by 64
    // would be undefined.
    if (_keywords.size() < maxKeywords) mask &= (uint64_t(1) << _keywords.size()) - 1;
    if (auto found = _variants.find(mask); found != _variants.end()) return *found->second;
    // The message is passed as an argument, not as the format, because a driver's log may contain
    // braces.
    if (auto failed = _failures.find(mask); failed != _failures.end()) throw Error("{}", failed->second);
    std::vector<std::string> keywords;
    for (size_t i = 0; i < _keywords.size(); ++i)
        if (mask & (uint64_t(1) << i)) keywords.push_back(_keywords[i]);
    std::unique_ptr<Program> program;
    try {
        program = std::make_unique<Program>(_vertex, _fragment, keywords);
    } catch (const Error& error) {
        // Remembered before rethrowing, so that a broken shader requested again does not cost
        // another compile. The failure lasts as long as this `Shader`.
        _failures.emplace(mask, error.what());
        throw;
    }
    // Stored only once the program is complete. The map owns it, and the returned reference stays
    // valid while later variants are added.
    return *_variants.emplace(mask, std::move(program)).first->second;
}

}  // namespace Engine::Gpu
