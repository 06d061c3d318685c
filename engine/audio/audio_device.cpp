/*
 * Holds the process's single OpenAL device and context and switches between a system device, a
 * loopback mixer and no output. Open and OpenLoopback first close whatever was open. A loopback is
 * driven by Advance, which turns elapsed seconds into whole frames, renders them and, while
 * capturing, appends them to the buffer that TakeCapture hands over. Close raises the generation,
 * by which clips can tell that their OpenAL names are gone.
 */
#include "engine/audio/audio_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/al_context.h"
#include "engine/base/console.h"
#include "engine/base/error.h"

namespace Engine {

namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
std::vector<float> captured;
std::vector<float> scratch;

// Takes over the opened device. On failure it closes that device itself and throws, so the caller
// has nothing to release and the mode stays None.
void MakeCurrent(ALCdevice* opened, const ALCint* attributes) {
    context = alcCreateContext(opened, attributes);
    if (!context) {
        alcCloseDevice(opened);
        throw Error("the sound device opened but no mixing context could be made");
    }
    alcMakeContextCurrent(context);
    device = opened;
    // Sources choose their own roll-off: linear or logarithmic.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
}

/// The system's default device, or null. The sound libraries report a missing device on standard error in many
/// lines of their own; the game says it in one, so they are kept quiet while the device is looked for.
ALCdevice* OpenSystemDevice() {
    // Flushed before the switch so that earlier text still reaches the real standard error, and
    // again before switching back so that the libraries' buffered text goes to /dev/null.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (saved >= 0 && quiet >= 0) {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
    }
    if (quiet >= 0) close(quiet);
    if (saved >= 0) close(saved);
    return opened;
}

}  // namespace

void AudioDevice::Open() {
    Close();
    if (ALCdevice* opened = OpenSystemDevice()) {
        MakeCurrent(opened, nullptr);
        ALCint rate = defaultSampleRate;
        alcGetIntegerv(opened, ALC_FREQUENCY, 1, &rate);
        _sampleRate = rate;
        _mode = Mode::Device;
        return;
    }
    Console::Log("no sound device: the game runs silent");
    OpenLoopback();
}

void AudioDevice::OpenLoopback(int sampleRate) {
    Close();
    if (sampleRate < 8000 || sampleRate > 192000)
        throw Error("a loopback mixes at 8000 to 192000 Hz, not {}", sampleRate);
    ALCdevice* opened = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!opened) {
        Console::Log("no sound mixer could be opened: the game runs silent");
        return;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                                 // Measured levels are the plain sum of the sources.
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    MakeCurrent(opened, attributes);
    _sampleRate = sampleRate;
    _mode = Mode::Loopback;
}

void AudioDevice::Close() {
    if (context) {
        // OpenAL does not close a device that still has a context, so the context goes first.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device) {
        alcCloseDevice(device);
        device = nullptr;
    }
    // Only closing a real output counts: when Open falls back to OpenLoopback, the second Close
    // finds the mode None and leaves the generation alone.
    if (_mode != Mode::None) ++_generation;
    _mode = Mode::None;
    _owed = 0;
    _capturing = false;
    captured.clear();
}

void AudioDevice::Advance(double seconds) {
    // The negated test also turns away NaN, which would otherwise stay in _owed.
    if (_mode != Mode::Loopback || !(seconds > 0)) return;
    // At 48000 Hz, 0.0101 seconds owe 484.8 frames: 484 are mixed and 0.8 is kept, so the same
    // step next time owes 485.6 and mixes 485.
    _owed += seconds * _sampleRate;
    const int frames = int(std::floor(_owed));
    if (frames <= 0) return;
    _owed -= frames;
    scratch.resize(std::size_t(frames) * channels);
    Render(scratch.data(), frames);
    if (_capturing) captured.insert(captured.end(), scratch.begin(), scratch.end());
}

void AudioDevice::Render(float* out, int frames) {
    if (frames <= 0) return;
    if (_mode != Mode::Loopback) {
        std::fill(out, out + std::size_t(frames) * channels, 0.0f);
        return;
    }
    alcRenderSamplesSOFT(device, out, frames);
}

void AudioDevice::StartCapture() {
    captured.clear();
    _capturing = true;
}

std::vector<float> AudioDevice::TakeCapture() {
    _capturing = false;
    return std::exchange(captured, {});
}

}  // namespace Engine
