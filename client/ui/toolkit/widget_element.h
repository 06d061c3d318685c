#pragma once

#include "client/ui/toolkit/widget_geometry.h"
#include "client/ui/toolkit/widget_rect.h"
#include "client/ui/toolkit/widget_types.h"
#include "engine/graphics/material.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"

class WidgetDrawCall;
class VirtualDrawCallTarget;

/// A rectangle that a panel draws: size, pivot, depth and colour, and the quads a subclass fills. Its panel is the
/// nearest one above it; widgets of equal material, texture and shader that follow each other in depth share one
/// draw call.
class WidgetElement : public WidgetRect {
public:
    static void Reflect(Engine::TypeBuilder<WidgetElement>& type);

    /// Smallest size a widget takes, in units.
    static constexpr int minSize = 2;

    Engine::Color color() const { return _color; }
    void SetColor(const Engine::Color& value);
    /// Sets red, green and blue and keeps alpha; nothing when they are already so.
    void SetColorNoAlpha(float r, float g, float b);
    float alpha() const override { return _color.a; }
    void SetAlpha(float value) override;

    WidgetPivot pivot() const { return _pivot; }
    /// Keeps the rectangle where it is and moves the transform to the new pivot.
    void SetPivot(WidgetPivot value);
    Engine::Vector2 pivotOffset() const { return PivotOffset(_pivot); }

    int depth() const { return _depth; }
    void SetDepth(int value);
    /// Depth across panels, for picking the topmost hit.
    int raycastDepth() const;

    int width() const { return _width; }
    int height() const { return _height; }
    void SetWidth(int value) { SetDimensions(value, _height); }
    void SetHeight(int value) { SetDimensions(_width, value); }
    void SetDimensions(int w, int h);
    virtual int minWidth() const { return minSize; }
    virtual int minHeight() const { return minSize; }
    /// Places the rectangle in the parent's space: `x`, `y` its pivot point.
    void SetRect(float x, float y, float w, float h);

    /// Layout answers: size times local scale; priority 0.
    float preferredWidth() const;
    float preferredHeight() const;
    int layoutPriority() const { return 0; }

    /// The material the widget draws with; a subclass may answer with its atlas's. Null for the panel's default.
    virtual Engine::Material* material() const { return _material.get(); }
    void SetMaterial(Engine::Material* value);
    virtual Engine::Texture* mainTexture() const;
    virtual Engine::Shader* shader() const;

    WidgetPanel* panel() const { return _panel; }
    WidgetDrawCall* drawCall() const { return _drawCall; }

    /// Local corners: bottom left, top left, top right, bottom right.
    std::array<Engine::Vector3, 4> localCorners() const;
    std::array<Engine::Vector3, 4> worldCorners() override;
    /// Where the quads go, (left, bottom, right, top), in local units.
    virtual Engine::Vector4 drawingDimensions() const;
    /// Colour with the final alpha, as vertices get it.
    Engine::Color drawingColor();

    /// The geometry is filled again at the next panel pass.
    virtual void MarkAsChanged();
    /// Forces alpha and visibility to be computed again (and those of the widgets below with `includeChildren`).
    void Invalidate(bool includeChildren);
    /// Hook before a fill; a subclass may update its data.
    virtual void OnPreFill() {}
    /// The vertices a fill will make, or -1 when unknown.
    virtual int PreCalcVertexCount() const { return -1; }
    /// The element of distance-field text this widget is, if any: such text draws itself and only takes its place
    /// among the panel's draw calls.
    virtual VirtualDrawCallTarget* virtualTarget() { return nullptr; }
    /// Right-to-left width change hook; a label overrides it.
    virtual void widthchange(float newWidth) { (void)newWidth; }

    /// Fits a box hit area on the same object to the rectangle.
    bool autoResizeBoxCollider = false;
    /// Right-to-left: the widget is anchored to a label, and the width correction that follows from it.
    bool hasLabel = false;
    float addWnum = 0;

    // For the panel.
    bool isVisible() const { return _isVisible && _geometry.hasVertices(); }
    bool hasVertices() const { return _geometry.hasVertices(); }
    /// Fills or re-places the geometry when needed; true when the draw call must take the new vertices.
    bool UpdateGeometry(int frame);
    /// Whether the panel must re-place or refill: moved, recoloured or changed.
    bool UpdateVisibility(bool visibleByAlpha);
    bool UpdateTransform(int frame);
    void WriteToBuffers(std::vector<Engine::Vector3>& v, std::vector<Engine::Vector2>& u,
                        std::vector<Engine::Color>& c) const {
        _geometry.WriteToBuffers(v, u, c);
    }
    /// Leaves the panel and forgets the draw call.
    void RemoveFromPanel();
    /// Finds (or makes) the panel and joins it.
    void CreatePanel();
    WidgetGeometry& geometry() { return _geometry; }

protected:
    WidgetElement() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    /// Read from a template: everything is filled again.
    void OnAfterLoad() override { MarkAsChanged(); }
    /// After a pause the geometry is built again.
    void OnApplicationPause(bool paused) override;
    void OnAnchor() override;
    void OnRectUpdate() override;
    /// Fills `geometry` in local units; the default fills nothing.
    virtual void OnFill(WidgetGeometry& geometry) { (void)geometry; }
    /// Called when a size set by code was clamped or changed.
    virtual void OnResize() {}
    void ResizeCollider();

    Engine::Color _color{1, 1, 1, 1};
    WidgetPivot _pivot = WidgetPivot::Center;
    int _depth = 0;
    int _width = 100;
    int _height = 100;
    Engine::Ref<Engine::Material> _material;
    WidgetGeometry _geometry;
    bool _changed = true;

private:
    friend class WidgetPanel;
    friend class WidgetDrawCall;

    WidgetPanel* _panel = nullptr;
    WidgetDrawCall* _drawCall = nullptr;
    Engine::Matrix4x4 _localToPanel;
    Engine::Matrix4x4 _lastWorld{};  // Zero until first placed, so the first check always places.
    bool _isVisible = true;
    bool _forceVisible = false;
    float _lastAlpha = -1;
    int _alphaCheckFrame = -1;
    int _matrixFrame = -1;
};

/// A plain widget that draws nothing: a rectangle for anchors, layout and hit areas.
class WidgetWidget final : public WidgetElement {
public:
    static void Reflect(Engine::TypeBuilder<WidgetWidget>& type);
};
