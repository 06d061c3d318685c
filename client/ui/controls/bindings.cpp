/*
 * Describes the extended controls and page controllers to the reflection registry, so that they
 * can be created, read and called by name. Each type has a static Reflect that lists its base,
 * constructors and members, and RegisterControlTypes adds the types under their public names. The
 * names are plain strings, separate from the C++ identifiers: renaming a member or class leaves
 * its registered name as it was. A new type needs both its Reflect and an entry in
 * RegisterControlTypes.
 */
#include "client/ui/controls/controls_types.h"
#include "client/ui/controls/extend_button.h"
#include "client/ui/controls/extend_label.h"
#include "client/ui/controls/extend_movie_clip.h"
#include "client/ui/controls/extend_tab_group.h"
#include "client/ui/controls/page_controller.h"
#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_grid.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/toolkit/widget_texture.h"
#include "engine/graphics/texture.h"
#include "engine/reflect/registry.h"

using namespace Engine;

namespace GameFrameWork {

// Exposes nothing beyond construction, but the button, label and tab group below name it as their
// base.
void BaseUI::Reflect(TypeBuilder<BaseUI>& type) { type.Base<Behaviour>().Constructor<>(); }

void ExtendButton::Reflect(TypeBuilder<ExtendButton>& type) {
    using B = ExtendButton;
    // The press event is one static delegate shared by all buttons, hence accessors that take no
    // instance. The getter returns a copy and the setter replaces the whole delegate, so a handler
    // set here takes the place of the earlier one for every button.
    type.Base<BaseUI>()
        .Constructor<>()
        .StaticProperty(
            "onPublicPressEvent", +[] { return B::onPublicPressEvent; },
            +[](const B::PressEvent& value) { B::onPublicPressEvent = value; })
        .Field("syncToColliderEnable", &B::syncToColliderEnable)
        .Field("isEnablePublicEvent", &B::isEnablePublicEvent)
        .Field("publicEventType", &B::publicEventType)
        .Field("grayLv", &B::grayLv)
        .Field("isGrayChangeBtnSkin", &B::isGrayChangeBtnSkin)
        .Method("SetButtonEnable", &B::SetButtonEnable)
        .Method("SetColor", &B::SetColor);
}

void ExtendLabel::Reflect(TypeBuilder<ExtendLabel>& type) {
    using L = ExtendLabel;
    // The colour is a property rather than a field, so a write by name goes through
    // SetDefaultColor and whatever that does beyond storing the value.
    type.Base<BaseUI>()
        .Constructor<>()
        .Property("defaultColor", &L::defaultColor, &L::SetDefaultColor)
        .Method("SetText", &L::SetText)
        .Method("SetTextByParms", &L::SetTextByParms)
        .Method("ChangeFileAndKey", &L::ChangeFileAndKey)
        .Method("ChangeKey", &L::ChangeKey);
}

void ExtendMovieClip::Reflect(TypeBuilder<ExtendMovieClip>& type) {
    using M = ExtendMovieClip;
    // Playback state is exposed as bare fields next to the methods: writing `isPlaying` by name
    // changes the flag without passing through GoToAndPlay or GoToAndStop.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("srcSprite", &M::srcSprite)
        .Field("atlasList", &M::atlasList)
        .Field("atlasLoopTagList", &M::atlasLoopTagList)
        .Field("frameTime", &M::frameTime)
        .Field("isHidePlayEnd", &M::isHidePlayEnd)
        .Field("isPlaying", &M::isPlaying)
        .Field("isEndStop", &M::isEndStop)
        .Method("AddFrameEvent", &M::AddFrameEvent)
        .Method("GoToAndPlay", &M::GoToAndPlay)
        .Method("GoToAndStop", &M::GoToAndStop);
}

void ExtendTextureMovieClip::Reflect(TypeBuilder<ExtendTextureMovieClip>& type) {
    using M = ExtendTextureMovieClip;
    // Shares the timing and end-of-play names with the sprite clip above, but registers no loop
    // tags, frame events or GoToAndStop, so code that drives both by name can rely only on the
    // common part.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("srcTexture", &M::srcTexture)
        .Field("textureList", &M::textureList)
        .Field("frameTime", &M::frameTime)
        .Field("isHidePlayEnd", &M::isHidePlayEnd)
        .Field("isPlaying", &M::isPlaying)
        .Field("isEndStop", &M::isEndStop)
        .Method("GoToAndPlay", &M::GoToAndPlay);
}

void ExtendTabGroup::Reflect(TypeBuilder<ExtendTabGroup>& type) {
    using T = ExtendTabGroup;
    // The measurements and templates are bare fields, so setting one runs no method of the class;
    // LayoutTabBtn is exposed separately for the caller to invoke.
    type.Base<BaseUI>()
        .Constructor<>()
        .Field("tabGroupWidth", &T::tabGroupWidth)
        .Field("btnNum", &T::btnNum)
        .Field("btnGap", &T::btnGap)
        .Field("tabBigBg", &T::tabBigBg)
        .Field("bigBgWidthOffset", &T::bigBgWidthOffset)
        .Field("srcTabBtn", &T::srcTabBtn)
        .Field("tabGroupGrid", &T::tabGroupGrid)
        .Field("srcSlice", &T::srcSlice)
        .Field("sliceGrid", &T::sliceGrid)
        .Method("LayoutTabBtn", &T::LayoutTabBtn);
}

void DragTabEventHandler::Reflect(TypeBuilder<DragTabEventHandler>& type) {
    using D = DragTabEventHandler;
    // Reading gives a copy of the delegate, so changing that copy has no effect on the handler
    // until it is written back. Writing replaces what was there.
    type.Base<Behaviour>().Constructor<>().Property(
        "onDragTabEvent", +[](const D& handler) { return handler.onDragTabEvent; },
        +[](D& handler, const Delegate<void(bool)>& value) { handler.onDragTabEvent = value; });
}

void DestroyGO::Reflect(TypeBuilder<DestroyGO>& type) {
    type.Base<Behaviour>().Constructor<>().Field("enTime", &DestroyGO::enTime);
}

void UITemplate::Reflect(TypeBuilder<UITemplate>& type) { type.Base<Behaviour>().Constructor<>(); }

void UITemplateControler::Reflect(TypeBuilder<UITemplateControler>& type) {
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("uiTemplateMetaPath", &UITemplateControler::uiTemplateMetaPath)
        .Field("lastTemplateMetaPath", &UITemplateControler::lastTemplateMetaPath);
}

}  // namespace GameFrameWork

void UIControllerPiece::Reflect(TypeBuilder<UIControllerPiece>& type) {
    using P = UIControllerPiece;
    // No base is declared, unlike the behaviours here. The factory adds a second way to make a
    // piece, from its name, and returns it by value. The index is registered twice:
    // `_selectedIndex` reaches the stored member directly, while `selectedIndex` writes through
    // SetSelectedIndex.
    type.Constructor<>()
        .Factory(+[](const std::string& name) { return P(name); })
        .Field("name", &P::name)
        .Field("desc", &P::desc)
        .Field("itemList", &P::itemList)
        .Private("_selectedIndex", &P::_selectedIndex)
        .Property("selectedIndex", &P::selectedIndex, &P::SetSelectedIndex);
}

void UIControllerOper::Reflect(TypeBuilder<UIControllerOper>& type) {
    using O = UIControllerOper;
    // No constructor is registered, so an instance has to come from C++ code rather than be
    // created by name.
    type.Base<Object>()
        .Field("name", &O::name)
        .Property("selectedIndex", &O::selectedIndex, &O::SetSelectedIndex)
        .Method("Dispose", &O::Dispose);
}

void OqamUIController::Reflect(TypeBuilder<OqamUIController>& type) {
    using C = OqamUIController;
    // As with the piece's index, the list appears both as the raw member and as a property whose
    // writes go through SetControllerList.
    type.Base<Behaviour>()
        .Constructor<>()
        .Private("_controllerList", &C::_controllerList)
        .Property("controllerList", &C::controllerList, &C::SetControllerList)
        .Method("SetControllerIndex", &C::SetControllerIndex)
        .Method("RefreshController", &C::RefreshController)
        .Method("GetController", &C::GetController)
        .Method("PrepareAll", &C::PrepareAll);
}

void OqamUIControllerItem::Reflect(TypeBuilder<OqamUIControllerItem>& type) {
    using I = OqamUIControllerItem;
    // These fields are registered once here; the item types below get them by naming this type as
    // their base.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("controller", &I::controller)
        .Field("controllerName", &I::controllerName)
        .Field("chosenIndexs", &I::chosenIndexs);
}

namespace {

// Shared body for the concrete item types, which differ only in whether they have a `dataList` and
// in its element type. The `template` keywords are required because `type` depends on G.
template <class G>
void ReflectGear(TypeBuilder<G>& type) {
    type.template Base<OqamUIControllerItem>().template Constructor<>();
    // Tests for the member at compile time, so an item without one registers no such field. The
    // test also fails if `dataList` is not accessible from this free function, and the field is
    // then left out without an error. The cast is for an inherited list: &G::dataList then has the
    // base's member-pointer type, not G's.
    if constexpr (requires { &G::dataList; })
        type.Field("dataList", static_cast<decltype(G::dataList) G::*>(&G::dataList));
}

}  // namespace

// Each of these only passes its own type on, and G is deduced from the argument. A further item
// type needs a line like these and its own entry in RegisterControlTypes.
void UIControllerItem_ButtonEnabled::Reflect(TypeBuilder<UIControllerItem_ButtonEnabled>& type) { ReflectGear(type); }
void UIControllerItem_Visiblity::Reflect(TypeBuilder<UIControllerItem_Visiblity>& type) { ReflectGear(type); }
void UIControllerItem_Position::Reflect(TypeBuilder<UIControllerItem_Position>& type) { ReflectGear(type); }
void UIControllerItem_Size::Reflect(TypeBuilder<UIControllerItem_Size>& type) { ReflectGear(type); }
void UIControllerItem_SpriteName::Reflect(TypeBuilder<UIControllerItem_SpriteName>& type) { ReflectGear(type); }
void UIControllerItem_WidgetColor::Reflect(TypeBuilder<UIControllerItem_WidgetColor>& type) { ReflectGear(type); }
void UIControllerItem_XUILocalizeKeyName::Reflect(TypeBuilder<UIControllerItem_XUILocalizeKeyName>& type) {
    ReflectGear(type);
}

// Names follow the pattern "Client.", then the C++ namespace if there is one, then the class.
// Bases from this group are added ahead of the types that name them: OqamUIControllerItem before
// the concrete items, BaseUI before the button, label and tab group.
void RegisterControlTypes(Registry& registry) {
    registry.Add<UIControllerPiece>("Client.UIControllerPiece");
    registry.Add<UIControllerOper>("Client.UIControllerOper");
    registry.Add<OqamUIController>("Client.OqamUIController");
    registry.Add<OqamUIControllerItem>("Client.OqamUIControllerItem");
    registry.Add<UIControllerItem_ButtonEnabled>("Client.UIControllerItem_ButtonEnabled");
    registry.Add<UIControllerItem_Visiblity>("Client.UIControllerItem_Visiblity");
    registry.Add<UIControllerItem_Position>("Client.UIControllerItem_Position");
    registry.Add<UIControllerItem_Size>("Client.UIControllerItem_Size");
    registry.Add<UIControllerItem_SpriteName>("Client.UIControllerItem_SpriteName");
    registry.Add<UIControllerItem_WidgetColor>("Client.UIControllerItem_WidgetColor");
    registry.Add<UIControllerItem_XUILocalizeKeyName>("Client.UIControllerItem_XUILocalizeKeyName");
    using namespace GameFrameWork;
    registry.Add<BaseUI>("Client.GameFrameWork.BaseUI");
    // Every level is listed by hand, so one added to the C++ enum has no registered name until it
    // gets an Item here.
    registry.Enum<ExtendButton::GrayLv>("Client.GameFrameWork.ExtendButton.GrayLv")
        .Item("Level0", ExtendButton::GrayLv::Level0)
        .Item("Level1", ExtendButton::GrayLv::Level1)
        .Item("Level2", ExtendButton::GrayLv::Level2)
        .Item("Level3", ExtendButton::GrayLv::Level3);
    registry.Add<ExtendButton>("Client.GameFrameWork.ExtendButton");
    registry.Add<ExtendLabel>("Client.GameFrameWork.ExtendLabel");
    registry.Add<ExtendMovieClip>("Client.GameFrameWork.ExtendMovieClip");
    registry.Add<ExtendTextureMovieClip>("Client.GameFrameWork.ExtendTextureMovieClip");
    registry.Add<ExtendTabGroup>("Client.GameFrameWork.ExtendTabGroup");
    registry.Add<DragTabEventHandler>("Client.GameFrameWork.DragTabEventHandler");
    registry.Add<DestroyGO>("Client.GameFrameWork.DestroyGO");
    registry.Add<UITemplate>("Client.GameFrameWork.UITemplate");
    registry.Add<UITemplateControler>("Client.GameFrameWork.UITemplateControler");
}
