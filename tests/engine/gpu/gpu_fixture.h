#pragma once

#include "engine/gpu/context.h"
#include "engine/gpu/mesh.h"
#include "engine/gpu/shader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

/// A small headless context for each test, and helpers to draw flat colours.
class GpuTest : public ::testing::Test {
protected:
    static constexpr int size = 16;

    // Made before the members of derived fixtures, which may hold GL objects.
    GpuTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {
        context->BindBackBuffer();
    }

    // Whatever the test did, the layer must not have misused GL.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    void Clear(float r, float g, float b, float a = 1) { context->state().Clear(true, true, {r, g, b, a}); }

    /// Pixel (x, y) of the back buffer, bottom row 0.
    std::array<uint8_t, 4> BackPixel(int x, int y) { return context->ReadBackBuffer().Pixel(x, y); }

    /// A program that draws `a_position` (clip xy) in the uniform colour "u_color".
    Engine::Gpu::Program FlatProgram() {
        return Engine::Gpu::Program({"flat.vert", R"(#version 300 es
in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)"},
                                    {"flat.frag", R"(#version 300 es
precision mediump float;
uniform vec4 u_color;
out vec4 color;
void main() { color = u_color; }
)"});
    }

    /// A mesh of 2D clip-space positions.
    static Engine::Gpu::Mesh Positions(std::initializer_list<float> xy) {
        Engine::Gpu::Mesh mesh(
            Engine::Gpu::VertexLayout().Add(Engine::Gpu::VertexAttribute::Position, Engine::Gpu::VertexFormat::Float2));
        mesh.SetVertices(std::data(xy), xy.size() * sizeof(float));
        return mesh;
    }

    std::unique_ptr<Engine::Gpu::Context> context;
};

using Rgba = std::array<uint8_t, 4>;
