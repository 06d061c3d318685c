/*
 * Checks the shortcuts that make tweens for transforms, materials and renderers, together with the
 * path and text code under them. A table of cases feeds one parameterised test, which pastes a Lua
 * fragment into a common script, steps whole frames of 0.125 s and compares one number. The tests
 * after it drive paths and typed text, partly by calling the C++ classes directly, and feed
 * scripts wrong arguments. Within a test the Lua globals last from one Run to the next, so later
 * fragments can read what the setup made.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/tween/path_tweener.h"
#include "tests/engine/tween/tween_fixture.h"

namespace Engine::Testing {
namespace {

// Each case makes a linear 1 s tween on the object `o` (a root, at the origin) and reads `check` after `frames`.
struct ShortcutCase {
    const char* name;
    // Pasted into the script after `o`, `t` and Linear are defined, so a case may use all three.
    const char* setup;
    int frames;
    // Must be a Lua expression that gives a number; a condition is therefore written as "peak >
    // 0.5 and 1 or 0".
    const char* check;
    float expected;
};

class TweenShortcut : public TweenTest, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(TweenShortcut, ChangesWhatItNames) {
    const ShortcutCase& c = GetParam();
    // A fixed seed, so that a tween drawing random numbers, such as a shake, takes the same course
    // on each run.
    Random::InitState(5);
    Run(fmt::format(R"(
        o = Engine.SceneObject("o")
        t = o.transform
        function Linear(tween) return tween:SetEase(Engine.Ease.Linear) end
        {}
    )",
                    c.setup));
    Frames(c.frames);
    EXPECT_NEAR(Run(std::string("return ") + c.check).AsFloat(), c.expected, 1e-3f) << c.name;
    // What goes wrong during a frame is logged and not thrown, so a case could reach its number in
    // spite of an error; the log is checked as well.
    EXPECT_THAT(log.errors(), testing::IsEmpty()) << c.name;
}

// With linear ease, four frames are half of the 1 s. The jump is then at x = 2 and at its full
// height of 2, sum 4. The path is 4 long and after six frames 3 of it are done: 2 along x, then 1
// up. The local path adds the parent's x of 10 to z = 2. For "any property" the width is halfway
// from 0.1 to 3, which is 1.55, and the green halfway from 1 to 0, together 2.05. From 10 to 20,
// two frames give 12.5.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenShortcut,
    testing::Values(
        ShortcutCase{"rotate, the short way", "Linear(t:TweenRotate(Engine.Vector3(0, 90, 0), 1))", 4,
                     "t.eulerAngles.y", 45},
        ShortcutCase{"rotate to a rotation", "Linear(t:TweenRotate(Engine.Quaternion.Euler(0, 0, 60), 1))", 4,
                     "t.eulerAngles.z", 30},
        ShortcutCase{"rotate beyond a turn",
                     "Linear(t:TweenLocalRotate(Engine.Vector3(0, 720, 0), 1, Engine.RotateMode.FastBeyond360))", 3,
                     "t.localEulerAngles.y", 270},
        ShortcutCase{"turn about its own axes",
                     "t.localEulerAngles = Engine.Vector3(0, 0, 90) "
                     "Linear(t:TweenLocalRotate(Engine.Vector3(0, 360, 0), 1, Engine.RotateMode.LocalAxisAdd))",
                     8, "t.localEulerAngles.z", 90},
        ShortcutCase{"scale", "Linear(t:TweenScale(Engine.Vector3(3, 5, 1), 1))", 4, "t.localScale.y", 3},
        ShortcutCase{"look at", "Linear(t:TweenLookAt(Engine.Vector3(10, 0, 0), 1))", 8, "t.eulerAngles.y", 90},
        ShortcutCase{"jump, at the top", "Linear(t:TweenJump(Engine.Vector3(4, 0, 0), 2, 1, 1))", 4,
                     "t.position.x + t.position.y", 4},
        ShortcutCase{"jump, landed", "Linear(t:TweenJump(Engine.Vector3(4, 0, 0), 2, 2, 1))", 4, "t.position.y", 0},
        ShortcutCase{"punch swings out",
                     "peak = 0 t:TweenPunchPosition(Engine.Vector3(0, 2, 0), 1):OnUpdate(function() "
                     "peak = math.max(peak, t.localPosition.y) end)",
                     8, "peak > 0.5 and 1 or 0", 1},
        ShortcutCase{"punch settles back", "t:TweenPunchScale(Engine.Vector3(1, 1, 1), 1, 6, 0.5)", 8, "t.localScale.x",
                     1},
        ShortcutCase{"shake ends where it began",
                     "t.localPosition = Engine.Vector3(1, 2, 3) t:TweenShakePosition(1, 2)", 8,
                     "t.localPosition.x + t.localPosition.y + t.localPosition.z", 6},
        ShortcutCase{"path, halfway", "Linear(t:TweenPath({Engine.Vector3(2, 0, 0), Engine.Vector3(2, 2, 0)}, 1))", 6,
                     "t.position.y", 1},
        ShortcutCase{"path, looking ahead on the ground",
                     "t:TweenPath({Engine.Vector3(4, 3, 4), Engine.Vector3(8, 0, 4)}, 1, Engine.PathType.Linear, "
                     "Engine.PathMode.TopDown2D):SetLookAt(0.01)",
                     7, "t.eulerAngles.y", 90},
        ShortcutCase{"path, looking at a point",
                     "Linear(t:TweenPath({Engine.Vector3(0, 0, 4)}, 1)):SetLookAt(Engine.Vector3(-10, 0, 2))", 4,
                     "t.eulerAngles.y", 270},
        ShortcutCase{"local path, from the parent",
                     "p = Engine.SceneObject('p') p.transform.position = Engine.Vector3(10, 0, 0) "
                     "t:SetParent(p.transform, false) "
                     "Linear(t:TweenLocalPath({Engine.Vector3(0, 0, 4)}, 1, Engine.PathType.CatmullRom))",
                     4, "t.position.x + t.position.z", 12},
        ShortcutCase{
            "material colour",
            "m = Engine.Material(Engine.Shader.Find('Unlit/Color')) m:SetColor('_Color', Engine.Color(0, 0, 1, 1)) "
            "Linear(m:TweenColor(Engine.Color(1, 0, 0, 1), 1))",
            4, "m:GetColor('_Color').r + m:GetColor('_Color').b", 1},
        ShortcutCase{"material property by name",
                     "m = Engine.Material(Engine.Shader.Find('Unlit/Color')) "
                     "Linear(m:TweenFloat(6, '_Amount', 1))",
                     4, "m:GetFloat('_Amount')", 3},
        ShortcutCase{
            "material alpha by id",
            "m = Engine.Material(Engine.Shader.Find('Unlit/Color')) m:SetColor('_Tint', Engine.Color(1, 1, 1, 1)) "
            "Linear(m:TweenFade(0, Engine.Shader.PropertyToID('_Tint'), 1))",
            2, "m:GetColor('_Tint').a", 0.75f},
        ShortcutCase{"sprite fade", "r = o:AddComponent(Engine.SpriteRenderer) Linear(r:TweenFade(0, 1))", 4,
                     "r.color.a", 0.5f},
        ShortcutCase{"any property",
                     "r = o:AddComponent(Engine.LineRenderer) "
                     "Linear(Engine.Tweens.ToProperty(r, 'startWidth', 3, 1)) "
                     "Linear(Engine.Tweens.ToProperty(r, 'startColor', Engine.Color(0, 0, 0, 1), 1))",
                     4, "r.startWidth + r.startColor.g", 2.05f},
        ShortcutCase{"getter and setter",
                     "v = Engine.Vector3(0, 0, 0) "
                     "Linear(Engine.Tweens.To(function() return v end, function(x) v = x end, "
                     "Engine.Vector3(0, 8, 0), 1))",
                     4, "v.y", 4},
        ShortcutCase{"number getter and setter",
                     "n = 10 "
                     "Linear(Engine.Tweens.To(function() return n end, function(x) n = x end, "
                     "20, 1))",
                     2, "n", 12.5f},
        ShortcutCase{"typed text",
                     "s = 'x' Linear(Engine.Tweens.To(function() return s end, function(x) s = x end, "
                     "'abcd', 1)):OnComplete(function() s = #s end)",
                     8, "s", 4},
        ShortcutCase{"delayed call", "called = 0 Engine.Tweens.DelayedCall(0.5, function() called = called + 1 end)", 8,
                     "called", 1}),
    [](const testing::TestParamInfo<ShortcutCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "jump, landed"
        // becomes "jump__landed". Two cases must not become equal by this, since names have to be
        // unique. The cast keeps std::isalnum away from negative values, for which it is
        // undefined.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The first part runs a path from a script, the second samples TweenPath directly for both curve
// types over unevenly spaced points.
TEST_F(TweenTest, PathsPassTheirPointsAtAnEvenSpeedAndTellEachOne) {
    Run(R"(
        o = Engine.SceneObject("o")
        passed = {}
        o.transform:TweenPath({Engine.Vector3(2, 0, 0), Engine.Vector3(2, 2, 0), Engine.Vector3(0, 2, 0)}, 1.5)
            :SetEase(Engine.Ease.Linear):OnWaypointChange(function(i) passed[#passed + 1] = i end)
    )");
    // Twelve frames are exactly the 1.5 s of the tween, so the last point is reached and told.
    // Indices count from the object's own start as 0, which is not told.
    Frames(12);
    EXPECT_EQ(Run("return table.concat(passed, ',')").AsText(), "1,2,3");
    EXPECT_FLOAT_EQ(Run("return o.transform.position.x").AsFloat(), 0);

    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {6, 2, 1}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        const TweenPath path(points, type, 20);
        // For each point, the least distance of a sample so far; it starts far above any distance
        // on this path.
        std::vector<float> nearest(points.size(), 1e9f);
        std::vector<float> steps;
        Vector3 last = points[0];
        std::int32_t waypoint = 0;
        for (int i = 1; i <= 400; ++i) {
            const Vector3 point = path.PointAt(i / 400.0f, waypoint);
            for (std::size_t p = 0; p < points.size(); ++p)
                nearest[p] = std::min(nearest[p], (point - points[p]).magnitude());
            steps.push_back((point - last).magnitude());
            last = point;
        }
        // Point 0 is where the path begins and is left out. The straight path is about 8.1 long,
        // so 400 samples lie about 0.02 apart and one must come within about 0.01 of each point it
        // passes through.
        for (std::size_t p = 1; p < points.size(); ++p) EXPECT_LT(nearest[p], 0.02f) << int(type) << " point " << p;
        // Even speed, whatever the spacing of the points: only steps that cut a corner are shorter.
        const float mean = path.length() / 400;
        // A step is measured straight from sample to sample. Where the path turns between two
        // samples that line is shorter than the way along the path, so a few steps may differ from
        // the mean by more than a tenth.
        const auto uneven =
            std::count_if(steps.begin(), steps.end(), [&](float step) { return std::fabs(step / mean - 1) > 0.1f; });
        EXPECT_LE(uneven, 4) << int(type);
    }
    // Cubic curves take their control points; straight controls give a straight, evenly travelled line.
    const TweenPath cubic({{0, 0, 0}, {3, 0, 0}, {1, 0, 0}, {2, 0, 0}}, PathType::CubicBezier, 20);
    std::int32_t waypoint = 0;
    // After the start, the list gives the end and then its two controls: from 0 to 3 with controls
    // at 1 and 2, so half the way is 1.5.
    EXPECT_NEAR(cubic.PointAt(0.5f, waypoint).x, 1.5f, 0.02f);
    // Two points after the start do not make up the three that a cubic piece needs.
    EXPECT_THROW(TweenPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, PathType::CubicBezier, 10), Error);
}

TEST(TweenText, TypesTheEndTextOverTheStartText) {
    struct Case {
        const char* start;
        const char* end;
        // Progress after easing, from 0 for the start text to 1 for the end text.
        float eased;
        bool rich;
        const char* typed;
    };
    // The typed count is rounded down: 0.4 of the 11 characters of "<b>bold</b>" is 4.4, giving
    // "<b>b". As rich text the tags do not count, so half of "bold" is "bo" with its opening tag
    // in front. For "abcdef" to "XY" at 0.5, the old text has shrunk to "abc" and one new
    // character covers the "a".
    const Case cases[] = {
        {"", "hello", 0.4f, false, "he"},
        {"abcdef", "XY", 0.5f, false, "Xbc"},            // What is left of the old text shrinks as the new one comes.
        {"", "h\xc3\xa9llo", 0.4f, false, "h\xc3\xa9"},  // Whole characters, not bytes.
        {"", "<b>bold</b>", 0.5f, true, "<b>bo"},
        {"", "<b>bold</b>", 1, true, "<b>bold</b>"},
        {"", "<b>bold</b>", 0.4f, false, "<b>b"},
        {"old", "new", 0, false, "old"},
        {"x", "", 1, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTweener::Type(c.start, c.end, c.eased, c.rich, ScrambleMode::None, {}), c.typed)
            << c.end << " at " << c.eased;
    // The places not typed yet are filled with random digits, so the test can check their kind but
    // not their values.
    const std::string scrambled = TextTweener::Type("", "abcd", 0.5f, false, ScrambleMode::Numerals, {});
    ASSERT_EQ(scrambled.size(), 4u);
    EXPECT_EQ(scrambled.substr(0, 2), "ab");
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(scrambled[2])) &&
                std::isdigit(static_cast<unsigned char>(scrambled[3])));
    // With a single character to choose from, the random filling has one possible result.
    EXPECT_EQ(TextTweener::Type("", "abc", 0, false, ScrambleMode::Custom, "#"), "###");
}

// Two kinds of failure are told apart: wrong arguments throw from the call that makes or sets up
// the tween, while a callback that fails later, during a frame, ends its tween with a logged
// error.
TEST_F(TweenTest, BadScriptInputIsAnErrorNotACrash) {
    Run("o = Engine.SceneObject('o') r = o:AddComponent(Engine.SpriteRenderer)");
    for (const char* source : {
             "o.transform:TweenPath({Engine.Vector3(1, 0, 0), Engine.Vector3(2, 0, 0)}, 1, "
             "Engine.PathType.CubicBezier)",
             "o.transform:TweenPath(nil, 1)",
             "Engine.Tweens.To(function() return 1 end, function() end, {}, 1)",
             "Engine.Tweens.To(nil, function() end, 1, 1)",
             "Engine.Tweens.ToProperty(r, 'nothing', 1, 1)",
             "Engine.Tweens.ToProperty(r, 'sprite', 1, 1)",
             "Engine.Tweens.ToProperty(r, 'isVisible', 1, 1)",
             "Engine.Tweens.FadeProperty(r, 'sortingOrder', 0, 1)",
             "o.transform:TweenMove(Engine.Vector3(1, 0, 0), 1):SetEase(nil)",
             "Engine.Tweens.Float(0, 1, 1, nil)",
         })
        EXPECT_THROW(Run(source), Error) << source;
    // A getter or setter that fails ends its tween with a logged error; the other tweens go on.
    Run(R"(
        bad = Engine.Tweens.To(function() error('no value') end, function() end, 1, 1)
        worse = Engine.Tweens.Float(0, 1, 1, function() error('no place') end)
        p = Engine.SceneObject('p')
        good = p.transform:TweenMove(Engine.Vector3(8, 0, 0), 1):SetEase(Engine.Ease.Linear)
    )");
    Frames(2);
    // The tween that fails in its getter and the one that fails in its setter are both over after
    // two frames. One log entry each shows that they were not tried again in the second frame.
    EXPECT_FALSE(Run("return bad:IsActive() or worse:IsActive()").AsBool());
    EXPECT_EQ(log.Count("no value"), 1u);
    EXPECT_EQ(log.Count("no place"), 1u);
    // Two frames are 0.25 s, a quarter of the way to 8, so the healthy tween lost no time to its
    // failing neighbours.
    EXPECT_FLOAT_EQ(Run("return p.transform.position.x").AsFloat(), 2);
}

}  // namespace
}  // namespace Engine::Testing
