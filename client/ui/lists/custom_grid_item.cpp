/*
 * Connects one list item to the functions of its Lua table. The lookups run once and are kept, and
 * each later call does nothing for a function that was not found. On the template only measuring
 * matters; on clones the list sets data and dataIndex before it calls UpdateItem.
 */
#include "client/ui/lists/custom_grid_item.h"

#include "client/ui/toolkit/widget_element.h"

#include <array>

#include "engine/math/mathf.h"
#include "engine/reflect/convert.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using Engine::Value;

void CustomGridItem::InitLuaFunction() {
    // Called for its effect: the lookups below need the table to exist.
    luaTable();
    LuaItems::InitLuaFunction();
    _luaCalSize = LuaHooks::Find(_luaTable, "CalSize");
    _luaOnUpdateCellBase = LuaHooks::Find(_luaTable, "OnUpdateCell");
    _luaUpdateItem = LuaHooks::Find(_luaTable, "UpdateItem");
    _luaRemoveItem = LuaHooks::Find(_luaTable, "RemoveItem");
}

void CustomGridItem::InitLuaForce() {
    if (!_luaUpdateItem && !_luaOnUpdateCellBase) InitLuaFunction();
}

void CustomGridItem::CalSize(const Value& entry) {
    if (!_luaCalSize || !_luaTable) return;
    // The data object comes first: "CalSize" is called as a plain function, not as a method.
    const std::array<Value, 2> args{entry, Value(_luaTable)};
    const std::vector<Value> result = _luaCalSize->Call(args);
    // Without a result the sizes of the previous measurement stay in place.
    if (result.empty() || result.front().IsNone()) return;
    const auto size = Engine::FromValue<Engine::Vector2>(result.front());
    baseItemHeight = Engine::Mathf::RoundToInt(size.y);
    baseItemWidth = Engine::Mathf::RoundToInt(size.x);
}

Engine::Vector2 CustomGridItem::GetPoiv() {
    if (auto* widget = object()->GetComponent<WidgetElement>()) return widget->pivotOffset();
    // The top-left corner.
    return {0, 1};
}

void CustomGridItem::UpdateItem() {
    if (_luaUpdateItem) LuaHooks::Call(_luaUpdateItem, _luaTable, {data});
    if (_luaOnUpdateCellBase) LuaHooks::Call(_luaOnUpdateCellBase, _luaTable, {Value(dataIndex)});
}

void CustomGridItem::RemoveItem() {
    if (_luaRemoveItem) LuaHooks::Call(_luaRemoveItem, _luaTable);
}

}  // namespace GameFrameWork
