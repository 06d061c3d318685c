/*
 * Reduces a group of fingers to a centre, a spread and a pinch ratio. Center and Spread take a
 * function that picks the position, so the current and previous frame share the same arithmetic
 * through Now and Before.
 */
#include "engine/input/finger.h"

namespace Engine {
namespace {

template <class Position>
Vector2 Center(std::span<const Finger> fingers, Position position) {
    // Guards the division by the count below.
    if (fingers.empty()) return Vector2::zero;
    Vector2 sum = Vector2::zero;
    for (const Finger& finger : fingers) sum = sum + position(finger);
    return sum / static_cast<float>(fingers.size());
}

template <class Position>
float Spread(std::span<const Finger> fingers, Position position) {
    if (fingers.empty()) return 0;
    // The centre uses the same position picker, so positions from two frames are never mixed.
    const Vector2 center = Center(fingers, position);
    float sum = 0;
    for (const Finger& finger : fingers) sum += Vector2::Distance(position(finger), center);
    return sum / static_cast<float>(fingers.size());
}

Vector2 Now(const Finger& finger) { return finger.screenPosition; }
Vector2 Before(const Finger& finger) { return finger.lastScreenPosition; }

}  // namespace

Vector2 FingerGestures::ScreenCenter(std::span<const Finger> fingers) { return Center(fingers, Now); }
Vector2 FingerGestures::LastScreenCenter(std::span<const Finger> fingers) { return Center(fingers, Before); }
Vector2 FingerGestures::ScreenDelta(std::span<const Finger> fingers) {
    return ScreenCenter(fingers) - LastScreenCenter(fingers);
}
float FingerGestures::ScreenSpread(std::span<const Finger> fingers) { return Spread(fingers, Now); }
float FingerGestures::LastScreenSpread(std::span<const Finger> fingers) { return Spread(fingers, Before); }

float FingerGestures::PinchRatio(std::span<const Finger> fingers) {
    if (fingers.size() < 2) return 1;
    const float now = ScreenSpread(fingers), before = LastScreenSpread(fingers);
    // Fingers 80 pixels apart have a spread of 40; moved to 100 apart it is 50, giving 1.25.
    // Coinciding fingers have spread 0 and yield 1, avoiding a division by zero or a scale of 0.
    return now > 0 && before > 0 ? now / before : 1;
}

}  // namespace Engine
