/*
 * Lays out cells of differing size in rows and binds items just for the cells in view. Layout
 * measures entries through the template item, caches the sizes by data value in _dict and turns
 * them into boxes in _posList; SetBoxInfo then sizes the widget from the totals. OnUpdate stores
 * the scroll distance in _offV2, GetShowIndex turns it into a range of entries, and UpdateItem
 * binds that range at the stored boxes. Layout therefore has to run before UpdateItem, and
 * _posList must match the data list entry for entry.
 */
#include "client/ui/lists/custom_table.h"

#include <cmath>

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "engine/base/error.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using namespace Engine;

void CustomTable::OnCreate() {
    AttachScrollView();
    if (!oriItem) oriItem = object()->GetComponentInChildren<CustomGridItem>(true);
    if (!oriItem) throw Error("the table on {} has no item template", object()->name());
    oriItem->InitLuaForce();
    _baseItemHeight = oriItem->baseItemHeight;

    AttachPanel();
    widget = object()->GetComponent<WidgetElement>();
    if (!widget) widget = object()->AddComponent<WidgetWidget>();
    if (!object()->GetComponent<WidgetBoxCollider>()) object()->AddComponent<WidgetBoxCollider>();
    if (!object()->GetComponent<WidgetDragScrollView>()) object()->AddComponent<WidgetDragScrollView>();
    widget->SetDepth(-100);
    widget->SetDimensions(Mathf::RoundToInt(_size.x), Mathf::RoundToInt(_size.y));
    SetPivotAtOrigin(*widget, WidgetPivot::Top);
    widget->autoResizeBoxCollider = true;
    gridTop = MakeMarker("CustomGridTop");
    gridBottom = MakeMarker("CustomGridBottom");
    for (WidgetElement* marker : {gridTop.get(), gridBottom.get()}) {
        marker->SetDepth(-100);
        marker->autoResizeBoxCollider = true;
    }
    SetPivotAtOrigin(*gridTop, WidgetPivot::Top);
    if (_scrollView) _scrollView->ResetPosition();

    // The widget and both markers exist by now, because SetBoxInfo, at the end of Layout, sizes
    // and places them. UpdateItem follows because it reads the boxes Layout stores.
    Layout();
    UpdateItem(false);
}

void CustomTable::Layout() {
    _posList.clear();
    _itemMaxHeight = 0;
    DropStaleSizes(_dict);
    _totalWidth = _totalHeight = 0;
    const std::vector<Value>& items = _dataList->items;
    const std::size_t n = items.size();
    // Seven entries in 3 columns give 7 / 3 + 1 = 3 rows, the added one holding the partial last
    // row. With columns at 0 a single height covers all entries.
    std::vector<float> rowHeights(columns >= 1 ? n / std::size_t(columns) + 1 : 1, 0.0f);
    if (n) {
        // Measure every cell and find each row's height.
        std::size_t row = 0;
        std::int32_t column = 0;
        _posList.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            auto cached = _dict.find(items[i]);
            if (cached == _dict.end()) {
                if (!oriItem) throw Error("the table on {} has no item template", object()->name());
                oriItem->CalSize(items[i]);
                CustomTablePosVO size;
                size.index = std::int32_t(i);
                size.width = float(oriItem->baseItemWidth);
                size.height = float(oriItem->baseItemHeight);
                size.pivot = oriItem->GetPoiv();
                cached = _dict.emplace(items[i], size).first;
            }
            const CustomTablePosVO& size = cached->second;
            if (size.height > float(_itemMaxHeight)) _itemMaxHeight = std::int32_t(std::ceil(size.height));
            CustomTablePosVO box = size;
            // The cached box carries the index of the entry that was measured first, and equal
            // values share one cache entry, so the copy gets its own index and a cleared position.
            box.index = std::int32_t(i), box.x = 0, box.y = 0;
            _posList.push_back(box);
            rowHeights[row] = std::max(rowHeights[row], size.height);
            if (columns >= 1 && ++column == columns) column = 0, ++row;
        }
        // Place them: every cell's upper edge on its row's upper line, packed from the row's left end.
        float x = 0, y = 0, w = 0, t = 0;
        row = 0, column = 0;
        for (std::size_t i = 0; i < n; ++i) {
            CustomTablePosVO& box = _posList[i];
            const float rh = rowHeights[row];
            // With x = 110, a width of 100 and pivot.x = 0.5 the pivot point lies at 160. With y =
            // 50, a height of 40 and pivot.y = 0.5 it lies at -70, so top() gives back -50, the
            // row's upper line.
            box.x = x + box.width * box.pivot.x;
            box.y = -(y + box.height * (1 - box.pivot.y));
            // Every row after the first counts one spacing more than it has gaps; stored layouts rely on it.
            w += box.width + (i ? spacing.x : 0);
            // w restarts at 0 with each row, so the widest row sets the total.
            if (w > float(_totalWidth)) _totalWidth = std::int32_t(std::ceil(w));
            if (columns == 0) {
                t = rh;
            } else if (i % std::size_t(columns) == 0) {
                // A row's height is added once, at its first cell.
                t += rh + (i ? spacing.y : 0);
            }
            _totalHeight = std::int32_t(std::ceil(t));
            if (columns >= 1 && ++column == columns) {
                column = 0, ++row, x = 0, w = 0, y += rh + spacing.y;
            } else {
                x += box.width + spacing.x;
            }
        }
    }
    SetBoxInfo();
}

Vector2 CustomTable::GetPivotOffset() const {
    if (!widget) return {0, 0};
    const Vector2 p = widget->pivotOffset();
    // Boxes are measured from the table's top-left corner while the widget is placed by its pivot,
    // so this is the corner as seen from the pivot.
    Vector2 offset{-p.x * float(widget->width()), (1 - p.y) * float(widget->height())};
    const float spare = _size.x - float(_totalWidth);
    // A view 400 wide with a table 300 wide leaves 100 spare: Center shifts by 50, Right by 100,
    // Left by nothing.
    if (spare > 0) {
        if (alignment == Alignment::Right) offset.x += spare;
        if (alignment == Alignment::Center) offset.x += spare / 2;
    }
    return offset;
}

void CustomTable::SetBoxInfo() {
    if (!widget) return;
    // The box never gets smaller than the view, so a short or empty table still fills it.
    const std::int32_t W = std::max(_totalWidth, Mathf::RoundToInt(_size.x));
    const std::int32_t H = std::max(_totalHeight, Mathf::RoundToInt(_size.y));
    widget->SetDimensions(W, H);
    const Vector2 p = widget->pivotOffset();
    const float z = transform()->localPosition().z;
    const float left = -p.x * float(W), top = (1 - p.y) * float(H);
    if (gridTop) gridTop->transform()->SetLocalPosition({left, top, z});
    if (gridBottom) gridBottom->transform()->SetLocalPosition({left + float(W), top - float(H), z});
    // With the top pivot set in OnCreate, top is 0 and this is -H, so its readers in this class
    // take the absolute value.
    bottomY = Mathf::RoundToInt(top - float(H));
}

void CustomTable::GetShowIndex(std::int32_t& startYIndex, std::int32_t& endYIndex) const {
    const float o = _offV2.y;
    const std::int32_t count = std::int32_t(_posList.size());
    const float rowStep = float(_itemMaxHeight) + spacing.y;
    // No row is taller than _itemMaxHeight, so with spacing of 0 or more this estimate does not
    // pass the first row in view. With 3 columns, a step of 110 and o = 250 it starts at entry 3 *
    // 2 = 6, and the loop below skips further rows that are shorter. The max keeps a view pulled
    // above the top at entry 0.
    std::int32_t start = rowStep != 0 ? std::max(columns * std::int32_t(std::floor(o / rowStep)), 0) : 0;
    const std::int32_t last = count ? _posList.back().index : 0;
    const float b = std::ceil(o + _size.y);
    // Nothing is in view until a cell is: a view pulled far past the top binds nothing.
    std::int32_t end = start - 1;
    bool leading = true;
    for (std::int32_t i = std::min(start, count); i < count; ++i) {
        const CustomTablePosVO& box = _posList[std::size_t(i)];
        // Only a leading run of cells wholly above the view moves the start: a short cell above the view must not
        // hide a tall one beside it that still shows.
        if (leading && box.bottom() > -o) {
            start = box.index + 1;
        } else {
            leading = false;
        }
        if (box.top() <= -b) break;
        end = box.index;
    }
    endYIndex = count ? std::min(end, last) : 0;
    startYIndex = start;
}

void CustomTable::UpdateItem(bool isForceUpdate) {
    std::int32_t start = 0, end = 0;
    GetShowIndex(start, end);
    // OnUpdate compares against this range and rebinds only when it differs.
    _lastStartYIndex = start, _lastEndYIndex = end;
    const std::int32_t count = std::int32_t(_dataList->items.size());
    std::int32_t n = std::max(end - start > 0 ? end - start + 1 : 0, 0);
    if (end == 0 && end - start <= 0 && count) n = 1;
    if (start + n > count) n = count - start;
    // A start beyond the data makes n negative: with 10 entries and start = 12 the line above
    // gives -2, and the pass becomes an empty range at 10.
    if (n < 0) start = count, n = 0;
    const Vector2 offset = GetPivotOffset();
    BindRange(start, n, isForceUpdate, [this, offset](std::int32_t index) {
        const CustomTablePosVO& box = _posList[std::size_t(index)];
        return Vector3{offset.x + box.x, offset.y + box.y, 0};
    });
}

CustomGridItem* CustomTable::GetGridItem(std::int32_t dataIndex) {
    CustomGridItem* item = CustomListBase::GetGridItem(dataIndex);
    item->InitLuaForce();
    return item;
}

void CustomTable::RefreshAllItem(bool isUpdateLayout) {
    // Sizes are remembered by value, so an emptied cache makes the next layout pass measure every
    // entry again.
    if (isUpdateLayout) _dict.clear();
    CustomListBase::RefreshAllItem(isUpdateLayout);
}

// With bottomY = -500 and a view 300 high, the bottom is reached at a distance of 200.
bool CustomTable::CheckInBottom() { return GetCurrentDistance() >= float(std::abs(bottomY)) - _size.y; }

void CustomTable::OnUpdate() {
    if (!_panel) return;
    const float distance = GetCurrentDistance();
    if (_panel->finalClipRegion().w != _size.y) ResetSize();
    // GetShowIndex reads the distance from here, so it is stored first.
    _offV2 = {0, distance};
    std::int32_t start = 0, end = 0;
    GetShowIndex(start, end);
    // The handlers below are thus told only in a frame whose shown range changed.
    if (start == _lastStartYIndex && end == _lastEndYIndex) return;
    UpdateItem(false);
    if (distance < 0) {
        Notify("TopHandler", {Value(distance)});
    } else if (distance > float(std::abs(bottomY))) {
        Notify("BottomHandler", {Value(distance)});
    }
}

}  // namespace GameFrameWork
