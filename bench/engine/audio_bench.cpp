/*
 * Compares one second of mixing through the engine with the same sounds driven straight through
 * OpenAL. Both sides use generated sine waves, 20 looping effects and 2 music tracks, and render
 * 30 blocks through the same loopback device, so the difference is the engine's own work. The
 * device has to be open before any clip or bare source is made, because the OpenAL calls need a
 * current context. Each timed run starts the sources and stops them again, which lets it be
 * repeated.
 */
#include "bench/support/bench.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/game_app.h"
#include "engine/audio/al_context.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_decoder.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace {

using namespace Engine;

constexpr int sounds = 20;
constexpr int tracks = 2;
constexpr int frames = 30;  // One second of a 30-frame game.
constexpr float frame = 1.0f / frames;
constexpr int rate = AudioDevice::defaultSampleRate;

/// A mono 16-bit WAV of a sine.
Bytes Wav(float seconds, float hertz) {
    const int sampleRate = 22050;
    const auto count = std::uint32_t(seconds * sampleRate);
    Bytes wav;
    // Writes the lowest byte first, as WAV requires: 22050 in four bytes becomes 34, 86, 0, 0.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(std::uint8_t(value >> (8 * i)));
    };
    auto tag = [&](const char* text) { wav.insert(wav.end(), text, text + 4); };
    // The RIFF size counts what follows its own field: 36 header bytes plus two per sample. One
    // second holds 22,050 samples, so 44,100 data bytes and a RIFF size of 44,136.
    tag("RIFF"), put(36 + count * 2, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(1, 2);
    put(sampleRate, 4), put(sampleRate * 2, 4), put(2, 2), put(16, 2), tag("data"), put(count * 2, 4);
    for (std::uint32_t i = 0; i < count; ++i)
        put(std::uint16_t(std::int16_t(8000 * std::sin(2 * M_PI * hertz * i / sampleRate))), 2);
    return wav;
}

/// The same sounds on bare OpenAL: static buffers for the effects, and the music streamed through queued buffers
/// refilled once a frame, as a game without the engine would.
class BareMix {
public:
    // The effect clip only supplies the sample count; the samples themselves are decoded again
    // from an identical sine. That sine must stay the same as the one the clip was loaded from, or
    // the buffer and the data would differ in length.
    BareMix(AudioClip& effect, const std::shared_ptr<const Bytes>& music) : _music(music) {
        _pcm.resize(std::size_t(effect.samples()));
        SoundDecoder decoder(std::make_shared<const Bytes>(Wav(1, 440)), "effect");
        decoder.Read(_pcm.data(), std::int64_t(_pcm.size()));
        alGenBuffers(1, &_effect);
        alBufferData(_effect, AL_FORMAT_MONO16, _pcm.data(), ALsizei(_pcm.size() * 2), decoder.sampleRate());
        _sources.resize(sounds + tracks);
        alGenSources(ALsizei(_sources.size()), _sources.data());
        _streams.resize(tracks);
        for (Stream& stream : _streams) alGenBuffers(4, stream.buffers);
    }
    ~BareMix() {
        // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still
        // uses.
        alDeleteSources(ALsizei(_sources.size()), _sources.data());
        alDeleteBuffers(1, &_effect);
        for (Stream& stream : _streams) alDeleteBuffers(4, stream.buffers);
    }

    // Plays one second from the start: effects loop a static buffer, while each track gets a fresh
    // decoder and four filled buffers before it plays.
    void Run() {
        for (int i = 0; i < sounds; ++i) {
            alSourcei(_sources[i], AL_BUFFER, ALint(_effect));
            alSourcei(_sources[i], AL_LOOPING, AL_TRUE);
            alSourcePlay(_sources[i]);
        }
        for (int t = 0; t < tracks; ++t) {
            Stream& stream = _streams[std::size_t(t)];
            stream.decoder = std::make_unique<SoundDecoder>(_music, "music");
            for (ALuint buffer : stream.buffers) Queue(stream, _sources[sounds + t], buffer);
            alSourcePlay(_sources[sounds + t]);
        }
        // Two floats for each sample frame, as the output is interleaved stereo.
        std::vector<float> out(std::size_t(rate / frames) * 2);
        for (int f = 0; f < frames; ++f) {
            for (int t = 0; t < tracks; ++t) {
                const ALuint source = _sources[sounds + t];
                ALint processed = 0;
                alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
                // Only buffers already played may be unqueued. Refilling happens before the
                // render, so a track keeps up to four quarter-second chunks ahead, while a block
                // uses just 1/30 s.
                while (processed-- > 0) {
                    ALuint buffer = 0;
                    alSourceUnqueueBuffers(source, 1, &buffer);
                    Queue(_streams[std::size_t(t)], source, buffer);
                }
            }
            AudioDevice::Render(out.data(), rate / frames);
        }
        for (ALuint source : _sources) {
            // A source must be stopped before its buffer can be changed. Setting buffer 0 also
            // drops the whole queue, so the next run can attach and queue afresh.
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    }

private:
    struct Stream {
        std::unique_ptr<SoundDecoder> decoder;
        ALuint buffers[4]{};
    };
    void Queue(Stream& stream, ALuint source, ALuint buffer) {
        std::vector<std::int16_t>& chunk = _chunk;
        // Holds 5,512 samples, about a quarter of a second. Both streams can share this scratch
        // space because alBufferData copies the samples before it returns.
        chunk.resize(22050 / 4);
        const std::int64_t read = stream.decoder->Read(chunk.data(), std::int64_t(chunk.size()));
        // At the end of the music the buffer is left out of the queue, and the track runs out once
        // the queued ones have played.
        if (read <= 0) return;
        alBufferData(buffer, AL_FORMAT_MONO16, chunk.data(), ALsizei(read * 2), 22050);
        alSourceQueueBuffers(source, 1, &buffer);
    }

    std::shared_ptr<const Bytes> _music;
    std::vector<std::int16_t> _pcm, _chunk;
    ALuint _effect = 0;
    std::vector<ALuint> _sources;
    std::vector<Stream> _streams;
};

}  // namespace

BENCH(audio) {
    RegisterEngine();
    AudioDevice::OpenLoopback(rate);
    const Ref<AudioClip> effect = AudioClip::Load(Wav(1, 440), "effect");
    // Two seconds longer than the streaming threshold, so the music takes the streamed path while
    // the one-second effect stays below it.
    const Bytes musicFile = Wav(AudioClip::streamAfterSeconds + 2, 220);
    const Ref<AudioClip> music = AudioClip::Load(musicFile, "music");
    const Ref<AudioMixer> mixer = AudioMixer::Parse(
        R"({"groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"}, {"name": "Music", "parent": "Master"}],
            "exposed": {"SoundVolume": "Sound", "MusicVolume": "Music"}})",
        "bench");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < sounds + tracks; ++i) {
        Ref<SceneObject> object = SceneObject::Create("source");
        AudioSource* source = object->AddComponent<AudioSource>();
        const bool isMusic = i >= sounds;
        source->SetClip(isMusic ? music.get() : effect.get());
        // Taking the front relies on a match, so these names must stay in step with the groups in
        // the JSON above.
        source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups(isMusic ? "Music" : "Sound").front());
        source->loop = true;
        sources.push_back(source);
    }
    std::vector<float> ignored(std::size_t(rate / frames) * 2);
    // Starts and stops the sources within the timed work, as the bare run does, so both sides pay
    // for it.
    auto engineMix = [&] {
        for (AudioSource* source : sources) source->Play();
        for (int f = 0; f < frames; ++f) {
            Audio::Step(0);  // Mixers, listener, sources and streams, without the loopback's own rendering ...
            AudioDevice::Render(ignored.data(), rate / frames);  // ... which the bare mix does the same way.
        }
        for (AudioSource* source : sources) source->Stop();
    };
    BareMix bare(*effect, std::make_shared<const Bytes>(musicFile));
    Bench::Ratio(
        "mix 20 sounds and 2 streamed music tracks for a second / bare OpenAL", engineMix, [&] { bare.Run(); }, 1.3);
    Player::Shutdown();
    AudioDevice::Close();
}
