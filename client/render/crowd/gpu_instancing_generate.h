#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/graphics/property_sheet.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
class Material;
class Mesh;
class SceneObject;
class SkinnedMeshRenderer;
class TextAsset;
class Texture2D;
class Transform;
}  // namespace Engine

namespace GameFrameWork {

/// The animator states the baker knows, as the values of its "state" parameter.
enum class AnimState : std::int32_t { Idle = 1, Move = 2, Attack = 4 };

/// A development tool that bakes the bone texture a crowd plays (see `GpuInstancingPlay`) from an animated skinned
/// model in a running scene. While `GenAnimation` is set it steps the model's animator through a state, one sample
/// every 1/30 s, and writes each pose as the four matrix rows of every bone; with `AutoGenerate` it bakes Idle, Move
/// and Attack one after another. Otherwise it draws a test grid of instances from a baked file. The bake in memory
/// is kept in `tex_ani_tmp_`; `gen_ani_tex_by_AnimationClip` writes one clip to a file under the data folder.
///
/// A bone's matrix is its transform relative to the model (the position-rotation-scale matrices of the chain from
/// the bone up to the root bone or the animator's object) times its bind pose, so it maps bind-pose vertices to the
/// posed ones. The model's object name carries its folder before an at sign ("soldier@1").
class GpuInstancingGenerate final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GpuInstancingGenerate>& type);

    static constexpr std::int32_t PIXEL_PER_MATRIX = 4;
    static constexpr float bakeInterval = 0.033333335f;  ///< Seconds of engine time between two bake steps.
    static constexpr std::int32_t instancingWarnCount = 1024;
    /// Where controllers and baked files of the models live, below the asset root.
    static constexpr std::string_view modelsFolder = "Scenes/WorldScene/prefabs/Models_F/";

    bool GenAnimation = true;   ///< Bake (true) or draw the test grid (false).
    bool AutoGenerate = false;  ///< Bake every state of `dictStateName`, from Idle on.
    Engine::Handle<Engine::Animator> gobj_animator;
    Engine::Handle<Engine::SkinnedMeshRenderer> gobj_skinmesh_render_;
    AnimState animState = AnimState::Idle;
    Engine::Ref<Engine::TextAsset> textAsset;  ///< Baked file of the test grid.
    Engine::Ref<Engine::Material> material;    ///< Instancing material of the test grid.
    Engine::Ref<Engine::Mesh> mesh;            ///< The test grid's mesh; while baking, the renderer's.
    std::string folderName;
    std::string ani_name;
    Engine::Ref<Engine::Texture2D> tex_ani_tmp_;
    Engine::Ref<Engine::Material> mtrl_work_;
    Engine::Ref<Engine::Material> mtrl_instance_;  ///< Kept for the editor; unused.
    std::int32_t bone_count = 0;
    std::int32_t gobj_line_count_ = 1;
    std::int32_t gobj_count_perline_ = 1;
    std::int32_t tex_ani_side_length_ = 0;
    float ani_rate_ = 1.0f / 30;  ///< Seconds per frame of the test grid's clock.
    std::int32_t ani_idx_ = 0;
    std::vector<Engine::Vector4> lst_color_;
    Engine::PropertySheet cb_ani_matrix_index_;  ///< Per-instance texel index of the test grid, for its draw.
    std::vector<std::int32_t> lst_ani_matrix_index_;
    std::int32_t curr_index = 0;            ///< Sample being baked; negative between two states.
    std::int32_t texel_index_identity = 1;  ///< Next texel to write.
    bool GenAnimationing = false;
    float _lastFrameTime = 0;
    std::string stateName;
    std::int32_t frame_count = 0;
    std::map<AnimState, std::string> dictStateName = {
        {AnimState::Idle, "Idle"}, {AnimState::Move, "Move"}, {AnimState::Attack, "Attack.attack"}};
    float startTime = 0;

    /// Bakes the clip playing on layer 0 of a copy of the animator's object, posed through the state "Idle", and
    /// writes it to "<data>/ResourcesData/<modelsFolder><folderName>/animation_bake/<clip>_ani_bake.raw.bytes".
    /// Returns the file's path, or "" when the animator, renderer, controller or clip is missing.
    std::string gen_ani_tex_by_AnimationClip();
    /// Kept for the editor; does nothing.
    void write_ske_animation_to_texture() {}

    /// Writes the four matrix rows of every bone of `renderer` in its current pose to `texels`, from `next` on,
    /// advancing `next` by one a row. The chain of each bone stops at `renderer`'s root bone or at `top`.
    static void WritePose(const Engine::SkinnedMeshRenderer& renderer, const Engine::Transform* top,
                          std::vector<Engine::Color>& texels, std::int32_t& next);
    /// The texels of `bones` × `frames` matrices: texel 0 the counts, the rest zero, on a square power-of-two side.
    static std::vector<Engine::Color> EmptyTexels(std::int32_t bones, std::int32_t frames);
    /// The raw file of the texels: four little-endian half floats each.
    static Engine::Bytes RawTexels(const std::vector<Engine::Color>& texels);

    /// What a pack-time bake of a model writes: one raw texture per clip, and the bones file.
    struct ModelBake {
        std::vector<std::pair<std::string, Engine::Bytes>> clips;  ///< Clip name and its raw bone texture.
        std::string bones;                                         ///< "index name" lines joined by "\r\n".
    };
    /// Bakes every clip of the model's legacy animation, (int)(frame rate × length) samples each at normalized
    /// times j / F, with the same layout as the in-scene bake. Throws an `Engine::Error` for a model without a
    /// skinned mesh or clips.
    static ModelBake BakeModel(Engine::SceneObject& model);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnRenderObject() override;
    void OnDestroy() override;
    void BakeStep();
    /// The test grid's texture from `textAsset`, as a crowd makes it.
    void SetUpGrid();
    /// The instance count of the test grid.
    std::int32_t GridCount() const;

    std::vector<Engine::Matrix4x4> _matrices;
    bool _draw = false;
};

}  // namespace GameFrameWork
