#pragma once

#include "client/ui/toolkit/widget_panel.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/component.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SdfSceneText;
}

/// Puts the renderers below its object (models, particles, meshes) into the draw order of the widget panel above
/// it, at the widget depth `depth`: the panel places it before one of its draw calls and gives it a queue between
/// theirs. Before the content is rendered the component pushes the panel's clip region (or clip texture), and the
/// panel's alpha with `isUpdatePanelAlpha`, into its materials.
///
/// The materials are per-panel copies named with "(Instance)"; with `isCacheCombind` one copy per (panel, depth,
/// source material) is shared through a global pool, so that content at one depth of one panel keeps batching.
///
/// Content shaders read, per clip index i of 0 and 1, `_ClipRangeI` = (centre x, centre y, half width, half
/// height) in viewport units (0..1 from the bottom left) and `_ClipArgsI` = (sharpness x, sharpness y, sin a, cos a),
/// a being the negated angle of the clip; keywords "SCROLL_VIEW_1" or "SCROLL_VIEW_2" say how many regions apply,
/// "TEXTURE_CLIP" that `_ClipTex` masks region 0 instead; `_PanelAlpha` scales the alpha. The built-in shader
/// "UI/Panel Content" does so for vertex-coloured meshes.
class RenderQueueManage : public Engine::Behaviour, public WidgetQueueClient {
public:
    static void Reflect(Engine::TypeBuilder<RenderQueueManage>& type);

    /// The tag of the camera that draws the UI (a scene contract).
    static constexpr const char* uiCameraTag = "UICamera";

    bool isUpdatePanelAlpha = false;
    /// Found by walking up from the component's object when empty.
    Engine::Handle<WidgetPanel> panel;
    int depth = 0;
    /// The index of the panel draw call the content comes before; written by the panel.
    int drawCallID = 0;
    bool isCacheCombind = true;
    /// The highest clip index applied since the last collection; keywords are rewritten when it grows.
    int scrollIndex = -1;
    Engine::Handle<Engine::Camera> uiCamera;

    /// Shader property ids of the two clip regions, the clip texture and the panel alpha.
    static std::array<int, 2> _ClipRange, _ClipArgs;
    static int _ClipTexture, _PanelAlpha;
    /// Fills the property ids once.
    static void InitStatic();
    /// Shared copies by "panel id_depth_source material id".
    static std::map<std::string, Engine::Ref<Engine::Material>>& _matGlobalPool();

    /// Finds the panel when empty, registers with it again, and collects the materials when none are held yet.
    void RefreshPanel();
    /// Collects the materials of every renderer below the object again (inactive ones included).
    void refreshRenderQueue();
    /// Sets the render queue of every held material; called by the panel.
    void FillDrawCall(int renderQueue) override;
    /// Replaces the held materials.
    void SetRenderMaterials(const std::vector<Engine::Material*>& materials);
    /// Makes (or takes from the pool) the copies of one renderer's materials and puts them on it.
    virtual std::vector<Engine::Material*> GetMaterials(Engine::Renderer* renderer);
    /// The copy of a distance-field text's font material, made the text's own; null without one.
    virtual Engine::Material* GetSdfTextMaterials(Engine::SdfSceneText& text);
    /// Pushes the panel's clip state and alpha into every held material, or into `only`.
    void UpdateClip(WidgetPanel* clipPanel, Engine::Material* only);
    /// Writes clip region `index` (0 or 1) into `material`; see the class comment for the units.
    void SetClipping(Engine::Material* material, int index, Engine::Vector2 centre, Engine::Vector2 halfSize,
                     Engine::Vector2 sharpness, float angle);

    /// The held materials; none before creation and after destruction.
    const std::optional<std::vector<Engine::Ref<Engine::Material>>>& listMaterial() const { return _listMaterial; }

    // WidgetQueueClient.
    int queueDepth() const override { return depth; }
    void SetDrawCallID(int index) override { drawCallID = index; }

    /// The message of a panel rotated about x or y.
    static constexpr const char* rotatedPanelWarning =
        "Panel can only be clipped properly if X and Y rotation is left at 0";

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Hook(Engine::Renderer& renderer);
    void BeforeRender();
    std::string PoolKey(const Engine::Material& source) const;

    std::optional<std::vector<Engine::Ref<Engine::Material>>> _listMaterial;
    std::vector<Engine::Handle<Engine::Renderer>> _hooked;
    int _clipFrame = -1;
    static std::vector<std::string> _deleteList;
};
