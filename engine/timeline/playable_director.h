#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/event.h"
#include "engine/scene/component.h"
#include "engine/timeline/playable.h"

namespace Engine {

class PlayableAsset;
class TimelineAsset;
class TrackAsset;

/// What a director does when its time reaches the end of its timeline.
enum class DirectorWrapMode : std::int32_t {
    Hold = 0,  ///< Stays on the last frame, still playing.
    Loop = 1,  ///< Starts over.
    None = 2,  ///< Stops (which tears the graph down and sends `stopped`).
};

/// Which clock advances a playing director.
enum class DirectorUpdateMode : std::int32_t {
    GameTime = 0,          ///< Scaled frame time.
    UnscaledGameTime = 1,  ///< Real frame time.
    Manual = 3,            ///< Only `time` and `Evaluate` move it.
};

/// A binding of a director: the track (by name in files) and what it drives.
struct DirectorBinding {
    static void Reflect(TypeBuilder<DirectorBinding>& type);
    std::string track;
    Ref<Object> value;
};

/// A value of an exposed reference, by its name.
struct DirectorReference {
    static void Reflect(TypeBuilder<DirectorReference>& type);
    std::string name;
    Ref<Object> value;
};

/// Plays a timeline on the scene: it binds each output track to an object or component, resolves the timeline's
/// exposed references, builds the graph (each track's mixer, then its clips' playables) and evaluates it at its
/// time in the frame's animation phase.
///
/// Time advances by the frame time (of `timeUpdateMode`) times the root playable's speed (`SetSpeed`); the first
/// frame after `Play` shows the time it was played from. Playing and seeking agree: the same time gives the same
/// calls to the tracks' frame hooks, except signals, which fire only as playing passes them.
///
/// Bindings and reference values are saved with templates (tracks by name) and copied with clones.
class PlayableDirector final : public Behaviour {
public:
    static void Reflect(TypeBuilder<PlayableDirector>& type);

    ~PlayableDirector() override;

    bool playOnAwake = true;  ///< Plays when first enabled.
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    double initialTime = 0;  ///< Where `Play` starts after a stop.

    PlayableAsset* playableAsset() const { return _asset.get(); }
    /// Replaces the asset; a built graph is torn down.
    void SetPlayableAsset(PlayableAsset* asset);
    /// The asset when it is a timeline.
    TimelineAsset* timeline() const;
    /// Seconds of the timeline.
    double duration() const;

    double time() const { return _time; }
    /// Sets the time; a built graph shows it at the next evaluation (or `Evaluate`).
    void SetTime(double time);
    PlayState state() const { return _playing ? PlayState::Playing : PlayState::Paused; }

    /// Builds the graph when there is none and plays from the current time. Nothing without a timeline.
    void Play();
    /// Holds at the current time; active clips get their pause hook.
    void Pause();
    /// Plays on after a pause.
    void Resume();
    /// Tears the graph down, goes back to `initialTime` and sends `stopped` when it was playing.
    void Stop();
    /// Shows the current time now (building the graph when needed), as a jump: signals do not fire.
    void Evaluate();
    /// Tears the graph down and builds it again from the current bindings and references, keeping time and state.
    void RebuildGraph();
    /// The built graph; null before `Play` or `Evaluate` and after `Stop`.
    PlayableGraph* playableGraph() const { return _graph.get(); }
    /// Speed of the graph's root playable; 1 without a graph. Setting it without a graph does nothing.
    double speed() const;
    void SetSpeed(double speed);

    /// What `track` drives; null when unbound.
    Object* GetGenericBinding(const Object* track) const;
    /// Binds `track` (a track of the timeline) to `value` (null clears). Takes effect at the next graph build.
    void SetGenericBinding(const Object* track, Object* value);
    void ClearGenericBinding(const Object* track);

    /// The value of an exposed reference; null and `valid` false when none is set.
    Object* GetReferenceValue(std::string_view name, bool& valid) const;
    void SetReferenceValue(std::string_view name, Object* value);
    void ClearReferenceValue(std::string_view name);

    Event<void(PlayableDirector*)> played;
    Event<void(PlayableDirector*)> paused;
    Event<void(PlayableDirector*)> stopped;

    /// Advances and evaluates every playing director; the animation phase calls it.
    static void StepAll(float deltaTime, float unscaledDeltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Output {
        TrackAsset* track;  // Held by the timeline, which the director holds.
        Handle<Object> binding;
        int mixer;
        std::vector<int> clips;  // Playable per clip of the track, in clip order.
    };

    void Build();
    void DestroyGraph();
    void EvaluateAt(double time, double deltaTime, bool seeking);
    void PauseClips();
    void Advance(float deltaTime);

    Ref<PlayableAsset> _asset;
    std::vector<DirectorBinding> _bindings;
    std::vector<DirectorReference> _references;
    double _time = 0;
    bool _playing = false;
    bool _fresh = false;    // Played since the last evaluation: the next frame shows the time without advancing.
    bool _awoken = false;   // `playOnAwake` was honoured.
    bool _jumped = false;   // The time was set: the next evaluation is a jump.
    bool _started = false;  // The graph's start hooks ran.
    Ref<PlayableGraph> _graph;
    std::vector<Output> _outputs;
    std::vector<std::pair<Handle<Object>, Ref<Object>>> _trackBindings;  // Set in code, by track object.
};

}  // namespace Engine
