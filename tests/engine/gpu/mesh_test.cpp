/*
 * Takes meshes from raw vertex bytes to pixels: a VertexLayout describes the bytes, SetVertices
 * and SetIndices store them, and a draw is judged by the pixels read back. The cases cover
 * per-instance buffers, sub-mesh ranges, vertices rewritten each frame and the formats of the
 * standard attributes. Requests that do not fit the stored data must throw Engine::Error, and the
 * fixture's TearDown also requires that no GL error is left behind.
 */
#include "engine/gpu/blitter.h"
#include "tests/engine/gpu/gpu_fixture.h"

#include "engine/base/error.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <filesystem>

using namespace Engine::Gpu;

namespace {

// A quad of 2D positions around the origin, half a unit wide, two clockwise triangles.
const float quadCorners[] = {-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f, 0.25f, -0.25f};
// Both triangles share the diagonal from corner 0 to corner 2 and keep the same winding, so
// culling treats them alike.
const uint16_t quadIndices[] = {0, 1, 2, 0, 2, 3};

// One element of the instance buffer, copied to the GPU as it lies in memory. The fields must keep
// the order and packing of the perInstance layout: 64 bytes of matrix, then 4 of slot, 68 in all.
struct Instance {
    glm::mat4 transform;
    int32_t slot;  // Picks the colour.
};

// Builds an instance whose quad is centred on (x, y) in clip space. glm matrices are stored by
// column, so the translation goes in the fourth one.
Instance At(float x, float y, int32_t slot) {
    glm::mat4 transform(1.0f);
    transform[3] = glm::vec4(x, y, 0, 1);
    return {transform, slot};
}

}  // namespace

TEST_F(GpuTest, InstancesGetTheirOwnData) {
    Mesh quad(VertexLayout().Add(VertexAttribute::Position, VertexFormat::Float2));
    quad.SetVertices(quadCorners, sizeof quadCorners);
    quad.SetIndices(std::span<const uint16_t>(quadIndices));

    VertexLayout perInstance;
    // A mat4 attribute takes four locations in a row, one for each column, so the slot comes four
    // after the first. The shader below spells these out as 8 and 12 and has to agree.
    perInstance.AddMatrix(firstInstanceLocation).Add(firstInstanceLocation + 4, VertexFormat::Int1);
    ASSERT_EQ(perInstance.stride(), int(sizeof(Instance)));
    // The slots run against the instance order, so a shader fed the instance number instead would
    // paint the first quad blue rather than red.
    const Instance instances[] = {At(-0.5f, -0.5f, 2), At(0.5f, -0.5f, 1), At(-0.5f, 0.5f, 0)};
    Buffer buffer(BufferKind::Vertex, BufferUsage::Dynamic);
    buffer.Write(std::span<const Instance>(instances));

    Program program({"instanced.vert", R"(#version 300 es
in vec2 a_position;
layout(location = 8) in mat4 i_transform;
layout(location = 12) in int i_slot;
uniform vec4 u_colors[3];
out vec4 v_color;
void main() { v_color = u_colors[i_slot]; gl_Position = i_transform * vec4(a_position, 0.0, 1.0); }
)"},
                    {"instanced.frag", R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 color;
void main() { color = v_color; }
)"});
    const glm::vec4 colors[] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
    program.Set(program.Uniform("u_colors"), std::span<const glm::vec4>(colors));
    Clear(0, 0, 0);
    context->state().Apply({});
    quad.DrawInstanced(0, buffer, perInstance, 3);
    EXPECT_EQ(context->state().counters().draws, 1);
    // Clip -0.5 lands on pixel (-0.5 + 1) * 8 = 4, and a quad half a unit wide covers pixels 2 to
    // 5 there. That leaves (8, 8) in the gap between the quads and (12, 12) in the corner that has
    // no instance.
    EXPECT_EQ(BackPixel(4, 4), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(BackPixel(12, 4), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(BackPixel(4, 12), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(BackPixel(12, 12), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(BackPixel(8, 8), (Rgba{0, 0, 0, 255}));
    std::filesystem::create_directories("build/test-output");
    context->ReadBackBuffer().WritePng("build/test-output/gpu_instanced.png");

    // The buffer holds three instances, so a fourth would be read from beyond its end.
    EXPECT_THROW(quad.DrawInstanced(0, buffer, perInstance, 4), Engine::Error);
    // Instance data may not claim a location that the mesh's own vertices already use.
    VertexLayout clash;
    clash.Add(VertexAttribute::Position, VertexFormat::Float2);
    EXPECT_THROW(quad.DrawInstanced(0, buffer, clash, 1), Engine::Error);
}

TEST_F(GpuTest, SubMeshesDrawTheirRangeOnly) {
    // Left and right halves of the target as two sub-meshes of one mesh.
    const float corners[] = {-1, -1, -1, 1, 0, 1, 0, -1, 1, 1, 1, -1};
    // Corners 2 and 3, on the middle line, serve both halves. The first six indices make the left
    // half and the last six the right.
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
    Mesh halves(VertexLayout().Add(VertexAttribute::Position, VertexFormat::Float2));
    halves.SetVertices(corners, sizeof corners);
    halves.SetIndices(std::span<const uint32_t>(indices));
    halves.SetSubMeshes({{0, 6}, {6, 6}});
    EXPECT_EQ(halves.subMeshCount(), 2);

    Program flat = FlatProgram();
    flat.Set(flat.Uniform("u_color"), glm::vec4(1, 1, 1, 1));
    Clear(0, 0, 0);
    context->state().Apply({});
    halves.Draw(1);
    EXPECT_EQ(BackPixel(2, 8)[0], 0);
    EXPECT_EQ(BackPixel(13, 8)[0], 255);

    EXPECT_THROW(halves.Draw(2), Engine::Error);
    // Starting at 6 and taking 7 would end at 13, past the 12 indices stored. Setting the range is
    // accepted, and the draw is what throws.
    halves.SetSubMeshes({{6, 7}});
    EXPECT_THROW(halves.Draw(0), Engine::Error);
    const uint16_t beyond[] = {0, 1, 6};  // There is no vertex 6.
    // The bad range is dropped first, so that it cannot be the reason for the next throw.
    halves.SetSubMeshes({});
    halves.SetIndices(std::span<const uint16_t>(beyond));
    EXPECT_THROW(halves.Draw(), Engine::Error);
    // Five bytes are not a whole number of 8-byte vertices.
    EXPECT_THROW(halves.SetVertices(corners, 5), Engine::Error);
}

TEST_F(GpuTest, DynamicMeshesAreRewrittenEachFrame) {
    Mesh moving(VertexLayout().Add(VertexAttribute::Position, VertexFormat::Float2), BufferUsage::Dynamic);
    Program flat = FlatProgram();
    flat.Set(flat.Uniform("u_color"), glm::vec4(1, 1, 1, 1));
    // Each frame the triangle covers another quarter; a smaller write reuses the storage.
    const float frames[][6] = {{-1, -1, -1, 0, 0, -1}, {0, 0, 0, 1, 1, 0}, {-1, 0, -1, 1, 0, 0}};
    // One pixel near the right-angled corner of each frame's triangle. Clip 0 falls on pixel 8, so
    // (9, 9) is just inside the second.
    const std::pair<int, int> inside[] = {{1, 1}, {9, 9}, {1, 9}};
    for (int frame = 0; frame < 3; ++frame) {
        moving.SetVertices(frames[frame], sizeof frames[frame]);
        Clear(0, 0, 0);
        // Uniform values stay with their program, so the colour set before the loop still holds
        // and binding is enough.
        flat.Use();
        context->state().Apply({});
        moving.Draw();
        Image image = context->ReadBackBuffer();
        // All three places are checked in each frame, so vertices left from an earlier write would
        // show up as a white pixel where black is due.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(image.Pixel(inside[other].first, inside[other].second)[0], other == frame ? 255 : 0)
                << frame << " " << other;
    }
    Buffer buffer(BufferKind::Vertex, BufferUsage::Dynamic);
    buffer.Write(frames[0], sizeof frames[0]);
    // Bytes 20 to 28 would overrun the 24 stored, while the write after it, from 16 to 24, ends
    // exactly at the end.
    EXPECT_THROW(buffer.WriteRange(20, frames[1], 8), Engine::Error);
    buffer.WriteRange(16, frames[1], 8);
    EXPECT_EQ(buffer.size(), sizeof frames[0]);
}

TEST_F(GpuTest, StandardInputsHaveTheirUsualFormats) {
    VertexLayout full;
    for (int attribute = 0; attribute < int(VertexAttribute::Count); ++attribute) full.Add(VertexAttribute(attribute));
    // Position, normal, tangent, two uv sets, colour bytes, bone weights and bone index bytes.
    EXPECT_EQ(full.stride(), 12 + 12 + 16 + 8 + 8 + 4 + 16 + 4);
    EXPECT_THROW(full.Add(VertexAttribute::Normal), Engine::Error);
    // The matrix would take locations 14 to 17, but GLES 3.0 only promises 0 to 15.
    EXPECT_THROW(VertexLayout().AddMatrix(14), Engine::Error);

    // Bone indices arrive as integers, colours as 0..1.
    struct Vertex {
        float position[2];
        uint8_t color[4];
        uint8_t bones[4];
    };
    const Vertex vertices[] = {{{-1, -1}, {255, 0, 0, 255}, {3, 0, 0, 0}},
                               {{-1, 3}, {255, 0, 0, 255}, {3, 0, 0, 0}},
                               {{3, -1}, {255, 0, 0, 255}, {3, 0, 0, 0}}};
    // The attributes follow the order of Vertex: 8 bytes of position, then the default four bytes
    // each for colour and bones.
    Mesh mesh(VertexLayout()
                  .Add(VertexAttribute::Position, VertexFormat::Float2)
                  .Add(VertexAttribute::Color)
                  .Add(VertexAttribute::BoneIndices));
    mesh.SetVertices(std::span<const Vertex>(vertices));
    Program program({"bones.vert", R"(#version 300 es
in vec2 a_position;
in vec4 a_color;
in uvec4 a_boneIndices;
out vec4 v_color;
void main() { v_color = vec4(a_color.r, float(a_boneIndices.x) / 4.0, 0.0, 1.0); gl_Position = vec4(a_position, 0.0, 1.0); }
)"},
                    {"bones.frag", R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 color;
void main() { color = v_color; }
)"});
    Clear(0, 0, 0);
    program.Use();
    context->state().Apply({});
    mesh.Draw();
    Rgba pixel = BackPixel(8, 8);
    EXPECT_EQ(pixel[0], 255);
    // Bone index 3 over 4 is 0.75, or 191.25 of 255. Had the byte been scaled to 0..1 like the
    // colour, green would be close to 0.
    EXPECT_NEAR(pixel[1], 191, 1);
}
