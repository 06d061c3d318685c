/*
 * Gathers the registration of the render types in one call. RegisterRenderTypes adds the two
 * behaviours described here and then hands the same registry to the register function of each
 * render area.
 */
#include "client/render/bakedmesh/bakedmesh_types.h"
#include "client/render/crowd/crowd_types.h"
#include "client/render/cutscene/custom_media_player_ctrl.h"
#include "client/render/cutscene/cutscene_types.h"
#include "client/render/devtools/devtools_types.h"
#include "client/render/effects/effects_types.h"
#include "client/render/fog/fog_types.h"
#include "client/render/gpuskin/gpuskin_types.h"
#include "client/render/light2d/light2d_types.h"
#include "client/render/lighting/extend_asset_behaviour.h"
#include "client/render/lighting/lighting_types.h"
#include "client/render/lightmaps/lightmaps_types.h"
#include "client/render/mesh/mesh_types.h"
#include "client/render/render_types.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

void ExtendAssetBehaviour::Reflect(Engine::TypeBuilder<ExtendAssetBehaviour>& type) {
    // `instance` is registered with a getter and a setter, so it can be replaced through
    // reflection as well as read. `Clear` is static and needs no object, unlike `Init` and
    // `GetShader`.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .StaticProperty("instance", &ExtendAssetBehaviour::instance, &ExtendAssetBehaviour::SetInstance)
        .Field("rtpcControls", &ExtendAssetBehaviour::rtpcControls)
        .Field("assetList", &ExtendAssetBehaviour::assetList)
        .Method("Init", &ExtendAssetBehaviour::Init)
        .Static("Clear", &ExtendAssetBehaviour::Clear)
        .Method("GetShader", &ExtendAssetBehaviour::GetShader);
}

void EditorShaderFixer::Reflect(Engine::TypeBuilder<EditorShaderFixer>& type) {
    // Only the base and the constructor are described, so the type can be created by name but
    // shows no members of its own.
    type.Base<Engine::Behaviour>().Constructor<>();
}

}  // namespace GameFrameWork

void RegisterRenderTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::ExtendAssetBehaviour>("Client.GameFrameWork.ExtendAssetBehaviour");
    registry.Add<GameFrameWork::EditorShaderFixer>("Client.GameFrameWork.EditorShaderFixer");
    GameFrameWork::RegisterMediaRelayTypes(registry);
    RegisterGpuSkinTypes(registry);
    RegisterCrowdTypes(registry);
    // The player derives from ThreadBehavior, whose type must be in the registry by the time this
    // line runs; keep that in mind when moving it.
    RegisterBakedMeshTypes(registry);
    RegisterEffectTypes(registry);
    RegisterMeshTypes(registry);
    RegisterLight2DTypes(registry);
    RegisterFogTypes(registry);
    RegisterLightingTypes(registry);
    RegisterCutsceneTypes(registry);
    RegisterLightmapTypes(registry);
    RegisterDevToolTypes(registry);
}
