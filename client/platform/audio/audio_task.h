#pragma once

#include <cstdint>
#include <string>

#include "client/platform/audio/audio_interfaces.h"
#include "client/platform/audio/sound_config_data.h"
#include "engine/scene/component.h"
#include "engine/scene/timer.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace Engine

/// A component that plays one config on the engine's audio source of its object (added when missing).
class AbsAudioTask : public Engine::Behaviour, public Core::Audio::IAudioTask {
public:
    static void Reflect(Engine::TypeBuilder<AbsAudioTask>& type);

    Engine::Ref<SoundConfigData> SoundConfig;
    std::uint32_t TaskId = 0;
    Engine::Handle<Engine::AudioSource> audioSource;

    /// -1 and "" without a config.
    std::int32_t SoundConfigId() const { return SoundConfig ? SoundConfig->id : -1; }
    std::string SoudConfigAsset() const { return SoundConfig ? SoundConfig->resourcePath : std::string(); }
    AudioType audioType() const { return SoundConfig ? SoundConfig->soundType : AudioType::Max; }
    AudioSourceType audioSourceType() const { return SoundConfig ? SoundConfig->sourceType : AudioSourceType::Normal; }
    AudioLoopType audioLoopType() const { return SoundConfig ? SoundConfig->loopType : AudioLoopType::Once; }
    std::string GetPlayAudioAssetName() const { return SoudConfigAsset(); }

    /// Nothing here; the sound and music tasks start their own way.
    void PlayAudio() override {}
    /// Nothing here; a sound task stops through `AudioTask::StopAudio(bool)`, so stopping one through this does
    /// nothing.
    void StopAudio() override {}
    void MuteAudio(bool mute) override;
    virtual void SetVolume(float value);
    void PauseAudio() override;
    void UnPauseAudio() override;

protected:
    void OnCreate() override;
    /// The source, found or added again if it went.
    Engine::AudioSource* Source();
};

/// One pooled sound effect, handed out by `AudioManager`.
class AudioTask final : public AbsAudioTask {
public:
    static void Reflect(Engine::TypeBuilder<AudioTask>& type);

    Engine::Handle<Engine::Transform> parent;  ///< Where a world sound is attached.
    AudioState state = AudioState::None;

    /// Back to no id, no config, no clip and no mixer group.
    void Clear();
    void Init(std::uint32_t taskId, SoundConfigData* config, Engine::Transform* parentTransform);
    /// Starts the config's clip. False when no clip could be had: the task then is stopped and back in the pool.
    bool Start();
    void PlayAudio() override { Start(); }
    /// Stops the source and plays again.
    void PlayAudioAgain();
    /// Stops, and hands the task back to the manager (to the pool when `isNeedDespawn`). Once only.
    void StopAudio(bool isNeedDespawn);
    void PauseAudio() override;
    void UnPauseAudio() override;
    /// The per-frame end check: an ended clip loops or releases the task.
    void CheckEnd();

protected:
    void OnUpdate() override { CheckEnd(); }
    void OnDestroy() override;
};

namespace Core::Audio {

/// One music track. The manager uses its tracks in turn, so that a new piece fades in while the last fades out.
class MusicTask final : public AbsAudioTask {
public:
    static void Reflect(Engine::TypeBuilder<MusicTask>& type);

    Engine::Ref<Engine::TimerHandle> mTimer;  ///< The pending delayed stop.

    /// Cancels a pending stop, drops the clip and takes the config.
    void Init(SoundConfigData* config);
    void PlayAudio() override;
    /// Stops the source, cancels a pending stop and drops the clip.
    void StopAudio() override;
    /// Stops after `seconds` of scaled time, replacing a pending stop.
    void StopDelay(float seconds);

private:
    void CancelDelay();
};

}  // namespace Core::Audio
