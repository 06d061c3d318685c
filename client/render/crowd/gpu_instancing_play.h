#pragma once

#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/graphics/property_sheet.h"
#include "engine/math/color.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Engine {
class Material;
class Mesh;
class TextAsset;
class Texture2D;
}  // namespace Engine

namespace GameFrameWork {

class GpuInstancingSyncBonePos;

/// Draws a crowd of one skinned mesh with one instanced draw a frame. The vertex shader ("GPUInstancing/Crowd")
/// skins every instance from a baked bone texture: half-float RGBA texels, texel 0 = (bones B, frames F, 0, 0),
/// then the four rows of bone b's model-space matrix of frame f at texel 1 + 4 × (f × B + b). Every instance says
/// only which frame it shows, so a thousand soldiers cost one draw.
///
/// Instances are the transforms of plain objects that scripts add; each has a play count (below 0: for ever; 0:
/// finished, holding the last frame), a speed in baked frames per clock frame, a rim value and a fade value
/// (alpha: 1 opaque). The lists below are parallel: entry i of each belongs to `lst_transforms[i]`.
class GpuInstancingPlay final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GpuInstancingPlay>& type);
    using FinishCallback = Engine::Delegate<void(Engine::Value)>;

    Engine::Ref<Engine::TextAsset> textAsset;  ///< The baked bone-texture file.
    Engine::Ref<Engine::Material> material;
    Engine::Ref<Engine::Mesh> mesh;  ///< Drawn for every instance, sub-mesh 0.
    Engine::Ref<Engine::TextAsset> boneTxt;
    Engine::Ref<Engine::Texture2D> tex_ani_tmp;
    Engine::Ref<Engine::Material> mtrl_work;  ///< The copy of `material` that draws.
    std::int32_t total_count = 0;
    bool syncPostionProperty = true;  ///< Hand world positions to the shader as `_ModelPosition`.
    bool isVolume = false;            ///< Hand rim and fade values to the shader.

    std::vector<std::int32_t> lst_ani_matrix_index;
    std::vector<Engine::Vector3> lst_model_position;
    std::vector<float> lst_rim_value;
    std::vector<float> lst_xiao_san_value;
    std::vector<float> lst_ani_matrix_index_offset;  ///< Fractional frame shown, in 0..F.
    std::vector<std::int32_t> lst_play_times;
    std::vector<float> lst_ani_speed;
    std::vector<Engine::Handle<GpuInstancingSyncBonePos>> lst_sync_bone_pos_comp;
    std::vector<Engine::Matrix4x4> matricesArray = std::vector<Engine::Matrix4x4>(5);
    std::vector<Engine::Handle<Engine::Transform>> lst_transforms;

    std::int32_t tex_ani_side_length_ = 0;
    float ani_rate_ = 1.0f / 30;  ///< Seconds per baked frame.
    std::int32_t ani_idx_ = 0;    ///< Whole baked frames since set-up.
    using BoneMap = Engine::Dictionary<std::string, std::int32_t>;
    Engine::Ref<BoneMap> dictBoneName;  ///< Bone name to bone index; none before a bones file.
    std::int32_t bone_count = 0;
    float ani_time = 0;  ///< For scripts only.
    std::int32_t frame_count = 0;
    bool inited = false;
    float startTime = 0;
    std::vector<Engine::Color> _tex_pixels_color;  ///< The texels as floats, in texel order.
    FinishCallback loadFinishCallback;             ///< Called once, on the first frame after set-up.
    Engine::Value selfTable;
    std::vector<Engine::Matrix4x4> _bindPosesInverse;

    /// Loads the four assets by path through the asset facade; the crowd is set up once the texture file, the
    /// material and the mesh have all arrived, in any order, and `callback(argument)` runs on the next frame. The
    /// mesh path may name a model: its first skinned mesh is taken, with its bind poses.
    void SetAssetPath(const std::string& texturePath, const std::string& materialPath, const std::string& meshPath,
                      const std::string& bonesPath, const FinishCallback& callback, const Engine::Value& argument);
    // What each arrival of `SetAssetPath` does; none is a missing asset.
    void OnTextureFileLoaded(Engine::Ref<Engine::TextAsset> asset);
    void OnMaterialLoaded(Engine::Ref<Engine::Material> asset);
    void OnMeshLoaded(Engine::Ref<Engine::Mesh> asset);
    void OnBonesLoaded(Engine::Ref<Engine::TextAsset> asset);

    /// Adds an instance, or replaces the play count and speed of one already added. Negative speeds play backwards.
    void AddModel(Engine::Transform* transform, std::int32_t playTimes = -1, float speed = 1);
    void SetModelPlayTimes(Engine::Transform* transform, std::int32_t value);
    void SetModelAniSpeed(Engine::Transform* transform, float value);
    void SetModelRimValue(Engine::Transform* transform, float value);
    void SetModelXiaoSanValue(Engine::Transform* transform, float value);
    void RemoveModel(Engine::Transform* transform);
    /// Nothing outside 0..`total_count` − 1.
    void RemoveModelByIndex(std::int32_t index);
    /// Seconds of one pass (4 decimals), or -1 before set-up.
    double GetModelAniTime() const;
    /// Whether the transform is an instance that has played all its passes.
    bool IsFinish(Engine::Transform* transform) const;
    const std::vector<Engine::Color>& GetArrayPixelsColor() const { return _tex_pixels_color; }
    const std::vector<Engine::Matrix4x4>& GetBindPosesInverse() const { return _bindPosesInverse; }

    /// Set-up; nothing unless all three are given. The first set-up's bone texture is kept by later ones.
    void InitAssets(Engine::TextAsset* file, Engine::Material* material, Engine::Mesh* mesh);
    /// Reads "index name" lines separated by "\r\n" into `dictBoneName`; throws on an index that is not a decimal
    /// integer, keeping the lines before it.
    void InitBones(Engine::TextAsset* file);
    /// Set-up from the component's own fields, with its own transform as the one instance.
    void TestPlay();

    /// The side S of the square texture that holds `texels` texels: the least power of two with S² ≥ texels.
    static std::int32_t SideFor(std::int64_t texels);
    /// The square half-float texture of a baked file, its texels copied to `texels`; a short file reads as if
    /// padded with zeros.
    static Engine::Ref<Engine::Texture2D> MakeBoneTexture(const Engine::TextAsset& file,
                                                          std::vector<Engine::Color>& texels);
    /// Instances drawn last frame; one draw for all of them.
    std::int32_t drawnLastFrame() const { return _drawn; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnRenderObject() override;
    void OnDestroy() override;
    std::int32_t IndexOf(const Engine::Transform* transform) const;

    int _id_tex_ani = 0, _id_tex_ani_side_length = 0, _id_ani_matrix_index = 0, _id_ModelPosition = 0, _id_rimValue = 0,
        _id_xiaoSanValue = 0;
    Engine::PropertySheet _instances;  // The per-instance arrays the draw reads.
    bool _draw = false;
    std::int32_t _drawn = 0;
};

}  // namespace GameFrameWork
