#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace Engine {

template <class T>
class TypeBuilder;
class SoundDecoder;

enum class AudioClipLoadType { DecompressOnLoad, Streaming };

/// A sound asset from a WAV or Ogg file. A decoded clip holds its samples and plays from one OpenAL buffer; a
/// streamed clip (music) keeps only its encoded bytes, and each source playing it decodes its own way through them.
class AudioClip final : public Object {
public:
    static void Reflect(TypeBuilder<AudioClip>& type);
    ~AudioClip() override;

    /// Clips longer than this stream when imported.
    static constexpr float streamAfterSeconds = 10;

    /// Decodes `encoded`, whole or (for `Streaming`) just its header. Throws an `Error` naming `name` for bytes that
    /// are no readable sound.
    static Ref<AudioClip> Load(Bytes encoded, std::string name, AudioClipLoadType loadType);
    /// Streams clips longer than `streamAfterSeconds`, decodes the others.
    static Ref<AudioClip> Load(Bytes encoded, std::string name);

    std::string name;
    AudioClipLoadType loadType() const { return _loadType; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    /// Frames, one sample per channel each.
    std::int64_t samples() const { return _frames; }
    /// Seconds.
    float length() const { return _frequency > 0 ? float(double(_frames) / _frequency) : 0; }

    /// The OpenAL buffer of a decoded clip on the open device (made on first use); 0 when streamed or silent.
    unsigned buffer();
    /// A new decoder at the start of a streamed clip.
    std::unique_ptr<SoundDecoder> OpenStream() const;

protected:
    void OnDestroyed() override;

private:
    void ReleaseBuffer();

    AudioClipLoadType _loadType = AudioClipLoadType::DecompressOnLoad;
    int _channels = 0;
    int _frequency = 0;
    std::int64_t _frames = 0;
    std::vector<std::int16_t> _pcm;         // Decoded clips.
    std::shared_ptr<const Bytes> _encoded;  // Streamed clips.
    unsigned _buffer = 0;
    std::uint32_t _bufferGeneration = 0;
};

}  // namespace Engine
