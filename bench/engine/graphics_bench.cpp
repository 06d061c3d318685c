/*
 * Measures a whole camera frame, with culling, sorting and submitting of 2,000 renderers, against
 * a bare GL loop over a list prepared in advance. The scene is built through the engine; the bare
 * side then takes the program, texture and vertex array names from those same objects, so both
 * draw the same things. Draw and call counts of one frame are reported first, then the time ratio
 * and the allocations of a steady frame. Both sides share a context, so the state cache is
 * invalidated whenever the bare loop has run.
 */
#include "bench/support/bench.h"

#include "engine/base/random.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>

using namespace Engine;

namespace {

constexpr int rendererCount = 2000;
constexpr int materialCount = 20;
constexpr int meshCount = 4;

// Five keywords give the twenty programs.
constexpr std::string_view source = R"(#pragma shader "Bench/Keyed"
#pragma property _MainTex 2D white
#pragma property _Color Color 1 1 1 1
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
in vec3 a_position;
out vec2 v_uv;
void main() { v_uv = a_position.xy; gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
out vec4 color;
void main() {
    color = texture(_MainTex, v_uv) * _Color;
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
#endif
)";

void Register() {
    Registry& registry = Registry::instance();
    RegisterReflectTypes(registry);
    RegisterMathTypes(registry);
    RegisterSceneTypes(registry);
    registry.Seal();
}

// What one material needs in plain GL: object names, uniform locations and the tint, read once so
// the loop makes no lookups.
struct BareMaterial {
    GLuint program;
    GLuint texture;
    int color, viewProjection, objectToWorld, unit;
    glm::vec4 tint;
};

// One entry of the presorted list. The matrix is a copy, so moving a renderer later wouldn't reach
// the bare loop.
struct BareDraw {
    int material;
    GLuint vertexArray;
    int indices;
    Matrix4x4 matrix;
    float distance;
};

}  // namespace

BENCH(graphics) {
    Register();
    Gpu::Context context({.width = 4, .height = 4});  // next to nothing to rasterise
    Ref<Shader> shader = Shader::Compile("bench.glsl", source);

    std::vector<Ref<Material>> materials;
    std::vector<Ref<Texture2D>> textures;
    for (int i = 0; i < materialCount; ++i) {
        auto material = MakeRef<Material>(shader.get());
        // Each set bit of the index turns on a keyword: 19 is binary 10011 and enables K0, K1 and
        // K4. Every material so has its own combination.
        for (int bit = 0; bit < 5; ++bit)
            if (i & (1 << bit)) material->EnableKeyword("K" + std::to_string(bit));
        textures.push_back(MakeRef<Texture2D>(1, 1));
        textures.back()->SetPixel(0, 0, Color(0.8f, 0.4f, 0.2f, 1));
        material->SetMainTexture(textures.back().get());
        // Blue grows with the index, 0.5 for material 10. The bare tint repeats this formula, so
        // the two must change together.
        material->SetColor(Color(1, 1, float(i) / materialCount, 1));
        materials.push_back(material);
    }
    std::vector<Ref<Mesh>> meshes;
    for (int i = 0; i < meshCount; ++i) {
        auto mesh = MakeRef<Mesh>();
        const float h = 0.5f + 0.1f * float(i);
        mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles);
        meshes.push_back(mesh);
    }

    Ref<SceneObject> eye = SceneObject::Create("camera");
    // The objects lie between z 0 and 20, at least 50 units in front. The draw report divides by
    // all 2,000, so any object outside the view would lower it.
    eye->transform().SetPosition({0, 0, -50});
    Camera* camera = eye->AddComponent<Camera>();
    // A fixed seed gives the same layout, and so the same sort order by depth, on every run.
    Random::InitState(7);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < rendererCount; ++i) {
        Ref<SceneObject> object = SceneObject::Create("renderer");
        object->transform().SetPosition(
            {Random::Range(-10.0f, 10.0f), Random::Range(-10.0f, 10.0f), Random::Range(0.0f, 20.0f)});
        object->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % meshCount].get());
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        // 7 and 20 share no factor, so 20 renderers in a row use each material once: 0, 7, 14, 1
        // and so on. As 4 divides 20, each material also always meets the same mesh; material 7
        // goes with mesh 1.
        renderer->SetSharedMaterial(materials[(i * 7) % materialCount].get());
        renderers.push_back(renderer);
    }
    auto frame = [&] {
        camera->Render();
        glFinish();
    };
    // Warm-up frames, so that first-use work stays out of the counts and times below.
    frame();
    frame();

    // The same GL calls, made directly over a list sorted once as the camera sorts: by material, then front to back.
    std::vector<BareMaterial> bareMaterials;
    for (const Ref<Material>& material : materials) {
        Gpu::Program& program = shader->Variant(0, material->shaderKeywords());
        // The size before the push is the index of the current material, which picks its texture
        // and tint.
        bareMaterials.push_back({program.id(), textures[bareMaterials.size()]->gpu().id(), program.Uniform("_Color"),
                                 program.Uniform("_MatrixVP"), program.Uniform("_ObjectToWorld"),
                                 program.Sampler("_MainTex"),
                                 glm::vec4(1, 1, float(bareMaterials.size()) / materialCount, 1)});
    }
    std::vector<GLuint> vertexArrays;
    for (const Ref<Mesh>& mesh : meshes) {
        mesh->gpu().Draw();  // leaves its vertex array bound
        GLint bound = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
        vertexArrays.push_back(GLuint(bound));
    }
    std::vector<BareDraw> draws;
    const Vector3 position = eye->transform().position(), forward = eye->transform().forward();
    for (int i = 0; i < rendererCount; ++i) {
        const Matrix4x4& matrix = renderers[i]->transform()->localToWorldMatrix();
        // The search turns the renderer's material back into an index that also fits
        // bareMaterials. The mesh repeats the i % meshCount choice of the setup, and 6 is two
        // triangles. Distance is measured along the view direction, not straight to the eye: a
        // centre at z 10 seen from z -50 along +z is 60 away, however far it lies to the side.
        draws.push_back(
            {int(std::find(materials.begin(), materials.end(), Ref<Material>(renderers[i]->sharedMaterial())) -
                 materials.begin()),
             vertexArrays[i % meshCount], 6, matrix, Vector3::Dot(renderers[i]->bounds().center - position, forward)});
    }
    // Groups by material address, not index, so the order of the groups can differ between runs.
    // Each group stays contiguous, which is what limits program switches to one per material.
    std::sort(draws.begin(), draws.end(), [&](const BareDraw& a, const BareDraw& b) {
        const Material* ma = materials[a.material].get();
        const Material* mb = materials[b.material].get();
        return ma != mb ? ma < mb : a.distance < b.distance;
    });
    // Computed once, which is valid because the camera doesn't move after this.
    const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    int64_t bareCalls = 0;
    auto bare = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, context.backBuffer());
        glViewport(0, 0, 4, 4);
        glClearColor(0.19f, 0.3f, 0.47f, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Framebuffer, viewport, clear colour and clear. Uniforms and draws aren't added to this
        // total.
        bareCalls += 4;
        int last = -1;
        // GL never hands out 0 as a vertex array name, so the first draw always binds.
        GLuint lastArray = 0;
        for (const BareDraw& draw : draws) {
            const BareMaterial& material = bareMaterials[draw.material];
            if (draw.material != last) {
                // The program comes first because glUniform calls write to the one in use. The
                // view-projection matrix has to be sent again here, as each program keeps its own
                // uniforms.
                glUseProgram(material.program);
                glBindTexture(GL_TEXTURE_2D, material.texture);
                glUniform4fv(material.color, 1, glm::value_ptr(material.tint));
                glUniformMatrix4fv(material.viewProjection, 1, GL_FALSE, viewProjection.data());
                bareCalls += 2;
                last = draw.material;
            }
            glUniformMatrix4fv(material.objectToWorld, 1, GL_FALSE, draw.matrix.data());
            // With one mesh per material, this can only change where the material does, so at most
            // 20 binds a frame.
            if (draw.vertexArray != lastArray) {
                glBindVertexArray(draw.vertexArray);
                ++bareCalls;
                lastArray = draw.vertexArray;
            }
            glDrawElements(GL_TRIANGLES, draw.indices, GL_UNSIGNED_INT, nullptr);
        }
        glFinish();
    };
    Gpu::StateCache& state = context.state();
    // The counters are read right after this one frame, before later frames can add to them.
    state.ResetCounters();
    frame();
    const int64_t frameCalls = state.counters().calls;
    const int64_t frameDraws = state.counters().draws;
    bare();
    bareCalls = 0;
    bare();
    state.Invalidate();  // the bare loop went around the cache
    // Lets the cache set its state again after the invalidation, so the measurements start from a
    // steady frame.
    frame();

    Bench::Report("draws in a frame of 2,000 visible renderers / 2,000", double(frameDraws) / rendererCount, 1, "x");
    Bench::Report("GL state calls in a frame of 2,000 renderers / calls it needs",
                  double(frameCalls) / double(bareCalls), 1, "x");
    Bench::Ratio(
        "culling, sorting and submitting 2,000 renderers over 20 materials / bare GL", frame,
        [&] {
            bare();
            state.Invalidate();
        },
        1.5);
    Bench::Allocations("a steady frame of 2,000 renderers", frame);
    // Objects and device are released here, while the local context still exists.
    Player::Shutdown();
    Graphics::ReleaseDevice();
}
