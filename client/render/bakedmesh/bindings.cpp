/*
 * Exposes the baked-mesh player to the engine's reflection under fixed text names and adds it to
 * the registry. Reflect describes its members, and RegisterBakedMeshTypes makes the type known.
 */
#include "client/render/bakedmesh/bakedmesh_types.h"
#include "client/render/bakedmesh/dynamic_bake_mesh.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

void DynamicBakeMesh::Reflect(Engine::TypeBuilder<DynamicBakeMesh>& type) {
    using D = DynamicBakeMesh;
    // The strings are the registered names, so renaming a C++ member leaves them as they are.
    // Writing the `_curMotionName` field on a running instance only changes the text; the clip
    // changes through ChangeMotion. The properties are given getters alone, and `curMotionName`
    // reads that same field.
    type.Base<ThreadBehavior>()
        .Constructor<>()
        .Field("onAnimEvent", &D::onAnimEvent)
        .Field("destoryList", &D::destoryList)
        .Field("bakeOneFrameTime", &D::bakeOneFrameTime)
        .Field("movieSpeedPercent", &D::movieSpeedPercent)
        .Field("isIgnoreTimeScale", &D::isIgnoreTimeScale)
        .Field("curAnimationName", &D::curAnimationName)
        .Field("_curMotionName", &D::_curMotionName)
        .Field("_motionNormalSpeed", &D::_motionNormalSpeed)
        .Field("_animationEvent", &D::_animationEvent)
        .Field("_bindBoneNode", &D::_bindBoneNode)
        .Property("meshRenderer", &D::meshRenderer)
        .Property("myMaterial", &D::myMaterial)
        .Property("myShader", &D::myShader)
        .Property("curMotionName", &D::curMotionName)
        .Property("curFrameIndex", &D::curFrameIndex)
        .Method("ChangeMotion", &D::ChangeMotion)
        .Method("SetMotionSpeed", &D::SetMotionSpeed)
        .Static("ClearBakeMeshCache", &D::ClearBakeMeshCache)
        .Static("BakedFrameCount", &D::BakedFrameCount);
}

}  // namespace GameFrameWork

void RegisterBakedMeshTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::DynamicBakeMesh>("Client.GameFrameWork.DynamicBakeMesh");
}
