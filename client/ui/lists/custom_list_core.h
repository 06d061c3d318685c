#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_map>

#include "client/ui/lists/custom_grid_item.h"
#include "client/ui/toolkit/widget_types.h"
#include "engine/base/value.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_reference.h"

class WidgetElement;
class WidgetPanel;
class WidgetScrollView;

namespace GameFrameWork {

/// What every virtualised list shares: the data list, the bound items keyed by their data entry, the cache of parked
/// items, the handler tables scripts register, and the scroll view and clipped panel above the list. A subclass lays
/// the entries out, works out which of them are in view and hands that range to `BindRange`.
///
/// Entries are compared by equality and must be pairwise unequal. Parked items stay active but get a zero scale.
/// Handler tables are called method-style under their key's own name: "TopHandler" and "BottomHandler" with
/// (table, offset), "DragStarted" and "StoppedMoving" with (table).
class CustomListBase : public Engine::Behaviour {
public:
    using CellCallback = Engine::Delegate<void(std::int32_t, Engine::SceneObject*)>;

    Engine::Handle<CustomGridItem> oriItem;  ///< The item template; new items are clones of its object.
    CellCallback addCellCallback;            ///< Once for each newly bound item, with (data index, item's object).
    Engine::Vector3 posV3{0, 0, 0};          ///< Parked items' local position and scale.

    /// Adds the elements of a list (an `Engine.ArrayList` from a script), or else `data` as one entry, at the back or
    /// the front; none adds nothing. A plain Lua table is one entry, whatever it holds. Then lays out and binds.
    void SetData(const Engine::Value& data, bool atEnd = true);
    /// Parks every bound item and empties the data list; sizes and bounds stay until the next layout.
    void ClearData();
    void Init() { ClearData(); }
    /// Shows the entries 0 to `count` - 1; throws above `maxShowCount`.
    virtual void ShowList(std::int32_t count);
    static constexpr std::int32_t maxShowCount = 1 << 20;  // Far above any list; guards the memory.
    /// true: layout and a forced binding pass; false: refreshes every bound item in place.
    virtual void RefreshAllItem(bool isUpdateLayout);
    /// Back to the start, the view size read again, everything laid out and bound again.
    void ResetSize();
    /// Offset 0 and the scroll view back at its start, without layout.
    void ClearScrollInfo();
    /// Keeps the first table registered under a key.
    void RegisterMethod(const std::string& key, const Engine::Ref<Engine::LuaTable>& table);
    /// How far the list has scrolled from its start; negative while pulled past the start.
    virtual float GetCurrentDistance();
    /// (content size along the scroll axis, view size), or (view, content) for a horizontal list.
    virtual Engine::Vector2 GetScrollViewInfo();

    const Engine::Ref<Engine::ArrayList>& dataList() const { return _dataList; }
    /// The scroll offset the last scroll-driven pass bound for: a frame behind the view while it moves.
    Engine::Vector2 boundOffset() const { return _offV2; }
    std::size_t boundCount() const { return _itemDic.size(); }
    std::size_t parkedCount() const { return _cacheList.size(); }
    /// The item bound to `entry`, or null.
    CustomGridItem* ItemOf(const Engine::Value& entry) const;

protected:
    void OnDestroy() override;

    /// Finds the scroll view above, subscribes to its drags and sets its simple-check flag.
    void AttachScrollView();
    /// Finds the panel above and reads the view size from its clip region.
    void AttachPanel();
    /// A marker child with a unit box collider and a widget.
    WidgetElement* MakeMarker(const std::string& name);

    /// Gives a widget a pivot while its transform stays put: the rectangle moves around the object's origin.
    static void SetPivotAtOrigin(WidgetElement& widget, WidgetPivot pivot);
    /// Lays out every entry and sizes the content.
    virtual void Layout() = 0;
    /// Binds the entries in view.
    virtual void UpdateItem(bool isForceUpdate) = 0;
    /// After a data call.
    virtual void AfterSetData() {}
    /// A parked item or a new clone of the template, scaled 1 at the origin and active, about to show `dataIndex`.
    virtual CustomGridItem* GetGridItem(std::int32_t dataIndex);
    void RemoveGridItem(CustomGridItem* item);
    void ClearItems();

    /// Keeps items for the `count` entries from `start` and parks the others. An item kept from before is moved to
    /// `place(index)` and given its entry's index, but filled again only when `force` is set.
    template <class Place>
    void BindRange(std::int32_t start, std::int32_t count, bool force, Place&& place);

    void Notify(const std::string& key, std::initializer_list<Engine::Value> args = {});
    void DragStarted();
    void StoppedMoving();
    /// The size cache's keys that are no longer entries are dropped.
    template <class Cache>
    void DropStaleSizes(Cache& cache);

    Engine::Ref<Engine::ArrayList> _dataList = Engine::MakeRef<Engine::ArrayList>();
    Engine::Detail::InsertionOrderMap<Engine::Value, Engine::Handle<CustomGridItem>, Engine::ValueHash> _itemDic;
    std::deque<Engine::Handle<CustomGridItem>> _cacheList;
    std::map<std::string, Engine::Ref<Engine::LuaTable>> _funMap;
    Engine::Handle<WidgetScrollView> _scrollView;
    Engine::Handle<WidgetPanel> _panel;
    Engine::Vector2 _size{0, 0};   ///< The view: the clip region's width and height.
    Engine::Vector2 _offV2{0, 0};  ///< The scroll offset of the last scroll-driven pass.
    std::unordered_map<Engine::Value, std::int32_t, Engine::ValueHash> _tempHash;  // Scratch of one pass.
};

template <class Cache>
void CustomListBase::DropStaleSizes(Cache& cache) {
    if (cache.empty()) return;
    if (_dataList->items.empty()) {
        cache.clear();
        return;
    }
    _tempHash.clear();
    for (const Engine::Value& entry : _dataList->items) _tempHash.emplace(entry, 0);
    for (auto at = cache.begin(); at != cache.end();) at = _tempHash.count(at->first) ? std::next(at) : cache.erase(at);
    _tempHash.clear();
}

template <class Place>
void CustomListBase::BindRange(std::int32_t start, std::int32_t count, bool force, Place&& place) {
    _tempHash.clear();
    for (std::int32_t k = 0; k < count; ++k) _tempHash.emplace(_dataList->items[std::size_t(start + k)], start + k);
    // Items whose entries left the range are parked; walking back keeps the removal cheap.
    for (std::size_t i = _itemDic.size(); i-- > 0;) {
        const auto& [entry, item] = _itemDic.at(i);
        if (_tempHash.count(entry)) continue;
        const Engine::Handle<CustomGridItem> released = item;
        _itemDic.Remove(Engine::Value(entry));
        if (released) RemoveGridItem(released.get());
    }
    _tempHash.clear();
    for (std::int32_t k = 0; k < count; ++k) {
        // Lua runs below and may change the data: read it again each time.
        const std::int32_t index = start + k;
        if (std::size_t(index) >= _dataList->items.size()) break;
        const Engine::Value entry = _dataList->items[std::size_t(index)];
        Engine::Handle<CustomGridItem>* bound = _itemDic.Find(entry);
        const bool fresh = !bound || !*bound;
        CustomGridItem* item = fresh ? GetGridItem(index) : bound->get();
        if (fresh) _itemDic.Set(entry, Engine::Handle<CustomGridItem>(item));
        Engine::Transform* t = item->transform();
        if (t->parent() != transform()) t->SetParent(transform(), false);
        t->SetLocalPosition(place(index));
        item->data = entry;
        item->dataIndex = index;
        if (fresh && addCellCallback) addCellCallback(index, item->object());
        if (fresh || force) item->UpdateItem();
    }
}

}  // namespace GameFrameWork
