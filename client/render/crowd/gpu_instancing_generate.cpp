/*
 * Turns skeletal animation into textures of bone matrices and plays such a texture on a grid of
 * instances. Three bakes share WritePose and one layout, a texel of counts followed by four texels
 * per bone per frame: a stepped bake driven by OnUpdate, one that poses a copy of the object and
 * writes a file, and one that samples legacy clips. OnStart chooses between stepping and the grid.
 * When stepping ends, OnUpdate moves on to the grid, which reads the same texture, side length and
 * counts that the bake filled in.
 */
#include "client/render/crowd/gpu_instancing_generate.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <glm/gtc/packing.hpp>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/paths/type_ab.h"
#include "client/render/crowd/gpu_instancing_play.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

constexpr char folderMark = '@';
constexpr std::string_view bakeFolder = "/animation_bake/";
constexpr std::string_view bakeSuffix = "_ani_bake.raw.bytes";
constexpr std::string_view autoBakeFile = "run.raw.bytes";
constexpr std::string_view fileStateName = "Idle";
constexpr float gridSpacing = 1;  // Metres between two instances of the test grid.

/// The model's folder: its object's name up to the first at sign.
std::string FolderOf(const Engine::SceneObject& model) {
    const std::string& name = model.name();
    // "soldier@1" gives "soldier". Without a mark, find returns npos and substr keeps the whole
    // name.
    return name.substr(0, name.find(folderMark));
}

/// The texture of a bake, as the crowd reads it: half-float RGBA, no mipmaps, point filtering.
Engine::Ref<Engine::Texture2D> BakeTexture(std::int32_t side) {
    // Neighbouring texels are separate matrix rows, so a mip level or a filtered read would blend
    // unrelated numbers.
    auto texture = Engine::MakeRef<Engine::Texture2D>(side, side, Engine::TextureFormat::RGBA16F, false);
    texture->SetFilterMode(Engine::FilterMode::Point);
    return texture;
}

/// The first clip playing on layer 0, or on layer 1 when layer 0 reports none.
Engine::AnimationClip* PlayingClip(const Engine::Animator& animator) {
    // The min keeps the loop off layer 1 when the animator has a single layer. A layer whose
    // entries all lack a clip counts as reporting none.
    for (int layer = 0; layer < std::min(2, animator.layerCount()); ++layer)
        for (const Engine::AnimatorClipInfo& info : animator.GetCurrentAnimatorClipInfo(layer))
            if (info.clip) return info.clip.get();
    return nullptr;
}

/// The renderer in `copy` at the place `renderer` has under `original`.
Engine::SkinnedMeshRenderer* Counterpart(const Engine::SkinnedMeshRenderer& renderer,
                                         const Engine::SceneObject& original, Engine::SceneObject& copy) {
    // Climbs from the renderer to `original`, noting the child index at each level, then replays
    // the indices backwards from `copy`. A renderer under child 2, then child 0, gives the path
    // {0, 2}, walked as 2 then 0. This relies on both hierarchies having the same child order.
    std::vector<std::size_t> path;
    const Engine::Transform* at = renderer.transform();
    while (at && at != &original.transform()) {
        const Engine::Transform* parent = at->parent();
        // A renderer outside `original` ends at a root without meeting it, and has no counterpart.
        if (!parent) return nullptr;
        std::size_t index = 0;
        while (index < parent->childCount() && &parent->GetChild(index) != at) ++index;
        path.push_back(index);
        at = parent;
    }
    if (!at) return nullptr;
    Engine::Transform* there = &copy.transform();
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        if (*step >= there->childCount()) return nullptr;
        there = &there->GetChild(*step);
    }
    return there->object()->GetComponent<Engine::SkinnedMeshRenderer>();
}

/// Local positions, rotations and scales of a hierarchy, so that every sample starts from the rest pose.
struct RestPose {
    // Holds plain pointers, so the hierarchy must outlive the RestPose and keep its transforms.
    struct Entry {
        Engine::Transform* transform;
        Engine::Vector3 position, scale;
        Engine::Quaternion rotation;
    };
    std::vector<Entry> entries;

    explicit RestPose(Engine::Transform& root) { Collect(root); }
    void Collect(Engine::Transform& at) {
        entries.push_back({&at, at.localPosition(), at.localScale(), at.localRotation()});
        for (std::size_t i = 0; i < at.childCount(); ++i) Collect(at.GetChild(i));
    }
    void Restore() const {
        // The values are all local, so the order in which parents and children are restored
        // doesn't matter.
        for (const Entry& entry : entries) {
            entry.transform->SetLocalPosition(entry.position);
            entry.transform->SetLocalRotation(entry.rotation);
            entry.transform->SetLocalScale(entry.scale);
        }
    }
};

}  // namespace

void GpuInstancingGenerate::WritePose(const Engine::SkinnedMeshRenderer& renderer, const Engine::Transform* top,
                                      std::vector<Engine::Color>& texels, std::int32_t& next) {
    const std::vector<Engine::Transform*> bones = renderer.bones();
    const Engine::Mesh* skinned = renderer.sharedMesh();
    const Engine::Transform* rootBone = renderer.rootBone();
    for (std::size_t b = 0; b < bones.size(); ++b) {
        // A bone beyond the mesh's bind poses uses identity. A null bone skips the loop below and
        // still fills its four texels, which keeps the later bones in their slots.
        Engine::Matrix4x4 m =
            skinned && b < skinned->bindposes().size() ? skinned->bindposes()[b] : Engine::Matrix4x4::identity;
        for (const Engine::Transform* at = bones[b]; at; at = at->parent()) {
            // Each parent multiplies from the left, so the bind pose is applied to a vertex first
            // and the topmost transform last.
            m = Engine::Matrix4x4::TRS(at->localPosition(), at->localRotation(), at->localScale()) * m;
            // The test follows the multiplication, so the transform the chain stops at is itself
            // included.
            if (at == rootBone || at == top || !at->parent()) break;
        }
        // `next` advances even when a row falls outside `texels` and is dropped, so positions stay
        // in step. With 10 bones and a start at 1, bone 3 of frame 2 takes texels 93 to 96.
        for (int r = 0; r < PIXEL_PER_MATRIX; ++r, ++next)
            if (next >= 0 && std::size_t(next) < texels.size())
                texels[std::size_t(next)] = Engine::Color(m(r, 0), m(r, 1), m(r, 2), m(r, 3));
    }
}

std::vector<Engine::Color> GpuInstancingGenerate::EmptyTexels(std::int32_t bones, std::int32_t frames) {
    // The extra texel is for the counts: 30 bones over 20 frames need 30 * 20 * 4 + 1 = 2401
    // texels. Widening to 64 bits first keeps the product from overflowing.
    const std::int32_t side = GpuInstancingPlay::SideFor(std::int64_t(bones) * frames * PIXEL_PER_MATRIX + 1);
    std::vector<Engine::Color> texels(std::size_t(side) * std::size_t(side), Engine::Color(0, 0, 0, 0));
    // SetUpGrid reads the bone count back from red and the frame count from green.
    texels[0] = Engine::Color(float(bones), float(frames), 0, 0);
    return texels;
}

Engine::Bytes GpuInstancingGenerate::RawTexels(const std::vector<Engine::Color>& texels) {
    Engine::Bytes raw;
    // Four halves of two bytes each make eight bytes a texel.
    raw.reserve(texels.size() * 8);
    for (const Engine::Color& texel : texels)
        for (const float value : {texel.r, texel.g, texel.b, texel.a}) {
            const std::uint16_t half = glm::packHalf1x16(value);
            // The low byte goes first whatever the host's byte order: 1.0 is 0x3C00 and is stored
            // as 00 3C.
            raw.push_back(std::uint8_t(half & 0xff));
            raw.push_back(std::uint8_t(half >> 8));
        }
    return raw;
}

GpuInstancingGenerate::ModelBake GpuInstancingGenerate::BakeModel(Engine::SceneObject& model) {
    auto* renderer = model.GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
    if (!renderer || !renderer->sharedMesh()) throw Engine::Error("the model {} has no skinned mesh", model.name());
    auto* animation = model.GetComponent<Engine::Animation>();
    if (!animation || animation->GetClipCount() == 0) throw Engine::Error("the model {} has no clips", model.name());
    // The component stays disabled when the bake returns, while the pose is put back to rest.
    animation->SetEnabled(false);
    // Must be captured before the first sample moves the bones.
    const RestPose rest(model.transform());
    const auto bones = std::int32_t(renderer->bones().size());
    ModelBake bake;
    for (const Engine::Ref<Engine::AnimationState>& state : animation->states()) {
        if (!state->clip) continue;
        const Engine::AnimationClip& clip = *state->clip;
        // The product is truncated, so 30 frames a second over 1.25 s gives 37. The lower bound of
        // 1 gives a very short clip one sample and keeps the division below from having a zero
        // divisor.
        const auto frames = std::max(1, std::int32_t(clip.frameRate() * clip.length()));
        std::vector<Engine::Color> texels = EmptyTexels(bones, frames);
        std::int32_t next = 1;
        for (std::int32_t j = 0; j < frames; ++j) {
            // A clip moves just the transforms it has curves for. Without the reset, the others
            // would keep what an earlier sample or clip left in them.
            rest.Restore();
            // Four frames over 2 s are sampled at 0, 0.5, 1 and 1.5 s. The end itself is left out,
            // so a looping clip doesn't show its first pose twice.
            clip.SampleAnimation(&model, clip.length() * float(j) / float(frames));
            WritePose(*renderer, &model.transform(), texels, next);
        }
        // Named after the animation state, not after the clip it plays.
        bake.clips.emplace_back(state->name, RawTexels(texels));
    }
    rest.Restore();
    const std::vector<Engine::Transform*> boneList = renderer->bones();
    for (std::size_t b = 0; b < boneList.size(); ++b) {
        // Null bones are left out of the list but still use up an index, so the numbers match the
        // bone slots in the texture.
        if (!boneList[b]) continue;
        if (!bake.bones.empty()) bake.bones += "\r\n";
        bake.bones += fmt::format("{} {}", b, boneList[b]->object()->name());
    }
    return bake;
}

std::int32_t GpuInstancingGenerate::GridCount() const {
    // A negative setting counts as 0, and an empty grid makes OnUpdate return before drawing.
    return std::max(0, gobj_line_count_) * std::max(0, gobj_count_perline_);
}

void GpuInstancingGenerate::OnStart() {
    const std::int32_t n = GridCount();
    // This is just a notice; the grid is not cut down to the limit.
    if (n >= instancingWarnCount) Engine::Console::Log("too many instancing");
    lst_color_.clear();
    lst_ani_matrix_index_.clear();
    cb_ani_matrix_index_.Clear();
    if (!GenAnimation) {
        // Works on a copy, because OnUpdate sets the bone texture and side length on it and the
        // assigned material should keep its own values.
        if (material) mtrl_work_ = Engine::MakeRef<Engine::Material>(*material);
        SetUpGrid();
        return;
    }
    GenAnimationing = true;
    if (Engine::SkinnedMeshRenderer* renderer = gobj_skinmesh_render_.get()) {
        mesh = Engine::Ref(renderer->sharedMesh());
        if (Engine::Material* first = renderer->sharedMaterial())
            mtrl_work_ = Engine::MakeRef<Engine::Material>(*first);
    }
    // An automatic run starts from Idle whatever state was chosen, since BakeStep moves only to
    // higher values.
    if (AutoGenerate) animState = AnimState::Idle;
    const auto name = dictStateName.find(animState);
    stateName = name != dictStateName.end() ? name->second : std::string();
}

void GpuInstancingGenerate::SetUpGrid() {
    // Without a baked file, the texture and counts stay as they were.
    if (!textAsset) return;
    std::vector<Engine::Color> texels;
    tex_ani_tmp_ = GpuInstancingPlay::MakeBoneTexture(*textAsset, texels);
    frame_count = std::int32_t(texels[0].g);
    bone_count = std::int32_t(texels[0].r);
    // The texture is square, so its height serves as the side.
    tex_ani_side_length_ = tex_ani_tmp_->height();
}

void GpuInstancingGenerate::OnUpdate() {
    // Cleared first, so every early return below also suppresses this frame's draw.
    _draw = false;
    const float now = Engine::Time::time();
    if (GenAnimationing) {
        if (now - _lastFrameTime >= bakeInterval) {
            // Restarts from the current time, so a slow frame causes one step and no catching up.
            // No pose is lost, because samples follow `curr_index` and not the clock.
            _lastFrameTime = now;
            BakeStep();
            // Advances after the step, which also brings a negative counter back up to 0.
            ++curr_index;
        }
        return;
    }
    const std::int32_t n = GridCount();
    if (!mesh || !mtrl_work_ || !tex_ani_tmp_ || n == 0) return;
    lst_ani_matrix_index_.clear();
    _matrices.resize(std::size_t(n));
    const Engine::Matrix4x4 base = transform()->localToWorldMatrix();
    for (std::int32_t i = 0; i < n; ++i) {
        // The remainder is the place in the line and the quotient the line: with 5 per line,
        // instance 7 stands at x = 2, z = 1.
        const float x = float(i % std::max(1, gobj_count_perline_)), z = float(i / std::max(1, gobj_count_perline_));
        _matrices[std::size_t(i)] = base * Engine::Matrix4x4::Translate({x * gridSpacing, 0, z * gridSpacing});
        const std::int32_t frame = frame_count > 0 ? ani_idx_ % frame_count : 0;
        // Skips the counts texel and the earlier frames: 10 bones at frame 2 start at 10 * 2 * 4 +
        // 1 = 81. Every instance gets the same frame.
        lst_ani_matrix_index_.push_back(bone_count * frame * PIXEL_PER_MATRIX + 1);
    }
    if (startTime <= 0) startTime = now;
    // At 1/30 s a frame, 1.52 s gives 45, which wraps to 5 in a bake of 20 frames. The entries
    // above were filled from the previous update's value.
    ani_idx_ = std::int32_t((now - startTime) / ani_rate_);
    if (frame_count > 0) ani_idx_ %= frame_count;
    const int indexId = Engine::Shader::PropertyToID("_ani_matrix_index");
    std::vector<float> indices(lst_ani_matrix_index_.begin(), lst_ani_matrix_index_.end());
    cb_ani_matrix_index_.SetFloatArray(indexId, std::move(indices));
    mtrl_work_->SetTexture("_tex_ani", tex_ani_tmp_.get());
    mtrl_work_->SetFloat("_tex_ani_side_length", float(tex_ani_side_length_));
    _draw = true;
}

void GpuInstancingGenerate::OnRenderObject() {
    // Draws with the matrices and indices that the latest OnUpdate prepared.
    if (!_draw || !mesh || !mtrl_work_ || _matrices.empty()) return;
    Engine::Graphics::DrawMeshInstanced(*mesh, 0, *mtrl_work_, std::span(_matrices), &cb_ani_matrix_index_);
}

void GpuInstancingGenerate::OnDestroy() {
    tex_ani_tmp_ = nullptr;
    mtrl_work_ = nullptr;
}

void GpuInstancingGenerate::BakeStep() {
    Engine::Animator* animator = gobj_animator.get();
    Engine::SkinnedMeshRenderer* renderer = gobj_skinmesh_render_.get();
    // Negative counters are the idle steps between two states.
    if (curr_index < 0 || !animator || !renderer) return;
    bone_count = std::int32_t(renderer->bones().size());
    const std::string folder = FolderOf(*animator->object());
    // For "soldier@1" the path ends in "soldier/soldier_anim_ctrl.controller". An asset of another
    // type casts to null, and the check below then ends the step.
    if (!animator->runtimeAnimatorController()) {
        const std::string path = fmt::format("{}{}/{}_anim_ctrl.controller", modelsFolder, folder, folder);
        Engine::Value loaded = AssetManager::LoadAssetSync(path, false);
        animator->SetRuntimeAnimatorController(dynamic_cast<Engine::AnimatorController*>(loaded.AsObject()));
    }
    const Engine::AnimatorController* controller = animator->runtimeAnimatorController();
    if (!controller || controller->animationClips().empty()) return;
    const std::int32_t state = Engine::Animator::StringToHash(stateName);
    // The first sample sets the parameters and enters the state. The update by zero seconds
    // applies that at once, so the clip can be looked up below.
    if (curr_index == 0) {
        animator->SetFloat(Engine::Animator::StringToHash("move_time"), 2);
        animator->SetInteger(Engine::Animator::StringToHash("state"), std::int32_t(animState));
        animator->Play(state, 0, 0);
        animator->Update(0);
    }
    const Engine::AnimationClip* clip = PlayingClip(*animator);
    if (!clip) return;
    ani_name = clip->name;
    folderName = folder;
    frame_count = std::int32_t(clip->frameRate() * clip->length());
    // With 20 frames, step 5 poses the clip at 0.25. Step 20 reaches 1, writes no texels and goes
    // on to the closing part.
    const float t = frame_count > 0 ? std::clamp(float(curr_index) / float(frame_count), 0.0f, 1.0f) : 0.0f;
    animator->Play(state, 0, t);
    // Moves the bones now, before WritePose reads their transforms.
    animator->Update(0);
    Engine::Console::Log(fmt::format("{}{}", ani_name, t));
    if (curr_index < frame_count) {
        const std::int32_t side =
            GpuInstancingPlay::SideFor(std::int64_t(bone_count) * frame_count * PIXEL_PER_MATRIX + 1);
        tex_ani_side_length_ = side;
        // Created once per state, since each state can need another size; the pointer is cleared
        // when the state changes.
        if (!tex_ani_tmp_) tex_ani_tmp_ = BakeTexture(side);
        // Starts from the pixels already stored, so the poses of earlier steps survive SetPixels.
        std::vector<Engine::Color> texels = tex_ani_tmp_->GetPixels();
        texels[0] = Engine::Color(float(bone_count), float(frame_count), 0, 0);
        // The member carries the write position from step to step, so each pose lands right after
        // the previous one.
        WritePose(*renderer, animator->transform(), texels, texel_index_identity);
        tex_ani_tmp_->SetPixels(texels);
        tex_ani_tmp_->Apply(false);
        Engine::Console::Log(std::to_string(curr_index));
        return;
    }
    // From the next update OnUpdate takes its grid branch. Without AutoGenerate, that branch draws
    // the texture just baked.
    GenAnimationing = false;
    if (!AutoGenerate) return;
    curr_index = -2;  // The next state starts two steps on, once the counter is back at 0.
    // The enum values have a gap: after Move (2), the value 3 isn't in the map and is skipped, and
    // 4 is Attack.
    for (auto value = std::int32_t(animState) + 1; value <= std::int32_t(AnimState::Attack); ++value) {
        const auto next = dictStateName.find(AnimState(value));
        if (next == dictStateName.end()) continue;
        animState = next->first;
        stateName = next->second;
        GenAnimationing = true;
        mtrl_work_ = nullptr;
        tex_ani_tmp_ = nullptr;
        if (Engine::Material* first = renderer->sharedMaterial())
            mtrl_work_ = Engine::MakeRef<Engine::Material>(*first);
        // Back to 1, because texel 0 holds the counts.
        texel_index_identity = 1;
        return;
    }
    // No state is left, so the last bake in memory gives way to the baked file, which the grid
    // then plays.
    tex_ani_tmp_ = nullptr;
    const std::string path = fmt::format("{}{}{}{}", modelsFolder, folder, bakeFolder, autoBakeFile);
    textAsset = Engine::Ref(dynamic_cast<Engine::TextAsset*>(AssetManager::LoadAssetSync(path, false).AsObject()));
    SetUpGrid();
}

std::string GpuInstancingGenerate::gen_ani_tex_by_AnimationClip() {
    Engine::Animator* animator = gobj_animator.get();
    if (!animator) return {};
    Engine::SceneObject& original = *animator->object();
    // Posing a copy leaves the animator's own object as it is in the scene.
    Engine::Ref<Engine::SceneObject> copy =
        Engine::SceneObject::Instantiate(original, Engine::Vector3(), Engine::Quaternion::identity);
    // Destroys the copy on every way out, early returns included. It is declared after `copy`, so
    // it runs while that reference is still held.
    struct Drop {
        Engine::SceneObject* object;
        ~Drop() { Engine::SceneObject::DestroyImmediate(object); }
    } drop{copy.get()};
    copy->SetActive(true);
    const Engine::SkinnedMeshRenderer* configured = gobj_skinmesh_render_.get();
    if (!configured) return {};
    // The copy's own bones are the ones the copy's animator moves.
    Engine::SkinnedMeshRenderer* renderer = Counterpart(*configured, original, *copy);
    if (!renderer) renderer = const_cast<Engine::SkinnedMeshRenderer*>(configured);
    auto* copied = copy->GetComponent<Engine::Animator>();
    if (!copied || !copied->runtimeAnimatorController() ||
        copied->runtimeAnimatorController()->animationClips().empty())
        return {};
    copied->Rebind();
    // Applies the controller's starting state without advancing time, so that a playing clip can
    // be found.
    copied->Update(0);
    const Engine::AnimationClip* clip = PlayingClip(*copied);
    // The frame rate is a divisor just below, so zero or less ends the bake.
    if (!clip || clip->frameRate() <= 0) return {};
    ani_name = clip->name;
    // The test grid's clock takes on the speed of this clip.
    ani_rate_ = 1 / clip->frameRate();
    const auto bones = std::int32_t(renderer->bones().size());
    const auto frames = std::int32_t(clip->frameRate() * clip->length());
    std::vector<Engine::Color> texels = EmptyTexels(bones, frames);
    std::int32_t next = 1;
    const std::int32_t idle = Engine::Animator::StringToHash(fileStateName);
    for (std::int32_t j = 0; j < frames; ++j) {
        copied->Play(idle, 0, float(j) / float(frames));
        // The pose must be applied before it is written; as in the other bakes, sample j sits at j
        // / frames, short of the end.
        copied->Update(0);
        WritePose(*renderer, &copy->transform(), texels, next);
    }
    tex_ani_tmp_ = BakeTexture(GpuInstancingPlay::SideFor(std::int64_t(texels.size())));
    tex_ani_tmp_->SetPixels(texels);
    tex_ani_tmp_->Apply(false);
    // `folderName` is used as it stands and not worked out here, so it must be set beforehand;
    // BakeStep also fills it.
    const std::filesystem::path file = PathData::RESOURCES_DEV_PATH() + "/" + std::string(modelsFolder) + folderName +
                                       std::string(bakeFolder) + clip->name + std::string(bakeSuffix);
    // A model baked for the first time may have no bake folder yet.
    std::filesystem::create_directories(file.parent_path());
    const Engine::Bytes raw = RawTexels(texels);
    Engine::Files::Replace(file, raw);
    return file.generic_string();
}

}  // namespace GameFrameWork
