#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/bytes.h"

namespace Engine {

/// Reads WAV or Ogg from encoded bytes in memory, a piece at a time, as 16-bit samples. Many decoders may share one
/// buffer of encoded bytes; each keeps its own place.
class SoundDecoder {
public:
    /// Throws an `Error` naming `name` when the bytes are no sound libsndfile reads, or hold no samples.
    SoundDecoder(std::shared_ptr<const Bytes> encoded, const std::string& name);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    std::int64_t frames() const { return _frames; }

    /// Reads up to `frames` frames of interleaved samples; fewer at the end. The count read.
    std::int64_t Read(std::int16_t* out, std::int64_t frames);
    /// Moves to `frame` (clamped to the sound).
    void Seek(std::int64_t frame);

    struct Source;  // The bytes and the read position that libsndfile's callbacks see.

private:
    std::unique_ptr<Source> _source;
    void* _file = nullptr;
    int _channels = 0;
    int _sampleRate = 0;
    std::int64_t _frames = 0;
};

}  // namespace Engine
