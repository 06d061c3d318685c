/*
 * Checks how a crowd is set up from its bone texture, material and mesh, and how it then turns a
 * clock into one texel index per instance. The instance lists run parallel, so adding, removing
 * and destroying models must keep their slots in step. Most of the tests advance the player by
 * whole clip frames and compare the indices; one renders and finds the same frame again in the
 * pixels. Others follow a bone from the texture to an attached object and drive the crowd from a
 * script.
 */
#include "client/render/crowd/gpu_instancing_sync_bone_pos.h"
#include "client/render/crowd/gpu_instancing_test.h"
#include "engine/base/error.h"
#include "engine/script/lua_vm.h"
#include "tests/client/render/crowd/crowd_fixture.h"

namespace GameFrameWork::Testing {
namespace {

TEST(GpuInstancingTexture, TheSideIsTheLeastPowerOfTwoThatHoldsTheTexels) {
    struct Case {
        std::int64_t texels;
        int side;
    };
    // 4096 is exactly 64 x 64, and one texel more needs the next power of two. 12500 lies between
    // 64 x 64 and 128 x 128 = 16384. Zero texels still give a side of 1.
    for (const Case c : {Case{1, 1}, Case{4096, 64}, Case{4097, 128}, Case{12500, 128}, Case{0, 1}})
        EXPECT_EQ(GpuInstancingPlay::SideFor(c.texels), c.side) << c.texels;
}

TEST_F(CrowdTest, AShortFileIsZeroPaddedAndGivesItsCounts) {
    // Two and a half texels: too short for its 2×2 texture, which the upload used to read past.
    Ref<Engine::TextAsset> full = BoneFile(20, 30, [](int, int) { return Engine::Matrix4x4::identity; });
    const Engine::Bytes& bytes = full->bytes();
    // At 8 bytes a texel, 20 bytes keep the whole header, so both counts survive though the
    // matrices are cut off.
    auto shortFile = MakeRef<Engine::TextAsset>("short", Engine::Bytes(bytes.begin(), bytes.begin() + 20));
    GpuInstancingPlay& crowd = Crowd(shortFile);
    ASSERT_TRUE(crowd.inited);
    // Two and a half texels round up to three, and a 2 x 2 texture is the least that holds them.
    EXPECT_EQ(crowd.tex_ani_side_length_, 2);
    EXPECT_EQ(crowd.bone_count, 20);
    EXPECT_EQ(crowd.frame_count, 30);
    ASSERT_EQ(crowd.GetArrayPixelsColor().size(), 4u);
    // Texel 3 would start at byte 24, past the end of the file, so it must be padding.
    EXPECT_EQ(crowd.GetArrayPixelsColor()[3].r, 0);
}

TEST_F(CrowdTest, SetUpWaitsForAllThreeAssetsInAnyOrderAndCallsBackOnce) {
    Ref<SceneObject> object = SceneObject::Create("GPUInstancing");
    auto* crowd = object->AddComponent<GpuInstancingPlay>();
    int calls = 0;
    crowd->loadFinishCallback = [&](Engine::Value) { ++calls; };
    // The handlers are called by hand, with the texture first, to show that none of them relies on
    // another having run.
    crowd->OnTextureFileLoaded(RisingFile(45));
    crowd->OnMaterialLoaded(nullptr);  // Missing: the crowd waits.
    crowd->OnMeshLoaded(Quad());
    Engine::Player::Step(0.02f);
    EXPECT_FALSE(crowd->inited);
    // The clip length is -1 until the crowd is set up.
    EXPECT_EQ(crowd->GetModelAniTime(), -1);
    EXPECT_EQ(calls, 0);
    crowd->OnMaterialLoaded(CrowdMaterial());
    EXPECT_TRUE(crowd->inited);
    // Several steps, because a callback that fired on each one would also have been seen once
    // after the first.
    for (int i = 0; i < 3; ++i) Engine::Player::Step(0.02f);
    EXPECT_EQ(calls, 1);
    // 45 frames at 30 a second.
    EXPECT_EQ(crowd->GetModelAniTime(), 1.5);
    EXPECT_EQ(crowd->GetBindPosesInverse().size(), 2u);
}

TEST_F(CrowdTest, PlayCountsSpeedsAndTexelIndices) {
    GpuInstancingPlay& crowd = Crowd(BoneFile(20, 30, [](int, int) { return Engine::Matrix4x4::identity; }));
    Engine::Transform& twice = Model("twice", {});
    Engine::Transform& slow = Model("slow", {});
    Engine::Transform& backwards = Model("backwards", {});
    // The arguments after the model are its play count, where -1 loops without end, and its speed.
    crowd.AddModel(&twice, 2, 1);
    crowd.AddModel(&slow, -1, 0.5f);
    crowd.AddModel(&backwards, -1, -1);
    crowd.AddModel(&twice, 2, 1);  // Already an instance: nothing is added.
    ASSERT_EQ(crowd.total_count, 3);

    crowd.lst_ani_matrix_index_offset[0] = 7.6f;
    Engine::Player::Step(0.001f);
    // The fraction is dropped: offset 7.6 shows frame 7, which starts after 20 bones x 7 frames x
    // 4 texels plus the header, at 561.
    EXPECT_EQ(crowd.lst_ani_matrix_index[0], 20 * 7 * 4 + 1);
    crowd.lst_ani_matrix_index_offset[0] = 0;

    StepFrames(crowd, 10);
    EXPECT_NEAR(crowd.lst_ani_matrix_index_offset[1], 5, 1e-4) << "half a frame per clock frame";
    // Ten frames back from 0 would be -10, which wraps to about 20 in a clip of 30.
    const float back = crowd.lst_ani_matrix_index_offset[2];
    EXPECT_GE(back, 0) << "a negative speed wraps into the clip";
    EXPECT_LT(back, 30);
    EXPECT_GT(crowd.lst_ani_matrix_index[2], 0);

    // 35 clock frames in all: past the first end at 30, short of the second at 60. The next 40
    // make 75, which uses up both passes.
    StepFrames(crowd, 25);
    EXPECT_EQ(crowd.lst_play_times[0], 1) << "one pass done";
    EXPECT_FALSE(crowd.IsFinish(&twice));
    StepFrames(crowd, 40);
    EXPECT_EQ(crowd.lst_play_times[0], 0);
    EXPECT_TRUE(crowd.IsFinish(&twice));
    EXPECT_EQ(crowd.lst_ani_matrix_index_offset[0], 29) << "the last frame is held";
    StepFrames(crowd, 5);
    // Held at 2321, the start of frame 29, however long the clock runs on.
    EXPECT_EQ(crowd.lst_ani_matrix_index[0], 20 * 29 * 4 + 1);

    crowd.SetModelPlayTimes(&slow, 0);
    Engine::Player::Step(0.001f);
    EXPECT_EQ(crowd.lst_ani_matrix_index_offset[1], 29) << "a play count of 0 freezes on the last frame";
    // A transform that is not in the crowd is answered with false rather than an error.
    EXPECT_FALSE(crowd.IsFinish(crowd.transform())) << "not an instance";

    // A second set-up restarts the clock: no instance may step backwards into negative texels.
    crowd.InitAssets(crowd.textAsset.get(), crowd.material.get(), crowd.mesh.get());
    StepFrames(crowd, 2);
    for (std::int32_t index : crowd.lst_ani_matrix_index) EXPECT_GT(index, 0);

    // A script's count beyond the instances draws only those there are.
    crowd.total_count = 50;
    Engine::Player::Step(0.001f);
    EXPECT_EQ(crowd.total_count, 3);

    // Destroying a model does not go through the crowd; the next step finds it gone and closes the
    // gap, so "backwards" moves from slot 2 to slot 1.
    SceneObject::DestroyImmediate(slow.object());
    Engine::Player::Step(0.001f);
    EXPECT_EQ(crowd.total_count, 2);
    EXPECT_EQ(crowd.lst_transforms[1].get(), &backwards);
    // There is no slot 5, so this must change nothing; the count of 1 below comes from the next
    // call alone.
    crowd.RemoveModelByIndex(5);
    crowd.RemoveModel(&twice);
    EXPECT_EQ(crowd.total_count, 1);

    // The read-out counts every crowd's instances.
    GpuInstancingPlay& other = Crowd();
    // "twice" has just left the first crowd, so it counts once: one instance there and two here
    // make 3.
    other.AddModel(&twice);
    other.AddModel(&Model("third", {}));
    auto* readOut = SceneObject::Create("read-out")->AddComponent<GpuInstancingTest>();
    Engine::Player::Step(0.001f);
    EXPECT_EQ(readOut->instanceCount, 3);
}

TEST_F(CrowdTest, InstancesShowTheirOwnFramesInOneDrawAndAFadedOneIsDim) {
    MakeCamera();
    GpuInstancingPlay& crowd = Crowd();
    crowd.isVolume = true;
    Engine::Transform* models[] = {&Model("still", {-0.6f, -0.5f, 0}), &Model("walker", {0, -0.5f, 0}),
                                   &Model("runner", {0.6f, -0.5f, 0})};
    // Speeds 0, 1 and 2 make the three differ after 12 clock frames, at about frames 0, 12 and 24,
    // so a draw that gave them one shared frame would fail.
    crowd.AddModel(models[0], -1, 0);
    crowd.AddModel(models[1], -1, 1);
    crowd.AddModel(models[2], -1, 2);
    crowd.SetModelXiaoSanValue(models[0], 0.3f);
    StepFrames(crowd, 12);
    const std::int64_t draws = Engine::Graphics::counters().draws;
    Engine::Camera::RenderAll();
    EXPECT_EQ(Engine::Graphics::counters().draws - draws, 1) << "one draw for the crowd";
    EXPECT_EQ(crowd.drawnLastFrame(), 3);
    const Engine::Gpu::Image frame = context->ReadBackBuffer();
    std::filesystem::create_directories("build/test-output");
    frame.WritePng("build/test-output/crowd_frames.png");

    // The view is two metres across and high, from -1 to 1, so a metre covers half the image.
    const float pixelsPerMetre = size / 2.0f;
    for (int i = 0; i < 3; ++i) {
        const int column = int((models[i]->position().x + 1) * pixelsPerMetre);
        // The frame shown is the one the texel index names; the quad's lowest lit row follows it.
        const int shown = (crowd.lst_ani_matrix_index[std::size_t(i)] - 1) / (4 * crowd.bone_count);
        // The quad's lower edge starts 0.15 below the model's origin and climbs by the same amount
        // with each frame.
        const float bottom = models[i]->position().y - 0.15f + rise * float(shown);
        int lowest = -1, brightest = 0;
        for (int y = 0; y < size; ++y) {
            const int value = frame.Pixel(column, y)[0];
            // Rows count up from the bottom, so the first lit one is the lower edge. The threshold
            // of 8 is low enough to catch the faded instance, which must stay under 40.
            if (value > 8 && lowest < 0) lowest = y;
            brightest = std::max(brightest, value);
        }
        EXPECT_NEAR(lowest, (bottom + 1) * pixelsPerMetre, 1.5) << "instance " << i << " at frame " << shown;
        if (i == 0) {
            EXPECT_EQ(shown, 0);
            EXPECT_LT(brightest, 40) << "faded";
        } else {
            EXPECT_GT(brightest, 50) << "opaque";
        }
    }
    EXPECT_GT(crowd.lst_ani_matrix_index[2], crowd.lst_ani_matrix_index[1]);
}

TEST_F(CrowdTest, AWeaponFollowsItsBoneAndUnknownBonesAreRefused) {
    GpuInstancingPlay& crowd = Crowd();
    // Covers the reader's cases: a name with a space in it, a line without a number, which is
    // passed over, a repeated name, and an index beyond the texture.
    crowd.OnBonesLoaded(MakeRef<Engine::TextAsset>(
        "bones", Engine::ToBytes(std::string_view("0 hips\r\nunnumbered\r\n1 right hand\r\n7 hips\r\n"
                                                  "9 broken bone"))));
    ASSERT_TRUE(crowd.dictBoneName);
    EXPECT_EQ(*crowd.dictBoneName->map.Find("hips"), 7) << "the later line wins";
    EXPECT_EQ(*crowd.dictBoneName->map.Find("right hand"), 1);
    // Undoes the repeat, since this texture has only bones 0 and 1.
    crowd.dictBoneName->map.Set("hips", 0);

    Engine::Transform& soldier = Model("soldier", {});
    auto* sync = soldier.object()->AddComponent<GpuInstancingSyncBonePos>();
    crowd.AddModel(&soldier);
    EXPECT_EQ(sync->gpuInstancingPlay.get(), &crowd) << "bound at once after set-up";
    Engine::Transform* sword = sync->AddBoneByName("right hand");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sync->AddBoneByName("tail"), nullptr);
    Engine::Transform* stray = sync->AddBoneByName("broken bone");  // Bone 9 of a two-bone texture.
    ASSERT_NE(stray, nullptr);
    StepFrames(crowd, 8);
    const int shown = sync->ani_idx_;
    EXPECT_GT(shown, 0);
    // The attached object takes the height of its bone in the frame being shown, so the expected
    // value comes from the component's own frame index.
    EXPECT_NEAR(sword->localPosition().y, rise * float(shown), 2e-3);
    EXPECT_EQ(stray->localPosition().y, 0) << "an index the texture lacks places nothing";
    sync->RemoveBoneByName("right hand");
    // "right hand" and "broken bone" were listed and one is removed. The refused "tail" must have
    // left no entry, or two would remain.
    EXPECT_EQ(sync->listBoneName.size(), 1u);

    // A bad index ends the reading; the lines before it stay.
    auto bad = MakeRef<Engine::TextAsset>("bad", Engine::ToBytes(std::string_view("2 spine\r\nx head")));
    EXPECT_THROW(crowd.InitBones(bad.get()), Engine::Error);
    EXPECT_EQ(*crowd.dictBoneName->map.Find("spine"), 2);

    // The last four values are the translation, which may be anything. The second matrix has an x
    // axis of length 2 and is turned down for its scale.
    EXPECT_TRUE(GpuInstancingSyncBonePos::IsValidTRS_Fast({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1}));
    EXPECT_FALSE(GpuInstancingSyncBonePos::IsValidTRS_Fast({2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(CrowdTest, ScriptsAddAndSteerInstances) {
    GpuInstancingPlay& crowd = Crowd();
    Model("lua soldier", {});
    Engine::LuaVM vm;
    // No step runs between the calls, so a play count of 0 must make IsFinish true by itself,
    // without waiting for the clock.
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local crowd = Engine.SceneObject.Find("GPUInstancing"):GetComponent(Client.GpuInstancingPlay)
        local soldier = Engine.SceneObject.Find("lua soldier").transform
        crowd:AddModel(soldier)
        crowd:SetModelRimValue(soldier, 0.5)
        crowd:SetModelPlayTimes(soldier, 0)
        return crowd.total_count, crowd:IsFinish(soldier), crowd.frame_count, crowd:GetModelAniTime()
    )");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].AsInt32(), 1);
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_EQ(results[2].AsInt32(), 30);
    EXPECT_EQ(crowd.lst_rim_value[0], 0.5f);
}

}  // namespace
}  // namespace GameFrameWork::Testing
