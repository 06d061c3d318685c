/*
 * Answers playback lookups on a baked skinning asset: how many frames a clip has, which frame or
 * clip an index or name selects, and two matrix inverses. The inverses are computed on the first
 * call and cached in the object, so a later change to the source matrix is not picked up. Lookups
 * hand out raw pointers that the asset's lists keep owning.
 */
#include "client/render/gpuskin/gpu_skin_animation.h"

#include <algorithm>

namespace GameFrameWork {

const Engine::Matrix4x4& GpuSkinBone::BindposeInv() {
    if (!bindposeInvInit) {
        bindposeInv = bindpose.inverse();
        bindposeInvInit = true;
    }
    return bindposeInv;
}

const Engine::Matrix4x4& GpuSkinFrame::RootMotionInv(std::int32_t rootBoneIndex) {
    if (!rootMotionInvInit) {
        const auto& items = matrices->items;
        rootMotionInv = rootBoneIndex >= 0 && rootBoneIndex < std::int32_t(items.size())
                            ? items[rootBoneIndex].inverse()
                            : Engine::Matrix4x4::identity;
        rootMotionInvInit = true;
    }
    return rootMotionInv;
}

std::int32_t GpuSkinAnimEvent::CompareTo(const GpuSkinAnimEvent* other) const {
    return other && frameIndex > other->frameIndex ? -1 : 1;
}

std::int32_t GpuSkinClip::FrameCount() const {
    const float product = length * float(fps);
    // Not-a-number and negative lengths count as no frames.
    if (!(product > 0)) return 0;
    // float(INT32_MAX) rounds up to 2147483648, so a product below it converts without overflow.
    return product >= float(INT32_MAX) ? INT32_MAX : std::int32_t(product);
}

std::int32_t GpuSkinClip::LastFrameIndex() const { return std::max(0, FrameCount() - 1); }

GpuSkinFrame* GpuSkinClip::Frame(std::int32_t index) const {
    const auto& items = frames->items;
    if (items.empty()) return nullptr;
    // Negative indices give frame 0; with 30 frames, index 45 gives frame 29.
    return items[std::clamp<std::size_t>(std::size_t(std::max(0, index)), 0, items.size() - 1)].get();
}

GpuSkinClip* GpuSkinAnimation::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips->items)
        if (clip && clip->name == clipName) return clip.get();
    return nullptr;
}

GpuSkinClip* GpuSkinAnimation::ClipAt(std::int32_t index) const {
    return index >= 0 && index < clips->Count() ? clips->items[index].get() : nullptr;
}

}  // namespace GameFrameWork
