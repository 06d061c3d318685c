/*
 * Holds the parts of a virtualised list that do not depend on its direction: changing the data,
 * recycling items, finding the scroll view and panel, and calling script handlers. Data changes
 * run through Layout and then UpdateItem, both supplied by the subclass. Items move between two
 * containers, _itemDic while bound to an entry and _cacheList while parked, and go back to work
 * through GetGridItem. Lua can run during many of these steps, so loops that call it work on
 * copies of the handles.
 */
#include "client/ui/lists/custom_list_core.h"

#include "client/lua/components/lua_hooks.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

using namespace Engine;

void CustomListBase::SetData(const Value& data, bool atEnd) {
    std::vector<Value>& items = _dataList->items;
    if (auto* list = dynamic_cast<IList*>(data.kind() == ValueKind::Object ? data.AsObject() : nullptr)) {
        // Collected first and inserted in one go, which keeps the order when adding at the front:
        // a, b before x gives a, b, x. It also keeps the insertion valid if the list passed in is
        // the data list itself.
        std::vector<Value> added;
        added.reserve(std::size_t(list->Count()));
        for (std::int32_t i = 0; i < list->Count(); ++i) added.push_back(list->Get(i));
        items.insert(atEnd ? items.end() : items.begin(), added.begin(), added.end());
    } else if (!data.IsNone()) {
        items.insert(atEnd ? items.end() : items.begin(), data);
    }
    Layout();
    // Needs the boxes Layout has just made. Items that stay bound are moved but not filled again.
    UpdateItem(false);
    AfterSetData();
}

void CustomListBase::ShowList(std::int32_t count) {
    if (count > maxShowCount) throw Error("ShowList: {} entries are more than {}", count, maxShowCount);
    // SetData adds to what is there, so the old entries have to go first.
    ClearData();
    auto list = MakeRef<ArrayList>();
    list->items.reserve(std::size_t(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i) list->items.emplace_back(i);
    SetData(Value(list.get()), true);
}

void CustomListBase::ClearData() {
    ClearItems();
    _dataList->items.clear();
}

void CustomListBase::RefreshAllItem(bool isUpdateLayout) {
    if (isUpdateLayout) {
        Layout();
        UpdateItem(true);
        return;
    }
    // Filling an item runs Lua, which may change _itemDic; iterating over a copy of the handles
    // stays valid.
    std::vector<Handle<CustomGridItem>> items;
    for (const auto& [entry, item] : _itemDic) items.push_back(item);
    for (const Handle<CustomGridItem>& item : items)
        if (item) item->UpdateItem();
}

void CustomListBase::ResetSize() {
    if (_scrollView) _scrollView->ResetPosition();
    if (_panel) {
        const Vector4 clip = _panel->finalClipRegion();
        _size = {clip.z, clip.w};
    }
    // Set before the refresh, because the binding pass reads this offset to choose its range.
    _offV2 = {0, 0};
    RefreshAllItem(true);
}

void CustomListBase::ClearScrollInfo() {
    _offV2 = {0, 0};
    if (_scrollView) _scrollView->ResetPosition();
}

void CustomListBase::RegisterMethod(const std::string& key, const Ref<LuaTable>& table) {
    _funMap.try_emplace(key, table);
}

// The distance from the clip region's top edge up to the content's top, with the soft border
// added. A content top of 190, softness 10 and a clip 400 high centred on 0 give 200 - 200 = 0;
// with the clip centre at -50 the result is 50.
float CustomListBase::GetCurrentDistance() {
    if (!_scrollView || !_panel) return 0;
    const Bounds bounds = _scrollView->bounds();
    float top = bounds.max().y;
    if (_panel->clipping() == WidgetPanel::Clipping::SoftClip) top += _panel->clipSoftness.y;
    const Vector4 clip = _panel->finalClipRegion();
    return top - (clip.y + clip.w / 2);
}

Vector2 CustomListBase::GetScrollViewInfo() {
    if (!_scrollView) return {0, 0};
    return {_scrollView->bounds().size().y, _size.y};
}

CustomGridItem* CustomListBase::ItemOf(const Value& entry) const {
    const Handle<CustomGridItem>* item = _itemDic.Find(entry);
    return item ? item->get() : nullptr;
}

void CustomListBase::AttachScrollView() {
    // Starts at the list's own object and stops at the nearest scroll view. Finding none is
    // allowed, unlike a missing panel, so other methods check the handle before using it.
    for (Transform* at = transform(); at && !_scrollView; at = at->parent())
        _scrollView = at->object()->GetComponent<WidgetScrollView>();
    if (!_scrollView) return;
    _scrollView->onStoppedMoving.Add({this, &CustomListBase::StoppedMoving});
    _scrollView->onDragStarted.Add({this, &CustomListBase::DragStarted});
    _scrollView->isSimpleCheck = true;
}

void CustomListBase::AttachPanel() {
    _panel = WidgetPanel::Find(transform());
    if (!_panel) throw Error("the list on {} has no panel above it", object()->name());
    const Vector4 clip = _panel->finalClipRegion();
    _size = {clip.z, clip.w};
    _offV2 = {0, 0};
}

WidgetElement* CustomListBase::MakeMarker(const std::string& name) {
    Ref<SceneObject> marker = SceneObject::Create(name);
    marker->SetLayer(object()->layer());
    marker->transform().SetParent(transform(), false);
    marker->transform().SetLocalScale({1, 1, 1});
    auto* collider = marker->AddComponent<WidgetBoxCollider>();
    collider->size = {1, 1, 0};
    auto* widget = marker->AddComponent<WidgetWidget>();
    widget->SetDimensions(1, 1);
    return widget;
}

void CustomListBase::SetPivotAtOrigin(WidgetElement& widget, WidgetPivot pivot) {
    // Setting the pivot may shift the transform, so the position is saved and put back.
    const Vector3 at = widget.transform()->localPosition();
    widget.SetPivot(pivot);
    widget.transform()->SetLocalPosition(at);
}

CustomGridItem* CustomListBase::GetGridItem(std::int32_t) {
    CustomGridItem* item = nullptr;
    // Handles whose item is gone are thrown away until a live one turns up; only an exhausted
    // cache leads to a new clone.
    while (!item && !_cacheList.empty()) {
        item = _cacheList.front().get();
        _cacheList.pop_front();
    }
    if (!item) {
        if (!oriItem) throw Error("the list on {} has no item template", object()->name());
        Ref<SceneObject> clone = SceneObject::Instantiate(*oriItem->object(), transform(), false);
        item = clone->GetComponent<CustomGridItem>();
        if (!item) throw Error("the item template of the list on {} lost its item", object()->name());
    }
    Transform* t = item->transform();
    // Undoes the position and scale that RemoveGridItem gave a parked item.
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 0, 0});
    if (!item->object()->activeSelf()) item->object()->SetActive(true);
    return item;
}

// The caller takes the item out of _itemDic first, otherwise it would be bound and parked at once.
// The zero scale hides it without deactivating it.
void CustomListBase::RemoveGridItem(CustomGridItem* item) {
    item->RemoveItem();
    _cacheList.emplace_back(item);
    item->transform()->SetLocalPosition(posV3);
    item->transform()->SetLocalScale(posV3);
}

void CustomListBase::ClearItems() {
    std::vector<Handle<CustomGridItem>> items;
    for (const auto& [entry, item] : _itemDic) items.push_back(item);
    // Emptied before the items are parked, since RemoveItem runs Lua that could otherwise still
    // find them as bound.
    _itemDic.Clear();
    for (const Handle<CustomGridItem>& item : items)
        if (item) RemoveGridItem(item.get());
}

void CustomListBase::Notify(const std::string& key, std::initializer_list<Value> args) {
    const auto found = _funMap.find(key);
    if (found == _funMap.end() || !found->second) return;
    // This reference keeps the table alive even if the handler changes _funMap.
    const Ref<LuaTable> table = found->second;
    LuaHooks::Call(LuaHooks::Find(table, key), table, args);
}

void CustomListBase::DragStarted() { Notify("DragStarted"); }
void CustomListBase::StoppedMoving() { Notify("StoppedMoving"); }

void CustomListBase::OnDestroy() {
    if (_scrollView) {
        // The same object and method pairs that AttachScrollView added; left in place, they would
        // call into a destroyed list.
        _scrollView->onStoppedMoving.Remove({this, &CustomListBase::StoppedMoving});
        _scrollView->onDragStarted.Remove({this, &CustomListBase::DragStarted});
    }
    for (const Handle<CustomGridItem>& item : _cacheList)
        if (item) SceneObject::Destroy(item->object());
    _cacheList.clear();
    oriItem = nullptr;
    _itemDic.Clear();
    _dataList->items.clear();
    _funMap.clear();
}

}  // namespace GameFrameWork
