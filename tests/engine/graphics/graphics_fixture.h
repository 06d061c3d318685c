/*
 * Gives a test a 32 by 32 context with a fixed view, plus helpers to build a quad, place it,
 * clear, and read or save the picture. The constructor makes the context first and then points
 * Graphics at the back buffer and the view. After a test, TearDown checks for GL errors, and the
 * destructor releases the device before the context goes.
 */
#pragma once

#include "engine/gpu/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using Rgba = std::array<uint8_t, 4>;

/// A small headless context, an orthographic view where world x and y in -1..1 fill the target, and helpers.
class GraphicsTest : public ::testing::Test {
protected:
    static constexpr int size = 32;

    GraphicsTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {
        Engine::Graphics::SetRenderTarget(nullptr);
        Engine::Graphics::SetView(FlatView());
    }
    // The body runs before members are destroyed, so the device is released while `context` still
    // exists.
    ~GraphicsTest() override { Engine::Graphics::ReleaseDevice(); }

    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    static Engine::View FlatView() {
        Engine::View view;
        // Negating z turns world +z into the -z that the projection looks along. Things are
        // visible at world z 0.1..10, which is why At defaults to 5.
        view.worldToCamera = Engine::Matrix4x4::Scale({1, 1, -1});
        view.projection = Engine::Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 10);
        view.width = view.height = size;
        return view;
    }

    void Clear(const Engine::Color& color = {0, 0, 0, 1}) { Engine::Graphics::ClearRenderTarget(true, true, color); }

    // Rows count upwards from the bottom: world y 0.75 is row (0.75 + 1) * 16 = 28. A call reads
    // back the whole buffer.
    Rgba Pixel(int x, int y) { return context->ReadBackBuffer().Pixel(x, y); }

    void Save(const std::string& name) {
        std::filesystem::create_directories("build/test-output");
        context->ReadBackBuffer().WritePng("build/test-output/" + name + ".png");
    }

    /// A square of side `side` centred on the origin in the xy plane, facing -z, with uvs 0..1.
    static Engine::Ref<Engine::Mesh> Quad(float side = 1) {
        auto mesh = Engine::MakeRef<Engine::Mesh>();
        const float h = side / 2;
        mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
        mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Both triangles run clockwise as seen from the -z side.
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles);
        return mesh;
    }

    static Engine::Matrix4x4 At(float x, float y, float z = 5, float scale = 1) {
        return Engine::Matrix4x4::TRS({x, y, z}, Engine::Quaternion::identity, {scale, scale, scale});
    }

    std::unique_ptr<Engine::Gpu::Context> context;
};
