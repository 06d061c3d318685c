#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/platform/audio/audio_interfaces.h"
#include "client/platform/audio/audio_task.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/dictionary.h"
#include "engine/scene/component.h"

/// Plays the game's music and sound effects. Sounds run on pooled `AudioTask`s, at most 20 at once, with per-config
/// limits on overlap and on starts per frame; music runs on the scene's `MusicTask` tracks in turn, cross-fading
/// through the music mixer's snapshots. Volumes go to the master mixer's exposed parameters in decibels.
///
/// The first nine fields come from the scene. Main thread only.
class AudioManager final : public Engine::Behaviour, public Core::Audio::IAudioManager {
public:
    static void Reflect(Engine::TypeBuilder<AudioManager>& type);

    /// How a clip request went; see `clipLoader`.
    struct ClipLoad {
        enum class Status { Loaded, Unknown, NotDownloaded } status = Status::Unknown;
        Engine::Ref<Engine::AudioClip> clip;  ///< Loaded: the clip, or null when the asset was no clip.
    };
    /// Loads a clip by asset path for a start. By default through the asset facade: a path without a resource
    /// record is `Unknown`; one whose bundle is neither loaded nor stored locally is `NotDownloaded` and starts a
    /// background load, so that a later play finds it.
    static std::function<ClipLoad(const std::string& path)> clipLoader;
    static ClipLoad LoadClipFromAssets(const std::string& path);

    Engine::Handle<Engine::SceneObject> audioSourceCell;  ///< Optional template of a sound task.
    Engine::Handle<Engine::SceneObject> audioSourceRoot;  ///< Parent of template-made and idle tasks.
    Engine::Ref<Engine::AudioMixer> masterMixer;          ///< Holds the exposed volume parameters.
    Engine::Ref<Engine::AudioMixer> musicMixer;           ///< Holds the snapshots named after the music tracks.
    Engine::Ref<Engine::AudioMixerGroup> musicMixerGroup, soundMixerGroup, voiceMixerGroup;
    Engine::Handle<Engine::AudioListener> listener;
    std::vector<Engine::Ref<Core::Audio::MusicTask>> musicTracks;
    /// Volume ratio by audio type (the type's number).
    Engine::Ref<Engine::Dictionary<std::int32_t, float>> audioVolumeFix;
    std::uint32_t NewTaskId = 0;  ///< The last id handed out; ids start at 1.
    std::int32_t currentMusicTrack = 0;
    float soundVolume = 1;      ///< 0..1; -1 in the scene takes the mixer's value.
    float musicVolume = 0.35f;  ///< Likewise.

    /// The registered manager, else the first one in the scenes (which is then registered), else null.
    static AudioManager* Instance();

    /// Mutes off, no volume ratios, volumes to or from the mixer.
    void Startup();
    /// Stops and destroys every sound task and releases every clip played. Music tracks stay.
    void Dispose();

    /// A task id for a sound, 0 for music or a refused sound.
    std::uint32_t PlayAudio(SoundConfigData* soundConfig, Engine::Transform* parent, std::uint32_t audioId) override;
    bool IsExistSoundActive(std::int32_t soundConfigId) const override;
    std::int32_t GetActiveSoundCount(std::int32_t soundConfigId) const;
    AudioTask* GetAudio(std::uint32_t audioId) const override;
    void StopAudio(std::uint32_t audioId) override;
    /// `BGM` stops the music; another type every sound of that type.
    void StopAudio(AudioType type) override;
    void StopMusic() override;
    void ReplayMusic();
    void PauseMusic() override;
    void UnPauseMusic() override;
    void PauseAudio(std::uint32_t audioId) override;
    void UnPauseAudio(std::uint32_t audioId) override;
    bool CheckIsMute(AudioType type) const override;
    float GetVolume(AudioType type) const;
    void SetMusicAudioMute(bool mute) override;
    void SetSoundAudioMute(bool mute) override;
    /// Writes the master mixer's "MusicVolume" in decibels; an `Error` without a master mixer.
    void SetMusicAudioVolume(float value, bool needSave) override;
    /// Writes "SoundVolume" likewise; sounds already playing keep their source volume.
    void SetSoundAudioVolume(float value, bool needSave) override;
    /// Routes `audioSource` by type: music, voice, or the sound group, for types 1 to 7 only.
    void SetMixGroup(AudioType audioType, Engine::AudioSource* audioSource) const;
    /// A ratio of 1 or more removes the type's ratio when it has one; otherwise the ratio is stored.
    void SetVolumeFix(AudioType audioDefine, float fixRatio);
    void SetGlobalListenerEnable(bool enable);
    /// Takes a stopped task off the active lists, and back to the pool when `isNeedDespawn`.
    void ReleaseAudio(AudioTask* task, bool isNeedDespawn);

    bool IsMusicMute() const { return _isMusicMute; }
    bool IsSoundMute() const { return _isSoundMute; }
    bool IsMusicPause() const { return _isMusicPause; }

    // The active and idle tasks, for tests and scripts that inspect them.
    const std::vector<Engine::Handle<AudioTask>>& mExecuteList() const { return _execute; }
    std::size_t idleCount() const { return _leisure.size(); }
    const std::set<std::string>& resDict() const { return _resDict; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::uint32_t PlaySound(SoundConfigData& config, Engine::Transform* parent, std::uint32_t audioId);
    void PlayMusic(SoundConfigData& config);
    AudioTask* TakeTask();
    void InitVolume();
    Engine::AudioMixer& Master(const char* operation) const;

    bool _isMusicMute = false, _isSoundMute = false, _isMusicPause = false;
    std::vector<Engine::Handle<AudioTask>> _execute;  // Oldest first.
    std::unordered_map<std::uint32_t, Engine::Handle<AudioTask>> _audioMap;
    std::map<std::int32_t, Engine::Ref<AudioCounter>> _soundActiveCount;
    std::deque<Engine::Handle<AudioTask>> _leisure;
    std::set<std::string> _resDict;

    static inline Engine::Handle<AudioManager> mInstance;
};
