/*
 * Joins a distance-field text to the panel that draws it, through two components on one object
 * that hold each other by handle. Size passes from the widget to the text in UpdateSize, and the
 * preferred width passes back through the dirty callback when autoSize is on. At a draw-call
 * update the widget hands alpha, clipping, render queue and material to the text, whose sub-mesh
 * events keep ListMaterial current. OrigMat holds the text's own material, because the draw call's
 * material takes its place while shown.
 */
#include "client/text/sdf/sdf_text_widget.h"

#include <cmath>

#include "client/ui/render_queue/render_queue_manage.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_ext.h"
#include "client/ui/toolkit/widget_panel.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

namespace {

// Walks backwards, so that an erase shifts only entries already looked at.
void RemoveDestroyed(std::vector<Ref<Material>>& list) {
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (!list[i] || list[i]->destroyed()) list.erase(list.begin() + i);
}

// Removes the first match and keeps the order of the rest; a material that is not listed changes
// nothing.
void RemoveMaterial(std::vector<Ref<Material>>& list, Material* material) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == material) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            return;
        }
}

}  // namespace

void SdfTextWidget::OnCreate() {
    SdfSceneText::OnCreate();
    SetSortingOrder(0);
    orthographic = true;
    _widget = GetComponent<WidgetSdfText>();
    // Recorded before a draw call replaces the font material; a material already set is kept.
    if (!OrigMat) OrigMat = fontSharedMaterial();
}

void SdfTextWidget::OnStart() {
    SdfSceneText::OnStart();
    // A second start would add both handlers again, and each replacement material would then be
    // listed twice.
    if (_subscribed) return;
    _subscribed = true;
    // The handlers hold a handle, not the text, so that a text destroyed meanwhile is skipped.
    Handle<SdfTextWidget> self = this;
    onSubMeshMaterialChanged.push_back([self](SdfSceneText& text, int subMesh, Material* old, Material* replacement) {
        if (SdfTextWidget* widget = self.get()) widget->OnSubMeshMaterialChanged(text, subMesh, old, replacement);
    });
    onSubMeshDeleted.push_back([self](SdfSceneText& text, int subMesh, const std::vector<Material*>& materials) {
        if (SdfTextWidget* widget = self.get()) widget->OnSubMeshDeleted(text, subMesh, materials);
    });
}

void SdfTextWidget::OnDisable() {
    SdfSceneText::OnDisable();
    // While shown, the text drew with the draw call's material; that one belongs to the panel, so
    // the text goes back to its own.
    if (OrigMat) SetFontSharedMaterial(OrigMat.get());
}

void SdfTextWidget::SetDirtyCallBack(std::function<void()> callback) {
    _dirtyCallBack = std::move(callback);
    if (_dirtyCallBack) _dirtyCallBack();
}

void SdfTextWidget::UpdateSize() {
    WidgetSdfText* widget = _widget.get();
    if (!widget) return;
    SetSize(float(widget->width()), float(widget->height()));
    SetPivot(widget->pivotOffset());
}

// Null keeps the present OrigMat but still rebuilds. The rebuild is needed because
// WidgetSdfText::material() reports OrigMat to the panel.
void SdfTextWidget::SetNewFontMat(Material* material) {
    if (material) OrigMat = material;
    if (WidgetSdfText* widget = _widget.get())
        if (WidgetPanel* panel = widget->panel()) panel->RebuildAllDrawCalls();
}

void SdfTextWidget::SetFinalAlphaDirty() { SetVerticesDirty(); }

void SdfTextWidget::SetLayoutDirty() {
    SdfSceneText::SetLayoutDirty();
    if (_dirtyCallBack) _dirtyCallBack();
}

void SdfTextWidget::SetAllDirty() {
    SdfSceneText::SetAllDirty();
    if (_dirtyCallBack) _dirtyCallBack();
}

void SdfTextWidget::OnSubMeshMaterialChanged(SdfSceneText&, int, Material* old, Material* replacement) {
    if (!ListMaterial) ListMaterial = MakeRef<List<Ref<Material>>>();
    RemoveDestroyed(ListMaterial->items);
    // The old entry goes before the new one comes, so a swap leaves one entry for the sub-mesh.
    RemoveMaterial(ListMaterial->items, old);
    if (replacement && !replacement->destroyed()) ListMaterial->items.push_back(replacement);
    // Clips the new material at once instead of at the next draw-call update; a null replacement
    // is ignored there.
    if (WidgetSdfText* widget = _widget.get()) widget->UpdateClip(replacement);
}

void SdfTextWidget::OnSubMeshDeleted(SdfSceneText&, int, const std::vector<Material*>& materials) {
    if (!ListMaterial) return;
    for (Material* material : materials) RemoveMaterial(ListMaterial->items, material);
}

void WidgetSdfText::OnCreate() {
    WidgetElement::OnCreate();
    // Taken before autoSize can change the width, which makes the created width the cap in
    // OnTextDirty.
    width_max = width(), height_max = height();
}

void WidgetSdfText::OnStart() {
    _comText = GetComponent<SdfTextWidget>();
    if (SceneObject* tagged = SceneObject::FindWithTag(RenderQueueManage::uiCameraTag))
        _uiCamera = tagged->GetComponent<Camera>();
    // The tagged camera wins and the current widget camera is the fallback. With neither,
    // UpdateClip does nothing.
    if (!_uiCamera)
        if (WidgetCamera* widgetCamera = WidgetCamera::current()) _uiCamera = widgetCamera->cachedCamera();
    WidgetElement::OnStart();
    if (SdfTextWidget* text = _comText.get()) {
        // The size comes first, because setting the callback calls it at once and that measures
        // the text.
        text->UpdateSize();
        Handle<WidgetSdfText> self = this;
        text->SetDirtyCallBack([self] {
            if (WidgetSdfText* widget = self.get()) widget->OnTextDirty();
        });
    }
}

void WidgetSdfText::OnTextDirty() {
    SdfTextWidget* text = _comText.get();
    if (!autoSize || !text) return;
    // By default halves round to the even number: 100.5 gives 100 and 101.5 gives 102. With
    // width_max 200, a preferred 260 gives 200.
    const int preferred = int(std::nearbyint(text->preferredWidth()));
    SetWidth(std::min(preferred, width_max));
}

void WidgetSdfText::OnResize() {
    WidgetElement::OnResize();
    if (SdfTextWidget* text = _comText.get()) text->UpdateSize();
}

float WidgetSdfText::UpdateFinalAlpha() {
    const float alpha = finalAlpha();
    // Vertices are marked dirty only when the alpha differs, as this runs at each draw-call
    // update.
    if (SdfTextWidget* text = _comText.get(); text && text->finalAlpha != alpha) {
        text->finalAlpha = alpha;
        text->SetFinalAlphaDirty();
    }
    return alpha;
}

Material* WidgetSdfText::material() const {
    SdfTextWidget* text = _comText.get();
    // Before OnStart the handle is still empty, so the text is looked up on the object.
    if (!text) text = GetComponent<SdfTextWidget>();
    return text ? text->OrigMat.get() : nullptr;
}

Texture* WidgetSdfText::mainTexture() const {
    Material* own = material();
    return own ? own->mainTexture() : nullptr;
}

void WidgetSdfText::UpdateClip(Material* material) {
    SdfTextWidget* text = _comText.get();
    Camera* camera = _uiCamera.get();
    if (!material || !text || !camera || !panel()) return;
    std::vector<Material*> materials;
    if (text->ListMaterial)
        for (const Ref<Material>& each : *text->ListMaterial)
            if (each && !each->destroyed()) materials.push_back(each.get());
    Widget::Scripts::Extend::WidgetExt::UpdateClip(materials, *panel(), *camera, material);
}

void WidgetSdfText::OnUpdateDrawCall() {
    SdfTextWidget* text = _comText.get();
    WidgetDrawCall* call = drawCall();
    if (!text || !call) return;
    Material* shared = call->dynamicMaterial();
    UpdateFinalAlpha();
    UpdateClip(shared);
    if (text->ListMaterial) {
        std::vector<Ref<Material>>& list = text->ListMaterial->items;
        for (int i = int(list.size()) - 1; i >= 0; --i) {
            // Fills the gap with the last entry, which the backward walk has already handled: [A,
            // gone, C] becomes [A, C].
            if (!list[i] || list[i]->destroyed()) {
                list[i] = list.back();
                list.pop_back();
                continue;
            }
            if (shared) list[i]->SetRenderQueue(shared->renderQueue());
        }
    }
    // Set only when different, so an unchanged material is not assigned again.
    if (shared && text->fontSharedMaterial() != shared) text->SetFontSharedMaterial(shared);
}
