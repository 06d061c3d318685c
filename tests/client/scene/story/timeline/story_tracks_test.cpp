// The story mode's timeline tracks, driven through a director at set times.
#include <gtest/gtest.h>

#include "client/scene/story/timeline/story_tracks.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_types.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_types.h"
#include "engine/timeline/tracks.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// Each test here follows one path: JSON becomes a timeline, the tracks are bound to components
// through a director, Seek puts the director at a set time, and the components are read back. No
// real time passes, so the expected numbers follow from the clip fields and the times sought.
class StoryTracksTest : public testing::Test {
protected:
    // Runs once for the suite and ahead of every FromJson call, because the timelines name their
    // track and clip types as strings.
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::RegisterTimeline();
        Engine::RegisterSkeleton();
    }
    // The tests hold raw component pointers and references to objects whose local Ref has already
    // gone, so the scene's objects have to last until this point.
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    static Ref<Engine::TimelineAsset> Timeline(std::string_view json) {
        return Engine::TimelineAsset::FromJson(json, "story.playable");
    }
    // The index counts output tracks, which for the flat timelines here follow the order in the
    // JSON. An index out of range ends in an exception from at(); a negative one becomes a huge
    // size_t and fails the same way.
    static Engine::TrackAsset& Track(Engine::TimelineAsset& timeline, int index) {
        return *timeline.GetOutputTracks().at(std::size_t(index));
    }
    // The director's own object outlives the Ref declared here, which is why a plain reference can
    // be returned.
    Engine::PlayableDirector& Director(const Ref<Engine::TimelineAsset>& timeline) {
        Ref<SceneObject> object = SceneObject::Create("director");
        auto* director = object->AddComponent<Engine::PlayableDirector>();
        director->playOnAwake = false;
        // Manual mode leaves the clock to Seek, so a test sees the exact times it asks for.
        director->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
        director->SetPlayableAsset(timeline.get());
        return *director;
    }
    // Setting the time and applying it are two steps: the tracks write to their bound components
    // during Evaluate, so a read after SetTime alone would show the previous frame.
    static void Seek(Engine::PlayableDirector& director, double time) {
        director.SetTime(time);
        director.Evaluate();
    }
};

// From 350 to 10 the short way is 20 degrees forward, so half way the yaw is 350 + 10 = 360, read
// as 0. The long way would be 340 degrees back and would read 180 there, so the row at 2.75 tells
// the two apart.
TEST_F(StoryTracksTest, TheStartPositionMoveGoesFromWhereTheObjectStoodAndTurnsTheShortWay) {
    // The end lies 10 units away at a yaw of 10 degrees; the object starts at a yaw of 350.
    const float s = std::sin(10 * Engine::Mathf::Deg2Rad) * 10, c = std::cos(10 * Engine::Mathf::Deg2Rad) * 10;
    // Doubled braces are fmt's escape for a single one. The two plain pairs take s + 1 and c: the
    // mover starts at x = 1, so the 1 must be added for the segment to be 10 long. endTime is a
    // time on the timeline, not within the clip: the move runs from 2 to 3.5, which makes 2.75
    // half way.
    Ref<Engine::TimelineAsset> timeline = Timeline(fmt::format(R"({{"tracks": [
        {{"type": "Client.DynamicStartPosMoveTrack", "name": "Move", "clips": [{{"start": 2, "duration": 4,
          "asset": {{"type": "Client.DynamicStartPosMoveClip", "fields": {{
            "endTime": 3.5, "endPos": {{"x": {}, "y": 0, "z": {}}}, "endRot": {{"x": 0, "y": 90, "z": 0}}}}}}}}]}}]}})",
                                                               s + 1, c));
    Engine::PlayableDirector& director = Director(timeline);
    Ref<SceneObject> mover = SceneObject::Create("mover");
    // The start pose is given to the object and appears nowhere in the JSON, so the track has to
    // pick it up from the mover. It must be set before the first Seek.
    mover->transform().SetLocalPosition({1, 0, 0});
    mover->transform().SetLocalEulerAngles({0, 350, 0});
    // The binding is the Animator component, while the results are read from the transform of the
    // object it sits on.
    director.SetGenericBinding(&Track(*timeline, 0), mover->AddComponent<Engine::Animator>());

    struct Step {
        double time;
        float progress;  // Along the segment from the start to the end.
        float yaw;       // Read back in [0, 360).
    };
    // Half way the turn has run half the 20 degrees; at 3.5 the move is done, and the final turn, which ends at the
    // move's end too, takes the shortest time there is.
    for (const Step& step :
         {Step{1, 0, 350}, Step{2, 0, 350}, Step{2.75, 0.5f, 0}, Step{3.5, 1, 0}, Step{4.75, 1, 90}, Step{6, 1, 90}}) {
        SCOPED_TRACE(step.time);
        // One director and one mover serve all the steps, so the times must rise and each step
        // starts from what the last one left. At 3.5 the yaw is still the 0 reached at 2.75; the
        // 90 of endRot shows at the next step.
        Seek(director, step.time);
        const Vector3 at = mover->transform().localPosition();
        EXPECT_NEAR(at.x, 1 + s * step.progress, 1e-4);
        EXPECT_NEAR(at.z, c * step.progress, 1e-4);
        const float yaw = mover->transform().localEulerAngles().y;
        // Brings the difference of two angles into [-180, 180), so values on both sides of 0
        // compare as close. A yaw of 359.999 against 0 gives 899.999, then 179.999 after fmod,
        // then -0.001. Adding 540 rather than 180 keeps the left operand of fmod positive for any
        // two angles in [0, 360).
        EXPECT_NEAR(std::fmod(yaw - step.yaw + 540, 360.0f) - 180, 0, 1e-2) << yaw;
    }
}

// In each row the clip lasts 1 s and is read at 0.5, so plain positions are half of the end. In
// the third row the end (3, 0, -5) lies at a yaw of 149.0362; with the turn spread over twice the
// move's time a quarter of it is done, 37.2590.
TEST_F(StoryTracksTest, TheStartPositionMoveClampsItsCurveAndReadsItsEndInThePosParent) {
    struct Case {
        const char* fields;
        double time;
        Vector3 position;
        float yaw;  // Of the mover, or of the rot target when there is one.
        // The yaw toward the end, in degrees, as the run leaves it in the clip's lookAtDir. It
        // stays 0 in the rows where no turn toward the travel takes place.
        float lookAt;
    };
    // The mover starts at the origin under a parent at (0, 0, 5); the pos parent stands at (2, 0, 0) turned by 90.
    for (const Case& c : {
             // The XY-plane mode looks along (1, 0, 1) for an end 1 right and 1 up: 45, plus the offset.
             Case{R"("is2DDir": true, "dir2DOffset": 15, "endPos": {"x": 1, "y": 1, "z": 0}, "endRotDistance": 0)",
                  0.5,
                  {0.5f, 0.5f, 0},
                  30,
                  60},
             // A curve above 1 holds at the end; no turn when the track does not control it.
             Case{R"("isControlRot": false, "endPos": {"x": 0, "y": 0, "z": 4}, "moveCurve": {"keys": [
                     {"time": 0, "value": 0}, {"time": 0.5, "value": 2}, {"time": 1, "value": 1}]})",
                  0.5,
                  {0, 0, 4},
                  0,
                  0},
             // The end is a point of the pos parent, (3, 0, -5) in the mover's parent's space; the rot target turns,
             // over
             // twice the move's time.
             Case{R"("posParent": {"exposedName": "pos"}, "rotTarget": {"exposedName": "rot"},
                     "endPos": {"x": 0, "y": 0, "z": 1}, "rotTimeScale": 2, "endRotDistance": 0)",
                  0.5,
                  {1.5f, 0, -2.5f},
                  37.2590f,
                  149.0362f},
             // Starting within reach of the end: no turn toward the travel, the final turn from the first frame.
             Case{R"("endPos": {"x": 0, "y": 0, "z": 0.5}, "endRot": {"x": 0, "y": 90, "z": 0})",
                  0.5,
                  {0, 0, 0.25f},
                  45,
                  0},
         }) {
        SCOPED_TRACE(c.fields);
        // The row's fields go in as an argument, and fmt does not parse an argument's braces
        // again. That is why the rows above write single braces while this text doubles its own.
        Ref<Engine::TimelineAsset> timeline = Timeline(fmt::format(R"({{"tracks": [
            {{"type": "Client.DynamicStartPosMoveTrack", "name": "Move", "clips": [{{"start": 0, "duration": 1,
              "asset": {{"type": "Client.DynamicStartPosMoveClip", "fields": {{{}}}}}}}]}}]}})",
                                                                   c.fields));
        Engine::PlayableDirector& director = Director(timeline);
        Ref<SceneObject> parent = SceneObject::Create("parent");
        parent->transform().SetPosition({0, 0, 5});
        Ref<SceneObject> mover = SceneObject::Create("mover");
        // With false the mover keeps its local position, so it stands at the parent's origin, (0,
        // 0, 5) in the world. The pos parent's point (0, 0, 1) is (3, 0, 0) in the world, hence -5
        // for z in the mover's space.
        mover->transform().SetParent(&parent->transform(), false);
        Ref<SceneObject> pos = SceneObject::Create("pos");
        pos->transform().SetPosition({2, 0, 0});
        pos->transform().SetEulerAngles({0, 90, 0});
        Ref<SceneObject> rot = SceneObject::Create("rot");
        // Both names are set for every row, but a clip reaches them through an exposedName, which
        // just the third row gives.
        director.SetReferenceValue("pos", pos.get());
        director.SetReferenceValue("rot", rot.get());
        director.SetGenericBinding(&Track(*timeline, 0), mover->AddComponent<Engine::Animator>());
        // A frame at the clip's start comes first, so the move begins from the untouched mover and
        // the row's time is then read as a step within it.
        Seek(director, 0);
        Seek(director, c.time);
        EXPECT_LT((mover->transform().localPosition() - c.position).magnitude(), 1e-3)
            << mover->transform().localPosition().x << "," << mover->transform().localPosition().z;
        // The cast holds because the JSON above names this clip type. The clip is read after the
        // seeks, since lookAtDir is not among the fields given and is filled in by the run.
        auto& clip = static_cast<DynamicStartPosMoveClip&>(*Track(*timeline, 0).clips()[0]->asset);
        EXPECT_NEAR(clip.lookAtDir.y, c.lookAt, 1e-2);
        // When a rot target is named, the turn is expected on that object and not on the mover.
        Engine::Transform& turned = clip.rotTarget.exposedName.empty() ? mover->transform() : rot->transform();
        const float yaw = turned.localEulerAngles().y;
        EXPECT_NEAR(std::fmod(yaw - c.yaw + 540, 360.0f) - 180, 0, 1e-2) << yaw;
        // The director goes before the next row makes its own. The row's other objects stay until
        // TearDown, which does no harm, as bindings and references are made by pointer and not by
        // name.
        SceneObject::DestroyImmediate(director.object());
    }
}

// The yaw offset is the car's yaw less the recorded one: 100 - 10 = 90 and 280 - 10 = 270. With
// rotTimeScale 0.5 the turn takes half of the 2 s clip, from 1 to 2, while the clip itself runs on
// to 3.
TEST_F(StoryTracksTest, TheTransformBlendTakesTheLongArcBackToNoOffset) {
    struct Case {
        float carYaw, offsetYaw;  // The car's yaw and the animation track's recorded yaw.
        bool blendFirst;          // The blend track lies above the animation track: nothing is captured.
        // Pairs of a time to seek and the child's expected local yaw, in rising order of time.
        std::vector<std::pair<double, float>> yaws;
    };
    // The rows at 1.5 decide which way the turn goes. From 90 the long arc runs up 270 degrees to
    // 360 and passes 225, where the short one would pass 45; from 270 it runs down to 0 and passes
    // 135, where the short one would pass 315.
    for (const Case& c :
         {Case{100, 10, false, {{1, 90}, {1.5, 225}, {2, 360}, {3, 360}}},
          Case{280, 10, false, {{1, 270}, {1.5, 135}, {2, 0}, {3, 0}}}, Case{100, 10, true, {{1, 0}, {2, 0}}}}) {
        SCOPED_TRACE(c.carYaw);
        const std::string animation = R"({"type": "Engine.AnimationTrack", "name": "Drive", "fields": {
            "infiniteClipOffsetPosition": {"x": 1, "y": 0, "z": 0},
            "infiniteClipOffsetEulerAngles": {"x": 0, "y": 10, "z": 0}}})";
        const std::string blend = R"({"type": "Client.TransformBlendTrack", "name": "Blend",
            "fields": {"localObj": {"exposedName": "child"}}, "clips": [
              {"start": 1, "duration": 2, "asset": {"type": "Client.TransformBlendClip",
                                                    "fields": {"rotTimeScale": 0.5}}}]})";
        // The two tracks are written as plain JSON and passed in as arguments, so their single
        // braces survive. The order of the children is what blendFirst switches.
        Ref<Engine::TimelineAsset> timeline = Timeline(
            fmt::format(R"({{"tracks": [{{"type": "Engine.GroupTrack", "name": "Car", "children": [{}, {}]}}]}})",
                        c.blendFirst ? blend : animation, c.blendFirst ? animation : blend));
        Engine::PlayableDirector& director = Director(timeline);
        Ref<SceneObject> car = SceneObject::Create("car");
        car->transform().SetLocalPosition({1, 0, 2});
        car->transform().SetLocalEulerAngles({0, c.carYaw, 0});
        Ref<SceneObject> child = SceneObject::Create("child");
        child->transform().SetParent(&car->transform(), false);
        auto* animator = car->AddComponent<Engine::Animator>();
        // Both tracks get the same animator. Walking the output tracks rather than using indices
        // keeps this independent of the order that blendFirst chose.
        for (Engine::TrackAsset* track : timeline->GetOutputTracks()) director.SetGenericBinding(track, animator);
        director.SetReferenceValue("child", child.get());

        Seek(director, 0.5);  // Before the clip: the offset is captured, not yet blended.
        if (!c.blendFirst) {
            // Distance 2 from the recorded offset (1, 0, 0), at 90 degrees plus the recorded yaw.
            const Vector3 offset = child->transform().localPosition();
            // The car stands at (1, 0, 2) and the recorded offset at (1, 0, 0), so they are 2
            // apart along z, at 90 degrees. With the recorded yaw of 10 the angle is 100, which
            // gives about (-0.347, 0, 1.970).
            EXPECT_NEAR(offset.x, 2 * std::cos(100 * Engine::Mathf::Deg2Rad), 1e-4);
            EXPECT_NEAR(offset.z, 2 * std::sin(100 * Engine::Mathf::Deg2Rad), 1e-4);
        }
        for (auto [time, yaw] : c.yaws) {
            SCOPED_TRACE(time);
            Seek(director, time);
            const float got = child->transform().localEulerAngles().y;
            // A yaw of 360 in the table and a reading of 0 count as equal here, because the
            // difference is wrapped.
            EXPECT_NEAR(std::fmod(got - yaw + 540, 360.0f) - 180, 0, 0.05f) << got;
        }
        EXPECT_NEAR(child->transform().localPosition().magnitude(), 0, 1e-4);
        director.Stop();  // Tearing the graph down leaves the child at no offset.
        EXPECT_EQ(child->transform().localRotation(), Engine::Quaternion::identity);
        SceneObject::DestroyImmediate(car.get());
        SceneObject::DestroyImmediate(director.object());
    }
}

// The numbers show that playIterations works as a period in seconds and not as a count: 2.3 s into
// the clip, a value of 2 gives 2.3 - 2 = 0.3 and a value of 1 also gives 0.3. With 0 or a negative
// value the time does not wrap and stays 2.3.
TEST_F(StoryTracksTest, LoopsOfParticlesAndSkeletonsRepeatWithTheirPeriod) {
    Ref<Engine::TimelineAsset> timeline = Timeline(R"({"tracks": [
        {"type": "Client.ParticleLoopAddPlayTrack", "name": "Sparks", "clips": [
          {"start": 10, "duration": 10, "asset": {"type": "Client.ParticleLoopAddPlayClip",
                                                  "fields": {"playIterations": 2}}}]},
        {"type": "Client.SkeletonPlayTrack", "name": "Hero", "clips": [
          {"start": 10, "duration": 10, "asset": {"type": "Client.SkeletonPlayClip",
                                                  "fields": {"playIterations": 1, "animationName": "wave"}}}]},
        {"type": "Client.ParticleLoopAddPlayTrack", "name": "Once", "clips": [
          {"start": 10, "duration": 10, "asset": {"type": "Client.ParticleLoopAddPlayClip",
                                                  "fields": {"playIterations": 0}}}]},
        {"type": "Client.SkeletonPlayTrack", "name": "Stuck", "clips": [
          {"start": 10, "duration": 10, "asset": {"type": "Client.SkeletonPlayClip",
                                                  "fields": {"playIterations": -1, "animationName": "wave"}}}]}]})");
    Engine::PlayableDirector& director = Director(timeline);
    Ref<SceneObject> sparks = SceneObject::Create("sparks");
    auto* loop = sparks->AddComponent<Engine::ParticleSystem>();
    auto* once = SceneObject::Create("once")->AddComponent<Engine::ParticleSystem>();
    // Makes a skeleton with two animations: wave turns the root by 60 degrees in 0.6 s, which is
    // shorter than the 1 s period, and idle keeps it still.
    const auto hero = [](const char* name) {
        auto* skeleton = SceneObject::Create(name)->AddComponent<Engine::SkeletonAnimation>();
        skeleton->SetSkeletonData(Engine::SkeletonData::FromJson(R"({"bones": [{"name": "root"}], "animations": {
            "wave": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.6, "angle": 60}]}}},
            "idle": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}}}})",
                                                                 "hero.skeleton")
                                      .get());
        // Something else is already playing, so finding wave later proves that the track replaced
        // it.
        skeleton->state()->SetAnimation(0, "idle", true);
        return skeleton;
    };
    auto* skeleton = hero("hero");
    auto* stuck = hero("stuck");
    // The indices follow the order of the tracks in the JSON above: particle, skeleton, particle,
    // skeleton. The component bound must be of the kind its track drives.
    director.SetGenericBinding(&Track(*timeline, 0), loop);
    director.SetGenericBinding(&Track(*timeline, 1), skeleton);
    director.SetGenericBinding(&Track(*timeline, 2), once);
    director.SetGenericBinding(&Track(*timeline, 3), stuck);

    Seek(director, 12.3);
    EXPECT_NEAR(loop->time(), 0.3f, 1e-4);  // 2.3 s into a 2 s period.
    EXPECT_NEAR(once->time(), 2.3f, 1e-4);  // No period: the time runs on, never a NaN.
    EXPECT_EQ(skeleton->state()->GetCurrent(0)->animation->name, "wave");
    EXPECT_FLOAT_EQ(skeleton->state()->GetCurrent(0)->trackTime, 0.3f);
    EXPECT_FLOAT_EQ(stuck->state()->GetCurrent(0)->trackTime, 2.3f);
    Seek(director, 12.8);
    EXPECT_FLOAT_EQ(skeleton->state()->GetCurrent(0)->trackTime, 0.8f);
    // The seek sets the entry's time; posing the bones is a separate step, done here by hand so
    // that the root can be read. At 0.8 the pose holds at 60 degrees, where an animation looping
    // by itself would be back at 0.2 s and 20 degrees.
    skeleton->ApplyPose();
    EXPECT_NEAR(skeleton->skeleton()->BoneWorld("root").z, 60, 1e-3);  // Past the clip's end: its last frame.
    Seek(director, 13.5);
    EXPECT_NEAR(loop->time(), 1.5f, 1e-4);
    // Remembered at 13.5, where the particle time is 3.5 - 2 = 1.5, to compare with the frame at
    // the clip's end. There 10 s into the clip would wrap to 0, so an unchanged 1.5 shows that the
    // frame was skipped.
    const int sparksThen = loop->particleCount();
    Seek(director, 20);  // At the clip's end the frame changes nothing.
    EXPECT_NEAR(loop->time(), 1.5f, 1e-4);
    EXPECT_EQ(loop->particleCount(), sparksThen);
    Seek(director, 21);  // Leaving the clip clears the system and lets go of the skeleton's entry.
    EXPECT_FLOAT_EQ(loop->time(), 0);
    EXPECT_FLOAT_EQ(skeleton->state()->GetCurrent(0)->trackTime, 0);
}

// The data holds idle alone, so the clip's name finds nothing. The entry already playing must keep
// both its animation and its time.
TEST_F(StoryTracksTest, ASkeletonClipOfAnUnknownNameLeavesWhatPlayed) {
    Ref<Engine::TimelineAsset> timeline = Timeline(R"({"tracks": [{"type": "Client.SkeletonPlayTrack", "name": "Hero",
        "clips": [{"start": 0, "duration": 5, "asset": {"type": "Client.SkeletonPlayClip",
                                                        "fields": {"animationName": "dance"}}}]}]})");
    Engine::PlayableDirector& director = Director(timeline);
    auto* skeleton = SceneObject::Create("hero")->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::FromJson(
                                  R"({"bones": [{"name": "root"}], "animations": {"idle": {"bones": {"root": {
                                      "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}}}})",
                                  "hero.skeleton")
                                  .get());
    // A time of 0.5 differs from 0, which a restart would give, and from 2, which the seek below
    // would give if the track drove the entry.
    skeleton->state()->SetAnimation(0, "idle", true)->trackTime = 0.5f;
    director.SetGenericBinding(&Track(*timeline, 0), skeleton);
    Seek(director, 2);
    EXPECT_EQ(skeleton->state()->GetCurrent(0)->animation->name, "idle");
    EXPECT_FLOAT_EQ(skeleton->state()->GetCurrent(0)->trackTime, 0.5f);
}

// The clip runs from 1 to 3 and the width from 2 to 6, so at 2 it is half way: 2 + 4 * 0.5 = 4.
// Past the end the last size stays, as the row at 9 checks.
TEST_F(StoryTracksTest, TheSpriteSizeRunsOverTheClipAndHolds) {
    struct Case {
        double duration;
        std::vector<std::pair<double, Vector2>> sizes;
    };
    // The short clip is read at its very end, 0.005 s in. Measured against 0.01 s that is half, so
    // the width is 4 and not 6.
    for (const Case& c : {Case{2, {{0.5, {2, 1}}, {1, {2, 1}}, {2, {4, 1}}, {3, {6, 1}}, {9, {6, 1}}}},
                          Case{0.005, {{1.005, {4, 1}}}}}) {  // Under 0.01 s: at most half way.
        SCOPED_TRACE(c.duration);
        Ref<Engine::TimelineAsset> timeline = Timeline(fmt::format(R"({{"tracks": [
            {{"type": "Client.SpriteRenderTrack", "name": "Sign", "clips": [{{"start": 1, "duration": {},
              "asset": {{"type": "Client.SpriteRenderClip",
                        "fields": {{"startRect": {{"x": 2, "y": 1}}, "endRect": {{"x": 6, "y": 1}}}}}}}}]}}]}})",
                                                                   c.duration));
        Engine::PlayableDirector& director = Director(timeline);
        auto* sprite = SceneObject::Create("sign")->AddComponent<Engine::SpriteRenderer>();
        director.SetGenericBinding(&Track(*timeline, 0), sprite);
        for (auto [time, size] : c.sizes) {
            SCOPED_TRACE(time);
            Seek(director, time);
            EXPECT_NEAR(sprite->size().x, size.x,
                        1e-4);  // Before the clip: the start size, which the graph's start set.
            EXPECT_NEAR(sprite->size().y, size.y, 1e-4);
        }
        SceneObject::DestroyImmediate(director.object());
    }
}

}  // namespace
}  // namespace GameFrameWork
