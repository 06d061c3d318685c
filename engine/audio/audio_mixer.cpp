/*
 * Reads a mixer from JSON and works out how loud its groups are. Parse builds the groups, parent
 * links, exposed parameters and snapshots; parameters and snapshots refer to groups by index in
 * _groups, so that list must keep its order. A snapshot's TransitionTo fills _from and _to, and
 * Update, which UpdateAll calls on each living mixer, moves the groups' _snapshotDb between them.
 * A value set by SetFloat hides the snapshot's level without stopping its movement.
 */
#include "engine/audio/audio_mixer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"

namespace Engine {

namespace {

constexpr int maxDepth = 32;  // Deeper chains are taken as loops and cut.
// Never destroyed, for the same reason as the sources' list: a mixer may be released in the process's teardown.
std::vector<AudioMixer*>& LiveMixers() {
    static auto* mixers = new std::vector<AudioMixer*>();
    return *mixers;
}

}  // namespace

float AudioMixerGroup::volumeDecibels() const { return _exposedDb.value_or(_snapshotDb); }

// Decibels add along the chain while factors multiply: a group at -20 dB under a parent at -20 dB
// gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::gain() const {
    float factor = 1;
    const AudioMixerGroup* group = this;
    for (int depth = 0; group && depth < maxDepth; ++depth) {
        factor *= std::pow(10.0f, group->volumeDecibels() / 20);
        const AudioMixerGroup* up = group->_parent.get();
        if (!up) {
            // A top group goes on into the mixer's output group, which may belong to another
            // mixer. Parents cannot form a loop, since Parse wants them listed first, but outputs
            // can be set to lead back, and then the depth limit ends the walk.
            const AudioMixer* mixer = group->_mixer.get();
            up = mixer ? mixer->outputAudioMixerGroup() : nullptr;
        }
        group = up;
    }
    return factor;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    AudioMixer* mixer = _mixer.get();
    if (!mixer) return;
    const std::size_t count = mixer->_groups.size();
    mixer->_from.assign(count, 0);
    mixer->_to.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // Starts from the present level, so a transition begun in the middle of another goes on
        // without a jump. Groups that the snapshot does not list get this same level as their
        // target.
        mixer->_from[i] = mixer->_groups[i]->_snapshotDb;
        const auto found = _volumes.find(i);
        mixer->_to[i] = found != _volumes.end() ? found->second : mixer->_from[i];
    }
    mixer->_transitionTime = std::max(0.0f, seconds);
    mixer->_transitionElapsed = 0;
    // Applies a zero-second transition at once; a longer one starts moving with a later Update.
    mixer->Update(0);
}

AudioMixer::AudioMixer() { LiveMixers().push_back(this); }

AudioMixer::~AudioMixer() { std::erase(LiveMixers(), this); }

Ref<AudioMixer> AudioMixer::Parse(std::string_view text, std::string name) {
    using nlohmann::json;
    Ref<AudioMixer> mixer = MakeRef<AudioMixer>();
    mixer->name = std::move(name);
    const std::string& file = mixer->name;
    json root;
    try {
        root = json::parse(text);
        if (!root.is_object()) throw Error("{}: a mixer is a JSON object", file);
        std::map<std::string, std::size_t> byName;
        const json& groups = root.at("groups");
        for (const json& entry : groups) {
            Ref<AudioMixerGroup> group = MakeRef<AudioMixerGroup>();
            group->name = entry.at("name").get<std::string>();
            group->_mixer = mixer.get();
            group->_snapshotDb = entry.value("volume", 0.0f);
            // The index is taken before the push, so it is the place this group is about to get in
            // _groups.
            if (!byName.emplace(group->name, mixer->_groups.size()).second)
                throw Error("{}: two groups are named {}", file, group->name);
            mixer->_groups.push_back(group);
        }
        if (mixer->_groups.empty()) throw Error("{}: a mixer has at least one group", file);
        auto index = [&](const std::string& group) {
            const auto found = byName.find(group);
            if (found == byName.end()) throw Error("{}: no group named {}", file, group);
            return found->second;
        };
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (!groups[i].contains("parent")) continue;
            const std::size_t parent = index(groups[i]["parent"].get<std::string>());
            // Demanding a smaller index for the parent rules out a group that is its own parent,
            // and any cycle.
            if (parent >= i) throw Error("{}: the group {} must come after its parent", file, mixer->_groups[i]->name);
            mixer->_groups[i]->_parent = mixer->_groups[parent].get();
        }
        if (root.contains("exposed")) {
            for (const auto& [parameter, group] : root["exposed"].items())
                mixer->_exposed[parameter] = index(group.get<std::string>());
        }
        if (root.contains("snapshots")) {
            for (const json& entry : root["snapshots"]) {
                Ref<AudioMixerSnapshot> snapshot = MakeRef<AudioMixerSnapshot>();
                snapshot->name = entry.at("name").get<std::string>();
                snapshot->_mixer = mixer.get();
                if (entry.contains("volumes")) {
                    for (const auto& [group, volume] : entry["volumes"].items())
                        snapshot->_volumes[index(group)] = volume.get<float>();
                }
                mixer->_snapshots.push_back(snapshot);
            }
        }
    } catch (const json::exception& error) {
        // Errors thrown above already name the file and pass through; only the JSON library's own
        // exceptions, such as for a missing "groups" or a wrong type, are reworded here.
        throw Error("{}: not a valid mixer: {}", file, error.what());
    }
    // The first snapshot replaces the volumes given under "groups", but only for the groups it
    // lists.
    if (!mixer->_snapshots.empty()) mixer->_snapshots.front()->TransitionTo(0);
    return mixer;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    const auto found = _exposed.find(parameter);
    // Also refuses NaN and infinities, which would spread through gain() to the groups below.
    if (found == _exposed.end() || !std::isfinite(decibels)) return false;
    _groups[found->second]->_exposedDb = decibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    const auto found = _exposed.find(parameter);
    if (found == _exposed.end()) return false;
    decibels = _groups[found->second]->volumeDecibels();
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    const auto found = _exposed.find(parameter);
    if (found == _exposed.end()) return false;
    // The group falls back to its snapshot level, which went on moving while the parameter was
    // set.
    _groups[found->second]->_exposedDb.reset();
    return true;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& snapshot) const {
    for (const Ref<AudioMixerSnapshot>& candidate : _snapshots)
        if (candidate->name == snapshot) return candidate.get();
    return nullptr;
}

std::string AudioMixer::PathOf(const AudioMixerGroup& group) const {
    std::string path = group.name;
    const AudioMixerGroup* up = group.parent();
    for (int depth = 0; up && depth < maxDepth; ++depth, up = up->parent()) path = up->name + "/" + path;
    return path;
}

// The text may match anywhere in the path: "Music" finds Master/Music and also Master/Music/Drums.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const Ref<AudioMixerGroup>& group : _groups)
        if (PathOf(*group).find(subPath) != std::string::npos) found.push_back(group.get());
    return found;
}

void AudioMixer::Update(float seconds) {
    if (_to.empty()) return;
    _transitionElapsed += std::max(0.0f, seconds);
    // Going from 0 to -20 dB over 2 seconds, 0.5 seconds in gives t = 0.25 and -5 dB. A zero time
    // gives t = 1 instead of a division by zero.
    const float t = _transitionTime > 0 ? std::min(1.0f, _transitionElapsed / _transitionTime) : 1.0f;
    for (std::size_t i = 0; i < _groups.size() && i < _to.size(); ++i)
        _groups[i]->_snapshotDb = _from[i] + (_to[i] - _from[i]) * t;
    // Empty lists mark that no transition is running, which is what the first line tests.
    if (t >= 1) _from.clear(), _to.clear();
}

void AudioMixer::UpdateAll(float seconds) {
    // Updating calls no script, so the list cannot change on the way: no copy of it is needed.
    for (AudioMixer* mixer : LiveMixers()) mixer->Update(seconds);
}

}  // namespace Engine
