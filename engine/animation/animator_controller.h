#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/math/vector2.h"

namespace Engine {

/// The kinds of controller parameters; the numbers are those scripts pass.
enum class AnimatorControllerParameterType : std::int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

/// One parameter as scripts see it.
struct AnimatorControllerParameter {
    static void Reflect(TypeBuilder<AnimatorControllerParameter>& type);

    std::string name;
    std::int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;
};

/// How a condition compares its parameter.
enum class AnimatorConditionMode : std::int32_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

/// A state machine of clips: parameters, and layers of states joined by transitions. Read from a controller file
/// (see docs/animation.md) or built in code; read-only once an `Animator` uses it.
class AnimatorController final : public Object {
public:
    static void Reflect(TypeBuilder<AnimatorController>& type);

    struct Condition {
        int parameter = 0;  ///< Into `parameters`.
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int to = -1;  ///< Into the layer's states.
        bool hasExitTime = false;
        float exitTime = 1;  ///< Normalized time of the source state.
        float duration = 0;  ///< Of the fade; seconds when `fixedDuration`, else a share of the source's length.
        bool fixedDuration = false;
        float offset = 0;  ///< Normalized start time of the target.
        std::vector<Condition> conditions;
    };
    enum class BlendType : std::int32_t { Simple1D = 0, SimpleDirectional2D = 1, FreeformCartesian2D = 3 };
    struct BlendChild {
        Ref<AnimationClip> clip;
        float threshold = 0;  ///< 1D position.
        Vector2 position;     ///< 2D position.
        float timeScale = 1;
    };
    struct BlendTree {
        BlendType type = BlendType::Simple1D;
        int parameter = -1, parameterY = -1;
        std::vector<BlendChild> children;  ///< 1D: sorted by threshold.
    };
    struct State {
        std::string name, tag;
        std::int32_t shortNameHash = 0, fullPathHash = 0, tagHash = 0;
        Ref<AnimationClip> clip;  ///< Null for a blend tree or an empty state.
        int tree = -1;            ///< Into `trees`.
        float speed = 1;
        int speedParameter = -1;  ///< A float parameter that multiplies `speed`; -1 for none.
        bool loop = false;        ///< From the clip (or the tree's first clip) unless the file says.
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        float defaultWeight = 0;
        std::vector<std::string> mask;  ///< Paths of the bones the layer drives; empty for every bone.
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;
    };

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<Layer> layers;
    std::vector<BlendTree> trees;

    /// Every clip the states use, each once, in the order the layers and states name them.
    std::vector<Ref<AnimationClip>> animationClips() const;
    /// The parameter with this name hash, or -1.
    int ParameterIndex(std::int32_t hash) const;

    /// Finds a clip that the file names; null when there is none.
    using ClipFinder = std::function<Ref<AnimationClip>(std::string_view name)>;
    /// Reads the controller file format. Throws an `Error` naming `where` and the place in the file.
    static Ref<AnimatorController> FromJson(std::string_view text, std::string_view where, const ClipFinder& find);
    /// Fills in the hashes and loop flags, sorts 1D children and checks every index. Throws for a bad one. `FromJson`
    /// calls it; code that builds a controller calls it once when done.
    void Finish();
};

/// The name hash of states and parameters: CRC-32 of the UTF-8 text, as a signed 32-bit integer.
std::int32_t AnimatorStringToHash(std::string_view name);

}  // namespace Engine
