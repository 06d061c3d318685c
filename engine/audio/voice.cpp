/*
 * Plays one clip through one OpenAL source, either from the clip's single buffer or as a stream
 * decoded into a small ring of queued buffers. The source is made on the first Play and counts
 * only while the device is open and its generation matches, so most methods test that first. Apply
 * sends just the settings that differ from the cached ones. A streaming voice needs regular Update
 * calls, which take back played buffers, queue new ones and notice the end.
 */
#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound_decoder.h"

namespace Engine {

namespace {
constexpr float minimumPitch = 0.01f;
constexpr float maximumPitch = 10;
}  // namespace

Voice::Voice() = default;

Voice::~Voice() {
    // Names from another device generation don't belong to the current context, where the same
    // numbers could be someone else's, so they are left alone.
    if (_source && _generation == AudioDevice::generation() && AudioDevice::isOpen()) {
        ALuint source = _source;
        alSourceStop(source);
        // OpenAL refuses to delete a buffer that is still attached to a source, hence detach first
        // and delete the buffers last.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        alDeleteBuffers(streamBuffers, _buffers.data());
    }
}

bool Voice::EnsureSource() {
    if (!AudioDevice::isOpen()) return false;
    if (_source && _generation == AudioDevice::generation()) return true;
    ALuint source = 0;
    // Clears any older error, so the check below speaks only of alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;  // Out of voices: this one stays silent.
    alGenBuffers(streamBuffers, _buffers.data());
    // The cached settings described the previous source, not this new one.
    _applied = {};
    _source = source;
    _generation = AudioDevice::generation();
    return true;
}

void Voice::SetClip(AudioClip* clip) {
    Stop();
    _clip = clip;
    _startFrame = 0;
}

// Starts over if already playing. A position set earlier is used once and cleared, so the
// following Play begins at frame 0.
void Voice::Play() {
    Stop();
    _paused = false;
    if (!_clip || !EnsureSource()) return;
    const std::int64_t start =
        std::clamp<std::int64_t>(_startFrame, 0, std::max<std::int64_t>(0, _clip->samples() - 1));
    _startFrame = 0;
    _streaming = _clip->loadType() == AudioClipLoadType::Streaming;
    if (_streaming) {
        _stream = _clip->OpenStream();
        _stream->Seek(start);
        _streamFramesDone = start;
        _streamFramesRead = start;
        _streamEnded = false;
        // Looping in OpenAL would repeat the queued buffers instead of the whole sound; QueueChunk
        // loops by rewinding the decoder. The cache is set along with it so that Apply agrees.
        alSourcei(_source, AL_LOOPING, AL_FALSE);
        _applied.loop = 0;
        FillStream(true);
    } else {
        const unsigned buffer = _clip->buffer();
        if (!buffer) return;
        alSourcei(_source, AL_BUFFER, ALint(buffer));
        alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        _applied.loop = loop;
        alSourcei(_source, AL_SAMPLE_OFFSET, ALint(start));
        alSourcePlay(_source);
    }
    // Reached only when playback was set up; the early returns leave it false from Stop.
    _wantPlaying = true;
}

void Voice::Stop() {
    _wantPlaying = false;
    _paused = false;
    if (!_source || _generation != AudioDevice::generation() || !AudioDevice::isOpen()) return;
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);  // Also empties a stream's queue.
    _stream.reset();
}

void Voice::Pause() {
    // isPlaying is false for a paused voice, so a second Pause changes nothing.
    if (!isPlaying()) return;
    _paused = true;
    alSourcePause(_source);
}

void Voice::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (_source && _generation == AudioDevice::generation()) alSourcePlay(_source);
}

bool Voice::isPlaying() const {
    if (!_source || _generation != AudioDevice::generation() || !AudioDevice::isOpen() || _paused) return false;
    // The source can stop by itself when the queue runs dry, so for a stream the wish to play
    // counts, until Update finds the end.
    if (_streaming) return _wantPlaying;
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float Voice::time() const {
    if (!_clip || _clip->frequency() <= 0) return 0;
    const bool live = _source && _generation == AudioDevice::generation() && (_wantPlaying || _paused);
    if (!live) return float(double(_startFrame) / _clip->frequency());
    ALint offset = 0;
    alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
    std::int64_t frame = offset;
    // OpenAL counts the offset from the start of the queue, so the frames of buffers already taken
    // back are added, and the remainder undoes the loops. For a 48000-frame clip at 48000 Hz,
    // 60000 done plus offset 6000 gives 66000 % 48000 = 18000, or 0.375 s.
    if (_streaming) frame = (_streamFramesDone + offset) % std::max<std::int64_t>(1, _clip->samples());
    return float(double(frame) / _clip->frequency());
}

void Voice::SetTime(float seconds) {
    if (!_clip) return;
    const std::int64_t frame =
        std::clamp<std::int64_t>(std::int64_t(double(std::max(0.0f, seconds)) * _clip->frequency()), 0,
                                 std::max<std::int64_t>(0, _clip->samples() - 1));
    if (!isPlaying()) {
        _startFrame = frame;
        return;
    }
    // The queued buffers hold sound from the old position, so a stream is restarted at the new
    // one.
    if (_streaming) {
        _startFrame = frame;
        Play();
    } else {
        alSourcei(_source, AL_SAMPLE_OFFSET, ALint(frame));
    }
}

// Does nothing before the first successful Play, as there is no source to set.
void Voice::Apply(float gain, float pitch, const VoicePlacement& placement) {
    if (!_source || _generation != AudioDevice::generation() || !AudioDevice::isOpen()) return;
    Applied& was = _applied;
    gain = std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;  // Scripts may hand anything in.
    pitch = std::isfinite(pitch) ? std::clamp(pitch, minimumPitch, maximumPitch) : 1.0f;
    if (gain != was.gain) alSourcef(_source, AL_GAIN, was.gain = gain);
    if (pitch != was.pitch) alSourcef(_source, AL_PITCH, was.pitch = pitch);
    const int looping = !_streaming && loop;
    if (looping != was.loop) alSourcei(_source, AL_LOOPING, (was.loop = looping) ? AL_TRUE : AL_FALSE);
    const int spatial = placement.spatialBlend > 0;
    if (spatial != was.spatial) {
        was.spatial = spatial;
        // A flat sound sits at the listener's own origin with no roll-off, so distance and
        // direction don't affect it.
        alSourcei(_source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        alSourcef(_source, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
        // NaN equals nothing, so the comparison below sends the position again after a switch back
        // to spatial.
        was.position = {NAN, NAN, NAN};
        if (!spatial) alSource3f(_source, AL_POSITION, 0, 0, 0);
    }
    if (!spatial) return;
    const float near = std::max(0.0f, placement.minDistance);
    // Keeps the far distance above the near one, as the linear model divides by their difference.
    // A near of 30 with a far of 10 becomes 30 and 30.001.
    const float far = std::max(near + 0.001f, placement.maxDistance);
    // OpenAL's axes are right-handed: the engine's +z forward is its -z.
    const Vector3 position{placement.position.x, placement.position.y, -placement.position.z};
    if (!(position.x == was.position.x && position.y == was.position.y && position.z == was.position.z)) {
        was.position = position;
        alSource3f(_source, AL_POSITION, position.x, position.y, position.z);
    }
    const int model =
        placement.rolloffMode == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED;
    if (model != was.model) alSourcei(_source, AL_DISTANCE_MODEL, was.model = model);
    if (near != was.near) alSourcef(_source, AL_REFERENCE_DISTANCE, was.near = near);
    if (far != was.far) alSourcef(_source, AL_MAX_DISTANCE, was.far = far);
}

// Decodes one chunk into the next free buffer and queues it. False means that the queue is full or
// the stream has no more to give, which ends the loop in FillStream.
bool Voice::QueueChunk() {
    if (_streamEnded || !_stream) return false;
    ALint queued = 0;
    alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
    if (queued >= streamBuffers) return false;
    const int channels = _clip->channels();
    const std::int64_t chunkFrames = std::max<std::int64_t>(1, std::int64_t(_clip->frequency() * streamChunkSeconds));
    _chunk.resize(std::size_t(chunkFrames) * std::size_t(channels));
    std::int64_t filled = 0;
    while (filled < chunkFrames) {
        const std::int64_t read = _stream->Read(_chunk.data() + filled * channels, chunkFrames - filled);
        filled += read;
        _streamFramesRead += read;
        if (filled == chunkFrames) break;
        // Reading nothing right after a rewind means the decoder has no frames, and looping on
        // would never end. Otherwise a 300-frame loop fills a 1000-frame chunk with reads of 300,
        // 300, 300 and 100.
        if (!loop || (read == 0 && _streamFramesRead == 0)) break;
        _stream->Seek(0);  // Loops go on seamlessly inside one chunk.
        _streamFramesRead = 0;
    }
    if (filled == 0) {
        _streamEnded = true;
        return false;
    }
    // Buffers are queued and taken back in the same circular order, so with a place free in the
    // queue the one at the cursor is not in use.
    ALuint free = _buffers[std::size_t((_queueCursor++) % streamBuffers)];
    // OpenAL copies the samples, so _chunk can be refilled at once.
    alBufferData(free, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _chunk.data(),
                 ALsizei(filled * channels * std::int64_t(sizeof(std::int16_t))), _clip->frequency());
    alSourceQueueBuffers(_source, 1, &free);
    if (filled < chunkFrames && !loop) _streamEnded = true;
    return true;
}

void Voice::FillStream(bool restart) {
    while (QueueChunk()) {
    }
    if (restart) {
        ALint queued = 0;
        alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
        if (queued > 0) alSourcePlay(_source);
    }
}

void Voice::Update() {
    if (!_streaming || !_wantPlaying || !_source || _generation != AudioDevice::generation()) return;
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    const int frameBytes = _clip->channels() * int(sizeof(std::int16_t));
    for (ALint i = 0; i < processed; ++i) {
        ALuint done = 0;
        // Played buffers still count as queued until they are taken back, so this must come before
        // FillStream or it would find no room.
        alSourceUnqueueBuffers(_source, 1, &done);
        ALint size = 0;
        alGetBufferi(done, AL_SIZE, &size);
        // A buffer's byte size gives its frames: 88200 bytes of 16-bit stereo at 4 bytes a frame
        // are 22050.
        _streamFramesDone += size / frameBytes;
    }
    FillStream(false);
    ALint queued = 0, state = AL_STOPPED;
    alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // Nothing is left even after refilling, so the last buffer has been played; isPlaying turns
    // false from here.
    if (queued == 0) {
        _wantPlaying = false;  // The stream played to its end.
        _stream.reset();
    } else if (state != AL_PLAYING && !_paused) {
        alSourcePlay(_source);  // It ran dry between two updates.
    }
}

}  // namespace Engine
