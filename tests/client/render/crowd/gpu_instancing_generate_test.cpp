/*
 * Bakes a small two-bone model's clip into texels by three routes and holds each to the same
 * layout: a header texel, then four texels per bone, frame after frame. One fixture builds the
 * model and the baker. Stepping the player drives the scene route, while the file writer and the
 * model bake each run in a single call. The bytes of those two are then given to a playing crowd
 * and read back, so writer and reader must agree on the format. The last tests run the same
 * component with generating turned off, as a grid that draws a baked file.
 */
#include "client/render/crowd/gpu_instancing_generate.h"

#include <unistd.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "tests/client/render/crowd/crowd_fixture.h"

namespace GameFrameWork::Testing {
namespace {

constexpr int frames = 30;

// A hair more than a thirtieth of a second: 30 steps add up to about 1.001 s, so rounding does not
// leave the clock just short of a clip frame.
void Step() { Engine::Player::Step(1.001f / frames); }

/// The tip's height above the hips after `seconds` of the clip.
float TipHeight(float seconds) { return 0.3f + 0.3f * seconds; }

class CrowdBakeTest : public CrowdTest {
protected:
    CrowdBakeTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders, which matters because the destructor deletes the whole tree.
        _root = std::filesystem::temp_directory_path() / ("crowd-bake-" + std::to_string(getpid()));
        std::filesystem::create_directories(_root / "package");
        Engine::Application::Configure({.data = _root / "data", .package = _root / "package"});
    }
    ~CrowdBakeTest() override {
        // The paths are reset before the folder goes, so the application is not left configured
        // with a directory that no longer exists.
        Engine::Application::Configure({});
        std::filesystem::remove_all(_root);
    }

    /// "quad@1": hips at the origin, the tip above them rising from 0.3 to 0.6 over the one-second clip "rise",
    /// which its animator's state "Idle" plays. The quad's lower edge is on the hips, its upper edge on the tip.
    Engine::SceneObject& Model(const std::string& stateName = "Idle") {
        Ref<SceneObject> root = SceneObject::Create("quad@1");
        root->transform().SetPosition({5, 0, 0});  // The bake is relative to the model, wherever it stands.
        Ref<SceneObject> hips = SceneObject::Create("hips");
        // Passing false keeps the local pose, so the hips land on the model at x = 5. Keeping the
        // world pose instead would leave them at local x = -5 and shift the bake.
        hips->transform().SetParent(&root->transform(), false);
        Ref<SceneObject> tip = SceneObject::Create("tip");
        tip->transform().SetParent(&hips->transform(), false);
        tip->transform().SetLocalPosition({0, TipHeight(0), 0});
        Ref<SceneObject> body = SceneObject::Create("body");
        body->transform().SetParent(&root->transform(), false);
        auto* renderer = body->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(Quad().get());
        // The fixture holds its own reference, so the mesh lives as long as the test does.
        _meshes.push_back(Engine::Ref(renderer->sharedMesh()));
        // The order sets the bone indices: hips are 0 and the tip is 1, which the texel offsets
        // and the "0 hips", "1 tip" list rely on.
        renderer->SetBones({&hips->transform(), &tip->transform()});
        renderer->SetRootBone(&hips->transform());

        auto clip = MakeRef<Engine::AnimationClip>();
        clip->name = "rise";
        clip->SetTiming(1, float(frames));
        // Two keys, at 0 s and 1 s, with their values laid end to end as x, y, z: (0, 0.3, 0) and
        // then (0, 0.6, 0). The path is relative to the object that carries the animator.
        clip->AddCurve("hips/tip", Engine::ClipProperty::Position, {0, 1}, {0, TipHeight(0), 0, 0, TipHeight(1), 0});
        auto controller = MakeRef<Engine::AnimatorController>();
        controller->layers.resize(1);
        controller->layers[0].name = "Base Layer";
        controller->layers[0].defaultWeight = 1;
        controller->layers[0].states.resize(1);
        controller->layers[0].states[0].name = stateName;
        controller->layers[0].states[0].clip = clip;
        controller->Finish();
        // Besides keeping the controller alive, this lets the legacy test fetch the same clip
        // again.
        _controllers.push_back(controller);
        root->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(controller.get());
        return *root;
    }

    // The baker sits on an object of its own and is pointed at the model before any step runs.
    GpuInstancingGenerate& Baker(Engine::SceneObject& model) {
        auto* baker = SceneObject::Create("baker")->AddComponent<GpuInstancingGenerate>();
        baker->gobj_animator = model.GetComponent<Engine::Animator>();
        baker->gobj_skinmesh_render_ = model.GetComponentInChildren<Engine::SkinnedMeshRenderer>();
        return *baker;
    }

    /// Checks the texels of a bake: the counts, and the tip's translation in every frame.
    static void ExpectRisingTip(const std::vector<Engine::Color>& texels) {
        ASSERT_EQ(texels.size(), 256u);  // 2 × 30 × 4 + 1 texels fit 16 × 16.
        EXPECT_EQ(texels[0], Engine::Color(2, float(frames), 0, 0));
        for (int f = 0; f < frames; ++f) {
            // Skips the header, then four texels for each bone before this one, then one more to
            // reach the matrix's second row, the y row. For f = 1 that is texel 10 for the hips
            // and 14 for the tip. In that row, g is the y scale and a is the y translation.
            const auto hipsRow1 = std::size_t(1 + 4 * (f * 2 + 0) + 1), tipRow1 = std::size_t(1 + 4 * (f * 2 + 1) + 1);
            EXPECT_NEAR(texels[hipsRow1].a, 0, 1e-3) << f;
            EXPECT_NEAR(texels[tipRow1].g, 1, 1e-3) << f;
            // Frame f is the pose at f / 30 s: frame 15 gives 0.45, and the last, 29, gives 0.59.
            // The clip's end pose at 0.6 is not among the frames.
            EXPECT_NEAR(texels[tipRow1].a, TipHeight(float(f) / frames), 1e-3) << f;
        }
    }

    std::filesystem::path _root;
    std::vector<Ref<Engine::Mesh>> _meshes;
    std::vector<Ref<Engine::AnimatorController>> _controllers;
};

TEST_F(CrowdBakeTest, TheSceneBakerSamplesOnePoseEachThirtiethOfASecondAndThenStops) {
    GpuInstancingGenerate& baker = Baker(Model());
    // The step limit ends the loop even if the baker's index never gets past the last frame.
    for (int step = 0; step < frames + 3 && baker.curr_index <= frames; ++step) Step();
    EXPECT_FALSE(baker.GenAnimationing);
    EXPECT_EQ(baker.ani_name, "rise");
    // The part of the model's name "quad@1" before the "@".
    EXPECT_EQ(baker.folderName, "quad");
    EXPECT_EQ(baker.bone_count, 2);
    EXPECT_EQ(baker.frame_count, frames);
    EXPECT_EQ(baker.tex_ani_side_length_, 16);
    ASSERT_TRUE(baker.tex_ani_tmp_);
    ExpectRisingTip(baker.tex_ani_tmp_->GetPixels());
}

TEST_F(CrowdBakeTest, AutoBakingWalksTheStatesInOrderSkippingMissingOnes) {
    GpuInstancingGenerate& baker = Baker(Model("Move"));
    baker.AutoGenerate = true;
    baker.dictStateName = {{AnimState::Idle, "Nowhere"}, {AnimState::Move, "Move"}};
    std::vector<AnimState> seen;
    // The baker is not yet generating before its first step, so an empty list also lets the loop
    // begin. The limit of 90 steps stops a bake that does not end.
    for (int step = 0; step < 3 * frames && (baker.GenAnimationing || seen.empty()); ++step) {
        // Noted before each step and only on a change, so a state that lasts 30 steps appears
        // once.
        if (seen.empty() || seen.back() != baker.animState) seen.push_back(baker.animState);
        Step();
    }
    // Idle has no state of that name and bakes nothing; Move bakes; nothing is left after it, and the finished
    // baker shows "run.raw.bytes", which this tree does not have.
    EXPECT_EQ(seen, (std::vector<AnimState>{AnimState::Idle, AnimState::Move}));
    EXPECT_FALSE(baker.GenAnimationing);
    EXPECT_FALSE(baker.tex_ani_tmp_);
}

TEST_F(CrowdBakeTest, TheFileWriterBakesWhatACrowdThenPlays) {
    Engine::SceneObject& model = Model();
    GpuInstancingGenerate& baker = Baker(model);
    // No step runs in this test, so the folder name is set by hand; it becomes a directory in the
    // path below.
    baker.folderName = "quad";
    const std::string path = baker.gen_ani_tex_by_AnimationClip();
    ASSERT_EQ(path, (_root / "data/ResourcesData/Scenes/WorldScene/prefabs/Models_F/quad/animation_bake/"
                             "rise_ani_bake.raw.bytes")
                        .generic_string());
    const Engine::Bytes bytes = Engine::Files::ReadBytes(path);
    // Each texel is four channels of two bytes, and the padding is written too: 241 texels in use,
    // 256 in the file, 2048 bytes.
    EXPECT_EQ(bytes.size(), 256u * 8);
    EXPECT_EQ(baker.ani_rate_, 1.0f / frames);

    GpuInstancingPlay& crowd = Crowd(MakeRef<Engine::TextAsset>("rise", bytes));
    EXPECT_EQ(crowd.bone_count, 2);
    EXPECT_EQ(crowd.frame_count, frames);
    ExpectRisingTip(crowd.GetArrayPixelsColor());
    // The copy it posed is gone, and the model itself stayed at rest.
    EXPECT_EQ(SceneObject::FindObjectsOfType<Engine::Animator>().size(), 1u);
    EXPECT_NEAR(model.transform().Find("hips/tip")->localPosition().y, TipHeight(0), 1e-6);
}

TEST_F(CrowdBakeTest, AModelsLegacyClipsBakeToTheSameLayout) {
    Engine::SceneObject& model = Model();
    // The Animator is disabled and its clip is given to the Animation, so the same curve goes in
    // by the legacy route and the same texels can be expected.
    model.GetComponent<Engine::Animator>()->SetEnabled(false);
    auto* animation = model.AddComponent<Engine::Animation>();
    animation->AddClip(_controllers.back()->layers[0].states[0].clip.get());
    const GpuInstancingGenerate::ModelBake bake = GpuInstancingGenerate::BakeModel(model);
    ASSERT_EQ(bake.clips.size(), 1u);
    EXPECT_EQ(bake.clips[0].first, "rise");
    // One "index name" pair per line, parted by a carriage return and line feed, with none after
    // the last.
    EXPECT_EQ(bake.bones, "0 hips\r\n1 tip");
    GpuInstancingPlay& crowd = Crowd(MakeRef<Engine::TextAsset>("rise", bake.clips[0].second));
    ExpectRisingTip(crowd.GetArrayPixelsColor());

    Ref<SceneObject> still = SceneObject::Create("still");
    // A model with nothing to play throws rather than giving an empty bake.
    EXPECT_THROW(GpuInstancingGenerate::BakeModel(*still), Engine::Error);
}

TEST_F(CrowdBakeTest, ABigTestGridSaysSo) {
    struct Case {
        int lines, perLine;
        bool warned;
    };
    // 32 x 32 is 1024 instances and 31 x 33 is 1023, so the pair pins the limit to the exact
    // count, and to the product rather than either side.
    for (const Case c : {Case{32, 32, true}, Case{31, 33, false}}) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        auto* grid = SceneObject::Create("grid")->AddComponent<GpuInstancingGenerate>();
        grid->GenAnimation = false;
        grid->gobj_line_count_ = c.lines;
        grid->gobj_count_perline_ = c.perLine;
        Step();
        const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.find("too many instancing") != std::string::npos, c.warned) << c.lines << "x" << c.perLine;
        // Destroyed before the next case, or this grid would step again and could print into the
        // other's captured output.
        SceneObject::DestroyImmediate(grid->object());
    }
}

TEST_F(CrowdBakeTest, TheTestGridDrawsABakedFileInOneDraw) {
    MakeCamera();
    Ref<SceneObject> object = SceneObject::Create("grid");
    // Inactive while its fields are filled, so that the component first wakes with the file,
    // material and mesh in place.
    object->SetActive(false);
    auto* grid = object->AddComponent<GpuInstancingGenerate>();
    grid->GenAnimation = false;
    grid->gobj_count_perline_ = 2;
    grid->textAsset = RisingFile();
    grid->material = CrowdMaterial();
    grid->mesh = Quad();
    object->transform().SetPosition({-0.5f, 0, 0});
    object->SetActive(true);
    Step();
    Step();
    EXPECT_EQ(grid->bone_count, 2);
    EXPECT_EQ(grid->frame_count, 30);
    // The counter runs on from earlier draws, so only the difference belongs to this render.
    const std::int64_t draws = Engine::Graphics::counters().draws;
    Engine::Camera::RenderAll();
    EXPECT_EQ(Engine::Graphics::counters().draws - draws, 1);
    const Engine::Gpu::Image frame = context->ReadBackBuffer();
    // Maps world x from -1..1 to a pixel column, on the row for y = 0: -0.5 falls a quarter of the
    // way across and 0.5 three quarters.
    const auto lit = [&](float x) { return frame.Pixel(int((x + 1) * size / 2), size / 2)[0] > 20; };
    EXPECT_TRUE(lit(-0.5f));
    EXPECT_TRUE(lit(0.5f));  // A metre along the row.
    EXPECT_FALSE(lit(0));
}

}  // namespace
}  // namespace GameFrameWork::Testing
