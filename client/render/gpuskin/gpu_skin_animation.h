#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/graphics/mesh.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/list.h"
#include "engine/scene/component.h"

namespace Engine {
class Transform;
}

namespace GameFrameWork {

enum class GpuSkinWrapMode { Once = 0, Loop = 1 };
/// What a model skips while no camera sees it.
enum class GpuSkinCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
/// Bones per vertex; a setting of the baker only.
enum class GpuSkinQuality { Bone1 = 0, Bone2 = 1, Bone4 = 2 };
/// The shader family a model was baked for; a setting of the baker only.
enum class GpuSkinShaderType {
    Unlit = 0,
    StandardSpecular = 1,
    StandardMetallic = 2,
    Shadow = 3,
    StandardSpecular_ForBattle = 4
};

/// One bone of a GPU-skinned skeleton.
class GpuSkinBone final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinBone>& type);

    Engine::Handle<Engine::Transform> transform;  ///< Used by the baker only.
    Engine::Matrix4x4 bindpose = Engine::Matrix4x4::identity;
    std::int32_t parentBoneIndex = -1;  ///< -1: the bone has no parent.
    Engine::Ref<Engine::List<std::int32_t>> childrenBonesIndices = Engine::MakeRef<Engine::List<std::int32_t>>();
    Engine::Matrix4x4 animationMatrix = Engine::Matrix4x4::identity;  ///< Used by the baker only.
    std::string name;
    std::string guid;        ///< Identifies the bone for joints.
    bool isExposed = false;  ///< Objects may follow this bone through a joint.
    bool bindposeInvInit = false;
    Engine::Matrix4x4 bindposeInv = Engine::Matrix4x4::identity;

    /// The inverse of `bindpose`, computed on first use and kept.
    const Engine::Matrix4x4& BindposeInv();
};

/// The skinning matrices of one sampled frame, and its root motion.
class GpuSkinFrame final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinFrame>& type);

    /// Per bone: its skinning matrix in this frame, in the model's space.
    Engine::Ref<Engine::List<Engine::Matrix4x4>> matrices = Engine::MakeRef<Engine::List<Engine::Matrix4x4>>();
    Engine::Quaternion rootMotionDeltaPositionQ = Engine::Quaternion::identity;
    float rootMotionDeltaPositionL = 0;
    Engine::Quaternion rootMotionDeltaRotation = Engine::Quaternion::identity;
    bool rootMotionInvInit = false;
    Engine::Matrix4x4 rootMotionInv = Engine::Matrix4x4::identity;

    /// The inverse of the root bone's matrix, computed on the first call and kept: later calls return it whatever
    /// index they pass. Identity for an index outside the matrices.
    const Engine::Matrix4x4& RootMotionInv(std::int32_t rootBoneIndex);
};

/// An event raised when playback enters frame `frameIndex` of its clip.
class GpuSkinAnimEvent final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinAnimEvent>& type);

    std::int32_t frameIndex = 0;
    std::int32_t eventId = 0;

    /// -1 when this event's frame is later than the other's, else +1 (never 0): sorting puts later frames first.
    std::int32_t CompareTo(const GpuSkinAnimEvent* other) const;
};

/// One baked clip. Its last frame index is `(int)(length × fps) − 1` in single precision.
class GpuSkinClip final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinClip>& type);

    std::string name;
    float length = 0;  ///< Seconds.
    std::int32_t fps = 0;
    GpuSkinWrapMode wrapMode = GpuSkinWrapMode::Once;
    Engine::Ref<Engine::List<Engine::Ref<GpuSkinFrame>>> frames =
        Engine::MakeRef<Engine::List<Engine::Ref<GpuSkinFrame>>>();
    std::int32_t pixelSegmentation = 0;  ///< Texel index of the clip's first frame in the bone texture.
    bool rootMotionEnabled = false;
    /// Each player starts the looping clip at its own phase; shared by every model of the animation.
    bool individualDifferenceEnabled = false;
    Engine::Ref<Engine::List<Engine::Ref<GpuSkinAnimEvent>>> events =
        Engine::MakeRef<Engine::List<Engine::Ref<GpuSkinAnimEvent>>>();

    /// `(int)(length × fps)` frames, at least 0.
    std::int32_t FrameCount() const;
    /// The last frame index, never below 0: a clip shorter than a frame shows frame 0.
    std::int32_t LastFrameIndex() const;
    /// Frame `index` clamped to the frames there are; null for a clip without frames.
    GpuSkinFrame* Frame(std::int32_t index) const;
};

/// The animation asset of a GPU-skinned model: skeleton, baked clips and the layout of its bone texture. Read from
/// a ".gpuskin" file (docs/gpu-skinning.md); models whose animations share a `guid` share their GPU resources.
class GpuSkinAnimation final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinAnimation>& type);

    std::string guid;
    std::string name;
    Engine::Ref<Engine::List<Engine::Ref<GpuSkinBone>>> bones =
        Engine::MakeRef<Engine::List<Engine::Ref<GpuSkinBone>>>();
    std::int32_t rootBoneIndex = 0;
    Engine::Ref<Engine::List<Engine::Ref<GpuSkinClip>>> clips =
        Engine::MakeRef<Engine::List<Engine::Ref<GpuSkinClip>>>();
    Engine::Bounds bounds;
    std::int32_t textureWidth = 0;   ///< Texels.
    std::int32_t textureHeight = 0;  ///< Texels.
    Engine::Ref<Engine::List<float>> lodDistances = Engine::MakeRef<Engine::List<float>>();
    Engine::Ref<Engine::List<Engine::Ref<Engine::Mesh>>> lodMeshes =
        Engine::MakeRef<Engine::List<Engine::Ref<Engine::Mesh>>>();
    float sphereRadius = 1;

    std::int32_t boneCount() const { return bones->Count(); }
    std::int32_t clipCount() const { return clips->Count(); }
    /// The first clip of that name, or null.
    GpuSkinClip* FindClip(std::string_view clipName) const;
    /// The clip at `index`, or null outside the clips.
    GpuSkinClip* ClipAt(std::int32_t index) const;
};

/// The baker's component; it does nothing in the client.
class GpuSkinSampler final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinSampler>& type);
};

}  // namespace GameFrameWork
