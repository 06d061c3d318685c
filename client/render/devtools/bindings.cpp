/*
 * Describes the development tool types to the reflection system and registers them. Each Reflect
 * function maps name strings to members of its class, and RegisterDevToolTypes adds the types
 * under their full "Client.GameFrameWork." names. The strings are separate from the C++
 * identifiers, so renaming a member in C++ leaves its reflected name as it was, while changing a
 * string changes what users of the reflected type must ask for.
 */
#include "client/render/devtools/devtools_types.h"
#include "client/render/devtools/draw_mesh_bounds.h"
#include "client/render/devtools/orvel_probes_script.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

// OnCreate and OnUpdate are not listed, so reflection offers Reset and the drawing method but not
// the per-frame refresh of `renderers`. TestPlanesAABB is listed as static because it works on its
// arguments alone and needs no component.
void DrawMeshBounds::Reflect(Engine::TypeBuilder<DrawMeshBounds>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("cam", &DrawMeshBounds::cam)
        .Field("renderers", &DrawMeshBounds::renderers)
        .Field("drawExtents", &DrawMeshBounds::drawExtents)
        .Field("insideColor", &DrawMeshBounds::insideColor)
        .Field("outsideColor", &DrawMeshBounds::outsideColor)
        .Static("TestPlanesAABB", &DrawMeshBounds::TestPlanesAABB)
        .Method("Reset", &DrawMeshBounds::Reset)
        .Method("OnDrawGizmos", &DrawMeshBounds::OnDrawGizmos);
}

// Both inputs of the drawing method, the colour and the positions, are plain fields, so a change
// to them shows the next time the gizmo is drawn.
void OrvelGizmos::Reflect(Engine::TypeBuilder<OrvelGizmos>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("color", &OrvelGizmos::color)
        .Field("Positions", &OrvelGizmos::Positions)
        .Method("OnDrawGizmosSelected", &OrvelGizmos::OnDrawGizmosSelected);
}

// No constructor is listed, unlike the other types here: the way to a logger is the static Logger
// property, which keeps all callers on the one shared instance.
void OrvelLogger::Reflect(Engine::TypeBuilder<OrvelLogger>& type) {
    type.Base<Engine::Object>()
        .StaticProperty("Logger", &OrvelLogger::Logger)
        .Method("Log", &OrvelLogger::Log)
        .Method("LogWarning", &OrvelLogger::LogWarning)
        .Method("LogError", &OrvelLogger::LogError);
}

// Has no base, since PlaceInfo is a plain struct and not an engine object. OrvelProbesScript holds
// two of them by value, LPInfo and EPInfo, so a setting added to the struct must be listed once
// here to be reachable for both.
void PlaceInfo::Reflect(Engine::TypeBuilder<PlaceInfo>& type) {
    type.Constructor<>()
        .Field("ProbesDims", &PlaceInfo::ProbesDims)
        .Field("ProbeCount", &PlaceInfo::ProbeCount)
        .Field("StratifiedProbesDims", &PlaceInfo::StratifiedProbesDims)
        .Field("PoissonProbeCount", &PlaceInfo::PoissonProbeCount)
        .Field("horizontalSpacing", &PlaceInfo::horizontalSpacing)
        .Field("verticalSpacing", &PlaceInfo::verticalSpacing)
        .Field("offsetFromFloor", &PlaceInfo::offsetFromFloor)
        .Field("numberOfLayers", &PlaceInfo::numberOfLayers)
        .Field("fillVolume", &PlaceInfo::fillVolume)
        .Field("followFloor", &PlaceInfo::followFloor)
        .Field("discardInsideGeometry", &PlaceInfo::discardInsideGeometry)
        .Field("drawDebug", &PlaceInfo::drawDebug);
}

// The two bounds are properties with a getter and no setter: they change through
// UpdateLPSceneVolume, UpdateEPSceneVolume and Reset, and hold default bounds until one of the
// updates succeeds. LightProbeGroup is a property for another reason, as reading it may first look
// the component up. The private handles to the previous volumes are not listed.
void OrvelProbesScript::Reflect(Engine::TypeBuilder<OrvelProbesScript>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("sceneVolumeLP", &OrvelProbesScript::sceneVolumeLP)
        .Field("sceneVolumeEP", &OrvelProbesScript::sceneVolumeEP)
        .Field("LightProbesPlaceTypeIndex", &OrvelProbesScript::LightProbesPlaceTypeIndex)
        .Field("EvaluationPositionsPlaceTypeIndex", &OrvelProbesScript::EvaluationPositionsPlaceTypeIndex)
        .Field("LPInfo", &OrvelProbesScript::LPInfo)
        .Field("EPInfo", &OrvelProbesScript::EPInfo)
        .Field("removedLPListPositions", &OrvelProbesScript::removedLPListPositions)
        .Field("decimatedLPListPositions", &OrvelProbesScript::decimatedLPListPositions)
        .Field("removedLPListSH", &OrvelProbesScript::removedLPListSH)
        .Field("isShowLPsEnabled", &OrvelProbesScript::isShowLPsEnabled)
        .Field("editorResetCallBack", &OrvelProbesScript::editorResetCallBack)
        .Field("EPMaterial", &OrvelProbesScript::EPMaterial)
        .Field("LPMaterial", &OrvelProbesScript::LPMaterial)
        .Property("SceneVolumeLPBounds", &OrvelProbesScript::SceneVolumeLPBounds)
        .Property("SceneVolumeEPBounds", &OrvelProbesScript::SceneVolumeEPBounds)
        .Property("LightProbeGroup", &OrvelProbesScript::LightProbeGroup)
        .Method("AutoSetProbesDims", &OrvelProbesScript::AutoSetProbesDims)
        .Method("populateGUI_LoadDebugVolumes", &OrvelProbesScript::populateGUI_LoadDebugVolumes)
        .Method("UpdateLPSceneVolume", &OrvelProbesScript::UpdateLPSceneVolume)
        .Method("UpdateEPSceneVolume", &OrvelProbesScript::UpdateEPSceneVolume)
        .Static("CheckRenderer", &OrvelProbesScript::CheckRenderer)
        .Method("DestroyEvaluationPoints", &OrvelProbesScript::DestroyEvaluationPoints)
        .Method("RemoveOldLightProbes", &OrvelProbesScript::RemoveOldLightProbes)
        .Method("Reset", &OrvelProbesScript::Reset);
}

}  // namespace GameFrameWork

// Stands outside the namespace, as its header declares it, hence the using directive in the body.
void RegisterDevToolTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<DrawMeshBounds>("Client.GameFrameWork.DrawMeshBounds");
    registry.Add<OrvelGizmos>("Client.GameFrameWork.OrvelGizmos");
    registry.Add<OrvelLogger>("Client.GameFrameWork.OrvelLogger");
    registry.Add<PlaceInfo>("Client.GameFrameWork.PlaceInfo");
    registry.Add<OrvelProbesScript>("Client.GameFrameWork.OrvelProbesScript");
}
