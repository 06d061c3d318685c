#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// The one sound output of the process. Main thread only.
///
/// A real device plays as time goes by. A loopback device (headless runs, tests, and the fall-back when no device
/// opens) mixes only when asked: `Advance` renders what a frame owes, so sources still play, end and loop on time,
/// and a capture keeps those samples for measuring. With no output at all everything stays silent and no source
/// ever plays.
class AudioDevice {
public:
    enum class Mode { None, Device, Loopback };

    static constexpr int defaultSampleRate = 48000;
    static constexpr int channels = 2;  ///< Loopback renders interleaved stereo floats.

    /// The system's device; when none opens, one log line and a silent loopback instead.
    static void Open();
    /// A loopback device mixing at `sampleRate` frames a second.
    static void OpenLoopback(int sampleRate = defaultSampleRate);
    /// Stops every sound; clips and sources make their OpenAL objects again on the next open.
    static void Close();

    static Mode mode() { return _mode; }
    static bool isOpen() { return _mode != Mode::None; }
    static int sampleRate() { return _sampleRate; }
    /// Changes on every open and close; OpenAL names made under another generation are gone.
    static std::uint32_t generation() { return _generation; }

    /// Loopback: mixes the frames that `seconds` owe (carrying fractions to the next call). Nothing otherwise.
    static void Advance(double seconds);
    /// Loopback: mixes exactly `frames` frames into `out` (interleaved stereo); silence when not loopback.
    static void Render(float* out, int frames);

    /// Keeps every frame that `Advance` mixes from now on.
    static void StartCapture();
    /// The kept frames (interleaved stereo), which are then forgotten; capturing stops.
    static std::vector<float> TakeCapture();

private:
    static inline Mode _mode = Mode::None;
    static inline int _sampleRate = defaultSampleRate;
    static inline std::uint32_t _generation = 1;
    static inline double _owed = 0;
    static inline bool _capturing = false;
};

}  // namespace Engine
