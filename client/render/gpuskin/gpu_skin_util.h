#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/render/gpuskin/gpu_skin_animation.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/texture.h"

namespace GameFrameWork {

/// Helpers of the GPU-skin family: the bone texture, frame and time conversions, bone paths.
///
/// The bone texture holds, per frame of every clip, three RGBA half-float texels per bone: the rows of the bone's
/// 3×4 skinning matrix. A clip's frames follow one another from texel `pixelSegmentation`; texel i lies at column
/// i mod width of row i div width (row 0 first, as the raw bytes run).
class GpuSkinUtil {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinUtil>& type);

    /// The texture's name.
    static constexpr std::string_view textureName = "GpuSkinTextureMatrix";
    /// Bytes of one texel: four half floats.
    static constexpr int bytesPerTexel = 8;

    /// A new point-filtered RGBA16F texture of the animation's size, filled from the raw bytes and uploaded when
    /// drawn. Raw data shorter than the texture is padded with zeros, longer data is cut. Null when either is
    /// missing or the animation's size holds no texel or is beyond 16384 a side (logged).
    static Engine::Ref<Engine::Texture2D> CreateTexture2D(Engine::TextAsset* textureRawData, GpuSkinAnimation* anim);
    /// Refills `texture` in place when it is not yet named as a bone texture: renamed, re-made at the animation's
    /// size and loaded from the raw bytes. Logs the texture's current name. Nothing when any argument is missing.
    static void ResizeTexture2D(Engine::Ref<Engine::Texture2D>& texture, Engine::TextAsset* textureRawData,
                                GpuSkinAnimation* anim);

    /// 0 without a clip; else the time clamped to 0..1 times (length × fps − 1), truncated.
    static std::int32_t NormalizeTimeToFrameIndex(const GpuSkinClip* clip, float normalizedTime);
    /// 0 without a clip or for a clip of one frame; else the frame index clamped to 0..last, over last.
    static float FrameIndexToNormalizedTime(const GpuSkinClip* clip, std::int32_t frameIndex);

    /// "root/middle/bone" for the bone at `boneIndex`; none without bones or outside them.
    static std::optional<std::string> BoneHierarchyPath(const Engine::List<Engine::Ref<GpuSkinBone>>* bones,
                                                        std::int32_t boneIndex);
    static std::optional<std::string> BoneHierarchyPath(const GpuSkinAnimation* anim, std::int32_t boneIndex);
    /// The bones depth first from the root, one per line, four blanks deeper per level; none without bones.
    static std::optional<std::string> BonesHierarchyTree(const GpuSkinAnimation* anim);

    /// 32 lower-case hex digits of the UTF-8 bytes' MD5.
    static std::string MD5(std::string_view text);
    /// An editor's job; nothing here.
    static void MarkAllScenesDirty() {}
};

}  // namespace GameFrameWork
