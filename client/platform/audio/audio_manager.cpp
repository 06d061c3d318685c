/*
 * Turns play requests into a pooled sound task or the next music track, and keeps the records that
 * limit sounds. A sound goes through PlayAudio, PlaySound and TakeTask, is started, and is then
 * entered in `_execute`, `_audioMap` and `_soundActiveCount`. When it stops, AudioTask::StopAudio
 * calls ReleaseAudio, which undoes those entries and can put the task in `_leisure`. These
 * containers must change together, since the limits and the lookup by id rest on them. Music uses
 * none of them: PlayMusic steps through `musicTracks` by `currentMusicTrack`.
 */
#include "client/platform/audio/audio_manager.h"

#include <algorithm>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/version_seam.h"
#include "client/assets/storage/md5_util.h"
#include "client/core/log/log_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

using GameFrameWork::LogManager;

using Engine::Handle;
using Engine::Ref;

namespace {

// Caps the active list, past which the oldest sound is taken over, and separately the idle pool,
// past which a released task is destroyed.
constexpr std::size_t maxTasks = AudioDefine::AudioSourceMaxCount;
constexpr std::int32_t backgroundQueue = 0;

// An asset of another type comes out as null, so a caller can tell a wrong asset (Loaded with no
// clip) from a missing one.
Ref<Engine::AudioClip> AsClip(const Engine::Value& asset) {
    return Ref<Engine::AudioClip>(dynamic_cast<Engine::AudioClip*>(asset.AsObject()));
}

}  // namespace

// Sound and music tasks both load through this one function, so replacing it changes both.
std::function<AudioManager::ClipLoad(const std::string&)> AudioManager::clipLoader = &AudioManager::LoadClipFromAssets;

// Never waits for a download: a bundle that is not at hand is only requested, and the play that
// asked for it goes without a clip. With `IS_RESOURCES` the record and bundle checks are skipped,
// so the status is Loaded even when the clip is null.
AudioManager::ClipLoad AudioManager::LoadClipFromAssets(const std::string& path) {
    using GameFrameWork::AssetManager;
    if (PredefineUtil::IS_RESOURCES)
        return {ClipLoad::Status::Loaded, AsClip(AssetManager::LoadAssetSync(path, false))};
    if (!GameFrameWork::VersionLookup::current().GetResVOByPathName(path, true)) return {};
    if (!AssetManager::GetABAssetInFileOrMem(path)) {
        AssetManager::LoadAssetBackground(path, GameFrameWork::AssetCallback(), Engine::Value(), false,
                                          backgroundQueue);
        return {ClipLoad::Status::NotDownloaded, nullptr};
    }
    return {ClipLoad::Status::Loaded, AsClip(AssetManager::LoadAssetSync(path, false))};
}

// The scene search runs only while no live manager is registered; its result is kept for later
// calls.
AudioManager* AudioManager::Instance() {
    if (AudioManager* live = mInstance.get()) return live;
    if (AudioManager* found = Engine::SceneObject::FindObjectOfType<AudioManager>()) {
        mInstance = found;
        return found;
    }
    return nullptr;
}

void AudioManager::OnCreate() {
    // The first manager to be created stays registered; a later one does not replace it while it
    // lives.
    if (!mInstance) mInstance = this;
    NewTaskId = 0;
    Startup();
}

void AudioManager::OnDestroy() {
    LogManager::instance().LogNormal("AudioManager " + name() + " is destroyed");
    Dispose();
}

void AudioManager::Startup() {
    _isMusicMute = false;
    _isSoundMute = false;
    audioVolumeFix = Engine::MakeRef<Engine::Dictionary<std::int32_t, float>>();
    InitVolume();
}

void AudioManager::InitVolume() {
    // A missing mixer is tolerated here, unlike in the volume setters, which throw through Master.
    if (!masterMixer) return;
    // Syncs one volume in the direction its value asks for: -1 reads the mixer's decibels back
    // into the field, while another value, such as the default music volume 0.35, is converted and
    // written to the mixer. A failed read leaves the field as it was.
    auto sync = [&](float& volume, const char* key) {
        if (volume != -1) {
            masterMixer->SetFloat(key, AudioDefine::ToDecibels(volume));
        } else if (float decibels = 0; masterMixer->GetFloat(key, decibels)) {
            volume = AudioDefine::FromDecibels(decibels);
        }
    };
    sync(soundVolume, AudioDefine::SoundVolumeKey);
    sync(musicVolume, AudioDefine::MusicVolumeKey);
}

Engine::AudioMixer& AudioManager::Master(const char* operation) const {
    if (!masterMixer)
        throw Engine::Error("AudioManager.{} needs the master mixer, and this manager has none", operation);
    return *masterMixer;
}

std::uint32_t AudioManager::PlayAudio(SoundConfigData* soundConfig, Engine::Transform* parent, std::uint32_t audioId) {
    if (!soundConfig) return 0;
    // Recorded before any limit is checked, so even a refused sound leaves its path here for
    // Dispose. As a set, it holds a path once however often it is played.
    _resDict.insert(soundConfig->resourcePath);
    if (AudioDefine::IsSoundType(soundConfig->soundType)) return PlaySound(*soundConfig, parent, audioId);
    PlayMusic(*soundConfig);
    return 0;
}

std::uint32_t AudioManager::PlaySound(SoundConfigData& config, Engine::Transform* parent, std::uint32_t audioId) {
    const Ref<SoundConfigData> keep(&config);  // A callback below may drop the caller's last reference.
    const auto counter = _soundActiveCount.find(config.id);
    // An overlapping config is refused once its count reaches `maxCount`: with 3, the counts 0, 1
    // and 2 pass and a fourth simultaneous sound gets 0. A config that may not overlap is refused
    // while one sound of it is active.
    if (config.isCanMore) {
        if (counter != _soundActiveCount.end() && counter->second->Count >= config.maxCount) return 0;
    } else if (IsExistSoundActive(config.id)) {
        LogManager::instance().LogError("!soundConfig.isCanMore && IsExistSoundActive(soundConfig.id)");
        return 0;
    }
    // Holds back a second start of the config in the same frame. The frame is stored in the
    // counter, which ReleaseAudio erases with the last active sound, so the check applies only
    // while a sound of this config is still active.
    if (counter != _soundActiveCount.end() && counter->second->FrameCount == Engine::Time::frameCount()) return 0;
    // An id that is still registered restarts its own task and keeps its entries and count. Id 0
    // never matches, because ids start at 1, so it asks for a new sound.
    if (AudioTask* again = GetAudio(audioId)) {
        again->object()->SetActive(true);
        again->PlayAudioAgain();
        return audioId;
    }
    AudioTask* task = TakeTask();
    if (!task) {
        LogManager::instance().LogError("new Task Fail");
        return 0;
    }
    task->object()->SetActive(true);
    // The id is used up even if the start below fails, so ids can have gaps.
    ++NewTaskId;
    const std::uint32_t id = NewTaskId;
    task->Init(id, &config, parent);
    // A start without a clip puts the task back in the pool at once; then nothing is registered.
    if (!task->Start()) return 0;
    // Appending keeps the list oldest first, which TakeTask relies on when it takes over the front
    // task.
    _execute.emplace_back(task);
    _audioMap[id] = task;
    // Looked up afresh instead of through `counter`, because TakeTask may have stopped the last
    // sound of this very config and erased that entry.
    Ref<AudioCounter>& count = _soundActiveCount[config.id];
    if (!count) count = Engine::MakeRef<AudioCounter>();
    count->Count += 1;
    count->FrameCount = Engine::Time::frameCount();
    return id;
}

// Prefers an idle task, then makes a new one while under the cap, and at the cap takes over the
// oldest active sound. Null means that the template could not be instantiated or carries no
// AudioTask.
AudioTask* AudioManager::TakeTask() {
    while (!_leisure.empty()) {
        AudioTask* idle = _leisure.front().get();
        _leisure.pop_front();
        // Idle tasks whose objects were destroyed meanwhile are dropped from the pool and passed
        // over.
        if (idle) return idle;
    }
    // Dead handles must go before the size is tested: they would count against the cap, and the
    // front entry taken below has to be live.
    std::erase_if(_execute, [](const Handle<AudioTask>& task) { return !task; });
    if (_execute.size() < maxTasks) {
        if (Engine::SceneObject* cell = audioSourceCell.get()) {
            Engine::Transform* root = audioSourceRoot ? &audioSourceRoot->transform() : nullptr;
            Ref<Engine::SceneObject> made = Engine::SceneObject::Instantiate(*cell, root);
            return made ? made->GetComponent<AudioTask>() : nullptr;
        }
        Ref<Engine::SceneObject> made = Engine::SceneObject::Create("AudioTask");
        made->transform().SetParent(&object()->transform(), false);
        return made->AddComponent<AudioTask>();
    }
    // The stop has to come before the caller's Init, because ReleaseAudio finds the old
    // registration and counter by the `TaskId` and config that Init overwrites.
    AudioTask* oldest = _execute.front().get();
    oldest->StopAudio(false);  // Off the active lists, and not into the pool: it is taken over.
    return oldest;
}

// Called from AudioTask::StopAudio for sounds that end, are stopped, fail to start or are
// destroyed. Without `isNeedDespawn` the task object is left alone, since it is either being taken
// over or being destroyed.
void AudioManager::ReleaseAudio(AudioTask* task, bool isNeedDespawn) {
    if (!task) return;
    std::erase_if(_execute, [&](const Handle<AudioTask>& entry) { return entry.get() == task || !entry; });
    // Only a registered task counts against its config: a start that failed never registered.
    const auto registered = _audioMap.find(task->TaskId);
    // Comparing the task as well as the id keeps a task from removing an entry that belongs to
    // another.
    if (registered != _audioMap.end() && registered->second.get() == task) {
        _audioMap.erase(registered);
        const auto counter = _soundActiveCount.find(task->SoundConfigId());
        if (counter != _soundActiveCount.end()) {
            counter->second->Count = std::max(0, counter->second->Count - 1);
            // Dropping the counter at zero also forgets its start frame, so the config can start
            // again within the same frame.
            if (counter->second->Count == 0) _soundActiveCount.erase(counter);
        }
    }
    if (!isNeedDespawn) return;
    Engine::SceneObject& taskObject = *task->object();
    if (_leisure.size() < maxTasks) {
        taskObject.SetActive(false);
        // Brings a world sound back from the transform it was attached to, so that idle tasks
        // gather under the root.
        if (Engine::SceneObject* root = audioSourceRoot.get();
            root && taskObject.transform().parent() != &root->transform())
            taskObject.transform().SetParent(&root->transform(), false);
        _leisure.emplace_back(task);
    } else {
        LogManager::instance().LogNormal("回收音频:" + taskObject.name());
        Engine::SceneObject::Destroy(&taskObject);
    }
}

// Does nothing while no manager is registered, so a second call after a finished one has no
// effect. The registration is cleared last, because the tasks destroyed on the way still reach the
// manager through Instance.
void AudioManager::Dispose() {
    if (!mInstance) return;
    _soundActiveCount.clear();
    // Each task once, from a snapshot: destroying a task takes it off the lists being walked.
    std::vector<Handle<AudioTask>> tasks(_execute.begin(), _execute.end());
    for (const auto& [id, task] : _audioMap) tasks.push_back(task);
    tasks.insert(tasks.end(), _leisure.begin(), _leisure.end());
    _execute.clear();
    _audioMap.clear();
    _leisure.clear();
    std::vector<AudioTask*> unique;
    for (const Handle<AudioTask>& task : tasks)
        if (AudioTask* live = task.get(); live && std::find(unique.begin(), unique.end(), live) == unique.end())
            unique.push_back(live);
    for (AudioTask* task : unique) {
        // Clear resets the state and the id, so destroying the task still runs StopAudio and
        // ReleaseAudio, which then find only emptied containers.
        task->Clear();
        if (Engine::SceneObject* taskObject = task->object(); taskObject && !taskObject->destroyed())
            Engine::SceneObject::DestroyImmediate(taskObject);
    }
    // The set is swapped out first, so it is already empty while the assets are released.
    for (const std::string& path : std::exchange(_resDict, {})) GameFrameWork::AssetManager::DestroyAsset(path);
    AudioManager* registered = mInstance.get();
    if (registered && registered != this) Engine::SceneObject::DestroyImmediate(registered);
    mInstance = nullptr;
}

bool AudioManager::IsExistSoundActive(std::int32_t soundConfigId) const {
    const auto found = _soundActiveCount.find(soundConfigId);
    return found != _soundActiveCount.end() && found->second->Count > 0;
}

std::int32_t AudioManager::GetActiveSoundCount(std::int32_t soundConfigId) const {
    const auto found = _soundActiveCount.find(soundConfigId);
    return found != _soundActiveCount.end() ? found->second->Count : 0;
}

// Null for an id that was never registered or has been released, and for a task whose object is
// gone.
AudioTask* AudioManager::GetAudio(std::uint32_t audioId) const {
    const auto found = _audioMap.find(audioId);
    return found != _audioMap.end() ? found->second.get() : nullptr;
}

void AudioManager::StopAudio(std::uint32_t audioId) {
    if (AudioTask* task = GetAudio(audioId)) task->StopAudio(true);
}

void AudioManager::StopAudio(AudioType type) {
    if (type == AudioType::BGM) {
        StopMusic();
        return;
    }
    // StopAudio erases the task from `_execute`, which would invalidate a loop over the list
    // itself, so a copy is walked.
    const std::vector<Handle<AudioTask>> active = _execute;
    for (const Handle<AudioTask>& task : active)
        if (AudioTask* live = task.get(); live && live->audioType() == type) live->StopAudio(true);
}

// Cross-fades by leaving the outgoing track playing under a delayed stop while the next one
// starts. With a missing outgoing track nothing is started.
void AudioManager::PlayMusic(SoundConfigData& config) {
    // ReplayMusic passes a config that a track holds, so this reference keeps it alive while the
    // tracks change.
    const Ref<SoundConfigData> keep(&config);
    if (musicTracks.empty()) {
        LogManager::instance().LogError("Play Music:null == this.musicTracks || this.musicTracks.Length <= 0");
        return;
    }
    const auto count = static_cast<std::int32_t>(musicTracks.size());
    if (currentMusicTrack < 0 || currentMusicTrack >= count) return;
    Core::Audio::MusicTask* outgoing = musicTracks[std::size_t(currentMusicTrack)].get();
    if (!outgoing || outgoing->destroyed()) return;
    // The snapshot named after the outgoing track is the one the scenes author for the change from it.
    if (musicMixer && !outgoing->name().empty()) {
        if (Engine::AudioMixerSnapshot* snapshot = musicMixer->FindSnapshot(outgoing->name()))
            snapshot->TransitionTo(AudioDefine::fadeTotalTime);
    }
    // Must come before Init below. With a single track the outgoing and incoming track are the
    // same, and Init then cancels this stop, which would otherwise cut off the new piece.
    outgoing->StopDelay(AudioDefine::fadeTotalTime);
    // With two tracks, index 1 gives (1 + 1) % 2 = 0, so they alternate; with one track the index
    // stays 0.
    currentMusicTrack = (currentMusicTrack + 1) % count;
    Core::Audio::MusicTask* incoming = musicTracks[std::size_t(currentMusicTrack)].get();
    if (!incoming || incoming->destroyed()) return;
    incoming->Init(&config);
    incoming->PlayAudio();
}

// Stops only the current track. One that is still fading out ends by its own delayed stop.
void AudioManager::StopMusic() {
    if (currentMusicTrack < 0 || currentMusicTrack >= static_cast<std::int32_t>(musicTracks.size())) return;
    if (Core::Audio::MusicTask* track = musicTracks[std::size_t(currentMusicTrack)].get(); track && !track->destroyed())
        track->StopAudio();
}

void AudioManager::ReplayMusic() {
    if (currentMusicTrack < 0 || currentMusicTrack >= static_cast<std::int32_t>(musicTracks.size())) return;
    Core::Audio::MusicTask* track = musicTracks[std::size_t(currentMusicTrack)].get();
    if (track && !track->destroyed() && track->SoundConfig) PlayMusic(*track->SoundConfig);
}

void AudioManager::PauseMusic() {
    if (musicTracks.empty()) return;
    if (currentMusicTrack >= 0 && currentMusicTrack < static_cast<std::int32_t>(musicTracks.size()))
        if (auto* track = musicTracks[std::size_t(currentMusicTrack)].get(); track && !track->destroyed())
            track->PauseAudio();
    // Remembered as well as applied, because MusicTask::PlayAudio reads it to hold a piece that
    // starts during the pause.
    _isMusicPause = true;
}

void AudioManager::UnPauseMusic() {
    if (musicTracks.empty()) return;
    if (currentMusicTrack >= 0 && currentMusicTrack < static_cast<std::int32_t>(musicTracks.size()))
        if (auto* track = musicTracks[std::size_t(currentMusicTrack)].get(); track && !track->destroyed())
            track->UnPauseAudio();
    _isMusicPause = false;
}

void AudioManager::PauseAudio(std::uint32_t audioId) {
    if (AudioTask* task = GetAudio(audioId)) task->PauseAudio();
}

void AudioManager::UnPauseAudio(std::uint32_t audioId) {
    if (AudioTask* task = GetAudio(audioId)) task->UnPauseAudio();
}

// A type that is neither music nor sound counts as unmuted, and GetVolume gives it 0.
bool AudioManager::CheckIsMute(AudioType type) const {
    if (type == AudioType::BGM) return _isMusicMute;
    if (AudioDefine::IsSoundType(type)) return _isSoundMute;
    return false;
}

float AudioManager::GetVolume(AudioType type) const {
    if (type == AudioType::BGM) return musicVolume;
    if (AudioDefine::IsSoundType(type)) return soundVolume;
    return 0;
}

void AudioManager::SetMusicAudioMute(bool mute) {
    // The flag serves later starts, which read it through CheckIsMute; the loop covers the tracks
    // that exist now, including one that is fading out.
    _isMusicMute = mute;
    for (const Ref<Core::Audio::MusicTask>& track : musicTracks)
        if (track && !track->destroyed()) track->MuteAudio(mute);
}

void AudioManager::SetSoundAudioMute(bool mute) {
    _isSoundMute = mute;
    for (const Handle<AudioTask>& task : std::vector<Handle<AudioTask>>(_execute))
        if (AudioTask* live = task.get()) live->MuteAudio(mute);
}

void AudioManager::SetMusicAudioVolume(float value, bool) {
    // Fetched first, so that the error for a missing mixer leaves `musicVolume` unchanged.
    Engine::AudioMixer& mixer = Master("SetMusicAudioVolume");
    musicVolume = value;
    mixer.SetFloat(AudioDefine::MusicVolumeKey, AudioDefine::ToDecibels(value));
}

void AudioManager::SetSoundAudioVolume(float value, bool) {
    LogManager::instance().LogNormal(fmt::format("---SetSoundAudioVolume:{}", value));
    Engine::AudioMixer& mixer = Master("SetSoundAudioVolume");
    soundVolume = value;
    mixer.SetFloat(AudioDefine::SoundVolumeKey, AudioDefine::ToDecibels(value));
}

void AudioManager::SetMixGroup(AudioType audioType, Engine::AudioSource* audioSource) const {
    if (!audioSource) return;
    const auto number = static_cast<std::int32_t>(audioType);
    // Types outside this range keep whatever group the source has, which after AudioTask::Init is
    // none.
    if (number < 1 || number > 7) return;
    if (audioType == AudioType::BGM) {
        audioSource->SetOutputAudioMixerGroup(musicMixerGroup.get());
    } else if (audioType == AudioType::Voice) {
        audioSource->SetOutputAudioMixerGroup(voiceMixerGroup.get());
    } else {
        audioSource->SetOutputAudioMixerGroup(soundMixerGroup.get());
    }
}

// AudioTask::Start reads the ratio, so a change reaches a playing sound only when it starts again.
// Setting 0.5 stores the ratio, and setting 1 afterwards removes it.
void AudioManager::SetVolumeFix(AudioType audioDefine, float fixRatio) {
    if (!audioVolumeFix) audioVolumeFix = Engine::MakeRef<Engine::Dictionary<std::int32_t, float>>();
    const Engine::Value key(static_cast<std::int32_t>(audioDefine));
    if (fixRatio >= 1 && audioVolumeFix->ContainsKey(key)) {
        audioVolumeFix->Remove(key);
    } else {
        audioVolumeFix->Set(key, Engine::Value(fixRatio));
    }
}

void AudioManager::SetGlobalListenerEnable(bool enable) {
    if (Engine::AudioListener* ears = listener.get()) ears->SetEnabled(enable);
}
