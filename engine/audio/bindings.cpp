/*
 * Describes the audio classes and enums to the reflection system under string names. Each Reflect
 * function gives a TypeBuilder the base, fields, properties and methods of its class, and
 * RegisterAudioTypes adds the two enums and seven classes to a registry. The strings are separate
 * from the C++ names, so renaming a member in C++ leaves its bound name as it was.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/sound_bank.h"
#include "engine/reflect/registry.h"

namespace Engine {

void AudioClip::Reflect(TypeBuilder<AudioClip>& type) {
    // Only the name is bound as a field; the rest have a getter and no setter, since Load settles
    // them once for the clip.
    type.Base<Object>()
        .Field("name", &AudioClip::name)
        .Property("length", &AudioClip::length)
        .Property("channels", &AudioClip::channels)
        .Property("frequency", &AudioClip::frequency)
        .Property("samples", &AudioClip::samples)
        .Property("loadType", &AudioClip::loadType);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    using S = AudioSource;
    // clip and time go through setters because a new value must also reach the voice. Volume,
    // pitch, loop, mute and the placement values can be plain fields, as Refresh reads them again
    // in each audio step.
    type.Base<Behaviour>()
        .Private("_clip", &S::_clip)
        .Private("_output", &S::_output)
        .Property("clip", &S::clip, &S::SetClip)
        .Property("outputAudioMixerGroup", &S::outputAudioMixerGroup, &S::SetOutputAudioMixerGroup)
        .Field("volume", &S::volume)
        .Field("pitch", &S::pitch)
        .Field("loop", &S::loop)
        .Field("mute", &S::mute)
        .Field("playOnAwake", &S::playOnAwake)
        .Field("spatialBlend", &S::spatialBlend)
        .Field("rolloffMode", &S::rolloffMode)
        .Field("minDistance", &S::minDistance)
        .Field("maxDistance", &S::maxDistance)
        .Field("dopplerLevel", &S::dopplerLevel)
        .Property("isPlaying", &S::isPlaying)
        .Property("time", &S::time, &S::SetTime)
        .Method("Play", &S::Play)
        .Method("Stop", &S::Stop)
        .Method("Pause", &S::Pause)
        .Method("UnPause", &S::UnPause);
}

void AudioListener::Reflect(TypeBuilder<AudioListener>& type) {
    // Both properties act on state shared by all listeners, so they need no instance. Their
    // setters do more than store: a negative volume becomes 0, and pause goes through the live
    // sources.
    type.Base<Behaviour>()
        .StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume)
        .StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause);
}

void AudioMixerGroup::Reflect(TypeBuilder<AudioMixerGroup>& type) {
    // The group's volume is not bound here; it changes through the mixer's SetFloat and ClearFloat
    // or through a snapshot.
    type.Base<Object>().Field("name", &AudioMixerGroup::name).Property("audioMixer", &AudioMixerGroup::audioMixer);
}

void AudioMixerSnapshot::Reflect(TypeBuilder<AudioMixerSnapshot>& type) {
    type.Base<Object>()
        .Field("name", &AudioMixerSnapshot::name)
        .Property("audioMixer", &AudioMixerSnapshot::audioMixer)
        .Method("TransitionTo", &AudioMixerSnapshot::TransitionTo);
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& type) {
    using M = AudioMixer;
    // Update is left out, as the audio step drives it. GetFloat hands its value back through a
    // reference argument and returns whether the parameter exists.
    type.Base<Object>()
        .Field("name", &M::name)
        .Property("outputAudioMixerGroup", &M::outputAudioMixerGroup, &M::SetOutputAudioMixerGroup)
        .Method("SetFloat", &M::SetFloat)
        .Method("GetFloat", &M::GetFloat)
        .Method("ClearFloat", &M::ClearFloat)
        .Method("FindSnapshot", &M::FindSnapshot)
        .Method("FindMatchingGroups", &M::FindMatchingGroups);
}

void SoundBankInitializer::Reflect(TypeBuilder<SoundBankInitializer>& type) {
    type.Base<Behaviour>().Field("basePath", &SoundBankInitializer::basePath);
}

void RegisterAudioTypes(Registry& registry) {
    registry.Enum<AudioRolloffMode>("Engine.AudioRolloffMode")
        .Item("Logarithmic", AudioRolloffMode::Logarithmic)
        .Item("Linear", AudioRolloffMode::Linear);
    registry.Enum<AudioClipLoadType>("Engine.AudioClipLoadType")
        .Item("DecompressOnLoad", AudioClipLoadType::DecompressOnLoad)
        .Item("Streaming", AudioClipLoadType::Streaming);
    registry.Add<AudioClip>("Engine.AudioClip");
    registry.Add<AudioMixerGroup>("Engine.AudioMixerGroup");
    registry.Add<AudioMixerSnapshot>("Engine.AudioMixerSnapshot");
    registry.Add<AudioMixer>("Engine.AudioMixer");
    registry.Add<AudioSource>("Engine.AudioSource");
    registry.Add<AudioListener>("Engine.AudioListener");
    registry.Add<SoundBankInitializer>("Engine.SoundBankInitializer");
}

}  // namespace Engine
