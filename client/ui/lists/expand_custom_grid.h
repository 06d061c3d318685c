#pragma once

#include <deque>
#include <string>
#include <vector>

#include "client/ui/lists/custom_grid.h"

class WidgetGrid;

namespace GameFrameWork {

/// The item of an expandable grid: it holds its entry's child cells in a toolkit grid of its own and folds them
/// away on a click. Its Lua table may add "OnUpdateChildCell" (table, data index, child index, item's object,
/// child's object), called for every child after each fill, and "OnFoldState" (table, data index, item's object,
/// folded), called when a click toggled the fold. The fold belongs to the item object, not to the entry.
class ExpandCustomGridItem : public CustomGridItem {
public:
    static void Reflect(Engine::TypeBuilder<ExpandCustomGridItem>& type);

    Engine::Handle<WidgetGrid> gridAnchor;

    /// Appends a cell below `gridAnchor`, at scale 1 and active.
    void AddCell(CustomGridItem* cell);
    /// Takes the first cell out, after its "RemoveItem"; null without cells.
    CustomGridItem* RemoveCell();
    std::int32_t CellCount() const { return std::int32_t(_cellList.size()); }
    /// Flips the fold, shows or hides the children and tells Lua; the new fold.
    bool OnFoldStateChange();
    void RefreshGridCell();
    bool isFold() const { return _isFold; }

    void InitLuaFunction() override;
    void UpdateItem() override;

private:
    FunctionRef _luaOnUpdateChildCell, _luaOnFoldState;
    std::vector<Engine::Handle<CustomGridItem>> _cellList;
    bool _isFold = false;
};

/// A vertical virtualised grid whose entries carry child cells that a click on the entry's item folds and unfolds.
/// The child counts come as one text of decimal counts joined by "|"; child cells are pooled apart from the items.
class ExpandCustomGrid : public CustomGrid {
public:
    static void Reflect(Engine::TypeBuilder<ExpandCustomGrid>& type);

    Engine::Handle<CustomGridItem> m_cell;  ///< The child-cell template.

    /// Puts one entry per count in front of the data (an empty text keeps the previous counts) and shows them.
    void ShowList_String(const std::string& numStr);
    const std::vector<std::string>& counts() const { return numArray; }

protected:
    CustomGridItem* GetGridItem(std::int32_t dataIndex) override;
    void OnDestroy() override;

private:
    void OnExpandClick(Engine::SceneObject* clicked);
    CustomGridItem* _SpawnCell();
    void _DespawnCell(CustomGridItem* cell);

    std::vector<std::string> numArray;
    std::int32_t m_index = 0;
    std::deque<Engine::Handle<CustomGridItem>> _cellCacheList;
};

}  // namespace GameFrameWork
