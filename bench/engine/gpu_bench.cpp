/*
 * Measures what the state cache adds to raw GL over a frame of 2,000 draws. The same draw list
 * goes through the cache and through a hand-written loop that skips repeated binds itself. First
 * the number of state calls is compared, then the time, then allocations are checked. Because both
 * loops share one context, the cache has to be invalidated after each bare pass before it is used
 * again.
 */
#include "bench/support/bench.h"

#include "engine/gpu/context.h"
#include "engine/gpu/mesh.h"
#include "engine/gpu/shader.h"
#include "engine/gpu/texture.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

using namespace Engine::Gpu;

namespace {

constexpr int drawCount = 2000;
constexpr int materialCount = 20;
constexpr int meshCount = 4;

// Five keywords give the twenty programs.
const ShaderSource vertex{"bench.vert", R"(#version 300 es
in vec2 a_position;
uniform vec4 u_offset;
out vec2 v_uv;
void main() { v_uv = a_position; gl_Position = vec4(a_position * 0.5 + u_offset.xy, 0.0, 1.0); }
)"};
const ShaderSource fragment{"bench.frag", R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 color;
void main() {
    color = texture(_MainTex, v_uv);
#ifdef K0
    color.r += 0.1;
#endif
#ifdef K1
    color.g += 0.1;
#endif
#ifdef K2
    color.b += 0.1;
#endif
#ifdef K3
    color.a *= 0.5;
#endif
#ifdef K4
    color.rgb *= 0.5;
#endif
}
)"};

struct Material {
    // Not owned: it points at a program obtained from the shader, so the shader must outlive the
    // materials.
    Program* program;
    std::unique_ptr<Texture> texture;
    RenderState state;
    // Both locations are looked up once at setup, which keeps name lookups out of the timed loops.
    int sampler;
    int offset;
};

struct Draw {
    int material;
    int mesh;
    glm::vec4 offset;
};

}  // namespace

BENCH(gpu) {
    Context context({.width = 4, .height = 4});
    context.BindBackBuffer();
    StateCache& state = context.state();
    state.Viewport({0, 0, 1, 1});  // Next to nothing to rasterise.

    Shader shader(vertex, fragment);
    std::vector<Material> materials;
    const uint8_t pixel[] = {200, 100, 50, 255};
    RenderState transparent = RenderState().Blend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    transparent.depthWrite = false;
    for (int i = 0; i < materialCount; ++i) {
        // The index doubles as the keyword mask; 0 to 19 fit in the five bits of K0 to K4.
        Program& program = shader.Variant(uint64_t(i));
        auto texture = std::make_unique<Texture>(TextureDesc{.width = 1, .height = 1});
        texture->Write(pixel);
        // Odd materials blend and don't write depth, even ones are opaque, so the render state
        // changes at every material switch.
        materials.push_back({&program, std::move(texture), i % 2 ? transparent : RenderState{},
                             program.Sampler("_MainTex"), program.Uniform("u_offset")});
    }
    std::vector<std::unique_ptr<Mesh>> meshes;
    const float corners[] = {-1, -1, -1, 1, 1, 1, 1, -1};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < meshCount; ++i) {
        meshes.push_back(std::make_unique<Mesh>(VertexLayout().Add(VertexAttribute::Position, VertexFormat::Float2)));
        meshes.back()->SetVertices(corners, sizeof corners);
        meshes.back()->SetIndices(std::span<const uint16_t>(indices));
    }
    // Sorted by material, as a renderer submits them.
    std::vector<Draw> draws;
    // Integer division gives runs of 100 draws per material: draw 250 gets 250 × 20 / 2000 = 2.
    // The mesh changes with every draw, 250 using mesh 2, so vertex arrays are the main state
    // traffic.
    for (int i = 0; i < drawCount; ++i)
        draws.push_back({i * materialCount / drawCount, i % meshCount, glm::vec4(float(i % 7) * 0.01f, 0, 0, 0)});

    auto cached = [&] {
        for (const Draw& draw : draws) {
            const Material& material = materials[draw.material];
            state.Apply(material.state);
            material.texture->Bind(material.sampler);
            material.program->Set(material.offset, draw.offset);
            meshes[draw.mesh]->Draw();
        }
        // Waits until GL has finished, so the time covers the work and not just its queueing.
        glFinish();
    };

    // The same calls, made directly: what the cache passes on, without its bookkeeping.
    std::vector<GLuint> vertexArrays;
    for (const auto& mesh : meshes) {
        mesh->Draw();  // Leaves its vertex array bound.
        GLint bound = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
        vertexArrays.push_back(GLuint(bound));
    }
    int64_t bareCalls = 0;
    auto bare = [&] {
        // -1 matches no index, so the first draw sets everything.
        int lastMaterial = -1, lastMesh = -1;
        for (const Draw& draw : draws) {
            const Material& material = materials[draw.material];
            if (draw.material != lastMaterial) {
                bool blend = material.state.blend;
                // Blend and depth writes are touched only when they differ from the previous
                // material. The count covers state calls; uniforms and draws are left out. For
                // this list it comes to 40 for blend and depth, 40 for textures and programs and
                // 2,000 for vertex arrays, 2,080 in all.
                if (lastMaterial < 0 || blend != materials[lastMaterial].state.blend) {
                    blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
                    glDepthMask(blend ? GL_FALSE : GL_TRUE);
                    bareCalls += 2;
                    if (blend && lastMaterial < 0) {
                        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                        ++bareCalls;
                    }
                }
                glBindTexture(GL_TEXTURE_2D, material.texture->id());
                glUseProgram(material.program->id());
                bareCalls += 2;
                lastMaterial = draw.material;
            }
            glUniform4fv(material.offset, 1, glm::value_ptr(draw.offset));
            if (draw.mesh != lastMesh) {
                glBindVertexArray(vertexArrays[draw.mesh]);
                ++bareCalls;
                lastMesh = draw.mesh;
            }
            // The type must match the 16-bit indices given to the meshes, and 6 is their index
            // count.
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    };

    // Warm both, then count one frame of each.
    cached();
    state.ResetCounters();
    cached();
    int64_t cachedCalls = state.counters().calls;
    bare();
    // Drops the warm-up's count so that the report divides by exactly one frame. Later timed runs
    // keep adding to it, but by then the report is done.
    bareCalls = 0;
    bare();
    state.Invalidate();  // The bare loop went around the cache.

    Bench::Report("GL state calls in a frame of 2,000 draws / calls it needs", double(cachedCalls) / double(bareCalls),
                  1, "x");
    Bench::Ratio(
        "2,000 draws over 20 materials through the state cache / bare GL", cached,
        [&] {
            bare();
            // Part of each bare run, so that a cached run that follows never trusts state the bare
            // loop has changed.
            state.Invalidate();
        },
        1.3);
    Bench::Allocations("2,000 draws through the state cache", cached);
}
