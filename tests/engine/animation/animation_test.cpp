/*
 * Tests legacy clip playback, from a single sliding object up to cross-fades, queued clips, Lua
 * scripts and clip files. Where timing matters, a test starts a clip by name and moves time by
 * hand with Step, so that the pose and the recorded events follow from known sums. The Lua and
 * destruction tests let whole frames run instead, and the clip file test samples a parsed clip
 * straight onto a small hierarchy without a player. The event probe keeps the events in the order
 * they arrived, which is what the checks compare.
 */
#include "tests/engine/animation/animation_fixture.h"

namespace Engine::Testing {
namespace {

/// Half a second sliding the object from x = 0 to x = 1, with events at both ends and in the middle.
Ref<AnimationClip> Slide(WrapMode mode) {
    auto clip = MakeRef<AnimationClip>();
    clip->name = "slide";
    clip->wrapMode = mode;
    clip->SetTiming(0.5f, 30);
    // Position values lie flat, three floats to a key time, so the keys are (0, 0, 0) and (1, 0,
    // 0) and x is twice the time: at 0.25 s it is 0.5. The empty path means the animated object
    // itself.
    clip->AddCurve("", ClipProperty::Position, {0, 0.5f}, {0, 0, 0, 1, 0, 0});
    clip->AddEvent({0, "Footstep", "start"});
    clip->AddEvent({0.25f, "Footstep", "middle"});
    clip->AddEvent({0.5f, "Footstep", "end"});
    return clip;
}

class LegacyAnimationTest : public AnimationTest {
protected:
    // Only the object is held by a Ref. The two component pointers belong to it, so they are good
    // only while a Slider or another Ref keeps it.
    struct Slider {
        Ref<SceneObject> object;
        Animation* animation;
        EventProbe* probe;
    };
    static Slider MakeSlider(WrapMode mode) {
        Ref<SceneObject> object = SceneObject::Create("slider");
        auto* probe = object->AddComponent<EventProbe>();
        auto* animation = object->AddComponent<Animation>();
        // Playback must wait for the test, which may set speed and time first and counts events
        // from its own call to Play.
        animation->playAutomatically = false;
        animation->AddClip(Slide(mode).get());
        return {object, animation, probe};
    }
};

TEST_F(LegacyAnimationTest, AClipPlayedOnceEndsOnItsLastFrameAndRaisesEachEventOnce) {
    Slider s = MakeSlider(WrapMode::Once);
    ASSERT_TRUE(s.animation->Play("slide"));
    // Seven steps reach 0.49 s and the eighth would reach 0.56 s, so that step has to be cut at
    // 0.5 s to leave x at 1 and still raise the end event.
    for (int i = 0; i < 8; ++i) s.animation->Step(0.07f);  // the end falls inside a step
    EXPECT_EQ(s.probe->steps, (std::vector<std::string>{"start", "middle", "end"}));
    EXPECT_FLOAT_EQ(s.object->transform().localPosition().x, 1) << "no wrap to the first frame before the end";
    EXPECT_FALSE(s.animation->isPlaying());
    EXPECT_EQ(s.animation->State("slide")->time(), 0) << "a finished state is rewound";
    // The time is back at 0 here, so a finished state that ran on would raise the start event a
    // second time.
    for (int i = 0; i < 5; ++i) s.animation->Step(0.07f);
    EXPECT_EQ(s.probe->steps.size(), 3u);
}

TEST_F(LegacyAnimationTest, WrapModesSpeedsAndDirections) {
    struct Case {
        const char* name;
        WrapMode mode;
        float speed, start;
        int steps;
        float step, x;
        std::vector<std::string> events;
        bool playing;
    };
    // The expected x is twice the clip time after all steps. Loop: 11 steps of 0.1 make 1.1 s, two
    // passes and 0.1 s, so x is 0.2 and the start event comes a third time. Ping-pong: 0.7 s is
    // 0.5 s forwards and 0.2 s back, which leaves the time at 0.3 and x at 0.6. Reversed: 0.8 s
    // backwards from 0.5 stops at 0.
    const std::vector<Case> cases = {
        {"loop",
         WrapMode::Loop,
         1,
         0,
         11,
         0.1f,
         0.2f,
         {"start", "middle", "end", "start", "middle", "end", "start"},
         true},
        {"ping-pong", WrapMode::PingPong, 1, 0, 7, 0.1f, 0.6f, {}, true},
        {"clamp forever", WrapMode::ClampForever, 1, 0, 9, 0.1f, 1, {"start", "middle", "end"}, true},
        {"reversed from the end", WrapMode::Once, -1, 0.5f, 8, 0.1f, 0, {"end", "middle", "start"}, false},
        {"paused on the first frame", WrapMode::Once, 0, 0, 5, 0.1f, 0, {"start"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider s = MakeSlider(c.mode);
        AnimationState* state = s.animation->State("slide");
        // Speed and time go in before Play, which has to keep them: the reversed case could not
        // begin with the end event if Play rewound the state.
        state->speed = c.speed;
        state->SetTime(c.start);
        s.animation->Play("slide");
        for (int i = 0; i < c.steps; ++i) s.animation->Step(c.step);
        // Events are not compared for ping-pong, so the empty list in that row does not mean that
        // none are raised.
        if (c.mode != WrapMode::PingPong) {
            EXPECT_EQ(s.probe->steps, c.events);
        }
        const float x = s.object->transform().localPosition().x;
        EXPECT_NEAR(c.mode == WrapMode::PingPong ? std::abs(x - 0.6f) : x, c.mode == WrapMode::PingPong ? 0 : c.x,
                    1e-4);
        EXPECT_EQ(s.animation->isPlaying(), c.playing);
    }
}

TEST_F(LegacyAnimationTest, ClipsShorterThanAFrameAndOddSpeedsStayOnTheFirstFrame) {
    for (const float speed : {1.0f, -1.0f, 0.0f, 1e30f}) {
        // One step of 0.033 s passes this 0.001 s clip about 33 times, and a speed of 1e30 makes
        // the jump vastly larger. The time arithmetic has to survive that for the single key at x
        // = 3 to hold.
        auto clip = MakeRef<AnimationClip>();
        clip->name = "blink";
        clip->SetTiming(0.001f, 30);
        clip->AddCurve("", ClipProperty::Position, {0}, {3, 0, 0});
        Ref<SceneObject> object = SceneObject::Create("blinker");
        auto* animation = object->AddComponent<Animation>();
        animation->AddClip(clip.get());
        animation->State("blink")->speed = speed;
        animation->Play("blink");
        for (int i = 0; i < 3; ++i) animation->Step(1.0f / 30);
        EXPECT_FLOAT_EQ(object->transform().localPosition().x, 3) << "speed " << speed;
    }
    auto empty = MakeRef<AnimationClip>();
    // Frames are counted with both ends, so a clip without length still has one.
    EXPECT_EQ(empty->frameCount(), 1);
    EXPECT_THROW(empty->SetTiming(-1, 30), Error);
    EXPECT_THROW(empty->SetTiming(1, 0), Error);
    // Two rotation keys need eight floats, four to a quaternion, and only four are given.
    EXPECT_THROW(empty->AddCurve("", ClipProperty::Rotation, {0, 1}, {0, 0, 0, 1}), Error);
    // The number of values is right here, but the key times run backwards.
    EXPECT_THROW(empty->AddCurve("", ClipProperty::Position, {1, 0}, {0, 0, 0, 1, 1, 1}), Error);
}

TEST_F(LegacyAnimationTest, CrossFadesBlendAndQueuedClipsWaitForTheOthers) {
    Ref<SceneObject> soldier = Soldier();
    auto* animation = soldier->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetClipCount(), 3);
    EXPECT_EQ(animation->clip->name, "idle");
    EXPECT_TRUE(animation->IsPlaying("idle")) << "the default clip plays on enable";

    animation->CrossFade("walk", 0.4f);
    // Half of the 0.4 s fade gives each clip 0.5. The next step brings the total to 0.45 s, past
    // the end of the fade.
    animation->Step(0.2f);
    EXPECT_NEAR(animation->State("walk")->weight, 0.5f, 1e-4);
    EXPECT_NEAR(animation->State("idle")->weight, 0.5f, 1e-4);
    animation->Step(0.25f);
    EXPECT_FALSE(animation->IsPlaying("idle")) << "faded out, so stopped";
    EXPECT_FLOAT_EQ(animation->State("walk")->weight, 1);

    animation->Play("attack");
    // The queued clip may start only when the others are done: attack still runs after 0.5 s and
    // has ended within 1 s.
    animation->PlayQueued("idle");
    animation->Step(0.5f);
    EXPECT_TRUE(animation->IsPlaying("attack"));
    EXPECT_FALSE(animation->IsPlaying("idle"));
    animation->Step(0.5f);
    EXPECT_TRUE(animation->IsPlaying("idle"));
    EXPECT_FALSE(animation->IsPlaying("attack"));
    // An unknown name is answered in two ways: CrossFade throws, Play returns false.
    EXPECT_THROW(animation->CrossFade("dance"), Error);
    EXPECT_FALSE(animation->Play("dance"));
}

TEST_F(LegacyAnimationTest, AClipEventReachesLua) {
    Ref<SceneObject> soldier = Soldier();
    soldier->SetName("hero");
    LuaVM vm;
    // Starting the walk at 0.1 s carries 30 frames to 1.1 s, so the second footstep lies well
    // inside the run and does not hang on rounding.
    vm.DoString(R"(
        steps = {}
        local hero = Engine.SceneObject.Find("hero")
        local probe = hero:AddComponent(Test.EventProbe)
        probe.onFootstep = function(side) steps[#steps + 1] = side end
        local animation = hero:GetComponent(Engine.Animation)
        animation:Play("walk")
        animation["walk"].time = 0.1
    )");
    Frames(30);  // 1 s: the right foot at 0.5, the left at 1.0
    const std::vector<Value> results = vm.DoString("return #steps, steps[1], steps[2]");
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].AsInt32(), 2);
    EXPECT_EQ(results[1].AsText(), "right");
    EXPECT_EQ(results[2].AsText(), "left");
}

TEST_F(LegacyAnimationTest, DestroyingTheObjectInItsOwnClipEventIsSafe) {
    Slider s = MakeSlider(WrapMode::Loop);
    s.probe->destroyOnEvent = true;
    s.animation->Play("slide");
    // Ten frames in all cover a third of a second and would pass the middle event at 0.25 s, so a
    // lone start event shows that playback ended with the object.
    Frames(5);
    EXPECT_TRUE(s.object->destroyed());
    Frames(5);
    EXPECT_EQ(s.probe->steps, (std::vector<std::string>{"start"}));
}

TEST_F(LegacyAnimationTest, ClipFilesAreReadWithTheirCurvesAndEvents) {
    Ref<AnimationClip> clip = AnimationClip::FromJson(R"({
        "name": "nod", "length": 1, "frameRate": 10, "wrapMode": "Loop",
        "curves": [{"path": "head", "property": "euler", "times": [0, 1], "values": [[0, 0, 0], [90, 0, 0]]},
                   {"path": "", "property": "scale", "interpolation": "step", "times": [0, 0.5],
                    "values": [[1, 1, 1], [2, 2, 2]]}],
        "events": [{"time": 0.5, "functionName": "Nod", "intParameter": 2}]})",
                                                      "nod.anim");
    EXPECT_EQ(clip->name, "nod");
    EXPECT_TRUE(clip->isLooping());
    EXPECT_EQ(clip->frameCount(), 11);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].intParameter, 2);
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> head = SceneObject::Create("head");
    head->transform().SetParent(&root->transform(), false);
    // Paths are resolved from the object passed in, so head must be its child by now. At 0.5 s the
    // head is halfway to 90 degrees, and the step curve is exactly on its second key, which
    // already counts.
    clip->SampleAnimation(root.get(), 0.5f);
    EXPECT_NEAR(head->transform().localEulerAngles().x, 45, 0.01f);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 2);
    clip->SampleAnimation(root.get(), 0.45f);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 1) << "a step curve holds its key";

    for (const char* bad :
         {R"({"length": 1, "curves": [{"property": "colour", "times": [0], "values": [[1]]}]})",
          R"({"length": 1, "wrapMode": "Sometimes"})", R"({"length": -1})",
          R"({"length": 1, "curves": [{"property": "position", "times": [0], "values": [[1, 2]]}]})"}) {
        // A text that is accepted is recorded as a failure without ending the loop, so the
        // remaining texts are still tried. The message must give the file name and then a place
        // that starts with a slash.
        try {
            AnimationClip::FromJson(bad, "bad.anim");
            ADD_FAILURE() << bad;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find("bad.anim at /"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace Engine::Testing
