#pragma once

#include "engine/math/vector_int.h"
#include "engine/scene/component.h"

class WidgetElement;

namespace GameFrameWork {

/// Stacks the active children that carry a `SimpleLayoutElement`, in child order, and reports the total size.
///
/// `Horizontal` runs right from `StartPosition.x`, `HorizontalRevert` left (a child's right edge at the running
/// coordinate); `Vertical` runs down from `StartPosition.y`, `VerticalRevert` up (a child's top at it);
/// `VerticalCenterSameHeight` runs up by a height less one gap, starting half a height higher per inactive child
/// beyond the first, so that the visible children stay centred. Each child keeps its other coordinate and z.
class SimpleLayoutContainer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SimpleLayoutContainer>& type);

    enum class LayoutType : std::int32_t {
        Horizontal,
        Vertical,
        HorizontalRevert,
        VerticalRevert,
        VerticalCenterSameHeight
    };

    Engine::Vector2Int StartPosition{0, 0};
    Engine::Vector2Int Gap{0, 0};
    /// Added to the total width: (left, right).
    Engine::Vector2Int HorizontalPadding{0, 0};
    /// Added to the total height: (top, bottom).
    Engine::Vector2Int VerticalPadding{0, 0};
    LayoutType layoutType = LayoutType::Vertical;
    /// Results of the last rebuild.
    std::int32_t TotalWidth = 0, TotalHeight = 0;

    /// Places the children, sums the sizes, and passes the total to an element on this object and to a size
    /// binding.
    void RebuildLayout();

protected:
    void OnStart() override { RebuildLayout(); }
};

/// The size a child reports to its container. Asking it first rebuilds a container on the same object, so nested
/// containers report fresh sizes.
class SimpleLayoutElement final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SimpleLayoutElement>& type);

    std::int32_t Width = 0, Height = 0;

    std::int32_t GetWidth();
    std::int32_t GetHeight();
};

/// Sizes a widget to its container's total plus an offset: the height for the vertical modes, else the width.
class SimpleLayoutSizeBinding final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SimpleLayoutSizeBinding>& type);

    Engine::Handle<WidgetElement> bindingTarget;
    std::int32_t widthOffset = 0, heightOffset = 0;
};

}  // namespace GameFrameWork
