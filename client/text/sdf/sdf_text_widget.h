#pragma once

#include <functional>

#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_element.h"
#include "engine/graphics/sdf_text.h"
#include "engine/reflect/list.h"

namespace Engine {
class Camera;
}

class WidgetSdfText;

/// Distance-field text inside a widget panel: it takes its rectangle from the `WidgetSdfText` on its object, draws
/// with its panel's draw-call material (clipped, sorted and faded with the panel) and keeps the materials of its
/// sub-meshes so that the panel clips and sorts them too. When disabled it returns to its own font material.
class SdfTextWidget final : public Engine::SdfSceneText {
public:
    static void Reflect(Engine::TypeBuilder<SdfTextWidget>& type);

    /// The text's own font material: the style material given by `SetNewFontMat`, else the font's.
    Engine::Ref<Engine::Material> OrigMat;
    /// The materials of the sub-meshes.
    Engine::Ref<Engine::List<Engine::Ref<Engine::Material>>> ListMaterial;

    /// Stores the callback and calls it at once; it is called again whenever the layout or all is marked dirty.
    void SetDirtyCallBack(std::function<void()> callback);
    /// The rectangle takes the widget's size and pivot.
    void UpdateSize();
    /// A present material becomes `OrigMat`; the panel then makes its draw calls again.
    void SetNewFontMat(Engine::Material* material);
    /// The final alpha changed: the vertices are coloured again.
    void SetFinalAlphaDirty();

    void SetLayoutDirty() override;
    void SetAllDirty() override;

    WidgetSdfText* widget() const { return _widget.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnSubMeshMaterialChanged(Engine::SdfSceneText& text, int subMesh, Engine::Material* old,
                                  Engine::Material* replacement);
    void OnSubMeshDeleted(Engine::SdfSceneText& text, int subMesh, const std::vector<Engine::Material*>& materials);

    Engine::Handle<WidgetSdfText> _widget;
    std::function<void()> _dirtyCallBack;
    bool _subscribed = false;
};

/// The widget that stands for a distance-field text in its panel: it gives the text its size, its panel's clipping,
/// render queue and alpha, and can follow the text's preferred width up to the width it was created with.
class WidgetSdfText final : public WidgetElement, public VirtualDrawCallTarget {
public:
    static void Reflect(Engine::TypeBuilder<WidgetSdfText>& type);

    /// Size when created: the widest and tallest the widget grows by itself.
    int width_max = 0;
    int height_max = 0;
    /// Follow the text's preferred width (up to `width_max`).
    bool autoSize = false;

    SdfTextWidget* text() const { return _comText.get(); }
    Engine::Material* material() const override;
    Engine::Texture* mainTexture() const override;
    VirtualDrawCallTarget* virtualTarget() override { return this; }
    void OnUpdateDrawCall() override;

    /// Clips `material` and the text's sub-mesh materials by the panel, in the UI camera's view.
    void UpdateClip(Engine::Material* material);
    /// The widget's final alpha, copied into the text (which is recoloured when it changed).
    float UpdateFinalAlpha();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnResize() override;

private:
    void OnTextDirty();

    Engine::Handle<SdfTextWidget> _comText;
    Engine::Handle<Engine::Camera> _uiCamera;
};
