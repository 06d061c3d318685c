/*
 * Connects the fog plane in the scene with the shared CityFogSystem. Creation starts the system,
 * sizes the plane and assigns texels to areas; each frame advances the fade; a hook on the plane's
 * renderer copies the current texture and blend factor into the material before drawing. The
 * buffers have to exist before LoadFogInfo runs, and texels have to be assigned before an area can
 * be opened.
 */
#include "client/render/fog/city_fog_render.h"

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "engine/base/files.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

constexpr float planeMeshSize = 20;  // World units across the fog plane's mesh at scale 1.

// The fog's alpha is what remains after mixing the two states: at _BlendFactor 0.25 a newly opened
// texel (r 0, g 1) gives open 0.75 and keeps a quarter of the alpha. Until a texture is set, the
// black default reads as closed everywhere.
constexpr std::string_view fogSource = R"(#pragma shader "OqamShader/CityFog"
#pragma queue Transparent
#pragma property _MainFogTex 2D black
#pragma property _BlendFactor Float 0
#pragma property _FogColor Color 0.85 0.88 0.92 1
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/textured.glsl"
#ifdef VERTEX
void main() { PassTextured(vec4(1.0, 1.0, 0.0, 0.0)); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainFogTex;
uniform float _BlendFactor;
uniform vec4 _FogColor;
void main() {
    vec2 state = texture(_MainFogTex, v_uv).rg;  // r: open before the change, g: open now.
    float open = mix(state.g, state.r, clamp(_BlendFactor, 0.0, 1.0));
    fragColor = vec4(_FogColor.rgb, _FogColor.a * (1.0 - open));
}
#endif
)";

}  // namespace

void CityFogRender::AddShaderSource() { Engine::Shader::AddSource(shaderName, "fog/city_fog.glsl", fogSource); }

void CityFogRender::OnCreate() {
    CityFogSystem* system = CityFogSystem::Instance();
    system->Startup();
    // InitPoly, at the end of this call, returns at once when there are no buffers, so Startup
    // must come first.
    LoadFogInfo(worldSize);
    if (_callback) {
        _callback();
    } else {
        system->OpenFog(1);
        RenderObject();
    }
}

void CityFogRender::OnUpdate() { CityFogSystem::Instance()->Update(); }

void CityFogRender::OnDestroy() { CityFogSystem::Instance()->Dispose(); }

void CityFogRender::LoadFogInfo(float size) {
    CityFogSystem* system = CityFogSystem::Instance();
    auto* renderer = object()->GetComponentInChildren<Engine::MeshRenderer>(true);
    if (renderer) {
        // RenderObject writes to this shared material, so whatever else is drawn with it sees the
        // same fog values.
        _mat = renderer->sharedMaterial();
        // LoadFogInfo can run again; remembering the renderer keeps it from getting a second hook.
        if (_hooked != renderer) {
            _hooked = renderer;
            // The hook may outlive this component, so it holds a handle and does nothing once that
            // yields null.
            renderer->onWillRender.push_back([self = Engine::Handle<CityFogRender>(this)](Engine::Renderer&) {
                if (CityFogRender* fog = self.get(); fog && CityFogSystem::Instance()->canRender) fog->RenderObject();
            });
        }
    }
    system->worldSize = size;
    system->blurSize = blurSize;
    // The plane's height in world units; a plane higher than wide keeps its true proportion.
    const Engine::Vector2Int texels = system->textureSize;
    const float height = texels.x > 0 ? size * float(texels.y) / float(texels.x) : size;
    // With size 102.4 and 100 × 100 texels the centre is (51.2, -51.2, -10) and the scale 102.4 /
    // 20 = 5.12. InitPoly derives its rows from center, so center has to be set before that call.
    system->center = Engine::Vector3(size * 0.5f, -height * 0.5f, -10);
    transform()->SetLocalPosition(system->center);
    transform()->SetLocalScale(Engine::Vector3(size / planeMeshSize, size / planeMeshSize, 1));
    system->InitPoly(polyAreas->items);
}

bool CityFogRender::LoadPolyAreasFromJson(const std::string& path) {
    try {
        const nlohmann::json file = nlohmann::json::parse(Engine::Files::ReadText(path));
        // Filled apart from polyAreas, so that an error halfway through the file leaves the
        // current areas untouched.
        PolyAreaList read;
        for (const nlohmann::json& entry : file.at("list")) {
            PolyArea area;
            for (const nlohmann::json& point : entry.at("vertexs"))
                area.vertexs.emplace_back(point.at("x").get<float>(), point.at("y").get<float>());
            area.areaId = entry.at("areaId").get<int>();
            // drawColor may be missing and then stays white, but a colour that is present needs
            // all four parts.
            if (const auto color = entry.find("drawColor"); color != entry.end())
                area.drawColor = Engine::Color(color->at("r").get<float>(), color->at("g").get<float>(),
                                               color->at("b").get<float>(), color->at("a").get<float>());
            read.list.push_back(std::move(area));
        }
        // Only the list changes; which texels belong to which area stays as InitPoly last left it.
        polyAreas->items = std::move(read.list);
        Engine::Console::Log("导入成功！导入了" + std::to_string(polyAreas->items.size()) + "个区域");
        return true;
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("json格式错误：") + error.what());
        return false;
    }
}

void CityFogRender::UpdateFogBlur() {
    CityFogSystem* system = CityFogSystem::Instance();
    system->blurSize = blurSize;
    system->UpdateTexture();
}

void CityFogRender::RenderObject() {
    CityFogSystem* system = CityFogSystem::Instance();
    if (!_mat || !system->Texture()) return;
    _mat->SetTexture("_MainFogTex", system->Texture());
    _mat->SetFloat("_BlendFactor", system->blendFactor);
}

}  // namespace GameFrameWork
