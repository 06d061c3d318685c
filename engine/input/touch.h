#pragma once

#include "engine/math/vector2.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, as seen in the current frame. Positions are in pixels from the bottom left corner.
struct Touch {
    static void Reflect(TypeBuilder<Touch>& type);

    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  ///< Moved since the previous frame.
    float deltaTime = 0;    ///< Seconds since the touch last changed.
    int tapCount = 1;       ///< Quick taps near the same place count up.
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
