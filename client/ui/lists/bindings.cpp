/*
 * Describes the list, grid, table and layout components to the script registry. The Reflect
 * functions name the members scripts may use, and ReflectListCommon and ReflectLinearGrid hold
 * what the virtualised lists share, so a change there reaches several classes. RegisterListTypes
 * and RegisterVirtualListTypes add the types under their script names, with enums ahead of the
 * classes that own them. RegisterListTypes also installs the WidgetGrid::recordCorners hook, which
 * fills the corner cells of a WidgetGetRect from a grid's cells.
 */
#include "client/ui/lists/custom_grid.h"
#include "client/ui/lists/custom_grid_item.h"
#include "client/ui/lists/custom_table.h"
#include "client/ui/lists/engine_object_util.h"
#include "client/ui/lists/expand_custom_grid.h"
#include "client/ui/lists/list_types.h"
#include "client/ui/lists/lua_event_delegate.h"
#include "client/ui/lists/simple_layout.h"
#include "client/ui/lists/ui_simple_list.h"
#include "client/ui/lists/ui_table_simple.h"
#include "client/ui/lists/widget_get_rect.h"
#include "client/ui/lists/widget_grid_bg_adapt.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_grid.h"
#include "engine/reflect/registry.h"

#include <algorithm>

using namespace Engine;

namespace GameFrameWork {

void UISimpleList::Reflect(TypeBuilder<UISimpleList>& type) {
    using L = UISimpleList;
    // The strings are what scripts look up, so renaming one here breaks the scripts that use it,
    // while a C++ member can be renamed freely as long as its string stays.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("cellContainer", &L::cellContainer)
        .Field("prototypeCell", &L::prototypeCell)
        .Field("interval", &L::interval)
        // Script callbacks and tables: properties, which templates and copies leave alone.
        .Property(
            "addCellCallback", +[](const L& list) { return list.addCellCallback; },
            +[](L& list, const decltype(L::addCellCallback)& value) { list.addCellCallback = value; })
        .Property(
            "completeCallBack", +[](const L& list) { return list.completeCallBack; },
            +[](L& list, const Ref<LuaFunction>& value) { list.completeCallBack = value; })
        .Property(
            "createCallback", +[](const L& list) { return list.createCallback; },
            +[](L& list, const Ref<LuaFunction>& value) { list.createCallback = value; })
        .Property(
            "completeParam", +[](const L& list) { return list.completeParam; },
            +[](L& list, const Ref<LuaTable>& value) { list.completeParam = value; })
        .Method("Init", &L::Init)
        .Method("ShowList", &L::ShowList);
}

void SimpleLayoutContainer::Reflect(TypeBuilder<SimpleLayoutContainer>& type) {
    using C = SimpleLayoutContainer;
    // layoutType is an enum field; RegisterListTypes registers its LayoutType names just before
    // this class.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("StartPosition", &C::StartPosition)
        .Field("Gap", &C::Gap)
        .Field("HorizontalPadding", &C::HorizontalPadding)
        .Field("VerticalPadding", &C::VerticalPadding)
        .Field("layoutType", &C::layoutType)
        .Field("TotalWidth", &C::TotalWidth)
        .Field("TotalHeight", &C::TotalHeight)
        .Method("RebuildLayout", &C::RebuildLayout);
}

void SimpleLayoutElement::Reflect(TypeBuilder<SimpleLayoutElement>& type) {
    using E = SimpleLayoutElement;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("Width", &E::Width)
        .Field("Height", &E::Height)
        .Method("GetWidth", &E::GetWidth)
        .Method("GetHeight", &E::GetHeight);
}

void SimpleLayoutSizeBinding::Reflect(TypeBuilder<SimpleLayoutSizeBinding>& type) {
    using B = SimpleLayoutSizeBinding;
    // No method is bound: scripts set the target and the two offsets and have nothing to call.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("bindingTarget", &B::bindingTarget)
        .Field("widthOffset", &B::widthOffset)
        .Field("heightOffset", &B::heightOffset);
}

void LuaEventDelegate::Reflect(TypeBuilder<LuaEventDelegate>& type) {
    using D = LuaEventDelegate;
    // Two ways to construct: one takes a callback with a value, the other also takes the event
    // object it belongs to and a table. Both go through MakeRef, so scripts receive a counted
    // reference, unlike the Behaviour types here, which have a plain constructor.
    type.Base<Object>()
        .Factory(+[](const Callback& callback, const Value& value) { return MakeRef<D>(callback, value); })
        .Factory(+[](EventObject* list, const Callback& callback, const Ref<LuaTable>& table) {
            // Scripts pass the EventObject, and ListOf turns it into the list the C++ side works
            // on. Add and Remove below convert the same way, so both address the same list for the
            // same object. Remove is given no table: the list and the callback are all it has to
            // find the binding.
            return MakeRef<D>(ListOf(list), callback, table);
        })
        .Property(
            "evt", +[](const D& binding) { return binding.evt; },
            +[](D& binding, const Ref<WidgetEventDelegate>& delegate) { binding.evt = delegate; })
        .Static(
            "Add", +[](EventObject* list, const Callback& callback,
                       const Ref<LuaTable>& table) { return D::Add(ListOf(list), callback, table); })
        .Static(
            "Remove", +[](EventObject* list, const Callback& callback) { D::Remove(ListOf(list), callback); });
}

void EngineObjectUtil::Reflect(TypeBuilder<EngineObjectUtil>& type) {
    // Neither a base nor a constructor is declared, so the type serves scripts as a holder of two
    // static functions.
    type.Static("GetNameObjHash", &EngineObjectUtil::GetNameObjHash)
        .Static("GetNameObjDict", &EngineObjectUtil::GetNameObjDict);
}

void CustomGridPosVO::Reflect(TypeBuilder<CustomGridPosVO>& type) {
    using P = CustomGridPosVO;
    // A plain record with no base: scripts can create an empty one and fill its fields, with no
    // scene object involved.
    type.Constructor<>()
        .Field("x", &P::x)
        .Field("y", &P::y)
        .Field("width", &P::width)
        .Field("height", &P::height)
        .Field("index", &P::index);
}

void CustomGridItem::Reflect(TypeBuilder<CustomGridItem>& type) {
    using I = CustomGridItem;
    // LuaItems is the base, so what it exposes is not listed again; the two fields here are what
    // this class adds.
    type.Base<LuaItems>()
        .Constructor<>()
        .Field("baseItemHeight", &I::baseItemHeight)
        .Field("baseItemWidth", &I::baseItemWidth);
}

namespace {

// What every virtualised list offers scripts; `L` is the registered class.
template <class L>
void ReflectListCommon(TypeBuilder<L>& type) {
    // The type of `type` depends on L, so the `template` keyword is needed for the compiler to
    // read the angle brackets after Base and Constructor as template arguments. The cast on
    // oriItem is there because the address of an inherited member has the type of the class that
    // declares it; the cast makes it a member of L. The methods are wrapped in lambdas taking L&
    // to the same effect. dataList has no setter, so scripts change the data through SetData or
    // ClearData. Defaults(true) covers atEnd: SetData(data) means SetData(data, true).
    type.template Base<Behaviour>()
        .template Constructor<>()
        .Field("oriItem", static_cast<Handle<CustomGridItem> L::*>(&L::oriItem))
        .Property(
            "addCellCallback", +[](const L& list) { return list.addCellCallback; },
            +[](L& list, const CustomListBase::CellCallback& value) { list.addCellCallback = value; })
        .Property(
            "dataList", +[](const L& list) { return list.dataList(); })
        .Method(
            "ShowList", +[](L& list, std::int32_t count) { list.ShowList(count); })
        .Method(
            "SetData", +[](L& list, const Value& data, bool atEnd) { list.SetData(data, atEnd); }, Defaults(true))
        .Method(
            "ClearData", +[](L& list) { list.ClearData(); })
        .Method(
            "Init", +[](L& list) { list.Init(); })
        .Method(
            "RefreshAllItem", +[](L& list, bool layout) { list.RefreshAllItem(layout); })
        .Method(
            "ResetSize", +[](L& list) { list.ResetSize(); })
        .Method(
            "ClearScrollInfo", +[](L& list) { list.ClearScrollInfo(); })
        .Method(
            "RegisterMethod",
            +[](L& list, const std::string& key, const Ref<LuaTable>& table) { list.RegisterMethod(key, table); })
        .Method(
            "GetCurrentDistance", +[](L& list) { return list.GetCurrentDistance(); })
        .Method(
            "GetScrollViewInfo", +[](L& list) { return list.GetScrollViewInfo(); });
}

// Adds the members shared by the vertical CustomGrid and the horizontal CustomGridH. CustomTable
// calls ReflectListCommon directly, so it does not get these.
template <class G>
void ReflectLinearGrid(TypeBuilder<G>& type) {
    // Comes first because it declares the base class and the constructor; callers of this helper
    // must not declare them again.
    ReflectListCommon(type);
    // The casts turn inherited members into members of G, as with oriItem above.
    type.Field("moreItem", static_cast<std::int32_t G::*>(&G::moreItem))
        .Field("totalItemCount", static_cast<std::int32_t G::*>(&G::totalItemCount))
        .Field("isCustomTopOffset", static_cast<bool G::*>(&G::isCustomTopOffset))
        .Method(
            "GetPosListByLua", +[](const G& grid) { return grid.GetPosListByLua(); });
}

}  // namespace

void CustomGrid::Reflect(TypeBuilder<CustomGrid>& type) {
    using G = CustomGrid;
    ReflectLinearGrid(type);
    // The first three are bound as properties, so scripts read getBttomY like a field, without a
    // call, in spite of its name. GetPanelPosY returns the same value as the shared
    // GetCurrentDistance, under a name that tells the axis. The three PosVo methods are bound for
    // this grid and not for CustomGridH.
    type.Property("getBttomY", &G::getBttomY)
        .Property("totalHeight", &G::totalHeight)
        .Property("itemMaxHeight", &G::itemMaxHeight)
        .Method("CheckInBottom", &G::CheckInBottom)
        .Method(
            "GetPanelPosY", +[](G& grid) { return grid.GetCurrentDistance(); })
        .Method("ClearPosVo", &G::ClearPosVo)
        .Method("AddPosVo", &G::AddPosVo)
        .Method("UpdatePosVo", &G::UpdatePosVo);
}

void CustomGridH::Reflect(TypeBuilder<CustomGridH>& type) {
    using G = CustomGridH;
    ReflectLinearGrid(type);
    // Mirrors CustomGrid along the other axis: right edge and width in place of bottom and height,
    // with GetPanelPosX as the second name for GetCurrentDistance.
    type.Property("getRightX", &G::getRightX)
        .Property("totalWidth", &G::totalWidth)
        .Property("itemMaxWidth", &G::itemMaxWidth)
        .Method("CheckInRight", &G::CheckInRight)
        .Method(
            "GetPanelPosX", +[](G& grid) { return grid.GetCurrentDistance(); });
}

void ExpandCustomGridItem::Reflect(TypeBuilder<ExpandCustomGridItem>& type) {
    using I = ExpandCustomGridItem;
    // CellCount is a property while its neighbours are methods, so scripts read it without
    // parentheses.
    type.Base<CustomGridItem>()
        .Constructor<>()
        .Field("gridAnchor", &I::gridAnchor)
        .Method("AddCell", &I::AddCell)
        .Method("RemoveCell", &I::RemoveCell)
        .Property("CellCount", &I::CellCount)
        .Method("OnFoldStateChange", &I::OnFoldStateChange)
        .Method("RefreshGridCell", &I::RefreshGridCell);
}

void ExpandCustomGrid::Reflect(TypeBuilder<ExpandCustomGrid>& type) {
    using G = ExpandCustomGrid;
    // The shared list members come through Base<CustomGrid>, which is why ReflectLinearGrid is not
    // called here: it would declare Behaviour as the base instead.
    type.Base<CustomGrid>().Constructor<>().Field("m_cell", &G::m_cell).Method("ShowList_String", &G::ShowList_String);
}

void CustomTable::CustomTablePosVO::Reflect(TypeBuilder<CustomTablePosVO>& type) {
    using P = CustomTablePosVO;
    // bottom and top are bound without a setter, so scripts can read them but have to change the
    // fields to move or resize a cell.
    type.Constructor<>()
        .Field("index", &P::index)
        .Field("x", &P::x)
        .Field("y", &P::y)
        .Field("width", &P::width)
        .Field("height", &P::height)
        .Field("pivot", &P::pivot)
        .Property("bottom", &P::bottom)
        .Property("top", &P::top);
}

void CustomTable::Reflect(TypeBuilder<CustomTable>& type) {
    using T = CustomTable;
    // Supplies base, constructor and the shared list methods, so what follows is limited to what
    // the table adds.
    ReflectListCommon(type);
    type.Field("alignment", &T::alignment)
        .Field("columns", &T::columns)
        .Field("spacing", &T::spacing)
        .Property("getBttomY", &T::getBttomY)
        .Property("totalWidth", &T::totalWidth)
        .Property("totalHeight", &T::totalHeight)
        .Method("CheckInBottom", &T::CheckInBottom)
        .Method(
            "GetPanelPosY", +[](T& table) { return table.GetCurrentDistance(); });
}

}  // namespace GameFrameWork

void UITableSimple::Reflect(TypeBuilder<UITableSimple>& type) {
    using T = UITableSimple;
    // repositionNow has a setter, so assigning it from a script calls SetRepositionNow and does
    // not simply store a flag. The two callbacks are properties for the same reason as those of
    // UISimpleList.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("sorting", &T::sorting)
        .Field("hideInactive", &T::hideInactive)
        .Field("keepWithinPanel", &T::keepWithinPanel)
        .Property(
            "onReposition", +[](const T& table) { return table.onReposition; },
            +[](T& table, const decltype(T::onReposition)& value) { table.onReposition = value; })
        .Property(
            "onCustomSort", +[](const T& table) { return table.onCustomSort; },
            +[](T& table, const decltype(T::onCustomSort)& value) { table.onCustomSort = value; })
        .Field("arrangement", &T::arrangement)
        .Field("sizeList", &T::sizeList)
        .Field("Tag", &T::Tag)
        .Field("totalSize", &T::totalSize)
        .Property("repositionNow", &T::repositionNow, &T::SetRepositionNow)
        .Method("GetChildList", &T::GetChildList)
        .Method("Reposition", &T::Reposition)
        .Method("SetSizeList", &T::SetSizeList);
}

void WidgetGridBgAdapt::Reflect(TypeBuilder<WidgetGridBgAdapt>& type) {
    using A = WidgetGridBgAdapt;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("grid", &A::grid)
        .Field("widget", &A::widget)
        .Field("curCount", &A::curCount)
        .Field("zero_len", &A::zero_len);
}

void WidgetGetRect::Reflect(TypeBuilder<WidgetGetRect>& type) {
    using R = WidgetGetRect;
    // Assigning isDo goes through SetIsDo, the call the recordCorners hook also makes when corners
    // are missing. The three Trans fields are the ones that hook rewrites, so values set by a
    // script last until the hook next runs for the grid.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("width", &R::width)
        .Field("height", &R::height)
        .Field("xx", &R::xx)
        .Field("yy", &R::yy)
        .Field("offX", &R::offX)
        .Field("pivot", &R::pivot)
        .Field("FirstTrans", &R::FirstTrans)
        .Field("SecondTrans", &R::SecondTrans)
        .Field("LastTrans", &R::LastTrans)
        .Private("_isDo", &R::_isDo)
        .Property("isDo", &R::isDo, &R::SetIsDo);
}

// Registers the simple lists, layouts and helpers, then sets the corner hook. The hook is a static
// member of WidgetGrid, so one assignment serves all grids, and grids get no corner handling from
// it before this has run.
void RegisterListTypes(Registry& registry) {
    registry.Add<GameFrameWork::UISimpleList>("Client.GameFrameWork.UISimpleList");
    registry.Enum<UITableSimple::Sorting>("Client.UITableSimple.Sorting")
        .Item("None", UITableSimple::Sorting::None)
        .Item("Alphabetic", UITableSimple::Sorting::Alphabetic)
        .Item("Horizontal", UITableSimple::Sorting::Horizontal)
        .Item("Vertical", UITableSimple::Sorting::Vertical)
        .Item("Custom", UITableSimple::Sorting::Custom);
    registry.Enum<UITableSimple::Arrangement>("Client.UITableSimple.Arrangement")
        .Item("Horizontal", UITableSimple::Arrangement::Horizontal)
        .Item("Vertical", UITableSimple::Arrangement::Vertical)
        .Item("CellSnap", UITableSimple::Arrangement::CellSnap);
    // This class and the two Widget types below are declared outside GameFrameWork, so their
    // script names leave that part out.
    registry.Add<UITableSimple>("Client.UITableSimple");
    using Layout = GameFrameWork::SimpleLayoutContainer::LayoutType;
    registry.Enum<Layout>("Client.GameFrameWork.SimpleLayoutContainer.LayoutType")
        .Item("Horizontal", Layout::Horizontal)
        .Item("Vertical", Layout::Vertical)
        .Item("HorizontalRevert", Layout::HorizontalRevert)
        .Item("VerticalRevert", Layout::VerticalRevert)
        .Item("VerticalCenterSameHeight", Layout::VerticalCenterSameHeight);
    registry.Add<GameFrameWork::SimpleLayoutContainer>("Client.GameFrameWork.SimpleLayoutContainer");
    registry.Add<GameFrameWork::SimpleLayoutElement>("Client.GameFrameWork.SimpleLayoutElement");
    registry.Add<GameFrameWork::SimpleLayoutSizeBinding>("Client.GameFrameWork.SimpleLayoutSizeBinding");
    registry.Add<WidgetGridBgAdapt>("Client.WidgetGridBgAdapt");
    registry.Add<WidgetGetRect>("Client.WidgetGetRect");
    registry.Add<GameFrameWork::LuaEventDelegate>("Client.GameFrameWork.LuaEventDelegate");
    registry.Add<GameFrameWork::EngineObjectUtil>("Client.GameFrameWork.EngineObjectUtil");
    // A grid keeps its corner cells on the rectangle of its own object, adding one when there is none. Without a
    // first and a last cell the rectangle stops reporting.
    WidgetGrid::recordCorners = [](WidgetGrid& grid, const std::vector<Transform*>& cells) {
        // Looks in the grid's own reference first, then on its object, and adds a component as the
        // last resort. The result is stored back, so later runs skip the search and do not add a
        // second one.
        WidgetGetRect* rect = grid.widgetGetRect.get();
        if (!rect) rect = grid.object()->GetComponent<WidgetGetRect>();
        if (!rect) rect = grid.object()->AddComponent<WidgetGetRect>();
        grid.widgetGetRect = rect;
        // Cleared first because the branches below may set none or just some of them; otherwise
        // cells of an earlier, longer layout would linger as corners.
        rect->FirstTrans = rect->SecondTrans = rect->LastTrans = nullptr;
        // A negative maxPerLine becomes 0 before the cast, as it would otherwise wrap to a huge
        // unsigned number.
        const std::size_t perLine = std::size_t(std::max(grid.maxPerLine, 0));
        // Here the cells are taken as given, with no check for active ones. A single cell sets no
        // corner, so reporting stops below.
        if (grid.hideInactive) {
            if (cells.size() >= 2) {
                rect->FirstTrans = cells.front();
                // SecondTrans is the end of the first line and is set only when a further line
                // exists. With 4 per line and 10 cells the corners are cells 0, 3 and 9; with
                // exactly 4 cells SecondTrans stays null and LastTrans is cell 3.
                if (perLine >= 2 && cells.size() > perLine) rect->SecondTrans = cells[perLine - 1];
                rect->LastTrans = cells.back();
            }
        } else if (perLine <= 1) {
            // This grid does not hide inactive cells, so the list may hold some and they are
            // filtered out, keeping the order. For active, inactive, active the corners are the
            // first and third cells. A grid of this kind with two or more per line enters neither
            // branch and keeps all three corners null.
            std::vector<Transform*> active;
            for (Transform* cell : cells)
                if (cell->object()->activeSelf()) active.push_back(cell);
            if (!active.empty()) rect->FirstTrans = active.front();
            // One active cell sets FirstTrans alone, which the check below treats as incomplete.
            if (active.size() >= 2) rect->LastTrans = active.back();
        }
        // A missing SecondTrans does not count, since one line has none. The hook only switches
        // reporting off; having both corners does not switch it on.
        if (!rect->FirstTrans || !rect->LastTrans) rect->SetIsDo(false);
    };
}

// Base types come ahead of those built on them: CustomGridItem before ExpandCustomGridItem, and
// CustomGrid before ExpandCustomGrid. Keep that order when adding a type.
void RegisterVirtualListTypes(Registry& registry) {
    registry.Add<GameFrameWork::CustomGridPosVO>("Client.GameFrameWork.CustomGridPosVO");
    registry.Add<GameFrameWork::CustomGridItem>("Client.GameFrameWork.CustomGridItem");
    registry.Add<GameFrameWork::CustomGrid>("Client.GameFrameWork.CustomGrid");
    registry.Add<GameFrameWork::CustomGridH>("Client.GameFrameWork.CustomGridH");
    registry.Add<GameFrameWork::ExpandCustomGridItem>("Client.GameFrameWork.ExpandCustomGridItem");
    registry.Add<GameFrameWork::ExpandCustomGrid>("Client.GameFrameWork.ExpandCustomGrid");
    using Table = GameFrameWork::CustomTable;
    // Alignment and CustomTablePosVO are nested in the table class, and their script names repeat
    // that nesting; both are added ahead of the table itself.
    registry.Enum<Table::Alignment>("Client.GameFrameWork.CustomTable.Alignment")
        .Item("Left", Table::Alignment::Left)
        .Item("Center", Table::Alignment::Center)
        .Item("Right", Table::Alignment::Right);
    registry.Add<Table::CustomTablePosVO>("Client.GameFrameWork.CustomTable.CustomTablePosVO");
    registry.Add<Table>("Client.GameFrameWork.CustomTable");
}
