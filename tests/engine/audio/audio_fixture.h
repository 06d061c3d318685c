#pragma once
// Sounds made in memory, a loopback mix captured frame by frame, and levels measured on it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/game_app.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound_bank.h"
#include "engine/base/bytes.h"
#include "engine/scene/player.h"

namespace AudioTesting {

constexpr int mixRate = 48000;
constexpr float frame = 1.0f / 30;

/// A mono 16-bit WAV file of a sine.
inline Engine::Bytes SineWav(float seconds, float hertz = 440, float amplitude = 0.5f, int rate = 22050) {
    const auto frames = std::uint32_t(seconds * float(rate));
    Engine::Bytes wav;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(std::uint8_t(value >> (8 * i)));
    };
    auto tag = [&](const char* text) { wav.insert(wav.end(), text, text + 4); };
    tag("RIFF"), put(36 + frames * 2, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(std::uint32_t(rate), 4), put(std::uint32_t(rate) * 2, 4);
    put(2, 2), put(16, 2);
    tag("data"), put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double sample = amplitude * std::sin(2 * M_PI * hertz * double(i) / rate);
        put(std::uint32_t(std::uint16_t(std::int16_t(std::lround(sample * 32767)))), 2);
    }
    return wav;
}

/// A bank file: the header, `table` and the media.
inline Engine::Bytes BankFile(const std::string& table, const Engine::Bytes& media) {
    Engine::Bytes file = {'S', 'B', 'N', 'K', 1, 0, 0, 0};
    const auto length = std::uint32_t(table.size());
    for (int i = 0; i < 4; ++i) file.push_back(std::uint8_t(length >> (8 * i)));
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), media.begin(), media.end());
    return file;
}

/// Root mean square of both channels of interleaved stereo.
inline double Rms(const std::vector<float>& mix) {
    if (mix.empty()) return 0;
    double sum = 0;
    for (float sample : mix) sum += double(sample) * sample;
    return std::sqrt(sum / double(mix.size()));
}

/// Decibels of `level` against `reference`; -200 for silence.
inline double Decibels(double level, double reference) {
    return level <= 0 ? -200 : 20 * std::log10(level / reference);
}

/// A loopback device, the engine registered, and frames whose mix is kept.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterEngine();
        Engine::AudioDevice::OpenLoopback(mixRate);
    }
    void TearDown() override {
        Engine::SoundBanks::Reset();
        Engine::Player::Shutdown();
        Engine::AudioDevice::Close();
    }

    /// Runs `count` frames and returns their mix.
    static std::vector<float> Frames(int count) {
        Engine::AudioDevice::StartCapture();
        for (int i = 0; i < count; ++i) Engine::Player::Step(frame);
        return Engine::AudioDevice::TakeCapture();
    }
    /// The level of the mix over `count` frames.
    static double Level(int count = 6) { return Rms(Frames(count)); }
};

}  // namespace AudioTesting
