/*
 * Turns baked animation data into a bone texture and converts between playback time, frame numbers
 * and bone names. Texture creation checks the animation's size first, then fits the raw bytes to
 * exactly that size before loading them. The name given to a new texture is also the mark by which
 * the resize step recognises one that is already done. The functions keep no state between calls.
 */
#include "client/render/gpuskin/gpu_skin_util.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/console.h"
#include "engine/base/digest.h"

namespace GameFrameWork {
namespace {

/// The raw bytes fitted to the texture's size: zeros after short data, long data cut.
Engine::Bytes FitRaw(const Engine::TextAsset& raw, int width, int height) {
    // The casts come before the product because the largest accepted size, 16384 x 16384 x 8
    // bytes, is 2147483648, one more than a 32-bit int can hold.
    const std::size_t wanted = std::size_t(width) * std::size_t(height) * GpuSkinUtil::bytesPerTexel;
    const Engine::Bytes& bytes = raw.bytes();
    Engine::Bytes fitted(wanted, 0);
    std::copy_n(bytes.begin(), std::min(wanted, bytes.size()), fitted.begin());
    return fitted;
}

/// Texels along a side that a texture may have; larger sizes are damaged data.
constexpr int maxSide = 16384;

// Runs before anything is allocated, so a damaged size never reaches the buffer or the texture.
bool HasTexels(const GpuSkinAnimation& anim) {
    return anim.textureWidth > 0 && anim.textureHeight > 0 && anim.textureWidth <= maxSide &&
           anim.textureHeight <= maxSide;
}

}  // namespace

Engine::Ref<Engine::Texture2D> GpuSkinUtil::CreateTexture2D(Engine::TextAsset* textureRawData, GpuSkinAnimation* anim) {
    // A pointer can be non-null while its object has already been destroyed, so both states are
    // tested.
    if (!textureRawData || !anim || textureRawData->destroyed() || anim->destroyed()) return nullptr;
    if (!HasTexels(*anim)) {
        Engine::Console::LogError(fmt::format("GPU-skin animation {} has a bone texture of {} x {} texels", anim->name,
                                              anim->textureWidth, anim->textureHeight));
        return nullptr;
    }
    auto texture = Engine::MakeRef<Engine::Texture2D>(anim->textureWidth, anim->textureHeight,
                                                      Engine::TextureFormat::RGBA16F, false);
    texture->name = std::string(textureName);
    // Neighbouring texels are different rows of a matrix, so a filtered read would mix unrelated
    // numbers.
    texture->SetFilterMode(Engine::FilterMode::Point);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    texture->LoadRawTextureData(FitRaw(*textureRawData, anim->textureWidth, anim->textureHeight));
    return texture;
}

void GpuSkinUtil::ResizeTexture2D(Engine::Ref<Engine::Texture2D>& texture, Engine::TextAsset* textureRawData,
                                  GpuSkinAnimation* anim) {
    if (!texture || !textureRawData || !anim) return;
    Engine::Console::LogError(texture->name);
    if (texture->name == textureName) return;
    // The engine's textures keep their size: a new one takes the old one's place.
    Engine::Ref<Engine::Texture2D> made = CreateTexture2D(textureRawData, anim);
    // When creation fails the caller keeps its old texture. On success only this reference
    // changes; other holders still see the old one.
    if (made) texture = made;
}

std::int32_t GpuSkinUtil::NormalizeTimeToFrameIndex(const GpuSkinClip* clip, float normalizedTime) {
    if (!clip) return 0;
    // NaN is replaced first because the clamp would let it through, and converting NaN to an
    // integer is undefined.
    const float t = std::isnan(normalizedTime) ? 0.0f : std::clamp(normalizedTime, 0.0f, 1.0f);
    // A clip of 2 s at 30 fps gives 59, so time 0.5 becomes 29.5 and truncates to frame 29, and
    // time 1 gives frame 59. An empty clip gives -1, which the next line raises to 0.
    const float last = clip->length * float(clip->fps) - 1;
    return std::max(0, std::int32_t(t * std::max(0.0f, last)));
}

float GpuSkinUtil::FrameIndexToNormalizedTime(const GpuSkinClip* clip, std::int32_t frameIndex) {
    if (!clip) return 0;
    const std::int32_t last = clip->LastFrameIndex();
    if (last == 0) return 0;  // One frame: nothing to divide.
    // With a last frame of 59, frame 29 gives about 0.49 and frame 80 is clamped to give 1.
    return float(std::clamp(frameIndex, 0, last)) / float(last);
}

std::optional<std::string> GpuSkinUtil::BoneHierarchyPath(const Engine::List<Engine::Ref<GpuSkinBone>>* bones,
                                                          std::int32_t boneIndex) {
    if (!bones || boneIndex < 0 || boneIndex >= bones->Count()) return std::nullopt;
    std::string path;
    // Bounded by the bone count, so that a parent cycle in a damaged asset ends.
    for (std::int32_t index = boneIndex, steps = 0; index >= 0 && index < bones->Count() && steps <= bones->Count();
         ++steps) {
        const GpuSkinBone* bone = bones->items[index].get();
        if (!bone) break;
        // The walk goes from the bone up to its root, so each name is put in front: "hand", then
        // "arm/hand", then "root/arm/hand".
        path = path.empty() ? bone->name : bone->name + "/" + path;
        // A parent index that is negative or beyond the list ends the loop, which is how a root
        // bone stops it.
        index = bone->parentBoneIndex;
    }
    return path;
}

std::optional<std::string> GpuSkinUtil::BoneHierarchyPath(const GpuSkinAnimation* anim, std::int32_t boneIndex) {
    if (!anim) return std::nullopt;
    return BoneHierarchyPath(anim->bones.get(), boneIndex);
}

std::optional<std::string> GpuSkinUtil::BonesHierarchyTree(const GpuSkinAnimation* anim) {
    if (!anim || !anim->bones) return std::nullopt;
    const auto& bones = anim->bones->items;
    std::string text;
    std::vector<bool> seen(bones.size(), false);
    // A std::function is used because the lambda has to call itself by name.
    std::function<void(std::int32_t, const std::string&)> walk = [&](std::int32_t index, const std::string& indent) {
        // The `seen` test prints a bone once even if several parents list it, and stops a cycle of
        // children from recursing forever.
        if (index < 0 || index >= std::int32_t(bones.size()) || seen[index] || !bones[index]) return;
        seen[index] = true;
        text += indent + bones[index]->name + "\n";
        for (std::int32_t child : bones[index]->childrenBonesIndices->items) walk(child, indent + "    ");
    };
    // Bones that cannot be reached from the root bone do not appear in the text.
    walk(anim->rootBoneIndex, "");
    return text;
}

std::string GpuSkinUtil::MD5(std::string_view text) { return Engine::Digest::Md5Hex(Engine::AsBytes(text)); }

}  // namespace GameFrameWork
