/*
 * Implements the node handles, the graph they point into, and the conversion of bound objects to a
 * wanted type. A handle is a counted graph reference plus an index, and its accessors go through
 * node(), which checks both on each use. Create appends nodes and Connect links them by index. An
 * exposed reference asks the director first, then its default, and passes the result to
 * ConvertBinding.
 */
#include "engine/timeline/playable.h"

#include "engine/base/error.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/playable_director.h"

namespace Engine {

Playable::Playable(PlayableGraph* graph, int index) : _graph(graph), _index(index) {}

bool Playable::IsValid() const {
    // The handle's own reference keeps the graph object in memory, so its valid flag can still be
    // read after it is torn down.
    return _graph && _graph->_valid && _index >= 0 && _index < int(_graph->_nodes.size());
}

// The result points into the graph's vector, so it must not be kept across a Create, which may
// move the nodes.
PlayableNode& Playable::node() const {
    if (!IsValid()) throw Error("the playable is not valid: its graph is gone or it was never made");
    return _graph->_nodes[std::size_t(_index)];
}

PlayableGraph& Playable::graph() const {
    // Called only for its check, which throws on an invalid handle.
    node();
    return *_graph;
}

PlayableBehaviour* Playable::behaviour() const { return node().behaviour.get(); }
int Playable::inputCount() const { return int(node().inputs.size()); }

Playable Playable::GetInput(int input) const {
    const PlayableNode& self = node();
    if (input < 0 || input >= int(self.inputs.size())) throw Error("the playable has no input {}", input);
    // An input of -1 marks a slot nothing is connected to, and reads as a null playable.
    return self.inputs[std::size_t(input)] < 0 ? Playable() : Playable(_graph.get(), self.inputs[std::size_t(input)]);
}

float Playable::GetInputWeight(int input) const {
    const PlayableNode& self = node();
    if (input < 0 || input >= int(self.weights.size())) throw Error("the playable has no input {}", input);
    return self.weights[std::size_t(input)];
}

double Playable::speed() const { return node().speed; }
void Playable::SetSpeed(double speed) { node().speed = speed; }
double Playable::time() const { return node().time; }
void Playable::SetTime(double time) { node().time = time; }

PlayableGraph::PlayableGraph(PlayableDirector* resolver) : _resolver(resolver) {}
PlayableGraph::~PlayableGraph() = default;

PlayableDirector* PlayableGraph::resolver() const { return _resolver.get(); }

Playable PlayableGraph::Create(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount) {
    if (!_valid) throw Error("a playable cannot be made in a destroyed graph");
    if (inputCount < 0) throw Error("a playable cannot have {} inputs", inputCount);
    PlayableNode node;
    node.behaviour = std::move(behaviour);
    node.inputs.assign(std::size_t(inputCount), -1);
    node.weights.assign(std::size_t(inputCount), 0.0f);
    _nodes.push_back(std::move(node));
    Playable made(this, int(_nodes.size()) - 1);
    // The hook runs once the node is stored, so it can use the handle. The behaviour lives on the
    // heap and stays put even if the hook adds nodes and the vector grows.
    if (PlayableBehaviour* made_behaviour = made.behaviour()) made_behaviour->OnPlayableCreate(made);
    return made;
}

void PlayableGraph::Connect(Playable source, Playable destination, int input, float weight) {
    if (!source.IsValid() || !destination.IsValid() || &source.graph() != this || &destination.graph() != this)
        throw Error("only playables of the same graph can be connected");
    Node& target = _nodes[std::size_t(destination.index())];
    if (input < 0 || input >= int(target.inputs.size())) throw Error("the playable has no input {}", input);
    // An earlier connection in this slot is replaced along with its weight.
    target.inputs[std::size_t(input)] = source.index();
    target.weights[std::size_t(input)] = weight;
}

Playable PlayableGraph::GetRootPlayable(int index) const {
    if (!_valid || index != 0 || _nodes.empty()) return {};
    // A handle holds a non-const graph, hence the cast.
    return Playable(const_cast<PlayableGraph*>(this), 0);
}

Object* ConvertBinding(Object* object, const Type* type) {
    if (!object || object->destroyed()) return nullptr;
    // Without a wanted type, any live object is returned as it is.
    if (!type || object->GetType().IsA(*type)) return object;
    SceneObject* owner = dynamic_cast<SceneObject*>(object);
    if (!owner) {
        auto* component = dynamic_cast<Component*>(object);
        owner = component ? component->object() : nullptr;
    }
    if (!owner || owner->destroyed()) return nullptr;
    if (type == TypeOf<SceneObject>()) return owner;
    const Type* componentType = TypeOf<Component>();
    if (!componentType || !type->IsA(*componentType)) return nullptr;
    return owner->GetComponent(*type);
}

Object* ExposedReference::ResolveAs(const PlayableDirector* resolver, const Type* type) const {
    Object* value = nullptr;
    bool valid = false;
    if (resolver && !exposedName.empty()) value = resolver->GetReferenceValue(exposedName, valid);
    // The flag decides, not the pointer: a null that the director reports as valid does not fall
    // back to the default.
    if (!valid) value = defaultValue.get();
    return ConvertBinding(value, type);
}

}  // namespace Engine
