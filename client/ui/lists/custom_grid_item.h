#pragma once

#include "client/ui/lua/lua_items.h"
#include "engine/base/value.h"
#include "engine/math/vector2.h"

namespace GameFrameWork {

/// The laid-out box of one entry of a virtualised grid, in whole units. Vertical grid: `y` runs down from the top of
/// the list and `height` is the entry's; horizontal grid: `x` runs right from the left end and `width` is the entry's.
struct CustomGridPosVO {
    static void Reflect(Engine::TypeBuilder<CustomGridPosVO>& type);

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t index = 0;
};

/// The item of every virtualised list. Its Lua table measures entries ("CalSize" with (data, table), returning a
/// vector of width and height), fills the item ("UpdateItem" with (table, data), then "OnUpdateCell" with (table,
/// data index)) and hears when the item is parked ("RemoveItem" with (table)). All four are optional.
class CustomGridItem : public LuaItems {
public:
    static void Reflect(Engine::TypeBuilder<CustomGridItem>& type);

    std::int32_t baseItemHeight = 20;  ///< Written by the last measurement.
    std::int32_t baseItemWidth = 20;

    Engine::Value data;  ///< The entry shown.
    std::int32_t dataIndex = 0;

    void InitLuaFunction() override;
    /// Makes the Lua table and finds its functions unless "UpdateItem" or "OnUpdateCell" was found already.
    void InitLuaForce();
    /// Measures `entry` through "CalSize" into the base sizes, rounded half to even; nothing without "CalSize".
    virtual void CalSize(const Engine::Value& entry);
    /// The pivot of the item's widget as a fraction from its bottom-left corner; (0, 1) without a widget.
    virtual Engine::Vector2 GetPoiv();
    /// Fills the item for `data` and `dataIndex`.
    virtual void UpdateItem();
    /// The item was parked.
    virtual void RemoveItem();
    virtual Engine::Value GetData() { return data; }
    bool IsFixedSize() const { return !_luaCalSize; }

protected:
    FunctionRef _luaCalSize, _luaUpdateItem, _luaOnUpdateCellBase, _luaRemoveItem;
};

}  // namespace GameFrameWork
