#pragma once

#include "engine/audio/voice.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;

/// Plays a clip from its object: flat (spatial blend 0) or placed in the world, through a mixer group. Volume,
/// mute, pitch, loop and placement take effect in the audio step of the frame, after late updates; a source that
/// is disabled or destroyed stops.
class AudioSource final : public Behaviour {
public:
    static void Reflect(TypeBuilder<AudioSource>& type);

    AudioClip* clip() const { return _clip.get(); }
    /// Stops what played and takes the new clip.
    void SetClip(AudioClip* clip);
    AudioMixerGroup* outputAudioMixerGroup() const { return _output.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _output = group; }

    float volume = 1;  ///< 0..1.
    float pitch = 1;   ///< Speed and pitch factor, 0.01..10.
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  ///< Plays when enabled.
    float spatialBlend = 0;    ///< 0 plays flat; anything above plays from the object's position.
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;    ///< World units within which the volume is full.
    float maxDistance = 500;  ///< Linear roll-off is silent from here; logarithmic stops falling.
    float dopplerLevel = 1;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return _voice.isPlaying(); }
    /// Seconds into the clip.
    float time() const { return _voice.time(); }
    void SetTime(float seconds) { _voice.SetTime(seconds); }

    /// Brings the OpenAL source up to date; the audio step calls it for every live source.
    void Refresh();
    static void RefreshAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _output;
    Voice _voice;
};

/// The ears of the scene: sources are heard from its object's position and facing. With none enabled, from the
/// origin facing +z. Its volume scales everything.
class AudioListener final : public Behaviour {
public:
    static void Reflect(TypeBuilder<AudioListener>& type);

    static float volume();
    static void SetVolume(float volume);
    /// Pauses or resumes every sound.
    static bool pause();
    static void SetPause(bool paused);

    /// Places the OpenAL listener; the audio step calls it.
    static void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
