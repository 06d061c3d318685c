/*
 * Runs a timeline over scene objects by building a graph of playables and calling their
 * behaviours' hooks as time moves. Build creates a root, then a mixer for each output track and a
 * playable per clip. StepAll drives Advance, which works out the new time, and EvaluateAt turns
 * that time into weights, local times and hook calls. Hooks run foreign code that may stop,
 * rebuild or release the director, so the methods hold their own references and check that the
 * graph is still current. The flags _fresh, _jumped and _started carry one-time work over to the
 * next evaluation.
 */
#include "engine/timeline/playable_director.h"

#include <cmath>

#include "engine/animation/live_list.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {

namespace {

LiveList<PlayableDirector>& Directors() {
    // The list is never deleted, so it stays usable while static objects are being destroyed at
    // exit.
    static LiveList<PlayableDirector>& list = *new LiveList<PlayableDirector>;
    return list;
}

/// Runs a behaviour hook as an error boundary.
template <class F>
void Hook(PlayableBehaviour* behaviour, F&& call) {
    // Playables made with graph->Create(nullptr) have no behaviour and are skipped here, so
    // callers need no null check.
    if (behaviour) Guarded([&] { call(*behaviour); });
}

}  // namespace

PlayableDirector::~PlayableDirector() = default;

// Setting the same asset keeps the graph. For a new one the graph goes first, because _outputs
// holds raw track pointers that the old asset keeps alive. Time and the playing flag stay, so a
// playing director builds the new graph at its next step.
void PlayableDirector::SetPlayableAsset(PlayableAsset* asset) {
    if (asset == _asset.get()) return;
    DestroyGraph();
    _asset = asset;
}

TimelineAsset* PlayableDirector::timeline() const { return dynamic_cast<TimelineAsset*>(_asset.get()); }

// Asked afresh on each Advance, so edits to the clips change where the director wraps without a
// rebuild.
double PlayableDirector::duration() const { return _asset ? _asset->duration() : 0; }

void PlayableDirector::SetTime(double time) {
    // NaN or infinity would spoil the comparisons and fmod in Advance. Finite values are stored
    // without clamping.
    if (!std::isfinite(time)) throw Error("a director's time must be a number, not {}", time);
    _time = time;
    _jumped = true;
}

void PlayableDirector::Play() {
    if (!timeline()) return;
    if (!_graph) Build();
    if (_playing) return;
    _playing = true;
    // Also set when playing again after a pause, so that frame shows the held time before moving
    // on. Resume leaves the flag alone and advances at once.
    _fresh = true;
    played.Invoke(this);
}

void PlayableDirector::Pause() {
    if (!_playing) return;
    _playing = false;
    // Marks the playing nodes as paused, so the first evaluation after resuming sends
    // OnBehaviourPlay again to the active ones.
    PauseClips();
    paused.Invoke(this);
}

void PlayableDirector::Resume() {
    if (_playing) return;
    if (!_graph) {
        Play();
        return;
    }
    _playing = true;
    played.Invoke(this);
}

void PlayableDirector::Stop() {
    const bool wasPlaying = _playing;
    _playing = false;
    _fresh = false;
    DestroyGraph();
    // Reset before the event, so listeners of stopped already read initialTime and can call Play
    // from there.
    _time = initialTime;
    if (wasPlaying) stopped.Invoke(this);
}

void PlayableDirector::Evaluate() {
    if (!timeline()) return;
    EvaluateAt(_time, 0, true);
}

void PlayableDirector::RebuildGraph() {
    // The new nodes start afresh: their start and play hooks run at the next evaluation, not here.
    DestroyGraph();
    if (timeline()) Build();
}

double PlayableDirector::speed() const {
    // Node 0 is the root, since Build creates it before it calls any track.
    return _graph && _graph->IsValid() && !_graph->_nodes.empty() ? _graph->_nodes[0].speed : 1.0;
}

void PlayableDirector::SetSpeed(double speed) {
    if (_graph && _graph->IsValid() && !_graph->_nodes.empty()) _graph->_nodes[0].speed = speed;
}

Object* PlayableDirector::GetGenericBinding(const Object* track) const {
    if (!track) return nullptr;
    // Bindings set in code are matched by track object and come before those matched by name. An
    // entry holding null also ends the search, so a cleared track does not fall back to its named
    // binding. Destroyed objects read as null.
    for (const auto& [key, value] : _trackBindings) {
        if (key.get() == track) return value && !value->destroyed() ? value.get() : nullptr;
    }
    const auto* asset = dynamic_cast<const TrackAsset*>(track);
    if (!asset) return nullptr;
    for (const DirectorBinding& binding : _bindings) {
        if (binding.track == asset->name)
            return binding.value && !binding.value->destroyed() ? binding.value.get() : nullptr;
    }
    return nullptr;
}

// Writes two lists: _trackBindings by object, which tells apart two tracks with the same name, and
// _bindings by name, where such tracks share one entry and the last write stays.
void PlayableDirector::SetGenericBinding(const Object* track, Object* value) {
    if (!track) throw Error("a binding needs a track");
    bool found = false;
    for (auto& [key, bound] : _trackBindings) {
        if (key.get() == track) bound = value, found = true;
    }
    if (!found) _trackBindings.emplace_back(Handle<Object>(track), Ref<Object>(value));
    // Also by name, so that saving and cloning keep it.
    if (const auto* asset = dynamic_cast<const TrackAsset*>(track)) {
        for (DirectorBinding& binding : _bindings) {
            if (binding.track == asset->name) {
                binding.value = value;
                return;
            }
        }
        _bindings.push_back({asset->name, Ref<Object>(value)});
    }
}

void PlayableDirector::ClearGenericBinding(const Object* track) { SetGenericBinding(track, nullptr); }

Object* PlayableDirector::GetReferenceValue(std::string_view name, bool& valid) const {
    for (const DirectorReference& reference : _references) {
        if (reference.name == name) {
            // An entry whose value is null or destroyed reports the same as no entry: null, with
            // valid false.
            valid = reference.value && !reference.value->destroyed();
            return valid ? reference.value.get() : nullptr;
        }
    }
    valid = false;
    return nullptr;
}

void PlayableDirector::SetReferenceValue(std::string_view name, Object* value) {
    for (DirectorReference& reference : _references) {
        if (reference.name == name) {
            reference.value = value;
            return;
        }
    }
    _references.push_back({std::string(name), Ref<Object>(value)});
}

void PlayableDirector::ClearReferenceValue(std::string_view name) {
    std::erase_if(_references, [&](const DirectorReference& reference) { return reference.name == name; });
}

void PlayableDirector::Build() {
    TimelineAsset* asset = timeline();
    if (!asset) return;
    // The raw track pointers below depend on the timeline, which a hook could make the director
    // drop.
    Ref<TimelineAsset> hold(asset);
    Ref<PlayableGraph> graph = MakeRef<PlayableGraph>(this);
    // Published before any track is called, so the checks below can tell from _graph whether a
    // hook destroyed or replaced this graph. Returning then leaves _outputs to whichever build
    // came later.
    _graph = graph;
    _started = false;
    _outputs.clear();
    const std::vector<TrackAsset*> tracks = asset->GetOutputTracks();
    // One root input per output track, in the order GetOutputTracks gives. If each call makes one
    // playable, two tracks with one and two clips give root 0, mixer 1, clip 2, mixer 3, clips 4
    // and 5. Custom tracks may create more, which is why Output stores the indices.
    Playable root = graph->Create(nullptr, int(tracks.size()));
    SceneObject* owner = object();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        TrackAsset& track = *tracks[t];
        Output output{&track, Handle<Object>(ConvertBinding(GetGenericBinding(&track), track.bindingType())), -1, {}};
        // The mixer first: tracks hand their binding to their clips' assets there, which the clips' playables read.
        const int count = int(track.clips().size());
        Playable mixer;
        try {
            mixer = track.CreateTrackMixer(*graph, owner, count);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
        if (!graph->IsValid() || _graph != graph) return;  // A hook tore it down.
        // A mixer that threw or came back invalid is replaced by an empty one, so the track's
        // clips can still be connected and the other tracks still play.
        if (!mixer.IsValid()) mixer = graph->Create(nullptr, count);
        graph->Connect(mixer, root, int(t), 1);
        output.mixer = mixer.index();
        for (int c = 0; c < count; ++c) {
            Playable clip;
            try {
                clip = track.clips()[std::size_t(c)]->asset->CreatePlayable(*graph, owner);
            } catch (const std::exception& error) {
                Console::LogException(error);
            }
            if (!graph->IsValid() || _graph != graph) return;
            if (!clip.IsValid()) clip = graph->Create(nullptr);
            // Clips start at weight 0; EvaluateAt sets it to 1 while the clip is active.
            graph->Connect(clip, mixer, c, 0);
            output.clips.push_back(clip.index());
        }
        _outputs.push_back(std::move(output));
    }
}

void PlayableDirector::PauseClips() {
    if (!_graph) return;
    // Keeps the nodes alive if a hook makes the director let go of the graph.
    Ref<PlayableGraph> graph = _graph;
    FrameData info{_time, 0, false, 0};
    for (int i = 0; i < int(graph->_nodes.size()) && graph->IsValid(); ++i) {
        PlayableGraph::Node& node = graph->_nodes[std::size_t(i)];
        if (node.state != PlayState::Playing) continue;
        // Set before the hook, so a hook that pauses again does not get a second call.
        node.state = PlayState::Paused;
        Hook(node.behaviour.get(), [&](PlayableBehaviour& b) { b.OnBehaviourPause(Playable(graph.get(), i), info); });
    }
}

void PlayableDirector::DestroyGraph() {
    if (!_graph) return;
    // Has to run while _graph is still set, since it reads the graph from there.
    PauseClips();
    // Detached before the stop and destroy hooks, so a hook that asks the director for its graph
    // finds none. The local reference keeps the nodes until the end.
    Ref<PlayableGraph> graph = std::move(_graph);
    _graph = nullptr;
    _outputs.clear();
    const bool started = std::exchange(_started, false);
    // A graph that was built but never evaluated had no OnGraphStart, so it gets no OnGraphStop,
    // only the destroy hooks.
    for (int i = 0; started && i < int(graph->_nodes.size()); ++i) {
        Hook(graph->_nodes[std::size_t(i)].behaviour.get(),
             [&](PlayableBehaviour& b) { b.OnGraphStop(Playable(graph.get(), i)); });
    }
    for (int i = 0; i < int(graph->_nodes.size()); ++i) {
        Hook(graph->_nodes[std::size_t(i)].behaviour.get(),
             [&](PlayableBehaviour& b) { b.OnPlayableDestroy(Playable(graph.get(), i)); });
    }
    graph->_valid = false;
}

void PlayableDirector::EvaluateAt(double time, double deltaTime, bool seeking) {
    if (!_graph) Build();
    if (!_graph) return;
    // Keeps the director alive to the end of the call, even if a hook drops the last other
    // reference.
    Ref<PlayableDirector> self(this);
    Ref<PlayableGraph> graph = _graph;
    // Consumed only once a graph exists, so a jump set earlier waits for the first real
    // evaluation.
    if (std::exchange(_jumped, false)) seeking = true, deltaTime = 0;
    const auto gone = [&] { return _graph != graph || !graph->IsValid(); };
    if (!_started) {
        // Set before the hooks, so an Evaluate called from OnGraphStart does not start the graph
        // twice.
        _started = true;
        for (int i = 0; i < int(graph->_nodes.size()) && !gone(); ++i) {
            Hook(graph->_nodes[std::size_t(i)].behaviour.get(),
                 [&](PlayableBehaviour& b) { b.OnGraphStart(Playable(graph.get(), i)); });
        }
    }
    graph->_nodes[0].time = time;
    const std::vector<Output> outputs = _outputs;  // A hook may rebuild the graph.
    for (const Output& output : outputs) {
        if (gone()) return;
        if (output.track->muted) continue;
        Object* binding = output.binding.get();
        Playable mixer(graph.get(), output.mixer);
        const auto& clips = output.track->clips();
        // Clips added to the track after the build have no playable and are passed over until the
        // next build.
        for (std::size_t c = 0; c < output.clips.size() && c < clips.size() && !gone(); ++c) {
            const TimelineClip& clip = *clips[c];
            const int index = output.clips[c];
            // Both ends count: a clip with start 2 and duration 3 is active at 2 and at 5, so a
            // neighbour starting at 5 overlaps it at exactly that time.
            const bool active = clip.start <= time && time <= clip.end();
            graph->_nodes[std::size_t(output.mixer)].weights[c] = active ? 1.0f : 0.0f;
            PlayableGraph::Node& node = graph->_nodes[std::size_t(index)];
            // Also set for inactive clips and not clamped. With start 2, timeScale 2 and clipIn 1,
            // time 5 gives (5 - 2) * 2 + 1 = 7.
            node.time = clip.ToLocalTime(time);
            const FrameData info{time, deltaTime, seeking, active ? 1.0f : 0.0f};
            Playable playable(graph.get(), index);
            if (active && node.state != PlayState::Playing) {
                node.state = PlayState::Playing;
                Hook(node.behaviour.get(), [&](PlayableBehaviour& b) { b.OnBehaviourPlay(playable, info); });
            } else if (!active && node.state == PlayState::Playing) {
                node.state = PlayState::Paused;
                Hook(node.behaviour.get(), [&](PlayableBehaviour& b) { b.OnBehaviourPause(playable, info); });
            }
            if (!active || gone()) continue;
            // The node is looked up again because the play hook may have added playables. Both
            // calls share one boundary, so an exception in PrepareFrame skips ProcessFrame for
            // this frame.
            Hook(graph->_nodes[std::size_t(index)].behaviour.get(), [&](PlayableBehaviour& b) {
                b.PrepareFrame(playable, info);
                b.ProcessFrame(playable, info, binding);
            });
        }
        if (gone()) return;
        // The mixer runs after its clips, so its hooks see this frame's weights and local times.
        PlayableGraph::Node& node = graph->_nodes[std::size_t(output.mixer)];
        node.time = time;
        const FrameData info{time, deltaTime, seeking, 1};
        if (node.state != PlayState::Playing) {
            node.state = PlayState::Playing;
            Hook(node.behaviour.get(), [&](PlayableBehaviour& b) { b.OnBehaviourPlay(mixer, info); });
            if (gone()) return;
        }
        Hook(graph->_nodes[std::size_t(output.mixer)].behaviour.get(), [&](PlayableBehaviour& b) {
            b.PrepareFrame(mixer, info);
            b.ProcessFrame(mixer, info, binding);
        });
    }
}

void PlayableDirector::Advance(float deltaTime) {
    // The first frame after Play drops its delta, so the starting time itself is shown.
    if (std::exchange(_fresh, false)) {
        EvaluateAt(_time, 0, false);
        return;
    }
    const double step = double(deltaTime) * speed();
    if (!std::isfinite(step)) return;
    double time = _time + step;
    const double end = duration();
    if (time >= end) {
        switch (extrapolationMode) {
            case DirectorWrapMode::Hold:
                time = end;
                break;
            case DirectorWrapMode::Loop:
                // With a duration of 4, time 3.5 and step 1, the sum 4.5 wraps to 0.5. An empty
                // timeline stays at 0, as fmod by zero gives NaN.
                time = end > 0 ? std::fmod(time, end) : 0;
                break;
            case DirectorWrapMode::None:
                _time = end;
                EvaluateAt(end, step, false);
                // The last frame is evaluated before stopping. A hook may have stopped the
                // director already, hence the check.
                if (_playing) Stop();
                return;
        }
    } else if (time < 0) {
        // Reverse playing stops at 0 in each wrap mode: time 0.2 with step -0.5 gives 0, not a
        // wrap to the end.
        time = 0;
    }
    // Stored before the hooks run, so a SetTime or Stop made by a hook is not overwritten.
    _time = time;
    EvaluateAt(time, step, false);
}

void PlayableDirector::StepAll(float deltaTime, float unscaledDeltaTime) {
    Directors().Each([&](PlayableDirector& director) {
        if (!director._playing || director.timeUpdateMode == DirectorUpdateMode::Manual) return;
        director.Advance(director.timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaledDeltaTime
                                                                                         : deltaTime);
    });
}

void PlayableDirector::OnEnable() {
    Directors().Add(this);
    // _awoken is touched only when playOnAwake is true. Enabling with it off, then turning it on,
    // still plays at the next enable; after that, enabling again does not resume.
    if (playOnAwake && !std::exchange(_awoken, true)) Play();
}

void PlayableDirector::OnDisable() {
    Directors().Remove(this);
    Pause();
}

void PlayableDirector::OnDestroy() {
    Directors().Remove(this);
    // Cleared directly instead of through Stop, so destruction runs the graph's hooks but sends
    // neither paused nor stopped.
    _playing = false;
    DestroyGraph();
}

}  // namespace Engine
