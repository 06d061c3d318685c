#pragma once

#include <cstdint>

#include "client/platform/audio/sound_config_data.h"

namespace Engine {
class Transform;
}

class AudioTask;

namespace Core::Audio {

/// What a player of music and sound offers its callers, whichever component implements it.
class IAudioManager {
public:
    /// A task id for a sound, 0 for music or a refused sound.
    virtual std::uint32_t PlayAudio(SoundConfigData* soundConfig, Engine::Transform* parent, std::uint32_t audioId) = 0;
    virtual bool IsExistSoundActive(std::int32_t soundConfigId) const = 0;
    virtual AudioTask* GetAudio(std::uint32_t audioId) const = 0;
    virtual void StopAudio(std::uint32_t audioId) = 0;
    virtual void StopAudio(AudioType type) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void UnPauseMusic() = 0;
    virtual void PauseAudio(std::uint32_t audioId) = 0;
    virtual void UnPauseAudio(std::uint32_t audioId) = 0;
    virtual bool CheckIsMute(AudioType type) const = 0;
    virtual void SetMusicAudioMute(bool mute) = 0;
    virtual void SetSoundAudioMute(bool mute) = 0;
    virtual void SetMusicAudioVolume(float value, bool needSave) = 0;
    virtual void SetSoundAudioVolume(float value, bool needSave) = 0;

protected:
    ~IAudioManager() = default;  // Components die through their scene object, never through this.
};

/// One playing sound or music track as its owner drives it.
class IAudioTask {
public:
    virtual void PlayAudio() = 0;
    virtual void StopAudio() = 0;
    virtual void MuteAudio(bool mute) = 0;
    virtual void PauseAudio() = 0;
    virtual void UnPauseAudio() = 0;

protected:
    ~IAudioTask() = default;
};

}  // namespace Core::Audio
