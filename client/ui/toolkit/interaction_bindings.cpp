// What scripts reach of the toolkit's interactive widgets: events, buttons and toggles, bars and sliders, input,
// popup lists, drag and drop, scroll views and the layouts that arrange their content.
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_button.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_drag_drop.h"
#include "client/ui/toolkit/widget_event_delegate.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_grid.h"
#include "client/ui/toolkit/widget_input.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_panel_spring.h"
#include "client/ui/toolkit/widget_popup_list.h"
#include "client/ui/toolkit/widget_progress_bar.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/toolkit/widget_texture.h"
#include "client/ui/toolkit/widget_toggle.h"
#include "engine/base/error.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

// Each WIDGET_LISTENER_PAIR adds two script fields to the chain. The # operator turns the member's
// own identifier into the script name, so WIDGET_LISTENER_PAIR(onClick, addClick) becomes
// .Field("onClick", &L::onClick).Field("addClick", &L::addClick). Renaming such a member therefore
// renames what scripts see. The 16 pairs yield 32 fields.
void WidgetEventListener::Reflect(TypeBuilder<WidgetEventListener>& type) {
    using L = WidgetEventListener;
    // The chain is one expression that runs on through the macro's definition and its #undef. The
    // macro's text has to start with a dot and end without a semicolon, or the expression would
    // break off inside the list. It relies on the alias `L` of this function, and the #undef keeps
    // it from reaching the functions below. Get and Add are static and are called on the type,
    // while Clear needs a listener.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("parameter", &L::parameter)
        .Field("delegateObject", &L::delegateObject)
        .Field("needsActiveCollider", &L::needsActiveCollider)
#define WIDGET_LISTENER_PAIR(event, added) .Field(#event, &L::event).Field(#added, &L::added)
            WIDGET_LISTENER_PAIR(onChange, addChange) WIDGET_LISTENER_PAIR(onSubmit, addSubmit) WIDGET_LISTENER_PAIR(
                onClick, addClick) WIDGET_LISTENER_PAIR(onDoubleClick, addDoubleClick)
                WIDGET_LISTENER_PAIR(onHover, addHover) WIDGET_LISTENER_PAIR(onPress, addPress)
                    WIDGET_LISTENER_PAIR(onSelect, addSelect) WIDGET_LISTENER_PAIR(onScroll, addScroll)
                        WIDGET_LISTENER_PAIR(onDragStart, addDragStart) WIDGET_LISTENER_PAIR(onDrag, addDrag)
                            WIDGET_LISTENER_PAIR(onDragOver, addDragOver) WIDGET_LISTENER_PAIR(onDragOut, addDragOut)
                                WIDGET_LISTENER_PAIR(onDragEnd, addDragEnd) WIDGET_LISTENER_PAIR(onDrop, addDrop)
                                    WIDGET_LISTENER_PAIR(onKey, addKey) WIDGET_LISTENER_PAIR(onTooltip, addTooltip)
#undef WIDGET_LISTENER_PAIR
        .Static("Get", &L::Get)
        .Static("Add", &L::Add)
        .Method("Clear", &L::Clear);
}

// The colour and sprite entries are plain fields, so a script write changes the member and runs no
// code of the button. `isEnabled` is a property whose writes go through SetIsEnabled; registered
// as a field, it would let scripts bypass that setter.
void WidgetButton::Reflect(TypeBuilder<WidgetButton>& type) {
    using B = WidgetButton;
    // `current` is given a getter and no setter, so scripts can read it but not replace it. The
    // other widgets below that register a `current` do the same.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("tweenTarget", &B::tweenTarget)
        .Field("defaultColor", &B::defaultColor)
        .Field("hover", &B::hover)
        .Field("pressed", &B::pressed)
        .Field("disabledColor", &B::disabledColor)
        .Field("normalSprite", &B::normalSprite)
        .Field("hoverSprite", &B::hoverSprite)
        .Field("pressedSprite", &B::pressedSprite)
        .Field("disabledSprite", &B::disabledSprite)
        .Field("onClick", &B::onClick)
        .Property("isEnabled", &B::isEnabled, &B::SetIsEnabled)
        .StaticProperty("current", &B::current);
}

// Assigning `value` runs SetValue, while writing `startsActive` just stores into the member, so
// the two are not interchangeable for a script that wants to switch a live toggle.
void WidgetToggle::Reflect(TypeBuilder<WidgetToggle>& type) {
    using T = WidgetToggle;
    // GetActiveToggle and `current` belong to the type, so scripts reach them without holding a
    // toggle; the other entries need an instance.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("group", &T::group)
        .Field("activeSprite", &T::activeSprite)
        .Field("startsActive", &T::startsActive)
        .Field("optionCanBeNone", &T::optionCanBeNone)
        .Field("onChange", &T::onChange)
        .Field("activeLabel", &T::activeLabel)
        .Field("activeColor", &T::activeColor)
        .Field("deactiveColor", &T::deactiveColor)
        .Field("activeSdfText", &T::activeSdfText)
        .Field("activeSdfTextMat", &T::activeSdfTextMat)
        .Field("deactiveSdfTextMat", &T::deactiveSdfTextMat)
        .Field("isStartNotify", &T::isStartNotify)
        .Property("value", &T::value, &T::SetValue)
        .StaticProperty("current", &T::current)
        .Static("GetActiveToggle", &T::GetActiveToggle);
}

// Scripts change the bar by assigning `value`, which goes through SetValue. `numberOfSteps`,
// `fillDirection` and the widget references are plain fields, so changing them calls nothing by
// itself; ForceUpdate is a separate call.
void WidgetProgressBar::Reflect(TypeBuilder<WidgetProgressBar>& type) {
    using P = WidgetProgressBar;
    // WidgetSlider and WidgetScrollBar name this type as their base below, so an entry removed or
    // renamed here changes for scripts that use those two as well.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("foregroundWidget", &P::foregroundWidget)
        .Field("backgroundWidget", &P::backgroundWidget)
        .Field("thumb", &P::thumb)
        .Field("fillDirection", &P::fillDirection)
        .Field("numberOfSteps", &P::numberOfSteps)
        .Field("onChange", &P::onChange)
        .Field("parmSelf", &P::parmSelf)
        .Property("value", &P::value, &P::SetValue)
        .Method("ForceUpdate", &P::ForceUpdate)
        .StaticProperty("current", &P::current);
}

// A slider adds no entry of its own; `value`, `onChange` and the rest come from WidgetProgressBar
// through Base. It still registers its own constructor, so that a slider can be created as its own
// type.
void WidgetSlider::Reflect(TypeBuilder<WidgetSlider>& type) { type.Base<WidgetProgressBar>().Constructor<>(); }

// A scroll bar is a progress bar plus one entry. `barSize` is a property, so a write passes
// through SetBarSize instead of going straight into a member.
void WidgetScrollBar::Reflect(TypeBuilder<WidgetScrollBar>& type) {
    type.Base<WidgetProgressBar>().Constructor<>().Property("barSize", &WidgetScrollBar::barSize,
                                                            &WidgetScrollBar::SetBarSize);
}

// The entries split into state that scripts may write and state they may just read. `value` and
// `cursorPosition` have setters; `isSelected`, the two selection bounds, `selectedText` and
// `_mAlignment` have a getter alone.
void WidgetInput::Reflect(TypeBuilder<WidgetInput>& type) {
    using I = WidgetInput;
    // `selection` is static and asked of the type, whereas `isSelected` is asked of one input.
    // `KeyBoardEnter` and `onKeyboardEnter` differ in the capital B as well as in the prefix;
    // scripts use both spellings, so evening them out would break those uses.
    type.Base<Behaviour>()
        .Constructor<>()
        .StaticProperty("selection", &I::selection)
        .Field("label", &I::label)
        .Field("defaultText", &I::defaultText)
        .Field("inputType", &I::inputType)
        .Field("characterLimit", &I::characterLimit)
        .Field("onSubmit", &I::onSubmit)
        .Field("onChange", &I::onChange)
        .Field("onKeyboardEnter", &I::onKeyboardEnter)
        .Field("transBefoStr", &I::transBefoStr)
        .Property("value", &I::value, &I::SetValue)
        .Property("isSelected", &I::isSelected)
        .Property("cursorPosition", &I::cursorPosition, &I::SetCursorPosition)
        .Property("selectionStart", &I::selectionStart)
        .Property("selectionEnd", &I::selectionEnd)
        .Property("selectedText", &I::selectedText)
        .Property("_mAlignment", &I::_mAlignment)
        .Method("Insert", &I::Insert)
        .Method("Submit", &I::Submit)
        .Method("KeyBoardEnter", &I::KeyBoardEnter)
        .StaticProperty("current", &I::current);
}

// `IsTrans` is a static field: one value serves all popup lists, so a script that sets it for one
// list sets it for the others too.
void WidgetPopupList::Reflect(TypeBuilder<WidgetPopupList>& type) {
    using P = WidgetPopupList;
    // `isOpen` has no setter; scripts get Show and Close as methods instead of a writable flag.
    // `items` is a field, so replacing the items does not pass through SetValue and leaves `value`
    // as it was.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("items", &P::items)
        .Field("atlas", &P::atlas)
        .Field("backgroundSprite", &P::backgroundSprite)
        .Field("highlightSprite", &P::highlightSprite)
        .Field("fontSize", &P::fontSize)
        .Field("padding", &P::padding)
        .Field("onChange", &P::onChange)
        .StaticField("IsTrans", &P::IsTrans)
        .Property("value", &P::value, &P::SetValue)
        .Property("isOpen", &P::isOpen)
        .Method("Show", &P::Show)
        .Method("Close", &P::Close)
        .StaticProperty("current", &P::current);
}

void WidgetPopupListItem::Reflect(TypeBuilder<WidgetPopupListItem>& type) {
    // `owner` is writable, so a script can attach an item to an owner after the item has been
    // constructed without arguments.
    type.Base<Behaviour>().Constructor<>().Field("owner", &WidgetPopupListItem::owner);
}

// The base is Object and not Behaviour, and no constructor is registered, so this registration
// gives scripts access to delegates they are handed but no way to construct one.
void WidgetEventDelegate::Reflect(TypeBuilder<WidgetEventDelegate>& type) {
    using D = WidgetEventDelegate;
    // The unary plus turns each captureless lambda into a plain function pointer, which a template
    // can take apart into its parameter and result types; a lambda with a capture would not
    // compile here. The getter returns by value, so the caller holds its own reference to the
    // table, while the setter assigns into the delegate.
    type.Base<Object>().Property(
        "luaTableObject", +[](const D& delegate) { return delegate.luaTableObject; },
        +[](D& delegate, const Ref<LuaTable>& table) { delegate.luaTableObject = table; });
}

// `_collider` and `_collider2D` keep their leading underscore in the strings, which are the names
// scripts use, so tidying them would break those scripts.
void WidgetDragDropContainer::Reflect(TypeBuilder<WidgetDragDropContainer>& type) {
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("reparentTarget", &WidgetDragDropContainer::reparentTarget)
        .Field("_collider", &WidgetDragDropContainer::_collider)
        .Field("_collider2D", &WidgetDragDropContainer::_collider2D)
        .Method("SetColliderEnable", &WidgetDragDropContainer::SetColliderEnable);
}

// IsDragged is static and is asked of the type, while StartDragging and StopDragging act on one
// item. The entries ending in "Lua" are plain fields: assigning a new handler replaces the one
// held before.
void WidgetDragDropItem::Reflect(TypeBuilder<WidgetDragDropItem>& type) {
    using D = WidgetDragDropItem;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("IsAutoSetParentOnRelease", &D::IsAutoSetParentOnRelease)
        .Field("IsAutoSetContainerEnabledOnDrag", &D::IsAutoSetContainerEnabledOnDrag)
        .Field("TargetContainer", &D::TargetContainer)
        .Field("OnDragStartLua", &D::OnDragStartLua)
        .Field("OnDragLua", &D::OnDragLua)
        .Field("OnDropLua", &D::OnDropLua)
        .Method("StartDragging", &D::StartDragging)
        .Method("StopDragging", &D::StopDragging)
        .Static("IsDragged", &D::IsDragged);
}

// `GetmMomentum` and `GetmScroll` look like methods but are properties: a script reads them
// without a call and assigns to the same name, which runs SetmMomentum or SetmScroll. Turning them
// into methods would break both uses.
void WidgetScrollView::Reflect(TypeBuilder<WidgetScrollView>& type) {
    using S = WidgetScrollView;
    // `bounds`, `isDragging` and `panel` have no setter. `movement`, `dragEffect` and the other
    // settings are plain fields, so a write shows its effect when the view next reads them, not at
    // the assignment.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("movement", &S::movement)
        .Field("dragEffect", &S::dragEffect)
        .Field("restrictWithinPanel", &S::restrictWithinPanel)
        .Field("disableDragIfFits", &S::disableDragIfFits)
        .Field("momentumAmount", &S::momentumAmount)
        .Field("scrollWheelFactor", &S::scrollWheelFactor)
        .Field("horizontalScrollBar", &S::horizontalScrollBar)
        .Field("verticalScrollBar", &S::verticalScrollBar)
        .Field("onDragStarted", &S::onDragStarted)
        .Field("onDragFinished", &S::onDragFinished)
        .Field("onMomentumMove", &S::onMomentumMove)
        .Field("onStoppedMoving", &S::onStoppedMoving)
        .Field("isSimpleCheck", &S::isSimpleCheck)
        .Field("parmSelf", &S::parmSelf)
        .Field("isAutoFillScrollRect", &S::isAutoFillScrollRect)
        .Property("GetmMomentum", &S::GetmMomentum, &S::SetmMomentum)
        .Property("GetmScroll", &S::GetmScroll, &S::SetmScroll)
        .Property("bounds", &S::bounds)
        .Property("isDragging", &S::isDragging)
        .Property("panel", &S::panel)
        .Method("MoveRelative", &S::MoveRelative)
        .Method("MoveAbsolute", &S::MoveAbsolute)
        .Method("RestrictWithinBounds", &S::RestrictWithinBounds)
        .Method("ResetPosition", &S::ResetPosition)
        .Method("SetDragAmount", &S::SetDragAmount)
        .Method("UpdateScrollbars", &S::UpdateScrollbars)
        .Method("DisableSpring", &S::DisableSpring)
        .Method("Press", &S::Press)
        .Method("Drag", &S::Drag)
        .Method("Scroll", &S::Scroll);
}

void WidgetDragScrollView::Reflect(TypeBuilder<WidgetDragScrollView>& type) {
    // `scrollView` is a writable field, so a script can point the component at another view
    // without creating it again.
    type.Base<Behaviour>().Constructor<>().Field("scrollView", &WidgetDragScrollView::scrollView);
}

// Begin and Stop are static, so scripts call them on the type without holding a spring. `Enabled`,
// with its capital E, is a field of the spring itself, and writing it stores the value without
// calling anything.
void WidgetPanelSpring::Reflect(TypeBuilder<WidgetPanelSpring>& type) {
    using S = WidgetPanelSpring;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("target", &S::target)
        .Field("strength", &S::strength)
        .Field("onFinished", &S::onFinished)
        .Field("parmSelf", &S::parmSelf)
        .Field("Enabled", &S::Enabled)
        .Static("Begin", &S::Begin)
        .Static("Stop", &S::Stop)
        .StaticProperty("current", &S::current);
}

// A pointer to a member function carries no default arguments, and an overloaded name would have
// to be cast, so each way of calling CenterOn gets its own small lambda that forwards to it.
void WidgetCenterOnChild::Reflect(TypeBuilder<WidgetCenterOnChild>& type) {
    using C = WidgetCenterOnChild;
    // Both CenterOn entries share one script name and differ in their parameters: the first takes
    // the target alone, the second the target, a centre and a flag. There is no entry with a
    // target and a centre only, so a new call shape needs another lambda here.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("springStrength", &C::springStrength)
        .Field("onFinished", &C::onFinished)
        .Field("onCenter", &C::onCenter)
        .Field("parmSelf", &C::parmSelf)
        .Field("centerOffset", &C::centerOffset)
        .Property("centeredObject", &C::centeredObject)
        .Method("Recenter", &C::Recenter)
        .Method(
            "CenterOn", +[](C& self, Transform* target) { self.CenterOn(target); })
        .Method(
            "CenterOn", +[](C& self, Transform* target, Vector3 centre,
                            bool immediately) { self.CenterOn(target, centre, immediately); })
        .Method("CenterOnImmediately", &C::CenterOnImmediately);
}

// Writing `repositionNow` just stores into the grid and returns, while calling Reposition runs the
// layout method within the script's own call. A script that reads child positions straight
// afterwards needs the second.
void WidgetGrid::Reflect(TypeBuilder<WidgetGrid>& type) {
    using G = WidgetGrid;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("arrangement", &G::arrangement)
        .Field("sorting", &G::sorting)
        .Field("maxPerLine", &G::maxPerLine)
        .Field("cellWidth", &G::cellWidth)
        .Field("cellHeight", &G::cellHeight)
        .Field("hideInactive", &G::hideInactive)
        .Field("repositionNow", &G::repositionNow)
        .Field("onReposition", &G::onReposition)
        .Field("parentSortContent", &G::parentSortContent)
        .Field("updateWidgetSize", &G::updateWidgetSize)
        .Method("Reposition", &G::Reposition)
        .Method("GetChildList", &G::GetChildList);
}

// Six entries have the same names as on the grid: `hideInactive`, `repositionNow`, `onReposition`,
// `parentSortContent`, Reposition and GetChildList. Script code that keeps to these can address
// either layout, so rename them in both places or in neither.
void WidgetTable::Reflect(TypeBuilder<WidgetTable>& type) {
    using T = WidgetTable;
    // The cell sizes, `sorting` and `updateWidgetSize` are registered for the grid alone, and
    // `padding` and `direction` for the table alone.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("columns", &T::columns)
        .Field("direction", &T::direction)
        .Field("padding", &T::padding)
        .Field("hideInactive", &T::hideInactive)
        .Field("repositionNow", &T::repositionNow)
        .Field("onReposition", &T::onReposition)
        .Field("parentSortContent", &T::parentSortContent)
        .Method("Reposition", &T::Reposition)
        .Method("GetChildList", &T::GetChildList);
}
