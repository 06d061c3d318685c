#pragma once

#include "engine/math/vector2.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <functional>
#include <vector>

class WidgetElement;
class WidgetGetRect;
class WidgetTable;

/// Lays its children out in cells of a fixed size, `maxPerLine` to a line (0 for one line).
class WidgetGrid final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetGrid>& type);

    enum class Arrangement : std::int32_t { Horizontal, Vertical, CellSnap };
    enum class Sorting : std::int32_t { None, Alphabetic, Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    int maxPerLine = 0;
    float cellWidth = 200, cellHeight = 200;
    bool hideInactive = true;
    /// Lay out again in the next late update.
    bool repositionNow = false;
    Engine::Event<void()> onReposition;

    /// A table (on this object) that re-lays itself after each reposition of this grid.
    Engine::Handle<Engine::SceneObject> parentSortContent;
    Engine::Handle<WidgetTable> parentWidgetTable;
    /// Sizes the grid's own widget to its cells.
    bool updateWidgetSize = false;
    Engine::Handle<WidgetElement> ownWidget;
    /// The corner rectangle on this object that `recordCorners` keeps up to date; found or added by it.
    Engine::Handle<WidgetGetRect> widgetGetRect;
    /// Records the first, second and last cells for the list helpers; set by them.
    static inline std::function<void(WidgetGrid&, const std::vector<Engine::Transform*>&)> recordCorners;

    /// The children it places, in order.
    std::vector<Engine::Transform*> GetChildList() const;
    void Reposition();

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void ResizeWidget(int count);
};

/// Lays its children out in rows and columns sized by their own bounds, with padding.
class WidgetTable final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTable>& type);

    enum class Direction : std::int32_t { Down, Up };

    int columns = 0;  ///< Cells a row; 0 for one column.
    Direction direction = Direction::Down;
    Engine::Vector2 padding{0, 0};
    bool hideInactive = true;
    bool repositionNow = false;
    Engine::Event<void()> onReposition;
    Engine::Handle<Engine::SceneObject> parentSortContent;
    Engine::Handle<WidgetTable> parentWidgetTable;

    std::vector<Engine::Transform*> GetChildList() const;
    void Reposition();

protected:
    void OnStart() override;
    void OnLateUpdate() override;
};
