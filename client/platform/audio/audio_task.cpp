/*
 * Drives an engine audio source for one config, as a pooled sound effect or as a music track. A
 * sound goes through Init and Start, is watched each frame by CheckEnd, and leaves through
 * StopAudio, which hands it back to the manager. Its `state` decides whether an end is looked for
 * and keeps a stop from being handled twice. A music track has no such state: it loops on the
 * source itself and can carry a timer that stops it after a fade.
 */
#include "client/platform/audio/audio_task.h"

#include "client/core/log/log_manager.h"
#include "client/platform/audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using GameFrameWork::LogManager;

using Engine::AudioSource;

void AbsAudioTask::OnCreate() { Source(); }

// Looks the component up again when the handle is dead, and adds one if the object has none, so
// callers use the result without a null check.
AudioSource* AbsAudioTask::Source() {
    if (AudioSource* live = audioSource.get()) return live;
    AudioSource* found = object()->GetComponent<AudioSource>();
    if (!found) found = object()->AddComponent<AudioSource>();
    audioSource = found;
    return found;
}

// This and the next three methods go through the handle instead of Source, so they do nothing
// without a live source and never add one.
void AbsAudioTask::MuteAudio(bool mute) {
    if (AudioSource* source = audioSource.get()) source->mute = mute;
}

void AbsAudioTask::SetVolume(float value) {
    if (AudioSource* source = audioSource.get()) source->volume = value;
}

void AbsAudioTask::PauseAudio() {
    if (AudioSource* source = audioSource.get()) source->Pause();
}

void AbsAudioTask::UnPauseAudio() {
    if (AudioSource* source = audioSource.get()) source->UnPause();
}

void AudioTask::Clear() {
    state = AudioState::None;
    TaskId = 0;
    AudioSource* source = Source();
    source->Stop();
    source->SetClip(nullptr);
    source->SetOutputAudioMixerGroup(nullptr);
}

void AudioTask::Init(std::uint32_t taskId, SoundConfigData* config, Engine::Transform* parentTransform) {
    // Has to come first, since Clear resets the id and the mixer group that are set below.
    Clear();
    TaskId = taskId;
    SoundConfig = config;
    parent = parentTransform;
    if (AudioManager* manager = AudioManager::Instance(); manager && config)
        manager->SetMixGroup(config->soundType, Source());
}

// Also runs for each repeat of a looping sound, so the mute state, volume and ratio are read anew
// every time round. A repeat whose clip cannot be had ends the sound.
bool AudioTask::Start() {
    // Set before anything can fail, because StopAudio ignores a task that is already Over and
    // would not release it.
    state = AudioState::Playing;
    AudioSource* source = Source();
    AudioManager* manager = AudioManager::Instance();
    if (!SoundConfig) {
        StopAudio(true);
        return false;
    }
    const SoundConfigData& config = *SoundConfig;
    if (config.sourceType == AudioSourceType::World) {
        source->spatialBlend = 1;
        source->dopplerLevel = 0;
        source->rolloffMode = Engine::AudioRolloffMode::Linear;
        source->minDistance = AudioDefine::minDistance_3d;
        source->maxDistance = AudioDefine::maxDistance_3d;
        // If the parent is gone, the sound still plays as a 3D sound from where the task's object
        // is.
        if (Engine::Transform* attach = parent.get()) {
            transform()->SetParent(attach, false);
            transform()->SetLocalPosition({0, 0, 0});
        }
    } else {
        source->spatialBlend = 0;
    }
    // Every start sets the mute state: a task pooled while muted must not stay silent.
    source->mute = manager && manager->CheckIsMute(config.soundType);
    AudioManager::ClipLoad load = AudioManager::clipLoader(config.resourcePath);
    if (load.status == AudioManager::ClipLoad::Status::Unknown) {
        LogManager::instance().LogWarning(config.resourcePath +
                                          "  == 找不到对应ab资源 请检查是否依赖次数为1 被合并到另外的ab里面");
    }
    // A clip that is still downloading gets no log entry, as a later play may find it; an unknown
    // path and a wrong asset have each been reported.
    if (!load.clip) {
        if (load.status == AudioManager::ClipLoad::Status::Loaded) {
            LogManager::instance().LogError("  AudioTask play sound error, audio asset is null, soundConfigPath: " +
                                            config.resourcePath);
        }
        // Released at once, so that a clip still downloading does not hold its config's limits.
        StopAudio(true);
        return false;
    }
    source->SetClip(load.clip.get());
    // The factors multiply: a manager volume of 0.5, a config volume of 0.8 and a type ratio of
    // 0.5 give 0.2. Without a manager the first factor is 1.
    float volume = (manager ? manager->soundVolume : 1.0f) * config.soundVolume;
    if (manager && manager->audioVolumeFix) {
        Engine::Value ratio;
        if (manager->audioVolumeFix->TryGetValue(Engine::Value(static_cast<std::int32_t>(config.soundType)), ratio))
            volume *= ratio.AsFloat();
    }
    source->volume = volume;
    source->loop = false;  // The task replays a looping config itself when the clip ends.
    source->Play();
    return true;
}

// Skips Init, so the id and the manager's entries stay as they are.
void AudioTask::PlayAudioAgain() {
    Source()->Stop();
    Start();
}

void AudioTask::StopAudio(bool isNeedDespawn) {
    if (state == AudioState::Over) return;
    // Set before the manager is called, so that a later stop, such as the one from OnDestroy of a
    // pooled task, returns at once.
    state = AudioState::Over;
    if (AudioSource* source = audioSource.get()) source->Stop();
    if (AudioManager* manager = AudioManager::Instance()) manager->ReleaseAudio(this, isNeedDespawn);
}

void AudioTask::PauseAudio() {
    state = AudioState::Pause;
    AbsAudioTask::PauseAudio();
}

void AudioTask::UnPauseAudio() {
    state = AudioState::Playing;
    AbsAudioTask::UnPauseAudio();
}

void AudioTask::CheckEnd() {
    // A paused source is not playing either, so without this test a pause would be taken for the
    // end of the clip.
    if (state != AudioState::Playing) return;
    AudioSource* source = audioSource.get();
    if (!source || !source->clip() || source->isPlaying()) return;
    if (audioLoopType() != AudioLoopType::Once) {
        Start();
    } else {
        StopAudio(true);
    }
}

// Unregisters a sound that is still active, but without pooling, because its object is going away.
void AudioTask::OnDestroy() { StopAudio(false); }

namespace Core::Audio {

void MusicTask::CancelDelay() {
    if (mTimer) mTimer->Cancel();
    mTimer = nullptr;
}

// Cancelling matters when the track is reused before its fade-out is over: the old timer would
// stop the new piece.
void MusicTask::Init(SoundConfigData* config) {
    CancelDelay();
    Source()->SetClip(nullptr);
    SoundConfig = config;
}

// Leaves the source's volume alone, since the manager applies `musicVolume` through the master
// mixer.
void MusicTask::PlayAudio() {
    AudioSource* source = Source();
    AudioManager* manager = AudioManager::Instance();
    if (!SoundConfig) return;
    const SoundConfigData& config = *SoundConfig;
    source->mute = manager && manager->CheckIsMute(config.soundType);
    const AudioManager::ClipLoad load = AudioManager::clipLoader(config.resourcePath);
    if (load.clip) {
        source->SetClip(load.clip.get());
        source->loop = config.loopType != AudioLoopType::Once;
        source->Play();
        // A piece requested during a music pause is started and held at once, so that UnPauseMusic
        // can resume it.
        if (manager && manager->IsMusicPause()) source->Pause();
    } else {
        LogManager::instance().LogError(
            fmt::format("AudioTask play music error, audio asset is null, soundConfigId: {}", config.id));
        source->Stop();
    }
    source->loop = config.loopType != AudioLoopType::Once;
}

void MusicTask::StopAudio() {
    AudioSource* source = Source();
    source->Stop();
    CancelDelay();
    source->SetClip(nullptr);
}

void MusicTask::StopDelay(float seconds) {
    CancelDelay();
    // The timer can outlive the track, so the callback holds a handle and does nothing once the
    // track is gone.
    Engine::Handle<MusicTask> self(this);
    mTimer = Engine::Timer::Delay(seconds, [self] {
        if (MusicTask* task = self.get()) {
            // Cleared first, so that StopAudio does not cancel the timer whose callback is
            // running.
            task->mTimer = nullptr;
            task->StopAudio();
        }
    });
}

}  // namespace Core::Audio
