#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

template <class T>
class TypeBuilder;
class AudioMixer;

/// A bus of a mixer: sources routed to it are scaled by its volume and those of the groups above it.
class AudioMixerGroup final : public Object {
public:
    static void Reflect(TypeBuilder<AudioMixerGroup>& type);

    std::string name;
    AudioMixer* audioMixer() const { return _mixer.get(); }
    AudioMixerGroup* parent() const { return _parent.get(); }
    /// Decibels: the exposed parameter's value when one is set, else the snapshot's (in transition).
    float volumeDecibels() const;
    /// The linear factor of this group and every group above it, up through the mixer's output group.
    float gain() const;

private:
    friend class AudioMixer;
    friend class AudioMixerSnapshot;
    Handle<AudioMixer> _mixer;
    Handle<AudioMixerGroup> _parent;
    float _snapshotDb = 0;
    std::optional<float> _exposedDb;
};

/// A stored set of group volumes of a mixer; the mixer moves to it over time.
class AudioMixerSnapshot final : public Object {
public:
    static void Reflect(TypeBuilder<AudioMixerSnapshot>& type);

    std::string name;
    AudioMixer* audioMixer() const { return _mixer.get(); }
    /// Moves the mixer's group volumes to this snapshot's, linearly in decibels over `seconds` of real time.
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    Handle<AudioMixer> _mixer;
    std::map<std::size_t, float> _volumes;  // Group index to decibels.
};

/// Groups in a tree, snapshots of their volumes, and exposed parameters that scripts set in decibels.
///
/// A ".mixer" file is JSON:
///
///     {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -3}],
///      "exposed": {"MusicVolume": "Music"},
///      "snapshots": [{"name": "Quiet", "volumes": {"Music": -20}}]}
///
/// Group volumes are decibels (0 by default); the first snapshot, when there is one, is where the mixer starts.
class AudioMixer final : public Object {
public:
    static void Reflect(TypeBuilder<AudioMixer>& type);

    /// Reads a mixer file. Throws an `Error` naming `name` for text that is no valid mixer.
    static Ref<AudioMixer> Parse(std::string_view json, std::string name);

    std::string name;
    /// Where this mixer's top groups send their output: a group of another mixer, or none.
    AudioMixerGroup* outputAudioMixerGroup() const { return _output.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _output = group; }

    /// Sets an exposed parameter in decibels; false when the mixer exposes no parameter of that name.
    bool SetFloat(const std::string& name, float decibels);
    /// Reads an exposed parameter; false when there is none of that name.
    bool GetFloat(const std::string& name, float& decibels) const;
    /// Gives an exposed parameter back to the snapshots; false when there is none of that name.
    bool ClearFloat(const std::string& name);
    AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
    /// The groups whose path ("Master/Music") contains `subPath`; all for an empty one.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;
    const std::vector<Ref<AudioMixerGroup>>& groups() const { return _groups; }

    /// Advances transitions by `seconds`; the audio frame step calls it for every mixer.
    void Update(float seconds);
    static void UpdateAll(float seconds);

    AudioMixer();
    ~AudioMixer() override;

private:
    friend class AudioMixerSnapshot;
    std::string PathOf(const AudioMixerGroup& group) const;

    std::vector<Ref<AudioMixerGroup>> _groups;
    std::vector<Ref<AudioMixerSnapshot>> _snapshots;
    std::map<std::string, std::size_t> _exposed;  // Parameter name to group index.
    Handle<AudioMixerGroup> _output;
    // The transition under way: each group moves from `_from` to its target.
    std::vector<float> _from, _to;
    float _transitionTime = 0, _transitionElapsed = 0;
};

}  // namespace Engine
