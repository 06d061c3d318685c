#pragma once

#include "engine/math/vector2.h"

#include <cstdint>

/// Where a widget's transform sits on its rectangle. The columns matter to right-to-left layout.
enum class WidgetPivot : std::int32_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The pivot as a fraction of the rectangle: (0, 0) bottom left, (1, 1) top right.
Engine::Vector2 PivotOffset(WidgetPivot pivot);
bool IsLeftColumn(WidgetPivot pivot);
bool IsRightColumn(WidgetPivot pivot);
