/*
 * Describes the hotel components to the engine's reflection system, so that they and chosen
 * members can be reached by name. Each class's static Reflect fills a TypeBuilder with its base,
 * its default constructor and the members it exposes, and RegisterHotelTypes adds the same
 * thirteen classes to a Registry under their full names. A new component therefore needs both a
 * Reflect here and a line in RegisterHotelTypes. The member names are plain strings beside the
 * member pointers, so renaming a member in C++ leaves its reflected name as it was.
 */
#include "client/scene/hotel/hotel_animation.h"
#include "client/scene/hotel/hotel_comp_draw_mesh_instanced.h"
#include "client/scene/hotel/hotel_comp_loader.h"
#include "client/scene/hotel/hotel_draw_render.h"
#include "client/scene/hotel/hotel_mesh_merge.h"
#include "client/scene/hotel/hotel_relays.h"
#include "client/scene/hotel/hotel_scenery.h"
#include "client/scene/hotel/hotel_types.h"
#include "engine/animation/animator.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/sdf_text.h"
#include "engine/math/animation_curve.h"
#include "engine/navigation/path_agent.h"
#include "engine/navigation/seeker.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"  // Before the animator, whose pose needs it.
#include "engine/scene/transform.h"

namespace GameFrameWork {

// Lists no members of its own: the contact functions are looked up in the Lua instance by
// InitTable and are not exposed here.
void HotelTrigger::Reflect(Engine::TypeBuilder<HotelTrigger>& type) { type.Base<LuaBehaviour>().Constructor<>(); }

// As with HotelTrigger, only the Lua base and the constructor are given, and the function
// references stay internal to the class.
void LuaHotelPlayerBehaviour::Reflect(Engine::TypeBuilder<LuaHotelPlayerBehaviour>& type) {
    type.Base<LuaBehaviour>().Constructor<>();
}

// GoFinish is not listed as a field; the way to set it by name is SetLuaGoFinish. LoadingCount is
// bound straight to the counter that Load raises and lowers, so a value written from outside would
// shift the balance of loads still running.
void HotelCompLoader::Reflect(Engine::TypeBuilder<HotelCompLoader>& type) {
    using L = HotelCompLoader;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("LoadingCount", &L::LoadingCount)
        .Method("SetLuaGoFinish", &L::SetLuaGoFinish)
        .Method("AsyncInstantiateGo", &L::AsyncInstantiateGo);
}

// The fields are bound directly to the members, so setting TargetPos or IsNeedDraw by name runs
// none of the steps in Search: the agent and the seeker are not enabled and no destination is
// given. The copied path, RenderPaths, is not exposed.
void HotelDrawRender::Reflect(Engine::TypeBuilder<HotelDrawRender>& type) {
    using D = HotelDrawRender;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("lineRenderer", &D::lineRenderer)
        .Field("seeker", &D::seeker)
        .Field("aiPath", &D::aiPath)
        .Field("TargetPos", &D::TargetPos)
        .Field("CalMinDistance", &D::CalMinDistance)
        .Field("DefaultY", &D::DefaultY)
        .Field("IsNeedDraw", &D::IsNeedDraw)
        .Field("AddOtherPoints", &D::AddOtherPoints)
        .Method("Reset", &D::Reset)
        .Method("Search", &D::Search)
        .Method("AddOtherRenderPoint", &D::AddOtherRenderPoint)
        .Method("CleanOtherRenderPoint", &D::CleanOtherRenderPoint);
}

// Setting Root by name lists nothing; only SetRenderRoot and AddTranform fill the list. A new mesh
// or material is picked up by the next draw, since OnRenderObject reads both each time.
void HotelCompDrawMeshInstanced::Reflect(Engine::TypeBuilder<HotelCompDrawMeshInstanced>& type) {
    using H = HotelCompDrawMeshInstanced;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("material", &H::material)
        .Field("mesh", &H::mesh)
        .Field("Root", &H::Root)
        .Method("AddTranform", &H::AddTranform)
        .Method("RemoveTranform", &H::RemoveTranform)
        .Method("SetRenderRoot", &H::SetRenderRoot);
}

// Reflect can name the private stateHashName because it is a static member of the class. The value
// matters beyond Play: a nonzero hash stored there is what OnEnable fades to.
void HotelAminator::Reflect(Engine::TypeBuilder<HotelAminator>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("animator", &HotelAminator::animator)
        .Private("stateHashName", &HotelAminator::stateHashName)
        .Method("Play", &HotelAminator::Play)
        .Method("CurrentAnimationIsFinish", &HotelAminator::CurrentAnimationIsFinish);
}

// Evaluate is the call to prefer over reading the curve, as it also covers an object without one.
void HotelAnimationCurve::Reflect(Engine::TypeBuilder<HotelAnimationCurve>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("curve", &HotelAnimationCurve::curve)
        .Method("Evaluate", &HotelAnimationCurve::Evaluate);
}

// The self-running scenery: templates set these, scripts see no members.
void HotelMeshMerge::Reflect(Engine::TypeBuilder<HotelMeshMerge>& type) {
    using M = HotelMeshMerge;
    // The three flags are public in C++, and Private here concerns only how they are registered.
    // The merged mesh and the methods to merge or restore are left out, so they are reached from
    // C++ alone. The flags should be in place before OnStart, which runs the first merge.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Private("combineInChildren", &M::combineInChildren)
        .Private("createMultiMaterialMesh", &M::createMultiMaterialMesh)
        .Private("destroyCombinedChildren", &M::destroyCombinedChildren);
}

// Both margins are read in OnEnable, so a change made later shows when the wall is next enabled.
void HotelWall::Reflect(Engine::TypeBuilder<HotelWall>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Private("AddWidth", &HotelWall::AddWidth)
        .Private("AddDepth", &HotelWall::AddDepth);
}

// The tag matters only while Target is empty; a target that is already set is used without any
// search.
void HotelLookAtTarget::Reflect(Engine::TypeBuilder<HotelLookAtTarget>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Private("Target", &HotelLookAtTarget::Target)
        .Private("targetTag", &HotelLookAtTarget::targetTag);
}

// All four values are read each time the object is enabled, not while the tween runs.
void HotelScaleAnimation::Reflect(Engine::TypeBuilder<HotelScaleAnimation>& type) {
    using S = HotelScaleAnimation;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Private("from", &S::from)
        .Private("to", &S::to)
        .Private("duration", &S::duration)
        .Private("type", &S::type);
}

// The graph is read once, in OnStart, so it has to be assigned before then.
void AStarLoader::Reflect(Engine::TypeBuilder<AStarLoader>& type) {
    type.Base<Engine::Behaviour>().Constructor<>().Private("graphData", &AStarLoader::graphData);
}

// The order is applied once, in OnCreate; changing it afterwards does not reach the text.
void HotelCompSdfTextSortingOrder::Reflect(Engine::TypeBuilder<HotelCompSdfTextSortingOrder>& type) {
    type.Base<Engine::Behaviour>().Constructor<>().Private("SortingOrder", &HotelCompSdfTextSortingOrder::SortingOrder);
}

}  // namespace GameFrameWork

// The using directive sits inside the function so that it does not spread to the rest of the
// translation unit.
void RegisterHotelTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // These strings are the keys the types are registered under. They carry a "Client." prefix
    // that the C++ namespace lacks, so they must be kept by hand when a class is renamed or moved.
    registry.Add<HotelTrigger>("Client.GameFrameWork.HotelTrigger");
    registry.Add<LuaHotelPlayerBehaviour>("Client.GameFrameWork.LuaHotelPlayerBehaviour");
    registry.Add<HotelCompLoader>("Client.GameFrameWork.HotelCompLoader");
    registry.Add<HotelDrawRender>("Client.GameFrameWork.HotelDrawRender");
    registry.Add<HotelCompDrawMeshInstanced>("Client.GameFrameWork.HotelCompDrawMeshInstanced");
    registry.Add<HotelAminator>("Client.GameFrameWork.HotelAminator");
    registry.Add<HotelAnimationCurve>("Client.GameFrameWork.HotelAnimationCurve");
    registry.Add<HotelMeshMerge>("Client.GameFrameWork.HotelMeshMerge");
    registry.Add<HotelWall>("Client.GameFrameWork.HotelWall");
    registry.Add<HotelLookAtTarget>("Client.GameFrameWork.HotelLookAtTarget");
    registry.Add<HotelScaleAnimation>("Client.GameFrameWork.HotelScaleAnimation");
    registry.Add<AStarLoader>("Client.GameFrameWork.AStarLoader");
    registry.Add<HotelCompSdfTextSortingOrder>("Client.GameFrameWork.HotelCompSdfTextSortingOrder");
}
