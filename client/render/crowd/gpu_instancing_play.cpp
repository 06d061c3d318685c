/*
 * Plays baked clips for a crowd and hands the renderer one instanced draw for all of it. Asset
 * arrivals funnel into `InitAssets`, which waits for file, material and mesh, then builds the bone
 * texture, copies the material and starts the clock. `OnUpdate` turns that clock into a step in
 * baked frames, advances the parallel lists and copies them into `_instances`; `OnRenderObject`
 * then draws what the update left, or nothing when `_draw` is off. Sync components on the
 * instances are bound at set-up or on adding, and are told the shown frame on every update.
 */
#include "client/render/crowd/gpu_instancing_play.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "client/assets/loading/asset_manager.h"
#include "client/render/crowd/gpu_instancing_sync_bone_pos.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace GameFrameWork {
namespace {

constexpr std::int32_t texelBytes = 8;  // Four half floats.
constexpr std::int32_t texelsPerMatrix = 4;

template <class T>
void EraseAt(std::vector<T>& list, std::size_t i) {
    // The bounds check lets one list be shorter than its siblings without erasing past its end.
    if (i < list.size()) list.erase(list.begin() + std::ptrdiff_t(i));
}

/// Refills a per-instance array in place, so that a steady crowd allocates nothing.
std::vector<float>& FloatArray(Engine::PropertySheet& sheet, int id) {
    // The array is created empty on first use, so the second lookup has something to return. The
    // reference points into the sheet: writing through it changes what the draw reads.
    if (!sheet.EditFloatArray(id)) sheet.SetFloatArray(id, {});
    return *sheet.EditFloatArray(id);
}
std::vector<Engine::Vector4>& VectorArray(Engine::PropertySheet& sheet, int id) {
    if (!sheet.EditVectorArray(id)) sheet.SetVectorArray(id, {});
    return *sheet.EditVectorArray(id);
}

/// The mesh an asset stands for: itself, or a model's first skinned (else plain) mesh, whose bind poses come with it.
Engine::Mesh* MeshOf(Engine::Object* asset) {
    if (auto* mesh = dynamic_cast<Engine::Mesh*>(asset)) return mesh;
    auto* model = dynamic_cast<Engine::SceneObject*>(asset);
    if (!model) return nullptr;
    // The plain filter is tried only when the model has no skinned renderer at all; a skinned
    // renderer without a mesh ends the search with null.
    if (auto* skinned = model->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true)) return skinned->sharedMesh();
    if (auto* filter = model->GetComponentInChildren<Engine::MeshFilter>(true)) return filter->sharedMesh();
    return nullptr;
}

}  // namespace

std::int32_t GpuInstancingPlay::SideFor(std::int64_t texels) {
    // Doubles until the square is large enough: 5000 texels pass 64 (4096) and stop at 128
    // (16384). Zero or one texel gives side 1. The product is taken in 64 bits, as 65536 squared
    // would not fit in 32.
    std::int32_t side = 1;
    while (std::int64_t(side) * side < texels) side *= 2;
    return side;
}

Engine::Ref<Engine::Texture2D> GpuInstancingPlay::MakeBoneTexture(const Engine::TextAsset& file,
                                                                  std::vector<Engine::Color>& texels) {
    // Whole texels only: 15 bytes count as one, which makes side 1 and an 8-byte buffer, and the
    // `min` in the copy below then drops the last 7 bytes.
    const std::int64_t count = std::int64_t(file.bytes().size()) / texelBytes;
    const std::int32_t side = SideFor(count);
    auto texture = Engine::MakeRef<Engine::Texture2D>(side, side, Engine::TextureFormat::RGBA16F, false);
    // Neighbouring texels are rows of matrices, so a filter that blends them would mix unrelated
    // numbers.
    texture->SetFilterMode(Engine::FilterMode::Point);
    // A short file is zero-padded: the texture's own size is what the GPU reads.
    Engine::Bytes raw(std::size_t(side) * std::size_t(side) * texelBytes, 0);
    std::copy_n(file.bytes().begin(), std::min(raw.size(), file.bytes().size()), raw.begin());
    texture->LoadRawTextureData(raw);
    texture->Apply(false);
    // Read back from the texture, so the copy holds decoded floats, padding included. The side is
    // at least 1, so there is an entry 0 for `InitAssets` to read even when the file is empty.
    texels = texture->GetPixels();
    return texture;
}

void GpuInstancingPlay::OnCreate() {
    // The names are resolved once here; every update afterwards works with the integer ids.
    _id_tex_ani = Engine::Shader::PropertyToID("_tex_ani");
    _id_tex_ani_side_length = Engine::Shader::PropertyToID("_tex_ani_side_length");
    _id_ani_matrix_index = Engine::Shader::PropertyToID("_ani_matrix_index");
    _id_ModelPosition = Engine::Shader::PropertyToID("_ModelPosition");
    _id_rimValue = Engine::Shader::PropertyToID("_RimValue");
    _id_xiaoSanValue = Engine::Shader::PropertyToID("_XiaoSanValue");
}

void GpuInstancingPlay::OnDestroy() {
    tex_ani_tmp = nullptr;
    // With this null, `OnRenderObject` returns before drawing even if `_draw` is still set from
    // the last update.
    mtrl_work = nullptr;
    _instances.Clear();
}

void GpuInstancingPlay::SetAssetPath(const std::string& texturePath, const std::string& materialPath,
                                     const std::string& meshPath, const std::string& bonesPath,
                                     const FinishCallback& callback, const Engine::Value& argument) {
    loadFinishCallback = callback;
    selfTable = argument;
    // The callbacks hold a handle and not a bare `this`: a load may finish after the component is
    // gone, and then `get()` yields null and the arrival is dropped.
    Engine::Handle<GpuInstancingPlay> self(this);
    auto arrive = [self](auto handler) {
        return AssetCallback([self, handler](Engine::Value asset, Engine::Value) {
            if (GpuInstancingPlay* play = self.get()) handler(*play, asset.AsObject());
        });
    };
    // A failed cast gives null, so an asset of the wrong type counts as missing and the set-up
    // goes on waiting.
    AssetManager::LoadAsset(texturePath, arrive([](GpuInstancingPlay& play, Engine::Object* asset) {
                                play.OnTextureFileLoaded(Engine::Ref(dynamic_cast<Engine::TextAsset*>(asset)));
                            }),
                            {});
    AssetManager::LoadAsset(materialPath, arrive([](GpuInstancingPlay& play, Engine::Object* asset) {
                                play.OnMaterialLoaded(Engine::Ref(dynamic_cast<Engine::Material*>(asset)));
                            }),
                            {});
    AssetManager::LoadAsset(meshPath, arrive([](GpuInstancingPlay& play, Engine::Object* asset) {
                                play.OnMeshLoaded(Engine::Ref(MeshOf(asset)));
                            }),
                            {});
    AssetManager::LoadAsset(bonesPath, arrive([](GpuInstancingPlay& play, Engine::Object* asset) {
                                play.OnBonesLoaded(Engine::Ref(dynamic_cast<Engine::TextAsset*>(asset)));
                            }),
                            {});
}

void GpuInstancingPlay::OnTextureFileLoaded(Engine::Ref<Engine::TextAsset> asset) {
    // Each of the three arrivals stores its asset and retries the set-up with all the fields.
    // Whichever comes last gets past the null check, so the order of loading does not matter.
    textAsset = std::move(asset);
    InitAssets(textAsset.get(), material.get(), mesh.get());
}

void GpuInstancingPlay::OnMaterialLoaded(Engine::Ref<Engine::Material> asset) {
    material = std::move(asset);
    InitAssets(textAsset.get(), material.get(), mesh.get());
}

void GpuInstancingPlay::OnMeshLoaded(Engine::Ref<Engine::Mesh> asset) {
    mesh = std::move(asset);
    // Must be emptied for a new mesh: `InitAssets` fills this list only when it is empty and would
    // otherwise keep the poses of the old mesh.
    _bindPosesInverse.clear();
    if (mesh)
        for (const Engine::Matrix4x4& pose : mesh->bindposes()) _bindPosesInverse.push_back(pose.inverse());
    InitAssets(textAsset.get(), material.get(), mesh.get());
}

void GpuInstancingPlay::OnBonesLoaded(Engine::Ref<Engine::TextAsset> asset) {
    boneTxt = std::move(asset);
    // The bone names are independent of the set-up and may arrive before or after it; until they
    // do, the sync components find no bones.
    InitBones(boneTxt.get());
}

void GpuInstancingPlay::InitAssets(Engine::TextAsset* file, Engine::Material* withMaterial, Engine::Mesh* withMesh) {
    if (!file || !withMaterial || !withMesh) return;
    if (!tex_ani_tmp) {
        tex_ani_tmp = MakeBoneTexture(*file, _tex_pixels_color);
        // Texel 0 is the header and not matrix data. Its counts are stored as half floats, which
        // hold whole numbers exactly up to 2048.
        frame_count = std::int32_t(_tex_pixels_color[0].g);
        bone_count = std::int32_t(_tex_pixels_color[0].r);
    }
    tex_ani_side_length_ = tex_ani_tmp->height();
    // The animation texture and its side length are set on this copy, so the shared material asset
    // stays unchanged.
    mtrl_work = Engine::MakeRef<Engine::Material>(*withMaterial);
    mesh = Engine::Ref(withMesh);
    // Needed when the mesh did not come through `OnMeshLoaded`, for example when the field was
    // filled directly before `TestPlay`.
    if (_bindPosesInverse.empty())
        for (const Engine::Matrix4x4& pose : mesh->bindposes()) _bindPosesInverse.push_back(pose.inverse());
    startTime = Engine::Time::time();
    ani_idx_ = 0;  // The clock restarts with the set-up; no step runs backwards.
    inited = true;
    // Binds the components of instances added before set-up; `AddModel` binds later ones. It has
    // to follow the texture step, because binding copies the bone count, frame count and texels.
    for (const auto& sync : lst_sync_bone_pos_comp)
        if (GpuInstancingSyncBonePos* component = sync.get()) component->SetGpuInstancingPlay(this);
}

void GpuInstancingPlay::InitBones(Engine::TextAsset* file) {
    // An empty file leaves the present map in place.
    if (!file || file->bytes().empty()) return;
    // A fresh map, so names from an earlier bones file do not survive a reload.
    dictBoneName = Engine::MakeRef<BoneMap>();
    const std::string_view text = file->text();
    std::size_t at = 0;
    // The last line sets `at` to size + 2, which ends the loop. Text that ends in a line break
    // gives one more, empty line, skipped below because it has no blank.
    while (at <= text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 2;
        // Splits at the first blank only, so a name may contain blanks: "12 Left Hand" maps "Left
        // Hand" to 12.
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) continue;
        std::int32_t index = 0;
        const std::string_view number = line.substr(0, blank);
        const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), index);
        // The number must be used up to its end: "12a" stops at the "a" and throws, as does a line
        // that starts with a blank. A negative index parses, but `Place` in the sync component
        // ignores it.
        if (error != std::errc() || rest != number.data() + number.size())
            throw Engine::Error("the bones file \"{}\" has \"{}\" where a bone index belongs", file->name(), number);
        dictBoneName->map.Set(std::string(line.substr(blank + 1)), index);
    }
}

void GpuInstancingPlay::TestPlay() {
    InitAssets(textAsset.get(), material.get(), mesh.get());
    InitBones(boneTxt.get());
    AddModel(transform(), -1, 1);
}

std::int32_t GpuInstancingPlay::IndexOf(const Engine::Transform* transform) const {
    // Without this check a null argument would match the first instance whose transform has been
    // destroyed, since its handle also yields null.
    if (!transform) return -1;
    for (std::size_t i = 0; i < lst_transforms.size(); ++i)
        if (lst_transforms[i].get() == transform) return std::int32_t(i);
    return -1;
}

void GpuInstancingPlay::AddModel(Engine::Transform* model, std::int32_t playTimes, float speed) {
    if (!model) throw Engine::Error("AddModel needs a transform");
    // Adding again keeps the instance's current frame, rim and fade values.
    if (const std::int32_t i = IndexOf(model); i >= 0) {
        lst_play_times[std::size_t(i)] = playTimes;
        lst_ani_speed[std::size_t(i)] = speed;
        return;
    }
    GpuInstancingSyncBonePos* sync = model->object()->GetComponent<GpuInstancingSyncBonePos>();
    // Each parallel list gets exactly one entry, even a null sync component, or the indices would
    // drift apart. A new instance starts at frame 0, with rim 0 and fade 1.
    lst_transforms.emplace_back(model);
    lst_ani_matrix_index.push_back(0);
    lst_play_times.push_back(playTimes);
    lst_ani_speed.push_back(speed);
    lst_ani_matrix_index_offset.push_back(0);
    lst_sync_bone_pos_comp.emplace_back(sync);
    lst_model_position.emplace_back();
    lst_rim_value.push_back(0);
    lst_xiao_san_value.push_back(1);
    total_count = std::int32_t(lst_transforms.size());
    if (inited && sync) sync->SetGpuInstancingPlay(this);
}

void GpuInstancingPlay::SetModelPlayTimes(Engine::Transform* model, std::int32_t value) {
    // This setter and the ones below ignore a transform that is not an instance.
    if (const std::int32_t i = IndexOf(model); i >= 0) lst_play_times[std::size_t(i)] = value;
}
void GpuInstancingPlay::SetModelAniSpeed(Engine::Transform* model, float value) {
    if (const std::int32_t i = IndexOf(model); i >= 0) lst_ani_speed[std::size_t(i)] = value;
}
void GpuInstancingPlay::SetModelRimValue(Engine::Transform* model, float value) {
    if (const std::int32_t i = IndexOf(model); i >= 0) lst_rim_value[std::size_t(i)] = value;
}
void GpuInstancingPlay::SetModelXiaoSanValue(Engine::Transform* model, float value) {
    if (const std::int32_t i = IndexOf(model); i >= 0) lst_xiao_san_value[std::size_t(i)] = value;
}

void GpuInstancingPlay::RemoveModel(Engine::Transform* model) {
    if (const std::int32_t i = IndexOf(model); i >= 0) RemoveModelByIndex(i);
}

void GpuInstancingPlay::RemoveModelByIndex(std::int32_t index) {
    if (index < 0 || std::size_t(index) >= lst_transforms.size()) return;
    const auto i = std::size_t(index);
    // Every parallel list loses the same entry. Later instances move down by one, so an index held
    // across a removal names a different instance.
    EraseAt(lst_transforms, i);
    EraseAt(lst_ani_matrix_index, i);
    EraseAt(lst_play_times, i);
    EraseAt(lst_ani_speed, i);
    EraseAt(lst_ani_matrix_index_offset, i);
    EraseAt(lst_sync_bone_pos_comp, i);
    EraseAt(lst_model_position, i);
    EraseAt(lst_rim_value, i);
    EraseAt(lst_xiao_san_value, i);
    total_count = std::int32_t(lst_transforms.size());
}

double GpuInstancingPlay::GetModelAniTime() const {
    if (!inited) return -1;
    // Length at speed 1: 45 frames at 1/30 second give 1.5. Rounding to four decimals hides float
    // noise, so 10 frames give 0.3333.
    const float seconds = ani_rate_ * float(frame_count);
    return std::nearbyint(double(seconds) * 10000) / 10000;
}

bool GpuInstancingPlay::IsFinish(Engine::Transform* model) const {
    const std::int32_t i = IndexOf(model);
    // A transform that was never added, or has been removed, does not count as finished.
    return i >= 0 && lst_play_times[std::size_t(i)] == 0;
}

void GpuInstancingPlay::OnUpdate() {
    // Cleared first, so that every early return below leaves nothing to draw.
    _draw = false;
    if (!inited) return;
    if (loadFinishCallback) {
        // The callback is moved out and the fields cleared before the call. It may call
        // `SetAssetPath` itself, and clearing afterwards would wipe the callback it has just
        // stored.
        FinishCallback callback = std::move(loadFinishCallback);
        Engine::Value argument = std::move(selfTable);
        loadFinishCallback = nullptr;
        selfTable = {};
        callback(argument);
        if (!inited) return;  // The callback may have torn the crowd down.
    }
    const std::int32_t previous = ani_idx_;
    // Whole baked frames since set-up: 0.51 seconds at 1/30 give 15. If the previous update stood
    // at 13, the step is 2, so a slow frame skips poses and does not slow the clip.
    ani_idx_ = std::int32_t((Engine::Time::time() - startTime) / ani_rate_);
    const std::int32_t step = std::max(0, ani_idx_ - previous);
    // A script may have written any count: only the instances that exist are drawn.
    total_count = std::int32_t(lst_transforms.size());
    if (total_count == 0) return;
    const auto count = std::size_t(total_count);
    // Grows only, and to twice the need: a sixth instance takes the initial 5 entries to 12. The
    // size can therefore exceed the count, and only the first `total_count` entries are valid.
    if (matricesArray.size() < count) matricesArray.resize(count * 2);
    // At least 1, because the wrap below divides by it.
    const float frames = float(std::max(frame_count, 1));
    // No increment here: removing a dead instance moves the next one into slot i, which must then
    // be visited too.
    for (std::size_t i = 0; i < lst_transforms.size();) {
        Engine::Transform* model = lst_transforms[i].get();
        if (!model) {
            RemoveModelByIndex(std::int32_t(i));
            continue;
        }
        matricesArray[i] = model->localToWorldMatrix();
        // Taken before the offset advances, so this update shows the old offset and the next one
        // shows the new. Matrix index and sync component both use this value and stay on the same
        // frame.
        const auto shown = std::int32_t(lst_ani_matrix_index_offset[i]);
        // First texel of the frame's matrices; the + 1 steps over the header. With 20 bones, frame
        // 3 starts at 20 × 3 × 4 + 1 = 241.
        lst_ani_matrix_index[i] = bone_count * shown * texelsPerMatrix + 1;
        if (syncPostionProperty) lst_model_position[i] = model->position();
        float& offset = lst_ani_matrix_index_offset[i];
        std::int32_t& passes = lst_play_times[i];
        // The fraction is kept, so speed 0.5 changes the pose every second step. With 30 frames,
        // speed 2 and step 1, offset 29 gives 31: a count of 3 falls to 2 and the offset wraps to
        // 1.
        const float advanced = lst_ani_speed[i] * float(step) + offset;
        // A pass ends when the clip runs off either end (backwards for negative speeds).
        if (passes > 0 && (advanced >= frames || advanced < 0)) --passes;
        // Negative counts are never lowered, so they stay non-zero and loop for ever.
        if (passes != 0) {
            // `floor` also wraps backwards: -1 of 30 frames becomes 29.
            offset = advanced - frames * std::floor(advanced / frames);
            // A tiny negative value plus `frames` can round to `frames` itself, one past the last
            // frame.
            if (offset >= frames) offset = 0;
        } else {
            // Applied whenever the count is 0, so a script that sets 0 in mid-clip sends the
            // instance to the last frame.
            offset = frames - 1;
        }
        if (GpuInstancingSyncBonePos* sync = lst_sync_bone_pos_comp[i].get()) sync->UpdateIndex(shown);
        ++i;
    }
    // Counted again, because the loop may have removed instances.
    total_count = std::int32_t(lst_transforms.size());
    if (total_count == 0) return;

    std::vector<float>& indices = FloatArray(_instances, _id_ani_matrix_index);
    indices.resize(lst_ani_matrix_index.size());
    // The sheet takes floats, which hold these indices exactly up to 16,777,216.
    std::copy(lst_ani_matrix_index.begin(), lst_ani_matrix_index.end(), indices.begin());
    if (syncPostionProperty) {
        std::vector<Engine::Vector4>& positions = VectorArray(_instances, _id_ModelPosition);
        positions.resize(lst_model_position.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Engine::Vector3& p = lst_model_position[i];
            positions[i] = {p.x, p.y, p.z, 1};
        }
    }
    if (isVolume) {
        FloatArray(_instances, _id_rimValue) = lst_rim_value;
        FloatArray(_instances, _id_xiaoSanValue) = lst_xiao_san_value;
    } else {
        // Emptied so that values from an earlier update with `isVolume` on do not linger in the
        // sheet.
        FloatArray(_instances, _id_rimValue).clear();
        FloatArray(_instances, _id_xiaoSanValue).clear();
    }
    // Comes after the last write, since the arrays were edited through references and not through
    // the sheet's setters.
    _instances.Touch();
    if (mtrl_work) {
        // Set on every update because each new set-up replaces the working material with a fresh
        // copy.
        mtrl_work->SetTexture(_id_tex_ani, tex_ani_tmp.get());
        mtrl_work->SetFloat(_id_tex_ani_side_length, float(tex_ani_side_length_));
        _draw = true;
    }
}

void GpuInstancingPlay::OnRenderObject() {
    // Reset first, so a frame without a draw reports 0.
    _drawn = 0;
    if (!_draw || !mtrl_work || !mesh || total_count <= 0) return;
    Engine::Graphics::DrawMeshInstanced(*mesh, 0, *mtrl_work, std::span(matricesArray.data(), std::size_t(total_count)),
                                        &_instances);
    _drawn = total_count;
}

}  // namespace GameFrameWork
