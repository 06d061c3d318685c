/*
 * Tests a flight along a curve whose clock can be sped up or slowed down by timed stretches. Each
 * update works out the average rate for its step, advances the curve time by step times rate and
 * places the object, until the curve time is used up. The target may be a root object plus a fixed
 * offset, or a root that is followed while it moves. The caller's point list is extended in place
 * during set-up, which matters when a list is used twice.
 */
#include "client/battle/move/bezier_curve_speed_rate.h"

#include "tests/client/battle/battle_fixture.h"

namespace JovScripts::Logic::Battle::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

using SpeedRateFlight = BattleTest;

Engine::Ref<Engine::List<SpeedRateInfo>> Rates(std::vector<SpeedRateInfo> rates) {
    return Engine::MakeRef<Engine::List<SpeedRateInfo>>(std::move(rates));
}

TEST_F(SpeedRateFlight, ARateIsTheAverageOverTheStretchesAStepCovers) {
    constexpr auto Normal = std::int32_t(SpeedRateType::Normal), Add = std::int32_t(SpeedRateType::Add),
                   Parabola = std::int32_t(SpeedRateType::Parabola);
    struct Case {
        const char* name;
        std::vector<SpeedRateInfo> rates;
        // The step covers the time from `from` to `from + step`; `rate` is the expected average
        // over it.
        float from, step, rate;
    };
    // Time outside every stretch does not count towards the average. From 0.5 to 1.5, a stretch of
    // rate 4 starting at 1 gives 4, not the 2.5 that a mix with rate 1 would give. Two stretches
    // of 2 and 4, each covering half of the step, give (2 * 0.5 + 4 * 0.5) / 1 = 3. If nothing
    // covers the step, or the type is unknown, the rate is 1.
    const Case cases[] = {
        {"no stretch covers it", {{Normal, 5, 6, 3, 0}}, 0, 1, 1},
        {"covered by a constant stretch", {{Normal, 0, 10, 2, 0}}, 0, 1, 2},
        {"a rising stretch, its rate at the step's end", {{Add, 0, 1, 1, 1}}, 0, 0.5f, 1.5f},
        {"only the covered half counts", {{Normal, 1, 2, 4, 0}}, 0.5f, 1, 4},
        {"a stretch that starts inside", {{Add, 1, 2, 1, 1}}, 0.5f, 1, 1.5f},
        {"two stretches by their durations", {{Normal, 0, 1, 2, 0}, {Normal, 1, 4, 4, 0}}, 0.5f, 1, 3},
        {"a hump at its middle", {{Parabola, 0, 2, 1, 1}}, 0, 1, 2},
        {"a hump at its end", {{Parabola, 0, 2, 1, 1}}, 1.5f, 1, 1},
        {"an unknown type", {{7, 0, 2, 5, 0}}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierCurveSpeedRate flight;
        Engine::Ref<SceneObject> object = SceneObject::Create("Flown");
        flight.InitBezierCurveSpeedRate(object.get(), nullptr, nullptr, Rates(c.rates), 100, false, {}, true, {}, {});
        // Setting the clock by hand asks for the rate at any moment without flying there first.
        flight.time = c.from;
        EXPECT_NEAR(flight.DoCalculateSpeedRate(c.step), c.rate, 1e-5f);
    }
}

TEST_F(SpeedRateFlight, AFlightEndsAtItsCurveTimeDeactivatesAndCallsBack) {
    struct Case {
        Engine::Ref<Engine::List<SpeedRateInfo>> rates;
        int steps;  // Of 0.25 s.
    };
    // The curve lasts 2 s. At rate 1 a step adds 0.25, which takes 8 steps; at a constant rate of
    // 2 it adds 0.5, which takes 4.
    for (const Case& c : {Case{nullptr, 8}, Case{Rates({{0, 0, 10, 2, 0}}), 4}}) {
        Engine::Ref<SceneObject> object = SceneObject::Create("Flown");
        Engine::Ref<SceneObject> root = SceneObject::Create("Root");
        root->transform().SetPosition({0, 0, 10});
        object->transform().SetPosition({1, 0, 0});
        auto points = Engine::MakeRef<Engine::List<Vector3>>(std::vector<Vector3>{{0, 4, 5}});
        std::vector<SceneObject*> called;
        BezierCurveSpeedRate flight;
        flight.InitBezierCurveSpeedRate(object.get(), root.get(), points, c.rates, 2, true, {0, 0, 1}, false, {0, 0, 0},
                                        [&](SceneObject* flown) { called.push_back(flown); });
        ASSERT_EQ(points->size(), 3u);  // Grown in front and behind, for the caller too.
        // Points are kept relative to where the object started. The end is the root plus the
        // offset, (0, 0, 11), and taking away the start (1, 0, 0) gives (-1, 0, 11).
        ExpectNear((*points)[2], {-1, 0, 11});
        int steps = 0;
        while (!flight.isOver && steps < 100) {
            flight.OnUpdateBezierCurve(0.25f);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_FLOAT_EQ(flight.curTime, 2);
        ExpectNear(object->transform().position(), {0, 0, 11});
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(called, (std::vector<SceneObject*>{object.get()}));
    }
}

TEST_F(SpeedRateFlight, FollowingBendsTowardsWhereTheRootIsNowAndLosesItWhenItGoes) {
    Engine::Ref<SceneObject> object = SceneObject::Create("Flown");
    Engine::Ref<SceneObject> root = SceneObject::Create("Root");
    root->transform().SetPosition({0, 0, 10});
    auto points = Engine::MakeRef<Engine::List<Vector3>>(std::vector<Vector3>{{0, 0, 5}});
    BezierCurveSpeedRate flight;
    flight.InitBezierCurveSpeedRate(object.get(), root.get(), points, nullptr, 1, false, {}, true, {}, {});
    EXPECT_EQ(points->size(), 2u);  // No fixed end.
    // The root moves after set-up, so landing on its new place shows that the end is read during
    // the flight and not stored beforehand.
    root->transform().SetPosition({10, 0, 10});
    flight.OnUpdateBezierCurve(1);
    ExpectNear(object->transform().position(), {10, 0, 10});

    Engine::Ref<SceneObject> again = SceneObject::Create("Again");
    // The list still holds the start point added by the first flight, but its last point is
    // unchanged at (0, 0, 5).
    flight.InitBezierCurveSpeedRate(again.get(), root.get(), points, nullptr, 1, false, {}, true, {}, {});
    // The root goes after set-up and before the update, so the flight has to notice the loss by
    // itself.
    SceneObject::DestroyImmediate(root.get());
    flight.OnUpdateBezierCurve(1);
    ExpectNear(again->transform().position(), {0, 0, 5});  // The curve ends at its last given point.
}

TEST_F(SpeedRateFlight, AFlightOfNoTimeLandsAtOnceWithoutNaN) {
    Engine::Ref<SceneObject> object = SceneObject::Create("Flown");
    BezierCurveSpeedRate flight;
    // No root, no points and a time of 0: progress cannot be a division by the curve time here,
    // and the first update must end the flight on the fixed end.
    flight.InitBezierCurveSpeedRate(object.get(), nullptr, Engine::MakeRef<Engine::List<Vector3>>(), nullptr, 0, true,
                                    {0, 0, 3}, false, {}, {});
    flight.OnUpdateBezierCurve(0.1f);
    EXPECT_TRUE(flight.isOver);
    ExpectNear(object->transform().position(), {0, 0, 3});
}

}  // namespace
}  // namespace JovScripts::Logic::Battle::Testing
