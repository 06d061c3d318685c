/*
 * Builds an animator controller from JSON text and turns names into the indices and hashes that
 * playback looks up. FromJson reads parameters first, then the layers with their states, blend
 * trees and transitions, resolving each name to an index as it goes. It ends with Finish, which
 * computes the hashes, sorts 1D blend children and rejects indices out of range. ParameterIndex
 * depends on those hashes, so a controller filled in by hand needs Finish before lookups by hash
 * work, and again after a rename.
 */
#include "engine/animation/animator_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/base/digest.h"
#include "engine/base/error.h"

namespace Engine {

// The unsigned CRC-32 is reinterpreted as signed, so about half of all names give a negative hash:
// 0xFFFFFFFF becomes -1. A negative hash is therefore an ordinary value and cannot serve as a
// marker for "none".
std::int32_t AnimatorStringToHash(std::string_view name) { return std::int32_t(Digest::Crc32(name)); }

std::vector<Ref<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    auto add = [&](const Ref<AnimationClip>& clip) {
        // Null clips are skipped and a clip shared by several states is listed once, at the place
        // where it was first met. The linear search makes the cost grow with the square of the
        // clip count.
        if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    };
    for (const Layer& layer : layers) {
        for (const State& state : layer.states) {
            add(state.clip);
            // An index of -1 means the state has no tree. The upper bound lets this run even when
            // Finish has not yet checked the indices.
            if (state.tree >= 0 && std::size_t(state.tree) < trees.size())
                for (const BlendChild& child : trees[std::size_t(state.tree)].children) add(child.clip);
        }
    }
    return clips;
}

// Returns -1 for an unknown hash. If two parameters share a name, or their names collide, the
// earlier one wins.
int AnimatorController::ParameterIndex(std::int32_t hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == hash) return int(i);
    return -1;
}

// Changes the controller in place and throws at the first broken rule, so after an exception some
// hashes and sorts are done and others are not. Running it again is harmless: the hashes are
// recomputed from the names and the sort is stable.
void AnimatorController::Finish() {
    for (AnimatorControllerParameter& parameter : parameters) parameter.nameHash = AnimatorStringToHash(parameter.name);
    const int parameterCount = int(parameters.size());
    auto checkParameter = [&](int index, std::string_view what) {
        // Accepts -1 as "no parameter". With 3 parameters, -1 to 2 pass, while -2 and 3 throw.
        // Uses where a parameter is mandatory need a further check.
        if (index < -1 || index >= parameterCount)
            throw Error("{} names parameter {}, which does not exist", what, index);
    };
    for (BlendTree& tree : trees) {
        checkParameter(tree.parameter, "a blend tree");
        checkParameter(tree.parameterY, "a blend tree");
        if (tree.parameter < 0) throw Error("a blend tree needs a parameter");
        if (tree.type != BlendType::Simple1D && tree.parameterY < 0)
            throw Error("a 2D blend tree needs two parameters");
        // Puts 1D children in ascending order of threshold, so 1, 0, 0.5 becomes 0, 0.5, 1.
        // Children with equal thresholds keep their given order. Child indices taken before this
        // point may no longer match.
        if (tree.type == BlendType::Simple1D)
            std::stable_sort(tree.children.begin(), tree.children.end(),
                             [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    }
    if (layers.empty()) throw Error("a controller needs a layer");
    for (Layer& layer : layers) {
        const int stateCount = int(layer.states.size());
        // A layer without states is allowed, and its default state is then not checked.
        if (stateCount > 0 && (layer.defaultState < 0 || layer.defaultState >= stateCount))
            throw Error("layer '{}' has no default state {}", layer.name, layer.defaultState);
        // Made anew for each layer because targets are indices into that layer's own states; a
        // transition cannot lead to another layer.
        auto checkTransitions = [&](std::vector<Transition>& transitions) {
            for (Transition& transition : transitions) {
                if (transition.to < 0 || transition.to >= stateCount)
                    throw Error("a transition of layer '{}' goes to state {}, which does not exist", layer.name,
                                transition.to);
                // Zero is valid and means no fade time.
                if (transition.duration < 0) throw Error("a transition cannot last {}", transition.duration);
                for (const Condition& condition : transition.conditions) {
                    // Unlike a state's speed parameter, a condition cannot do without one, so -1
                    // is refused here too.
                    if (condition.parameter < 0 || condition.parameter >= parameterCount)
                        throw Error("a condition names parameter {}, which does not exist", condition.parameter);
                }
            }
        };
        checkTransitions(layer.anyState);
        for (State& state : layer.states) {
            state.shortNameHash = AnimatorStringToHash(state.name);
            // The layer name is part of the hash, so "Run" in two differently named layers has one
            // short hash but two full ones, such as those of "Base Layer.Run" and "Arms.Run".
            state.fullPathHash = AnimatorStringToHash(layer.name + "." + state.name);
            state.tagHash = AnimatorStringToHash(state.tag);
            checkParameter(state.speedParameter, "a state");
            if (state.tree < -1 || state.tree >= int(trees.size()))
                throw Error("state '{}' names blend tree {}, which does not exist", state.name, state.tree);
            checkTransitions(state.transitions);
        }
    }
}

namespace {

using Json = nlohmann::ordered_json;

// Matches the exact spelling, case included: "float" throws.
AnimatorControllerParameterType ParameterType(const std::string& name) {
    static const std::pair<const char*, AnimatorControllerParameterType> types[] = {
        {"Float", AnimatorControllerParameterType::Float},
        {"Int", AnimatorControllerParameterType::Int},
        {"Bool", AnimatorControllerParameterType::Bool},
        {"Trigger", AnimatorControllerParameterType::Trigger}};
    for (const auto& [text, type] : types)
        if (name == text) return type;
    throw Error("unknown parameter type '{}'", name);
}

AnimatorConditionMode ConditionMode(const std::string& name) {
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    for (const auto& [text, mode] : modes)
        if (name == text) return mode;
    throw Error("unknown condition mode '{}'", name);
}

AnimatorController::BlendType BlendTypeOf(const std::string& name) {
    if (name == "1D") return AnimatorController::BlendType::Simple1D;
    if (name == "2DSimpleDirectional") return AnimatorController::BlendType::SimpleDirectional2D;
    if (name == "2DFreeformCartesian") return AnimatorController::BlendType::FreeformCartesian2D;
    throw Error("unknown blend tree type '{}'", name);
}

}  // namespace

// Returns a finished controller or throws; a half-built one is never handed out. `find` turns a
// motion name into a clip and may be empty as long as the text names no motion.
Ref<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view where,
                                                     const ClipFinder& find) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const std::exception& error) {
        throw Error("{} is not valid JSON: {}", where, error.what());
    }
    auto controller = MakeRef<AnimatorController>();
    // Path of the element being read, moved along before each one so that the handler at the end
    // can name it. A missing "to" key, for example, is reported at a path like
    // /layers/0/states/2/transitions/1.
    std::string place = "/";
    try {
        if (!json.is_object()) throw Error("a controller file holds an object");
        controller->name = json.value("name", std::string());
        // Searches only the parameters read so far, which is why they are all loaded before the
        // first layer.
        auto parameterIndex = [&](const std::string& name) {
            for (std::size_t i = 0; i < controller->parameters.size(); ++i)
                if (controller->parameters[i].name == name) return int(i);
            throw Error("no parameter '{}'", name);
        };
        auto clip = [&](const std::string& name) {
            Ref<AnimationClip> found = find ? find(name) : nullptr;
            if (!found) throw Error("no clip '{}'", name);
            return found;
        };
        const Json& parameters = json.value("parameters", Json::array());
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            place = fmt::format("/parameters/{}", i);
            AnimatorControllerParameter parameter;
            parameter.name = parameters[i].at("name").get<std::string>();
            parameter.type = ParameterType(parameters[i].value("type", std::string("Float")));
            const Json value = parameters[i].value("default", Json(0));
            // The default may be a boolean or a number, and all three forms are filled whatever
            // the type. True gives 1 and 1; 0.5 gives true, 0.5 and, since the integer is
            // truncated, 0.
            parameter.defaultBool = value.is_boolean() ? value.get<bool>() : value.get<float>() != 0;
            parameter.defaultFloat = value.is_boolean() ? float(parameter.defaultBool) : value.get<float>();
            parameter.defaultInt = std::int32_t(parameter.defaultFloat);
            controller->parameters.push_back(parameter);
        }
        const Json& layers = json.at("layers");
        for (std::size_t l = 0; l < layers.size(); ++l) {
            const Json& source = layers[l];
            const std::string base = fmt::format("/layers/{}", l);
            place = base;
            Layer layer;
            layer.name = source.value("name", l == 0 ? std::string("Base Layer") : fmt::format("Layer {}", l));
            // The first layer always has full weight, and a "weight" given for it is ignored.
            // Later layers start at 0 unless the file says otherwise.
            layer.defaultWeight = l == 0 ? 1 : source.value("weight", 0.0f);
            layer.mask = source.value("mask", std::vector<std::string>());
            const Json& states = source.at("states");
            // Looks in the JSON array rather than in `layer.states`, which is still being filled,
            // so a transition may name a state that comes later. The positions agree because
            // states are appended in file order.
            auto stateIndex = [&](const std::string& name) {
                for (std::size_t i = 0; i < states.size(); ++i)
                    if (states[i].value("name", std::string()) == name) return int(i);
                throw Error("no state '{}'", name);
            };
            auto transition = [&](const Json& t) {
                Transition made;
                made.to = stateIndex(t.at("to").get<std::string>());
                made.hasExitTime = t.value("hasExitTime", false);
                made.exitTime = t.value("exitTime", 1.0f);
                made.duration = t.value("duration", 0.0f);
                made.fixedDuration = t.value("fixedDuration", false);
                made.offset = t.value("offset", 0.0f);
                for (const Json& c : t.value("conditions", Json::array())) {
                    made.conditions.push_back({parameterIndex(c.at("parameter").get<std::string>()),
                                               ConditionMode(c.value("mode", std::string("If"))),
                                               c.value("threshold", 0.0f)});
                }
                return made;
            };
            if (source.contains("defaultState")) layer.defaultState = stateIndex(source["defaultState"]);
            for (std::size_t s = 0; s < states.size(); ++s) {
                place = fmt::format("{}/states/{}", base, s);
                const Json& st = states[s];
                State state;
                state.name = st.at("name").get<std::string>();
                state.tag = st.value("tag", std::string());
                state.speed = st.value("speed", 1.0f);
                if (st.contains("speedParameter")) state.speedParameter = parameterIndex(st["speedParameter"]);
                if (st.contains("motion")) state.clip = clip(st["motion"].get<std::string>());
                if (st.contains("blendTree")) {
                    const Json& bt = st["blendTree"];
                    BlendTree tree;
                    tree.type = BlendTypeOf(bt.value("type", std::string("1D")));
                    tree.parameter = parameterIndex(bt.at("parameter").get<std::string>());
                    if (bt.contains("parameterY")) tree.parameterY = parameterIndex(bt["parameterY"]);
                    for (const Json& c : bt.at("children")) {
                        BlendChild child;
                        child.clip = clip(c.at("motion").get<std::string>());
                        child.threshold = c.value("threshold", 0.0f);
                        // Checked for 1D trees as well, where leaving it out gives 0, 0.
                        const std::vector<float> position = c.value("position", std::vector<float>{0, 0});
                        if (position.size() != 2) throw Error("a child's position has two numbers");
                        child.position = Vector2(position[0], position[1]);
                        child.timeScale = c.value("timeScale", 1.0f);
                        tree.children.push_back(std::move(child));
                    }
                    // The index is taken before the push, so it is the slot the tree is about to
                    // occupy. Trees of all layers share this one list.
                    state.tree = int(controller->trees.size());
                    controller->trees.push_back(std::move(tree));
                }
                // Stands in for the state when the file does not say whether it loops: the state's
                // own clip, else the tree's first child. That is the first in file order, since
                // Finish sorts the children only later.
                const AnimationClip* first = state.clip ? state.clip.get()
                                             : state.tree >= 0 && !controller->trees[state.tree].children.empty()
                                                 ? controller->trees[state.tree].children[0].clip.get()
                                                 : nullptr;
                state.loop = st.value("loop", first && first->isLooping());
                const Json& transitions = st.value("transitions", Json::array());
                for (std::size_t t = 0; t < transitions.size(); ++t) {
                    place = fmt::format("{}/states/{}/transitions/{}", base, s, t);
                    state.transitions.push_back(transition(transitions[t]));
                }
                layer.states.push_back(std::move(state));
            }
            const Json& any = source.value("anyState", Json::array());
            for (std::size_t t = 0; t < any.size(); ++t) {
                place = fmt::format("{}/anyState/{}", base, t);
                layer.anyState.push_back(transition(any[t]));
            }
            controller->layers.push_back(std::move(layer));
        }
        // Finish checks the controller as a whole, so its errors are reported at the root instead
        // of at the last element read.
        place = "/";
        controller->Finish();
    } catch (const std::exception& error) {
        throw Error("{} at {}: {}", where, place, error.what());
    }
    return controller;
}

}  // namespace Engine
