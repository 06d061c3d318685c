/*
 * Batches the widgets of each panel into draw calls and runs the UI's pass once per frame over a
 * shared list of enabled panels. Most changes only raise flags: `_sortPanels` for the panel order,
 * `_rebuild` for the grouping of one panel, `isDirty` for the contents of one draw call.
 * `Custom_LateUpdate` then sorts the panels, lets each refresh its widgets, draw calls and clip
 * regions, and hands out render queues. Queues come after all the updates because they depend on
 * how many draw calls each panel ended up with. Texts that draw themselves are told last, when
 * their draw call's queue and clipping are set.
 */
#include "client/ui/toolkit/widget_panel.h"

#include "client/lua/host/lua_manager.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

using namespace Engine;

// Raw pointers: `OnEnable` enters a panel, and both `OnDisable` and `OnDestroy` take it out,
// guarded by `_listed` so that it is entered only once.
std::vector<WidgetPanel*> WidgetPanel::_list;
// The frame of the last pass. Setting it to -1 lets the pass run again within the same frame.
int WidgetPanel::_updateFrame = -1;
bool WidgetPanel::_sortPanels = false;

namespace {
// The soft edge of a hard clip, in units: a crisp line that still antialiases.
constexpr float hardEdge = 0.5f;
}  // namespace

void WidgetPanel::SetAlpha(float value) {
    // Clamped before the comparison, so setting 1.5 on a panel already at 1 counts as no change.
    value = Mathf::Clamp01(value);
    if (_alpha == value) return;
    _alpha = value;
    _alphaFrame = -1;
    for (WidgetElement* widget : _widgets) widget->Invalidate(false);
    // Widgets of panels below take their alpha from this one too.
    for (WidgetPanel* panel : _list)
        if (panel != this && panel->transform()->IsChildOf(*transform()))
            for (WidgetElement* widget : panel->_widgets) widget->Invalidate(false);
}

void WidgetPanel::SetDepth(int value) {
    if (_depth == value) return;
    _depth = value;
    // The list is not sorted here; the next pass does it once, however many depths changed.
    _sortPanels = true;
}

void WidgetPanel::SetClipping(Clipping value) {
    if (_clipping == value) return;
    _clipping = value;
    // Drops the cached parent, so the next `parentPanel()` walks up the hierarchy again.
    _parentPanelFound = false;
}

void WidgetPanel::SetBaseClipRegion(const Vector4& value) {
    if (_clipRegion == value) return;
    _clipRegion = value;
    // The flag stays raised when the panel may not reset now or is not anchored. Otherwise it is
    // lowered before the callback runs, so the callback sees it already settled.
    resetSvPosition = true;
    if (canResetSvPosition && isAnchored()) {
        resetSvPosition = false;
        if (onResetScrollView) onResetScrollView(*this);
    }
}

Vector4 WidgetPanel::finalClipRegion() const {
    // The offset moves the centre only; z and w are the full width and height. A region {0, 0,
    // 200, 100} with offset {0, -30} becomes {0, -30, 200, 100}.
    return {_clipRegion.x + _clipOffset.x, _clipRegion.y + _clipOffset.y, _clipRegion.z, _clipRegion.w};
}

void WidgetPanel::SetClipOffset(const Vector2& value) {
    if (_clipOffset == value) return;
    _clipOffset = value;
    for (std::size_t index = 0; index < onClipMove.size(); ++index) onClipMove[index](*this);
}

int WidgetPanel::clipCount() {
    int count = 0;
    // `hasClipping()` adds 1 or 0, so panels without clipping are passed through but not counted.
    // The count has no cap here, while `UpdateDrawCalls` hands on three regions at most.
    for (WidgetPanel* panel = this; panel; panel = panel->parentPanel()) count += panel->hasClipping();
    return count;
}

// The point is tested in each clipping panel's own space, so rotated or scaled parents are
// handled, and it must lie inside all of them. A point exactly on an edge is visible, softness is
// ignored, and with no clipping panel the answer is true.
bool WidgetPanel::IsVisible(const Vector3& world) {
    for (WidgetPanel* panel = this; panel; panel = panel->parentPanel()) {
        if (!panel->hasClipping()) continue;
        const Vector3 local = panel->transform()->InverseTransformPoint(world);
        const Vector4 region = panel->finalClipRegion();
        if (Mathf::Abs(local.x - region.x) > region.z * 0.5f || Mathf::Abs(local.y - region.y) > region.w * 0.5f)
            return false;
    }
    return true;
}

// The search includes `start` itself, which is why `parentPanel` begins at the parent. With
// `create`, a missing panel is added to the root of the hierarchy, not to `start`.
WidgetPanel* WidgetPanel::Find(Transform* start, bool create) {
    for (Transform* at = start; at; at = at->parent()) {
        if (WidgetPanel* panel = at->object()->GetComponent<WidgetPanel>()) return panel;
    }
    if (!create || !start) return nullptr;
    return start->root().object()->AddComponent<WidgetPanel>();
}

WidgetPanel* WidgetPanel::parentPanel() {
    // A flag of its own, rather than a null check, also remembers that there is no parent panel,
    // so a topmost panel does not search on each call.
    if (!_parentPanelFound) {
        _parentPanelFound = true;
        Transform* up = transform()->parent();
        _parentPanel = up ? Find(up) : nullptr;
    }
    return _parentPanel.get();
}

void WidgetPanel::AddWidget(WidgetElement* widget) {
    _widgets.push_back(widget);
    SortAndRebuild();
}

void WidgetPanel::RemoveWidget(WidgetElement* widget) {
    auto found = std::find(_widgets.begin(), _widgets.end(), widget);
    if (found == _widgets.end()) return;
    _widgets.erase(found);
    // In a batch spanning depths 3 to 7, taking out a widget at 3 or 7 regroups the panel, while
    // one at 5 only has its batch refilled.
    if (WidgetDrawCall* drawCall = widget->_drawCall) {
        // A widget at a bound of its batch changes the grouping; one inside only changes the vertices.
        if (widget->depth() == drawCall->depthStart || widget->depth() == drawCall->depthEnd) _rebuild = true;
        drawCall->isDirty = true;
        // The draw call keeps bare target pointers and the end of the pass calls through them, so
        // a leaving widget's target must go from that list too.
        if (VirtualDrawCallTarget* target = widget->virtualTarget()) std::erase(drawCall->AllVirualTarget, target);
        widget->_drawCall = nullptr;
    }
}

// Runs the whole pass again, for all listed panels and not just this one, with this panel
// regrouped from scratch.
void WidgetPanel::Refresh() {
    _rebuild = true;
    _updateFrame = -1;
    Custom_LateUpdate();
}

// Updates this panel alone. Passing the next frame's number also gets it past the start-frame
// check in `UpdateSelf`; a panel that has not started is still skipped. Render queues are left to
// the next full pass.
void WidgetPanel::RebuildNow() {
    RebuildAllDrawCalls();
    UpdateSelf(frame() + 1);  // Outside the frame's pass, as though in a frame of its own.
}

// Like `Refresh`, but the panel is regrouped only if something else has asked for it.
void WidgetPanel::SimpleRefresh() {
    _updateFrame = -1;
    Custom_LateUpdate();
}

// Only marks the work; nothing is built until `UpdateSelf` runs. Marking the widgets matters under
// `widgetsAreStatic`, where an unmarked widget can be passed over.
void WidgetPanel::RebuildAllDrawCalls() {
    for (WidgetElement* widget : _widgets) widget->_changed = true;
    _rebuild = true;
}

void WidgetPanel::OnCreate() {
    // A window anchored at the top keeps below the notch: its top offset drops by the notch in UI units.
    Transform* top = topAnchor.target.get();
    const int notch = GameFrameWork::LuaManager::windowsTopAnchorSize;
    if (!top || notch == 0 || !windowFinder || !windowFinder(*top->object())) return;
    // UI units per pixel, taken from the first root: an active height of 720 on a screen 1440 high
    // gives 0.5, so a notch of 80 lowers the offset by 40. Without a root, pixels count as units.
    float factor = 1;
    if (!WidgetRoot::list().empty())
        factor = float(WidgetRoot::list().front()->activeHeight()) / WidgetRoot::screenSize().y;
    topAnchor.absolute -= int(float(notch) * factor);
}

void WidgetPanel::OnEnable() {
    WidgetRect::OnEnable();
    if (!_listed) {
        _listed = true;
        _list.push_back(this);
        _sortPanels = true;
    }
    _rebuild = true;
    // The object may have been moved to another parent while it was disabled, so the parent is
    // looked up afresh.
    _parentPanelFound = false;
}

void WidgetPanel::OnDisable() {
    if (_listed) {
        _listed = false;
        std::erase(_list, this);
    }
    // The widgets stay registered and only lose their draw calls; `OnEnable` raises `_rebuild` to
    // batch them again.
    ReleaseDrawCalls();
    WidgetRect::OnDisable();
}

void WidgetPanel::OnDestroy() {
    if (_listed) {
        _listed = false;
        std::erase(_list, this);
    }
    ReleaseDrawCalls();
    // Widgets can outlive the panel, so their pointers back to it and to its draw calls are
    // cleared before the list goes.
    for (WidgetElement* widget : _widgets) widget->_panel = nullptr, widget->_drawCall = nullptr;
    _widgets.clear();
    WidgetRect::OnDestroy();
}

void WidgetPanel::OnStart() {
    _startFrame = frame();
    WidgetRect::OnStart();
}

// Anchoring a panel changes its clip region, not its transform, so without clipping there is
// nothing to do. The edges are worked out in the parent's space, and an edge without an anchor
// stays where it is.
void WidgetPanel::OnAnchor() {
    if (!hasClipping()) return;
    Transform* t = transform();
    Transform* parent = t->parent();
    const Vector4 region = finalClipRegion();
    const Vector3 at = t->localPosition();
    float left = at.x + region.x - region.z * 0.5f, right = at.x + region.x + region.z * 0.5f;
    float bottom = at.y + region.y - region.w * 0.5f, top = at.y + region.y + region.w * 0.5f;
    if (leftAnchor.isSet()) left = AnchorEdge(leftAnchor, parent, true);
    if (rightAnchor.isSet()) right = AnchorEdge(rightAnchor, parent, true);
    if (bottomAnchor.isSet()) bottom = AnchorEdge(bottomAnchor, parent, false);
    if (topAnchor.isSet()) top = AnchorEdge(topAnchor, parent, false);
    // Position and clip offset are taken off again, so that `finalClipRegion` lands on the wanted
    // edges. With the panel at x 10, offset 5 and edges -105 and 115, the centre is 5 and the
    // stored x is -10; adding everything back gives 5 again.
    SetBaseClipRegion({(left + right) * 0.5f - at.x - _clipOffset.x, (bottom + top) * 0.5f - at.y - _clipOffset.y,
                       right - left, top - bottom});
}

// The first camera whose culling mask includes the panel's layer wins; with none the result is
// null.
Camera* WidgetPanel::anchorCamera() {
    const int layerBit = 1 << object()->layer();
    for (Camera* camera : Camera::allCameras())
        if (camera->cullingMask & layerBit) return camera;
    return nullptr;
}

// The corners run bottom left, top left, top right, bottom right, in each branch.
std::array<Vector3, 4> WidgetPanel::worldCorners() {
    if (hasClipping()) {
        const Vector4 region = finalClipRegion();
        const float x0 = region.x - region.z * 0.5f, x1 = region.x + region.z * 0.5f;
        const float y0 = region.y - region.w * 0.5f, y1 = region.y + region.w * 0.5f;
        Transform* t = transform();
        return {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0, y1, 0}), t->TransformPoint({x1, y1, 0}),
                t->TransformPoint({x1, y0, 0})};
    }
    // Without clipping a panel covers what its camera sees.
    if (Camera* camera = anchorCamera()) {
        // The panel's distance from the camera, so that the viewport corners are taken at the
        // panel's own depth.
        const float distance = camera->WorldToScreenPoint(transform()->position()).z;
        const Vector3 a = camera->ViewportToWorldPoint({0, 0, distance});
        const Vector3 b = camera->ViewportToWorldPoint({1, 1, distance});
        // A mirrored camera sees its left on the world's right: the panel's left stays the lesser x.
        const Vector3 low = Vector3::Min(a, b), high = Vector3::Max(a, b);
        return {Vector3{low.x, low.y, a.z}, Vector3{low.x, high.y, a.z}, Vector3{high.x, high.y, a.z},
                Vector3{high.x, low.y, a.z}};
    }
    // With neither clipping nor a camera, the panel shrinks to a point at its position.
    const Vector3 at = transform()->position();
    return {at, at, at, at};
}

std::array<Vector3, 4> WidgetPanel::GetSides(Transform* relativeTo) { return WidgetRect::GetSides(relativeTo); }

// A component registered twice is kept once. It gets its place among the draw calls at the next
// `FillAllDrawCalls`.
void WidgetPanel::addRenderQueueManage(Component* manager) {
    for (const Handle<Component>& entry : _listRenderQueueManage)
        if (entry == manager) return;
    _listRenderQueueManage.emplace_back(manager);
}

void WidgetPanel::removeRenderQueueManage(Component* manager) {
    const std::size_t before = _listRenderQueueManage.size();
    // Entries whose component is gone are dropped along the way.
    std::erase_if(_listRenderQueueManage,
                  [manager](const Handle<Component>& entry) { return !entry || entry == manager; });
    if (_listRenderQueueManage.size() != before) _renderQueueMap.clear();
}

namespace {
// Null for a component that is gone or is no queue client; the callers test for that before they
// use it.
WidgetQueueClient* QueueClient(const Handle<Component>& entry) {
    return entry ? dynamic_cast<WidgetQueueClient*>(entry.get()) : nullptr;
}
}  // namespace

// Lowest depth first, with equal depths left in their order. `NumberDrawCalls` relies on this: it
// opens a new queue only when the depth rises.
void WidgetPanel::SortRenderQueue(std::vector<Handle<Component>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Handle<Component>& a, const Handle<Component>& b) {
        WidgetQueueClient* left = QueueClient(a);
        WidgetQueueClient* right = QueueClient(b);
        return left && right && left->queueDepth() < right->queueDepth();
    });
}

void WidgetPanel::ReleaseDrawCalls() {
    for (const Handle<WidgetDrawCall>& entry : _drawCalls) WidgetDrawCall::Destroy(entry.get());
    _drawCalls.clear();
    // Widgets hold plain pointers to the draw calls just destroyed, so these must be cleared along
    // with the list.
    for (WidgetElement* widget : _widgets) widget->_drawCall = nullptr;
}

void WidgetPanel::UpdateWidgets(int frame) {
    if (_sortNeeded) {
        _sortNeeded = false;
        // Batches follow this order. The sort is stable, so widgets of equal depth keep their
        // places and do not swap from one frame to the next.
        std::stable_sort(_widgets.begin(), _widgets.end(),
                         [](const WidgetElement* a, const WidgetElement* b) { return a->depth() < b->depth(); });
        _rebuild = true;
    }
    for (std::size_t index = 0; index < _widgets.size(); ++index) {
        WidgetElement* widget = _widgets[index];
        // A static panel skips a widget only if it is unchanged and its alpha was already worked
        // out for this frame.
        if (widgetsAreStatic && !widget->_changed && widget->_alphaFrame == frame) continue;
        // `UpdateGeometry` stands first on purpose: it must run for the remaining widgets even
        // once `_rebuild` is set, because the full fill that follows copies their geometry.
        if (!widget->UpdateGeometry(frame) || _rebuild) continue;
        if (WidgetDrawCall* drawCall = widget->_drawCall)
            drawCall->isDirty = true;
        else if (widget->hasVertices())
            _rebuild = true;
    }
}

// Walks the widgets by depth and keeps one draw call open while material, texture and shader stay
// the same. Widgets using A, A, B, A therefore give three draw calls: merging the last A into the
// first would draw it beneath B.
void WidgetPanel::FillAllDrawCalls() {
    ReleaseDrawCalls();
    _renderQueueMap.clear();
    std::vector<Handle<Component>> pending;
    for (const Handle<Component>& entry : _listRenderQueueManage)
        if (QueueClient(entry)) pending.push_back(entry);
    WidgetDrawCall* current = nullptr;
    auto close = [&] {
        if (!current) return;
        // Finishes the open draw call: one with vertices gets its mesh and is kept, and an empty
        // one is destroyed unless it is virtual.
        if (!current->verts.empty()) {
            current->UpdateGeometry();
            _drawCalls.emplace_back(current);
        } else if (current->IsVirtual) {
            _drawCalls.emplace_back(current);  // Kept without vertices: its text draws itself.
        } else {
            WidgetDrawCall::Destroy(current);
        }
        current = nullptr;
    };
    for (WidgetElement* widget : _widgets) {
        VirtualDrawCallTarget* target = widget->virtualTarget();
        // The widget has a virtual target and is not itself visible, so it writes no vertices. It
        // still takes part in the batching, so that its text gets a queue in depth order.
        if (target && !widget->isVisible()) {
            Material* material = widget->material();
            Texture* texture = widget->mainTexture();
            Shader* shader = widget->shader();
            if (current && (current->baseMaterial() != material || current->mainTexture() != texture ||
                            current->shader() != shader))
                close();
            if (!current) {
                current = WidgetDrawCall::Create(*this, material, texture, shader);
                current->IsVirtual = true;
                current->depthStart = widget->depth();
            }
            current->depthEnd = widget->depth();
            widget->_drawCall = current;
            if (current->IsVirtual) current->AllVirualTarget.push_back(target);
            continue;
        }
        if (!widget->isVisible()) continue;
        if (!pending.empty() && widget->hasVertices()) {
            // Content at or below this widget's depth comes before the draw call that the widget starts. The key is
            // that draw call's index, also when invisible widgets came first and no draw call is open yet.
            std::vector<Handle<Component>> placed;
            // Content leaves `pending` as soon as it is placed, so each entry is placed once.
            // Equal depth counts as below the widget.
            std::erase_if(pending, [&](const Handle<Component>& entry) {
                WidgetQueueClient* client = QueueClient(entry);
                if (client && client->queueDepth() > widget->depth()) return false;
                if (client) placed.push_back(entry);
                return true;
            });
            if (!placed.empty()) {
                // The open draw call must be closed first, as closing can add it to `_drawCalls`
                // and so change the key. With like widgets at depths 1 and 5 and content at 5, the
                // first widget ends draw call 0 and the content gets key 1, before the second
                // widget's draw call.
                close();
                const int key = int(_drawCalls.size());
                std::vector<Handle<Component>>& list = _renderQueueMap[key];
                list.clear();
                for (const Handle<Component>& entry : placed) {
                    QueueClient(entry)->SetDrawCallID(key);
                    list.push_back(entry);
                }
                SortRenderQueue(list);
            }
        }
        Material* material = widget->material();
        Texture* texture = widget->mainTexture();
        Shader* shader = widget->shader();
        // A virtual draw call takes no ordinary vertices, even when the material, texture and
        // shader match.
        if (current && current->IsVirtual) close();
        if (current &&
            (current->baseMaterial() != material || current->mainTexture() != texture || current->shader() != shader))
            close();
        if (!current) {
            current = WidgetDrawCall::Create(*this, material, texture, shader);
            current->depthStart = widget->depth();
        }
        current->depthEnd = widget->depth();
        ++current->widgetCount;
        widget->_drawCall = current;
        widget->WriteToBuffers(current->verts, current->uvs, current->cols);
    }
    close();
    // The key is one past the last index; `NumberDrawCalls` runs its loop one step further to
    // reach it.
    if (!pending.empty()) {
        // Content above every widget comes after the last draw call.
        const int key = int(_drawCalls.size());
        SortRenderQueue(pending);
        std::vector<Handle<Component>>& list = _renderQueueMap[key];
        for (const Handle<Component>& entry : pending) {
            QueueClient(entry)->SetDrawCallID(key);
            list.push_back(entry);
        }
        SortRenderQueue(list);
    }
    _rebuild = false;
}

// Example with start 3000, two draw calls and content of depths 4, 4 and 6 before the second: draw
// call 0 takes 3000, both contents at depth 4 take 3001, the one at 6 takes 3002, and draw call 1
// takes 3003.
void WidgetPanel::NumberDrawCalls() {
    // Each distinct depth of content placed before a draw call takes one queue of its own, shifting what follows.
    const int start = startingRenderQueue;
    int extra = 0;
    for (int index = 0; index <= int(_drawCalls.size()); ++index) {
        if (const auto found = _renderQueueMap.find(index); found != _renderQueueMap.end()) {
            bool first = true;
            int deepest = 0;
            for (const Handle<Component>& entry : found->second) {
                WidgetQueueClient* client = QueueClient(entry);
                if (!client) continue;
                if (first) {
                    first = false;
                    deepest = client->queueDepth();
                } else if (client->queueDepth() > deepest) {
                    deepest = client->queueDepth();
                    ++extra;
                }
                client->FillDrawCall(start + index + extra);
            }
            ++extra;
        }
        // The last step serves only content above all draw calls; there is no draw call at this
        // index.
        if (index == int(_drawCalls.size())) break;
        // Under `Explicit` all the panel's draw calls share the starting queue, while registered
        // content is still numbered upwards.
        if (WidgetDrawCall* drawCall = _drawCalls[std::size_t(index)].get())
            drawCall->SetRenderQueue(renderQueue == RenderQueue::Explicit ? start : start + index + extra);
    }
}

// Refills one draw call from the widgets that already belong to it, without regrouping.
void WidgetPanel::FillDrawCall(WidgetDrawCall& drawCall) {
    drawCall.widgetCount = 0;
    for (WidgetElement* widget : _widgets) {
        if (widget->_drawCall != &drawCall) continue;
        if (!widget->isVisible()) {
            // Cutting the link lets `UpdateWidgets` notice the widget when it shows again with
            // vertices, and ask for a rebuild.
            if (!drawCall.IsVirtual) widget->_drawCall = nullptr;
            continue;
        }
        ++drawCall.widgetCount;
        widget->WriteToBuffers(drawCall.verts, drawCall.uvs, drawCall.cols);
    }
    if (drawCall.IsVirtual) {
        drawCall.isDirty = false;
        return;
    }
    if (drawCall.verts.empty()) {
        _rebuild = true;  // An emptied batch goes; the next fill regroups.
        drawCall.isDirty = false;
        return;
    }
    drawCall.UpdateGeometry();
}

void WidgetPanel::UpdateDrawCalls() {
    // Clip regions of this panel and the clipping panels above it, in this panel's space.
    WidgetDrawCall::Clipping mode = WidgetDrawCall::Clipping::None;
    Vector4 ranges[3], args[3];
    int count = 0;
    // The nearest three clipping panels count, this one first; panels without clipping use up no
    // slot.
    for (WidgetPanel* panel = this; panel && count < 3; panel = panel->parentPanel()) {
        if (!panel->hasClipping()) continue;
        const Vector4 region = panel->finalClipRegion();
        Vector2 soft = panel->_clipping == Clipping::TextureMask ? Vector2{0, 0} : panel->clipSoftness;
        Vector2 centre{region.x, region.y};
        float halfX = region.z * 0.5f, halfY = region.w * 0.5f, sine = 0, cosine = 1;
        if (panel == this) {
            if (_clipping == Clipping::TextureMask)
                mode = WidgetDrawCall::Clipping::TextureMask;
            else
                mode = WidgetDrawCall::Clipping::SoftClip;
        } else {
            // Brings the parent's region into this panel's space through the matrices stored by
            // `UpdateSelf`. The lengths of the turned axes give the scale and the direction of the
            // x axis gives the angle.
            const Matrix4x4 toHere = _worldToLocal * panel->_localToWorld;
            const Vector3 at = toHere.MultiplyPoint3x4({region.x, region.y, 0});
            const Vector3 axisX = toHere.MultiplyVector({1, 0, 0}), axisY = toHere.MultiplyVector({0, 1, 0});
            const float scaleX = axisX.magnitude(), scaleY = axisY.magnitude();
            const float angle = Mathf::Atan2(axisX.y, axisX.x);
            sine = Mathf::Sin(angle), cosine = Mathf::Cos(angle);
            // The centre is turned back by the angle, so it is expressed along the region's own
            // axes, as the half sizes are.
            centre = {at.x * cosine + at.y * sine, at.y * cosine - at.x * sine};
            halfX *= scaleX, halfY *= scaleY, soft.x *= scaleX, soft.y *= scaleY;
            // A parent only supplies a mode when this panel has none, so the panel's own texture
            // mask stays in force.
            if (mode == WidgetDrawCall::Clipping::None) mode = WidgetDrawCall::Clipping::SoftClip;
        }
        // Keeps the divisions below finite when a region has collapsed to no size.
        halfX = std::max(halfX, 0.001f), halfY = std::max(halfY, 0.001f);
        // Position times z, w plus x, y runs from -1 to 1 across the region. With centre 50 and
        // half width 100 these are -0.5 and 0.01, so x 150 gives 1 and x -50 gives -1.
        ranges[count] = {-centre.x / halfX, -centre.y / halfY, 1 / halfX, 1 / halfY};
        // Half size over soft edge: half width 100 with softness 10 gives 10, and with softness 0
        // the hard edge of 0.5 gives 200.
        args[count] = {halfX / std::max(soft.x, hardEdge), halfY / std::max(soft.y, hardEdge), sine, cosine};
        ++count;
    }
    for (const Handle<WidgetDrawCall>& entry : _drawCalls) {
        WidgetDrawCall* drawCall = entry.get();
        if (!drawCall) continue;
        drawCall->SetPlacement(_localToWorld);
        for (int index = 0; index < count; ++index) drawCall->SetClipRegion(index, ranges[index], args[index]);
        drawCall->SetClipping(count, mode, clipTexture.get());
        drawCall->SetSortingOrder(sortingOrder);
    }
}

void WidgetPanel::UpdateSelf(int frameNumber) {
    // A panel draws from the frame after the one it started in.
    if (_startFrame < 0 || frameNumber == _startFrame) return;
    Transform* t = transform();
    const Matrix4x4& world = t->localToWorldMatrix();
    // The matrix is compared bit by bit, so the smallest change counts as movement; a pending
    // rebuild counts as well.
    _moved = std::memcmp(world.data(), _localToWorld.data(), sizeof(float) * 16) != 0 || _rebuild;
    if (_moved) {
        _localToWorld = world;
        _worldToLocal = t->worldToLocalMatrix();
    }
    for (const Handle<WidgetDrawCall>& entry : _drawCalls)
        if (!entry) _rebuild = true;  // Lost with a scene.
    // Comes before the test of `_rebuild`, which this call may raise.
    UpdateWidgets(frameNumber);
    if (_rebuild) {
        FillAllDrawCalls();
    } else {
        for (std::size_t index = 0; index < _drawCalls.size(); ++index) {
            WidgetDrawCall* drawCall = _drawCalls[index].get();
            if (drawCall && drawCall->isDirty) FillDrawCall(*drawCall);
        }
        // `FillDrawCall` raises `_rebuild` for a batch that ran empty; testing again regroups
        // within this pass instead of a frame later.
        if (_rebuild) FillAllDrawCalls();
    }
    UpdateDrawCalls();
}

void WidgetPanel::SortPanels() {
    std::stable_sort(_list.begin(), _list.end(),
                     [](const WidgetPanel* a, const WidgetPanel* b) { return a->_depth < b->_depth; });
}

void WidgetPanel::StaticLateUpdate() { Custom_LateUpdate(); }

void WidgetPanel::Custom_LateUpdate() {
    const int now = frame();
    // The first call in a frame does the work and later ones return, unless a refresh has reset
    // `_updateFrame`.
    if (_updateFrame == now) return;
    _updateFrame = now;
    if (_sortPanels) {
        _sortPanels = false;
        SortPanels();
    }
    // Panels added during the loop wait for the next pass. The size is also read again at each
    // step because an update may shorten the list.
    const std::size_t count = _list.size();
    for (std::size_t index = 0; index < count && index < _list.size(); ++index) {
        Ref<WidgetPanel> panel(_list[index]);
        panel->UpdateSelf(now);
    }
    // The budget: every draw call and every registered component of a panel may take a queue.
    int queue = firstRenderQueue;
    for (WidgetPanel* panel : _list) {
        const int drawCalls = int(panel->_drawCalls.size());
        const int clients = int(panel->_listRenderQueueManage.size());
        switch (panel->renderQueue) {
            case RenderQueue::Automatic:
                // Automatic panels follow one another in depth order, each starting where the
                // budget of those before it ends.
                panel->startingRenderQueue = queue;
                queue += drawCalls + clients;
                break;
            case RenderQueue::StartAt:
                // The panel keeps its own start and can only push the shared counter up. Start
                // 3100 with four draw calls and no content moves a counter at 3010 to 3104; start
                // 3005 leaves it at 3010.
                if (drawCalls > 0) queue = std::max(queue, panel->startingRenderQueue + drawCalls + clients);
                break;
            case RenderQueue::Explicit:
                if (drawCalls > 0) queue = std::max(queue, panel->startingRenderQueue + 1);
                break;
        }
        panel->NumberDrawCalls();
    }
    // Distance-field texts take their draw call's queue and clip state now that both are set.
    for (WidgetPanel* panel : _list) {
        for (const Handle<WidgetDrawCall>& entry : panel->_drawCalls) {
            WidgetDrawCall* drawCall = entry.get();
            if (!drawCall || !drawCall->IsVirtual) continue;
            // A copy, so that a target which changes the draw call's list while being called does
            // not disturb the loop.
            const std::vector<VirtualDrawCallTarget*> targets = drawCall->AllVirualTarget;
            for (VirtualDrawCallTarget* target : targets) target->OnUpdateDrawCall();
        }
    }
}
