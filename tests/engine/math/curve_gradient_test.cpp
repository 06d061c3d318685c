#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"

namespace Engine {

TEST(AnimationCurve, EvaluatesKeysTangentsAndSteps) {
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    const Ref<AnimationCurve> linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(linear->Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(linear->Evaluate(2), 4);

    const Ref<AnimationCurve> ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease->Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(ease->Evaluate(0.01f), 0, 1e-3f);  // Flat at the ends.
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3)->Evaluate(0.7f), 3);

    // The slope of a key bends the curve: an out slope of 4 over [0, 1] gives 4*(t^3 - 2t^2 + t) added.
    const Keyframe keys[] = {{0, 0, 0, 4}, {1, 0, 0, 0}, {2, 5, INFINITY, 0}, {3, 7}};
    const AnimationCurve curve(keys);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    for (const Keyframe& key : keys) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.99f), 0);  // Held by the infinite slope.
}

TEST(AnimationCurve, WeightsStretchTheSlopesAlongTime) {
    // Flat ends: a weight just off the default gives nearly the plain piece.
    Keyframe from{0, 0}, to{1, 1};
    const Keyframe plainKeys[] = {from, to};
    from.outWeight = to.inWeight = 0.3334f;
    const Keyframe sameKeys[] = {from, to};
    const AnimationCurve plain(plainKeys), same(sameKeys);
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(same.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;

    // Out weight 1 and in weight 0: the Bezier's time is 3s(1 - s) + s^3 and its value 3(1 - s)s^2 + s^3; s = 1/2
    // gives time 0.875 and value 0.5.
    from.outWeight = 1;
    to.inWeight = 0;
    const Keyframe skewedKeys[] = {from, to};
    const AnimationCurve skewed(skewedKeys);
    EXPECT_NEAR(skewed.Evaluate(0.875f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(skewed.Evaluate(1), 1);
}

TEST(AnimationCurve, WrapModesBeforeAndAfterTheKeys) {
    Ref<AnimationCurve> curve = AnimationCurve::Linear(1, 0, 3, 2);  // Value = time - 1 on [1, 3].
    const struct {
        WrapMode mode;
        float time, before, after;
    } cases[] = {
        {WrapMode::ClampForever, 0.5f, 0, 2},
        {WrapMode::Default, 0.5f, 0, 2},
        {WrapMode::Loop, 0.5f, 1.5f, 0.5f},  // 0.5 is 1.5 before 2 in a span of 2; 3.5 loops to 1.5.
        {WrapMode::PingPong, 0.5f, 0.5f, 1.5f},
    };
    for (const auto& c : cases) {
        curve->preWrapMode = curve->postWrapMode = c.mode;
        EXPECT_FLOAT_EQ(curve->Evaluate(c.time), c.before) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(curve->Evaluate(c.time + 3), c.after) << static_cast<int>(c.mode);
    }
}

TEST(AnimationCurve, EditingKeepsKeysSorted) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({1, 10}), 0);
    EXPECT_EQ(curve.AddKey({0, 5}), 0);
    EXPECT_EQ(curve.AddKey({0, 7}), -1);  // A key is already there.
    EXPECT_EQ(curve.AddKey(2, 20), 2);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.MoveKey(0, {3, 30}), 2);
    EXPECT_FLOAT_EQ(curve[0].time, 1);
    EXPECT_FLOAT_EQ(curve[2].value, 30);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve.RemoveKey(2), Error);
    EXPECT_THROW(curve.MoveKey(-1, {}), Error);
    EXPECT_THROW(curve[5], Error);

    // A key added on a straight line takes the line's slope.
    const Ref<AnimationCurve> line = AnimationCurve::Linear(0, 0, 4, 8);
    const int added = line->AddKey(2, 4);
    EXPECT_NEAR((*line)[added].outTangent, 2, 1e-2f);
    EXPECT_NEAR(line->Evaluate(3), 6, 1e-3f);
}

TEST(Gradient, BlendsAndHoldsKeys) {
    Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.3f), Color::white);
    const GradientColorKey colors[] = {{Color::blue, 1}, {Color::red, 0.5f}};
    const GradientAlphaKey alphas[] = {{0, 0}, {1, 1}};
    gradient.SetKeys(colors, alphas);
    EXPECT_EQ(gradient.Evaluate(0.25f), Color(1, 0, 0, 0.25f));  // Before the first colour key: red holds.
    EXPECT_EQ(gradient.Evaluate(0.75f), Color(0.5f, 0, 0.5f, 0.75f));
    EXPECT_EQ(gradient.Evaluate(2), Color(0, 0, 1, 1));
    gradient.mode = GradientMode::Fixed;
    EXPECT_EQ(gradient.Evaluate(0.75f), Color(0, 0, 1, 1));
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(1, 0, 0, 1));
    EXPECT_THROW(gradient.SetKeys({}, alphas), Error);
}

}  // namespace Engine
