#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Engine {
class Mesh;
class Texture2D;
}  // namespace Engine

namespace GameFrameWork {

class GpuInstancingPlay;

/// On a crowd instance's object: puts its child objects (weapons, effects) on the bones of the same names, read
/// from the crowd's CPU copy of the bone texture at the frame the instance shows. Children are tracked from
/// creation, in child order; the crowd binds the component when it is set up or the instance is added.
class GpuInstancingSyncBonePos final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GpuInstancingSyncBonePos>& type);

    Engine::Handle<GpuInstancingPlay> gpuInstancingPlay;
    Engine::Ref<Engine::Texture2D> tex_ani;
    std::int32_t ani_idx_ = 0;  ///< Baked frame shown.
    std::int32_t totalBoneCount = 0;
    std::int32_t maxFrames = 0;
    Engine::Ref<Engine::Mesh> mesh;
    std::vector<Engine::Matrix4x4> bindPosesInverse;
    std::vector<Engine::Color> arrayPixelsColor;
    std::map<std::string, Engine::Handle<Engine::Transform>> dictBone;
    std::vector<std::string> listBoneName;

    void SetGpuInstancingPlay(GpuInstancingPlay* play);
    /// `ani_idx_` = index modulo `maxFrames` (0 while there are no frames).
    void UpdateIndex(std::int32_t index);
    /// Places every tracked child that names a bone.
    void UpdateBonePos();
    /// Places one child of this object at once.
    void UpdateBonePos(Engine::Transform* bone);
    /// Whether the 16 column-major elements are near a rotation with unit scale: determinant and first column's
    /// length both strictly within 0.05 of 1.
    static bool IsValidTRS_Fast(const std::vector<float>& elements);
    bool HasBone(const std::string& name) const;
    /// A new child that follows the named bone; none (with an error line) for an unknown bone.
    Engine::Transform* AddBoneByName(const std::string& name);
    void RemoveBoneByName(const std::string& name);

private:
    void OnCreate() override;
    void OnUpdate() override;
    /// Places `child` by bone `bone`; texel indices wrap when `wrap`, and are checked otherwise.
    void Place(Engine::Transform& child, std::int32_t bone, bool wrap);
};

}  // namespace GameFrameWork
