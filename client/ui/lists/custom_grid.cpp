/*
 * Places the data entries one after another along a single axis, then binds items only to those
 * near the view. Layout turns measured lengths into boxes in _posList and derives the content's
 * end from them; UpdateItem searches those boxes with the stored offset and hands a range to
 * BindRange, so a layout has to come before a binding pass. OnUpdate drives scrolling: it compares
 * the live distance with the one last bound for, stores the new offset and binds again. Lengths
 * live in _dict, keyed by the entry itself, so an entry keeps its measured length when its index
 * changes.
 */
#include "client/ui/lists/custom_grid.h"

#include <cmath>

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "engine/base/error.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

using namespace Engine;

void LinearGrid::OnCreate() {
    AttachScrollView();
    if (!oriItem) throw Error("the list on {} has no item template", object()->name());
    // The template does the measuring, so its Lua functions must be found before the first Layout
    // calls Measure.
    oriItem->InitLuaForce();
    // Read before any entry is measured, because CalSize overwrites these fields on the template.
    // The scroll threshold in OnUpdate keeps using this first value.
    _baseItemSize = _horizontal ? oriItem->baseItemWidth : oriItem->baseItemHeight;
    if (_horizontal) oriItem->object()->SetActive(false);

    AttachPanel();
    _topOffset = 0;
    if (isCustomTopOffset) {
        const Vector4 clip = _panel->finalClipRegion();
        const Vector3 at = transform()->localPosition();
        const float offset = _horizontal ? clip.x + clip.z / 2 + at.x : at.y - (clip.y + clip.w / 2);
        // Zero or negative. In a vertical list at local y 100 under a clip region centred on 0 and
        // 400 high, the offset is 100 - 200 = -100; a list that starts above the clip's top edge
        // gets 0.
        _topOffset = std::min(offset, 0.0f);
    }
    box = object()->GetComponent<WidgetBoxCollider>();
    widget = object()->GetComponent<WidgetElement>();
    if (!widget) widget = object()->AddComponent<WidgetWidget>();
    widget->SetDepth(-100);
    if (_horizontal) {
        SetPivotAtOrigin(*widget, WidgetPivot::Left);
        widget->SetHeight(Mathf::RoundToInt(_size.y));
    } else {
        SetPivotAtOrigin(*widget, WidgetPivot::Top);
        widget->SetWidth(Mathf::RoundToInt(_size.x));
    }
    gridStart = MakeMarker(_horizontal ? "CustomGridLeft" : "CustomGridTop");
    gridStart->SetDepth(-100);
    gridStart->autoResizeBoxCollider = true;
    SetPivotAtOrigin(*gridStart, _horizontal ? WidgetPivot::Left : WidgetPivot::Top);
    if (_horizontal) {
        gridStart->SetDimensions(1, Mathf::RoundToInt(_size.y));
    } else {
        // The marker fills the gap above the list: with _topOffset -100 its top is at local y 100
        // and its height of 100 reaches down to the list's origin. Without a gap it is still one
        // unit high.
        gridStart->transform()->SetLocalPosition({0, -_topOffset, 0});
        gridStart->SetDimensions(Mathf::RoundToInt(_size.x), std::max(1, Mathf::RoundToInt(std::abs(_topOffset))));
    }
    gridEnd = MakeMarker(_horizontal ? "CustomGridRight" : "CustomGridBottom");
    if (_scrollView) _scrollView->ResetPosition();

    Layout();
    UpdateItem(false);
}

// The result travels through the template's fields. When CalSize gives no size they keep their
// former values, so the entry takes the length measured before it.
std::int32_t LinearGrid::Measure(const Value& entry) {
    oriItem->CalSize(entry);
    return _horizontal ? oriItem->baseItemWidth : oriItem->baseItemHeight;
}

// Rebuilds the boxes and the content size but moves no bound item; callers follow it with
// UpdateItem for that.
void LinearGrid::Layout() {
    // Lay out every entry along the list, measuring only those the size cache does not know.
    _posList.clear();
    // An empty list leaves this at 0, which UpdateItem checks before dividing by it.
    _itemMax = 0;
    // Lengths of entries still in the data survive, so an entry whose size has changed is not
    // measured again until its cache entry is erased.
    DropStaleSizes(_dict);
    _total = 0;
    const std::vector<Value>& items = _dataList->items;
    _posList.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto cached = _dict.find(items[i]);
        if (cached == _dict.end()) {
            if (!oriItem) throw Error("the list on {} has no item template", object()->name());
            const std::int32_t length = Measure(items[i]);
            CustomGridPosVO size;
            (_horizontal ? size.width : size.height) = length;
            cached = _dict.emplace(items[i], size).first;
        }
        const std::int32_t length = _horizontal ? cached->second.width : cached->second.height;
        _itemMax = std::max(_itemMax, length);
        CustomGridPosVO placed;
        placed.index = std::int32_t(i);
        if (_horizontal) {
            placed.x = _total, placed.width = length;
        } else {
            placed.y = _total, placed.height = length, placed.width = cached->second.width;
        }
        _posList.push_back(placed);
        // Added after the box is stored, so each box starts where the previous one ends: lengths
        // 30, 50 and 20 start at 0, 30 and 80 and total 100.
        _total += length;
    }
    // The content is never shorter than the view.
    const float view = _horizontal ? _size.x : _size.y;
    if (_horizontal) {
        const float end = float(_total) - _topOffset < view ? view - _topOffset : float(_total);
        if (gridEnd) gridEnd->transform()->SetLocalPosition({end, 0, 0});
        _endPos = Mathf::RoundToInt(end);
        const std::int32_t w = std::max(_total, _endPos);
        if (box) box->size.x = float(w), box->center.x = float(w) / 2;
        if (widget) widget->SetWidth(w);
    } else {
        // Down is negative here. With a view of 400 and _topOffset -100, a total of 200 is too
        // short and the end becomes -(400 - 100) = -300, which together with the gap fills the
        // view. A total of 900 ends at -900.
        const float end = float(_total) - _topOffset < view ? -(view + _topOffset) : -float(_total);
        if (gridEnd) gridEnd->transform()->SetLocalPosition({0, end, 0});
        _endPos = Mathf::RoundToInt(end);
        const std::int32_t h = std::max(_total, -_endPos);
        // The content hangs below the origin, so the centre is half the height down: a height of
        // 300 puts it at -150 and the box spans 0 to -300.
        if (box) box->size.y = float(h), box->center.y = -float(h) / 2;
        if (widget) widget->SetHeight(h);
    }
}

// Works from the stored _offV2 and not from the live scroll position, so callers set the offset
// first.
void LinearGrid::UpdateItem(bool isForceUpdate) {
    const float o = _horizontal ? _offV2.x : _offV2.y;
    const float view = _horizontal ? _size.x : _size.y;
    const std::int32_t count = std::int32_t(_posList.size());
    // No entry is longer than _itemMax, so this many entries surely end at or before the offset
    // and the scan can skip them. With offset 250 and a longest entry of 100 it starts at index 2.
    const std::int32_t first = _itemMax ? std::max(std::int32_t(std::floor(o / float(_itemMax))), 0) : 0;
    const std::int32_t last = count ? _posList.back().index : 0;
    const float bottom = std::ceil(o + view);
    // s becomes the last entry that starts before the offset, e the first that starts beyond the
    // view's far edge. Take ten entries starting at 0, 100, 150, 250, 350, 450, 550 and so on,
    // with offset 250 and view 200: s is 2 and e is 6, and moreItem 2 widens that to entries 0 to
    // 8.
    std::int32_t s = first, e = last;
    for (std::int32_t i = first; i < count; ++i) {
        const CustomGridPosVO& at = _posList[std::size_t(i)];
        const float y = float(_horizontal ? at.x : at.y);
        if (o > y) s = at.index;
        if (y > bottom) {
            e = at.index;
            break;
        }
    }
    std::int32_t start = std::max(s - moreItem, 0);
    const std::int32_t end = count ? std::min(e + moreItem, last) : 0;
    std::int32_t n = std::max(end - start > 0 ? end - start + 1 : 0, 0);
    // A list with a single entry has start and end both 0, which the difference above counts as
    // nothing to show.
    if (end == 0 && end - start <= 0 && count) n = 1;
    const std::int32_t data = std::int32_t(_dataList->items.size());
    // The boxes date from the last layout while the data may have shrunk since, as after
    // ClearData, so the range is cut to the entries that exist.
    if (start + n > data) n = data - start;
    // Happens when the offset lies far past the content: with 3 entries and start 8, n becomes -5
    // and the range turns into an empty one at 3.
    if (n < 0) start = data, n = 0;
    // Boxes count downwards from the top, local y grows upwards, hence the minus sign in the
    // vertical case.
    BindRange(start, n, isForceUpdate, [this](std::int32_t index) {
        const CustomGridPosVO& at = _posList[std::size_t(index)];
        return _horizontal ? Vector3{float(at.x), 0, 0} : Vector3{float(at.x), -float(at.y), 0};
    });
}

void LinearGrid::AfterSetData() {
    if (!_panel || !_scrollView) return;
    const Vector2 offset = _panel->clipOffset();
    if ((_horizontal ? offset.x : offset.y) < 0) _scrollView->RestrictWithinBounds(false);
}

float LinearGrid::GetCurrentDistance() {
    if (!_horizontal) return CustomListBase::GetCurrentDistance();
    if (!_scrollView || !_panel) return 0;
    float left = _scrollView->bounds().min().x;
    if (_panel->clipping() == WidgetPanel::Clipping::SoftClip) left += _panel->clipSoftness.x;
    const Vector4 clip = _panel->finalClipRegion();
    return clip.x + clip.z / 2 + left;
}

Vector2 LinearGrid::GetScrollViewInfo() {
    if (!_scrollView) return {0, 0};
    if (_horizontal) return {_size.x, _scrollView->bounds().size().x};
    return {_scrollView->bounds().size().y, _size.y};
}

Ref<List<CustomGridPosVO>> LinearGrid::GetPosListByLua() const { return MakeRef<List<CustomGridPosVO>>(_posList); }

void LinearGrid::OnUpdate() {
    if (!_panel) return;
    const float distance = GetCurrentDistance();
    const Vector4 clip = _panel->finalClipRegion();
    // A changed clip size invalidates the content's minimum length and the visible range, so
    // everything is laid out again.
    if ((_horizontal ? clip.z : clip.w) != (_horizontal ? _size.x : _size.y)) ResetSize();
    // The spare entries on each side cover small movements. With moreItem 2 and a base size of 20
    // nothing happens below 40 units, and the end handlers below wait for the same step.
    if (std::abs(distance - _renderZ) < float(moreItem * _baseItemSize)) return;
    _offV2 = _horizontal ? Vector2{distance, 0} : Vector2{0, distance};
    _renderZ = distance;
    UpdateItem(false);
    if (distance < 0) {
        Notify("TopHandler", {Value(distance)});
    } else if (_horizontal) {
        const float left = _scrollView ? _scrollView->bounds().min().x : 0;
        if (distance - left + float(_baseItemSize) > float(_endPos)) Notify("BottomHandler", {Value(distance)});
    } else if (distance > float(std::abs(_endPos))) {
        Notify("BottomHandler", {Value(distance)});
    }
}

// _endPos is negative in a vertical list. With an end of -1000 and a view of 400 this holds from a
// distance of 600.
bool CustomGrid::CheckInBottom() { return GetCurrentDistance() >= float(std::abs(_endPos)) - _size.y; }

// Lets Layout skip measuring this entry. Sizes may be added before ShowList, since ClearData
// leaves the cache alone, but a layout over empty data wipes them.
void CustomGrid::AddPosVo(std::int32_t index, std::int32_t height) {
    CustomGridPosVO size;
    size.height = height, size.index = index;
    if (!_dict.emplace(Value(index), size).second) throw Error("the size of entry {} is already known", index);
}

// An index that is not cached changes no size, yet the list is still laid out and filled again.
void CustomGrid::UpdatePosVo(std::int32_t index, std::int32_t height) {
    const auto found = _dict.find(Value(index));
    if (found != _dict.end()) {
        CustomGridPosVO size;
        size.height = height, size.index = index;
        found->second = size;
    }
    RefreshAllItem(true);
}

void CustomGrid::ShowList(std::int32_t count) {
    if (count > maxShowCount) throw Error("ShowList: {} entries are more than {}", count, maxShowCount);
    ClearData();
    if (!_emptyList) _emptyList = MakeRef<ArrayList>();
    _emptyList->items.clear();
    // A negative count cast to size_t would ask for a huge reservation; clamped to 0, it simply
    // shows an empty list.
    _emptyList->items.reserve(std::size_t(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i) _emptyList->items.emplace_back(i);
    SetData(Value(_emptyList.get()), true);
}

// Uses the offset of the last binding pass, so the answer can trail the live scroll position by
// less than one step.
bool CustomGridH::CheckInRight() {
    const float left = _scrollView ? _scrollView->bounds().min().x : 0;
    return _offV2.x - left + float(_baseItemSize) > float(_endPos);
}

void CustomGridH::RefreshAllItem(bool isUpdateLayout) {
    // Must precede the base call, whose Layout would otherwise reuse the cached widths. The
    // vertical list keeps its cache here, which UpdatePosVo relies on.
    if (isUpdateLayout) _dict.clear();
    CustomListBase::RefreshAllItem(isUpdateLayout);
}

}  // namespace GameFrameWork
