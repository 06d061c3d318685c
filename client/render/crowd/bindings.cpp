/*
 * Describes the crowd-instancing behaviours to the engine's reflection and registers them,
 * together with their shader and the animation-state enum. The Reflect functions tie text names to
 * members, and RegisterCrowdTypes is the single entry point that puts them into the registry.
 */
#include "client/render/crowd/crowd_shader.h"
#include "client/render/crowd/crowd_types.h"
#include "client/render/crowd/gpu_instancing_generate.h"
#include "client/render/crowd/gpu_instancing_play.h"
#include "client/render/crowd/gpu_instancing_sync_bone_pos.h"
#include "client/render/crowd/gpu_instancing_test.h"
#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

void GpuInstancingPlay::Reflect(Engine::TypeBuilder<GpuInstancingPlay>& type) {
    using P = GpuInstancingPlay;
    // A member pointer's type does not carry C++ default arguments, so `AddModel` states its
    // defaults, -1 and 1.0, here; they have to be kept in step with the declaration by hand. The
    // last two methods go through lambdas, whose deduced return type is a plain value, so callers
    // get a result of their own even if the method returns a reference.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("textAsset", &P::textAsset)
        .Field("material", &P::material)
        .Field("mesh", &P::mesh)
        .Field("boneTxt", &P::boneTxt)
        .Field("tex_ani_tmp", &P::tex_ani_tmp)
        .Field("mtrl_work", &P::mtrl_work)
        .Field("total_count", &P::total_count)
        .Field("syncPostionProperty", &P::syncPostionProperty)
        .Field("isVolume", &P::isVolume)
        .Field("dictBoneName", &P::dictBoneName)
        .Field("bone_count", &P::bone_count)
        .Field("ani_time", &P::ani_time)
        .Field("frame_count", &P::frame_count)
        .Field("inited", &P::inited)
        .Method("SetAssetPath", &P::SetAssetPath)
        .Method("AddModel", &P::AddModel, Engine::Defaults(-1, 1.0f))
        .Method("SetModelPlayTimes", &P::SetModelPlayTimes)
        .Method("SetModelAniSpeed", &P::SetModelAniSpeed)
        .Method("SetModelRimValue", &P::SetModelRimValue)
        .Method("SetModelXiaoSanValue", &P::SetModelXiaoSanValue)
        .Method("RemoveModel", &P::RemoveModel)
        .Method("RemoveModelByIndex", &P::RemoveModelByIndex)
        .Method("GetModelAniTime", &P::GetModelAniTime)
        .Method("IsFinish", &P::IsFinish)
        .Method("GetArrayPixelsColor", [](P& play) { return play.GetArrayPixelsColor(); })
        .Method("GetBindPosesInverse", [](P& play) { return play.GetBindPosesInverse(); });
}

void GpuInstancingSyncBonePos::Reflect(Engine::TypeBuilder<GpuInstancingSyncBonePos>& type) {
    using S = GpuInstancingSyncBonePos;
    // `UpdateBonePos` has two overloads, and its bare address would be ambiguous. Each cast picks
    // one by its signature, and both are registered under the same name, one without arguments and
    // one taking a Transform. A further overload needs its own cast and line.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("gpuInstancingPlay", &S::gpuInstancingPlay)
        .Field("tex_ani", &S::tex_ani)
        .Method("SetGpuInstancingPlay", &S::SetGpuInstancingPlay)
        .Method("UpdateIndex", &S::UpdateIndex)
        .Method("UpdateBonePos", static_cast<void (S::*)()>(&S::UpdateBonePos))
        .Method("UpdateBonePos", static_cast<void (S::*)(Engine::Transform*)>(&S::UpdateBonePos))
        .Static("IsValidTRS_Fast", &S::IsValidTRS_Fast)
        .Method("HasBone", &S::HasBone)
        .Method("AddBoneByName", &S::AddBoneByName)
        .Method("RemoveBoneByName", &S::RemoveBoneByName);
}

void GpuInstancingTest::Reflect(Engine::TypeBuilder<GpuInstancingTest>& type) {
    // The registered name is this Chinese label and not `instanceCount`, so a lookup by the
    // member's name finds nothing. Changing the label changes the name under which the field is
    // known.
    type.Base<Engine::Behaviour>().Constructor<>().Field("多少个GPUInstance实例", &GpuInstancingTest::instanceCount);
}

void GpuInstancingGenerate::Reflect(Engine::TypeBuilder<GpuInstancingGenerate>& type) {
    using G = GpuInstancingGenerate;
    // `tex_ani_tmp_` is given as a property with a getter alone, which hands out the raw pointer
    // from its holder; the fields around it are bound straight to their members. The names keep
    // the members' exact spelling, trailing underscores included.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("GenAnimation", &G::GenAnimation)
        .Field("AutoGenerate", &G::AutoGenerate)
        .Field("gobj_animator", &G::gobj_animator)
        .Field("gobj_skinmesh_render_", &G::gobj_skinmesh_render_)
        .Field("animState", &G::animState)
        .Field("textAsset", &G::textAsset)
        .Field("material", &G::material)
        .Field("mesh", &G::mesh)
        .Field("folderName", &G::folderName)
        .Field("ani_name", &G::ani_name)
        .Field("bone_count", &G::bone_count)
        .Field("gobj_line_count_", &G::gobj_line_count_)
        .Field("gobj_count_perline_", &G::gobj_count_perline_)
        .Field("tex_ani_side_length_", &G::tex_ani_side_length_)
        .Field("ani_rate_", &G::ani_rate_)
        .Field("curr_index", &G::curr_index)
        .Field("GenAnimationing", &G::GenAnimationing)
        .Field("frame_count", &G::frame_count)
        .Property("tex_ani_tmp_", [](const G& g) { return g.tex_ani_tmp_.get(); })
        .Method("gen_ani_tex_by_AnimationClip", &G::gen_ani_tex_by_AnimationClip)
        .Method("write_ske_animation_to_texture", &G::write_ske_animation_to_texture);
}

}  // namespace GameFrameWork

void RegisterCrowdTypes(Engine::Registry& registry) {
    // The shader is registered ahead of the types, so it is in place before the registry knows a
    // behaviour that could be created.
    GameFrameWork::RegisterCrowdShader();
    registry.Add<GameFrameWork::GpuInstancingPlay>("Client.GameFrameWork.GpuInstancingPlay");
    registry.Add<GameFrameWork::GpuInstancingSyncBonePos>("Client.GameFrameWork.GpuInstancingSyncBonePos");
    // The enum's values are known to reflection only through these items, so a new enumerator
    // needs a line of its own here.
    registry.Enum<GameFrameWork::AnimState>("Client.GameFrameWork.AnimState")
        .Item("Idle", GameFrameWork::AnimState::Idle)
        .Item("Move", GameFrameWork::AnimState::Move)
        .Item("Attack", GameFrameWork::AnimState::Attack);
    registry.Add<GameFrameWork::GpuInstancingGenerate>("Client.GameFrameWork.GpuInstancingGenerate");
    registry.Add<GameFrameWork::GpuInstancingTest>("Client.GameFrameWork.GpuInstancingTest");
}
