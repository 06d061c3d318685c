/*
 * Lets libsndfile decode sounds from a memory buffer by giving it file-like callbacks over a
 * Source. The constructor opens and checks the sound, after which Read and Seek work in frames
 * through the libsndfile handle. The handle calls back into the Source, so the Source must keep
 * its address and outlive it.
 */
#include "engine/audio/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>

#include "engine/base/error.h"

namespace Engine {

struct SoundDecoder::Source {
    std::shared_ptr<const Bytes> bytes;
    sf_count_t position = 0;
};

namespace {

using Source = SoundDecoder::Source;

sf_count_t Length(void* data) { return sf_count_t(static_cast<Source*>(data)->bytes->size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    Source& source = *static_cast<Source*>(data);
    const sf_count_t size = sf_count_t(source.bytes->size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += source.position;
    if (whence == SEEK_END) target += size;
    // Clamping keeps the position between 0 and the size, which Read needs for its pointer
    // arithmetic. In 100 bytes, -10 from the end gives 90 and -200 gives 0.
    source.position = std::clamp<sf_count_t>(target, 0, size);
    return source.position;
}

sf_count_t Read(void* out, sf_count_t count, void* data) {
    Source& source = *static_cast<Source*>(data);
    const sf_count_t size = sf_count_t(source.bytes->size());
    // Near the end only the remaining bytes are copied: at position 90 of 100, a request for 64
    // takes 10.
    const sf_count_t taken = std::clamp<sf_count_t>(size - source.position, 0, count);
    std::copy_n(source.bytes->data() + source.position, taken, static_cast<std::uint8_t*>(out));
    source.position += taken;
    return taken;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* data) { return static_cast<Source*>(data)->position; }

// The order must match the fields of SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO virtualIo{Length, Seek, Read, Write, Tell};

constexpr int maxChannels = 2;

}  // namespace

SoundDecoder::SoundDecoder(std::shared_ptr<const Bytes> encoded, const std::string& name)
    : _source(std::make_unique<Source>(Source{std::move(encoded)})) {
    if (!_source->bytes) throw Error("{}: no sound data", name);
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&virtualIo, SFM_READ, &info, _source.get());
    if (!file) throw Error("{}: not a readable sound ({})", name, sf_strerror(nullptr));
    _file = file;
    _channels = info.channels;
    _sampleRate = info.samplerate;
    _frames = info.frames;
    if (_channels < 1 || _channels > maxChannels || _sampleRate < 1 || _frames < 1) {
        // A constructor that throws gets no destructor call, so the handle must be closed here.
        sf_close(file);
        _file = nullptr;
        throw Error("{}: a sound has 1 or 2 channels and at least one sample, not {} channels of {} frames", name,
                    info.channels, info.frames);
    }
    // Floating-point files come out at full scale rather than clipped.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
}

SoundDecoder::~SoundDecoder() {
    // Runs before _source is destroyed, so the callbacks still have their data during the close.
    if (_file) sf_close(static_cast<SNDFILE*>(_file));
}

// `out` needs room for frames times channels samples. End of sound and a decoding error both give
// 0.
std::int64_t SoundDecoder::Read(std::int16_t* out, std::int64_t frames) {
    if (frames <= 0) return 0;
    const sf_count_t read = sf_readf_short(static_cast<SNDFILE*>(_file), out, frames);
    return read > 0 ? read : 0;
}

void SoundDecoder::Seek(std::int64_t frame) {
    // The frame just past the last one is allowed; a Read from there gives 0.
    sf_seek(static_cast<SNDFILE*>(_file), std::clamp<std::int64_t>(frame, 0, _frames), SEEK_SET);
}

}  // namespace Engine
