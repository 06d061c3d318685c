#pragma once

#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace Engine {

/// One posed instance of a `SkeletonData`: every bone's local pose and its place in the skeleton's space, and what
/// each slot shows.
class Skeleton final : public Object {
public:
    static void Reflect(TypeBuilder<Skeleton>& type);

    struct Bone {
        BonePose local;
        float a = 1, b = 0, c = 0, d = 1;  ///< Linear part of the bone's world transform.
        float worldX = 0, worldY = 0;
    };
    struct Slot {
        int attachment = -1;  ///< Into the slot's attachments; -1 for none.
        Color color{1, 1, 1, 1};
    };

    explicit Skeleton(Ref<SkeletonData> data);
    Skeleton() : Skeleton(nullptr) {}

    SkeletonData* data() const { return _data.get(); }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }

    /// Bones and slots back to the setup.
    void SetToSetupPose();
    /// World transforms from the local poses, parents first.
    void UpdateWorldTransform();
    /// Shows attachment `name` in slot `slot` (empty: none). False when the slot has no such attachment.
    bool SetAttachment(int slot, std::string_view name);

    /// A bone's world position in the skeleton's space; an Error for an unknown name.
    Vector4 BoneWorld(std::string_view bone) const;

private:
    Ref<SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

}  // namespace Engine
