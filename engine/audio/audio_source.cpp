/*
 * Keeps lists of the enabled sources and listeners and passes their settings on to OpenAL. A
 * source plays through its own voice; its volume, pitch and placement are only stored until
 * Refresh hands them over, either from RefreshAll in the audio step or directly from Play.
 * Enabling puts an object on its list and disabling takes it off, so RefreshAll and SetPause reach
 * enabled sources only. Listener volume and pause are shared by all listeners.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Never destroyed: a scene object that a script still holds may die in the process's own teardown, after
// ordinary statics are gone, and it still takes itself off these lists.
std::vector<AudioSource*>& LiveSources() {
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}
std::vector<AudioListener*>& LiveListeners() {
    static auto* listeners = new std::vector<AudioListener*>();
    return *listeners;
}
float listenerVolume = 1;
bool listenerPaused = false;

}  // namespace

void AudioSource::SetClip(AudioClip* clip) {
    _clip = clip;
    _voice.SetClip(clip);
}

void AudioSource::Play() {
    if (!live()) return;
    // The voice gets the current gain, pitch and position before it starts, rather than those of
    // the last audio step.
    Refresh();
    _voice.loop = loop;
    _voice.Play();
    Refresh();
}

void AudioSource::Stop() { _voice.Stop(); }
void AudioSource::Pause() { _voice.Pause(); }
void AudioSource::UnPause() { _voice.UnPause(); }

void AudioSource::Refresh() {
    const AudioMixerGroup* group = _output.get();
    // Volume is held to 0..1 before the group's factor is applied: a volume of 3 on a group with a
    // gain of 0.1 gives 0.1. Muting sets the gain to 0 and does not stop the voice.
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * (group ? group->gain() : 1.0f);
    VoicePlacement placement{.spatialBlend = spatialBlend,
                             .position = transform()->position(),
                             .rolloffMode = rolloffMode,
                             .minDistance = minDistance,
                             .maxDistance = maxDistance,
                             .dopplerLevel = dopplerLevel};
    _voice.loop = loop;
    _voice.Apply(gain, pitch, placement);
    _voice.Update();
}

void AudioSource::RefreshAll() {
    // Refreshing calls no script, so the list cannot change on the way: no copy of it is needed.
    for (AudioSource* source : LiveSources()) source->Refresh();
}

void AudioSource::OnEnable() {
    LiveSources().push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    std::erase(LiveSources(), this);
    _voice.Stop();
}

// Erasing again after OnDisable does no harm: std::erase does nothing when the pointer is not in
// the list.
void AudioSource::OnDestroy() { std::erase(LiveSources(), this); }

void AudioListener::OnEnable() { LiveListeners().push_back(this); }
void AudioListener::OnDisable() { std::erase(LiveListeners(), this); }

float AudioListener::volume() { return listenerVolume; }
void AudioListener::SetVolume(float volume) { listenerVolume = std::max(0.0f, volume); }
bool AudioListener::pause() { return listenerPaused; }

void AudioListener::SetPause(bool paused) {
    listenerPaused = paused;
    for (AudioSource* source : LiveSources()) paused ? source->Pause() : source->UnPause();
}

void AudioListener::Refresh() {
    if (!AudioDevice::isOpen()) return;
    alListenerf(AL_GAIN, listenerVolume);
    const AudioListener* ears = nullptr;
    // The listener enabled earliest wins; others enabled at the same time are not used.
    for (AudioListener* listener : LiveListeners()) {
        if (listener->isActiveAndEnabled()) {
            ears = listener;
            break;
        }
    }
    Vector3 position, forward{0, 0, 1}, up{0, 1, 0};
    if (ears) {
        position = ears->transform()->position();
        const Quaternion rotation = ears->transform()->rotation();
        forward = rotation * Vector3{0, 0, 1};
        up = rotation * Vector3{0, 1, 0};
    }
    // OpenAL's axes are right-handed: the engine's +z is its -z.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // OpenAL wants the facing first and the up direction after it. Without rotation the facing (0,
    // 0, 1) becomes (0, 0, -1).
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace Engine
