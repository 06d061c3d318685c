#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

class PlayableBehaviour;
class PlayableDirector;
class PlayableGraph;
class SceneObject;
struct PlayableNode;
template <class T>
class TypeBuilder;

/// Whether a playable's behaviour is running (between its play and pause hooks).
enum class PlayState : std::int32_t { Paused = 0, Playing = 1 };

/// What one evaluation tells a behaviour. Times are seconds of director time.
struct FrameData {
    double time = 0;       ///< The director's time being shown.
    double deltaTime = 0;  ///< Director time since the last evaluation; 0 for a jump.
    bool seeking = false;  ///< The time was set, not reached by playing.
    float weight = 1;      ///< Of this input in its mixer: 1 while its clip is active, else 0.
};

/// A node of a graph, by value: a graph and an index. It stays safe to hold after the graph is gone; it then reads
/// as invalid, and every accessor but `IsValid` throws.
class Playable {
public:
    Playable() = default;
    Playable(PlayableGraph* graph, int index);

    static Playable Null() { return {}; }
    bool IsValid() const;

    PlayableGraph& graph() const;
    int index() const { return _index; }
    PlayableBehaviour* behaviour() const;
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(behaviour());
    }

    int inputCount() const;
    Playable GetInput(int input) const;
    float GetInputWeight(int input) const;

    /// Multiplies how fast director time advances through this playable; on the root playable (index 0), through
    /// the whole graph.
    double speed() const;
    void SetSpeed(double speed);
    /// Local time in seconds: for a clip, time since its start times its time scale, plus its clip-in.
    double time() const;
    void SetTime(double time);

    friend bool operator==(const Playable& a, const Playable& b) {
        return a._graph == b._graph && a._index == b._index;
    }

private:
    PlayableNode& node() const;

    Ref<PlayableGraph> _graph;
    int _index = -1;
};

/// The per-playable logic of a track or clip. The graph owns it; the engine calls the hooks:
/// - `OnPlayableCreate` when the graph makes it;
/// - `OnGraphStart` before the first evaluation of a graph (again after a rebuild), `OnGraphStop` when it is torn
///   down after having started;
/// - `OnPlayableDestroy` when the graph is torn down (stopped, rebuilt or its director destroyed);
/// - `OnBehaviourPlay` when a clip becomes active at the evaluated time (and again after a pause), `OnBehaviourPause`
///   when it stops being active or its director pauses or stops;
/// - `PrepareFrame` and `ProcessFrame` at each evaluation while active; a mixer's come after its inputs'.
/// `playerData` is the track's binding (may be null). Hooks may throw: each call is an error boundary.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnPlayableCreate(Playable playable) { (void)playable; }
    virtual void OnGraphStart(Playable playable) { (void)playable; }
    virtual void OnGraphStop(Playable playable) { (void)playable; }
    virtual void OnPlayableDestroy(Playable playable) { (void)playable; }
    virtual void OnBehaviourPlay(Playable playable, const FrameData& info) { (void)playable, (void)info; }
    virtual void OnBehaviourPause(Playable playable, const FrameData& info) { (void)playable, (void)info; }
    virtual void PrepareFrame(Playable playable, const FrameData& info) { (void)playable, (void)info; }
    virtual void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) {
        (void)playable, (void)info, (void)playerData;
    }
};

/// A playable's state inside its graph.
struct PlayableNode {
    std::unique_ptr<PlayableBehaviour> behaviour;
    std::vector<int> inputs;
    std::vector<float> weights;
    double speed = 1;
    double time = 0;
    PlayState state = PlayState::Paused;
};

/// The playables a director made from its timeline, with the director as the resolver of exposed references.
/// Index 0 is the root; then each track's mixer is followed by its clips' playables.
class PlayableGraph final : public RefCounted {
public:
    explicit PlayableGraph(PlayableDirector* resolver);
    ~PlayableGraph() override;

    /// False once the graph is destroyed.
    bool IsValid() const { return _valid; }
    /// The director whose exposed references and time the behaviours read; null once it is gone.
    PlayableDirector* resolver() const;

    /// Adds a playable that owns `behaviour` (none for a plain node) with `inputCount` empty inputs, and calls its
    /// behaviour's creation hook. An Error on a destroyed graph.
    Playable Create(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount = 0);
    template <class T>
    Playable Create(int inputCount = 0) {
        return Create(std::make_unique<T>(), inputCount);
    }
    /// Makes `source` input `input` of `destination` (the input slot must exist).
    void Connect(Playable source, Playable destination, int input, float weight = 0);

    Playable GetRootPlayable(int index = 0) const;

private:
    friend class Playable;
    friend class PlayableDirector;

    using Node = PlayableNode;

    Handle<PlayableDirector> _resolver;
    std::vector<Node> _nodes;
    bool _valid = true;
};

/// A named slot of a timeline's playables that the director fills with a scene object or component:
/// `"posParent": {"exposedName": "clip1.pos"}` in a timeline file; `defaultValue` serves when the director has none.
struct ExposedReference {
    static void Reflect(TypeBuilder<ExposedReference>& type);

    std::string exposedName;
    Ref<Object> defaultValue;

    /// The director's value for the name (else the default) as a `T`: a scene object given for a component gives
    /// that object's component of the type, a component gives its object or a sibling component. Null when none fits.
    template <class T>
    T* Resolve(const PlayableDirector* resolver) const {
        return dynamic_cast<T*>(ResolveAs(resolver, TypeOf<T>()));
    }
    Object* ResolveAs(const PlayableDirector* resolver, const Type* type) const;
};

/// `object` as a `type`: itself when it is one, else its object's component of that type (or the object itself,
/// when `type` is the scene object type). Null when nothing fits or `object` is gone.
Object* ConvertBinding(Object* object, const Type* type);

}  // namespace Engine
