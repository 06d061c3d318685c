/*
 * Tests curve templates that are stored under a hash and flown by entities. A template is fitted
 * between a start and an end, its time marks are stretched to a total time, and it is then
 * evaluated as the entity steps. The helper flies a working copy of the stored template, so a
 * set-up that fails must leave the entity still instead of running an earlier curve. Templates and
 * the end callback are static, hence the clearing after each test.
 */
#include "client/battle/move/bezier_curve_path.h"

#include "client/battle/move/battle_move_helper.h"
#include "tests/client/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace JovScripts::Logic::Battle::Testing {
namespace {

using Engine::Vector3;
using ::Logic::BezierCurve::Point;

class TemplatePaths : public BattleTest {
protected:
    void SetUp() override {
        // The callback captures the fixture, so TearDown must drop it before the fixture is
        // destroyed.
        BattleMoveHelper::OnMovePathEnd = [this](std::int32_t id) { ends.push_back(id); };
    }
    void TearDown() override {
        BattleMoveHelper::OnMovePathEnd = {};
        BattleMoveHelper::ClearBezierCurvePathTemplate();
        BattleTest::TearDown();
    }

    /// A straight template through `positions`, with handles of no length and time marks 0, 1, 2, ...
    static Engine::Ref<BezierCurvePathData> Straight(std::vector<Vector3> positions) {
        auto data = Engine::MakeRef<BezierCurvePathData>();
        float mark = 0;
        for (const Vector3& p : positions) {
            auto point = Engine::MakeRef<Point>();
            point->position = p;
            // The post-increment gives the first point mark 0, so neighbouring points lie one unit
            // of time apart until a total time is set.
            point->timePoint = mark++;
            data->points->items.push_back(point);
        }
        return data;
    }

    std::vector<std::int32_t> ends;
};

TEST_F(TemplatePaths, FittingScalesTheChordAndTurnsItTowardsTheTarget) {
    struct Case {
        const char* name;
        Vector3 start, end, adjust;
        Vector3 middle;  // Where the template's middle point lands.
    };
    // The template chord is 10 long. In the first case the new chord is 20, so the middle moves
    // from 5 to 10 along it and lands at z = 5 + 10 = 15. In the second it is about 14.14, so 5
    // becomes 7.07, turned 45 degrees to (5, 0, 5). In the third, a zero adjust on z leaves the 5
    // as it is.
    const Case cases[] = {
        {"along the chord", {5, 0, 5}, {5, 0, 25}, {0, 0, 1}, {5, 0, 15}},
        {"turned a quarter", {0, 0, 0}, {10, 0, 10}, {0, 0, 1}, {5, 0, 5}},
        {"an axis kept unscaled", {0, 0, 0}, {0, 0, 20}, {0, 0, 0}, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = Straight({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
        data->TransformCurve(c.start, c.end, c.adjust);
        ExpectNear(data->points->items[0]->position, c.start);
        ExpectNear(data->points->items[1]->position, c.middle);
    }
    LogCapture log;
    // A single point has no chord to scale or turn, so fitting logs an error and leaves the point
    // where it was.
    auto single = Straight({{1, 2, 3}});
    single->TransformCurve({}, {0, 0, 1}, {1, 1, 1});
    ExpectNear(single->points->items[0]->position, {1, 2, 3});
    EXPECT_EQ(log.Count("Curve cannot be null or empty"), 1u);
}

TEST_F(TemplatePaths, EvaluationSpreadsThePointsOverTheTimeAndStopsShort) {
    auto data = Straight({{0, 0, 0}, {0, 0, 10}});
    data->SetTotalTime(2);
    ExpectNear(data->Evaluate(0).first, {0, 0, 0});
    // Handles of no length make the segment ease in and out: 3u² - 2u³ of the way at parameter u.
    const float end = data->Evaluate(2).first.z;
    EXPECT_LT(end, 10);
    EXPECT_GT(end, 9.99f);
    // The parameter stops at 0.999 rather than 1. Half of the total time therefore gives 0.999 / 2
    // = 0.4995, and z is about 4.9925 instead of 5.
    const float u = 0.4995f;
    ExpectNear(data->Evaluate(1).first, {0, 0, 10 * (3 * u * u - 2 * u * u * u)});

    auto three = Straight({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    three->points->items[2]->timePoint = 2;
    three->SetTotalTime(4);
    // There is one entry per point, and the last point starts no segment, so its time is 0. The
    // marks 0, 1, 2 are stretched to a total of 4, which moves the middle mark from 1 to 2.
    EXPECT_EQ(three->segmentTimes().items, (std::vector<float>{2, 2, 0}));
    EXPECT_EQ(three->points->items[1]->timePoint, 2);
    three->SetTotalTime(-1);  // Ignored.
    EXPECT_EQ(three->TotalTime(), 4);
}

TEST_F(TemplatePaths, APathRunsItsTimeAndAFailedSetUpNeverMoves) {
    BattleMoveHelper::SetBezierCurvePathTemplate(42, Straight({{0, 0, 0}, {0, 0, 10}}));
    EXPECT_TRUE(BattleMoveHelper::HasBezierCurvePathTemplate(42));
    BattleEntity& flyer = Entity("Flyer", {1, 0, 0}, 8);
    // After the hash come the end point, the time of one second and the adjust for each axis.
    // Setting up does not move the flyer yet.
    BattleMoveHelper::SetBezierCurvePath(flyer.object(), 42, 1, 0, 5, 1, 0, 0, 1);
    ExpectNear(flyer.position(), {1, 0, 0});
    int steps = 0;
    while (ends.empty() && steps < 10) {
        flyer.Step(0.4f);
        ++steps;
    }
    // The steps add up to 0.4, 0.8 and 1.2, so the third is the first to reach the one second.
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(flyer.position().z, 5, 0.01f);

    // Set up again after a stop, with a hash nobody stored: the working copy's old curve must not run.
    BattleMoveHelper::StopMove(flyer.object(), false, false);
    BattleMoveHelper::SetBezierCurvePath(flyer.object(), 42, 1, 0, 0, 1, 0, 0, 1);
    BattleMoveHelper::SetBezierCurvePath(flyer.object(), 7, 1, 0, 9, 1, 0, 0, 1);
    const Vector3 before = flyer.position();
    for (int i = 0; i < 5; ++i) flyer.Step(0.4f);
    ExpectNear(flyer.position(), before);
    // Neither the stop nor the refused set-up reports an end; the one entry is from the finished
    // flight.
    EXPECT_EQ(ends.size(), 1u);

    BattleMoveHelper::SetBezierCurvePath(flyer.object(), 42, 1, 0, 9, 0, 0, 0, 1);  // No time: refused too.
    flyer.Step(0.4f);
    ExpectNear(flyer.position(), before);
    BattleMoveHelper::ClearBezierCurvePathTemplate();
    EXPECT_FALSE(BattleMoveHelper::HasBezierCurvePathTemplate(42));
}

}  // namespace
}  // namespace JovScripts::Logic::Battle::Testing
