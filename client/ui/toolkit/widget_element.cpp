/*
 * Setters store a new colour, size, pivot or depth and leave most of the work for later by raising
 * `_changed`. UpdateGeometry then does that work: it compares the final alpha with the last one,
 * refills the quads if something changed, or only re-places them if the widget or its panel moved.
 * Its result tells the caller whether the vertices differ. Enabling, disabling and reparenting go
 * through CreatePanel and RemoveFromPanel, which keep `_panel`, the draw call and the cached
 * matrices in step. UpdateTransform reads `_panel` without a check, so the widget must have joined
 * a panel before a geometry pass.
 */
#include "client/ui/toolkit/widget_element.h"

#include "engine/base/error.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_panel.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

namespace {
/// Units (or matrix terms) below which a widget counts as not moved in its panel.
constexpr float placementTolerance = 1e-4f;
}  // namespace

void WidgetElement::SetColor(const Color& value) {
    if (_color == value) return;
    // Only a change of alpha is passed on to the widgets below; new red, green or blue values
    // leave them alone.
    const bool alphaChanged = _color.a != value.a;
    _color = value;
    Invalidate(alphaChanged);
}

void WidgetElement::SetColorNoAlpha(float r, float g, float b) {
    if (_color.r == r && _color.g == g && _color.b == b) return;
    _color.r = r, _color.g = g, _color.b = b;
    Invalidate(false);
}

void WidgetElement::SetAlpha(float value) {
    if (_color.a == value) return;
    _color.a = value;
    Invalidate(true);
}

void WidgetElement::SetPivot(WidgetPivot value) {
    // Relies on TopLeft being the first and BottomRight the last enumerator. A number cast from
    // outside that range throws before any field is touched.
    if (value < WidgetPivot::TopLeft || value > WidgetPivot::BottomRight)
        throw Engine::Error("{} is not a pivot", static_cast<std::int32_t>(value));
    if (_pivot == value) return;
    // Corner 0 is the bottom left. For a 100 by 40 widget going from Center to TopLeft it moves
    // from (-50, -20) to (0, -40), so the shift is (-50, 20) and the pivot lands on the old top
    // left corner.
    const Vector3 before = localCorners()[0];
    _pivot = value;
    const Vector3 after = localCorners()[0];
    Transform* t = transform();
    // Keep the rectangle in place: move the transform by the corner's shift, in the parent's space.
    Vector3 shift = t->TransformVector(before - after);
    if (Transform* parent = t->parent()) shift = parent->InverseTransformVector(shift);
    t->SetLocalPosition(t->localPosition() + shift);
    MarkAsChanged();
}

void WidgetElement::SetDepth(int value) {
    if (_depth == value) return;
    _depth = value;
    if (_panel) _panel->SortAndRebuild();
}

// Panel depth 2 and widget depth 15 give 2015. Panels stay in order only while the widget depths
// compared differ by less than 1000.
int WidgetElement::raycastDepth() const { return (_panel ? _panel->depth() * 1000 : 0) + _depth; }

void WidgetElement::SetDimensions(int w, int h) {
    // Clamping comes before the comparison, so asking for 0 on a widget already at its minimum
    // returns early and fires no resize.
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());
    if (w == _width && h == _height) return;
    _width = w, _height = h;
    MarkAsChanged();
    // The new size must be stored by now, because the collider is fitted from this widget and
    // OnResize may read it.
    ResizeCollider();
    OnResize();
}

void WidgetElement::SetRect(float x, float y, float w, float h) {
    // Rounds halves upward: 10.5 becomes 11 and -10.5 becomes -10. Position and size are both
    // whole numbers afterwards, while z is kept.
    const float fx = Mathf::Floor(x + 0.5f), fy = Mathf::Floor(y + 0.5f);
    const int iw = Mathf::FloorToInt(w + 0.5f), ih = Mathf::FloorToInt(h + 0.5f);
    Transform* t = transform();
    Vector3 at = t->localPosition();
    at.x = fx;
    at.y = fy;
    if (!(at == t->localPosition())) t->SetLocalPosition(at);
    SetDimensions(iw, ih);
}

float WidgetElement::preferredWidth() const { return float(_width) * transform()->localScale().x; }
float WidgetElement::preferredHeight() const { return float(_height) * transform()->localScale().y; }

void WidgetElement::SetMaterial(Material* value) {
    if (_material.get() == value) return;
    _material = value;
    if (_panel) _panel->SortAndRebuild();
}

Texture* WidgetElement::mainTexture() const {
    Material* own = material();
    return own ? own->mainTexture() : nullptr;
}

Shader* WidgetElement::shader() const {
    Material* own = material();
    return own ? own->shader() : nullptr;
}

// The pivot is the local origin, and its offset is the fraction of the size lying to the left of
// and below it. With Center, 100 by 40 spans (-50, -20) to (50, 20).
std::array<Vector3, 4> WidgetElement::localCorners() const {
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * float(_width), y0 = -offset.y * float(_height);
    const float x1 = x0 + float(_width), y1 = y0 + float(_height);
    return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

std::array<Vector3, 4> WidgetElement::worldCorners() {
    std::array<Vector3, 4> corners = localCorners();
    Transform* t = transform();
    for (Vector3& corner : corners) corner = t->TransformPoint(corner);
    return corners;
}

Vector4 WidgetElement::drawingDimensions() const {
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * float(_width), y0 = -offset.y * float(_height);
    return {x0, y0, x0 + float(_width), y0 + float(_height)};
}

Color WidgetElement::drawingColor() {
    Color drawn = _color;
    drawn.a = finalAlpha();
    return drawn;
}

void WidgetElement::MarkAsChanged() {
    _changed = true;
    // A widget that had nothing to draw needs a draw call now: the panel regroups.
    if (_panel && !_drawCall && isActiveAndEnabled()) _panel->RequestRebuild();
}

void WidgetElement::Invalidate(bool includeChildren) {
    _alphaFrame = -1;
    _changed = true;
    if (includeChildren) {
        // The search already reaches every level below and can return this widget too, hence the
        // check. Passing false keeps each child from searching its own subtree again.
        for (WidgetElement* child : object()->GetComponentsInChildren<WidgetElement>())
            if (child != this) child->Invalidate(false);
    }
}

void WidgetElement::ResizeCollider() {
    if (!autoResizeBoxCollider) return;
    if (WidgetBoxCollider* box = object()->GetComponent<WidgetBoxCollider>()) box->FitTo(*this);
}

void WidgetElement::OnEnable() {
    WidgetRect::OnEnable();
    _changed = true;
    // Lies outside the normal alpha range, so the next UpdateGeometry sees a difference and
    // decides visibility afresh.
    _lastAlpha = -1;
    CreatePanel();
}

void WidgetElement::OnDisable() {
    RemoveFromPanel();
    WidgetRect::OnDisable();
}

void WidgetElement::OnDestroy() {
    RemoveFromPanel();
    _geometry.Release();
    WidgetRect::OnDestroy();
}

void WidgetElement::OnTransformParentChanged() {
    WidgetRect::OnTransformParentChanged();
    if (!isActiveAndEnabled()) return;
    // Another panel may now be the nearest. CreatePanel returns at once while `_panel` is set, so
    // leaving has to come first.
    RemoveFromPanel();
    CreatePanel();
}

void WidgetElement::OnApplicationPause(bool paused) {
    if (!paused) MarkAsChanged();
}

void WidgetElement::CreatePanel() {
    if (_panel || !isActiveAndEnabled()) return;
    _panel = WidgetPanel::Find(transform(), true);
    if (_panel) {
        _panel->AddWidget(this);
        _changed = true;
    }
}

void WidgetElement::RemoveFromPanel() {
    if (_panel) {
        _panel->RemoveWidget(this);
        _panel = nullptr;
    }
    _drawCall = nullptr;
    _geometry.Release();
    // Forgetting the frame and the world matrix lets UpdateTransform do a full comparison even if
    // the widget joins another panel within the same frame.
    _matrixFrame = -1;
    _lastWorld = {};
}

// Turns the anchors into four edges in the parent's space, then derives the pivot position and
// size from them.
void WidgetElement::OnAnchor() {
    Transform* t = transform();
    Transform* parent = t->parent();
    const Vector3 at = t->localPosition();
    const Vector2 offset = pivotOffset();
    // Unanchored sides keep where they are now.
    const Vector4 own = drawingDimensions();
    float left = at.x + own.x, right = at.x + own.z, bottom = at.y + own.y, top = at.y + own.w;
    addWnum = 0;
    WidgetLabel* labelTarget = nullptr;
    // The mirrored path needs all four sides on one target. isFullyAnchored is tested first,
    // before the target is dereferenced.
    if (WidgetLabel::IsTrans && isFullyAnchored() && leftAnchor.target == rightAnchor.target &&
        leftAnchor.target == bottomAnchor.target && leftAnchor.target == topAnchor.target)
        labelTarget = leftAnchor.target->object()->GetComponent<WidgetLabel>();
    if (labelTarget) {
        // Under the mirror the label is turned, so its left and right offsets trade places.
        hasLabel = true;
        // With a label 120 wide, relatives 0 and 0 give -120. Relatives 1 and 1 on a 100 wide
        // widget with a Left pivot give 220. A left relative other than 0, 0.5 or 1 leaves the
        // correction at 0.
        const float l = float(labelTarget->width());
        const float lr = leftAnchor.relative, rr = rightAnchor.relative;
        if (parent && parent == labelTarget->transform())
            addWnum = 0;
        else if (lr == 0.5f)
            addWnum = 0;
        else if (lr == 0)
            addWnum = rr != 1 ? -l : (IsLeftColumn(_pivot) ? -l : 0);
        else if (lr == 1)
            addWnum = rr != 1 ? l
                              : ((_pivot == WidgetPivot::TopRight || _pivot == WidgetPivot::Center ||
                                  _pivot == WidgetPivot::Right || _pivot == WidgetPivot::BottomRight)
                                     ? l
                                     : float(_width) + l);
    }
    if (hasLabel && labelTarget) {
        // Copies are swapped so that the stored anchors keep their values for the next pass. Only
        // the absolute offsets trade places; target and relative stay.
        AnchorPoint swappedLeft = leftAnchor, swappedRight = rightAnchor;
        swappedLeft.absolute = rightAnchor.absolute;
        swappedRight.absolute = leftAnchor.absolute;
        left = AnchorEdge(swappedLeft, parent, true) + addWnum;
        right = AnchorEdge(swappedRight, parent, true) + addWnum;
    } else {
        if (leftAnchor.isSet()) left = AnchorEdge(leftAnchor, parent, true);
        if (rightAnchor.isSet()) right = AnchorEdge(rightAnchor, parent, true);
    }
    if (bottomAnchor.isSet()) bottom = AnchorEdge(bottomAnchor, parent, false);
    if (topAnchor.isSet()) top = AnchorEdge(topAnchor, parent, false);
    // The pivot sits at its offset between the edges: left 10, right 110 and offset 0.5 give x =
    // 60.
    float x = Mathf::Lerp(left, right, offset.x), y = Mathf::Lerp(bottom, top, offset.y);
    if (hasLabel && labelTarget && IsLeftColumn(_pivot)) x -= float(rightAnchor.absolute - leftAnchor.absolute);
    // Mirrored edges can come out reversed, so 110 to 10 still gives a width of 100. A reversed
    // height stays negative and SetDimensions raises it to the minimum.
    const int w = Mathf::FloorToInt(Mathf::Abs(right - left) + 0.5f);
    const int h = Mathf::FloorToInt(top - bottom + 0.5f);
    const Vector3 placed{Mathf::Floor(x + 0.5f), Mathf::Floor(y + 0.5f), at.z};
    if (!(placed == at)) t->SetLocalPosition(placed);
    SetDimensions(w, h);
}

void WidgetElement::OnRectUpdate() {}

bool WidgetElement::UpdateVisibility(bool visibleByAlpha) {
    if (_isVisible == visibleByAlpha && !_forceVisible) return false;
    _isVisible = visibleByAlpha;
    _forceVisible = false;
    // UpdateGeometry calls this before it tests `_changed`, so the fill or the clearing happens in
    // the same pass.
    _changed = true;
    return true;
}

bool WidgetElement::UpdateTransform(int frame) {
    // The matrix is examined once per frame at most; a further call in that frame answers false.
    if (_matrixFrame == frame) return false;
    _matrixFrame = frame;
    const Matrix4x4& world = transform()->localToWorldMatrix();
    // Neither the widget nor its panel moved: nothing to place (the usual idle frame).
    if (!_panel->moved() && std::memcmp(world.data(), _lastWorld.data(), sizeof(float) * 16) == 0) return false;
    // Stored even when the move is within tolerance, whereas `_localToPanel` keeps the last
    // applied placement. Steps of 0.00005 therefore add up and count as a move at the third one.
    _lastWorld = world;
    const Matrix4x4 placed = _panel->worldToLocal() * world;
    // A panel that scrolls leaves its widgets where they are, up to rounding: that is no change.
    const float* a = placed.data();
    const float* b = _localToPanel.data();
    bool changed = false;
    for (int i = 0; i < 16 && !changed; ++i) changed = std::abs(a[i] - b[i]) > placementTolerance;
    if (!changed) return false;
    _localToPanel = placed;
    return true;
}

bool WidgetElement::UpdateGeometry(int frame) {
    const float a = finalAlpha();
    if (a != _lastAlpha) {
        _lastAlpha = a;
        _changed = true;
        UpdateVisibility(a > 0.001f);
    }
    if (_changed) {
        // Lowered before the hooks run, so a change raised inside OnPreFill or OnFill survives
        // until the next pass.
        _changed = false;
        // The result is ignored because the code below applies the matrix either way; the call
        // only brings `_localToPanel` up to date.
        UpdateTransform(frame);
        if (_isVisible) {
            OnPreFill();
            _geometry.Prepare(PreCalcVertexCount());
            OnFill(_geometry);
            _geometry.ApplyTransform(_localToPanel);
            return true;
        }
        // A widget that has just become invisible reports true once, so its old vertices get
        // dropped. After that it has none and reports false.
        const bool had = _geometry.hasVertices();
        _geometry.verts.clear(), _geometry.uvs.clear(), _geometry.cols.clear();
        _geometry.ApplyTransform(_localToPanel);
        return had;
    }
    // The local vertices are still valid here, so a move costs only a new transform and no refill.
    if (_geometry.hasVertices() && UpdateTransform(frame)) {
        _geometry.ApplyTransform(_localToPanel);
        return true;
    }
    return false;
}
