/*
 * Makes child objects follow the baked bones of a crowd instance. `OnCreate` records the children
 * by name, and the crowd then hands over its texels, inverse bind poses and counts through
 * `SetGpuInstancingPlay`. On each of its updates the crowd passes the shown frame to
 * `UpdateIndex`, and this component's own update places the children from it. Both forms of
 * `UpdateBonePos` look up the bone index in the crowd's live name map and end in `Place`.
 * `dictBone` and `listBoneName` describe the same children and must change together.
 */
#include "client/render/crowd/gpu_instancing_sync_bone_pos.h"

#include <cmath>

#include "client/render/crowd/gpu_instancing_play.h"
#include "engine/base/console.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/math/quaternion.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {
namespace {

constexpr float trsTolerance = 0.05f;

}  // namespace

void GpuInstancingSyncBonePos::OnCreate() {
    const Engine::Transform& own = *transform();
    for (std::size_t i = 0; i < own.childCount(); ++i) {
        Engine::Transform& child = own.GetChild(i);
        listBoneName.push_back(child.object()->name());
        // When two children share a name, the map keeps the later one.
        dictBone[child.object()->name()] = Engine::Handle<Engine::Transform>(&child);
    }
}

void GpuInstancingSyncBonePos::OnUpdate() { UpdateBonePos(); }

void GpuInstancingSyncBonePos::SetGpuInstancingPlay(GpuInstancingPlay* play) {
    gpuInstancingPlay = Engine::Handle<GpuInstancingPlay>(play);
    if (!play) return;
    totalBoneCount = play->bone_count;
    maxFrames = play->frame_count;
    // The crowd calls this at every set-up, so the large arrays are copied again only when their
    // mesh or texture has changed.
    if (mesh != play->mesh) {
        mesh = play->mesh;
        bindPosesInverse = play->GetBindPosesInverse();
    }
    if (tex_ani != play->tex_ani_tmp) {
        tex_ani = play->tex_ani_tmp;
        arrayPixelsColor = play->GetArrayPixelsColor();
    }
}

void GpuInstancingSyncBonePos::UpdateIndex(std::int32_t index) { ani_idx_ = maxFrames == 0 ? 0 : index % maxFrames; }

bool GpuInstancingSyncBonePos::IsValidTRS_Fast(const std::vector<float>& e) {
    if (e.size() < 16) return false;
    Engine::Matrix4x4 m;
    for (int i = 0; i < 16; ++i) m[i] = e[std::size_t(i)];
    const float column = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]);
    // A uniform scale of 1.01 passes (determinant 1.03); 1.02 fails (1.061).
    return std::fabs(m.determinant() - 1) < trsTolerance && std::fabs(column - 1) < trsTolerance;
}

bool GpuInstancingSyncBonePos::HasBone(const std::string& name) const {
    const GpuInstancingPlay* play = gpuInstancingPlay.get();
    return play && play->dictBoneName && play->dictBoneName->map.Find(name);
}

void GpuInstancingSyncBonePos::Place(Engine::Transform& child, std::int32_t bone, bool wrap) {
    const auto texels = std::int64_t(arrayPixelsColor.size());
    // Bone indices come from a file: one the texture or the mesh does not have places nothing.
    if (bone < 0 || bone >= totalBoneCount || std::size_t(bone) >= bindPosesInverse.size() || texels == 0) return;
    Engine::Matrix4x4 m;
    for (int r = 0; r < 4; ++r) {
        // With 20 bones, frame 3, bone 2 and row 1 this is 1 + 4 × 62 + 1 = 250. The layout must
        // match the index the crowd computes in its `OnUpdate`.
        std::int64_t at = 1 + 4 * (std::int64_t(ani_idx_) * totalBoneCount + bone) + r;
        if (wrap) at %= texels;
        // Leaving in mid-matrix is harmless to the child, which is written only after all four
        // rows are read.
        if (at < 0 || at >= texels) return;
        const Engine::Color& texel = arrayPixelsColor[std::size_t(at)];
        m(r, 0) = texel.r;
        m(r, 1) = texel.g;
        m(r, 2) = texel.b;
        m(r, 3) = texel.a;
    }
    // The baked matrix takes bind-pose vertices to their animated place. Multiplying by the
    // inverse bind pose on the right cancels the bind step and leaves the bone's own pose in model
    // space.
    const Engine::Matrix4x4 pose = m * bindPosesInverse[std::size_t(bone)];
    // A refused pose leaves the child where it was.
    if (!IsValidTRS_Fast(std::vector<float>(pose.data(), pose.data() + 16))) return;
    // Model space serves as local space because the child hangs directly under the instance's
    // object. Scale is not touched.
    child.SetLocalPosition(pose.GetPosition());
    const Engine::Vector4 forward = pose.GetColumn(2), up = pose.GetColumn(1);
    child.SetLocalRotation(Engine::Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z}));
}

void GpuInstancingSyncBonePos::UpdateBonePos() {
    const GpuInstancingPlay* play = gpuInstancingPlay.get();
    if (listBoneName.empty() || !play || !play->dictBoneName || play->dictBoneName->map.size() == 0) return;
    for (std::size_t i = 0; i < listBoneName.size(); ++i) {
        const std::string& name = listBoneName[i];
        const auto tracked = dictBone.find(name);
        if (tracked == dictBone.end()) continue;
        Engine::Transform* child = tracked->second.get();
        const std::int32_t* bone = play->dictBoneName->map.Find(name);
        // Skips children destroyed elsewhere and children whose names are not bones.
        if (!child || !bone) continue;
        Place(*child, *bone, true);
    }
}

void GpuInstancingSyncBonePos::UpdateBonePos(Engine::Transform* bone) {
    const GpuInstancingPlay* play = gpuInstancingPlay.get();
    // `Place` writes local values, so only a direct child of this object is accepted.
    if (!bone || bone->parent() != transform() || !play || !play->dictBoneName) return;
    const std::int32_t* found = play->dictBoneName->map.Find(bone->object()->name());
    if (!found) return;
    Place(*bone, *found, false);
}

Engine::Transform* GpuInstancingSyncBonePos::AddBoneByName(const std::string& name) {
    if (!HasBone(name)) {
        Engine::Console::LogError("boneName not exist:" + name);
        return nullptr;
    }
    Engine::Ref<Engine::SceneObject> child = Engine::SceneObject::Create(name, object()->scene());
    Engine::Transform& bone = child->transform();
    bone.SetParent(transform(), false);
    // For a name already tracked, the map turns to the new child and the earlier one stops
    // following.
    if (!dictBone.contains(name)) listBoneName.push_back(name);
    dictBone[name] = Engine::Handle<Engine::Transform>(&bone);
    // Placed now, at the last frame received, without waiting for the next update.
    UpdateBonePos(&bone);
    return &bone;
}

void GpuInstancingSyncBonePos::RemoveBoneByName(const std::string& name) {
    const auto tracked = dictBone.find(name);
    if (tracked == dictBone.end()) {
        Engine::Console::LogError("boneName not exist:" + name);
        return;
    }
    // Fetched before the erase, which invalidates the iterator.
    Engine::Transform* child = tracked->second.get();
    dictBone.erase(tracked);
    std::erase(listBoneName, name);
    if (child) Engine::SceneObject::Destroy(child->object());
}

}  // namespace GameFrameWork
