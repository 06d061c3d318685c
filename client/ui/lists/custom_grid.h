#pragma once

#include <unordered_map>
#include <vector>

#include "client/ui/lists/custom_list_core.h"

class WidgetBoxCollider;

namespace GameFrameWork {

/// A virtualised list of one column or one row: every entry is measured once through the template's "CalSize", the
/// content is as long as all of them, and items exist only for the entries in view plus `moreItem` on each side.
/// Scrolling binds again only after the view moved `moreItem` base item sizes. Ends: "TopHandler" while pulled past
/// the start, "BottomHandler" past the content's length.
class LinearGrid : public CustomListBase {
public:
    std::int32_t moreItem = 2;
    std::int32_t totalItemCount = 0;
    bool isCustomTopOffset = false;

    std::int32_t total() const { return _total; }      ///< Sum of the entry lengths.
    std::int32_t endPos() const { return _endPos; }    ///< Where the content ends: local y (down, negative) or x.
    std::int32_t itemMax() const { return _itemMax; }  ///< The longest entry of the last layout.
    float GetCurrentDistance() override;
    Engine::Vector2 GetScrollViewInfo() override;
    /// A copy of the boxes.
    Engine::Ref<Engine::List<CustomGridPosVO>> GetPosListByLua() const;
    const std::vector<CustomGridPosVO>& boxes() const { return _posList; }

protected:
    explicit LinearGrid(bool horizontal) : _horizontal(horizontal) {}

    void OnCreate() override;
    void OnUpdate() override;
    void Layout() override;
    void UpdateItem(bool isForceUpdate) override;
    void AfterSetData() override;
    /// The entry's length along the list, measured on the template.
    virtual std::int32_t Measure(const Engine::Value& entry);

    const bool _horizontal;
    std::unordered_map<Engine::Value, CustomGridPosVO, Engine::ValueHash> _dict;  // The size cache.
    std::vector<CustomGridPosVO> _posList;
    std::int32_t _total = 0;
    std::int32_t _itemMax = 100;
    std::int32_t _endPos = 0;
    std::int32_t _baseItemSize = 20;
    float _renderZ = 0;
    float _topOffset = 0;
    Engine::Handle<WidgetBoxCollider> box;
    Engine::Handle<WidgetElement> widget, gridStart, gridEnd;
};

/// The vertical list, top to bottom.
class CustomGrid : public LinearGrid {
public:
    static void Reflect(Engine::TypeBuilder<CustomGrid>& type);
    CustomGrid() : LinearGrid(false) {}

    /// Whether the view reached the content's end.
    bool CheckInBottom();
    std::int32_t getBttomY() const { return _endPos; }
    std::int32_t totalHeight() const { return _total; }
    std::int32_t itemMaxHeight() const { return _itemMax; }
    /// Size-cache entries keyed by an integer entry, as `ShowList` makes them.
    void ClearPosVo() { _dict.clear(); }
    void AddPosVo(std::int32_t index, std::int32_t height);
    void UpdatePosVo(std::int32_t index, std::int32_t height);
    void ShowList(std::int32_t count) override;

private:
    Engine::Ref<Engine::ArrayList> _emptyList;
};

/// The horizontal list, left to right.
class CustomGridH : public LinearGrid {
public:
    static void Reflect(Engine::TypeBuilder<CustomGridH>& type);
    CustomGridH() : LinearGrid(true) {}

    bool CheckInRight();
    std::int32_t getRightX() const { return _endPos; }
    std::int32_t totalWidth() const { return _total; }
    std::int32_t itemMaxWidth() const { return _itemMax; }
    /// Measures every entry again.
    void RefreshAllItem(bool isUpdateLayout) override;
};

}  // namespace GameFrameWork
