#pragma once

#include <string>
#include <string_view>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector3.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// What the player does, read the way game code reads it during a frame. The window layer and tests inject events
/// at any time, from any thread; `BeginFrame` turns those queued since the previous frame into this frame's state,
/// which then stays the same until the next `BeginFrame`. Positions are in pixels from the bottom left corner.
///
/// Each change is seen for at least one frame: a press and release that arrive in one frame are seen as a touch
/// that begins, then ends on the next frame; likewise a key's Down and Up.
class Input {
public:
    static void Reflect(TypeBuilder<Input>& type);

    // Touches, in the order their fingers went down.
    static int touchCount();
    /// Throws an `Error` when `index` is not below `touchCount()`.
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }
    /// When off, only the first finger that is down is seen. On by default.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // The mouse. With `simulateMouseWithTouches` (on by default), finger 0 is the left button (0) and the mouse
    // position follows it; a move of finger 0 while it is up moves the mouse alone.
    static Vector3 mousePosition();  ///< z is 0.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();  ///< y is positive away from the user.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    // Keys, by code or by name ("a", "space", "left shift"; see key_code.h). An unknown name throws an `Error`.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    /// Any key or mouse button held.
    static bool anyKey();
    /// Any key or mouse button went down this frame.
    static bool anyKeyDown();
    /// The text typed this frame, UTF-8.
    static const std::string& inputString();

    // Injection.
    static void Press(float x, float y, int finger = 0);
    static void Move(float x, float y, int finger = 0);
    static void Release(int finger = 0);
    /// Throws an `Error` for an unknown key name.
    static void Key(std::string_view name, bool down);
    static void Type(std::string_view text);
    static void Wheel(float dx, float dy);

    /// Called by the frame loop once, at the start of each frame. Times come from the engine's clock.
    static void BeginFrame();
    /// Forgets every event and all state, and restores the defaults.
    static void Reset();

    static constexpr double tapInterval = 0.5;  ///< Seconds from a release to the next press of one tap sequence.
    static constexpr float tapDistance = 40;    ///< Pixels between the taps of one sequence.
};

}  // namespace Engine
