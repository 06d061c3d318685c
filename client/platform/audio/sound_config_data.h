#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

/// What a sound is for; it chooses the mixer group, the mute switch and the volume ratio.
enum class AudioType : std::int32_t {
    BGM = 1,
    Function = 2,
    Around = 3,
    Depend = 4,
    Event = 5,
    Voice = 6,
    Battle = 7,
    Max = 8
};
/// Masks over the bits of `AudioType`: music is bit 1, sounds are bits 2 to 7.
enum class AudioTypeMask : std::int32_t { Music = 2, Sound = 252 };
/// Flat or placed in the world.
enum class AudioSourceType : std::int32_t { Normal = 1, World = 2 };
/// Both loop kinds replay the same clip.
enum class AudioLoopType : std::int32_t { Once = 0, LoopBySequence = 1, LoopByRandom = 2 };
/// The life of a sound task; `Interval` is not used.
enum class AudioState : std::int32_t { None = 0, Playing = 1, Interval = 2, Pause = 3, Over = 4 };

/// Names of the exposed mixer parameters and the sound manager's limits.
struct AudioDefine {
    static void Reflect(Engine::TypeBuilder<AudioDefine>& type);
    static constexpr const char* MasterVolumeKey = "MasterVolume";
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* SoundVolumeKey = "SoundVolume";
    static constexpr const char* VoiceVolumeKey = "VoiceVolume";
    static constexpr std::int32_t AudioSourceMaxCount = 20;  ///< Sound tasks at once, and idle tasks kept.
    static constexpr float minDistance_3d = 2;
    static constexpr float maxDistance_3d = 25;
    static constexpr float fadeTotalTime = 0.5f;  ///< Seconds of a music cross-fade.

    /// A type of bits 2 to 7 plays as a sound; every other as music.
    static bool IsSoundType(AudioType type) {
        const auto bit = static_cast<std::int32_t>(type);
        return bit >= 0 && bit < 31 && ((static_cast<std::int32_t>(AudioTypeMask::Sound) >> bit) & 1) != 0;
    }
    /// 20 × log10(volume), a volume of 0 or less counting as 0.0001 (-80 dB).
    static float ToDecibels(float volume);
    static float FromDecibels(float decibels);
};

/// One sound as the scripts describe it.
class SoundConfigData final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SoundConfigData>& type);

    SoundConfigData() = default;
    SoundConfigData(std::int32_t id, std::string resourcePath, float soundVolume, AudioType soundType,
                    AudioSourceType sourceType, AudioLoopType loopType, bool isCanMore, std::int32_t maxCount)
        : id(id),
          resourcePath(std::move(resourcePath)),
          soundVolume(soundVolume),
          soundType(soundType),
          sourceType(sourceType),
          loopType(loopType),
          isCanMore(isCanMore),
          maxCount(maxCount) {}

    std::int32_t id = 0;
    std::string resourcePath;  ///< Asset path of the clip.
    float soundVolume = 1;     ///< The config's own volume.
    AudioType soundType = AudioType::Function;
    AudioSourceType sourceType = AudioSourceType::Normal;
    AudioLoopType loopType = AudioLoopType::Once;
    bool isCanMore = false;     ///< Several may play at once ...
    std::int32_t maxCount = 1;  ///< ... up to this many.
};

/// The active sounds of one config.
class AudioCounter final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AudioCounter>& type);
    std::int32_t Count = 0;       ///< Active tasks.
    std::int32_t FrameCount = 0;  ///< Engine frame of the last start.
    std::int64_t StartTimeMs = 0;
};
