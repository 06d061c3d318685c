/*
 * Keeps a background as long as a fixed base plus one cell per grid child, by polling the child
 * count at every update. OnCreate must measure the base before the first Adapt, since every later
 * length is built on it.
 */
#include "client/ui/lists/widget_grid_bg_adapt.h"

#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_grid.h"
#include "engine/scene/scene_object.h"

namespace {
bool Horizontal(const WidgetGrid& grid) { return grid.arrangement == WidgetGrid::Arrangement::Horizontal; }
int ChildCount(const WidgetGrid& grid) { return int(grid.transform()->childCount()); }
}  // namespace

void WidgetGridBgAdapt::OnCreate() {
    widget = object()->GetComponent<WidgetElement>();
    WidgetGrid* own = grid.get();
    WidgetElement* background = widget.get();
    if (own && background) {
        const int count = ChildCount(*own);
        // A height of 250 with three cells of 60 gives a base of 70; with five children Adapt then
        // sets 370.
        zero_len = Horizontal(*own) ? float(background->width()) - own->cellWidth * float(count)
                                    : float(background->height()) - own->cellHeight * float(count);
    }
    curCount = -1;
}

void WidgetGridBgAdapt::OnEnable() {
    // No child count equals -1, so enabling forces a fresh resize.
    curCount = -1;
    Adapt();
}

void WidgetGridBgAdapt::OnUpdate() { Adapt(); }

void WidgetGridBgAdapt::Adapt() {
    WidgetGrid* own = grid.get();
    WidgetElement* background = widget.get();
    if (!own || !background) return;
    const int count = ChildCount(*own);
    // Only a changed count gets past this, so a new cell size alone takes effect at the next count
    // change or enable.
    if (count == curCount) return;
    curCount = count;
    if (Horizontal(*own))
        background->SetWidth(int(zero_len + own->cellWidth * float(count)));
    else
        background->SetHeight(int(zero_len + own->cellHeight * float(count)));
}
