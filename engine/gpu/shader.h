#pragma once

#include "engine/gpu/gl_object.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Gpu {

/// GLSL ES 3.00 text and the file it came from, for error messages. A first `#version` line is optional; lines
/// `#include "name"` pull in shared pieces (see shader_include.h).
struct ShaderSource {
    std::string file;
    std::string text;
};

/// A linked pair of stages. Before compiling, each stage gets `#define VERTEX` or `#define FRAGMENT` and one
/// `#define KEYWORD 1` per keyword, so one file can hold both stages. GLSL ES rejects unknown names in `#if`, so
/// sources test keywords with `#ifdef` or `defined()`. The standard vertex inputs (`a_position` and the rest,
/// see vertex_layout.h) are bound to their fixed locations; per-instance inputs declare `layout(location = N)`.
/// Each sampler uniform gets a texture unit of its own at link time, in declaration order.
class Program {
public:
    /// Compiles and links. A failure throws an Error whose lines read "file:line: message".
    Program(const ShaderSource& vertex, const ShaderSource& fragment, std::span<const std::string> keywords = {});

    GLuint id() const { return _program.id(); }

    /// Locations, looked up at link time; -1 for a name the program does not use. An array answers to its bare
    /// name and to "name[0]".
    int Uniform(std::string_view name) const;
    int Attribute(std::string_view name) const;
    /// The texture unit of a sampler uniform, or -1.
    int Sampler(std::string_view name) const;

    /// Makes the program current (through the state cache); the setters below do it too. A location of -1 is
    /// ignored, as GL does. Values fit themselves to the declared type: a vec4 sets a float, vec2 or vec3 uniform
    /// from its first components, a float sets an int, a mat4 sets a mat3 from its upper left. An array setter
    /// throws for an array of another type. Samplers keep the units given at link time and ignore values.
    void Use() const;
    void Set(int location, float value) const;
    void Set(int location, int value) const;
    void Set(int location, const glm::vec4& value) const;
    void Set(int location, const glm::mat4& value) const;
    void Set(int location, std::span<const glm::vec4> values) const;
    void Set(int location, std::span<const glm::mat4> values) const;

private:
    struct Named {
        std::string name;
        int value;
    };
    struct Slot {
        int location;
        GLenum type;
    };
    static int Find(const std::vector<Named>& table, std::string_view name);
    GLenum TypeAt(int location) const;  // 0 when unknown.

    GlProgram _program;
    std::vector<Named> _uniforms;    // Sorted by name.
    std::vector<Named> _attributes;  // Sorted by name.
    std::vector<Named> _samplers;    // Sorted by name; the value is the unit.
    std::vector<Slot> _slots;        // Sorted by location.
};

/// A pair of sources and the programs compiled from them, one per set of keywords. Only keywords that the
/// sources test in `#if`, `#ifdef`, `#ifndef` or `#elif` lines make a difference; others are ignored, so that
/// materials may carry keywords of other shaders without compiling copies.
class Shader {
public:
    static constexpr int maxKeywords = 64;

    /// Throws when the sources test more than `maxKeywords` names.
    Shader(ShaderSource vertex, ShaderSource fragment);

    /// The keywords that the sources test, sorted.
    const std::vector<std::string>& keywords() const { return _keywords; }
    /// The bit set of the known keywords among `enabled`.
    uint64_t Mask(std::span<const std::string_view> enabled) const;
    uint64_t Mask(std::span<const std::string> enabled) const;

    /// The program for these keywords, compiled on first use and kept. A variant that fails keeps its error and
    /// throws it again without compiling again.
    Program& Variant(uint64_t mask = 0);
    Program& Variant(std::span<const std::string_view> enabled) { return Variant(Mask(enabled)); }
    int variantCount() const { return int(_variants.size()); }

private:
    int Index(std::string_view keyword) const;

    ShaderSource _vertex;
    ShaderSource _fragment;
    std::vector<std::string> _keywords;
    std::unordered_map<uint64_t, std::unique_ptr<Program>> _variants;
    std::unordered_map<uint64_t, std::string> _failures;
};

}  // namespace Engine::Gpu
