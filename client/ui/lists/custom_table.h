#pragma once

#include <unordered_map>
#include <vector>

#include "client/ui/lists/custom_list_core.h"

namespace GameFrameWork {

/// A virtualised table: entries fill rows of `columns` cells from left to right (0 puts them all in one row), cells
/// may differ in size, a row is as tall as its tallest cell, and a table narrower than the view is aligned by
/// `alignment`. Items exist only for the cells in view; a binding pass runs when that range of entries changes.
class CustomTable : public CustomListBase {
public:
    static void Reflect(Engine::TypeBuilder<CustomTable>& type);

    enum class Alignment : std::int32_t { Left, Center, Right };

    /// The box of one cell: `x`, `y` its pivot point from the table's top-left corner (y negative downward).
    struct CustomTablePosVO {
        static void Reflect(Engine::TypeBuilder<CustomTablePosVO>& type);

        std::int32_t index = 0;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        Engine::Vector2 pivot{0, 1};

        float bottom() const { return y - height * pivot.y; }
        float top() const { return y + height * (1 - pivot.y); }
    };

    Alignment alignment = Alignment::Center;
    std::int32_t columns = 0;
    Engine::Vector2 spacing{0, 0};

    void RefreshAllItem(bool isUpdateLayout) override;
    bool CheckInBottom();
    std::int32_t getBttomY() const { return bottomY; }
    std::int32_t totalWidth() const { return _totalWidth; }
    std::int32_t totalHeight() const { return _totalHeight; }
    std::int32_t itemMaxHeight() const { return _itemMaxHeight; }
    const std::vector<CustomTablePosVO>& boxes() const { return _posList; }
    /// The first and last entry of the last binding pass.
    std::pair<std::int32_t, std::int32_t> shownRange() const { return {_lastStartYIndex, _lastEndYIndex}; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void Layout() override;
    void UpdateItem(bool isForceUpdate) override;
    CustomGridItem* GetGridItem(std::int32_t dataIndex) override;

private:
    Engine::Vector2 GetPivotOffset() const;
    void SetBoxInfo();
    void GetShowIndex(std::int32_t& startYIndex, std::int32_t& endYIndex) const;

    std::unordered_map<Engine::Value, CustomTablePosVO, Engine::ValueHash> _dict;  // The size cache.
    std::vector<CustomTablePosVO> _posList;
    std::int32_t _totalWidth = 0;
    std::int32_t _totalHeight = 0;
    std::int32_t _itemMaxHeight = 100;
    std::int32_t bottomY = 0;
    std::int32_t _baseItemHeight = 20;
    std::int32_t _lastStartYIndex = 0;
    std::int32_t _lastEndYIndex = 0;
    Engine::Handle<WidgetElement> widget, gridTop, gridBottom;
};

}  // namespace GameFrameWork
