/*
 * Places the children of an object, either in cells of one fixed size or in rows and columns
 * fitted to each child's bounds. A pass runs at start, on a direct call to Reposition, or in the
 * next late update after repositionNow is set, and it collects the children afresh each time.
 * After moving them it fires onReposition and flags the parent table, so a change in an inner
 * layout reaches the outer one through that table's own late update.
 */
#include "client/ui/toolkit/widget_grid.h"

#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_math.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

// The pointers are borrowed from the scene. The child's own active flag is tested, so an inactive
// parent does not empty the list.
std::vector<Transform*> Children(const Transform& parent, bool hideInactive) {
    std::vector<Transform*> list;
    for (std::size_t index = 0; index < parent.childCount(); ++index) {
        Transform& child = parent.GetChild(index);
        if (!hideInactive || child.object()->activeSelf()) list.push_back(&child);
    }
    return list;
}

void Place(Transform& child, float x, float y) {
    const Vector3 at = child.localPosition();
    child.SetLocalPosition({x, y, at.z});
}

}  // namespace

std::vector<Transform*> WidgetGrid::GetChildList() const {
    std::vector<Transform*> list = Children(*transform(), hideInactive);
    auto name = [](const Transform* t) -> const std::string& { return t->object()->name(); };
    switch (sorting) {
        case Sorting::Alphabetic:
            // Names compare character by character, so "Item10" comes before "Item2"; the stable
            // sort keeps equal names in child order.
            std::stable_sort(list.begin(), list.end(), [&](auto* a, auto* b) { return name(a) < name(b); });
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(),
                             [](auto* a, auto* b) { return a->localPosition().x < b->localPosition().x; });
            break;
        case Sorting::Vertical:
            std::stable_sort(list.begin(), list.end(),
                             [](auto* a, auto* b) { return a->localPosition().y > b->localPosition().y; });
            break;
        case Sorting::None:
            break;
    }
    return list;
}

void WidgetGrid::OnStart() {
    ownWidget = object()->GetComponent<WidgetElement>();
    if (SceneObject* sort = parentSortContent.get()) {
        parentWidgetTable = sort->GetComponent<WidgetTable>();
        if (WidgetTable* table = parentWidgetTable.get()) table->repositionNow = true;
    }
    Reposition();
}

void WidgetGrid::OnLateUpdate() {
    if (repositionNow) {
        // Cleared before the layout, so that an onReposition handler can ask for one more pass.
        repositionNow = false;
        Reposition();
    }
}

void WidgetGrid::ResizeWidget(int count) {
    WidgetElement* widget = ownWidget.get();
    if (!updateWidgetSize || !widget || arrangement == Arrangement::CellSnap) return;
    // The cell size loses its fraction before multiplying. With 5 cells of 200 by 200 and 3 to a
    // line, Horizontal gives 600 by 400 and Vertical 400 by 600.
    const int cw = int(cellWidth), ch = int(cellHeight), m = maxPerLine;
    int w = 0, h = 0;
    if (arrangement == Arrangement::Horizontal) {
        if (m >= 1)
            w = std::min(count, m) * cw, h = int(std::ceil(float(count) / float(m))) * ch;
        else
            w = count * cw, h = ch;
    } else {
        if (m >= 1)
            w = int(std::ceil(float(count) / float(m))) * cw, h = std::min(count, m) * ch;
        else
            w = cw, h = count * ch;
    }
    widget->SetDimensions(w, h);
}

void WidgetGrid::Reposition() {
    // The order is fixed before anything moves, since sorting by position reads the places this
    // pass overwrites.
    const std::vector<Transform*> cells = GetChildList();
    ResizeWidget(int(cells.size()));
    int x = 0, y = 0;
    for (Transform* cell : cells) {
        if (arrangement == Arrangement::CellSnap) {
            if (cellWidth <= 0 || cellHeight <= 0) continue;  // No cells to snap to.
            const Vector3 at = cell->localPosition();
            Place(*cell, std::round(at.x / cellWidth) * cellWidth, std::round(at.y / cellHeight) * cellHeight);
            continue;
        }
        // x counts along the line and y counts lines. With 3 to a line and 200-unit cells, the
        // sixth child has x 2 and y 1: Horizontal puts it at (400, -200), Vertical at (200, -400).
        if (arrangement == Arrangement::Horizontal)
            Place(*cell, cellWidth * float(x), -cellHeight * float(y));
        else
            Place(*cell, cellWidth * float(y), -cellHeight * float(x));
        if (++x >= maxPerLine && maxPerLine > 0) x = 0, ++y;
    }
    if (recordCorners && (arrangement == Arrangement::Horizontal || maxPerLine <= 1)) recordCorners(*this, cells);
    onReposition.Invoke();
    if (WidgetTable* table = parentWidgetTable.get()) table->repositionNow = true;
}

std::vector<Transform*> WidgetTable::GetChildList() const { return Children(*transform(), hideInactive); }

void WidgetTable::OnStart() {
    if (SceneObject* sort = parentSortContent.get()) parentWidgetTable = sort->GetComponent<WidgetTable>();
    Reposition();
}

void WidgetTable::OnLateUpdate() {
    if (repositionNow) {
        repositionNow = false;
        Reposition();
    }
}

void WidgetTable::Reposition() {
    const std::vector<Transform*> cells = GetChildList();
    const int perRow = columns > 0 ? columns : 1;
    // Rounds up so that a part-filled last row counts: 7 cells at 3 a row give (7 + 2) / 3 = 3
    // rows.
    const int rows = int((cells.size() + std::size_t(perRow) - 1) / std::size_t(perRow));
    std::vector<Bounds> bounds;
    std::vector<float> columnWidth(std::size_t(perRow), 0), rowHeight(std::size_t(rows), 0);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        // All cells are measured before one is placed, because a column's width depends on rows
        // further down.
        Bounds b = WidgetMath::CalculateRelativeWidgetBounds(*cells[index], *cells[index], !hideInactive);
        bounds.push_back(b);
        const std::size_t column = index % std::size_t(perRow), row = index / std::size_t(perRow);
        columnWidth[column] = std::max(columnWidth[column], b.size().x);
        rowHeight[row] = std::max(rowHeight[row], b.size().y);
    }
    float y = 0;
    for (int row = 0; row < rows; ++row) {
        float x = 0;
        for (int column = 0; column < perRow; ++column) {
            const std::size_t index = std::size_t(row * perRow + column);
            if (index >= cells.size()) break;
            const Bounds& b = bounds[index];
            // The cell's top left goes to the running corner.
            const float px = x - b.min().x + padding.x;
            // Down hangs the cell's top edge padding.y below the running y; Up stands its bottom
            // edge padding.y above it.
            const float py = direction == Direction::Down ? y - b.max().y - padding.y : y - b.min().y + padding.y;
            Place(*cells[index], px, py);
            // The label takes the position just set as its new base, so this has to follow Place.
            if (WidgetLabel* label = cells[index]->object()->GetComponent<WidgetLabel>()) label->ReChangeTransData();
            x += columnWidth[std::size_t(column)] + padding.x * 2;
        }
        const float step = rowHeight[std::size_t(row)] + padding.y * 2;
        y += direction == Direction::Down ? -step : step;
    }
    // Labels may have changed width while being re-laid above; this accounts for the difference.
    for (Transform* cell : cells)
        if (WidgetLabel* label = cell->object()->GetComponent<WidgetLabel>()) label->ReChangeTransData3();
    onReposition.Invoke();
    // A table that is its own parent would otherwise flag itself on each pass and lay out again
    // every frame.
    if (WidgetTable* table = parentWidgetTable.get(); table && table != this) table->repositionNow = true;
}
