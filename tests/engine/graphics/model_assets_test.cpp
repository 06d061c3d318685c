/*
 * Turns a small hand-made model into engine meshes, textures and materials, draws it, and checks
 * both the converted data and the pixels. Square builds a fresh ModelData for each test,
 * ModelAssets::From converts it, and Instantiate builds the scene objects from the converted
 * assets and the same model. Later steps damage or strip one part of the data and convert again,
 * so a failing check points at that part.
 */
#include "tests/engine/content/content_fixtures.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/scene/scene_registry.h"

#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/model_assets.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace {

class ModelAssetsTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        Testing::RegisterSceneTestTypes([](Registry&) {});
    }
    // The override replaces the base version, so that one has to be called by name or the graphics
    // fixture would not be torn down.
    void TearDown() override {
        GraphicsTest::TearDown();
        Player::Shutdown();
    }

    // A square facing the camera with the model's uvs (v from the image's top), a 2x2 image, one node moved right.
    static ModelData Square() {
        ModelData model;
        ModelData::Primitive primitive;
        primitive.positions = {-1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0};
        primitive.normals = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
        primitive.uv0 = {0, 1, 0, 0, 1, 0, 1, 1};
        // Seen from the camera's side, negative z, both triangles run clockwise: bottom left, top
        // left, top right, then bottom left, top right, bottom right.
        primitive.indices = {0, 1, 2, 0, 2, 3};
        primitive.material = 0;
        model.meshes.push_back({"square", {primitive}});
        const Bytes topFirst = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        model.images.push_back({"texture", "", "image/png", Testing::MakePng(2, 2, topFirst)});
        ModelData::Material material;
        material.baseColorTexture.image = 0;
        model.materials.push_back(material);
        ModelData::Node node;
        node.name = "square";
        node.mesh = 0;
        node.translation = {0.5f, 0, 0};
        model.nodes.push_back(node);
        model.roots = {0};
        return model;
    }
};

}  // namespace

TEST_F(ModelAssetsTest, AModelBecomesMeshesTexturesAndRenderers) {
    const ModelData model = Square();
    const ModelAssets assets = ModelAssets::From(model);
    ASSERT_EQ(assets.meshes.size(), 1u);
    ASSERT_TRUE(assets.textures[0]);
    EXPECT_EQ(assets.materials[0]->mainTexture(), assets.textures[0].get());
    // The image's top left is red; the mesh reads it where the model's uv says (0, 0).
    EXPECT_EQ(assets.textures[0]->GetPixel(0, 1), Color(1, 0, 0, 1));
    // Vertex 1 is the top left corner, (0, 0) in the model. The mesh counts v from the bottom, so
    // v becomes 1 - 0 = 1.
    EXPECT_EQ(assets.meshes[0]->uv()[1], Vector2(0, 1));

    Ref<SceneObject> eye = SceneObject::Create("camera");
    eye->transform().SetPosition({0, 0, -5});
    Camera* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.5f;
    camera->backgroundColor = Color(0, 0, 0, 1);
    Ref<SceneObject> root = assets.Instantiate(model);
    MeshRenderer* renderer = root->GetComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->bounds().center, Vector3(0.5f, 0, 0));
    Camera::RenderAll();
    Save("graphics_model");
    // The view is 3 units high on 32 pixels, about 10.7 a unit. The red texel's centre at (0, 0.5)
    // falls near (16, 21), the white one's at (1, -0.5) near (26, 10).
    const Rgba topLeft = Pixel(16, 21), bottomRight = Pixel(26, 10);  // the texel centres
    EXPECT_GT(topLeft[0], 100);
    EXPECT_LT(topLeft[1] + topLeft[2], 40);
    EXPECT_GT(bottomRight[0], 100);
    EXPECT_GT(bottomRight[1], 100);

    ModelData broken = model;
    // Eleven values cannot give four vertices a normal each, and this fails the whole conversion.
    broken.meshes[0].primitives[0].normals.pop_back();
    EXPECT_THROW(ModelAssets::From(broken), Error);
    ModelData damagedImage = model;
    // Twenty bytes end inside the PNG's header chunk. A bad image costs only its own texture: the
    // conversion succeeds and leaves a null slot.
    damagedImage.images[0].encoded.resize(20);
    EXPECT_EQ(ModelAssets::From(damagedImage).textures[0], nullptr);
}

TEST_F(ModelAssetsTest, TangentsAreMadeForLitUvMappedMeshesThatHaveNone) {
    ModelData model = Square();
    const Ref<Mesh> made = ModelAssets::From(model).meshes[0];
    ASSERT_EQ(made->tangents().size(), 4u);
    // u grows along +x, which gives the tangent (1, 0, 0). Its cross product with the normal (0,
    // 0, -1) is (0, -1, 0), while v grows upwards, so w has to be -1.
    EXPECT_EQ(made->tangents()[0], Vector4(1, 0, 0, -1));

    model.meshes[0].primitives[0].tangents = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    EXPECT_EQ(ModelAssets::From(model).meshes[0]->tangents()[0], Vector4(0, 1, 0, 1));  // The model's own stay.

    model.meshes[0].primitives[0].tangents.clear();
    model.meshes[0].primitives[0].uv0.clear();
    EXPECT_TRUE(ModelAssets::From(model).meshes[0]->tangents().empty());  // Nothing to take them from.
}
