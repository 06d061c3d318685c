/*
 * Draws debug marks into a small off-screen image and reads the pixels back to see which boxes,
 * view volumes and points appear and in what colour. The fixture owns the graphics context and
 * resets the global gizmo state after each test, since switches and selections would otherwise
 * carry over. World positions are turned into pixels by the one scale of the wide camera, so the
 * drawing tests need that camera. The remaining tests draw nothing: they check the plane test, the
 * probe tool's volumes and clean-up, and logging from several threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/render/devtools/draw_mesh_bounds.h"
#include "client/render/devtools/orvel_probes_script.h"
#include "client/render/light2d/light2d_lights.h"
#include "engine/base/console.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gizmos.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Bounds;
using Engine::Color;
using Engine::MakeRef;
using Engine::Plane;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using namespace GameFrameWork;

// The wide camera shows x and y from -4 to 4, 8 pixels a unit.
constexpr int size = 64;

class DevToolsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    DevToolsTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    // The body of a destructor runs before the members are destroyed, so the device's resources
    // are released while the context still exists.
    ~DevToolsTest() override { Engine::Graphics::ReleaseDevice(); }
    // Gizmo drawing and selection are global. They are cleared before the objects are unloaded, so
    // no selection outlives its object.
    void TearDown() override {
        Engine::Gizmos::SetEnabled(false);
        Engine::Gizmos::ClearSelection();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    static Engine::Camera* MakeCamera(const std::string& name, Vector3 at, float halfHeight) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(at);
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = halfHeight;
        // Black, so that a channel above zero means something was drawn there.
        camera->backgroundColor = Color(0, 0, 0, 1);
        return camera;
    }
    /// A renderer with a unit square's bounds at `at`, drawing nothing (it has no material).
    Engine::MeshRenderer* MakeBox(const std::string& name, Vector3 at) {
        // Made on first use and shared by the later boxes of the same test.
        if (!square) {
            square = MakeRef<Engine::Mesh>();
            square->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
            const int triangles[] = {0, 1, 2, 0, 2, 3};
            square->SetTriangles(triangles);
        }
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(at);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(square.get());
        return object->AddComponent<Engine::MeshRenderer>();
    }
    Engine::Gpu::Image Render(const std::string& name) {
        // The step comes first so that components have updated before the cameras render; the
        // image is read back only after that.
        Engine::Player::Step(1.0f / 30);
        Engine::Camera::RenderAll();
        Engine::Gpu::Image frame = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        frame.WritePng("build/test-output/devtools-" + name + ".png");
        return frame;
    }
    static std::array<uint8_t, 4> At(const Engine::Gpu::Image& frame, float x, float y) {
        // For example (-2, 0) is pixel (16, 32). The result is cut down, not rounded, and 4 would
        // already fall outside the image.
        return frame.Pixel(int((x + 4) * 8), int((y + 4) * 8));
    }
    /// Whether a line of `colour` passes within a pixel of the world point: lines on a pixel edge may land on
    /// either side.
    static bool LineNear(const Engine::Gpu::Image& frame, float x, float y, std::array<uint8_t, 3> colour) {
        // Rounded to the nearest pixel, then one pixel is searched on each side: x = -2.5 gives
        // column 12, so columns 11 to 13 count.
        const int px = int(std::lround((x + 4) * 8)), py = int(std::lround((y + 4) * 8));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // The neighbours are read without a bounds check, so the point must lie at least a
                // pixel inside the image.
                const auto p = frame.Pixel(px + dx, py + dy);
                if (p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2]) return true;
            }
        return false;
    }

    std::unique_ptr<Engine::Gpu::Context> context;
    Ref<Engine::Mesh> square;
};

TEST_F(DevToolsTest, BoxesInsideTheViewAreGreenOutsideGreyAndTheViewVolumeCyan) {
    MakeCamera("wide", {0, 0, -10}, 4);
    // The tested camera draws into a texture of its own, looking at x from -3 to -1 only.
    Engine::Camera* narrow = MakeCamera("narrow", {-2, 0, -10}, 1);
    // A lower depth renders earlier, so the wide camera's picture is the last one drawn.
    narrow->depth = -1;
    // From z = -10 the view ends at z = 2, so the boxes at z = 0 lie within its depth and only x
    // decides.
    narrow->farClipPlane = 12;
    auto target = MakeRef<Engine::RenderTexture>(16, 16);
    // Keeps the narrow camera's picture out of the back buffer that the test reads.
    narrow->SetTargetTexture(target.get());
    auto* bounds = narrow->object()->AddComponent<DrawMeshBounds>();
    // The component takes the camera on its own object without being told.
    EXPECT_EQ(bounds->cam.get(), narrow);
    MakeBox("inside", {-2, 0, 0});
    MakeBox("outside", {2, 0, 0});
    Engine::Gizmos::SetEnabled(true);

    Engine::Gpu::Image frame = Render("bounds");
    const std::array<uint8_t, 3> green{0, 255, 0}, grey{128, 128, 128}, cyan{0, 255, 255}, yellow{255, 235, 4};
    // The box at x = -2 has its edges at -2.5 and -1.5, both within the view from -3 to -1. The
    // one at x = 2 starts at 1.5, well outside.
    EXPECT_TRUE(LineNear(frame, -2.5f, 0, green)) << "inside the narrow view";
    EXPECT_FALSE(LineNear(frame, -2.5f, 0, grey));
    EXPECT_TRUE(LineNear(frame, 1.5f, 0, grey)) << "outside it";
    // An edge of the view volume, from its near corner towards its far one, crosses x = 0 at y = 2.
    EXPECT_TRUE(LineNear(frame, 0, 2, cyan)) << "the view volume";
    EXPECT_FALSE(LineNear(frame, 2.25f, 0, yellow)) << "no extents boxes unless asked";

    bounds->drawExtents = true;
    frame = Render("extents");
    // The unit box has extents of 0.5. Drawn as a full size, they reach 0.25 to each side of the
    // centre at 2, hence the line at 2.25.
    EXPECT_TRUE(LineNear(frame, 2.25f, 0, yellow)) << "a half-size box";

    // Without a camera every box is grey and no view volume is drawn.
    narrow->object()->SetActive(false);
    auto* cameraless = SceneObject::Create("cameraless")->AddComponent<DrawMeshBounds>();
    EXPECT_EQ(cameraless->cam.get(), nullptr);
    bounds = cameraless;
    frame = Render("no-camera");
    EXPECT_TRUE(LineNear(frame, -2.5f, 0, grey));
    EXPECT_FALSE(LineNear(frame, -2.5f, 0, green));
    EXPECT_FALSE(LineNear(frame, 0, 2, cyan));
}

TEST_F(DevToolsTest, PlanesCutBoxesTouchingCountsAsInside) {
    // Normals point inwards: x >= 0 and y <= 1.
    const std::vector<Plane> planes = {Plane({1, 0, 0}, {0, 0, 0}), Plane({0, -1, 0}, {0, 1, 0})};
    struct Case {
        Bounds box;
        bool inside;
    };
    // The second argument of Bounds is the full size. Centred at -0.5, a box of size 1 ends
    // exactly at x = 0 and touches the plane; at -0.6 it ends at -0.1 and is out. The box at y = 2
    // starts at 1.5, above the limit of 1. The last has no size and is tested as a point.
    const Case cases[] = {
        {Bounds({1, 0, 0}, {1, 1, 1}), true},      // wholly inside
        {Bounds({-0.5f, 0, 0}, {1, 1, 1}), true},  // touching x = 0 from the outside
        {Bounds({-0.6f, 0, 0}, {1, 1, 1}), false}, {Bounds({0, 2, 0}, {1, 1, 1}), false},
        {Bounds({5, 0, 0}, {0, 0, 0}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawMeshBounds::TestPlanesAABB(planes, c.box), c.inside) << c.box.center.x << ", " << c.box.center.y;
    // With no planes there is nothing to be outside of, so even an empty box counts as inside.
    EXPECT_TRUE(DrawMeshBounds::TestPlanesAABB({}, Bounds()));
}

TEST_F(DevToolsTest, PointMarksShowWhileSelected) {
    MakeCamera("wide", {0, 0, -10}, 4);
    auto* marks = SceneObject::Create("marks")->AddComponent<OrvelGizmos>();
    marks->color = Color(1, 0, 1, 1);
    marks->Positions = {{-2, 0, 0}, {2, 2, 0}};
    Engine::Gizmos::SetEnabled(true);
    // Drawn once before selecting, with gizmos already on, to show that the selection and not the
    // switch brings the marks out.
    EXPECT_EQ(At(Render("unselected"), -2, 0)[0], 0);
    Engine::Gizmos::Select(marks->object());
    const Engine::Gpu::Image frame = Render("selected");
    EXPECT_EQ(At(frame, -2, 0), (std::array<uint8_t, 4>{255, 0, 255, 255}));
    EXPECT_EQ(At(frame, 2, 2), (std::array<uint8_t, 4>{255, 0, 255, 255}));
    EXPECT_EQ(At(frame, 0, 0)[0], 0);

    // The 2D global light's mark: a wire sphere of three circles and five lines along its look.
    Engine::Gizmos::ClearSelection();
    auto* global = SceneObject::Create("global light")->AddComponent<Light2D_Global>();
    Engine::Gizmos::Select(global->object());
    const Engine::Gpu::Image light = Render("global-light");
    // 32 segments for each of the three circles plus the five lines make 101.
    EXPECT_EQ(Engine::Gizmos::lineCount(), 3 * 32 + 5);
    EXPECT_EQ(At(light, 0.3f, 0)[0], 255);
}

TEST_F(DevToolsTest, ProbeToolVolumesSettingsAndCleanUp) {
    Ref<SceneObject> tool = SceneObject::Create("tool");
    auto* script = tool->AddComponent<OrvelProbesScript>();
    EXPECT_EQ(script->LPInfo.ProbesDims, Engine::Vector3Int(4, 4, 4));
    EXPECT_EQ(script->LightProbesPlaceTypeIndex, 4);
    Ref<SceneObject> volume = SceneObject::Create("TestVolumeLP");
    volume->transform().SetParent(&tool->transform());
    volume->transform().SetLocalScale({10, 1, 7});
    // Set to a value that must not survive: loading the volumes replaces it with 128.
    script->EPInfo.PoissonProbeCount = 5;
    script->populateGUI_LoadDebugVolumes();
    EXPECT_EQ(script->sceneVolumeLP.get(), volume.get());
    EXPECT_EQ(script->sceneVolumeEP.get(), nullptr);
    // The probe counts follow the volume's scale along each axis: (10, 1, 7) turns the default (4,
    // 4, 4) into (4, 2, 3).
    EXPECT_EQ(script->LPInfo.ProbesDims, Engine::Vector3Int(4, 2, 3));
    EXPECT_EQ(script->EPInfo.PoissonProbeCount, 128);

    // A volume object without a renderer is an error; without a volume the scene's renderers are bounded.
    std::vector<std::string> errors;
    const int hook = Engine::Console::AddHook([&](std::string_view message, std::string_view, Engine::LogType type) {
        if (type == Engine::LogType::Error) errors.emplace_back(message);
    });
    EXPECT_FALSE(script->UpdateLPSceneVolume());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TestVolumeLP"), std::string::npos);
    // The hook writes to a local list by reference, so it has to be removed before that list goes
    // out of scope.
    Engine::Console::RemoveHook(hook);

    // There is no volume object for these probes, so the tool falls back to the scene's renderers,
    // and finds none yet.
    EXPECT_FALSE(script->UpdateEPSceneVolume()) << "no renderer at all";
    MakeBox("house", {0, 0, 0});
    MakeBox("Light Probe 12", {20, 0, 0});
    MakeBox("barn", {4, 0, 0});
    // Counting this one would move the lower bound to -9.5. Both it and the probe at x = 20 must
    // be left out, which leaves the house from -0.5 and the barn up to 4.5.
    MakeBox("shed", {-9, 0, 0})->SetEnabled(false);
    ASSERT_TRUE(script->UpdateEPSceneVolume());
    EXPECT_EQ(script->SceneVolumeEPBounds().min().x, -0.5f);
    EXPECT_EQ(script->SceneVolumeEPBounds().max().x, 4.5f);
    volume->AddComponent<Engine::MeshFilter>()->SetSharedMesh(square.get());
    volume->AddComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(script->UpdateLPSceneVolume());
    // The mesh is one unit wide and the volume is scaled by 10 along x.
    EXPECT_EQ(script->SceneVolumeLPBounds().size().x, 10);

    // Clean-up: the tool's objects go at once; the reset calls back and forgets the volumes.
    SceneObject::Create("EvaluationGroup_grid");
    SceneObject::Create("RemovedLightProbes");
    script->removedLPListPositions = {{1, 2, 3}};
    script->removedLPListSH.resize(1);
    // The argument is only the end of the name; the object destroyed is "EvaluationGroup_"
    // followed by it.
    script->DestroyEvaluationPoints("grid");
    EXPECT_EQ(SceneObject::Find("EvaluationGroup_grid"), nullptr);
    int resets = 0;
    script->editorResetCallBack = [&] { ++resets; };
    // Turned away from its default so that the reset has something to put back.
    script->isShowLPsEnabled = false;
    script->LPMaterial = MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    // A second reference keeps the material's handle valid after the reset drops its own, so the
    // test can still ask whether it was destroyed.
    const Ref<Engine::Material> material = script->LPMaterial;
    script->Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(script->isShowLPsEnabled);
    EXPECT_EQ(script->sceneVolumeLP.get(), nullptr);
    EXPECT_EQ(script->SceneVolumeLPBounds().size().x, 0);
    EXPECT_EQ(SceneObject::Find("RemovedLightProbes"), nullptr);
    EXPECT_TRUE(script->removedLPListPositions.empty() && script->removedLPListSH.empty());
    EXPECT_TRUE(material->destroyed());
}

TEST_F(DevToolsTest, LoggerLinesFromThreadsStayWhole) {
    std::vector<std::string> lines;
    std::mutex guard;
    const int hook = Engine::Console::AddHook([&](std::string_view message, std::string_view, Engine::LogType) {
        // The hook may run on any of the logging threads, and the list is not safe to grow from
        // several at once.
        std::lock_guard lock(guard);
        lines.emplace_back(message);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) OrvelLogger::Logger()->LogWarning("line " + std::to_string(t));
        });
    // All the threads must be done before the hook is removed and the list is read without the
    // lock.
    for (std::thread& thread : threads) thread.join();
    Engine::Console::RemoveHook(hook);
    ASSERT_EQ(lines.size(), 200u);
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 6u);
    // Both calls must give the same logger, since the threads share it.
    EXPECT_EQ(OrvelLogger::Logger(), OrvelLogger::Logger());
}

}  // namespace
