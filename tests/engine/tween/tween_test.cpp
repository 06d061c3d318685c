/*
 * Checks how tweens and sequences run over time, from easing and loops to controls, options and
 * the end of a tween's life. Most tests build their tweens in Lua, step the engine by frames of
 * 0.125 s and then read positions or a log table that callbacks filled. Since that step is exact
 * in binary, eight frames make exactly 1 s and an end falls on a known frame. Lua globals keep the
 * objects and handles between calls of Run, which lets a test step, look and step again.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/transform.h"
#include "tests/engine/tween/tween_fixture.h"

namespace Engine::Testing {
namespace {

// A move of x from 0 to 10 over 1 s, looked at halfway and at the end, for each ease.
struct EaseCase {
    // It may be an ease constant, a curve or a function; all three go through the same SetEase.
    const char* ease;  // Lua expression, or empty for the default.
    float half;
};

class TweenMove : public TweenTest, public testing::WithParamInterface<EaseCase> {};

// Both x and z move, so the end is checked on two axes while the ease is checked on x.
TEST_P(TweenMove, ReachesItsEndAtTheSetTimeThroughTheEasesMidpoint) {
    const EaseCase& c = GetParam();
    Run(fmt::format(R"(
        object = Engine.SceneObject("mover")
        completed = 0
        tween = object.transform:TweenMove(Engine.Vector3(10, 0, 4), 1):OnComplete(function() completed = completed + 1 end)
        {}
    )",
                    *c.ease ? fmt::format("tween:SetEase({})", c.ease) : ""));
    Frames(4);
    EXPECT_NEAR(Run("return object.transform.position.x").AsFloat(), c.half, 1e-4f);
    EXPECT_TRUE(Run("return tween:IsPlaying()").AsBool());
    // Seven frames are 0.875 s. The completion must not have come yet; the eighth frame lands on 1
    // s exactly.
    Frames(3);
    EXPECT_EQ(Run("return completed").AsInt32(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 10);
    EXPECT_FLOAT_EQ(Run("return object.transform.position.z").AsFloat(), 4);
    EXPECT_EQ(Run("return completed").AsInt32(), 1);
    EXPECT_FALSE(Run("return tween:IsActive()").AsBool());  // Killed on completion.
    // More frames after the end show that the callback does not come a second time.
    Frames(2);
    EXPECT_EQ(Run("return completed").AsInt32(), 1);
}

// The default gives 7.5 at half time, which is 1 - 0.5 squared, so it slows towards the end.
// InQuad gives 0.5 squared, 2.5 of 10, and InCubic 0.5 cubed, 1.25. The Lua function gets the time
// passed and the duration, so (0.5 / 1) ^ 3 gives 1.25 as well.
INSTANTIATE_TEST_SUITE_P(Eases, TweenMove,
                         testing::Values(EaseCase{"", 7.5f}, EaseCase{"Engine.Ease.Linear", 5},
                                         EaseCase{"Engine.Ease.InQuad", 2.5f}, EaseCase{"Engine.Ease.InOutQuad", 5},
                                         EaseCase{"Engine.Ease.InOutSine", 5}, EaseCase{"Engine.Ease.InCubic", 1.25f},
                                         EaseCase{"Engine.AnimationCurve.Linear(0, 0, 1, 1)", 5},
                                         EaseCase{"function(t, d) return (t / d) ^ 3 end", 1.25f}));

// Loops: x from 0 to 4 over 1 s, linear, three loops.
struct LoopCase {
    const char* loopType;
    // Expected x after 1.25 s and 2.5 s, and after 3 s when all three loops are over.
    float at1_25, at2_5, atEnd;
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

// At 1.25 s a quarter of the second loop is done. Restart is at 1; Yoyo is on its way back, 4 - 1
// = 3; Incremental adds to the first loop's end, 4 + 1 = 5. At 2.5 s Incremental stands at 8 + 2 =
// 10. Yoyo's third loop goes forward again and so ends at 4.
TEST_P(TweenLoops, RepeatRestartOrGoBackAndForth) {
    const LoopCase& c = GetParam();
    Run(fmt::format(R"(
        object = Engine.SceneObject("looper")
        steps, completed = 0, 0
        tween = object.transform:TweenLocalMove(Engine.Vector3(4, 0, 0), 1):SetEase(Engine.Ease.Linear)
            :SetLoops(3, Engine.LoopType.{})
            :OnStepComplete(function() steps = steps + 1 end):OnComplete(function() completed = completed + 1 end)
    )",
                    c.loopType));
    Frames(10);
    EXPECT_NEAR(Run("return object.transform.localPosition.x").AsFloat(), c.at1_25, 1e-4f);
    EXPECT_EQ(Run("return steps").AsInt32(), 1);
    EXPECT_EQ(Run("return tween:CompletedLoops()").AsInt32(), 1);
    Frames(10);
    EXPECT_NEAR(Run("return object.transform.localPosition.x").AsFloat(), c.at2_5, 1e-4f);
    Frames(4);
    EXPECT_NEAR(Run("return object.transform.localPosition.x").AsFloat(), c.atEnd, 1e-4f);
    // The last loop counts as a step too, so there are three steps but one completion.
    EXPECT_EQ(Run("return steps").AsInt32(), 3);
    EXPECT_EQ(Run("return completed").AsInt32(), 1);
    EXPECT_FALSE(Run("return tween:IsActive()").AsBool());
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         testing::Values(LoopCase{"Restart", 1, 2, 4}, LoopCase{"Yoyo", 3, 2, 4},
                                         LoopCase{"Incremental", 5, 10, 12}));

TEST_F(TweenTest, EndlessYoyoGoesOnUntilKilled) {
    Run(R"(
        object = Engine.SceneObject("looper")
        tween = object.transform:TweenLocalMove(Engine.Vector3(2, 0, 0), 0.5):SetEase(Engine.Ease.Linear)
            :SetLoops(-1, Engine.LoopType.Yoyo)
    )");
    // Loops last 0.5 s, so 10.25 s are 20 whole loops and half of the next. After an even number
    // of loops a yoyo goes forward, which puts x at 1 of 2.
    Frames(82);  // 10.25 s: halfway through a forward half.
    EXPECT_NEAR(Run("return object.transform.localPosition.x").AsFloat(), 1, 1e-3f);
    EXPECT_TRUE(Run("return tween:IsPlaying()").AsBool());
    EXPECT_TRUE(std::isinf(Run("return tween:Duration()").AsFloat()));
    Run("tween:Complete()");  // Endless tweens cannot complete.
    EXPECT_TRUE(Run("return tween:IsActive()").AsBool());
    Run("tween:Kill()");
    EXPECT_FALSE(Run("return tween:IsActive()").AsBool());
}

// In one loop, a moves from 0 to 1 s, b is joined at the same start and ends at 0.5 s, the
// interval runs to 1.5 s and "last" comes there. The log shows that the calls follow their time,
// not the order in which they were added: "quarter" was inserted late but comes before b's end.
TEST_F(TweenTest, SequenceRunsItsItemsAndCallbacksInTimeOrder) {
    Run(R"(
        log = {}
        local function note(text) return function() log[#log + 1] = text end end
        a = Engine.SceneObject("a")
        b = Engine.SceneObject("b")
        sequence = Engine.Tweens.Sequence()
        sequence:OnStart(note("sequence start")):OnStepComplete(note("sequence step"))
            :OnComplete(note("sequence complete")):OnKill(note("sequence kill"))
        sequence:AppendCallback(note("first"))
        sequence:Append(a.transform:TweenMove(Engine.Vector3(8, 0, 0), 1):SetEase(Engine.Ease.Linear)
            :OnStart(note("a start")):OnComplete(note("a complete")))
        sequence:Join(b.transform:TweenMove(Engine.Vector3(0, 4, 0), 0.5):SetEase(Engine.Ease.Linear)
            :OnComplete(note("b complete")))
        sequence:InsertCallback(0.25, note("quarter"))
        sequence:AppendInterval(0.5)
        sequence:AppendCallback(note("last"))
        sequence:SetLoops(2)
    )");
    // Called with false, Duration gives one loop and leaves the second out.
    EXPECT_FLOAT_EQ(Run("return sequence:Duration(false)").AsFloat(), 1.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(Run("return a.transform.position.x").AsFloat(), 4);
    EXPECT_FLOAT_EQ(Run("return b.transform.position.y").AsFloat(), 4);
    // Twelve frames in all, 1.5 s, which is exactly the end of the first loop.
    Frames(8);
    EXPECT_EQ(Run("return table.concat(log, ', ')").AsText(),
              "sequence start, first, a start, quarter, b complete, a complete, last, sequence step");
    // The second loop starts over: the moves are back at their start and the calls come again.
    Frames(2);
    EXPECT_FLOAT_EQ(Run("return a.transform.position.x").AsFloat(), 2);
    // Reaches 24 frames, 3 s, the end of the second loop.
    Frames(10);
    // The first loop wrote eight entries, so reading starts at the ninth. The start callbacks are
    // missing from this half: they come once in a tween's life, not once per loop. The kill
    // follows the completion because the sequence is killed when it ends.
    EXPECT_EQ(Run("return table.concat(log, ', ', 9)").AsText(),
              "first, quarter, b complete, a complete, last, sequence step, sequence complete, sequence kill");
    EXPECT_FALSE(Run("return sequence:IsActive()").AsBool());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

// A sequence takes items until its first frame, and a tween has one place at most. Once placed, it
// is controlled through its sequence.
TEST_F(TweenTest, SequenceItemsArePlacedOnlyBeforeItStarts) {
    Run(R"(
        object = Engine.SceneObject("o")
        sequence = Engine.Tweens.Sequence()
        move = object.transform:TweenMove(Engine.Vector3(1, 0, 0), 1)
        sequence:Append(move)
    )");
    // These are refused: a tween that is placed already, the sequence inside itself, and nil.
    EXPECT_THROW(Run("sequence:Append(move)"), Error);
    EXPECT_THROW(Run("sequence:Append(sequence)"), Error);
    EXPECT_THROW(Run("sequence:Append(nil)"), Error);
    // One frame is enough to start the sequence; from then on neither a new tween nor an interval
    // is taken.
    Frames(1);
    EXPECT_THROW(Run("sequence:Append(object.transform:TweenMove(Engine.Vector3(1, 0, 0), 1))"), Error);
    EXPECT_THROW(Run("sequence:AppendInterval(1)"), Error);
    // Controls belong to the sequence: the placed tween ignores them.
    Run("move:Pause() move:Kill()");
    EXPECT_TRUE(Run("return move:IsActive()").AsBool());
    // Killing the sequence also ends the tween inside it, which had ignored a kill of its own.
    Run("sequence:Kill()");
    EXPECT_FALSE(Run("return move:IsActive()").AsBool());
}

// Each script here takes something away while the manager is in the middle of updating it: the
// target from an update, the target from a completion, the tween itself from a loop's end, and the
// target of a tween that is still to come in a sequence.
TEST_F(TweenTest, CallbacksMayDestroyTheTargetOrKillTheirOwnTween) {
    Run(R"(
        log = {}
        local function note(text) return function() log[#log + 1] = text end end
        -- Destroys its own target while it updates.
        a = Engine.SceneObject("a")
        ta = a.transform:TweenMove(Engine.Vector3(5, 0, 0), 1):OnKill(note("a kill")):OnComplete(note("a complete"))
        ta:OnUpdate(function() if ta:Elapsed() >= 0.25 then Engine.SceneObject.DestroyImmediate(a) end end)
        -- Destroys the object it moved when it completes.
        b = Engine.SceneObject("b")
        tb = b.transform:TweenMove(Engine.Vector3(5, 0, 0), 0.5):OnKill(note("b kill"))
        tb:OnComplete(function() Engine.SceneObject.DestroyImmediate(b) end)
        -- Kills itself at the end of its first loop.
        c = Engine.SceneObject("c")
        tc = c.transform:TweenMove(Engine.Vector3(5, 0, 0), 0.25):SetLoops(-1):OnKill(note("c kill"))
        tc:OnStepComplete(function() tc:Kill() end)
        -- A sequence whose first call destroys what its next tween moves.
        d = Engine.SceneObject("d")
        sequence = Engine.Tweens.Sequence()
        sequence:AppendCallback(function() Engine.SceneObject.Destroy(d) end)
        sequence:Append(d.transform:TweenMove(Engine.Vector3(5, 0, 0), 0.5))
        sequence:OnComplete(note("sequence complete"))
    )");
    Frames(6);
    // After two frames, 0.25 s, c ends its first loop and a destroys its target; c's kill is told
    // first. The others follow around 0.5 s, after four frames. "a complete" is missing, since
    // losing the target is no completion, while the sequence completes although its tween has
    // nothing left to move.
    EXPECT_EQ(Run("return table.concat(log, ', ')").AsText(), "c kill, a kill, b kill, sequence complete");
    EXPECT_FALSE(Run("return ta:IsActive() or tb:IsActive() or tc:IsActive() or sequence:IsActive()").AsBool());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
    // Handles outlive their tweens: a killed tween is inert and its setters still chain.
    EXPECT_TRUE(Run("return ta:SetEase(Engine.Ease.Linear):Play() == ta and not ta:IsPlaying()").AsBool());
}

// Four tweens separate two questions: what a tween moves and what it was given as target. Losing
// either one ends it, with the kill callback but without the completion.
TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensQuietly) {
    Run(R"(
        log = {}
        object = Engine.SceneObject("o")
        tween = object.transform:TweenScale(3, 1):OnComplete(function() log[#log + 1] = "complete" end)
            :OnKill(function() log[#log + 1] = "kill" end)
        paused = object.transform:TweenLocalMove(Engine.Vector3(1, 1, 1), 1):Pause()
        other = Engine.SceneObject("other")
        retargeted = object.transform:TweenScale(2, 1):SetTarget(other)  -- Still watches what it moves.
        byTarget = Engine.Tweens.Float(0, 1, 1, function() end):SetTarget(other)
    )");
    Frames(2);
    Run("Engine.SceneObject.Destroy(object)");
    Frames(2);
    EXPECT_EQ(Run("return table.concat(log, ', ')").AsText(), "kill");
    // The paused tween is gone too, so a destroyed object is noticed even for tweens that do not
    // advance. The retargeted one ends although its new target is still alive.
    EXPECT_FALSE(Run("return tween:IsActive() or paused:IsActive() or retargeted:IsActive()").AsBool());
    EXPECT_TRUE(Run("return byTarget:IsActive()").AsBool());
    Run("Engine.SceneObject.DestroyImmediate(other)");
    Frames(1);
    EXPECT_FALSE(Run("return byTarget:IsActive()").AsBool());  // An object target ends its tween too.
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

// The return values are the numbers of tweens found, which is how the test sees that a filter took
// neither too many nor too few.
TEST_F(TweenTest, KillsAndControlsFindTweensByTargetOrId) {
    Run(R"(
        a = Engine.SceneObject("a")
        b = Engine.SceneObject("b")
        a1 = a.transform:TweenMove(Engine.Vector3(1, 0, 0), 1)
        a2 = a.transform:TweenScale(2, 1)
        b1 = b.transform:TweenMove(Engine.Vector3(1, 0, 0), 1):SetId("hop")
        value = 0
        v = Engine.Tweens.Float(0, 1, 1, function(x) value = x end):SetId(7)
    )");
    Frames(1);
    EXPECT_EQ(Run("return Engine.Tweens.Pause('hop')").AsInt32(), 1);
    EXPECT_FALSE(Run("return b1:IsPlaying()").AsBool());
    EXPECT_TRUE(Run("return Engine.Tweens.IsTweening(a.transform)").AsBool());
    // Both tweens made from a's transform have that transform as their target without a call to
    // SetTarget.
    EXPECT_EQ(Run("return Engine.Tweens.Kill(a.transform)").AsInt32(), 2);
    EXPECT_FALSE(Run("return a1:IsActive() or a2:IsActive() or Engine.Tweens.IsTweening(a.transform)").AsBool());
    EXPECT_TRUE(Run("return b1:IsActive()").AsBool());
    // With true the tween is completed before it is killed, so its setter is called with the end
    // value 1.
    EXPECT_EQ(Run("return Engine.Tweens.Kill(7, true)").AsInt32(), 1);
    EXPECT_FLOAT_EQ(Run("return value").AsFloat(), 1);            // Completed on the way out.
    EXPECT_EQ(Run("return Engine.Tweens.Kill(a)").AsInt32(), 0);  // The object is not its transform.
    // Just b1 is left by now. It is paused, and that does not keep it from being counted and
    // killed.
    EXPECT_EQ(Run("return Engine.Tweens.KillAll()").AsInt32(), 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

// Walks one tween through its controls. SetAutoKill(false) is needed, as otherwise the first
// completion would kill it and the later calls would do nothing.
TEST_F(TweenTest, ControlsMoveThroughTimeAndTellTheirCallbacks) {
    Run(R"(
        log = {}
        local function note(text) return function() log[#log + 1] = text end end
        object = Engine.SceneObject("o")
        tween = object.transform:TweenMove(Engine.Vector3(8, 0, 0), 1):SetEase(Engine.Ease.Linear):SetAutoKill(false)
            :OnPlay(note("play")):OnPause(note("pause")):OnRewind(note("rewind")):OnComplete(note("complete"))
    )");
    Frames(2);
    Run("tween:Pause()");
    Frames(2);
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 2);
    EXPECT_FLOAT_EQ(Run("return tween:Elapsed()").AsFloat(), 0.25f);
    // Moves a paused tween: x changes at once to 0.75 of 8, without a frame, and the tween stays
    // paused until Play.
    Run("tween:Goto(0.75)");
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 6);
    Run("tween:Play()");
    Frames(2);
    EXPECT_TRUE(Run("return tween:IsComplete() and tween:IsActive() and not tween:IsPlaying()").AsBool());
    Run("tween:PlayBackwards()");
    // Four frames back from the end at 1 s lead to 0.5 s, so x = 4.
    Frames(4);
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 4);
    Run("tween:Rewind()");
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 0);
    Run("tween:Restart()");
    Frames(1);
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 1);
    Run("tween:Complete()");
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 8);
    // Reaching the end tells "complete" and then "pause", both by running and by Complete. Goto
    // adds no entry, and Rewind tells "rewind" without a "pause" although the tween was playing.
    EXPECT_EQ(Run("return table.concat(log, ', ')").AsText(),
              "play, pause, play, complete, pause, play, rewind, play, complete, pause");
}

// Options, each on a linear move of x from 0 to 10 over 1 s, read after `frames` frames.
struct OptionCase {
    const char* name;
    // Pasted in after the tween is made and before a frame has run, so options still apply to its
    // start.
    const char* setup;  // Lua, with `tween` made.
    int frames;
    float x;
};

class TweenOptions : public TweenTest, public testing::WithParamInterface<OptionCase> {};

// The object is put at x = 2 first, so the move covers 8 units. The starting point must not be 0,
// or relative and absolute ends would look alike. Cases that change a global time scale do not
// disturb the next one, as the fixture resets both scales.
TEST_P(TweenOptions, ChangeWhereTheMoveIs) {
    const OptionCase& c = GetParam();
    Run(fmt::format(R"(
        object = Engine.SceneObject("o")
        object.transform.position = Engine.Vector3(2, 0, 0)
        tween = object.transform:TweenMove(Engine.Vector3(10, 0, 0), 1):SetEase(Engine.Ease.Linear)
        {}
    )",
                    c.setup));
    Frames(c.frames);
    EXPECT_NEAR(Run("return object.transform.position.x").AsFloat(), c.x, 1e-4f) << c.name;
}

// Halfway is x = 6. Relative ends at 12, halfway 7. From runs from 10 back to 2, and From(true)
// from 12 back to 2, halfway 7. A delay of 0.5 leaves 0.25 s of six frames: 2 + 2 = 4. Speed based
// reads the 1 as units per second, so 0.5 s add 0.5. Half the global scale turns four frames into
// 0.25 s, x = 4. Snapping is at 2 + 3 * 0.375 = 3.125, shown as 3.
INSTANTIATE_TEST_SUITE_P(
    Settings, TweenOptions,
    testing::Values(OptionCase{"delay", "tween:SetDelay(0.5)", 6, 4},
                    OptionCase{"relative", "tween:SetRelative()", 4, 7},
                    OptionCase{"from, shown at once", "tween:From()", 0, 10},
                    OptionCase{"from, halfway", "tween:From()", 4, 6},
                    OptionCase{"from, relative", "tween:From(true)", 4, 7},
                    OptionCase{"from, then delayed", "tween:From():SetDelay(0.25)", 4, 8},
                    OptionCase{"speed based", "tween:SetSpeedBased()", 4, 2.5f},
                    OptionCase{"time scale", "tween.timeScale = 2", 2, 6},
                    OptionCase{"global time scale", "Engine.Tweens.timeScale = 0.5", 4, 4},
                    OptionCase{"game paused", "Engine.Time.timeScale = 0", 4, 2},
                    OptionCase{"unscaled while paused", "Engine.Time.timeScale = 0 tween:SetUpdate(true)", 4, 6},
                    OptionCase{"manual", "tween:SetUpdate(Engine.UpdateType.Manual)", 4, 2},
                    OptionCase{"manual, stepped",
                               "tween:SetUpdate(Engine.UpdateType.Manual) "
                               "Engine.Tweens.ManualUpdate(0.25, 0.25)",
                               0, 4},
                    OptionCase{"late", "tween:SetUpdate(Engine.UpdateType.Late)", 4, 6},
                    OptionCase{"fixed steps", "tween:SetUpdate(Engine.UpdateType.Fixed)", 4, 6},
                    OptionCase{"copied from parameters",
                               "tween:SetAs(Engine.TweenParams():SetDelay(0.25):SetEase(Engine.Ease.Linear))", 4, 4},
                    OptionCase{"snapping", "tween:ChangeEndValue(Engine.Vector3(5, 0, 0)):SetSnapping()", 3, 3}));

TEST_F(TweenTest, TweensOutliveTheScriptsThatMadeThem) {
    Run(R"(
        object = Engine.SceneObject("o")
        object.transform:TweenMove(Engine.Vector3(8, 0, 0), 1):SetEase(Engine.Ease.Linear)
            :OnUpdate(function() end):OnComplete(function() end)
        x = 0
        Engine.Tweens.Float(0, 1, 1, function(value) x = value end)  -- Ends with the VM, quietly.
    )");
    // Held from C++, because after the VM is gone no script can be asked for the position.
    const Ref<Transform> transform(dynamic_cast<Transform*>(Run("return object.transform").AsObject()));
    ASSERT_TRUE(transform);
    Frames(2);
    // The move has a native setter and goes on to its end; the Float tween sets its value through
    // a Lua function and ends here. Two frames before and six after make up the move's 1 s.
    vm.reset();  // A restart closes the VM: its functions become inert, the tween goes on quietly.
    Frames(6);
    EXPECT_FLOAT_EQ(transform->position().x, 8);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

// The inner sequence lies at 0.25 to 0.75 s of the outer one, and the joined tween starts with it.
// The callback inserted at 0.5 s falls in the middle, where it is passed once in each direction.
TEST_F(TweenTest, SequencesNestAndPlayBackwards) {
    Run(R"(
        log = {}
        object = Engine.SceneObject("o")
        inner = Engine.Tweens.Sequence()
        inner:Append(object.transform:TweenLocalMove(Engine.Vector3(4, 0, 0), 0.5):SetEase(Engine.Ease.Linear))
        inner:AppendCallback(function() log[#log + 1] = "inner end" end)
        outer = Engine.Tweens.Sequence():SetAutoKill(false)
        outer:AppendInterval(0.25):Append(inner)
        outer:InsertCallback(0.5, function() log[#log + 1] = "middle" end)
        -- A tween that took its start values with From may still be placed.
        other = Engine.SceneObject("other")
        outer:Join(other.transform:TweenLocalMove(Engine.Vector3(0, 6, 0), 0.5):SetEase(Engine.Ease.Linear):From())
    )");
    // From shows the end value as soon as it is called, before any frame.
    EXPECT_FLOAT_EQ(Run("return other.transform.localPosition.y").AsFloat(), 6);
    // The outer time is 0.5 s and the inner one 0.25 s, half of each move: x = 2 of 4, and y = 3
    // on its way from 6 to 0.
    Frames(4);
    EXPECT_FLOAT_EQ(Run("return object.transform.localPosition.x").AsFloat(), 2);
    EXPECT_FLOAT_EQ(Run("return other.transform.localPosition.y").AsFloat(), 3);  // Joined with the inner one.
    Frames(2);
    EXPECT_FLOAT_EQ(Run("return object.transform.localPosition.x").AsFloat(), 4);
    EXPECT_TRUE(Run("return outer:IsComplete() and outer:IsActive()").AsBool());
    Run("outer:PlayBackwards()");
    // Three frames back from 0.75 s give 0.375 s outside and 0.125 s inside, a quarter of the
    // move, x = 1. The way back passes "middle" again but not "inner end", which lies at the very
    // point where the direction turned.
    Frames(3);
    EXPECT_FLOAT_EQ(Run("return object.transform.localPosition.x").AsFloat(), 1);
    EXPECT_EQ(Run("return table.concat(log, ', ')").AsText(), "middle, inner end, middle");
}

TEST_F(TweenTest, TemplatesCarryEasesByName) {
    const Ref<SceneObject> original = SceneFile::LoadTemplate(R"({"object": {"name": "sign", "components": [
        {"type": "Test.PopIn", "fields": {"from": {"x": 0, "y": 0, "z": 0}, "to": {"x": 2, "y": 2, "z": 2},
         "duration": 1, "ease": "InQuad"}}]}})",
                                                              "sign.prefab");
    // The copy's OnEnable sets the scale to `from` and starts the tween, so the ease read from the
    // template is already in use in the first frame.
    const Ref<SceneObject> sign = SceneObject::Instantiate(*original);
    Frames(4);
    EXPECT_FLOAT_EQ(sign->transform().localScale().x, 0.5f);  // InQuad at half time: a quarter of the way.
    // An unknown ease name is refused while the template loads, not when a copy is made.
    EXPECT_THROW(SceneFile::LoadTemplate(R"({"object": {"components": [{"type": "Test.PopIn",
        "fields": {"ease": "Sideways"}}]}})",
                                         "bad.prefab"),
                 Error);
}

// Reuse is decided by who still holds a reference. A tween that a script can still reach must stay
// the same dead tween and must not turn into somebody else's.
TEST_F(TweenTest, RecycledTweensAreReusedOnlyWhenNobodyHoldsThem) {
    Run(R"(
        object = Engine.SceneObject("o")
        held = object.transform:TweenMove(Engine.Vector3(1, 0, 0), 0.125):SetRecyclable()
    )");
    // The tween lasts one frame; the second gives the manager time to deal with the finished one.
    Frames(2);
    Run("again = object.transform:TweenMove(Engine.Vector3(2, 0, 0), 0.125)");
    EXPECT_FALSE(Run("return held == again").AsBool());  // Still held by the script: not reused.
    EXPECT_FALSE(Run("return held:IsActive()").AsBool());
    EXPECT_TRUE(Run("return again:IsActive()").AsBool());

    // Held by nobody but the manager, a killed recyclable tween makes the next one of its kind.
    float value = 0;
    // A plain pointer on purpose: a Ref here would count as a holder and prevent the reuse that
    // the test looks for. It is compared by address further down.
    Tween* first = Tweens::To<float>([] { return 0.0f; }, [&](const float& v) { value = v; }, 1, 1)
                       ->SetRecyclable()
                       ->SetId(Value("first"));
    first->Kill();
    // A killed tween becomes available after the manager's next update, so a frame is needed
    // before the second one is made.
    Frames(1);
    Ref<ValueTweener<float>> second = Tweens::To<float>([] { return 0.0f; }, [&](const float& v) { value = v; }, 2, 1);
    EXPECT_EQ(second.get(), first);
    EXPECT_TRUE(second->IsActive());
    EXPECT_TRUE(second->options().id.IsNone());  // Made anew, nothing kept from before.
    // A full second drives the reused tween to its new end, 2, and not to the 1 of its earlier
    // life.
    Frames(8);
    EXPECT_FLOAT_EQ(value, 2);
}

// A huge loop count or a tiny loop costs a few loops' work per move: the loops in between are jumped.
TEST_F(TweenTest, MovesAcrossManyLoopsJumpToTheLoopTheyEndIn) {
    // The loop count is the largest that a signed 32-bit integer holds. Complete has to cross all
    // of those loops in one call, which could not finish in a reasonable time if each were played.
    Run(R"(
        steps, calls = 0, 0
        object = Engine.SceneObject("far")
        sequence = Engine.Tweens.Sequence()
        sequence:AppendCallback(function() calls = calls + 1 end)
        sequence:Append(object.transform:TweenMove(Engine.Vector3(8, 0, 0), 1):SetEase(Engine.Ease.Linear))
        sequence:SetLoops(2147483647):SetAutoKill(false):OnStepComplete(function() steps = steps + 1 end)
        endless = object.transform:TweenScale(Engine.Vector3(2, 2, 2), 1e-30):SetLoops(-1)
    )");
    Frames(1);
    Run("sequence:Complete()");
    EXPECT_TRUE(Run("return sequence:IsComplete()").AsBool());
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 8);
    EXPECT_EQ(Run("return sequence:CompletedLoops()").AsInt32(), 2147483647);
    // Steps and calls are told for a few loops, not for each one crossed; the limit leaves room
    // for how many that are.
    EXPECT_LE(Run("return steps + calls").AsInt32(), 64);
    Run("sequence:Rewind()");
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 0);
    // A frame of 0.125 s divided by 1e-30 s is far beyond the range of a 64-bit counter, yet the
    // tween must stay valid and playing.
    Frames(2);  // The endless tween crosses some 1e29 loops a frame.
    EXPECT_TRUE(Run("return endless:IsPlaying()").AsBool());
}

// NaN and infinities are refused where a tween would keep them; none reaches a move.
TEST_F(TweenTest, RefusesTimesThatAreNotFiniteNumbers) {
    // Each refused value must also leave the state as it was, which the lines after the loop check
    // by running the same tween on.
    Run(R"(
        object = Engine.SceneObject("o")
        tween = object.transform:TweenMove(Engine.Vector3(8, 0, 0), 1):SetEase(Engine.Ease.Linear)
    )");
    for (const char* call :
         {"tween.timeScale = 0 / 0", "tween.timeScale = math.huge", "tween:SetDelay(0 / 0)", "tween:Goto(0 / 0)",
          "Engine.Tweens.timeScale = 0 / 0", "Engine.Tweens.timeScale = -math.huge"})
        EXPECT_THROW(Run(call), Error) << call;
    // The refused assignments did not replace the old scale of 1.
    EXPECT_FLOAT_EQ(Run("return Engine.Tweens.timeScale").AsFloat(), 1);
    Run("Engine.Tweens.timeScale = 2");
    // Two frames at a global scale of 2 are 0.5 s, so x = 4 of 8. A delay, jump or own scale left
    // behind by a refused call would show here.
    Frames(2);
    EXPECT_FLOAT_EQ(Run("return object.transform.position.x").AsFloat(), 4);
}

}  // namespace
}  // namespace Engine::Testing
