#pragma once

#include <map>
#include <vector>

#include "engine/graphics/lightmap_settings.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/vector4.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Where one renderer of a template sits in the template's own lightmaps.
struct OqamRendererInfo {
    static void Reflect(Engine::TypeBuilder<OqamRendererInfo>& type);

    Engine::Handle<Engine::Renderer> renderer;
    int lightmapIndex = 0;  ///< Into the template's own list.
    Engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};
};

/// A template's baked lightmaps merged into the scene array by texture identity when it is created: a lightmap
/// already in the array is shared, a new one is appended, and the template's renderers are re-pointed.
class OqamPrefabLightmapData final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<OqamPrefabLightmapData>& type);

    std::vector<OqamRendererInfo> m_RendererInfo;
    std::vector<Engine::Ref<Engine::Texture>> lightmapColor;

    /// Each record's renderer gets `map[record.lightmapIndex]` and its scale-offset; a record whose index is not in
    /// the map, or that has no renderer, is left alone.
    static void ApplyRendererInfo(const std::vector<OqamRendererInfo>& infos, const std::map<int, int>& map);

private:
    void OnCreate() override;
};

/// Where one mesh renderer of a template sits.
struct PrefabRendererInfo {
    static void Reflect(Engine::TypeBuilder<PrefabRendererInfo>& type);

    Engine::Handle<Engine::MeshRenderer> renderer;
    int lightmapIndex = 0;
    Engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};
};

/// A template's baked lightmaps appended to the scene array when it is created, its renderers' indices offset by
/// the entries before. Appends them again in any frame that finds the array empty; empties the array when
/// destroyed.
class PrefabLightmapData final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<PrefabLightmapData>& type);

    Engine::LightmapsMode m_LightmapsMode = Engine::LightmapsMode::NonDirectional;
    std::vector<PrefabRendererInfo> m_RendererInfo;
    std::vector<Engine::Ref<Engine::Texture>> m_Lightmaps;
    std::vector<Engine::Ref<Engine::Texture>> m_LightmapDirs;  ///< May be shorter than `m_Lightmaps`.
    std::vector<Engine::Ref<Engine::Texture>> m_ShadowMasks;   ///< May be shorter than `m_Lightmaps`.

    void Init();
    /// Record i's renderer gets index `record.lightmapIndex + offset`; a record without a renderer is logged and
    /// skipped.
    static void ApplyRendererInfo(const std::vector<PrefabRendererInfo>& infos, int offset);

private:
    void OnCreate() override { Init(); }
    void OnUpdate() override;
    void OnDestroy() override;
};

/// Gives the renderer on its object a stored lightmap placement once, then removes itself.
class MeshLightmapSetting final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MeshLightmapSetting>& type);

    int lightmapIndex = -1;
    Engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};

    void LoadSettings();

private:
    void OnCreate() override;
};

/// One renderer of a custom-lightmapped group and its placement in the lightmap.
struct MaterialLightmapInfo {
    static void Reflect(Engine::TypeBuilder<MaterialLightmapInfo>& type);

    Engine::Handle<Engine::MeshRenderer> renderer;
    Engine::Vector4 lightmapData{1, 1, 0, 0};  ///< Scale in xy, offset in zw, of the second uv set.
};

/// Feeds the custom-lightmap shader: each renderer's placement as "_LightmapUV" in its property block, and the
/// lightmap as "_CustomLightmap" on its shared material (so every renderer of that material sees it).
class SettingMaterialLightmapData final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SettingMaterialLightmapData>& type);

    std::vector<MaterialLightmapInfo> m_RendererInfo;
    Engine::Ref<Engine::Texture> m_LightMaps;

    /// `SettingMaterial` when there are records and a lightmap.
    void Init();
    void SettingMaterial();

private:
    void OnEnable() override { Init(); }
    void OnDisable() override { _block = nullptr; }

    Engine::Ref<Engine::MaterialPropertyBlock> _block;
};

}  // namespace GameFrameWork

namespace Core::Utils::Extension {

/// A marker with no behaviour.
class MeshRendererExtend final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MeshRendererExtend>& type);
};

}  // namespace Core::Utils::Extension
