/*
 * Checks the fog over a map both as bytes in the CityFogSystem buffers and as pixels of a rendered
 * plane. Polygons are turned into texel lists per area, and opening or closing an area rewrites
 * those texels and starts a fade that blendFactor counts down from 1 to 0. Some tests go through
 * MakePlane, where activating the CityFogRender component sets the system up; others call Startup,
 * InitPoly and InitOpenedFog themselves, in that order. The system is one shared instance, so the
 * fixture disposes of it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "client/render/fog/city_fog_render.h"
#include "client/render/fog/city_fog_system.h"
#include "engine/base/files.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using GameFrameWork::CityFogRender;
using GameFrameWork::CityFogSystem;
using GameFrameWork::PolyArea;

// 100 × 100 texels over 100 world units: texel (col, row) is fog-plane point (col, row - 100) and pixel (col, row).
constexpr int size = 100;

// Corners go once around the rectangle in fog-plane coordinates, where y runs from -100 to 0.
// Rect(1, 20, 60, -80, -40) therefore covers columns 20 to 60 and rows 20 to 60.
PolyArea Rect(int id, float left, float right, float bottom, float top) {
    PolyArea area;
    area.areaId = id;
    area.vertexs = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    return area;
}

class CityFogTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    CityFogTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    // Releases the device while the context member is still alive; members are destroyed after
    // this body.
    ~CityFogTest() override { Engine::Graphics::ReleaseDevice(); }
    void SetUp() override {
        system = CityFogSystem::Instance();
        // The instance is shared by all tests in the process, so earlier state is dropped before
        // the settings are written.
        system->Dispose();
        system->textureSize = {size, size};
        // A fade takes one second, which makes blendFactor equal to the seconds left.
        system->textureBlendTime = 1;
        system->blendFactor = 0;
        system->center = {50, -50, -10};
    }
    /// Runs and draws frames of `seconds` in steps short enough to be taken whole.
    static void Wait(float seconds) {
        // Half a second becomes five steps of 0.1. The threshold swallows the rounding left by the
        // repeated subtraction, which could otherwise add a tiny extra step.
        for (; seconds > 1e-4f; seconds -= 0.1f) {
            Engine::Player::Step(std::min(seconds, 0.1f));
            Engine::Camera::RenderAll();
        }
    }
    void TearDown() override {
        // The scene goes first, so the fog component is destroyed before the system is disposed of
        // for the last time.
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        system->Dispose();
    }

    /// The fog plane and a camera that shows exactly its texels.
    CityFogRender* MakePlane(std::vector<PolyArea> areas) {
        Ref<SceneObject> cameraObject = SceneObject::Create("camera");
        cameraObject->transform().SetPosition({50, -50, -20});
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        // Half the view height: around (50, -50) the view spans x from 0 to 100 and y from -100 to
        // 0, one pixel per texel.
        camera->orthographicSize = 50;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);

        mesh = MakeRef<Engine::Mesh>();
        // The quad is 20 units wide, so covering 100 world units needs the scale of 5 that the
        // first test expects.
        mesh->SetVertices({{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}});
        mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles);
        material = MakeRef<Engine::Material>(Engine::Shader::Find(CityFogRender::shaderName));
        Ref<SceneObject> plane = SceneObject::Create("fog");
        plane->SetActive(false);  // So that the areas are in place when it is created.
        plane->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.get());
        plane->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material.get());
        auto* fog = plane->AddComponent<CityFogRender>();
        // With as many world units as texels, a world x is directly a column and a world z a row.
        fog->worldSize = 100;
        fog->polyAreas->items = std::move(areas);
        plane->SetActive(true);
        return fog;
    }
    Engine::Gpu::Image Render(const std::string& name) {
        // Draws without stepping the player, so taking a picture does not move a fade along.
        Engine::Camera::RenderAll();
        Engine::Gpu::Image frame = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        frame.WritePng("build/test-output/fog-" + name + ".png");
        return frame;
    }
    // The background is black and the fog bright, so a high red value means fog and one near 0 an
    // opened texel.
    static int Fog(const Engine::Gpu::Image& frame, int col, int row) { return frame.Pixel(col, row)[0]; }

    std::unique_ptr<Engine::Gpu::Context> context;
    CityFogSystem* system = nullptr;
    Ref<Engine::Mesh> mesh;
    Ref<Engine::Material> material;
};

TEST_F(CityFogTest, OpenedAreaHasASoftEdgeFadesOverItsTimeAndMatchesIsExplored) {
    CityFogRender* fog = MakePlane({Rect(1, 20, 60, -80, -40), Rect(2, 60, 80, -80, -40)});
    EXPECT_EQ(fog->transform()->localPosition(), Vector3(50, -50, -10));
    EXPECT_EQ(fog->transform()->localScale(), Vector3(5, 5, 1));

    // Area 1 opened at creation, with no fade.
    const Engine::Gpu::Image first = Render("opened");
    EXPECT_EQ(system->blendFactor, 0);
    EXPECT_LT(Fog(first, 40, 40), 5) << "clear inside area 1";
    EXPECT_GT(Fog(first, 5, 5), 200) << "fog outside";
    // Only x and z of the world position choose the texel, here column 40 and row 40.
    EXPECT_TRUE(system->IsExplored({40, 0, 40}));
    EXPECT_FALSE(system->IsExplored({5, 0, 5}));
    // A soft edge: the fog rises over several texels across the border at column 20.
    const int edge = Fog(first, 20, 40);
    EXPECT_GT(edge, 30);
    EXPECT_LT(edge, 190);
    EXPECT_GT(Fog(first, 18, 40), edge);
    EXPECT_LT(Fog(first, 22, 40), edge);

    // Area 2 fades in over the blend time; the picture agrees with IsExplored once it has.
    fog->OpenFog(2);
    // The area counts as explored at once, while the picture still starts from fog; the two agree
    // only after the fade has run out.
    EXPECT_EQ(system->blendFactor, 1);
    EXPECT_TRUE(system->IsExplored({70, 0, 50}));
    const int closed = Fog(Render("fade-start"), 70, 50);
    EXPECT_GT(closed, 200);
    Wait(0.5f);
    const int half = Fog(Render("fade-half"), 70, 50);
    // Half of the one-second fade has passed, and the pixel has to be between fog and clear as
    // well.
    EXPECT_NEAR(system->blendFactor, 0.5f, 0.02f);
    EXPECT_LT(half, closed - 60);
    EXPECT_GT(half, 40);
    // Together with the wait before, 1.1 seconds have passed, more than the blend time, and the
    // factor has to stop at 0 rather than go below.
    Wait(0.6f);
    const Engine::Gpu::Image done = Render("fade-done");
    EXPECT_EQ(system->blendFactor, 0);
    EXPECT_LT(Fog(done, 70, 50), 5);
    EXPECT_LT(Fog(done, 40, 40), 5) << "area 1 stays open";

    // Closing fades the fog back.
    system->CloseFog(2);
    // Closing also takes effect at once for IsExplored, before any frame of the fade is drawn.
    EXPECT_FALSE(system->IsExplored({70, 0, 50}));
    Wait(1.1f);
    EXPECT_GT(Fog(Render("closed"), 70, 50), 200);
}

TEST_F(CityFogTest, AreaStatesAcrossOpenInitAndClose) {
    // Three squares of 10 x 10 texels side by side in the lowest rows, so columns 5, 15 and 25 of
    // row 0 each sample one area.
    MakePlane({Rect(1, 0, 10, -100, -90), Rect(2, 10, 20, -100, -90), Rect(3, 20, 30, -100, -90)});
    auto texel = [&](int col) {
        // Four bytes per texel. The first holds the state a fade starts from and the second the
        // state it ends in: (0, 255) is opening, (255, 0) closing, and equal bytes show no change.
        const uint8_t* t = &system->buffer()[size_t(col) * 4];
        return std::pair<int, int>(t[0], t[1]);
    };
    EXPECT_EQ(system->aren2Color().at(1).size(), 100u);
    system->InitOpenedFog({1, 2});
    system->OpenFog(3);
    // Areas 1 and 2 came from InitOpenedFog and are not listed; the list has only what OpenFog
    // added.
    EXPECT_EQ(system->lastAreaList(), std::vector<int>{3});
    EXPECT_EQ(texel(5), std::make_pair(255, 255));
    EXPECT_EQ(texel(15), std::make_pair(255, 255));
    EXPECT_EQ(texel(25), std::make_pair(0, 255)) << "fading in";

    // Opening an area already opened sets it fully open and still starts a fade.
    system->blendFactor = 0;
    system->OpenFog(3);
    EXPECT_EQ(texel(25), std::make_pair(255, 255));
    EXPECT_EQ(system->blendFactor, 1);

    system->CloseFog(3);
    EXPECT_EQ(texel(25), std::make_pair(255, 0));
    EXPECT_FALSE(system->IsExplored({25, 0, 5}));
    system->OpenFog(1);  // Area 3 is still in the opened list.
    EXPECT_EQ(texel(25), std::make_pair(255, 255));
    EXPECT_EQ(system->lastAreaList(), (std::vector<int>{3, 1}));

    // A new plane after a dispose assigns its texels once, not on top of the old lists.
    Engine::SceneManager::UnloadAll();
    // Unloading the scene destroys the plane, and that empties the system's buffer.
    EXPECT_TRUE(system->buffer().empty());
    EXPECT_FALSE(system->IsExplored({5, 0, 5}));
    system->OpenFog(1);  // Nothing to do without a buffer.
    MakePlane({Rect(1, 0, 10, -100, -90)});
    // If the lists had survived the dispose, the same 100 texels would be there a second time.
    EXPECT_EQ(system->aren2Color().at(1).size(), 100u);
}

TEST_F(CityFogTest, PolygonRowsThroughAVertexAndTexelLookup) {
    // A row through a vertex on the right counts it once: (1, 1) is inside this triangle.
    const std::vector<Vector2> triangle{{0, 0}, {2, 1}, {0, 2}};
    // The corner (2, 1) belongs to two edges. Counting both as crossings would make the count even
    // and put this point outside.
    EXPECT_TRUE(CityFogSystem::IsInPoly(triangle, 1, 1));
    EXPECT_TRUE(CityFogSystem::IsInPoly(triangle, 0.5f, 0.5f));
    EXPECT_FALSE(CityFogSystem::IsInPoly(triangle, 2.5f, 1));
    EXPECT_FALSE(CityFogSystem::IsInPoly({}, 0, 0));

    // Columns 2 and 4 open: halves go to the even column; far positions clamp to the border.
    system->Startup();
    system->worldSize = 100;
    // The first two rectangles contain just the whole columns 2 and 4 and share an id, so one area
    // may consist of several polygons. The third holds column 99 alone.
    system->InitPoly({Rect(1, 1.5f, 2.5f, -101, 1), Rect(1, 3.5f, 4.5f, -101, 1), Rect(2, 98.5f, 101, -101, 1)});
    system->InitOpenedFog({1});
    // Rounding halves to even sends 2.5 to column 2 and 3.5 to column 4. Column 3 between them
    // stays closed.
    EXPECT_TRUE(system->IsExplored({2.5f, 0, 50}));
    EXPECT_TRUE(system->IsExplored({3.5f, 0, 50}));
    EXPECT_FALSE(system->IsExplored({3, 0, 50}));
    // Far outside, the column clamps to 99, which belongs to area 2 and is not open yet; once it
    // is, the same column reads as explored.
    EXPECT_FALSE(system->IsExplored({1e6f, 0, 1e6f}));
    system->InitOpenedFog({2});
    EXPECT_TRUE(system->IsExplored({1e6f, 0, -1e6f}));

    // A size raised after start-up leaves the buffer's own size in use.
    system->textureSize = {400, 400};
    system->InitPoly({Rect(3, 0, 400, -400, 400)});
    // All 100 x 100 texels of the existing buffer are listed, not the 160000 that the raised size
    // would suggest.
    EXPECT_EQ(system->aren2Color().at(3).size(), size_t(size * size));
    system->OpenFog(3);
    // Both coordinates clamp to 99, so this reads texel index 9999.
    EXPECT_TRUE(system->IsExplored({150, 0, 150})) << "the last texel of the buffer";
    EXPECT_EQ(system->Texture()->width(), size);
}

TEST_F(CityFogTest, BlurAveragesAWindowCutAtTheBorders) {
    system->worldSize = 100;
    system->Startup();
    system->InitPoly({Rect(1, 0, 0.5f, -100, -99.5f)});  // Texel (0, 0) alone.
    struct Case {
        int blur;
        int corner, diagonal;  // Green of texels (0, 0) and (1, 1).
    };
    // The window reaches `blur` texels each way, and only texels inside the buffer count. For blur
    // 1 the corner averages 4 texels, 255 / 4 = 64, and (1, 1) averages 9, giving 28. For blur 3
    // they average 16 and 25, giving 16 and 10.
    for (Case c : {Case{0, 255, 0}, Case{1, 64, 28}, Case{3, 16, 10}}) {
        SCOPED_TRACE(c.blur);
        // The new size is picked up by the next InitOpenedFog, so each case opens the area again.
        system->blurSize = c.blur;
        system->InitOpenedFog({1});
        EXPECT_EQ(system->blurBuffer()[1], c.corner);
        // Column 1 of row 1 is texel 101; four bytes per texel plus 1 reaches its green.
        EXPECT_EQ(system->blurBuffer()[(1 + size) * 4 + 1], c.diagonal);
    }
}

TEST_F(CityFogTest, PlaneHigherThanWideKeepsItsProportion) {
    system->textureSize = {100, 200};
    CityFogRender* fog = MakePlane({});
    // 100 units of width at 100 x 200 texels make the plane 200 high, so its middle lies at -100
    // and replaces the centre given in SetUp.
    EXPECT_EQ(system->center, Vector3(50, -100, -10));
    EXPECT_EQ(fog->transform()->localPosition(), Vector3(50, -100, -10));
    system->textureSize = {200, 100};
    fog->LoadFogInfo(102.4f);
    // At 200 x 100 texels a width of 102.4 gives a height of 51.2, and half of that below zero is
    // -25.6.
    EXPECT_NEAR(system->center.y, -25.6f, 1e-4);
}

TEST_F(CityFogTest, APolygonFileReplacesTheAreasAndABadOneLeavesThem) {
    CityFogRender* fog = MakePlane({Rect(1, 20, 60, -80, -40)});
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "city-fog-areas";
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& text) {
        Engine::Files::Replace(folder / name, text);
        return (folder / name).string();
    };
    // The second area has no corners; an empty polygon is valid and is kept in the list.
    const std::string good = write("good.json", R"({"list": [
        {"vertexs": [{"x": 0, "y": -100}, {"x": 10, "y": -100}, {"x": 10, "y": 0}], "areaId": 4,
         "drawColor": {"r": 1, "g": 0, "b": 0, "a": 1}},
        {"vertexs": [], "areaId": 5, "drawColor": {"r": 0, "g": 1, "b": 0, "a": 1}}]})");
    ASSERT_TRUE(fog->LoadPolyAreasFromJson(good));
    ASSERT_EQ(fog->polyAreas->items.size(), 2u);
    EXPECT_EQ(fog->polyAreas->items[0].areaId, 4);
    EXPECT_EQ(fog->polyAreas->items[0].vertexs[1], Engine::Vector2(10, -100));
    EXPECT_EQ(fog->polyAreas->items[1].drawColor, Engine::Color(0, 1, 0, 1));
    // Cut-off text, an area without its other fields and a file that does not exist. Each has to
    // return false before the areas already loaded are touched.
    for (const std::string& bad :
         {write("broken.json", "{\"list\": [{"), write("shape.json", R"({"list": [{"areaId": 1}]})"),
          (folder / "missing.json").string()}) {
        EXPECT_FALSE(fog->LoadPolyAreasFromJson(bad)) << bad;
        EXPECT_EQ(fog->polyAreas->items.size(), 2u) << bad;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
