/*
 * Fits a row of tab buttons and its separators to a fixed width, turns horizontal drags into a
 * swipe event and hides objects after a delay. The layout settles the tabs first, because the cell
 * width and the number of visible tabs found there also place the separators.
 */
#include "client/ui/controls/extend_tab_group.h"

#include <algorithm>

#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_grid.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

using namespace Engine;

namespace {

/// Hides or destroys the children of `parent` from the last down to index `keep`.
void Trim(Transform& parent, int keep) {
    // Going from the last child down keeps the lower indices valid while children are destroyed.
    // With five children and `keep` 2, children 4 and 3 are destroyed and child 2 is hidden.
    for (int i = int(parent.childCount()) - 1; i >= std::max(keep, 0); --i) {
        SceneObject* child = parent.GetChild(std::size_t(i)).object();
        if (i < ExtendTabGroup::keptChildren) {
            child->SetActive(false);
        } else {
            SceneObject::DestroyImmediate(child);
        }
    }
}

}  // namespace

void ExtendTabGroup::LayoutTabBtn() {
    btnNum = std::max(btnNum, 2);
    if (tabBigBg) tabBigBg->SetWidth(tabGroupWidth + bigBgWidthOffset);
    int active = btnNum;
    int w = defaultCellWidth;
    if (tabGroupGrid) {
        Transform& grid = *tabGroupGrid->transform();
        Trim(grid, btnNum);
        // Hidden tabs take no share of the width; tabs still to be cloned count as visible. For a
        // width of 740, four tabs with one hidden and a gap of 6, the cell is 740 / 3 = 246 and
        // each button 240 wide.
        int n = std::min(btnNum, int(grid.childCount()));
        for (int i = 0; i < n; ++i)
            if (!grid.GetChild(std::size_t(i)).object()->activeSelf()) --active;
        // With every tab hidden the share is the whole width rather than a division by zero.
        w = tabGroupWidth / std::max(active, 1);
        for (int i = 0; i < n; ++i)
            if (auto* widget = grid.GetChild(std::size_t(i)).object()->GetComponent<WidgetElement>())
                widget->SetWidth(w - btnGap);
        if (srcTabBtn) {
            std::string base = srcTabBtn->object()->name();
            // Removes every '1' in the name, not just a last one: "Tab1" gives clones "Tab3",
            // "Tab4" when two tabs exist.
            std::erase(base, '1');
            while (n < btnNum) {
                Ref<SceneObject> clone = SceneObject::Instantiate(*srcTabBtn->object(), &grid, false);
                ++n;
                clone->SetName(base + std::to_string(n));
                if (auto* widget = clone->GetComponent<WidgetElement>()) widget->SetWidth(w - btnGap);
            }
        }
        tabGroupGrid->cellWidth = float(w);
        tabGroupGrid->Reposition();
    }
    if (sliceGrid) {
        Transform& slices = *sliceGrid->transform();
        const int m = int(slices.childCount());
        if (srcSlice && m < btnNum - 1) {
            for (int k = m + 1; k <= btnNum - 1; ++k) {
                Ref<SceneObject> clone = SceneObject::Instantiate(*srcSlice, &slices, false);
                clone->SetName("ToggleSlice" + std::to_string(k));
            }
        }
        Trim(slices, btnNum - 1);
        const int shown = std::min(btnNum - 1, int(slices.childCount()));
        // Four tabs with one hidden have three separators, of which the first two show.
        for (int i = 0; i < shown; ++i) slices.GetChild(std::size_t(i)).object()->SetActive(i < active - 1);
        sliceGrid->cellWidth = float(w);
        sliceGrid->Reposition();
    }
}

void DragTabEventHandler::OnPress(bool pressed) {
    _isDraging = pressed;
    // The offset is the sum of the whole drag: 30 right, then 15 back, leaves 15 and reports
    // nothing.
    if (!pressed && std::abs(_xOfferPos) > threshold && onDragTabEvent) {
        const bool positive = _xOfferPos > 0;
        // Cleared before the call, so the receiver already reads 0 from `dragged()`.
        _xOfferPos = 0;
        onDragTabEvent(positive);
    }
    _xOfferPos = 0;
}

void DragTabEventHandler::OnDrag(Vector2 delta) {
    if (_isDraging) _xOfferPos += delta.x;
}

void DestroyGO::OnEnable() {
    if (enTime <= 0) return;
    if (_timer) _timer->Cancel();
    Handle<DestroyGO> self(this);
    _timer = Timer::Delay(enTime, [self] {
        if (self) self->object()->SetActive(false);
    });
}

void DestroyGO::OnDisable() {
    // Without this, a timer from an earlier enabling could hide the object too soon after the next
    // one.
    if (_timer) _timer->Cancel();
    _timer = nullptr;
}

}  // namespace GameFrameWork
