#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"

namespace Engine {

class AudioClip;
class SoundDecoder;

enum class AudioRolloffMode { Logarithmic, Linear };

/// Where a voice sounds from. A spatial blend of 0 plays flat (2D); above 0 the voice sits at `position` in the
/// world and fades by distance between `minDistance` and `maxDistance`: linearly to silence, or logarithmically.
struct VoicePlacement {
    float spatialBlend = 0;
    Vector3 position;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;
};

/// One playing sound on one OpenAL source: what `AudioSource` and the sound banks play through. It streams
/// long clips through a few queued buffers, which `Update` refills. Without an open device it stays silent and
/// never plays.
class Voice {
public:
    Voice();
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    AudioClip* clip() const { return _clip.get(); }
    /// Stops and takes the clip (null for none).
    void SetClip(AudioClip* clip);

    /// From the start, or from where `SetTime` put it.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return _paused; }

    /// Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    bool loop = false;
    /// Applies gain (0 or more, already including volume, mute and mixer), pitch, loop and placement.
    void Apply(float gain, float pitch, const VoicePlacement& placement);
    /// Refills a stream and restarts one that ran dry; call once a frame.
    void Update();

private:
    bool EnsureSource();
    void FillStream(bool restart);
    bool QueueChunk();

    static constexpr int streamBuffers = 4;
    static constexpr float streamChunkSeconds = 0.25f;

    Ref<AudioClip> _clip;
    unsigned _source = 0;
    std::uint32_t _generation = 0;
    std::array<unsigned, streamBuffers> _buffers{};
    std::unique_ptr<SoundDecoder> _stream;
    std::vector<std::int16_t> _chunk;
    std::int64_t _streamFramesDone = 0;  // Frames of buffers already played and unqueued.
    std::int64_t _streamFramesRead = 0;  // Frames decoded since the clip's start (modulo loops).
    std::int64_t _startFrame = 0;        // Where the next `Play` starts.
    std::uint32_t _queueCursor = 0;      // Buffers are queued in turn, so the next one is never in the queue.
    bool _streaming = false;
    bool _wantPlaying = false;  // A stream that runs dry between updates is restarted.
    bool _paused = false;
    bool _streamEnded = false;

    // What the OpenAL source was last given, so that a frame sets only what changed: every setting costs the mixer
    // an update of the source.
    struct Applied {
        float gain = -1, pitch = -1;
        int loop = -1;
        int spatial = -1;
        Vector3 position;
        int model = -1;
        float near = -1, far = -1;
    } _applied;
};

}  // namespace Engine
