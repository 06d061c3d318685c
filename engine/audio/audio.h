#pragma once

namespace Engine {

/// The audio step of the frame, after late updates: mixer transitions, the listener, every source and bank sound,
/// and, on a loopback device, the mixing of the frame's samples.
class Audio {
public:
    /// Adds the step to the frame loop (once) and registers the importers of ".wav", ".ogg" and ".mixer".
    static void Install();
    /// One audio step for a frame of `seconds` of real time.
    static void Step(float seconds);
};

}  // namespace Engine
