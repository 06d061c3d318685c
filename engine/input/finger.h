#pragma once

#include <span>

#include "engine/math/vector2.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// One finger as the gesture layer (`TouchGestures`) tracks it, from the frame it goes down until it expires a
/// while after it went up. Positions are in pixels from the bottom left corner; times are unscaled seconds. The
/// desktop host injects the mouse's left button as finger 0, so the mouse is a finger like any other.
struct Finger {
    static void Reflect(TypeBuilder<Finger>& type);

    int index = 0;  ///< The finger id of `Input`'s touch.
    Vector2 screenPosition;
    Vector2 lastScreenPosition;   ///< Where it was in the previous frame (where it went down, in its first frame).
    Vector2 startScreenPosition;  ///< Where it went down.
    float age = 0;                ///< Seconds since it went down; once up, seconds since it went up.
    bool set = false;             ///< Down in this frame.
    bool lastSet = false;         ///< Down in the previous frame.
    bool tap = false;             ///< Went up in this frame as a tap: quick and short.
    int tapCount = 0;             ///< Quick taps near one place count up; see `Input::tapInterval`.
    bool swipe = false;           ///< Went up in this frame as a swipe: quick and long.
    bool old = false;             ///< Held longer than `TouchGestures::heldThreshold`.
    bool startedOverGui = false;  ///< The user interface was under it when it went down.
    bool isOverGui = false;       ///< The user interface is under it now.

    bool down() const { return set && !lastSet; }  ///< Went down in this frame.
    bool up() const { return !set && lastSet; }    ///< Went up in this frame.
    Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
    Vector2 swipeScreenDelta() const { return screenPosition - startScreenPosition; }

    friend bool operator==(const Finger&, const Finger&) = default;
};

/// What several fingers do together; an empty list gives the neutral value.
struct FingerGestures {
    /// The mean of the fingers' positions, now and in the previous frame.
    static Vector2 ScreenCenter(std::span<const Finger> fingers);
    static Vector2 LastScreenCenter(std::span<const Finger> fingers);
    /// How far the centre moved since the previous frame.
    static Vector2 ScreenDelta(std::span<const Finger> fingers);
    /// The mean distance of the fingers from their centre, now and in the previous frame.
    static float ScreenSpread(std::span<const Finger> fingers);
    static float LastScreenSpread(std::span<const Finger> fingers);
    /// Spread now over spread before: above 1 when the fingers move apart, below when they pinch. 1 with fewer than
    /// two fingers or when either spread is 0.
    static float PinchRatio(std::span<const Finger> fingers);
};

}  // namespace Engine
