/*
 * Describes the fog classes to the reflection registry, so that scripts can reach them by name.
 * The Reflect functions list on a TypeBuilder the members that are open to scripts;
 * RegisterFogTypes then adds the four types under their public names and hands over the fog
 * shader's source. A member that is not listed here stays closed to scripts even when it is public
 * in C++.
 */
#include "client/render/fog/city_fog_render.h"
#include "client/render/fog/city_fog_system.h"
#include "client/render/fog/fog_types.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

void PolyArea::Reflect(Engine::TypeBuilder<PolyArea>& type) {
    type.Constructor<>()
        .Field("vertexs", &PolyArea::vertexs)
        .Field("areaId", &PolyArea::areaId)
        .Field("drawColor", &PolyArea::drawColor);
}

void PolyAreaList::Reflect(Engine::TypeBuilder<PolyAreaList>& type) {
    type.Constructor<>().Field("list", &PolyAreaList::list);
}

void CityFogSystem::Reflect(Engine::TypeBuilder<CityFogSystem>& type) {
    type.StaticProperty("Instance", [] { return CityFogSystem::Instance(); })
        .Field("textureSize", &CityFogSystem::textureSize)
        .Field("worldSize", &CityFogSystem::worldSize)
        .Field("blurSize", &CityFogSystem::blurSize)
        .Field("center", &CityFogSystem::center)
        .Field("blendFactor", &CityFogSystem::blendFactor)
        .Field("textureBlendTime", &CityFogSystem::textureBlendTime)
        .Field("updateFrequencey", &CityFogSystem::updateFrequencey)
        .Field("canRender", &CityFogSystem::canRender)
        .Property("Texture", &CityFogSystem::Texture)
        .Property("worldToTex", &CityFogSystem::worldToTex)
        .Method("Startup", &CityFogSystem::Startup)
        .Method("Dispose", &CityFogSystem::Dispose)
        .Method("Update", &CityFogSystem::Update)
        .Method("UpdateTexture", &CityFogSystem::UpdateTexture)
        .Method("IsExplored", &CityFogSystem::IsExplored)
        .Method("InitPoly", &CityFogSystem::InitPoly)
        .Method("InitOpenedFog", &CityFogSystem::InitOpenedFog)
        .Method("OpenFog", static_cast<void (CityFogSystem::*)(int)>(&CityFogSystem::OpenFog))
        .Method("OpenFog", static_cast<void (CityFogSystem::*)(const std::vector<int>&)>(&CityFogSystem::OpenFog))
        .Method("CloseFog", &CityFogSystem::CloseFog);
}

// Unlike the system, this is a component that can be constructed. Writing blurSize here has no
// effect until UpdateFogBlur or LoadFogInfo copies it to the system.
void CityFogRender::Reflect(Engine::TypeBuilder<CityFogRender>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("worldSize", &CityFogRender::worldSize)
        .Field("blurSize", &CityFogRender::blurSize)
        .Field("polyAreas", &CityFogRender::polyAreas)
        .Method("SetAwakeCall", &CityFogRender::SetAwakeCall)
        .Method("LoadFogInfo", &CityFogRender::LoadFogInfo)
        .Method("UpdateFogBlur", &CityFogRender::UpdateFogBlur)
        .Method("RenderObject", &CityFogRender::RenderObject)
        .Method("OpenFog", static_cast<void (CityFogRender::*)(int)>(&CityFogRender::OpenFog))
        .Method("OpenFog", static_cast<void (CityFogRender::*)(const std::vector<int>&)>(&CityFogRender::OpenFog));
}

}  // namespace GameFrameWork

void RegisterFogTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<PolyArea>("Client.GameFrameWork.PolyArea");
    registry.Add<PolyAreaList>("Client.GameFrameWork.PolyAreaList");
    registry.Add<CityFogSystem>("Client.GameFrameWork.CityFogSystem");
    registry.Add<CityFogRender>("Client.GameFrameWork.CityFogRender");
    // Material files name the fog shader; nothing compiles until it is found.
    CityFogRender::AddShaderSource();
}
