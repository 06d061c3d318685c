#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace Engine {

class Skeleton;
template <class T>
class TypeBuilder;

/// A bone's place in its parent, in the skeleton's plane: units and degrees.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// A textured quad a slot can show, placed in its bone's space; `uv` is (u0, v0, u1, v1) of the texture.
struct RegionAttachment {
    std::string name;
    float x = 0, y = 0, rotation = 0, width = 1, height = 1, scaleX = 1, scaleY = 1;
    Vector4 uv{0, 0, 1, 1};
    Color color{1, 1, 1, 1};
};

/// A named motion of a skeleton: keyed rotations, moves and scales of bones, attachment swaps and colours of slots.
/// Bone keys are relative to the setup pose (rotation and position added, scale multiplied); keys between are
/// read linearly (rotations the short way), attachments hold from their key.
class SkeletonClip final : public Object {
public:
    static void Reflect(TypeBuilder<SkeletonClip>& type);

    enum class Channel : std::uint8_t { Rotate, Translate, Scale, Attachment, Color };
    struct Key {
        float time = 0;
        Vector4 value;           ///< Rotate: x; translate and scale: x, y; colour: r, g, b, a.
        std::string attachment;  ///< Attachment keys: the name, empty for none.
    };
    struct Timeline {
        Channel channel = Channel::Rotate;
        int target = 0;         ///< Bone or slot index.
        std::vector<Key> keys;  ///< In time order.
    };

    std::string name;
    float duration = 0;  ///< Seconds: the last key's time.
    std::vector<Timeline> timelines;

    /// Poses `skeleton` at `time` seconds (wrapped when `loop`, else clamped to the duration), over its setup pose.
    void Apply(Skeleton& skeleton, float time, bool loop) const;
};

/// The setup of a skeleton, read from a ".skeleton" file (see docs/skeleton.md): bones (parents before children),
/// slots in draw order with their attachments, and clips. Shared by every skeleton made from it.
class SkeletonData final : public Object {
public:
    static void Reflect(TypeBuilder<SkeletonData>& type);

    struct Bone {
        std::string name;
        int parent = -1;
        BonePose setup;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;  ///< Shown in the setup pose; empty for none.
        Color color{1, 1, 1, 1};
        std::vector<RegionAttachment> attachments;
    };

    std::string name;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Ref<SkeletonClip>> animations;

    SkeletonClip* FindAnimation(std::string_view name) const;
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;

    /// Reads a skeleton file; an Error names `file` and the place.
    static Ref<SkeletonData> FromJson(std::string_view text, std::string_view file);
};

}  // namespace Engine
