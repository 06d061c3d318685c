/*
 * Tests the lighting data that reaches renderers and shaders: lightmap entries, light probes,
 * reflection probes, the main light and the gizmo pass. Much of it passes through process-wide
 * state such as LightmapSettings, shader globals and Gizmos, which a test sets before it reads a
 * renderer's values() or renders with Camera::RenderAll(). Some tests inspect the property values
 * directly, others look at rendered pixels. The fixture clears the shared settings after each test
 * so that the next one starts from nothing.
 */
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/scene/scene_registry.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/gizmos.h"
#include "engine/graphics/graphics_types.h"
#include "engine/graphics/light.h"
#include "engine/graphics/lightmap_settings.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/reflection_probe.h"
#include "engine/math/quaternion.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace {

class BakedLightingTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        Testing::RegisterSceneTestTypes([](Registry& registry) { RegisterGraphicsTypes(registry); });
    }
    // Lightmaps, probes, gizmo switch and selection are static and would leak into the next test.
    // The lightmaps mode is not reset here, so a test that changes it has to set it back itself.
    void TearDown() override {
        GraphicsTest::TearDown();
        Player::Shutdown();
        LightmapSettings::SetLightmaps({});
        LightmapSettings::SetLightProbes(nullptr);
        Gizmos::SetEnabled(false);
        Gizmos::ClearSelection();
    }
    // The returned pointer is not owning. The object outlives the local Ref, so callers can go on
    // using the renderer after this returns.
    MeshRenderer* MakeRenderer(const Vector3& at) {
        Ref<SceneObject> object = SceneObject::Create("renderer");
        object->transform().SetPosition(at);
        // Built on first use and shared by later renderers. The fixture's Ref keeps the mesh
        // alive, since SetSharedMesh() is handed a bare pointer.
        if (!quad) quad = Quad(1);
        object->AddComponent<MeshFilter>()->SetSharedMesh(quad.get());
        return object->AddComponent<MeshRenderer>();
    }
    static Ref<Texture2D> Solid(Color color) {
        auto texture = MakeRef<Texture2D>(1, 1);
        texture->SetPixel(0, 0, color);
        texture->Apply();
        return texture;
    }

    Ref<Mesh> quad;
};

/// Marks itself with a box, and with a line while selected.
class Marker final : public Behaviour, public GizmoSource {
public:
    // The cube spans -0.5 to 0.5 in x and y around the view's centre, which leaves the screen
    // edges free for the selected line to show.
    void OnDrawGizmos() override {
        Gizmos::color = Color(1, 0, 0, 1);
        Gizmos::DrawCube({0, 0, 5}, {1, 1, 1});
        ++drawn;
    }
    void OnDrawGizmosSelected() override {
        Gizmos::DrawLine({-1, 0, 5}, {1, 0, 5});
        ++selected;
    }
    // Counts of calls, so that a test can tell whether the pass asked this component at all, apart
    // from what reached the screen.
    int drawn = 0, selected = 0;
};

}  // namespace

// Follows one renderer through the cases of values(): no lightmap, a valid index, an index past
// the end, its own property block on top, and finally a light probe. The sheet is fetched again
// after each change instead of trusting an earlier pointer.
TEST_F(BakedLightingTest, RenderersReceiveTheirLightmapEntryAndNearestProbe) {
    Ref<Texture2D> colour = Solid(Color(1, 0, 0, 1)), direction = Solid(Color(0, 0, 1, 1));
    auto entry = MakeRef<LightmapData>();
    entry->lightmapColor = colour;
    entry->lightmapDir = direction;
    LightmapSettings::SetLightmaps({entry});
    // The array holds copies: changing what was handed in, or a copy read back, changes nothing stored.
    entry->lightmapColor = nullptr;
    LightmapSettings::lightmaps()[0]->lightmapColor = nullptr;
    ASSERT_EQ(LightmapSettings::Entry(0)->lightmapColor.get(), colour.get());

    MeshRenderer* renderer = MakeRenderer({0, 0, 5});
    const int colourId = PropertyToID("_LightmapColor"), dirId = PropertyToID("_LightmapDir"),
              onId = PropertyToID("_LightmapOn"), shId = PropertyToID("_ProbeSH");
    // A new renderer has lightmapIndex -1 and no block, and no probes are set, so there is no
    // sheet at all rather than an empty one.
    EXPECT_EQ(renderer->values(), nullptr) << "index -1: nothing";
    renderer->lightmapIndex = 0;
    const PropertySheet* values = renderer->values();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->FindTexture(colourId), colour.get());
    EXPECT_FALSE(values->HasTexture(dirId)) << "no direction map in the non-directional mode";
    EXPECT_EQ(*values->FindFloat(onId), 1);
    // The direction map is handed over only in this mode, although the entry has held one from the
    // start.
    LightmapSettings::SetLightmapsMode(LightmapsMode::CombinedDirectional);
    EXPECT_EQ(renderer->values()->FindTexture(dirId), direction.get());
    LightmapSettings::SetLightmapsMode(LightmapsMode::NonDirectional);
    renderer->lightmapIndex = 1;
    EXPECT_EQ(renderer->values(), nullptr) << "an index past the array";

    // The renderer's own block wins over its baked values and stays its own.
    MaterialPropertyBlock block;
    // The baked value is 1, so reading 0 afterwards shows that the block wins. The lightmap
    // texture, which the block does not name, still comes through: the two are merged property by
    // property.
    block.SetFloat("_LightmapOn", 0);
    renderer->SetPropertyBlock(block);
    renderer->lightmapIndex = 0;
    EXPECT_EQ(*renderer->values()->FindFloat(onId), 0);
    EXPECT_EQ(renderer->values()->FindTexture(colourId), colour.get());
    MaterialPropertyBlock read;
    // Reading the block back must give only what was set on it. If baked values were merged into
    // the stored block, they would stick to the renderer after its lightmap changed.
    renderer->GetPropertyBlock(read);
    EXPECT_FALSE(read.values().HasTexture(colourId));

    // The renderer stands at x = 0, so the probes are 3 and 0.5 away and the second one is chosen.
    auto probes = MakeRef<LightProbes>(std::vector<Vector3>{{-3, 0, 5}, {0.5f, 0, 5}});
    SphericalHarmonicsL2 sh;
    // The arguments are channel, coefficient, value: this sets green's constant term. In the
    // shader array each of the nine vectors is one coefficient with the channels in x, y, z, hence
    // (0, 0.75, 0, 0) at index 0.
    sh.Set(1, 0, 0.75f);
    probes->SetBakedProbes({SphericalHarmonicsL2(), sh});
    LightmapSettings::SetLightProbes(probes.get());
    const std::vector<Vector4>* coefficients = renderer->values()->FindVectorArray(shId);
    ASSERT_NE(coefficients, nullptr);
    ASSERT_EQ(coefficients->size(), 9u);
    EXPECT_EQ((*coefficients)[0], Vector4(0, 0.75f, 0, 0)) << "the nearer probe";
    // Only the constant term is set, so the direction does not matter and the result is the
    // coefficient itself.
    EXPECT_EQ(sh.Evaluate({0, 1, 0}), Vector3(0, 0.75f, 0));
}

TEST_F(BakedLightingTest, AProbeLitAndReflectingSurfaceShowsOnPixels) {
    // The nine basis terms must stand in the same order as the coefficients in _ProbeSH, or each
    // would be multiplied by the wrong function. Being static, the shader is compiled once and
    // kept for the rest of the process.
    static Ref<Shader> shader = Shader::Compile("probe_lit.glsl", R"(#pragma shader "Test/ProbeLit"
#pragma property _ReflectionCube Cube black
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _MatrixVP;
uniform mat4 _ObjectToWorld;
in vec3 a_position;
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#endif
#ifdef FRAGMENT
uniform vec4 _ProbeSH[9];
uniform float _ReflectionOn;
uniform samplerCube _ReflectionCube;
out vec4 fragColor;
void main() {
    vec3 reflection = _ReflectionOn > 0.5 ? texture(_ReflectionCube, vec3(0.0, 0.0, -1.0)).rgb : vec3(0.0);
    vec3 d = vec3(0.0, 0.0, -1.0);  // facing the camera
    float basis[9] = float[9](1.0, d.y, d.z, d.x, d.x * d.y, d.y * d.z, 3.0 * d.z * d.z - 1.0, d.x * d.z,
                              d.x * d.x - d.y * d.y);
    vec3 sum = vec3(0.0);
    for (int k = 0; k < 9; ++k) sum += _ProbeSH[k].rgb * basis[k];
    fragColor = vec4(sum + reflection, 1.0);
}
#endif
)");
    Ref<SceneObject> cameraObject = SceneObject::Create("camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = Color(0, 0, 0, 1);
    MeshRenderer* renderer = MakeRenderer({0, 0, 5});
    renderer->transform()->SetLocalScale({2, 2, 2});
    auto material = MakeRef<Material>(shader.get());
    renderer->SetSharedMaterial(material.get());

    auto probes = MakeRef<LightProbes>(std::vector<Vector3>{{0, 0, 5}});
    SphericalHarmonicsL2 sh;
    // Channel 0 is red, so the probe alone gives 0.5 * 255, about 128, and no blue. Blue is left
    // free to show the reflection later.
    sh.Set(0, 0, 0.5f);
    probes->SetBakedProbes({sh});
    LightmapSettings::SetLightProbes(probes.get());
    Camera::RenderAll();
    Save("probe-lit");
    EXPECT_NEAR(Pixel(16, 16)[0], 128, 2);
    EXPECT_EQ(Pixel(16, 16)[2], 0);

    auto cube = MakeRef<Cubemap>(1);
    // All six faces are the same blue, so the result does not depend on which one the shader's
    // direction hits.
    for (int face = 0; face < 6; ++face) cube->SetPixel(CubemapFace(face), 0, 0, Color(0, 0, 1, 1));
    cube->Apply();
    Ref<SceneObject> probeObject = SceneObject::Create("reflections");
    probeObject->transform().SetPosition({0, 0, 5});
    auto* reflection = probeObject->AddComponent<ReflectionProbe>();
    reflection->bakedTexture = cube;
    Camera::RenderAll();
    EXPECT_GT(Pixel(16, 16)[2], 250) << "inside the probe's box";
    // The box shrinks to 0.1 and moves 3 units aside, spanning x from 2.95 to 3.05. The renderer
    // at x = 0 is then outside, and the shader's _ReflectionOn branch must yield black again.
    reflection->size = {0.1f, 0.1f, 0.1f};
    reflection->transform()->SetPosition({3, 0, 5});
    Camera::RenderAll();
    EXPECT_EQ(Pixel(16, 16)[2], 0) << "outside it";
}

TEST_F(BakedLightingTest, TheFirstDirectionalLightIsTheMainLight) {
    // Read before any light exists, so the last part can compare with the real defaults instead of
    // repeating their numbers.
    const Vector4 defaultDirection = Shader::GetGlobalVector("_MainLightDirection");
    Ref<SceneObject> point = SceneObject::Create("point");
    // Created first and left at its default type. It must be passed over, since the main light is
    // the first directional one.
    point->AddComponent<Light>();
    Ref<SceneObject> sun = SceneObject::Create("sun");
    sun->transform().SetRotation(Quaternion::Euler(90, 0, 0));  // shining straight down
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color(1, 0.5f, 0, 1);
    light->intensity = 2;
    Light::PublishMain();
    // The global points towards the light, opposite to the way it shines: the sun looks down, so y
    // is +1.
    const Vector4 direction = Shader::GetGlobalVector("_MainLightDirection");
    EXPECT_NEAR(direction.y, 1, 1e-5f) << "towards the light";
    // Colour times intensity, alpha included: (1, 0.5, 0, 1) * 2.
    EXPECT_EQ(Shader::GetGlobalVector("_MainLightColor"), Vector4(2, 1, 0, 2));
    // Only the point light remains enabled. Publishing again has to restore the defaults, not
    // leave the sun's values standing.
    light->SetEnabled(false);
    Light::PublishMain();
    EXPECT_EQ(Shader::GetGlobalVector("_MainLightDirection"), defaultDirection) << "back to the defaults";
    EXPECT_EQ(Shader::GetGlobalVector("_MainLightColor"), Vector4(1, 1, 1, 1));
}

TEST_F(BakedLightingTest, TheDebugPassDrawsGizmosOnlyWhileOnAndSelectedMarksOfSelectedObjects) {
    Ref<SceneObject> cameraObject = SceneObject::Create("camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = Color(0, 0, 0, 1);
    Ref<SceneObject> object = SceneObject::Create("marked");
    auto* marker = object->AddComponent<Marker>();

    Camera::RenderAll();
    EXPECT_EQ(marker->drawn, 0) << "off by default";
    EXPECT_EQ(Pixel(16, 16)[0], 0);

    Gizmos::SetEnabled(true);
    Camera::RenderAll();
    Save("gizmos-cube");
    EXPECT_EQ(marker->drawn, 1);
    EXPECT_EQ(marker->selected, 0);
    // Six faces of two triangles each.
    EXPECT_EQ(Gizmos::triangleCount(), 12);
    EXPECT_GT(Pixel(16, 16)[0], 250) << "the solid cube";
    // The cube ends well before column 2, so this pixel is black now and can only light up through
    // the line drawn once the object is selected.
    EXPECT_EQ(Pixel(2, 16)[0], 0);

    Gizmos::Select(object.get());
    Camera::RenderAll();
    EXPECT_EQ(marker->selected, 1);
    EXPECT_EQ(Gizmos::lineCount(), 1);
    // The line lies at y = 0, on the border between pixel rows 15 and 16, and rasterising may put
    // it in either, so the brighter one counts.
    EXPECT_GT(std::max(Pixel(2, 15)[0], Pixel(2, 16)[0]), 250) << "the selected line";

    // A wire box has its twelve edges; a destroyed source is not asked again.
    Gizmos::DrawWireCube({0, 0, 0}, {1, 1, 1});
    // Drawing outside a frame adds to the counts of the last one: 1 + 12. The next RenderAll()
    // starts again from zero.
    EXPECT_EQ(Gizmos::lineCount(), 13);
    // The object itself stays selected, but its only gizmo source is gone, so neither callback
    // adds lines.
    SceneObject::DestroyImmediate(marker);
    Camera::RenderAll();
    EXPECT_EQ(Gizmos::lineCount(), 0);
}
