/*
 * Lets a test draw the same character through two skinning paths and compare which pixels are lit.
 * SoldierGltf supplies one source text; Baked turns it into GPU assets and CpuTemplate decodes it
 * directly, and the results are cached in function statics for the whole process. GpuSoldier and
 * CpuSoldier place models in the scene, ShowFrame or a clip time chooses the pose, and a camera
 * from MakeCamera has to exist before Silhouette renders and reads back. Count and Differing then
 * work on the masks. Scene objects and player state, unlike the caches, end with each test.
 */
#pragma once
// What the GPU-skin tests share: a small GL context, the generated soldier baked for GPU skinning (its assets as a
// bundle would give them) and its skinned template for CPU skinning, a camera, and silhouettes of frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "client/render/gpuskin/gpu_skin_baker.h"
#include "client/render/gpuskin/gpu_skin_file.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "client/render/gpuskin/gpu_skin_shader.h"
#include "engine/animation/animation.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/import/model_template.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork::Testing {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;

/// The soldier's GPU-skin assets, made from the bake's files.
struct BakedSoldier {
    // The bake's raw output is kept beside the assets read from it, so that a test can compare
    // another bake with it.
    GpuSkinBake files;
    Ref<GpuSkinAnimation> anim;
    Ref<Engine::TextAsset> texture;
    Ref<Engine::Mesh> mesh;
};

class GpuSkinTest : public testing::Test {
protected:
    static constexpr int size = 64;

    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    GpuSkinTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    // Runs before the context member is destroyed, so device objects are released while their
    // context exists.
    ~GpuSkinTest() override { Engine::Graphics::ReleaseDevice(); }

    // A fixed seed makes random choices repeat from run to run and independent of the order of the
    // tests.
    void SetUp() override { Engine::Random::InitState(7); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// The soldier's glTF text, as the art script writes it.
    static const std::string& SoldierGltf() {
        // Empty means not generated yet, so the script runs once per process however many tests
        // ask.
        static std::string text;
        if (!text.empty()) return text;
        // The process id keeps test processes that run side by side from writing to the same file.
        const std::string path =
            (std::filesystem::temp_directory_path() / fmt::format("gpuskin-soldier-{}.gltf", ::getpid())).string();
        // The script path is relative, so the tests have to start in the directory that holds
        // tools, with python3 available. A non-zero exit status stops here rather than passing on
        // an empty model.
        if (std::system(("python3 tools/make_soldier.py " + path).c_str()) != 0)
            throw Engine::Error("the soldier script failed");
        std::ifstream file(path, std::ios::binary);
        std::stringstream read;
        read << file.rdbuf();
        text = read.str();
        std::filesystem::remove(path);
        return text;
    }

    /// The soldier baked with `hand.R` exposed.
    static const BakedSoldier& Baked() {
        static BakedSoldier baked;
        // A set anim marks the cache as filled; the returned reference stays valid for the whole
        // process.
        if (baked.anim) return baked;
        GpuSkinBakeOptions options;
        options.exposedBones = {"hand.R"};
        baked.files = GpuSkinBaker::Bake(Engine::AsBytes(SoldierGltf()), "Art/soldier.gltf", options);
        // Read back from the file form instead of taken from the baker's memory, so the tests also
        // pass through the reader.
        baked.anim = GpuSkinFile::Read(baked.files.animation, "soldier.gpuskin");
        baked.texture = MakeRef<Engine::TextAsset>("soldier_gpuskin", baked.files.texture);
        Ref<SceneObject> meshModel =
            Engine::ModelTemplate::Decode(Engine::AsBytes(baked.files.mesh), "soldier_gpuskin_mesh.gltf", {}).Build();
        // The reference keeps the mesh alive after the model built to obtain it goes out of scope
        // here.
        baked.mesh = meshModel->GetComponentInChildren<Engine::MeshFilter>(true)->sharedMesh();
        return baked;
    }

    static Ref<SceneObject> CpuTemplate() {
        static Ref<SceneObject> made;
        // Decoded once; CpuSoldier instantiates copies, so posing a soldier leaves the template as
        // it was.
        if (!made) made = Engine::ModelTemplate::Decode(Engine::AsBytes(SoldierGltf()), "soldier.gltf", {}).Build();
        return made;
    }

    static Ref<Engine::Material> GpuMaterial() {
        // Each call makes a new material, so a test can change its own without affecting another.
        // White stands out against the camera's black background.
        auto material = MakeRef<Engine::Material>(GpuSkinShader::Find());
        material->SetColor(Engine::Color(1, 1, 1, 1));
        return material;
    }

    /// A GPU-skinned soldier at `position`, sharing `material` when given.
    GpuSkinPlayerBehaviour& GpuSoldier(const std::string& name, Engine::Vector3 position = {},
                                       Engine::Material* material = nullptr) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        auto* behaviour = object->AddComponent<GpuSkinPlayerBehaviour>();
        if (!material) {
            // Init is given a raw pointer, so the fixture holds the owning reference until the
            // test ends.
            _materials.push_back(GpuMaterial());
            material = _materials.back().get();
        }
        behaviour->Init(Baked().anim.get(), Baked().mesh.get(), material, Baked().texture.get());
        return *behaviour;
    }

    /// A CPU-skinned soldier posed at `time` seconds of `clip`.
    Ref<SceneObject> CpuSoldier(const std::string& clip, float time) {
        Ref<SceneObject> soldier = SceneObject::Instantiate(*CpuTemplate());
        auto* animation = soldier->GetComponent<Engine::Animation>();
        // The component is switched off so that stepping the player does not replace the pose
        // sampled below.
        animation->SetEnabled(false);
        animation->GetClip(clip)->SampleAnimation(soldier.get(), time);
        auto white = MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
        white->SetColor(Engine::Color(1, 1, 1, 1));
        _materials.push_back(white);
        // Unlit white in every slot leaves the outline as the thing compared, without light or
        // skin colour.
        soldier->GetComponentInChildren<Engine::SkinnedMeshRenderer>()->SetSharedMaterials(
            {white.get(), white.get(), white.get()});
        return soldier;
    }

    /// Shows frame `frame` of `clip` at once, between its frame times.
    static void ShowFrame(GpuSkinPlayer& player, const std::string& clip, int frame) {
        player.Play(clip, 0);
        const GpuSkinClip* playing = player.playingClip.get();
        // The middle of a frame avoids rounding at its start: frame 3 at 30 frames per second is
        // 3.5 / 30 s, which multiplied by 30 truncates to 3 again.
        const float t = (float(frame) + 0.5f) / float(playing->fps);
        // Looping clips run on mResTime and the others on time, so the value has to go to the
        // clock that the clip reads.
        if (playing->wrapMode == GpuSkinWrapMode::Loop)
            player.mResTime = t;
        else
            player.time = t;
        // No frame has index -1, so the zero-length update below treats the frame as new even if
        // it was the one last shown.
        player.lastPlayingFrameIndex = -1;
        player.Update(0);
    }

    /// Facing the soldier from the front: 2.6 m of height from 0.2 m below its feet.
    Engine::Camera& MakeCamera(float x = 0, float orthographicSize = 1.3f) {
        Ref<SceneObject> object = SceneObject::Create("camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({x, 1.1f, -5});
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = orthographicSize;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);
        return *camera;
    }

    /// Which pixels something was drawn on.
    std::vector<bool> Silhouette() {
        Engine::Camera::RenderAll();
        const Engine::Gpu::Image frame = context->ReadBackBuffer();
        std::vector<bool> lit(std::size_t(size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const auto pixel = frame.Pixel(x, y);
                // The brightest channel decides, with a margin of 20 above the black background.
                // Masks are stored row by row, at y * size + x.
                lit[std::size_t(y * size + x)] = std::max({pixel[0], pixel[1], pixel[2]}) > 20;
            }
        return lit;
    }

    void Save(const std::string& name) {
        std::filesystem::create_directories("build/test-output");
        // Saves what was rendered last and renders nothing itself, so Silhouette or another render
        // has to come first.
        context->ReadBackBuffer().WritePng("build/test-output/" + name + ".png");
    }

public:
    static int Count(const std::vector<bool>& mask) { return int(std::count(mask.begin(), mask.end(), true)); }
    static int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
        int count = 0;
        // Counts positions where just one of the masks is lit; 0 means equal outlines. Both masks
        // need the same length, because the loop is bounded by the first.
        for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
        return count;
    }

protected:
    std::unique_ptr<Engine::Gpu::Context> context;

private:
    // Owns materials that models receive as raw pointers. Declared after the context, it is
    // destroyed before it.
    std::vector<Ref<Engine::Material>> _materials;
};

}  // namespace GameFrameWork::Testing
