#pragma once

#include "engine/gpu/gl_object.h"

#include <array>
#include <cstdint>
#include <span>

namespace Engine::Gpu {

/// The standard vertex inputs. Each has a fixed location (its value) and a name in shaders.
enum class VertexAttribute : uint8_t { Position, Normal, Tangent, Uv0, Uv1, Color, BoneWeights, BoneIndices, Count };

inline constexpr std::array<const char*, size_t(VertexAttribute::Count)> vertexAttributeNames = {
    "a_position", "a_normal", "a_tangent", "a_uv0", "a_uv1", "a_color", "a_boneWeights", "a_boneIndices"};

/// Per-instance inputs start here; a matrix takes four locations.
inline constexpr int firstInstanceLocation = 8;
inline constexpr int maxVertexLocations = 16;

/// How one input is stored. UByte4Norm reads as 0..1 floats; UByte4 as integers (`uvec4`, for bone indices);
/// Int1 as an `int`.
enum class VertexFormat : uint8_t { Float1, Float2, Float3, Float4, UByte4Norm, UByte4, Half4, Int1 };

int BytesOf(VertexFormat format);

struct VertexElement {
    int location;
    VertexFormat format;
    int offset;  ///< Bytes from the start of a vertex.
};

/// The interleaved layout of one vertex (or one instance) in a buffer. It holds its inputs in place, so making one
/// for a draw allocates nothing.
class VertexLayout {
public:
    /// Appends an input after the last one. Throws for a location outside 0..15 or one used twice.
    VertexLayout& Add(int location, VertexFormat format);
    VertexLayout& Add(VertexAttribute attribute, VertexFormat format) { return Add(int(attribute), format); }
    /// Appends a standard input in its usual format: floats, colour as normalised bytes, bone indices as bytes.
    VertexLayout& Add(VertexAttribute attribute);
    /// Appends a 4×4 float matrix as four columns at `location` .. `location` + 3.
    VertexLayout& AddMatrix(int location);

    int stride() const { return _stride; }
    std::span<const VertexElement> elements() const { return {_elements.data(), _count}; }
    bool Has(int location) const;

    /// Points the bound vertex array's inputs into `buffer`; `divisor` 1 steps once per instance.
    void Apply(GLuint buffer, int divisor) const;

    bool operator==(const VertexLayout&) const;

private:
    std::array<VertexElement, maxVertexLocations> _elements{};
    std::size_t _count = 0;
    int _stride = 0;
};

}  // namespace Engine::Gpu
