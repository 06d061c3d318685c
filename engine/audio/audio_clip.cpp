/*
 * Turns encoded sound bytes into a clip and hands it to OpenAL. Load decodes a short sound whole
 * into 16-bit samples, which buffer() uploads when first asked; for a long one it keeps the
 * encoded bytes, over which OpenStream starts a new decoder for each caller. The buffer is tagged
 * with the device generation, so a name made on a closed device is neither reused nor deleted.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/al_context.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound_decoder.h"
#include "engine/base/error.h"

namespace Engine {

Ref<AudioClip> AudioClip::Load(Bytes encoded, std::string name, AudioClipLoadType loadType) {
    auto shared = std::make_shared<const Bytes>(std::move(encoded));
    SoundDecoder decoder(shared, name);
    Ref<AudioClip> clip = MakeRef<AudioClip>();
    clip->name = std::move(name);
    clip->_loadType = loadType;
    clip->_channels = decoder.channels();
    clip->_frequency = decoder.sampleRate();
    clip->_frames = decoder.frames();
    if (loadType == AudioClipLoadType::Streaming) {
        clip->_encoded = std::move(shared);
    } else {
        // Sized from the decoder's frame count, then cut to what Read returned: if 1000 stereo
        // frames are announced and 900 read, 2000 samples shrink to 1800.
        clip->_pcm.resize(std::size_t(clip->_frames) * std::size_t(clip->_channels));
        const std::int64_t read = decoder.Read(clip->_pcm.data(), clip->_frames);
        if (read < 1) throw Error("{}: the sound's samples could not be read", clip->name);
        clip->_frames = read;
        clip->_pcm.resize(std::size_t(read) * std::size_t(clip->_channels));
    }
    return clip;
}

Ref<AudioClip> AudioClip::Load(Bytes encoded, std::string name) {
    auto shared = std::make_shared<const Bytes>(encoded);
    const SoundDecoder probe(shared, name);
    // At 48000 Hz a sound of 480000 frames lasts exactly 10 seconds and is still decoded; one
    // frame more makes it stream.
    const bool longSound = double(probe.frames()) / probe.sampleRate() > streamAfterSeconds;
    return Load(std::move(encoded), std::move(name),
                longSound ? AudioClipLoadType::Streaming : AudioClipLoadType::DecompressOnLoad);
}

unsigned AudioClip::buffer() {
    if (_loadType == AudioClipLoadType::Streaming || !AudioDevice::isOpen()) return 0;
    if (_buffer && _bufferGeneration == AudioDevice::generation()) return _buffer;
    ALuint made = 0;
    // Clears any earlier error, so that the check below sees only what alGenBuffers reports.
    alGetError();
    alGenBuffers(1, &made);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(made, _channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _pcm.data(),
                 ALsizei(_pcm.size() * sizeof(std::int16_t)), _frequency);
    _buffer = made;
    _bufferGeneration = AudioDevice::generation();
    return _buffer;
}

std::unique_ptr<SoundDecoder> AudioClip::OpenStream() const { return std::make_unique<SoundDecoder>(_encoded, name); }

void AudioClip::ReleaseBuffer() {
    if (_buffer && _bufferGeneration == AudioDevice::generation() && AudioDevice::isOpen()) {
        ALuint name = _buffer;
        alDeleteBuffers(1, &name);  // Fails harmlessly while a source still plays it.
    }
    _buffer = 0;
}

AudioClip::~AudioClip() { ReleaseBuffer(); }

void AudioClip::OnDestroyed() { ReleaseBuffer(); }

}  // namespace Engine
