#pragma once

#include <vector>

#include "client/render/fog/city_fog_system.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// The fog plane over the city. When created it starts the fog system, places and scales its object from
/// `worldSize` (a plane mesh 20 units wide is assumed), hands its areas over and opens area 1, or runs the awake call
/// instead. Each frame it runs the fade; while the system asks for it, the material of the first mesh renderer on or
/// under it receives "_MainFogTex" and "_BlendFactor" just before the plane is drawn. Destroying it disposes of the
/// fog state.
///
/// The shader "OqamShader/CityFog" shows fog ("_FogColor") where the texture's state says closed: the red channel
/// while "_BlendFactor" is 1, the green one once it is 0, blended in between.
class CityFogRender final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CityFogRender>& type);

    static constexpr std::string_view shaderName = "OqamShader/CityFog";
    /// Lets `Engine::Shader::Find` compile the fog shader by name.
    static void AddShaderSource();

    float worldSize = 102.4f;
    int blurSize = 3;
    Engine::Ref<Engine::List<PolyArea>> polyAreas = Engine::MakeRef<Engine::List<PolyArea>>();

    /// Run at creation in place of opening area 1.
    void SetAwakeCall(Engine::Delegate<void()> action) { _callback = std::move(action); }
    /// Places the plane for a world of `worldSize` units and assigns the texels to `polyAreas`.
    void LoadFogInfo(float worldSize);
    /// Hands `blurSize` to the system and blurs again.
    void UpdateFogBlur();
    /// Gives the material the texture and blend factor.
    void RenderObject();
    void OpenFog(int area) { CityFogSystem::Instance()->OpenFog(area); }
    void OpenFog(const std::vector<int>& areas) { CityFogSystem::Instance()->OpenFog(areas); }

    /// A tool operation, not open to scripts: replaces `polyAreas` by the areas of a polygon file (see
    /// `PolyAreaList`) and logs how many came; a file that cannot be read or parsed is logged and leaves them as
    /// they were. False then.
    bool LoadPolyAreasFromJson(const std::string& path);

    Engine::Material* mat() const { return _mat.get(); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Material> _mat;
    Engine::Delegate<void()> _callback;
    Engine::Handle<Engine::Renderer> _hooked;
};

}  // namespace GameFrameWork
