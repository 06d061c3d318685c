#include "client/render/bakedmesh/dynamic_bake_mesh.h"

#include <chrono>
#include <thread>

#include "engine/animation/animation.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "tests/client/render/crowd/crowd_fixture.h"

namespace GameFrameWork::Testing {
namespace {

constexpr float frameTime = 0.033f;
constexpr float dt = 1.0f / 30;

/// The tip's height above the hips after `seconds` of "stand".
float TipHeight(float seconds) { return 0.3f + 0.3f * seconds; }

class DynamicBakeMeshTest : public CrowdTest {
protected:
    ~DynamicBakeMeshTest() override {
        ThreadBehavior::DestroyThread();
        DynamicBakeMesh::ClearBakeMeshCache();
    }

    /// A two-bone quad whose tip rises over the looping one-second "stand" and dips over the half-second "wave";
    /// its "flag" follows the tip. Created inactive, with the player added and set up, then switched on.
    DynamicBakeMesh& Walker(const std::string& animationName, std::vector<std::pair<int, std::string>> events = {},
                            Engine::WrapMode standMode = Engine::WrapMode::Loop) {
        Ref<SceneObject> root = SceneObject::Create("walker");
        root->SetActive(false);
        Ref<SceneObject> hips = SceneObject::Create("hips");
        hips->transform().SetParent(&root->transform(), false);
        Ref<SceneObject> tip = SceneObject::Create("tip");
        tip->transform().SetParent(&hips->transform(), false);
        Ref<SceneObject> body = SceneObject::Create("body");
        body->transform().SetParent(&root->transform(), false);
        Ref<SceneObject> flag = SceneObject::Create("flag");
        flag->transform().SetParent(&root->transform(), false);
        auto* skinned = body->AddComponent<Engine::SkinnedMeshRenderer>();
        _meshes.push_back(Quad());
        skinned->SetSharedMesh(_meshes.back().get());
        skinned->SetBones({&hips->transform(), &tip->transform()});
        skinned->SetSharedMaterials({CrowdMaterial().get()});

        auto stand = MakeRef<Engine::AnimationClip>();
        stand->name = "stand";
        stand->SetTiming(1, 30);
        stand->wrapMode = standMode;
        stand->AddCurve("hips/tip", Engine::ClipProperty::Position, {0, 1}, {0, TipHeight(0), 0, 0, TipHeight(1), 0});
        auto wave = MakeRef<Engine::AnimationClip>();
        wave->name = "wave";
        wave->SetTiming(0.5f, 30);
        wave->wrapMode = Engine::WrapMode::Once;
        wave->AddCurve("hips/tip", Engine::ClipProperty::Position, {0, 0.5f}, {0, 0.3f, 0, 0, 0.1f, 0});
        auto* animation = root->AddComponent<Engine::Animation>();
        animation->AddClip(stand.get());
        animation->AddClip(wave.get());

        auto* player = root->AddComponent<DynamicBakeMesh>();
        player->curAnimationName = animationName;
        player->_bindBoneNode->Set(&flag->transform(), &tip->transform());
        auto frames = MakeRef<DictionaryKIntVString>();
        for (const auto& [frame, text] : events) frames->Set(frame, text);
        player->_animationEvent->Set(animationName + "@stand", frames);
        player->onAnimEvent.Add([this](DynamicBakeMesh*, std::string text) { heard.push_back(std::move(text)); });
        root->SetActive(true);
        return *player;
    }

    /// One frame: the scripts pump the worker, which then runs the clock step it was given.
    static void Pump(const DynamicBakeMesh& player) {
        Engine::Player::Step(dt);
        const std::int64_t before = player.clockSteps();
        ThreadBehavior::StaticUpdate();
        for (int i = 0; i < 5000 && player.clockSteps() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(player.clockSteps(), before) << "the worker ran no step";
    }

    static std::string Shown(const DynamicBakeMesh& player) {
        const auto* filter = player.meshRenderer()->object()->GetComponent<Engine::MeshFilter>();
        return filter->sharedMesh() ? filter->sharedMesh()->name : "";
    }
    /// The frame shown, which is the worker's choice before this step or, when the worker was quick, after it.
    static int ShownFrame(const DynamicBakeMesh& player) {
        const std::string name = Shown(player);
        return name.starts_with("BakedFrame") ? std::stoi(name.substr(10)) : -1;
    }
    static float FlagHeight(const DynamicBakeMesh& player) {
        return player.transform()->Find("flag")->localPosition().y;
    }

    std::vector<Ref<Engine::Mesh>> _meshes;
    std::vector<std::string> heard;
};

TEST_F(DynamicBakeMeshTest, BakesAMeshAFrameAndSwapsTheSkinnedRendererForAPlainOne) {
    DynamicBakeMesh& player = Walker("walker");
    EXPECT_EQ(DynamicBakeMesh::BakedFrameCount("walker@stand"), 30);  // 1 s / 0.033 s, truncated.
    EXPECT_EQ(DynamicBakeMesh::BakedFrameCount("walker@wave"), 15);
    ASSERT_TRUE(player.meshRenderer());
    EXPECT_EQ(player.meshRenderer()->object()->name(), "body");
    EXPECT_EQ(player.curMotionName(), "stand");
    EXPECT_EQ(player.curPlayClipName(), "walker@stand");
    Engine::Player::Step(dt);
    EXPECT_FALSE(player.object()->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true));
    EXPECT_FALSE(player.GetComponent<Engine::Animation>());
    EXPECT_EQ(Shown(player), "");  // Nothing until the first pump applies frame 0.
    Pump(player);
    const int shown = ShownFrame(player);
    EXPECT_TRUE(shown == 0 || shown == 1) << shown;
    EXPECT_NEAR(FlagHeight(player), TipHeight(float(shown) * frameTime), 1e-4);
}

TEST_F(DynamicBakeMeshTest, MovesOnlyWhileTheWorkerIsPumpedAndLoopsByTheClipLength) {
    DynamicBakeMesh& player = Walker("walker");
    for (int i = 0; i < 10; ++i) Engine::Player::Step(dt);
    EXPECT_EQ(player.curFrameIndex(), 0);
    EXPECT_EQ(player.clockSteps(), 0);
    for (int i = 0; i < 11; ++i) Pump(player);
    // Eleven steps of 1/30 s: the worker stands at frame 11; the object shows what it had chosen when the step
    // was queued.
    EXPECT_EQ(player.curFrameIndex(), 11);
    const int shown = ShownFrame(player);
    EXPECT_TRUE(shown == 10 || shown == 11) << shown;
    EXPECT_NEAR(FlagHeight(player), TipHeight(float(shown) * frameTime), 1e-3);
    for (int i = 0; i < 19; ++i) Pump(player);
    EXPECT_EQ(player.curFrameIndex(), 0);  // 30/30 s is past the 0.99 s play length: one wrap.
    // One step of two and a half lengths from 0.01 s lands at 0.505 s: two lengths come off.
    player.movieSpeedPercent = 2.5f * 0.99f * 30;
    Pump(player);
    EXPECT_EQ(player.curFrameIndex(), 15);
}

TEST_F(DynamicBakeMeshTest, ASecondCopyBakesNothingAndAnotherNameBakesItsOwn) {
    DynamicBakeMesh& first = Walker("walker");
    DynamicBakeMesh& second = Walker("walker");
    EXPECT_EQ(DynamicBakeMesh::BakedFrameCount("walker@stand"), 30);
    // Both show meshes of the one list: equal names are the same mesh.
    auto mesh = [](const DynamicBakeMesh& player) {
        return player.meshRenderer()->object()->GetComponent<Engine::MeshFilter>()->sharedMesh();
    };
    std::map<std::string, const Engine::Mesh*> seen;
    int shared = 0;
    for (int i = 0; i < 4; ++i) {
        Pump(second);
        for (const DynamicBakeMesh* player : {&first, &second}) {
            const auto [at, added] = seen.emplace(Shown(*player), mesh(*player));
            if (added) continue;
            EXPECT_EQ(at->second, mesh(*player)) << at->first;
            ++shared;
        }
    }
    EXPECT_GT(shared, 0);
    EXPECT_NEAR(FlagHeight(second), TipHeight(float(ShownFrame(second)) * frameTime), 1e-4);
    const Engine::Mesh* frame0 = seen.begin()->second;
    Walker("runner");
    EXPECT_EQ(DynamicBakeMesh::BakedFrameCount("runner@stand"), 30);

    DynamicBakeMesh::ClearBakeMeshCache();
    EXPECT_EQ(DynamicBakeMesh::BakedFrameCount("walker@stand"), 0);
    const std::int32_t frozen = first.curFrameIndex();
    Pump(first);
    EXPECT_EQ(first.curFrameIndex(), frozen);
    EXPECT_EQ(frame0->vertexCount(), 0);  // Emptied, still there.
    Walker("walker");
    EXPECT_EQ(DynamicBakeMesh::BakedFrameCount("walker@stand"), 30);
}

TEST_F(DynamicBakeMeshTest, FrameEventsComeOnePerStepAndAgainEachLoop) {
    DynamicBakeMesh& player = Walker("walker", {{0, "start"}, {3, "lift"}, {29, "end"}});
    for (int i = 0; i < 6; ++i) Pump(player);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "lift"}));
    for (int i = 0; i < 26; ++i) Pump(player);  // Past the wrap: "end", then a new pass raises "start" again.
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "lift", "end", "start"}));

    heard.clear();
    player.onAnimEvent.Clear();
    for (int i = 0; i < 4; ++i) Pump(player);  // Nobody listens: the "lift" of this pass waits.
    player.onAnimEvent.Add([this](DynamicBakeMesh*, std::string text) { heard.push_back(std::move(text)); });
    Pump(player);
    EXPECT_EQ(heard, (std::vector<std::string>{"lift"}));
}

TEST_F(DynamicBakeMeshTest, AOnceClipHoldsItsLastFrameAndChangeMotionRestartsOrCarriesOn) {
    DynamicBakeMesh& player = Walker("walker");
    player.ChangeMotion("wave", true);
    for (int i = 0; i < 20; ++i) Pump(player);
    EXPECT_EQ(player.curFrameIndex(), 14);
    Pump(player);
    EXPECT_EQ(Shown(player), "BakedFrame14");  // Held: every later step chooses it again.

    player.ChangeMotion("stand", false);  // The held 0.4949 s carries into "stand" and goes on from there.
    Pump(player);
    EXPECT_EQ(player.curFrameIndex(), 16);
    player.ChangeMotion("stand", true);
    Pump(player);
    EXPECT_EQ(player.curFrameIndex(), 1);
    player.ChangeMotion("missing", true);  // No such clip: the clock stands still.
    Pump(player);
    EXPECT_EQ(player.curPlayClipName(), "walker@missing");
    EXPECT_EQ(player.curFrameIndex(), 1);
    player.SetMotionSpeed("stand", -3);  // Backwards speeds do not run the clock back, nor below frame 0.
    player.ChangeMotion("stand", false);
    Pump(player);
    Pump(player);
    EXPECT_EQ(player.curFrameIndex(), 0);
}

}  // namespace
}  // namespace GameFrameWork::Testing
