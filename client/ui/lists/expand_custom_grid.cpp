/*
 * Fills each entry of a grid with as many child cells as its count text asks for, and folds them
 * on a click. ShowList_String splits the counts and hands the base grid one entry per count;
 * GetGridItem then brings the item of an entry to that entry's count. Cells travel between the
 * items and the pool in _cellCacheList through _SpawnCell, AddCell, RemoveCell and _DespawnCell,
 * so they are reused instead of destroyed.
 */
#include "client/ui/lists/expand_custom_grid.h"

#include <charconv>

#include "client/lua/components/lua_hooks.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_grid.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using namespace Engine;

void ExpandCustomGridItem::AddCell(CustomGridItem* cell) {
    if (!cell) return;
    _cellList.emplace_back(cell);
    if (gridAnchor) cell->transform()->SetParent(gridAnchor->transform(), true);
    // Set after the reparenting, so the cell ends at scale 1 whatever SetParent did to it.
    cell->transform()->SetLocalScale({1, 1, 1});
    if (!cell->object()->activeSelf()) cell->object()->SetActive(true);
}

CustomGridItem* ExpandCustomGridItem::RemoveCell() {
    while (!_cellList.empty()) {
        CustomGridItem* cell = _cellList.front().get();
        _cellList.erase(_cellList.begin());
        // A handle whose cell is gone reads as null; it is dropped and the next one is tried.
        if (!cell) continue;
        cell->RemoveItem();
        return cell;
    }
    return nullptr;
}

bool ExpandCustomGridItem::OnFoldStateChange() {
    _isFold = !_isFold;
    if (gridAnchor) gridAnchor->object()->SetActive(!_isFold);
    // Lua is told after the children were shown or hidden, so the hook sees the new state.
    if (_luaOnFoldState)
        LuaHooks::Call(_luaOnFoldState, _luaTable, {Value(dataIndex), Value(object()), Value(_isFold)});
    return _isFold;
}

void ExpandCustomGridItem::RefreshGridCell() {
    if (gridAnchor) gridAnchor->Reposition();
}

void ExpandCustomGridItem::InitLuaFunction() {
    CustomGridItem::InitLuaFunction();
    _luaOnUpdateChildCell = LuaHooks::Find(_luaTable, "OnUpdateChildCell");
    _luaOnFoldState = LuaHooks::Find(_luaTable, "OnFoldState");
    _isFold = false;
}

void ExpandCustomGridItem::UpdateItem() {
    CustomGridItem::UpdateItem();
    if (!_luaOnUpdateChildCell) return;
    // The hook runs Lua code that may add or remove cells, so the loop walks a copy of the list.
    const std::vector<Handle<CustomGridItem>> cells = _cellList;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        LuaHooks::Call(_luaOnUpdateChildCell, _luaTable,
                       {Value(dataIndex), Value(std::int32_t(i)), Value(object()), Value(cells[i]->object())});
    }
}

void ExpandCustomGrid::ShowList_String(const std::string& numStr) {
    if (!numStr.empty()) {
        numArray.clear();
        std::size_t from = 0;
        // "3|0|5" gives the pieces 3, 0 and 5. They are kept as text, so a malformed piece is
        // reported only when its entry gets an item.
        for (std::size_t bar; (bar = numStr.find('|', from)) != std::string::npos; from = bar + 1)
            numArray.push_back(numStr.substr(from, bar - from));
        numArray.push_back(numStr.substr(from));
    }
    auto list = MakeRef<ArrayList>();
    for (std::size_t i = 0; i < numArray.size(); ++i) list->items.emplace_back(std::int32_t(i));
    m_index = 0;
    SetData(Value(list.get()), false);
}

CustomGridItem* ExpandCustomGrid::GetGridItem(std::int32_t dataIndex) {
    auto* item = dynamic_cast<ExpandCustomGridItem*>(CustomGrid::GetGridItem(dataIndex));
    if (!item) throw Error("the items of the expandable grid on {} must be expandable items", object()->name());
    WidgetEventListener::Get(item->object())->onClick = {this, &ExpandCustomGrid::OnExpandClick};
    // The entry's own count: handing counts out in the order items are obtained would give an entry bound again
    // after scrolling back another entry's count.
    std::int32_t n = 0;
    if (!numArray.empty()) {
        // Indices past the counts wrap around: with 3 counts, entry 4 uses the one at index 1.
        const std::string& text = numArray[std::size_t(dataIndex) % numArray.size()];
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text must be a number: "4x" and an empty piece both throw.
        if (failure != std::errc() || end != text.data() + text.size())
            throw Error("the child count \"{}\" of the expandable grid on {} is not a whole number", text,
                        object()->name());
    }
    const std::int32_t c = item->CellCount();
    // At most one of the two loops runs: from 5 cells to 3 this one takes two out, from 2 to 4 the
    // next adds two. RemoveCell may return null, which _DespawnCell ignores.
    for (std::int32_t i = n; i < c; ++i) _DespawnCell(item->RemoveCell());
    for (std::int32_t i = c; i < n; ++i) item->AddCell(_SpawnCell());
    if (!numArray.empty()) m_index = (m_index + 1) % std::int32_t(numArray.size());
    item->RefreshGridCell();
    return item;
}

void ExpandCustomGrid::OnExpandClick(SceneObject* clicked) {
    auto* item = clicked ? clicked->GetComponent<ExpandCustomGridItem>() : nullptr;
    if (!item) return;
    item->OnFoldStateChange();
    // The fold is flipped before this, so the refresh runs with the children already shown or
    // hidden.
    RefreshAllItem(true);
}

CustomGridItem* ExpandCustomGrid::_SpawnCell() {
    CustomGridItem* cell = nullptr;
    // Pooled cells may have been destroyed meanwhile; their null handles are discarded until a
    // live cell turns up or the pool is empty.
    while (!cell && !_cellCacheList.empty()) {
        cell = _cellCacheList.front().get();
        _cellCacheList.pop_front();
    }
    if (!cell) {
        if (!m_cell) throw Error("the expandable grid on {} has no cell template", object()->name());
        Ref<SceneObject> clone = SceneObject::Instantiate(*m_cell->object(), transform(), false);
        cell = clone->GetComponent<CustomGridItem>();
    }
    cell->transform()->SetLocalScale({1, 1, 1});
    cell->transform()->SetLocalPosition({0, 0, 0});
    if (!cell->object()->activeSelf()) cell->object()->SetActive(true);
    return cell;
}

void ExpandCustomGrid::_DespawnCell(CustomGridItem* cell) {
    if (!cell) return;
    // Moved from the item's anchor to the grid's own object, so the anchor no longer has the
    // pooled cell among its children.
    cell->transform()->SetParent(transform(), true);
    cell->object()->SetActive(false);
    _cellCacheList.emplace_back(cell);
}

void ExpandCustomGrid::OnDestroy() {
    _cellCacheList.clear();
    CustomGrid::OnDestroy();
}

}  // namespace GameFrameWork
