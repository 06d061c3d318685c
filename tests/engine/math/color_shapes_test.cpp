/*
 * Checks colours, bounds, planes, rects and random shapes against values that can be worked out by
 * hand. The tests call the native types directly and concentrate on edges: clamping and rounding
 * of bytes, touching faces, rays that miss, and rects with negative sizes. Several calls report
 * through an out parameter that is reused from one check to the next, so the order of the lines
 * within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/plane.h"
#include "engine/math/random_shapes.h"
#include "engine/math/rect.h"
#include "tests/engine/math/math_test_support.h"

namespace Engine {

TEST(Color, HsvGammaAndBytes) {
    float h = 0, s = 0, v = 0;
    for (Color color : {Color(0.2f, 0.4f, 0.8f), Color(0.9f, 0.1f, 0.3f), Color::yellow, Color::magenta}) {
        Color::RGBToHSV(color, h, s, v);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), color);
    }
    Color::RGBToHSV(Color::cyan, h, s, v);
    // Cyan lies at 180 of 360 degrees, and hue is scaled to 0..1.
    EXPECT_FLOAT_EQ(h, 0.5f);
    // The last argument allows values above 1: without it a value of 2 is clamped to white, with
    // it the channels keep 2.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, false), Color::white);
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, true), Color(2, 2, 2));

    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.214041f, 1e-5f);
    EXPECT_EQ(Color(0.3f, 0.6f, 0.9f, 0.5f).linear().gamma(), Color(0.3f, 0.6f, 0.9f, 0.5f));

    // Channels are clamped and then rounded: 1.2 gives 255, 0.5 * 255 = 127.5 gives 128, -1 gives
    // 0 and 254.49 gives 254.
    EXPECT_EQ(Color32(Color(1.2f, 0.5f, -1, 0.998f)), Color32(255, 128, 0, 254));
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
    // Unlike the conversion above, the byte blend drops the fraction: 127.5 becomes 127.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(127, 50, 5, 127));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
}

TEST(Bounds, ContainsIntersectsAndRays) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({1, 1, 1}));  // Faces count.
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    // Only the max x face moves, from 1 to 3, so the centre shifts to x = 1; the checks below all
    // use this grown box.
    box.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(box.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.max(), Vector3(3, 1, 1));
    EXPECT_EQ(box.center, Vector3(1, 0, 0));
    EXPECT_TRUE(box.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));  // Touching.
    EXPECT_FALSE(box.Intersects(Bounds({5, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(box.ClosestPoint({5, 5, 0}), Vector3(3, 1, 0));
    // The closest point is (3, 1, 0), so the offset is (2, 4, 0) and 4 + 16 = 20.
    EXPECT_FLOAT_EQ(box.SqrDistance({5, 5, 0}), 20);
    EXPECT_FLOAT_EQ(box.SqrDistance({0, 0, 0}), 0);

    float distance = -1;
    // The direction has length 2, yet the distance is in world units: from x = -5 to the face at
    // -1 is 4.
    EXPECT_TRUE(box.IntersectRay(Ray({-5, 0, 0}, {2, 0, 0}), distance));
    EXPECT_FLOAT_EQ(distance, 4);
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {0, 1, 0}), distance));
    EXPECT_FLOAT_EQ(distance, 0);                                 // From inside.
    EXPECT_FALSE(box.IntersectRay(Ray({-5, 0, 0}, {-1, 0, 0})));  // Pointing away.
    EXPECT_FALSE(box.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0})));   // Parallel, beside it.
}

TEST(PlaneAndRect, SidesRaycastsAndOverlaps) {
    const Plane floor(Vector3::up, Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 5, 5}), 3);
    EXPECT_TRUE(floor.GetSide({0, 3, 0}));
    EXPECT_FALSE(floor.GetSide({0, 1, 0}));
    float enter = 0;
    EXPECT_TRUE(floor.Raycast(Ray({0, 10, 0}, Vector3::down), enter));
    EXPECT_FLOAT_EQ(enter, 8);
    // A miss still writes enter: -8 when the plane lies behind the origin, and 0 below for a
    // parallel ray.
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, Vector3::up), enter));
    EXPECT_FLOAT_EQ(enter, -8);
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, Vector3::right), enter));
    EXPECT_FLOAT_EQ(enter, 0);
    EXPECT_TRUE(Near(floor.ClosestPointOnPlane({1, 7, 1}), {1, 2, 1}));

    const Rect rect(0, 0, 10, 5);
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_FALSE(rect.Contains({10, 2}));  // The max edge is outside.
    EXPECT_TRUE(rect.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(rect.Overlaps(Rect(10, 0, 5, 5)));
    // Covers the same area as rect but with negative sizes, so the plain tests fail unless the
    // last argument allows inversion.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains({5, 2}));
    EXPECT_TRUE(inverted.Contains({5, 2}, true));
    EXPECT_TRUE(rect.Overlaps(inverted, true));
    EXPECT_FLOAT_EQ(inverted.xMin(), 0);
    Rect moved = rect;
    // The right edge stays at 10, so the width shrinks from 10 to 8.
    moved.SetXMin(2);
    EXPECT_EQ(moved, Rect(2, 0, 8, 5));
    // y is 10 / 5 = 2 before it is clamped to 1.
    EXPECT_EQ(Rect::PointToNormalized(rect, {5, 10}), Vector2(0.5f, 1));
}

TEST(RandomShapes, StayInsideTheirShapes) {
    // A fixed seed makes a failure repeatable.
    Random::InitState(11);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1, 1e-4f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1, 1e-4f);
        // Only the hue is free; with saturation and value fixed at 1, the largest channel has to
        // be 1.
        const Color c = Random::ColorHSV(0, 1, 1, 1, 1, 1);
        ASSERT_EQ(c.maxColorComponent(), 1);
        ASSERT_EQ(c.a, 1);
    }
}

}  // namespace Engine
