#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/base/object.h"

namespace Engine {

class Transform;

/// The transforms that clips drive below one animated object, with their resting values, and the blending of clip
/// samples into a pose. A clip is bound once (its paths matched to bones); sampling and blending then allocate
/// nothing.
class PoseRig {
public:
    /// Local values of one bone.
    struct Bone {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
    };

    /// Weighted sums of one layer's samples; a property that no clip drove keeps weight 0.
    struct Accumulator {
        std::vector<Vector3> position, scale;
        std::vector<Quaternion> rotation;
        std::vector<float> positionWeight, rotationWeight, scaleWeight;
        void Reset(std::size_t bones);
    };

    /// Forgets every bone and binding and records `root` as the object the paths start from.
    void Reset(Transform* root);
    Transform* root() const { return _root.get(); }
    std::size_t boneCount() const { return _bones.size(); }
    Transform* bone(std::size_t index) const { return _bones[index].get(); }
    const Bone& rest(std::size_t index) const { return _rest[index]; }
    /// The bone index of a path below the root, or -1 when there is no transform there.
    int BoneOf(std::string_view path);

    /// The bones of the clip's curves (index per curve, -1 for a missing path), bound on first use.
    const std::vector<int>& Bind(const AnimationClip& clip);

    /// Adds the clip's values at `time` with `weight` into `into`, on the bones that `mask` allows (every bone when
    /// empty); the others are not sampled.
    void Accumulate(const AnimationClip& clip, float time, float weight, Accumulator& into,
                    const std::vector<bool>& mask = {});
    /// Turns sums into a pose: each property is its weighted mean, with the rest value standing in for the missing
    /// weight when the total is below 1. Bones that `mask` leaves out (none when empty) keep what `pose` held.
    void Resolve(const Accumulator& sums, std::vector<Bone>& pose, const std::vector<bool>& mask = {}) const;
    /// Blends `layer` over `pose` by `weight` on the bones that `mask` allows (every bone when empty) and only for
    /// the properties the layer drove.
    /// The properties it sets count as driven in `base` afterwards.
    static void Override(Accumulator& layer, const std::vector<Bone>& layerPose, float weight,
                         const std::vector<bool>& mask, Accumulator& base, std::vector<Bone>& pose);
    /// `mask` lets `bone` through: it is empty or marks the bone.
    static bool Allows(const std::vector<bool>& mask, std::size_t bone) {
        return mask.empty() || (bone < mask.size() && mask[bone]);
    }
    /// Writes the pose to the bones that are still alive; properties never driven by any bound clip are left alone.
    void Apply(const std::vector<Bone>& pose, const Accumulator& drove) const;

private:
    Handle<Transform> _root;
    std::vector<Handle<Transform>> _bones;
    std::vector<Bone> _rest;
    std::unordered_map<std::string, int> _byPath;
    std::unordered_map<const AnimationClip*, std::vector<int>> _bindings;
    std::vector<Ref<const AnimationClip>> _held;  // The bound clips, kept alive while their bindings are.
};

}  // namespace Engine
