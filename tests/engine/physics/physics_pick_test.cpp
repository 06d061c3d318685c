#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

class PhysicsPickTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            RegisterGraphicsTypes(registry);
            RegisterPhysicsTypes(registry);
        });
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        Player::Shutdown();
        Physics::Reset();
    }

    SceneObject& Quad(const char* name, const Vector3& position, float scale, const Color& color, Mesh& mesh) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale({scale, scale, scale});
        object->AddComponent<MeshFilter>()->SetSharedMesh(&mesh);
        auto material = MakeRef<Material>(Shader::Find("Unlit/Color"));
        material->SetColor(color);
        materials.push_back(material);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material.get());
        return *object;
    }

    std::vector<Ref<Material>> materials;
};

// Every pixel of a rendered frame: the ray through it hits the object whose colour the pixel shows, nearer ones
// first where two overlap, and nothing where the background shows.
TEST_F(PhysicsPickTest, ARayThroughAPixelHitsWhatIsDrawnThere) {
    Ref<SceneObject> eye = SceneObject::Create("camera");
    eye->transform().SetPosition({0, 0, -3});
    Camera& camera = *eye->AddComponent<Camera>();
    camera.backgroundColor = Color(0, 0, 0, 1);
    Ref<Mesh> mesh = GraphicsTest::Quad();
    SceneObject& red = Quad("red", {-0.4f, 0, 0}, 1.4f, Color(1, 0, 0, 1), *mesh);
    red.AddComponent<BoxCollider>()->SetSize({1, 1, 0});
    SceneObject& green = Quad("green", {0.6f, 0.5f, 1}, 1.4f, Color(0, 1, 0, 1), *mesh);
    green.AddComponent<MeshCollider>();  // Takes the filter's mesh.
    // Moved in this frame, after the last physics step: the pick must see it where it is drawn.
    green.transform().SetPosition({0.6f, 0.4f, 1});

    Camera::RenderAll();
    Save("physics_pick");
    const Rgba background{0, 0, 0, 255}, redPixel{255, 0, 0, 255}, greenPixel{0, 255, 0, 255};
    int agreed = 0, total = 0, reds = 0, greens = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Ray ray = camera.ScreenPointToRay({x + 0.5f, y + 0.5f, 0});
            RaycastHit hit;
            const SceneObject* picked = Physics::Raycast(ray, hit) ? hit.collider->object() : nullptr;
            const Rgba shown = Pixel(x, y);
            const Rgba expected = picked == &red ? redPixel : picked == &green ? greenPixel : background;
            reds += shown == redPixel;
            greens += shown == greenPixel;
            agreed += shown == expected;
            ++total;
        }
    }
    EXPECT_GT(reds, 50);
    EXPECT_GT(greens, 50);
    // Only pixels whose centre lies on an edge may go either way.
    EXPECT_GE(agreed, total - 8) << agreed << " of " << total;

    // The centre of each quad, where nothing is in doubt.
    for (SceneObject* object : {&red, &green}) {
        const Vector3 screen =
            camera.WorldToScreenPoint(object->transform().position() + Vector3(object == &red ? -0.3f : 0.3f, 0, 0));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(screen), hit));
        EXPECT_EQ(hit.collider->object(), object);
        EXPECT_EQ(Pixel(int(screen.x), int(screen.y)), object == &red ? redPixel : greenPixel);
    }
}

}  // namespace
}  // namespace Engine::Testing
