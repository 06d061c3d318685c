/*
 * Lays out direct children along one axis from a list of sizes and stays disabled between layouts.
 * SetRepositionNow raises a flag and enables the component; the next late update does the layout
 * and disables it again. Reposition can also be called directly: it takes the filtered, sorted
 * list from GetChildList, moves the children, then updates the scroll view and notifies the
 * listener.
 */
#include "client/ui/lists/ui_table_simple.h"

#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

using namespace Engine;

// False is ignored: it does not cancel a request already pending.
void UITableSimple::SetRepositionNow(bool value) {
    if (!value) return;
    mReposition = true;
    SetEnabled(true);
}

void UITableSimple::Init() {
    mInitDone = true;
    mPanel = WidgetPanel::Find(transform());
}

void UITableSimple::OnStart() {
    Init();
    Reposition();
    SetEnabled(false);
}

void UITableSimple::OnLateUpdate() {
    if (mReposition) Reposition();
    SetEnabled(false);
}

void UITableSimple::Sort(std::vector<Transform*>& list) {
    // The sort is stable, so children with equal names keep their child order.
    std::stable_sort(list.begin(), list.end(),
                     [](Transform* a, Transform* b) { return a->object()->name() < b->object()->name(); });
}

std::vector<Transform*> UITableSimple::GetChildList() {
    std::vector<Transform*> list;
    Transform* own = transform();
    for (std::size_t index = 0; index < own->childCount(); ++index) {
        Transform* child = &own->GetChild(index);
        // Looks at the child's own flag, so an inactive parent does not hide its children from the
        // list.
        if (hideInactive && !child->object()->activeSelf()) continue;
        list.push_back(child);
    }
    switch (sorting) {
        case Sorting::None:
            break;
        case Sorting::Alphabetic:
            // The qualified name bypasses overrides, so Alphabetic is by name even in a subclass,
            // while the Custom fallback below does go through the virtual Sort.
            UITableSimple::Sort(list);
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
            break;
        case Sorting::Vertical:
            // Larger y comes first, which gives top to bottom.
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
            break;
        case Sorting::Custom:
            if (onCustomSort) {
                std::stable_sort(list.begin(), list.end(),
                                 [this](Transform* a, Transform* b) { return onCustomSort(a, b) < 0; });
            } else {
                Sort(list);
            }
            break;
    }
    return list;
}

void UITableSimple::Reposition() {
    if (sizeList.empty()) return;
    // Covers a call made before OnStart. While the component is inactive or disabled the panel is
    // not looked up here.
    if (!mInitDone && isActiveAndEnabled()) Init();
    mReposition = false;
    totalSize = 0;
    const std::vector<Transform*> children = GetChildList();
    float sum = 0;
    // Sizes pair with positions in the filtered, sorted list, not with child indices. With sizes
    // 10, 20, 30 and a Tag of 5, three children land at 0, 15 and 40, and totalSize is 60 because
    // it leaves out the gaps.
    for (std::size_t index = 0; index < children.size() && index < sizeList.size(); ++index) {
        Transform* child = children[index];
        const float z = child->localPosition().z;
        // The coordinate across the axis is reset to 0; only z is kept.
        child->SetLocalPosition(arrangement == Arrangement::Horizontal ? Vector3{sum, 0, z} : Vector3{0, -sum, z});
        sum += sizeList[index] + Tag;
        totalSize += sizeList[index];
    }
    WidgetPanel* panel = mPanel.get();
    WidgetScrollView* scroll = panel ? panel->object()->GetComponent<WidgetScrollView>() : nullptr;
    // Runs after the children have moved, so the scroll view works from their new places.
    if (keepWithinPanel && scroll) {
        scroll->RestrictWithinBounds(true);
        scroll->UpdateScrollbars();
    }
    if (onReposition) onReposition();
}
