/*
 * Gives the renderers under a panel their own material copies, so that draw order, clipping and
 * fading can be set without changing the source materials. RefreshPanel finds the panel and
 * registers with it; refreshRenderQueue swaps the materials, lists them and hooks the renderers.
 * When a hooked renderer is about to draw, BeforeRender passes the panel's alpha and clip regions
 * to the listed materials, once per frame. With caching on, copies come from a static pool shared
 * by all managers, so managers with the same panel and depth share them.
 */
#include "client/ui/render_queue/render_queue_manage.h"

#include "engine/base/console.h"
#include "engine/graphics/sdf_text.h"
#include "engine/graphics/shader.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

#include <algorithm>

using namespace Engine;

std::array<int, 2> RenderQueueManage::_ClipRange{};
std::array<int, 2> RenderQueueManage::_ClipArgs{};
int RenderQueueManage::_ClipTexture = 0;
int RenderQueueManage::_PanelAlpha = 0;
std::vector<std::string> RenderQueueManage::_deleteList;

namespace {
// The mark in the name is how a copy is told from a source material: a copy of "Wood" is called
// "Wood(Instance)". Renaming a copy without it would make the pooled path copy it again.
constexpr std::string_view instanceMark = "(Instance)";
// As a sharpness this makes the fade one thousandth of the half size wide, in effect a hard edge.
constexpr float noSoftness = 1000;
constexpr float degreesToRadians = 0.017453292f;
constexpr float rotationTolerance = 0.001f;
// Has to match the size of the id arrays and the two regions that the shader declares.
constexpr int clipLevels = 2;

bool IsInstance(const Material& material) { return material.name.find(instanceMark) != std::string::npos; }

Ref<Material> CopyOf(const Material& source) {
    auto copy = MakeRef<Material>(source);
    copy->name = source.name + std::string(instanceMark);
    return copy;
}

// Brings an angle difference into -180..180 by the shorter way round: 340 becomes -20 and -350
// becomes 10.
float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}
}  // namespace

void RenderQueueManage::InitStatic() {
    static bool ranges = false, args = false;
    // These ids are fetched once, so values set later through reflection survive another
    // InitStatic; the two ids below are fetched again on each call.
    if (!ranges) ranges = true, _ClipRange = {Shader::PropertyToID("_ClipRange0"), Shader::PropertyToID("_ClipRange1")};
    if (!args) args = true, _ClipArgs = {Shader::PropertyToID("_ClipArgs0"), Shader::PropertyToID("_ClipArgs1")};
    _ClipTexture = Shader::PropertyToID("_ClipTex");
    _PanelAlpha = Shader::PropertyToID("_PanelAlpha");
}

std::map<std::string, Ref<Material>>& RenderQueueManage::_matGlobalPool() {
    static std::map<std::string, Ref<Material>> pool;
    return pool;
}

void RenderQueueManage::OnCreate() {
    InitStatic();
    if (SceneObject* tagged = SceneObject::FindWithTag(uiCameraTag)) uiCamera = tagged->GetComponent<Camera>();
    // RefreshPanel fills the list only if it exists and is empty, so it has to be made first.
    _listMaterial.emplace();
    RefreshPanel();
}

void RenderQueueManage::OnDestroy() {
    if (WidgetPanel* own = panel.get()) {
        own->removeRenderQueueManage(this);
        // Pool keys begin with the panel's id, as in "42_3_17". The whole part before the first
        // underscore is compared, so panel 4 does not match panel 42.
        const std::string prefix = std::to_string(own->GetInstanceID());
        _deleteList.clear();
        // Keys are gathered first because erasing an entry inside this loop would invalidate its
        // iterator.
        for (const auto& [key, material] : _matGlobalPool())
            if (key.substr(0, key.find('_')) == prefix) _deleteList.push_back(key);
        // Removes the panel's copies at every depth, including those other managers put there.
        // Their lists still hold references, but their next lookup makes new copies.
        for (const std::string& key : _deleteList) _matGlobalPool().erase(key);
        _deleteList.clear();
    }
    panel = nullptr;
    _listMaterial.reset();
}

void RenderQueueManage::RefreshPanel() {
    // A panel that is already set is kept, so after moving to another panel the field must be
    // cleared for a new search.
    if (!panel) panel = WidgetPanel::Find(transform());
    if (WidgetPanel* own = panel.get()) {
        own->removeRenderQueueManage(this);
        own->addRenderQueueManage(this);
    }
    // A filled list is left alone; after renderers change, refreshRenderQueue has to be called
    // directly.
    if (_listMaterial && _listMaterial->empty()) refreshRenderQueue();
}

void RenderQueueManage::refreshRenderQueue() {
    // The materials listed next may not have their clip keywords yet. At -1, the next SetClipping
    // with index 0 counts as a new level and sets them.
    scrollIndex = -1;
    if (!_listMaterial) _listMaterial.emplace();
    _listMaterial->clear();
    if (!panel) return;
    for (Renderer* renderer : object()->GetComponentsInChildren<Renderer>(true)) {
        renderer->SetSortingOrder(0);
        // Distance-field text draws every sub-mesh with its font material, so that is the one to copy.
        if (auto* text = dynamic_cast<SdfSceneText*>(renderer)) {
            if (Material* material = GetSdfTextMaterials(*text)) _listMaterial->emplace_back(material);
        } else {
            for (Material* material : GetMaterials(renderer)) _listMaterial->emplace_back(material);
        }
        Hook(*renderer);
    }
}

// Depth is part of the key because FillDrawCall writes the queue into the copy: two depths sharing
// one copy would overwrite each other's queue. Panel 42, depth 3 and source 17 give "42_3_17";
// without a panel the first part is 0.
std::string RenderQueueManage::PoolKey(const Material& source) const {
    const int panelId = panel ? panel->GetInstanceID() : 0;
    return std::to_string(panelId) + "_" + std::to_string(depth) + "_" + std::to_string(source.GetInstanceID());
}

std::vector<Material*> RenderQueueManage::GetMaterials(Renderer* renderer) {
    std::vector<Material*> result;
    std::vector<Ref<Material>> made;  // Fresh copies, held until the renderer holds them.
    if (!renderer) return result;
    for (Material* source : renderer->sharedMaterials()) {
        if (!source) {
            // Empty slots stay in place so that the later materials keep their index on the
            // renderer.
            result.push_back(nullptr);
            continue;
        }
        if (!isCacheCombind) {
            made.push_back(CopyOf(*source));
            result.push_back(made.back().get());
            continue;
        }
        // Already a copy from an earlier refresh. Pooling it under its own id would make a copy of
        // the copy.
        if (IsInstance(*source)) {
            result.push_back(source);
            continue;
        }
        // Inserts an empty entry on a first lookup, which the next line fills; being a reference,
        // it updates the pool itself.
        Ref<Material>& pooled = _matGlobalPool()[PoolKey(*source)];
        if (!pooled) pooled = CopyOf(*source);
        result.push_back(pooled.get());
    }
    renderer->SetSharedMaterials(result);
    return renderer->sharedMaterials();
}

Material* RenderQueueManage::GetSdfTextMaterials(SdfSceneText& text) {
    Material* source = text.fontSharedMaterial();
    if (!source) return nullptr;
    // Holds a new copy until the text has taken it over.
    Ref<Material> result;
    if (!isCacheCombind) {
        result = CopyOf(*source);
    } else if (IsInstance(*source)) {
        result = source;
    } else {
        Ref<Material>& pooled = _matGlobalPool()[PoolKey(*source)];
        if (!pooled) pooled = CopyOf(*source);
        result = pooled;
    }
    text.SetFontSharedMaterial(result.get());
    return text.fontSharedMaterial();
}

// Replaces the list without touching any renderer. Null entries are kept; FillDrawCall and the
// clip update skip them.
void RenderQueueManage::SetRenderMaterials(const std::vector<Material*>& materials) {
    if (!_listMaterial) _listMaterial.emplace();
    _listMaterial->clear();
    for (Material* material : materials) _listMaterial->emplace_back(material);
}

void RenderQueueManage::FillDrawCall(int renderQueue) {
    if (!_listMaterial) return;
    for (const Ref<Material>& material : *_listMaterial)
        if (material) material->SetRenderQueue(renderQueue);
}

void RenderQueueManage::Hook(Renderer& renderer) {
    // A refresh visits the same renderers again; without this check each refresh would add another
    // callback to them.
    for (const Handle<Renderer>& hooked : _hooked)
        if (hooked == &renderer) return;
    std::erase_if(_hooked, [](const Handle<Renderer>& hooked) { return !hooked; });
    _hooked.emplace_back(&renderer);
    // The callback is stored in the renderer and may outlive this manager, so it holds a handle
    // that turns null instead of a plain pointer.
    Handle<RenderQueueManage> self(this);
    renderer.onWillRender.push_back([self](Renderer&) {
        if (RenderQueueManage* manager = self.get()) manager->BeforeRender();
    });
}

void RenderQueueManage::BeforeRender() {
    // Every renderer below asks; the clip state is the same for all of them within a frame.
    const int frame = Time::frameCount();
    if (_clipFrame == frame) return;
    _clipFrame = frame;
    if (panel && _listMaterial) UpdateClip(panel.get(), nullptr);
}

// With `only` set, the clip vectors go to that material alone, while the alpha and the keywords
// still go to the whole list.
void RenderQueueManage::UpdateClip(WidgetPanel* clipPanel, Material* only) {
    if (!clipPanel || !_listMaterial) return;
    if (isUpdatePanelAlpha)
        for (const Ref<Material>& material : *_listMaterial)
            if (material) material->SetFloat(_PanelAlpha, clipPanel->finalAlpha());
    Camera* camera = uiCamera ? uiCamera.get() : clipPanel->anchorCamera();
    // Without a camera the regions cannot be projected. The alpha is already written by now, and
    // the clip values stay as they were.
    if (!camera) return;
    auto apply = [&](int index, Vector2 centre, Vector2 half, Vector2 sharpness, float angle) {
        if (only) {
            SetClipping(only, index, centre, half, sharpness, angle);
            return;
        }
        const std::vector<Ref<Material>> materials = *_listMaterial;
        for (const Ref<Material>& material : materials)
            SetClipping(material.get(), index, centre, half, sharpness, angle);
    };
    // Works from two opposite corners in viewport units: (0.2, 0.3) and (0.8, 0.7) give half size
    // (0.3, 0.2) and centre (0.5, 0.5).
    auto region = [&](WidgetPanel& clipping, Vector2& centre, Vector2& half) {
        const std::array<Vector3, 4> corners = clipping.worldCorners();
        const Vector3 c0 = camera->WorldToViewportPoint(corners[0]);
        const Vector3 c2 = camera->WorldToViewportPoint(corners[2]);
        half = Vector2{(c2.x - c0.x) * 0.5f, (c2.y - c0.y) * 0.5f};
        centre = Vector2{c0.x + half.x, c0.y + half.y};
    };
    if (clipPanel->clipping() == WidgetPanel::Clipping::TextureMask && clipPanel->clipTexture) {
        Vector2 centre, half;
        region(*clipPanel, centre, half);
        apply(0, centre, half, only ? Vector2{0, 0} : Vector2{noSoftness, noSoftness}, 0);
        // A texture mask uses region 0 alone, so the clipping of parent panels is not applied.
        return;
    }
    const Vector4 base = clipPanel->baseClipRegion();
    const Vector3 firstAngles = clipPanel->transform()->eulerAngles();
    int index = 0;
    // Walks from the panel outwards and takes the nearest two that clip. Panels without clipping
    // are passed over and use up no index.
    for (WidgetPanel* at = clipPanel; at && index < clipLevels; at = at->parentPanel()) {
        if (!at->hasClipping()) continue;
        Vector2 centre, half;
        region(*at, centre, half);
        float angle = 0;
        if (at != clipPanel) {
            const Vector3 angles = at->transform()->eulerAngles();
            // The shader can rotate a region only within the screen plane, so a tilt about x or y
            // between the panels is reported and otherwise ignored.
            const float dx = Wrap180(angles.x - firstAngles.x), dy = Wrap180(angles.y - firstAngles.y);
            if (Mathf::Abs(dx) > rotationTolerance || Mathf::Abs(dy) > rotationTolerance)
                Console::LogWarning(std::string(rotatedPanelWarning) + " (" + clipPanel->object()->name() + ")");
            angle = Wrap180(angles.z - firstAngles.z);
        }
        const Vector2 soft = at->clipSoftness;
        // Sharpness is the inverse of the fade width: a base.z of 400 with softness 20 gives 20, a
        // fade over the last twentieth of the half size. The test for zero softness also avoids a
        // division by zero.
        const Vector2 sharpness{soft.x > 0 ? base.z / soft.x : noSoftness, soft.y > 0 ? base.w / soft.y : noSoftness};
        apply(index, centre, half, sharpness, angle);
        ++index;
    }
}

void RenderQueueManage::SetClipping(Material* material, int index, Vector2 centre, Vector2 halfSize, Vector2 sharpness,
                                    float angle) {
    if (!material || index < 0 || index >= clipLevels || !_listMaterial) return;
    const bool textureMask = panel && panel->clipping() == WidgetPanel::Clipping::TextureMask && panel->clipTexture;
    // Keywords change only when a level above the highest since the last refresh arrives. Index 0
    // turns on SCROLL_VIEW_1 and index 1 then replaces it with SCROLL_VIEW_2; in the next frame
    // index 0 is not above 1, so the two-region variant stays on.
    if (index > scrollIndex) {
        scrollIndex = index;
        for (const Ref<Material>& held : *_listMaterial) {
            if (!held) continue;
            if (textureMask) {
                held->EnableKeyword("TEXTURE_CLIP");
                held->DisableKeyword("SCROLL_VIEW_1");
                held->DisableKeyword("SCROLL_VIEW_2");
            } else {
                held->DisableKeyword("TEXTURE_CLIP");
                if (scrollIndex == 0) {
                    held->EnableKeyword("SCROLL_VIEW_1");
                    held->DisableKeyword("SCROLL_VIEW_2");
                } else {
                    held->EnableKeyword("SCROLL_VIEW_2");
                    held->DisableKeyword("SCROLL_VIEW_1");
                }
            }
        }
    }
    // Negated because the shader turns the point, not the region: turning it back by the region's
    // angle brings it into the region's axes. Angle 0 gives sine 0 and cosine 1, which leaves the
    // point as it is.
    const float radians = -angle * degreesToRadians;
    material->SetVector(_ClipRange[std::size_t(index)], {centre.x, centre.y, halfSize.x, halfSize.y});
    material->SetVector(_ClipArgs[std::size_t(index)],
                        {sharpness.x, sharpness.y, Mathf::Sin(radians), Mathf::Cos(radians)});
    if (textureMask) material->SetTexture(_ClipTexture, panel->clipTexture.get());
}
