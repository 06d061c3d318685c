// The director over a timeline: graph building, clip hooks, time and wrap modes, signals, files and templates.
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/graphics/graphics_types.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_types.h"
#include "engine/timeline/tracks.h"
#include "tests/engine/scene/scene_registry.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/log_capture.h"

namespace Engine::Testing {

namespace {

// Two decimals are enough for steps of 0.25 s, so equal times give equal text in the expected
// logs.
std::string Fixed(double t) { return fmt::format("{:.2f}", t); }

/// Writes every hook of a probe clip or mixer into the shared log as "label:hook@time".
struct ProbeBehaviour final : PlayableBehaviour {
    // Copied from the clip asset, or set to "mixer" by the track, so that one log can tell the
    // behaviours apart.
    std::string label;
    void Note(const std::string& hook, const FrameData* info = nullptr) {
        Log().push_back(label + ":" + hook + (info ? "@" + Fixed(info->time) : ""));
    }
    void OnGraphStart(Playable) override { Note("start"); }
    void OnGraphStop(Playable) override { Note("stop"); }
    void OnPlayableDestroy(Playable) override { Note("destroy"); }
    void OnBehaviourPlay(Playable, const FrameData& info) override { Note("play", &info); }
    void OnBehaviourPause(Playable, const FrameData& info) override { Note("pause", &info); }
    void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) override {
        Note(fmt::format("frame[{}]{}", Fixed(playable.time()), playerData ? "+bound" : ""), &info);
    }
};

class ProbeClip final : public PlayableAsset {
public:
    static void Reflect(TypeBuilder<ProbeClip>& type) {
        type.Base<PlayableAsset>().Constructor<>().Field("label", &ProbeClip::label);
    }
    std::string label = "clip";
    // CreatePlayable logs this value, which makes the order of creation visible: were a clip's
    // playable made before its track's mixer, the entry would not name the track.
    std::string boundBy;  // Written by the track's mixer creation.
    // The graph takes ownership of the behaviour, so the label is copied into it and nothing
    // points back to the asset.
    Playable CreatePlayable(PlayableGraph& graph, SceneObject*) override {
        Log().push_back("make " + label + " bound by " + boundBy);
        auto behaviour = std::make_unique<ProbeBehaviour>();
        behaviour->label = label;
        return graph.Create(std::move(behaviour));
    }
};

class ProbeTrack final : public TrackAsset {
public:
    static void Reflect(TypeBuilder<ProbeTrack>& type) { type.Base<TrackAsset>().Constructor<>(); }
    // Restricting the track to ProbeClip is what makes the unchecked cast in CreateTrackMixer
    // valid.
    bool AcceptsClip(const PlayableAsset& asset) const override {
        return dynamic_cast<const ProbeClip*>(&asset) != nullptr;
    }
    Playable CreateTrackMixer(PlayableGraph& graph, SceneObject*, int inputCount) override {
        Log().push_back("make mixer of " + name);
        // The name goes into the clip assets, not into playables, which do not exist yet at this
        // point. Each clip must have an asset, since it is dereferenced without a test.
        for (const Ref<TimelineClip>& clip : clips()) static_cast<ProbeClip&>(*clip->asset).boundBy = name;
        auto behaviour = std::make_unique<ProbeBehaviour>();
        behaviour->label = "mixer";
        return graph.Create(std::move(behaviour), inputCount);
    }
};

/// Counts what signals make it call.
class SignalProbe final : public Behaviour {
public:
    static void Reflect(TypeBuilder<SignalProbe>& type) {
        // Signal reactions find these methods by their registered names, so the strings must match
        // those in the receiver's entries.
        type.Base<Behaviour>().Constructor<>().Method("Hear", &SignalProbe::Hear).Method("Ping", &SignalProbe::Ping);
    }
    void Hear(const std::string& text) { Log().push_back("hear " + text); }
    void Ping() { Log().push_back("ping"); }
};

}  // namespace

class TimelineTest : public SceneTest {
protected:
    static void SetUpTestSuite() {
        // The names given here are the ones the JSON in the tests uses as "type"; a type that is
        // not registered makes loading fail with "unknown type".
        RegisterSceneTestTypes([](Registry& registry) {
            RegisterScriptTypes(registry);
            RegisterGraphicsTypes(registry);
            RegisterAnimationTypes(registry);
            RegisterTimelineTypes(registry);
            registry.Add<ProbeClip>("Test.ProbeClip");
            registry.Add<ProbeTrack>("Test.ProbeTrack");
            registry.Add<SignalProbe>("Test.SignalProbe");
        });
        RegisterTimeline();
    }
    void SetUp() override {
        // If another suite sealed the registry first, the probe types have no type entry and no
        // test here could load its timeline, so the tests are skipped, not failed.
        if (!TypeOf<ProbeTrack>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
        SceneTest::SetUp();
    }

    /// Frames of 1/4 s, exact in binary.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Player::Step(0.25f);
    }

    // Clip a covers 0.5 to 1 s and clip b 1.5 to 2.5 s, so the timeline lasts 2.5 s with a gap
    // between the clips. The probe track sits inside a group, and the tests reach it as output
    // track 0, because the group itself puts out nothing. Each call parses a new asset, so what
    // the mixer writes into the clips does not carry over between tests.
    static Ref<TimelineAsset> ProbeTimeline() {
        return TimelineAsset::FromJson(R"({"tracks": [
            {"type": "Engine.GroupTrack", "name": "Group", "children": [
                {"type": "Test.ProbeTrack", "name": "Probe", "clips": [
                    {"start": 0.5, "duration": 0.5, "asset": {"type": "Test.ProbeClip", "fields": {"label": "a"}}},
                    {"start": 1.5, "duration": 1, "clipIn": 2,
                     "asset": {"type": "Test.ProbeClip", "fields": {"label": "b"}}}]}]}]})",
                                       "probe.playable");
    }

    // The local Ref ends with this function, so the returned reference relies on the scene to keep
    // the object alive. With playOnAwake off, time does not run until a test calls Play.
    PlayableDirector& Director(Ref<TimelineAsset> timeline, std::string_view name = "Director") {
        Ref<SceneObject> object = SceneObject::Create(std::string(name));
        auto* director = object->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->SetPlayableAsset(timeline.get());
        return *director;
    }
};

// Follows one run from Play to Stop and compares the complete log after each stage, so an extra,
// missing or reordered hook fails. The log is cleared between stages to keep each expectation to
// its own frames.
TEST_F(TimelineTest, MixersComeBeforeClipsAndHooksFollowTheClipsAsTimeRuns) {
    Ref<TimelineAsset> timeline = ProbeTimeline();
    PlayableDirector& director = Director(timeline);
    Ref<SceneObject> target = SceneObject::Create("Target");
    director.SetGenericBinding(timeline->GetOutputTracks().at(0), target.get());
    int stops = 0;
    // The listener compares the pointer it is given, so the count also proves that the director
    // passes itself.
    director.stopped.Add([&](PlayableDirector* which) { stops += which == &director; });

    // The graph is built inside Play, before a frame has run, which is why the three "make"
    // entries are there already.
    director.Play();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"make mixer of Probe", "make a bound by Probe", "make b bound by Probe"}));
    Log().clear();
    // The first frame shows time 0 and does not advance, so four frames end at 0.75. Within a
    // frame a clip's entries come before the mixer's, and on entering a clip its play hook comes
    // before its first frame.
    Frames(4);  // 0 (the time it was played from), 0.25, 0.5, 0.75
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "mixer:start", "a:start", "b:start", "mixer:play@0.00", "mixer:frame[0.00]+bound@0.00",
                         "mixer:frame[0.25]+bound@0.25", "a:play@0.50", "a:frame[0.00]+bound@0.50",
                         "mixer:frame[0.50]+bound@0.50", "a:frame[0.25]+bound@0.75", "mixer:frame[0.75]+bound@0.75"}));
    Log().clear();
    // At 1.0 s clip a still gets a frame, with its own time at its full 0.5 s; the pause comes one
    // frame later, at 1.25. No clip is active there and the mixer runs alone.
    Frames(3);  // 1.0 (the end is in the clip), 1.25, 1.5 (clip b starts at its clip-in)
    EXPECT_EQ(Log(), (std::vector<std::string>{"a:frame[0.50]+bound@1.00", "mixer:frame[1.00]+bound@1.00",
                                               "a:pause@1.25", "mixer:frame[1.25]+bound@1.25", "b:play@1.50",
                                               "b:frame[2.00]+bound@1.50", "mixer:frame[1.50]+bound@1.50"}));
    Log().clear();
    // Clip a was paused at 1.25, so here the pause hook goes just to the mixer and clip b. The
    // stop and destroy hooks then reach all three, each round finished before the next begins.
    director.Stop();
    EXPECT_EQ(Log(), (std::vector<std::string>{"mixer:pause@1.50", "b:pause@1.50", "mixer:stop", "a:stop", "b:stop",
                                               "mixer:destroy", "a:destroy", "b:destroy"}));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director.time(), 0);
    EXPECT_EQ(director.playableGraph(), nullptr);
}

// Compares the log of a frame reached by playing with that of the same time set by hand, so that
// scrubbing and playing cannot drift apart.
TEST_F(TimelineTest, SeekingShowsWhatPlayingShowsAtTheSameTime) {
    Ref<TimelineAsset> timeline = ProbeTimeline();
    PlayableDirector& played = Director(timeline, "Played");
    played.Play();
    Frames(3);  // 0, 0.25, 0.5
    // Drops the building and the first three frames; what is kept as byPlaying is the fourth frame
    // alone, at 0.75 s.
    Log().clear();
    Frames(1);
    const std::vector<std::string> byPlaying = Log();

    PlayableDirector& sought = Director(timeline, "Sought");
    sought.SetTime(0.75);
    sought.Evaluate();
    // The graph was made and clip a entered before this clear. The second evaluation at the same
    // time is therefore a plain frame inside the clip, comparable with the fourth played frame.
    Log().clear();
    sought.SetTime(0.75);
    sought.Evaluate();
    EXPECT_EQ(Log(), byPlaying);
    // Evaluating by hand shows a time without setting the director playing.
    EXPECT_EQ(sought.state(), PlayState::Paused);
}

// Thirteen frames are twelve steps, so 3 s at speed 1. Hold stays at the end, 2.5, and counts as
// still playing; Loop gives 3 - 2.5 = 0.5; None stops, which puts the time back to 0. Five frames
// are four steps, 1 s, which speed 2 turns into 2 s and speed 0.5 into 0.5 s.
TEST_F(TimelineTest, TheEndHoldsLoopsOrStopsAndSpeedScalesTime) {
    struct Case {
        DirectorWrapMode mode;
        double speed;
        int frames;
        double time;
        PlayState state;
    };
    // The probe timeline lasts 2.5 s; frames are 0.25 s and the first shows the start.
    for (const Case& c : {Case{DirectorWrapMode::Hold, 1, 13, 2.5, PlayState::Playing},
                          Case{DirectorWrapMode::Loop, 1, 13, 0.5, PlayState::Playing},
                          Case{DirectorWrapMode::None, 1, 13, 0, PlayState::Paused},
                          Case{DirectorWrapMode::Hold, 2, 5, 2, PlayState::Playing},
                          Case{DirectorWrapMode::Hold, 0.5, 5, 0.5, PlayState::Playing}}) {
        SCOPED_TRACE(fmt::format("mode {} speed {}", int(c.mode), c.speed));
        PlayableDirector& director = Director(ProbeTimeline());
        director.extrapolationMode = c.mode;
        director.Play();
        // Set after Play, when the graph has been built. The first frame shows the start whatever
        // the speed, so each of the four or twelve steps after it is scaled.
        director.SetSpeed(c.speed);
        Frames(c.frames);
        EXPECT_DOUBLE_EQ(director.time(), c.time);
        EXPECT_EQ(director.state(), c.state);
        // Without this the directors of earlier cases would stay in the scene and be stepped along
        // with the next one.
        SceneObject::DestroyImmediate(director.object());
    }
}

// The timeline's length is set to 2 s, so the marker at 3 s lies beyond the end and its signal
// must not appear.
TEST_F(TimelineTest, SignalsFireAsPlayingPassesThemAndNeverOnAJump) {
    Ref<TimelineAsset> timeline = TimelineAsset::FromJson(R"({"duration": 2, "tracks": [
        {"type": "Engine.SignalTrack", "name": "Signals", "fields": {"markers": [
            {"time": 0, "signal": "start"}, {"time": 0.5, "signal": "half"},
            {"time": 1.5, "signal": "once", "emitOnce": true}, {"time": 3, "signal": "never"}]}}]})",
                                                          "signals.playable");
    PlayableDirector& director = Director(timeline);
    director.extrapolationMode = DirectorWrapMode::Loop;
    auto* receiver = director.object()->AddComponent<SignalReceiver>();
    auto* probe = director.object()->AddComponent<SignalProbe>();
    // An entry pairs a signal with reactions of target, method name and argument. The target of
    // "once" is the object, not the component, and "hear once" in the log shows that the method is
    // found on the probe all the same. The second reaction to "half" names a method that does not
    // exist.
    receiver->entries = {
        {"start", {{Ref<Object>(probe), "Ping", {}}}},
        {"half", {{Ref<Object>(probe), "Hear", Value("half")}, {Ref<Object>(probe), "NoSuchMethod", {}}}},
        {"once", {{Ref<Object>(director.object()), "Hear", Value("once")}}}};
    director.SetGenericBinding(timeline->GetOutputTracks().at(0), receiver);

    LogCapture capture;
    director.SetTime(1);
    director.Evaluate();  // A jump past "half" fires nothing.
    EXPECT_TRUE(Log().empty());
    // Takes the time back from 1 s to 0, so that Play starts at the first marker.
    director.Stop();
    director.Play();
    // Twelve steps of 0.25 s pass 0, 0.5 and 1.5, wrap at 2 s, then pass 0 and 0.5 again. The run
    // ends at 1 s of the second round, before 1.5 comes up again, hence five entries.
    Frames(13);  // 0 .. 3 s: once round the loop and back to 1 s.
    EXPECT_EQ(Log(), (std::vector<std::string>{"ping", "hear half", "hear once", "ping", "hear half"}));
    EXPECT_EQ(capture.Count("NoSuchMethod"), 2u);  // A bad reaction is logged each time; the others run.
}

// The refs 2 and 3 in the template are ids of its children. After instantiation the binding and
// the exposed reference must lead to the copy's own children, not to those of the prefab, which is
// why both are compared with what Find gives under the copy.
TEST_F(TimelineTest, ATemplateCarriesItsDirectorWithBindingsAndReferences) {
    Ref<TimelineAsset> timeline = TimelineAsset::FromJson(R"({"tracks": [
        {"type": "Engine.ControlTrack", "name": "Show", "clips": [
            {"start": 1, "duration": 1, "asset": {"type": "Engine.ControlPlayableAsset",
                                                  "fields": {"sourceGameObject": {"exposedName": "shown"}}}}]},
        {"type": "Test.ProbeTrack", "name": "Probe", "clips": [
            {"start": 0, "duration": 3, "asset": {"type": "Test.ProbeClip"}}]}]})",
                                                          "show.playable");
    // The lambda captures the local timeline by reference, so the resolver is taken away again at
    // the end of the test.
    SceneFile::SetAssetResolver([&](std::string_view name, const Type&) -> Ref<Object> {
        return name == "show.playable" ? Ref<Object>(timeline) : nullptr;
    });
    Ref<SceneObject> prefab = SceneFile::LoadTemplate(R"({"object": {"name": "Cut", "children": [
        {"id": 2, "name": "Shown", "active": false}, {"id": 3, "name": "Target"}],
        "components": [{"type": "Engine.PlayableDirector", "fields": {
            "playOnAwake": true, "_asset": {"asset": "show.playable"},
            "_bindings": [{"track": "Probe", "value": {"ref": 3}}],
            "_references": [{"name": "shown", "value": {"ref": 2}}]}}]}})",
                                                      "cut.prefab");
    Ref<SceneObject> cut = SceneObject::Instantiate(*prefab);
    SceneObject& shown = *cut->transform().Find("Shown")->object();
    auto* director = cut->GetComponent<PlayableDirector>();
    ASSERT_NE(director, nullptr);
    // playOnAwake is true in the template, so the copy is already playing without a call to Play.
    EXPECT_EQ(director->state(), PlayState::Playing);
    bool valid = false;
    EXPECT_EQ(director->GetReferenceValue("shown", valid), &shown);
    EXPECT_TRUE(valid);
    // The control track is output 0 and the probe track output 1; the template binds the latter by
    // its name, "Probe".
    EXPECT_EQ(director->GetGenericBinding(timeline->GetOutputTracks().at(1)),
              cut->transform().Find("Target")->object());

    Frames(5);  // 0 .. 1: the control clip starts at 1 s.
    EXPECT_TRUE(shown.activeSelf());
    // Five more steps lead from 1 s to 2.25 s, past the control clip's end at 2 s, and the child
    // is inactive again, as the template had it.
    Frames(5);  // .. 2.25: past its end.
    EXPECT_FALSE(shown.activeSelf());
    // The probe clip has no "fields" and keeps its default label. It starts at 0 with no clip-in,
    // so both of its times read 2.25.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "clip:frame[2.25]+bound@2.25"), 1);
    SceneFile::SetAssetResolver(nullptr);
}

// The director stands at 1.5 s and the clip starts at 1 s, so the curve is read at 0.5 s, halfway
// from x = 0 to 4: (2, 0, 0). The turn of 90 degrees about y makes that (0, 0, -2), and the offset
// of 10 along z gives z = 8.
TEST_F(TimelineTest, AnimationTracksPoseTheBoundAnimatorsObjectWithTheClipOffset) {
    Ref<AnimationClip> clip = MakeRef<AnimationClip>();
    clip->SetTiming(1, 4);
    clip->AddCurve("", ClipProperty::Position, {0, 1}, {0, 0, 0, 4, 0, 0});
    Ref<TimelineAsset> timeline = MakeRef<TimelineAsset>();
    auto& track = static_cast<AnimationTrack&>(timeline->AddTrack(MakeRef<AnimationTrack>()));
    auto asset = MakeRef<AnimationPlayableAsset>();
    asset->clip = clip;
    asset->position = {0, 0, 10};
    asset->eulerAngles = {0, 90, 0};  // +x turns to -z.
    track.CreateClip(asset, 1, 1);

    PlayableDirector& director = Director(timeline);
    Ref<SceneObject> mover = SceneObject::Create("Mover");
    director.SetGenericBinding(&track, mover->AddComponent<Animator>());
    director.SetTime(1.5);
    director.Evaluate();
    const Vector3 at = mover->transform().localPosition();
    // A turn of 90 degrees is not exact in floating point, hence a tolerance and not equality.
    EXPECT_NEAR(at.x, 0, 1e-5);
    EXPECT_NEAR(at.z, 8, 1e-5);
}

// Each message is looked for as a part of the error text, together with the file name, so other
// wording around it may change. The double space in "track  takes no" is where the name would
// stand: that track has none. Engine.TimelineClip differs from Test.Nothing in that the type is
// known but is not a track.
TEST_F(TimelineTest, BadTimelineFilesNameThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"tracks": [{"type": "Test.Nothing"}]})", "/tracks/0/type: unknown type Test.Nothing"},
             Case{
                 R"({"tracks": [{"type": "Engine.AnimationTrack", "clips": [{"asset": {"type": "Test.ProbeClip"}}]}]})",
                 "/tracks/0/clips/0/asset/type: track  takes no Test.ProbeClip"},
             Case{R"({"tracks": [{"type": "Engine.SignalTrack", "children": [{"type": "Engine.GroupTrack"}]}]})",
                  "/tracks/0/children: only a group holds tracks"},
             Case{R"({"tracks": [{"type": "Engine.TimelineClip"}]})", "is no track"},
             Case{R"({"tracks": [{"type": "Test.ProbeTrack", "speed": 2}]})", "/tracks/0/speed: unknown key"},
             Case{R"({"tracks": [{"type": "Test.ProbeTrack", "fields": {"nope": 1}}]})", "unknown field nope"},
             Case{R"({"tracks": [{"type": "Test.ProbeTrack", "clips": [{"duration": -1,
                     "asset": {"type": "Test.ProbeClip"}}]}]})",
                  "less than nothing"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            TimelineAsset::FromJson(c.text, "bad.playable");
            // Reached when loading succeeds; it records a failure without ending the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("bad.playable"), std::string::npos) << error.what();
        }
    }
}

// A failed Lua assert leaves DoString as an exception and fails the test. GetReferenceValue gives
// its "valid" out parameter to Lua as a second result, so a missing name yields nil and false.
TEST_F(TimelineTest, ScriptsDriveTheDirector) {
    PlayableDirector& director = Director(ProbeTimeline());
    LuaVM vm;
    vm.globals()->Set(Value("director"), Value(&director));
    vm.DoString(R"(
        local stops = 0
        director.stopped:Add(function(d) stops = stops + 1 end)
        director:Play()
        assert(director.state == Engine.PlayState.Playing)
        director.time = 1
        director:Stop()
        assert(stops == 1 and director.time == 0)
        local value, valid = director:GetReferenceValue("none")
        assert(value == nil and valid == false)
        director:SetReferenceValue("x", director)
        assert(director:GetReferenceValue("x") == director)
    )");
}

}  // namespace Engine::Testing
