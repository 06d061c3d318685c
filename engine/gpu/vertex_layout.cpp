/*
 * Builds the description of an interleaved vertex and hands it to GL. Each Add places its input at
 * the current stride and then grows the stride by the input's size, so the order of calls decides
 * the memory layout. Apply belongs after the last Add, because it passes the final stride with
 * each input.
 */
#include "engine/gpu/vertex_layout.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"

#include <algorithm>

namespace Engine::Gpu {
namespace {

struct FormatInfo {
    int components;
    GLenum type;
    bool normalized;
    bool integer;
    int bytes;
};

// Indexed by VertexFormat, so the order must match the enum.
constexpr FormatInfo formats[] = {
    {1, GL_FLOAT, false, false, 4},      {2, GL_FLOAT, false, false, 8},        {3, GL_FLOAT, false, false, 12},
    {4, GL_FLOAT, false, false, 16},     {4, GL_UNSIGNED_BYTE, true, false, 4}, {4, GL_UNSIGNED_BYTE, false, true, 4},
    {4, GL_HALF_FLOAT, false, false, 8}, {1, GL_INT, false, true, 4},
};

// Indexed by VertexAttribute, one entry for each value before Count; Count itself must not be
// passed.
constexpr VertexFormat usual[] = {VertexFormat::Float3, VertexFormat::Float3, VertexFormat::Float4,
                                  VertexFormat::Float2, VertexFormat::Float2, VertexFormat::UByte4Norm,
                                  VertexFormat::Float4, VertexFormat::UByte4};

}  // namespace

int BytesOf(VertexFormat format) { return formats[int(format)].bytes; }

VertexLayout& VertexLayout::Add(int location, VertexFormat format) {
    if (location < 0 || location >= maxVertexLocations)
        throw Error("vertex input location {} is out of range", location);
    // Unique locations within 0..15 also keep _count at 16 or less, so _elements cannot overflow.
    // Adding Position, Normal and Uv0 in their usual formats gives offsets 0, 12 and 24 and a
    // stride of 32.
    if (Has(location)) throw Error("vertex input location {} is used twice", location);
    _elements[_count++] = {location, format, _stride};
    _stride += BytesOf(format);
    return *this;
}

VertexLayout& VertexLayout::Add(VertexAttribute attribute) { return Add(attribute, usual[int(attribute)]); }

// The matrix adds 64 bytes to the stride. The highest start that fits is 12, which fills locations
// 12 to 15.
VertexLayout& VertexLayout::AddMatrix(int location) {
    for (int column = 0; column < 4; ++column) Add(location + column, VertexFormat::Float4);
    return *this;
}

bool VertexLayout::Has(int location) const {
    const std::span<const VertexElement> used = elements();
    return std::any_of(used.begin(), used.end(),
                       [&](const VertexElement& element) { return element.location == location; });
}

void VertexLayout::Apply(GLuint buffer, int divisor) const {
    // The pointer calls below store the currently bound array buffer with each input, so this bind
    // must precede them. The caller must already have bound the vertex array that is to receive
    // the inputs.
    Context::Require().state().BindArrayBuffer(buffer);
    for (const VertexElement& element : elements()) {
        const FormatInfo& info = formats[int(element.format)];
        auto offset = reinterpret_cast<const void*>(uintptr_t(element.offset));
        glEnableVertexAttribArray(element.location);
        if (info.integer)
            glVertexAttribIPointer(element.location, info.components, info.type, _stride, offset);
        else
            glVertexAttribPointer(element.location, info.components, info.type, info.normalized, _stride, offset);
        glVertexAttribDivisor(element.location, divisor);
    }
}

bool VertexLayout::operator==(const VertexLayout& other) const {
    // Compares only the slots in use. The four-iterator std::equal also fails on different
    // lengths, and the same inputs added in another order count as a different layout.
    const std::span<const VertexElement> mine = elements(), theirs = other.elements();
    return _stride == other._stride && std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                                                  [](const VertexElement& a, const VertexElement& b) {
                                                      return a.location == b.location && a.format == b.format &&
                                                             a.offset == b.offset;
                                                  });
}

}  // namespace Engine::Gpu
