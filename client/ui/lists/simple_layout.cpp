/*
 * Places the active children of a container one after another along one axis and derives the
 * container's total size. RebuildLayout asks each child's SimpleLayoutElement for its size; if
 * that child is itself a container, GetWidth and GetHeight rebuild it first, so nested layouts
 * settle from the inside out. The totals then go to the container's own element and to a bound
 * widget.
 */
#include "client/ui/lists/simple_layout.h"

#include "client/ui/toolkit/widget_element.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

namespace {
bool Vertical(SimpleLayoutContainer::LayoutType type) {
    using T = SimpleLayoutContainer::LayoutType;
    return type == T::Vertical || type == T::VerticalRevert || type == T::VerticalCenterSameHeight;
}
}  // namespace

void SimpleLayoutContainer::RebuildLayout() {
    using T = LayoutType;
    Engine::Transform* own = transform();
    const bool vertical = Vertical(layoutType);
    std::int32_t at = vertical ? StartPosition.y : StartPosition.x;
    if (layoutType == T::VerticalCenterSameHeight) {
        std::int32_t inactive = 0;
        for (std::size_t index = 0; index < own->childCount(); ++index)
            inactive += !own->GetChild(index).object()->activeSelf();
        SimpleLayoutElement* first =
            own->childCount() ? own->GetChild(0).object()->GetComponent<SimpleLayoutElement>() : nullptr;
        // Inactive children shift the start: with 3 of them and a height of 40 it moves by 40 * 2
        // / 2 = 40, with 1 not at all.
        if (inactive >= 1 && first) at = StartPosition.y + first->GetHeight() * (inactive - 1) / 2;
    }
    std::int32_t widthSum = 0, heightSum = 0;
    for (std::size_t index = 0; index < own->childCount(); ++index) {
        Engine::Transform& child = own->GetChild(index);
        if (!child.object()->activeSelf()) continue;
        SimpleLayoutElement* element = child.object()->GetComponent<SimpleLayoutElement>();
        if (!element) continue;
        const std::int32_t w = element->GetWidth(), h = element->GetHeight();
        // Starting from the present position leaves the other two axes as they were.
        Engine::Vector3 position = child.localPosition();
        switch (layoutType) {
            case T::Horizontal:
                position.x = float(at), at += w + Gap.x;
                break;
            case T::Vertical:
                position.y = float(at), at -= h + Gap.y;
                break;
            case T::HorizontalRevert:
                // The child is placed by its far edge: from at = 0, a width of 100 and a gap of 10
                // give x = -100 and move at to -110.
                position.x = float(at - w), at -= w + Gap.x;
                break;
            case T::VerticalRevert:
                position.y = float(at + h), at += h + Gap.y;
                break;
            case T::VerticalCenterSameHeight:
                position.y = float(at), at += h - Gap.y;
                break;
        }
        child.SetLocalPosition(position);
        if (vertical)
            heightSum += h + Gap.y;
        else
            widthSum += w + Gap.x;
    }
    // Each child added a gap, so the last one is taken off: three of height 20 with a gap of 5
    // give 75, then 70. Without children the sum stays 0.
    if (heightSum > 0) heightSum -= Gap.y;
    if (widthSum > 0) widthSum -= Gap.x;
    TotalWidth = widthSum + HorizontalPadding.x + HorizontalPadding.y;
    TotalHeight = heightSum + VerticalPadding.x + VerticalPadding.y;
    // The field is written directly, since GetHeight or GetWidth on this object would call
    // RebuildLayout again without end.
    if (SimpleLayoutElement* self = object()->GetComponent<SimpleLayoutElement>()) {
        if (vertical)
            self->Height = TotalHeight;
        else
            self->Width = TotalWidth;
    }
    if (SimpleLayoutSizeBinding* binding = object()->GetComponent<SimpleLayoutSizeBinding>()) {
        if (WidgetElement* target = binding->bindingTarget.get()) {
            if (vertical)
                target->SetHeight(binding->heightOffset + TotalHeight);
            else
                target->SetWidth(binding->widthOffset + TotalWidth);
        }
    }
}

std::int32_t SimpleLayoutElement::GetWidth() {
    if (SimpleLayoutContainer* container = object()->GetComponent<SimpleLayoutContainer>()) container->RebuildLayout();
    return Width;
}

std::int32_t SimpleLayoutElement::GetHeight() {
    if (SimpleLayoutContainer* container = object()->GetComponent<SimpleLayoutContainer>()) container->RebuildLayout();
    return Height;
}

}  // namespace GameFrameWork
