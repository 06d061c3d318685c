/*
 * Tests the GPU-skin player mostly on a small hand-made animation whose lengths and event frames
 * give exact results, and near the end on the baked soldier. A behaviour's Init creates its
 * player; Play chooses a clip, and each Update moves the clock, derives the frame, raises that
 * frame's events, applies root motion and moves on to a queued clip. Tests call Update with steps
 * of their own, so no real time is involved. Behaviours of one animation share materials and
 * texture until the last is destroyed. Tests address clips by their position in SmallAnimation, so
 * its order matters.
 */
#include <limits>

#include "client/render/gpuskin/gpu_skin_lists.h"
#include "client/render/gpuskin/gpu_skin_util.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_file.h"
#include "tests/client/render/gpuskin/gpu_skin_fixture.h"

namespace GameFrameWork::Testing {
namespace {

// Builds a clip with one identity matrix per frame, which suits the single bone of SmallAnimation.
// Each event pair is a frame index followed by an event id.
Ref<GpuSkinClip> MakeClip(const std::string& name, float length, int fps, GpuSkinWrapMode wrap,
                          std::vector<std::pair<int, int>> events = {}) {
    auto clip = MakeRef<GpuSkinClip>();
    clip->name = name;
    clip->length = length;
    clip->fps = fps;
    clip->wrapMode = wrap;
    // A clip of 0.51 s at 30 frames per second has 15 frames, the fraction of 15.3 being dropped.
    // One of 0.01 s has no whole frame, and the lower limit of 1 still gives the player something
    // to show.
    for (int f = 0; f < std::max(1, clip->FrameCount()); ++f) {
        auto frame = MakeRef<GpuSkinFrame>();
        frame->matrices->items = {Engine::Matrix4x4::identity};
        clip->frames->items.push_back(frame);
    }
    for (auto [frame, id] : events) {
        auto event = MakeRef<GpuSkinAnimEvent>();
        event->frameIndex = frame, event->eventId = id;
        clip->events->items.push_back(event);
    }
    return clip;
}

/// One bone; clips "loop" (1 s), "once" (0.51 s: 15 frames, events on frames 0 and 14), "short" (under a frame),
/// "walk" and "run".
Ref<GpuSkinAnimation> SmallAnimation() {
    auto anim = MakeRef<GpuSkinAnimation>();
    anim->guid = "small";
    anim->name = "small";
    anim->bones->items = {MakeRef<GpuSkinBone>()};
    anim->textureWidth = 4, anim->textureHeight = 4;
    // The position is what PlayAni and SetQueue take: loop is 0, once 1, short 2, walk 3 and run
    // 4. A clip added in the middle would shift the indices used by the tests.
    anim->clips->items = {MakeClip("loop", 1.0f, 30, GpuSkinWrapMode::Loop),
                          MakeClip("once", 0.51f, 30, GpuSkinWrapMode::Once, {{0, 100}, {14, 114}}),
                          MakeClip("short", 0.01f, 30, GpuSkinWrapMode::Once, {{0, 7}}),
                          MakeClip("walk", 1.0f, 30, GpuSkinWrapMode::Loop),
                          MakeClip("run", 0.5f, 30, GpuSkinWrapMode::Once)};
    return anim;
}

class GpuSkinPlayerTest : public GpuSkinTest {
protected:
    GpuSkinPlayerBehaviour& Model(GpuSkinAnimation* anim, const std::string& name = "model") {
        Ref<SceneObject> object = SceneObject::Create(name);
        auto* model = object->AddComponent<GpuSkinPlayerBehaviour>();
        // Models made here share the fixture's material and raw data; the animation is the
        // caller's and has to outlive the use of the pointer.
        model->Init(anim, Baked().mesh.get(), material.get(), raw.get());
        return *model;
    }
    // Members of this class are initialised after the base fixture is constructed, so the GL
    // context already exists when the material is made.
    Ref<Engine::Material> material = GpuMaterial();
    // Matches the animation's 4 x 4 texture at 8 bytes per texel.
    Ref<Engine::TextAsset> raw = MakeRef<Engine::TextAsset>("raw", Engine::Bytes(16 * 8, 0));
};

TEST_F(GpuSkinPlayerTest, FramesFollowTheClockWithoutLeavingTheClip) {
    struct Case {
        float length;
        int fps;
        GpuSkinWrapMode wrap;
        float time;
        int frame;
    };
    // Each time is written straight into the clock. Looping at 2.5 s leaves 0.5 s, and 0.5 * 30 is
    // frame 15. For the clip of 0.51 s, 0.505 * 30 is 15.15, one past the last index, and has to
    // be held at 14.
    const Case cases[] = {
        {1.0f, 30, GpuSkinWrapMode::Loop, 2.5f, 15},     // wraps
        {1.0f, 30, GpuSkinWrapMode::Loop, 1.0f, 29},     // exactly the length: the last frame
        {1.0f, 30, GpuSkinWrapMode::Loop, -0.5f, 0},     // played backwards
        {0.51f, 30, GpuSkinWrapMode::Once, 0.505f, 14},  // just before the end: the last frame, not frame 0
        {0.51f, 30, GpuSkinWrapMode::Once, 0.51f, 14},
        {0.01f, 30, GpuSkinWrapMode::Once, 0.005f, 0},  // shorter than a frame
        {0.01f, 30, GpuSkinWrapMode::Loop, 3.0f, 0},
        {0.5f, 30, GpuSkinWrapMode::Once, -2.0f, 0},
    };
    auto anim = SmallAnimation();
    GpuSkinPlayer& player = *Model(anim.get()).Player();
    for (const Case& c : cases) {
        Ref<GpuSkinClip> clip = MakeClip("case", c.length, c.fps, c.wrap);
        // The clip joins the animation just for this case, so that Play finds it by name, and is
        // removed at the end so the next case's clip of the same name is found instead.
        anim->clips->items.push_back(clip);
        // Play leaves a looping clip that is already running alone; stopping first makes every
        // case start afresh.
        player.Stop();
        player.Play("case", 0);
        (c.wrap == GpuSkinWrapMode::Loop ? player.mResTime : player.time) = c.time;
        EXPECT_EQ(player.GetFrameIndex(), c.frame) << c.length << " s at " << c.time;
        const float normalized = player.NormalizedTime();
        // Clock values below zero or beyond the length still have to give a share of the clip from
        // 0 to 1.
        EXPECT_TRUE(normalized >= 0 && normalized <= 1) << c.length << " s at " << c.time;
        player.Update(1.0f / 30);  // Draws a frame of the clip without reading outside it.
        anim->clips->items.pop_back();
    }
    // Frame arithmetic of the helpers.
    auto second = MakeClip("second", 1.0f, 30, GpuSkinWrapMode::Loop);
    auto half = MakeClip("half", 0.5f, 25, GpuSkinWrapMode::Loop);
    auto single = MakeClip("single", 0.01f, 30, GpuSkinWrapMode::Once);
    EXPECT_EQ(second->LastFrameIndex(), 29);
    // 0.5 s at 25 frames per second is 12.5, so 12 frames and a last index of 11.
    EXPECT_EQ(half->LastFrameIndex(), 11);
    // A normalised time outside 0 to 1 is held at the first or last frame, and a null clip gives
    // frame 0.
    EXPECT_EQ(GpuSkinUtil::NormalizeTimeToFrameIndex(second.get(), 1.5f), 29);
    EXPECT_EQ(GpuSkinUtil::NormalizeTimeToFrameIndex(second.get(), -0.2f), 0);
    EXPECT_EQ(GpuSkinUtil::NormalizeTimeToFrameIndex(nullptr, 0.5f), 0);
    // Index 40 lies beyond the last index of 29 and index -3 before the first, so they give the
    // ends of the range.
    EXPECT_FLOAT_EQ(GpuSkinUtil::FrameIndexToNormalizedTime(second.get(), 40), 1);
    EXPECT_FLOAT_EQ(GpuSkinUtil::FrameIndexToNormalizedTime(second.get(), -3), 0);
    // Dividing by the last index would be 0 / 0 for a clip of a single frame, so this case needs
    // its own result.
    EXPECT_FLOAT_EQ(GpuSkinUtil::FrameIndexToNormalizedTime(single.get(), 0), 0) << "a last index of 0";
}

TEST_F(GpuSkinPlayerTest, AClipPlayedOnceRestsOnItsLastFrameAndRaisesEachEventOnce) {
    auto anim = SmallAnimation();
    GpuSkinPlayer& player = *Model(anim.get()).Player();
    std::vector<int> events;
    player.onAnimEvent.Add(GpuSkinPlayer::OnAnimEvent([&](GpuSkinPlayer*, std::int32_t id) { events.push_back(id); }));
    player.Play("once", 0);
    // Forty steps of 1/60 s are about 0.67 s, past the end at 0.51 s. Steps are half a frame long,
    // so raising events per step rather than per new frame would repeat them.
    for (int i = 0; i < 40; ++i) player.Update(1.0f / 60);
    EXPECT_EQ(events, (std::vector<int>{100, 114}));
    EXPECT_EQ(player.GetFrameIndex(), 14);
    // Resting on the last frame still counts as playing; only the end-of-loop query tells that the
    // clip has run out.
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.IsTimeAtTheEndOfLoop());
    // Playing it again during its last frame starts it over.
    player.Play("once", 0);
    EXPECT_EQ(player.time, 0);
    player.Update(1.0f / 60);
    // Starting over forgets the frame last shown, so the event of frame 0 is raised again.
    EXPECT_EQ(events.back(), 100);

    // Backwards, and a clip shorter than a frame: frame 0, its event once.
    events.clear();
    player.SetSpeed("short", -1);
    player.Play("short", 0);
    // With speed -1 the clock runs below zero from the start. The frame stays at 0, and the event
    // is raised once, not in each of the five steps.
    for (int i = 0; i < 5; ++i) player.Update(1.0f / 30);
    EXPECT_EQ(player.GetFrameIndex(), 0);
    EXPECT_EQ(events, std::vector<int>{7});
    EXPECT_EQ(player.NormalizedTime(), 0);

    // A handler may destroy the model during the step that raises its event.
    player.onAnimEvent.Add(GpuSkinPlayer::OnAnimEvent(
        [&](GpuSkinPlayer* raising, std::int32_t) { SceneObject::DestroyImmediate(raising->go.get()); }));
    player.Play("once", 0);
    // The handler destroys the object that holds the player while Update is still running. This
    // extra reference keeps the player's memory valid until Update returns and for the check of
    // destroyed() after it.
    Ref<GpuSkinPlayer> kept(&player);
    kept->Update(1.0f / 60);
    EXPECT_TRUE(kept->destroyed());
}

TEST_F(GpuSkinPlayerTest, EventsOfTwoClipsAreRaisedAtTheirFramesAndListed) {
    auto anim = SmallAnimation();
    GpuSkinPlayer& player = *Model(anim.get()).Player();
    GpuSkinClip* once = anim->clips->items[1].get();
    GpuSkinClip* shortClip = anim->clips->items[2].get();
    std::vector<int> events;
    player.onAnimEvent.Add(GpuSkinPlayer::OnAnimEvent([&](GpuSkinPlayer*, std::int32_t id) { events.push_back(id); }));
    // Takes two clips with a frame each and raises the first clip's events before the second's:
    // 114 from frame 14 of once, then 7 from frame 0 of short.
    player.UpdateEvents(once, 14, shortClip, 0);
    player.UpdateEvents(once, 3, nullptr, 0);  // No event on that frame, and no second clip.
    EXPECT_EQ(events, (std::vector<int>{114, 7}));

    GpuSkinBetterList<Ref<GpuSkinAnimEvent>> list;
    // A leftover entry is put in first; the size of 2 afterwards shows that FillEvents replaces
    // the contents rather than appending to them.
    list.Add(MakeRef<GpuSkinAnimEvent>());
    GpuSkinPlayer::FillEvents(once, list);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list[0]->eventId, 100);
    EXPECT_EQ(list[1]->eventId, 114);
    // A null clip also clears the list, so a caller does not keep the events of an earlier clip.
    GpuSkinPlayer::FillEvents(nullptr, list);
    EXPECT_EQ(list.size, 0);
}

TEST_F(GpuSkinPlayerTest, StartsSpeedsAndQueues) {
    auto anim = SmallAnimation();
    GpuSkinPlayerBehaviour& model = Model(anim.get());
    GpuSkinPlayer& player = *model.Player();
    EXPECT_EQ(player.PlayingClipName(), "loop") << "the default clip starts with the component";

    // A running looping clip is not restarted; after Stop it is.
    player.Update(0.3f);
    // The clock is remembered because the following Play asks for a start at 0.5, which a running
    // loop has to ignore.
    const float clock = player.mResTime;
    player.Play("loop", 0.5f);
    EXPECT_EQ(player.mResTime, clock);
    player.Stop();
    player.Play("loop", 0.5f);
    // After Stop the same call takes effect; half of a clip of one second is 0.5 s.
    EXPECT_FLOAT_EQ(player.mResTime, 0.5f);
    EXPECT_TRUE(player.IsPlaying());

    // Speeds are stored per name and apply at once to the current clip.
    player.Play("walk", 0);
    player.SetSpeed("walk", 2);
    EXPECT_EQ(player.currentSpeed, 2);
    // Stored for a clip that is not playing, so the current speed stays at 2 until run itself is
    // started.
    player.SetSpeed("run", 0.5f);
    EXPECT_EQ(player.currentSpeed, 2);
    player.Play("run", 0);
    EXPECT_EQ(player.currentSpeed, 0.5f);
    player.SetSpeed("run", 0);
    const int frame = player.GetFrameIndex();
    player.Update(0.2f);
    EXPECT_EQ(player.GetFrameIndex(), frame) << "speed 0 freezes the clip";

    // A queue: "a, b" with a blank queues only the first name; cuts without a duration.
    player.PlayQueue("once, run", false);
    EXPECT_EQ(player.mQueueClips.size(), 1u);
    player.PlayQueue("once,run", false);
    // run was left at speed 0 above; at that speed its clock would stand still and it could not
    // reach its last frame.
    player.SetSpeed("run", 1);
    // A clip of 0.01 s is over within one step of 0.05 s, which brings the queue into play
    // quickly.
    player.Play("short", 0);
    player.Update(0.05f);
    player.Update(0.05f);
    EXPECT_EQ(player.PlayingClipName(), "once");
    // A negative cross-fade time means that no fade is running: the queued clip was cut in.
    EXPECT_LT(player.crossFadeTime, 0);
    // Twenty steps of 0.05 s make one second, longer than the 0.51 s of once and, in the next
    // loop, the 0.5 s of run.
    for (int i = 0; i < 20; ++i) player.Update(0.05f);
    EXPECT_EQ(player.PlayingClipName(), "run");
    for (int i = 0; i < 20; ++i) player.Update(0.05f);
    EXPECT_EQ(player.PlayingClipName(), "run") << "the queue ran out: run holds its last frame";
    EXPECT_TRUE(player.mQueueClips.empty());

    // SetQueue with an index outside the clips keeps only the duration, which a later queue cross-fades with.
    player.SetQueue(7, true, 0.3f);
    EXPECT_TRUE(player.mQueueClips.empty());
    EXPECT_FLOAT_EQ(player.mQueueCrossFadeDuration, 0.3f);
    player.PlayQueue("once", false);
    EXPECT_FLOAT_EQ(player.mQueueCrossFadeDuration, 0.3f);
    player.Play("short", 0);
    player.Update(0.05f);
    player.Update(0.05f);
    EXPECT_EQ(player.PlayingClipName(), "once");
    // The duration kept from the refused index is now in use: the same change from short to once
    // fades over 0.3 s instead of cutting.
    EXPECT_FLOAT_EQ(player.crossFadeTime, 0.3f);

    // Indices outside the clips change nothing.
    model.PlayAni(3);
    EXPECT_EQ(player.PlayingClipName(), "walk");
    // The values just outside both ends of the range. PlayAniWithIdle with a valid first index and
    // a bad idle index starts neither clip.
    for (const int index : {-1, 5}) {
        model.PlayAni(index);
        model.PlayAniWithIdle(1, index);
        EXPECT_EQ(player.PlayingClipName(), "walk");
    }
    model.PlayAniWithIdle(1, 0);
    EXPECT_EQ(player.PlayingClipName(), "once");
    // Clip 1 starts at once, and the idle clip waits in the queue as its one entry.
    EXPECT_EQ(player.mQueueClips.size(), 1u);
    model.PlayAni(1);
    EXPECT_TRUE(player.mQueueClips.empty()) << "a running clip is not restarted, but the queue is cleared";

    // Individual difference is asked for and takes effect at the next start, for the shared asset.
    model.SetIndividualDifferenceEnabled(true);
    EXPECT_FALSE(anim->clips->items[3]->individualDifferenceEnabled);
    model.PlayAni(3);
    EXPECT_TRUE(anim->clips->items[3]->individualDifferenceEnabled);
}

TEST_F(GpuSkinPlayerTest, AStepOrASpeedThatIsNoFiniteNumberIsRefusedAndTheClockRunsOn) {
    auto anim = SmallAnimation();
    GpuSkinPlayer& player = *Model(anim.get()).Player();
    player.Update(0.1f);
    const float clock = player.mResTime;
    // A sum with NaN is NaN again and infinity never comes back to a finite time, so one accepted
    // value would stop the clock for good.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(player.Update(bad), Engine::Error) << bad;
        EXPECT_THROW(player.SetSpeed("loop", bad), Engine::Error) << bad;
    }
    // The refusal has to come before anything is written: clock and speed are as they were before
    // the four failed calls.
    EXPECT_EQ(player.mResTime, clock);
    EXPECT_EQ(player.currentSpeed, 1);
    player.Update(0.1f);
    EXPECT_GT(player.mResTime, clock) << "the clock still runs";
}

TEST_F(GpuSkinPlayerTest, ModelsOfOneAnimationShareResourcesUntilTheLastGoes) {
    auto anim = SmallAnimation();
    GpuSkinPlayerBehaviour& first = Model(anim.get(), "first");
    auto otherMaterial = GpuMaterial();
    Ref<SceneObject> object = SceneObject::Create("second");
    auto* second = object->AddComponent<GpuSkinPlayerBehaviour>();
    auto otherMesh = MakeRef<Engine::Mesh>();
    // The second model brings its own mesh and material, but resources belong to the animation, so
    // it joins those made for the first.
    second->Init(anim.get(), otherMesh.get(), otherMaterial.get(), raw.get());
    ASSERT_EQ(first.resources(), second->resources());
    GpuSkinPlayerResources& shared = *first.resources();
    EXPECT_EQ(shared.players.size(), 2u);
    EXPECT_EQ(shared.mtrls.size(), 6u);
    // One material exists per shader variant, named after its keyword. Only its own keyword may be
    // on, or the shader would be chosen for another state.
    EXPECT_EQ(shared.mtrls[3].material->name, "ROOTOFF_BLENDOFF");
    EXPECT_TRUE(shared.mtrls[3].material->IsKeywordEnabled("ROOTOFF_BLENDOFF"));
    EXPECT_FALSE(shared.mtrls[3].material->IsKeywordEnabled("ROOTON_BLENDOFF"));
    EXPECT_EQ(object->GetComponent<Engine::MeshFilter>()->sharedMesh(), Baked().mesh.get()) << "the first one's mesh";
    // Held here so that destroyed() can still be asked after the models and their resources are
    // gone.
    Ref<Engine::Texture2D> texture = shared.texture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->format(), Engine::TextureFormat::RGBA16F);

    for (GpuSkinMaterial& variant : shared.mtrls)
        EXPECT_TRUE(variant.material->SetPass(0)) << variant.material->name << " compiles and can draw";

    SceneObject::DestroyImmediate(first.object());
    // The second model still draws with the texture; it is destroyed only when the last player of
    // the animation leaves.
    EXPECT_FALSE(texture->destroyed());
    SceneObject::DestroyImmediate(object.get());
    EXPECT_TRUE(texture->destroyed());
    // The manager is static, so an entry left behind would reach later tests.
    EXPECT_TRUE(GpuSkinPlayerBehaviour::playerManager().items.empty());
    GpuSkinPlayerBehaviour& third = Model(anim.get(), "third");
    // The old texture is still referenced above, so a new one cannot reuse its address and the
    // comparison is meaningful.
    EXPECT_NE(third.resources()->texture, texture) << "a new texture after the last model went";

    // Without any of its assets a component makes no player, and its operations do nothing.
    auto* bare = SceneObject::Create("bare")->AddComponent<GpuSkinPlayerBehaviour>();
    bare->PlayAni(0);
    bare->SetSpeed(0, 2);
    EXPECT_EQ(bare->Player(), nullptr);
}

TEST_F(GpuSkinPlayerTest, RootMotionMovesTheModelOncePerShownFrame) {
    auto anim = SmallAnimation();
    GpuSkinClip& walk = *anim->clips->items[3];
    walk.rootMotionEnabled = true;
    // Each frame moves 0.1 m forward and turns 3 degrees about y, so the number of steps applied
    // can be read from both position and angle.
    for (const auto& frame : walk.frames->items) {
        frame->rootMotionDeltaPositionL = 0.1f;
        frame->rootMotionDeltaRotation = Engine::Quaternion::Euler(0, 3, 0);
    }
    GpuSkinPlayerBehaviour& model = Model(anim.get());
    GpuSkinPlayer& player = *model.Player();
    player.SetRootMotionEnabled(true);
    player.Play("walk", 0);
    player.Update(1.0f / 60);  // Frame 0.
    player.Update(1.0f / 60);  // Still frame 0: no second step.
    EXPECT_EQ(player.GetCurrentMaterial(), int(GpuSkinPlayerResources::MaterialState::RootOn_BlendOff));
    EXPECT_NEAR(model.transform()->position().z, 0.1f, 1e-5f);
    // Four more steps of one frame each make five with the first: 5 * 0.1 m of path and 5 * 3 = 15
    // degrees.
    for (int i = 0; i < 4; ++i) player.Update(1.0f / 30);
    // The straight distance is a little shorter than the 0.5 m walked, about 0.4986 m, because the
    // path bends; the tolerance allows for that.
    EXPECT_NEAR(Engine::Vector3::Distance(model.transform()->position(), {}), 0.5f, 5e-3f)
        << "five steps of 0.1 m along a gentle curve";
    EXPECT_NEAR(model.transform()->eulerAngles().y, 15, 1e-2f);
    // Culled completely and out of view, it stays where it is.
    player.cullingMode = GpuSkinCullingMode::CullCompletely;
    player.visible = false;
    const Engine::Vector3 held = model.transform()->position();
    for (int i = 0; i < 4; ++i) player.Update(1.0f / 30);
    EXPECT_EQ(model.transform()->position(), held);
}

TEST_F(GpuSkinPlayerTest, TheBoneTextureIsPaddedWithZerosAndTheHelpersReadTheSkeleton) {
    auto anim = SmallAnimation();
    // The texture needs 4 * 4 * 8 = 128 bytes. One input falls short of that and the other goes
    // beyond it.
    Engine::Bytes shortData(10, 0xff), longData(200, 0x11);
    Ref<Engine::Texture2D> padded =
        GpuSkinUtil::CreateTexture2D(MakeRef<Engine::TextAsset>("short", shortData).get(), anim.get());
    ASSERT_TRUE(padded);
    EXPECT_EQ(padded->name, "GpuSkinTextureMatrix");
    EXPECT_EQ(padded->filterMode(), Engine::FilterMode::Point);
    const auto bytes = padded->GetRawTextureData();
    ASSERT_EQ(bytes.size(), 16u * 8);
    EXPECT_EQ(bytes[9], 0xff);
    // Everything after the 10 supplied bytes has to be zero, not whatever memory happened to hold.
    EXPECT_TRUE(std::all_of(bytes.begin() + 10, bytes.end(), [](std::uint8_t b) { return b == 0; }));
    // Of the 200 bytes only the 128 that fit are used.
    EXPECT_EQ(GpuSkinUtil::CreateTexture2D(MakeRef<Engine::TextAsset>("long", longData).get(), anim.get())
                  ->GetRawTextureData()
                  .size(),
              16u * 8);
    EXPECT_EQ(GpuSkinUtil::CreateTexture2D(nullptr, anim.get()), nullptr);
    anim->textureWidth = 1 << 30;  // A damaged size makes no texture rather than exhausting memory.
    EXPECT_EQ(GpuSkinUtil::CreateTexture2D(MakeRef<Engine::TextAsset>("short", shortData).get(), anim.get()), nullptr);
    anim->textureWidth = 4;

    // root / chest / hand, and the tree with four blanks a level.
    auto bones = SmallAnimation();
    bones->bones->items.clear();
    for (const char* name : {"root", "chest", "hand", "leg"}) {
        auto bone = MakeRef<GpuSkinBone>();
        bone->name = name;
        bones->bones->items.push_back(bone);
    }
    auto& items = bones->bones->items;
    // Parent and child indices are stored separately and have to agree: the path walks up through
    // the parents, the tree down through the children.
    items[1]->parentBoneIndex = 0, items[2]->parentBoneIndex = 1, items[3]->parentBoneIndex = 0;
    items[0]->childrenBonesIndices->items = {1, 3};
    items[1]->childrenBonesIndices->items = {2};
    EXPECT_EQ(GpuSkinUtil::BoneHierarchyPath(bones.get(), 2), "root/chest/hand");
    EXPECT_EQ(GpuSkinUtil::BoneHierarchyPath(bones.get(), 0), "root");
    // Index 4 is one past the last bone and gives no path, which differs from an empty one.
    EXPECT_EQ(GpuSkinUtil::BoneHierarchyPath(bones.get(), 4), std::nullopt);
    // Each bone is followed by its whole branch, so hand comes before leg although leg is a child
    // of root.
    EXPECT_EQ(GpuSkinUtil::BonesHierarchyTree(bones.get()), "root\n    chest\n        hand\n    leg\n");
    EXPECT_EQ(GpuSkinUtil::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    // Events sort later frames first; the lists grow by their increment.
    std::vector<Ref<GpuSkinAnimEvent>> events;
    for (const int frame : {3, 10, 7}) {
        events.push_back(MakeRef<GpuSkinAnimEvent>());
        events.back()->frameIndex = frame;
    }
    // CompareTo is negative when its own frame is the later one, so an ordinary ascending sort
    // gives 10, 7, 3.
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    EXPECT_EQ(events[0]->frameIndex, 10);
    EXPECT_EQ(events[2]->frameIndex, 3);
    GpuSkinBetterList<int> list(0);
    list.Add(1), list.Add(2), list.Add(3);
    EXPECT_EQ(list.buffer.size(), 3u) << "increment 0 grows one slot at a time";
    // Removing lowers the size but keeps the buffer's length. The vacated slot is reset to the
    // default value, which for a list of references also lets go of the object.
    list.RemoveAt(2);
    EXPECT_EQ(list.size, 2);
    EXPECT_EQ(list.buffer[2], 0);
    EXPECT_EQ(list.Pop(), 2);
    list.Clear();
    // Popping from an empty list returns the default value instead of failing.
    EXPECT_EQ(list.Pop(), 0);
    GpuSkinCycleList<int> cycle(4);
    // Set leaves one item and two are added, so the pointer wraps after 3 items, not after the 4
    // given to the constructor.
    cycle.Set(5), cycle.list.Add(6), cycle.list.Add(7);
    std::vector<int> walked;
    for (int i = 0; i < 4; ++i, cycle.Next()) walked.push_back(cycle.pointer);
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(GpuSkinPlayerTest, TheBakeIsTheSameEveryTimeAndReadsBack) {
    const BakedSoldier& baked = Baked();
    GpuSkinBakeOptions options;
    options.exposedBones = {"hand.R"};
    // The same text and options as in Baked, so any difference would come from the baker itself,
    // such as an unstable order of its output.
    const GpuSkinBake again = GpuSkinBaker::Bake(Engine::AsBytes(SoldierGltf()), "Art/soldier.gltf", options);
    EXPECT_EQ(again.animation, baked.files.animation);
    EXPECT_EQ(again.texture, baked.files.texture);
    EXPECT_EQ(again.mesh, baked.files.mesh);
    const GpuSkinAnimation& anim = *baked.anim;
    EXPECT_EQ(GpuSkinFile::Write(anim), baked.files.animation) << "what is read writes back the same";
    ASSERT_EQ(anim.clipCount(), 3);
    EXPECT_EQ(anim.boneCount(), 17);
    // Four half-float channels take 8 bytes per texel, and the texture file holds exactly the
    // texels of its stated size.
    EXPECT_EQ(std::size_t(anim.textureWidth * anim.textureHeight * 8), baked.files.texture.size());
    const GpuSkinClip& attack = *anim.FindClip("attack");
    EXPECT_EQ(attack.wrapMode, GpuSkinWrapMode::Once);
    EXPECT_EQ(attack.frames->Count(), 24);
    // Clips lie one after another in the texture, three pixels per bone and frame. 60 frames of
    // idle and 30 of walk with 17 bones put the start of attack at pixel 4590.
    EXPECT_EQ(attack.pixelSegmentation, (60 + 30) * 17 * 3) << "after idle and walk";
    ASSERT_EQ(attack.events->Count(), 1);
    EXPECT_EQ(attack.events->items[0]->frameIndex, 12);
    // The event's name does not survive the bake as text; its hash is the id that handlers
    // receive.
    EXPECT_EQ(attack.events->items[0]->eventId, Engine::Animator::StringToHash("Hit"));
    EXPECT_EQ(baked.mesh->subMeshCount(), 1);
    EXPECT_EQ(baked.mesh->colors().size(), std::size_t(baked.mesh->vertexCount()));

    // A damaged file names the place.
    try {
        // The wrap mode is not a known one. The message has to give the file name and the path of
        // the value, with the clip's index in it.
        GpuSkinFile::Read(R"({"bones": [], "clips": [{"name": "x", "wrapMode": "PingPong"}]})", "bad.gpuskin");
        FAIL();
    } catch (const Engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("bad.gpuskin: /clips/0/wrapMode"), std::string::npos) << error.what();
    }
    // Valid glTF with nothing in it to bake is an error, not an empty bake.
    EXPECT_THROW(
        GpuSkinBaker::Bake(Engine::AsBytes(std::string_view(R"({"asset": {"version": "2.0"}})")), "empty.gltf", {}),
        Engine::Error);
}

TEST_F(GpuSkinPlayerTest, ATemplateCarriesAGpuSkinnedModel) {
    const BakedSoldier& baked = Baked();
    // The names are the ones the template below refers to, so loading it finds the baked parts
    // without any files.
    std::map<std::string, Ref<Engine::Object>> assets = {{"soldier.gpuskin", baked.anim},
                                                         {"soldier_gpuskin_mesh", baked.mesh},
                                                         {"soldier_gpuskin.mat", material},
                                                         {"soldier_gpuskin.bytes", baked.texture}};
    Engine::SceneFile::SetAssetResolver([&](std::string_view name, const Engine::Type&) -> Ref<Engine::Object> {
        const auto found = assets.find(std::string(name));
        // A name that is not in the map resolves to null rather than throwing.
        return found == assets.end() ? nullptr : found->second;
    });
    // Speeds go by clip index: starting with clip 1 of the soldier, walk, gives it the second
    // entry, 2. The culling mode is given by its enumerator's name.
    constexpr std::string_view text = R"({"object": {"name": "Soldier", "components": [
        {"type": "Client.GpuSkinPlayerBehaviour",
         "fields": {"anim": {"asset": "soldier.gpuskin"}, "mesh": {"asset": "soldier_gpuskin_mesh"},
                    "mtrl": {"asset": "soldier_gpuskin.mat"}, "textureRawData": {"asset": "soldier_gpuskin.bytes"},
                    "defaultPlayingClipIndex": 1, "speeds": [1, 2, 1], "cullingMode": "CullUpdateTransforms"}}]}})";
    Ref<SceneObject> soldier = SceneObject::Instantiate(*Engine::SceneFile::LoadTemplate(text, "Soldier.prefab"));
    auto* model = soldier->GetComponent<GpuSkinPlayerBehaviour>();
    // No Init is called here: the fields read from the template are enough for the component to
    // make its player.
    ASSERT_NE(model->Player(), nullptr);
    EXPECT_EQ(model->Player()->PlayingClipName(), "walk");
    EXPECT_EQ(model->Player()->currentSpeed, 2);
    EXPECT_EQ(model->Player()->CullingMode(), GpuSkinCullingMode::CullUpdateTransforms);
    EXPECT_EQ(soldier->GetComponent<Engine::MeshFilter>()->sharedMesh(), baked.mesh.get());
    // A copy of a live model gets a player of its own.
    Ref<SceneObject> copy = SceneObject::Instantiate(*soldier);
    auto* copied = copy->GetComponent<GpuSkinPlayerBehaviour>();
    ASSERT_NE(copied->Player(), nullptr);
    // The player holds the clock and the current clip, so a shared one would tie the two models
    // together.
    EXPECT_NE(copied->Player(), model->Player());
    // The new player has to point at the copy; pointing at the source object would let one model
    // move the other.
    EXPECT_EQ(copied->Player()->go.get(), copy.get());
    // Only the resources are shared: both players are registered with the same set.
    EXPECT_EQ(model->resources()->players.size(), 2u);
}

}  // namespace
}  // namespace GameFrameWork::Testing
