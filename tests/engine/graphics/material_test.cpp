/*
 * Tests materials and shaders by drawing quads and comparing pixels with worked-out colours.
 * Values reach a shader from a property block, the material or the globals, in that order of
 * precedence, and a material's values and keywords also choose blending and shader variants.
 * Further tests cover errors in shader files, lookup by name, passes and render queues, copies,
 * instancing, image effects and the lifetime of GL objects. The globals and the built-in assets
 * outlive a single test, so tests that touch them clear the former and create the latter before
 * counting.
 */
#include "tests/engine/graphics/graphics_fixture.h"

#include "engine/base/error.h"
#include "engine/gpu/gl_object.h"

using namespace Engine;

namespace {

// A shader whose colour comes from `_Tint`, which it does not declare, so that a global can feed it, and whose
// blending a material drives.
constexpr std::string_view tintSource = R"(#pragma shader "Test/Tint"
#pragma property _SrcBlend Float 1
#pragma property _DstBlend Float 0
#pragma blend [_SrcBlend] [_DstBlend]
#pragma cull Off
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
in vec3 a_position;
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#endif
#ifdef FRAGMENT
uniform vec4 _Tint;
out vec4 fragColor;
void main() {
#ifdef HALF
    fragColor = _Tint * 0.5;
#else
    fragColor = _Tint;
#endif
}
#endif
)";

}  // namespace

TEST_F(GraphicsTest, PropertyBlocksSetApartRenderersOfOneMaterial) {
    Ref<Mesh> quad = Quad();
    Material material(Shader::Find("Unlit/Color"));
    material.SetColor(Color(1, 0, 0, 1));
    MaterialPropertyBlock green;
    green.SetColor("_Color", Color(0, 1, 0, 1));
    Clear();
    Graphics::DrawMesh(*quad, At(-0.5f, 0), material);
    Graphics::DrawMesh(*quad, At(0.5f, 0), material, 0, &green.values());
    // Drawn without a block right after a draw with one, to show that the block's green doesn't
    // stick to the material.
    Graphics::DrawMesh(*quad, At(0, 0.75f, 5, 0.5f), material);  // back to the material's own colour
    Save("graphics_property_blocks");
    EXPECT_EQ(Pixel(8, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(24, 16), (Rgba{0, 255, 0, 255}));
    // This quad has side 0.5 around y 0.75 and covers rows 24..32, so row 28 is its middle. Row 2
    // lies below all three quads, whose lowest edge is at row 8.
    EXPECT_EQ(Pixel(16, 28), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(16, 2), (Rgba{0, 0, 0, 255}));
}

TEST_F(GraphicsTest, BlockOverMaterialOverGlobal) {
    Ref<Shader> shader = Shader::Compile("tint.glsl", tintSource);
    Ref<Mesh> quad = Quad(2);
    Material material(shader.get());
    MaterialPropertyBlock block;
    EXPECT_EQ(block.GetFloat("_Nothing"), 0);
    EXPECT_EQ(block.GetVector("_Nothing"), Vector4());
    EXPECT_EQ(material.GetFloat("_SrcBlend"), 1);  // the shader's default

    // The cases add one source at a time, so each new one has to win over those before it.
    struct Case {
        const char* what;
        bool global, own, inBlock;
        Rgba expected;
    } cases[] = {
        {"nothing set reads 0", false, false, false, {0, 0, 0, 0}},
        {"the global", true, false, false, {0, 0, 255, 255}},
        {"the material over the global", true, true, false, {255, 0, 0, 255}},
        {"the block over both", true, true, true, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Globals are shared by the process: a `_Tint` from the previous case would otherwise feed
        // this one.
        Shader::globals().Clear();
        // A fresh copy has no `_Tint` of its own, so a colour set in one case can't reach the
        // next.
        Material drawn(material);
        MaterialPropertyBlock sheet;
        if (c.global) Shader::SetGlobalColor("_Tint", Color(0, 0, 1, 1));
        if (c.own) drawn.SetColor("_Tint", Color(1, 0, 0, 1));
        if (c.inBlock) sheet.SetColor("_Tint", Color(0, 1, 0, 1));
        // Set after the globals are cleared, so that whatever a view keeps among them is in place
        // again for the draw.
        Graphics::SetView(FlatView());
        // Half grey differs from all four expected colours. Clearing to zeros would let the first
        // case pass even if nothing were drawn.
        Clear({0.5f, 0.5f, 0.5f, 0.5f});
        Graphics::DrawMesh(*quad, At(0, 0), drawn, 0, &sheet.values());
        EXPECT_EQ(Pixel(16, 16), c.expected);
    }
    // Leaves no `_Tint` behind for tests that run later in the same process.
    Shader::globals().Clear();
}

TEST_F(GraphicsTest, MaterialValuesDriveBlendingAndKeywordsPickVariants) {
    Ref<Shader> shader = Shader::Compile("tint.glsl", tintSource);
    Ref<Mesh> quad = Quad(2);
    Material material(shader.get());
    material.SetColor("_Tint", Color(0.4f, 0, 0, 1));
    // 0.4 * 255 = 102 in blue, which survives or vanishes depending on the blend factors.
    Clear({0, 0, 0.4f, 1});
    Graphics::DrawMesh(*quad, At(0, 0), material);
    EXPECT_EQ(Pixel(16, 16), (Rgba{102, 0, 0, 255}));  // One Zero: replaces

    // The blend line of the shader names this property in brackets, so setting a float on the
    // material changes the blending without a new shader.
    material.SetFloat("_DstBlend", float(BlendMode::One));
    Clear({0, 0, 0.4f, 1});
    Graphics::DrawMesh(*quad, At(0, 0), material);
    // Red 102 + 0, blue 0 + 102; alpha 1 + 1 is clamped to 255.
    EXPECT_EQ(Pixel(16, 16), (Rgba{102, 0, 102, 255}));  // One One: adds

    // Taken after the draws above, so the variant without keywords is already counted.
    const int before = shader->Stages(0).variantCount();
    material.EnableKeyword("HALF");
    // Back to replacing: when adding, the alpha of 1 from the Clear would hide the shader's own
    // alpha.
    material.SetFloat("_DstBlend", float(BlendMode::Zero));
    material.SetColor("_Tint", Color(0.8f, 0, 0, 0.8f));
    Clear();
    Graphics::DrawMesh(*quad, At(0, 0), material);
    // HALF multiplies by 0.5, so 0.8 becomes 0.4 in red and in alpha, which is 102 in both.
    EXPECT_EQ(Pixel(16, 16), (Rgba{102, 0, 0, 102}));
    EXPECT_EQ(shader->Stages(0).variantCount(), before + 1);
    material.EnableKeyword("UNUSED");  // a keyword the shader does not test compiles nothing new
    Graphics::DrawMesh(*quad, At(0, 0), material);
    EXPECT_EQ(shader->Stages(0).variantCount(), before + 1);
}

TEST_F(GraphicsTest, ShaderFilesNameTheirErrors) {
    struct Case {
        const char* what;
        std::string source;
        std::string message;
    } cases[] = {
        {"a GLSL error", "#pragma shader \"Bad\"\n#version 300 es\nprecision highp float;\n\nvoid main() { nope; }\n",
         "bad.glsl:5:"},
        {"an unknown blend factor", "#pragma shader \"Bad\"\n#pragma blend Sideways One\n", "bad.glsl:2:"},
        {"a property of no kind", "#pragma shader \"Bad\"\n\n\n#pragma property _X Banana 1\n", "bad.glsl:4:"},
        {"no name", "#version 300 es\n", "names itself nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Shader::Compile("bad.glsl", c.source);
            // Reached when Compile didn't throw; without it a source that is wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "compiled";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(GraphicsTest, ShadersAreFoundByNameWithPassesAndQueues) {
    for (const char* name :
         {"Sprites/Default", "Hidden/Internal-Colored", "Unlit/Texture", "Unlit/Color", "Simple/Lit"})
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    EXPECT_EQ(Shader::Find("Sprites/Default")->renderQueue(), RenderQueue::transparent);

    Ref<Shader> twoPasses = Shader::Compile("two.glsl", R"(#pragma shader "Test/TwoPasses"
#pragma queue Geometry+5
#pragma cull Off
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
in vec3 a_position;
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#endif
#pragma pass Base
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.25, 0.0, 1.0); }
#endif
#pragma pass Add
#pragma blend One One
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(0.25, 0.0, 0.0, 0.0); }
#endif
)");
    Shader::Add(twoPasses);
    EXPECT_EQ(Shader::Find("Test/TwoPasses"), twoPasses.get());
    // Geometry is 2000, so Geometry+5 gives 2005. A material takes this from its shader until it
    // is given a queue of its own.
    EXPECT_EQ(twoPasses->renderQueue(), 2005);
    ASSERT_EQ(twoPasses->passCount(), 2);
    EXPECT_EQ(twoPasses->FindPass("Add"), 1);

    Material material(twoPasses.get());
    EXPECT_EQ(material.renderQueue(), 2005);
    material.SetRenderQueue(3100);
    EXPECT_EQ(material.renderQueue(), 3100);
    Ref<Mesh> quad = Quad(2);
    Clear();
    Graphics::DrawMesh(*quad, At(0, 0), material);
    // Without a pass argument both passes run in order: Base writes green 0.25 and Add puts red
    // 0.25 on top, each 0.25 * 255 = 63.75, rounded to 64.
    EXPECT_EQ(Pixel(16, 16), (Rgba{64, 64, 0, 255}));
    Clear();
    // The last argument picks pass 1 alone. It adds to the black clear, whose alpha of 1 stays, as
    // the pass itself adds 0.
    Graphics::DrawMesh(*quad, At(0, 0), material, 0, nullptr, 1);
    EXPECT_EQ(Pixel(16, 16), (Rgba{64, 0, 0, 255}));

    // A source a module adds is found, and compiled once, only when asked for.
    static constexpr std::string_view lateSource = R"(#pragma shader "Test/Late"
#pragma queue 2100
#version 300 es
precision highp float;
#ifdef VERTEX
in vec3 a_position;
void main() { gl_Position = vec4(a_position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#endif
)";
    // Asked before the source is added, so the later success can't come from a shader of that name
    // that was there already.
    EXPECT_EQ(Shader::Find("Test/Late"), nullptr);
    Shader::AddSource("Test/Late", "test/late.glsl", lateSource);
    Shader* late = Shader::Find("Test/Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->renderQueue(), 2100);
    // The same pointer again: a second lookup returns the compiled shader instead of building
    // another.
    EXPECT_EQ(Shader::Find("Test/Late"), late);
}

TEST_F(GraphicsTest, MaterialCopiesAreIndependent) {
    Material original(Shader::Find("Unlit/Color"));
    EXPECT_EQ(original.color(), Color(1, 1, 1, 1));  // the declared default
    original.SetColor(Color(1, 0, 0, 1));
    original.EnableKeyword("A");
    // Changes go into the copy after copying, and the original is checked first: values or
    // keywords shared between the two would show up there.
    Material copy(original);
    copy.SetColor(Color(0, 0, 1, 1));
    copy.DisableKeyword("A");
    EXPECT_EQ(original.color(), Color(1, 0, 0, 1));
    EXPECT_TRUE(original.IsKeywordEnabled("A"));
    EXPECT_EQ(copy.color(), Color(0, 0, 1, 1));
    EXPECT_FALSE(copy.IsKeywordEnabled("A"));
    // A material needs a shader, and a null one is refused at construction and not at the first
    // draw.
    EXPECT_THROW(Material(nullptr), Error);

    Material textured(Shader::Find("Unlit/Texture"));
    EXPECT_EQ(textured.mainTexture(), Texture2D::Builtin("white"));
    EXPECT_EQ(textured.mainTextureScale(), Vector2(1, 1));
    textured.SetMainTextureOffset({0.5f, 0});
    // Scale and offset share one vector, scale in x and y, offset in z and w. Setting the offset
    // leaves the scale at its default of 1.
    EXPECT_EQ(textured.GetVector("_MainTex_ST"), Vector4(1, 1, 0.5f, 0));
    textured.SetFloatArray("_Weights", {1, 2, 3});
    EXPECT_EQ(textured.GetFloatArray("_Weights").size(), 3u);
    // An array that was never set reads as empty and is no error.
    EXPECT_TRUE(textured.GetVectorArray("_None").empty());
}

TEST_F(GraphicsTest, InstancesCarryTheirOwnColours) {
    Ref<Mesh> quad = Quad();
    Material material(Shader::Find("Unlit/Color"));
    material.SetColor(Color(1, 1, 1, 1));
    MaterialPropertyBlock block;
    block.SetVectorArray("_Color", {{1, 0, 0, 1}, {0, 1, 0, 1}});  // the third reads the material's
    // Three matrices against two colours in the block: the third instance lies past the end of the
    // array and falls back to the material's white.
    const Matrix4x4 matrices[] = {At(-0.5f, -0.5f), At(0.5f, -0.5f), At(-0.5f, 0.5f)};
    Clear();
    const int64_t draws = Graphics::counters().draws;
    Graphics::DrawMeshInstanced(*quad, 0, material, matrices, &block.values());
    // The three quads count as one draw, which is the point of instancing; a loop over DrawMesh
    // would raise the counter by 3.
    EXPECT_EQ(Graphics::counters().draws, draws + 1);
    Save("graphics_instanced");
    EXPECT_EQ(Pixel(8, 8), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(24, 8), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(8, 24), (Rgba{255, 255, 255, 255}));
    // The fourth quarter has no instance and keeps the clear colour.
    EXPECT_EQ(Pixel(24, 24), (Rgba{0, 0, 0, 255}));
}

TEST_F(GraphicsTest, AnImageEffectPassChangesTheFrame) {
    // The vertex stage passes positions straight through as clip coordinates, so the fixture's
    // view plays no part in the effect.
    Ref<Shader> invert = Shader::Compile("invert.glsl", R"(#pragma shader "Test/Invert"
#version 300 es
precision highp float;
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv0;
out vec2 v_uv;
void main() { v_uv = a_uv0; gl_Position = vec4(a_position, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Amount;
in vec2 v_uv;
out vec4 fragColor;
void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(mix(c.rgb, 1.0 - c.rgb, _Amount), 1.0); }
#endif
)");
    Material effect(invert.get());
    // 1 is the full effect: mix then returns 1 - c, which turns red (1, 0, 0) into cyan (0, 1, 1).
    // At 0 the picture would come through unchanged.
    effect.SetFloat("_Amount", 1);
    Ref<RenderTexture> source = RenderTexture::GetTemporary(size, size, 24);
    Graphics::SetRenderTarget(source.get());
    Clear({1, 0, 0, 1});
    Graphics::Blit(*source, nullptr, &effect);
    // A null destination means the back buffer, and Blit leaves it as the active target; Pixel
    // reads from there.
    EXPECT_EQ(Graphics::activeRenderTexture(), nullptr);
    EXPECT_EQ(Pixel(5, 5), (Rgba{0, 255, 255, 255}));
    RenderTexture::ReleaseTemporary(source.get());
    // The Ref still holds the texture, but it has already been handed back, so a second release is
    // an error.
    EXPECT_THROW(RenderTexture::ReleaseTemporary(source.get()), Error);
}

TEST_F(GraphicsTest, GlObjectsGoWithTheirAssets) {
    Shader::Find("Unlit/Texture");  // built-ins stay; make them before counting
    Texture2D::Builtin("white")->gpu();
    Graphics::SetRenderTarget(nullptr);
    // The baseline for the comparisons below, taken with the shared built-ins in place and no
    // render texture bound.
    const int before = Gpu::LiveObjects();
    {
        Ref<Mesh> mesh = Quad();
        auto texture = MakeRef<Texture2D>(4, 4);
        auto target = MakeRef<RenderTexture>(8, 8);
        Ref<Shader> shader = Shader::Compile("tint.glsl", tintSource);
        Material material(Shader::Find("Unlit/Texture"));
        material.SetMainTexture(texture.get());
        Graphics::SetRenderTarget(target.get());
        Graphics::DrawMesh(*mesh, At(0, 0), material);
        // The target is unbound before it is destroyed further down.
        Graphics::SetRenderTarget(nullptr);
        EXPECT_GT(Gpu::LiveObjects(), before);
        EXPECT_TRUE(mesh->uploaded() && texture->uploaded() && target->uploaded());
        // The Refs are still held here, so the count can fall back to `before` only because
        // MarkDestroyed frees the GL objects at once.
        mesh->MarkDestroyed();
        texture->MarkDestroyed();
        target->MarkDestroyed();
        shader->MarkDestroyed();
        EXPECT_EQ(Gpu::LiveObjects(), before);
        // A destroyed mesh refuses to upload again; otherwise it would create a buffer that nobody
        // frees.
        EXPECT_THROW(mesh->gpu(), Error);
    }
    {
        // Freed undestroyed, they let go too.
        Ref<Mesh> mesh = Quad();
        // Asking for the GPU side and Apply put both assets on the GPU, so that there is something
        // to let go when the Refs leave the scope.
        mesh->gpu();
        auto texture = MakeRef<Texture2D>(4, 4);
        texture->Apply();
    }
    EXPECT_EQ(Gpu::LiveObjects(), before);
    // Temporaries idle for some frames are freed.
    Ref<RenderTexture> temporary = RenderTexture::GetTemporary(16, 16);
    RenderTexture::ReleaseTemporary(temporary.get());
    // Same size and already released, so the pool hands out the same object. That takes it into
    // use again, which is why it is released once more below.
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16), temporary);  // reused
    RenderTexture::ReleaseTemporary(temporary.get());
    // Runs idleFrames + 1 times, one frame past the limit. The Ref held here doesn't keep the
    // texture from being destroyed.
    for (int frame = 0; frame <= Gpu::RenderTargetPool::idleFrames; ++frame) RenderTexture::EndFrame();
    EXPECT_TRUE(temporary->destroyed());
    EXPECT_EQ(Gpu::LiveObjects(), before);
}
