/*
 * Poses one instance of a skeleton: local bone poses are combined into world transforms, and each
 * slot records which attachment it shows. Bones and slots run parallel to the arrays in the shared
 * `SkeletonData`, so those must keep their size. World values go stale when a local pose changes,
 * until `UpdateWorldTransform` runs again.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/math/mathf.h"

namespace Engine {

Skeleton::Skeleton(Ref<SkeletonData> data) : _data(std::move(data)) {
    // Empty data stands in for null, so the other methods can use `_data` unchecked.
    if (!_data) _data = MakeRef<SkeletonData>();
    _bones.resize(_data->bones.size());
    _slots.resize(_data->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    for (std::size_t i = 0; i < _bones.size(); ++i) _bones[i].local = _data->bones[i].setup;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].color = _data->slots[i].color;
        // Cleared first because `SetAttachment` leaves the slot alone when the name is not found,
        // and the old attachment would stay.
        _slots[i].attachment = -1;
        SetAttachment(int(i), _data->slots[i].attachment);
    }
}

// With unit scale, a parent at (10, 0) turned 90 degrees has a=0, b=-1, c=1, d=0, so a child at
// local (5, 0) lands at (10, 5).
void Skeleton::UpdateWorldTransform() {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        Bone& bone = _bones[i];
        const BonePose& p = bone.local;
        const float r = p.rotation * Mathf::Deg2Rad;
        const float la = std::cos(r) * p.scaleX, lb = -std::sin(r) * p.scaleY;
        const float lc = std::sin(r) * p.scaleX, ld = std::cos(r) * p.scaleY;
        const int parent = _data->bones[i].parent;
        if (parent < 0) {
            bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
            bone.worldX = p.x, bone.worldY = p.y;
            continue;
        }
        const Bone& up = _bones[std::size_t(parent)];  // Parents come first.
        bone.a = up.a * la + up.b * lc;
        bone.b = up.a * lb + up.b * ld;
        bone.c = up.c * la + up.d * lc;
        bone.d = up.c * lb + up.d * ld;
        bone.worldX = up.a * p.x + up.b * p.y + up.worldX;
        bone.worldY = up.c * p.x + up.d * p.y + up.worldY;
    }
}

bool Skeleton::SetAttachment(int slot, std::string_view name) {
    if (slot < 0 || slot >= int(_slots.size())) return false;
    if (name.empty()) {
        _slots[std::size_t(slot)].attachment = -1;
        return true;
    }
    const auto& attachments = _data->slots[std::size_t(slot)].attachments;
    for (std::size_t a = 0; a < attachments.size(); ++a) {
        if (attachments[a].name == name) {
            _slots[std::size_t(slot)].attachment = int(a);
            return true;
        }
    }
    return false;
}

// The third component is the direction of the bone's x axis in degrees, from -180 to 180: a root
// bone turned 270 reads as about -90.
Vector4 Skeleton::BoneWorld(std::string_view bone) const {
    const int index = _data->FindBone(bone);
    if (index < 0) throw Error("the skeleton has no bone {}", bone);
    const Bone& b = _bones[std::size_t(index)];
    return {b.worldX, b.worldY, std::atan2(b.c, b.a) * Mathf::Rad2Deg, 0};
}

}  // namespace Engine
