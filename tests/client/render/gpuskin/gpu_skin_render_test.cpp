/*
 * Poses a small soldier through GPU skinning and checks the outcome against the engine's own CPU
 * skinning, against the values handed to the shader, and through Lua scripts. The image tests
 * render one model at a time into a silhouette, a flat list of lit or unlit pixels, and count the
 * pixels that differ. The fixture supplies the camera, the baked assets and both kinds of soldier.
 * Playback is driven either by calling the player directly with chosen time steps or by stepping
 * the whole engine at 30 frames a second.
 */
#include "engine/base/random.h"
#include "engine/script/lua_vm.h"
#include "tests/client/render/gpuskin/gpu_skin_fixture.h"

namespace GameFrameWork::Testing {
namespace {

/// Silhouettes may differ on the pixels along their edges only: half floats in the bone texture.
void ExpectSameSilhouette(const std::vector<bool>& gpu, const std::vector<bool>& cpu, const std::string& what) {
    // The CPU image is the yardstick: both the minimum size and the tolerance come from its lit
    // count. With 400 lit pixels, 400 / 40 allows 10 to differ.
    const int lit = GpuSkinTest::Count(cpu);
    // Two blank images would match perfectly, so the reference must show something before a small
    // difference means anything.
    EXPECT_GT(lit, 150) << what << ": the soldier fills part of the frame";
    EXPECT_LE(GpuSkinTest::Differing(gpu, cpu), std::max(3, lit / 40)) << what;
}

TEST_F(GpuSkinTest, TheGpuSilhouetteMatchesCpuSkinningAtSeveralFrames) {
    MakeCamera();
    GpuSkinPlayerBehaviour& model = GpuSoldier("gpu");
    GpuSkinPlayer& player = *model.Player();
    struct Case {
        const char* clip;
        int frame;
    };
    const Case cases[] = {{"idle", 0}, {"walk", 7}, {"walk", 22}, {"attack", 12}, {"attack", 23}};
    std::vector<bool> previous;
    for (const Case& c : cases) {
        const std::string name = fmt::format("{} frame {}", c.clip, c.frame);
        // The previous round left the model inactive for the CPU picture, so it has to come back
        // before it is posed and drawn again.
        model.object()->SetActive(true);
        ShowFrame(player, c.clip, c.frame);
        EXPECT_EQ(player.GetFrameIndex(), c.frame) << name;
        const std::vector<bool> gpu = Silhouette();
        Save(fmt::format("gpuskin_{}_{}_gpu", c.clip, c.frame));
        // A silhouette doesn't tell one object from another. The GPU model must be hidden here, or
        // it would cover for errors in the CPU picture.
        model.object()->SetActive(false);

        // Clips run at 30 frames a second and this helper takes seconds, so walk frame 22 becomes
        // about 0.733 s. The cast keeps the division from truncating to 0.
        Ref<SceneObject> cpuModel = CpuSoldier(c.clip, float(c.frame) / 30);
        const std::vector<bool> cpu = Silhouette();
        Save(fmt::format("gpuskin_{}_{}_cpu", c.clip, c.frame));
        // Destroyed at once, so that the next round's GPU silhouette doesn't contain this soldier
        // too.
        SceneObject::DestroyImmediate(cpuModel.get());
        ExpectSameSilhouette(gpu, cpu, name);
        // If both ways of skinning were stuck in one pose they would still agree with each other.
        // Comparing neighbouring cases rules that out; the first case has no neighbour.
        if (!previous.empty()) {
            EXPECT_GT(Differing(gpu, previous), 10) << name << " shows a pose of its own";
        }
        previous = gpu;
    }
}

TEST_F(GpuSkinTest, MidFadeTheGpuBlendsTheTwoPosesAsCpuSkinnedMeshesMixed) {
    MakeCamera();
    GpuSkinPlayerBehaviour& model = GpuSoldier("gpu");
    GpuSkinPlayer& player = *model.Player();
    ShowFrame(player, "walk", 6);
    // An update shows the time gathered before it and then adds its own step. That is why the 0.2
    // s below appears in none of the expected values: attack stands at 0.5 * 30 = frame 15, walk
    // at 6 + 15 = frame 21, and the fade at 0.5 / 1.0 = 0.5.
    player.CrossFade("attack", 1.0f);
    player.Update(0.5f);  // Shows attack's first frame, the fade just begun.
    player.Update(0.2f);  // Half way through the fade.
    EXPECT_EQ(player.GetCurrentMaterial(),
              int(GpuSkinPlayerResources::MaterialState::RootOff_BlendOn_CrossFadeRootOff));
    // These are the renderer's own values for the shader, read back so that the CPU reference
    // further down is built from the frames and weight really in use.
    Engine::MaterialPropertyBlock block;
    model.GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    const Engine::Vector4 current = block.GetVector("_GpuSkin_FrameIndex_PixelSegmentation");
    const Engine::Vector4 fade = block.GetVector("_GpuSkin_FrameIndex_PixelSegmentation_Blend_CrossFade");
    EXPECT_EQ(current.x, 15) << "attack at 0.5 s";
    EXPECT_EQ(current.y, float(Baked().anim->FindClip("attack")->pixelSegmentation));
    EXPECT_EQ(fade.x, 21) << "walk went on for 0.5 s from frame 6";
    EXPECT_FLOAT_EQ(fade.z, 0.5f);
    const std::vector<bool> gpu = Silhouette();
    Save("gpuskin_fade_gpu");
    model.object()->SetActive(false);

    // The same mix on the CPU: each pose skinned by the engine, the vertices mixed half and half.
    auto bake = [&](const char* clip, float frame) {
        Ref<SceneObject> posed = CpuSoldier(clip, frame / 30);
        auto mesh = MakeRef<Engine::Mesh>();
        // The pose is copied into a separate mesh, which is why the soldier can be destroyed
        // before the mesh is returned.
        posed->GetComponentInChildren<Engine::SkinnedMeshRenderer>()->BakeMesh(*mesh);
        SceneObject::DestroyImmediate(posed.get());
        return mesh;
    };
    Ref<Engine::Mesh> from = bake("walk", fade.x), to = bake("attack", current.x);
    std::vector<Engine::Vector3> mixed;
    // Mixing by index relies on both bakes coming from the same soldier, with equal vertex counts
    // and order. The weight counts towards attack: 0 would be pure walk, 1 pure attack.
    for (int v = 0; v < from->vertexCount(); ++v)
        mixed.push_back(Engine::Vector3::Lerp(from->vertices()[v], to->vertices()[v], fade.z));
    // The attack mesh is reused for its triangles and only its positions change. This must wait
    // until the loop has finished reading them.
    to->SetVertices(mixed);
    Ref<SceneObject> reference = SceneObject::Create("cpu");
    reference->AddComponent<Engine::MeshFilter>()->SetSharedMesh(to.get());
    auto white = MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    white->SetColor(Engine::Color(1, 1, 1, 1));
    auto* renderer = reference->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterials({white.get(), white.get(), white.get()});
    const std::vector<bool> cpu = Silhouette();
    Save("gpuskin_fade_cpu");
    ExpectSameSilhouette(gpu, cpu, "mid-fade");

    // The fade ends in the variant without blending.
    player.Update(0.6f);
    // The update before this one still shows the fade at 0.7 s and then brings the total to 1.3 s.
    // Only this one sees a time past the 1 s fade, so the variant is checked after it.
    player.Update(0.05f);
    EXPECT_EQ(player.GetCurrentMaterial(), int(GpuSkinPlayerResources::MaterialState::RootOff_BlendOff));
}

TEST_F(GpuSkinTest, TwoModelsThatShareMaterialsShowDifferentPoses) {
    MakeCamera(0, 2.0f);
    GpuSkinPlayerBehaviour& left = GpuSoldier("left", {-0.8f, 0, 0});
    GpuSkinPlayerBehaviour& right = GpuSoldier("right", {0.8f, 0, 0});
    ASSERT_EQ(left.resources(), right.resources()) << "one set of resources per animation";
    EXPECT_EQ(left.GetComponent<Engine::MeshRenderer>()->sharedMaterial(),
              right.GetComponent<Engine::MeshRenderer>()->sharedMaterial());
    EXPECT_EQ(left.resources()->mtrls.size(), 6u);
    ShowFrame(*left.Player(), "idle", 0);
    ShowFrame(*right.Player(), "attack", 12);
    // Checked again once the poses differ: the material is still the same object, so the
    // difference must come from values kept per renderer.
    EXPECT_EQ(left.GetComponent<Engine::MeshRenderer>()->sharedMaterial(),
              right.GetComponent<Engine::MeshRenderer>()->sharedMaterial());
    const std::vector<bool> both = Silhouette();
    Save("gpuskin_two_models");
    // The right one raises its sword above its head; the left one's arms hang.
    auto litAbove = [&](int x0, int x1, int y0) {
        int count = 0;
        // Pixels are stored row by row and a larger y is higher in the picture. The x range
        // excludes x1, so the two halves share no column.
        for (int y = y0; y < size; ++y)
            for (int x = x0; x < x1; ++x) count += both[std::size_t(y * size + x)];
        return count;
    };
    // Multiplying first keeps the integer division from giving 0. By the figures beside it, 48/64
    // of 4 m is 3 m, which puts this row at 2.1 m, a little over the 1.95 m mark.
    const int headTop = size * 48 / 64;  // 1.95 m of 4 m from -0.9 m.
    EXPECT_EQ(litAbove(0, size / 2, headTop), 0);
    EXPECT_GT(litAbove(size / 2, size, headTop), 2);
}

TEST_F(GpuSkinTest, AJointFollowsItsBone) {
    GpuSkinPlayerBehaviour& model = GpuSoldier("gpu", {2, 0, 1});
    GpuSkinPlayer& player = *model.Player();
    ASSERT_NE(player.Joints(), nullptr);
    ASSERT_EQ(player.Joints()->Count(), 1);
    GpuSkinPlayerJoint& joint = *player.Joints()->items[0];
    EXPECT_EQ(joint.object()->name(), "hand.R");
    // The joint hangs directly under the model and not under a chain of bones, so it moves with
    // the hand only because the player places it.
    EXPECT_EQ(joint.transform()->parent(), &model.object()->transform());
    for (const int frame : {0, 12, 20}) {
        ShowFrame(player, "attack", frame);
        Ref<SceneObject> cpu = CpuSoldier("attack", float(frame) / 30);
        const Engine::Vector3 expected =
            cpu->transform().Find("hips/spine/chest/upperarm.R/forearm.R/hand.R")->position();
        // The GPU model was placed at (2, 0, 1); taking that off makes its joint comparable with
        // the hand of the CPU soldier.
        const Engine::Vector3 got = joint.transform()->position() - Engine::Vector3(2, 0, 1);
        EXPECT_LT(Engine::Vector3::Distance(got, expected), 1e-3f) << frame;
        SceneObject::DestroyImmediate(cpu.get());
    }
    // A joint object destroyed by a script drops out of the list without error.
    SceneObject::DestroyImmediate(joint.object());
    // The list is looked at after another frame has been shown with the joint gone. The reference
    // taken above must not be used from here on.
    ShowFrame(player, "attack", 5);
    EXPECT_EQ(player.Joints()->Count(), 0);
}

TEST_F(GpuSkinTest, AFrameEventReachesLua) {
    GpuSkinPlayerBehaviour& model = GpuSoldier("marcher");
    model.PlayAni(1);  // walk: footsteps on frames 0 and 15.
    Engine::LuaVM vm;
    // The listener is added before the first engine step, or the event on frame 0 would be missed.
    // The names without "local" are globals, so later calls on the same VM can still read them.
    vm.DoString(R"(
        steps = {}
        local model = Engine.SceneObject.Find("marcher"):GetComponent(Client.GpuSkinPlayerBehaviour)
        model.Player.onAnimEvent:Add(function(player, id) steps[#steps + 1] = id end)
        playing = model.Player.PlayingClipName
        variant = model.Player.res:GetMaterial(Client.GpuSkinPlayerResources.MaterialState.RootOff_BlendOff).name
    )");
    // Twenty steps pass frame 15 but stop short of a second lap, which would report frame 0 again
    // and raise the count.
    for (int i = 0; i < 20; ++i) Engine::Player::Step(1.0f / 30);
    // Two index bases meet here: the Lua table "steps" starts at 1, while "clips" keeps the C++
    // base of 0, so clips[1] is walk, the clip PlayAni(1) started.
    const std::vector<Engine::Value> results = vm.DoString(
        "return #steps, steps[1] == Engine.Animator.StringToHash('Footstep'), playing, "
        "Engine.SceneObject.Find('marcher'):GetComponent(Client.GpuSkinPlayerBehaviour).Animation.clips[1].name");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].AsInt32(), 2) << "the steps on frames 0 and 15";
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_EQ(results[2].AsText(), "walk");
    EXPECT_EQ(results[3].AsText(), "walk");
    EXPECT_EQ(vm.DoString("return variant")[0].AsText(), "ROOTOFF_BLENDOFF");
}

TEST_F(GpuSkinTest, ScriptsDriveTheModelThroughItsComponentAndPlayer) {
    GpuSoldier("scripted");
    Engine::LuaVM vm;
    // Clip numbers are 0 idle, 1 walk and 2 attack. Speed belongs to a clip and can be set by
    // number or by name; it goes back to 1 before the attack is run to its end. The short update
    // after the long one lets the player act on the full second gathered.
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local model = Engine.SceneObject.Find("scripted"):GetComponent(Client.GpuSkinPlayerBehaviour)
        local player = model.Player
        model:PlayAniWithIdle(2, 0)
        local attacking = player.PlayingClipName
        model:SetSpeed(2, 0)
        player:Update(0.5)
        local frozen = player:GetFrameIndex()
        player:SetSpeed(player.PlayingClipName, 1)
        player:Update(1.0)
        player:Update(0.1)
        local after = player.PlayingClipName
        player:CrossFade("walk", 0.25)
        player.NormalizedTime = 0.5
        local anim = model.Animation
        return attacking, frozen, after, player.PlayingClipName, player.NormalizedTime > 0.4,
               Client.GpuSkinUtil.BoneHierarchyPath(anim, 10), anim.clips.Count,
               Client.GpuSkinUtil.FrameIndexToNormalizedTime(anim.clips[1], 29), player.WrapMode == Client.GpuSkinWrapMode.Loop
    )");
    ASSERT_EQ(results.size(), 9u);
    EXPECT_EQ(results[0].AsText(), "attack");
    EXPECT_EQ(results[1].AsInt32(), 0) << "speed 0 holds the clip";
    EXPECT_EQ(results[2].AsText(), "idle") << "idle follows the attack";
    // No update follows the CrossFade call, so the playing name already changes when the fade is
    // asked for, not when it ends.
    EXPECT_EQ(results[3].AsText(), "walk");
    EXPECT_TRUE(results[4].AsBool());
    EXPECT_EQ(results[5].AsText(), "hips/spine/chest/upperarm.R/forearm.R/hand.R");
    EXPECT_EQ(results[6].AsInt32(), 3);
    EXPECT_EQ(results[7].AsDouble(), 1.0);
    EXPECT_TRUE(results[8].AsBool());
}

TEST_F(GpuSkinTest, TheFarMeshSwapsInAndCulledModelsStop) {
    MakeCamera();
    auto far = MakeRef<Engine::Mesh>();
    const Engine::CombineInstance whole[] = {{Baked().mesh.get(), 0, Engine::Matrix4x4::identity}};
    // The far mesh has the same shape as the near one but is an object of its own, so comparing
    // pointers is enough to tell which is in use.
    far->CombineMeshes(whole, true, false);
    far->name = "far";
    // The distance bands belong to the animation: a copy keeps the shared asset as it was.
    auto anim = GpuSkinFile::Read(Baked().files.animation, "soldier.gpuskin");
    anim->guid = "with far mesh";
    // One distance pairs with one mesh: at 20 m the model is beyond 8 and takes the far mesh, at 2
    // m it keeps the mesh given to Init.
    anim->lodDistances->items = {8};
    anim->lodMeshes->items = {far};
    Ref<SceneObject> object = SceneObject::Create("far soldier");
    object->transform().SetPosition({0, 0, 20});
    auto* model = object->AddComponent<GpuSkinPlayerBehaviour>();
    model->cullingMode = GpuSkinCullingMode::CullCompletely;
    auto material = GpuMaterial();
    model->Init(anim.get(), Baked().mesh.get(), material.get(), Baked().texture.get());
    GpuSkinPlayer& player = *model->Player();
    auto* filter = object->GetComponent<Engine::MeshFilter>();
    auto frames = [](int count) {
        for (int i = 0; i < count; ++i) Engine::Player::Step(1.0f / 30);
    };
    frames(3);
    EXPECT_EQ(filter->sharedMesh(), far.get()) << "20 m away";
    EXPECT_TRUE(player.Visible());
    object->transform().SetPosition({0, 0, 2});
    frames(3);
    EXPECT_EQ(filter->sharedMesh(), Baked().mesh.get()) << "2 m away";

    // Out of view a model culled completely keeps its frame, its joints and its place.
    model->PlayAni(1);
    frames(2);
    object->transform().SetPosition({30, 0, 2});
    // The steps let the player notice that it has left the view. Only then are the frame and the
    // hand recorded, as they may still move before that.
    frames(3);
    EXPECT_FALSE(player.Visible());
    Engine::MaterialPropertyBlock block;
    object->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    const float shown = block.GetVector("_GpuSkin_FrameIndex_PixelSegmentation").x;
    const Engine::Vector3 hand = player.Joints()->items[0]->transform()->localPosition();
    frames(10);
    // The block holds what the renderer had at the last fetch, so it is fetched again before each
    // comparison; otherwise the old value would be compared with itself.
    object->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector("_GpuSkin_FrameIndex_PixelSegmentation").x, shown);
    EXPECT_EQ(player.Joints()->items[0]->transform()->localPosition(), hand);
    // Back in view it moves on.
    object->transform().SetPosition({0, 0, 2});
    frames(6);
    EXPECT_TRUE(player.Visible());
    object->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    // Walk has more than 22 frames, so six steps can't carry it round to the same frame and make a
    // moving model look still.
    EXPECT_NE(block.GetVector("_GpuSkin_FrameIndex_PixelSegmentation").x, shown);
}

}  // namespace
}  // namespace GameFrameWork::Testing
