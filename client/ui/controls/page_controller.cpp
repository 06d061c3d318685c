/*
 * Switches the parts of a panel between numbered pages. `PrepareAll` sorts the items below the
 * panel into their named controllers and applies the selected pages; after that a page is chosen
 * either by name on the panel or through a handle from `GetController`. Both ways end in
 * `UIControllerPiece::Notify`, which calls `OnSelectedChanged` on the items, and the value items
 * pass their record for that page to `Apply`. The panel and a handle each keep their own selected
 * page, so a change through one is not seen by the other.
 */
#include "client/ui/controls/page_controller.h"

#include <algorithm>

#include "client/text/localization/x_ui_localize.h"
#include "client/ui/controls/extend_button.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Engine;

void UIControllerPiece::Notify(const std::vector<Handle<OqamUIControllerItem>>& items, std::int32_t last,
                               std::int32_t value) {
    // A copy: an item may change the registrations while it applies its page.
    const std::vector<Handle<OqamUIControllerItem>> snapshot = items;
    for (const Handle<OqamUIControllerItem>& item : snapshot)
        if (item) item->OnSelectedChanged(last, value);
}

void UIControllerPiece::SetSelectedIndex(std::int32_t value) {
    if (value == _selectedIndex) return;
    const std::int32_t last = _selectedIndex;
    _selectedIndex = value;
    // The index is stored before the items hear of it and is not checked against the number of
    // page labels. A negative value is stored silently, which `RefreshController` relies on.
    if (value >= 0) Notify(itemList, last, value);
}

UIControllerOper::UIControllerOper(std::string name, OqamUIController* owner, std::size_t piece, std::int32_t selected)
    : name(std::move(name)), _owner(owner), _piece(piece), _selectedIndex(selected) {}

void UIControllerOper::SetSelectedIndex(std::int32_t value) {
    if (value == _selectedIndex) return;
    const std::int32_t last = _selectedIndex;
    _selectedIndex = value;
    // The piece is reached by its position in the list, which may have been replaced by a shorter
    // one since the handle was made. The index is kept even when no one can be told.
    if (value < 0 || !_owner || _piece >= _owner->_controllerList.size()) return;
    UIControllerPiece::Notify(_owner->_controllerList[_piece].itemList, last, value);
}

// The pointer leads into the list itself and is good only until the list changes.
UIControllerPiece* OqamUIController::Find(const std::string& name) {
    const auto found = std::find_if(_controllerList.begin(), _controllerList.end(),
                                    [&](const UIControllerPiece& piece) { return piece.name == name; });
    return found == _controllerList.end() ? nullptr : &*found;
}

void OqamUIController::SetControllerIndex(const std::string& name, std::int32_t index) {
    if (UIControllerPiece* piece = Find(name)) {
        // Works on a copy because an item may replace the list during the call, which would leave
        // `piece` dangling. Until the write-back the list still holds the old page, and the
        // write-back replaces whatever the items changed in this piece meanwhile.
        UIControllerPiece copy = *piece;
        copy.SetSelectedIndex(index);
        // The list may have changed while items applied the page: write back only to a piece still there.
        if (UIControllerPiece* again = Find(name)) *again = std::move(copy);
    }
}

void OqamUIController::RefreshController(const std::string& name) {
    if (UIControllerPiece* piece = Find(name)) {
        UIControllerPiece copy = *piece;
        const std::int32_t selected = copy.selectedIndex();
        // Selecting the current page again would do nothing, so the index first goes to -1
        // unheard. With page 2 selected the items then get the change from -1 to 2; with a
        // negative page they get nothing.
        copy.SetSelectedIndex(-1);
        copy.SetSelectedIndex(selected);
        if (UIControllerPiece* again = Find(name)) *again = std::move(copy);
    }
}

UIControllerOper* OqamUIController::GetController(const std::string& name) {
    if (!_handlesMade) {
        // All handles are made together, each starting on its piece's page at that moment. A
        // controller added to the list later gets none.
        _handlesMade = true;
        for (std::size_t i = 0; i < _controllerList.size(); ++i) {
            const UIControllerPiece& piece = _controllerList[i];
            _controllerItems[piece.name] = MakeRef<UIControllerOper>(piece.name, this, i, piece.selectedIndex());
        }
    }
    const auto found = _controllerItems.find(name);
    return found == _controllerItems.end() ? nullptr : found->second.get();
}

void OqamUIController::PrepareAll() {
    const std::vector<OqamUIControllerItem*> items = object()->GetComponentsInChildren<OqamUIControllerItem>(true);
    // Emptied first, so that a repeated call does not list an item twice.
    for (UIControllerPiece& piece : _controllerList) piece.itemList.clear();
    for (OqamUIControllerItem* item : items) {
        // The search below the panel can also meet items that belong to another controller.
        if (item->controller.get() != this) continue;
        UIControllerPiece* piece = Find(item->controllerName);
        if (piece) piece->itemList.emplace_back(item);
        Console::Log(fmt::format("controller item {}", item->object()->name()));
        if (!piece) {
            std::string path;
            // Built upwards from the item, giving a path from the root such as "Root/Panel/Icon".
            for (Transform* at = item->transform(); at; at = at->parent())
                path = path.empty() ? at->object()->name() : at->object()->name() + "/" + path;
            Console::LogError(
                fmt::format("error: item[{}]'s controller name[{}] not found.", path, item->controllerName));
        }
    }
    // Names are copied: items applying their page may change the list.
    for (std::size_t i = 0; i < _controllerList.size(); ++i) RefreshController(std::string(_controllerList[i].name));
    Console::Log("Controller Prepared.");
}

void OqamUIController::OnDestroy() {
    // A handle still in use elsewhere then stops at its null owner and only records its index.
    for (auto& [name, handle] : _controllerItems) handle->Dispose();
}

bool OqamUIControllerItem::IsIndexInChosenList(std::int32_t index) const {
    return std::find(chosenIndexs.begin(), chosenIndexs.end(), index) != chosenIndexs.end();
}

void OqamUIControllerItem::OnControllerChanged(const UIControllerPiece& piece) {
    for (std::int32_t page = 1; page < std::int32_t(piece.desc.size()); ++page) {
        OnSelectedChanged(-1, page);
        SaveChange();
    }
    // Stands outside the loop, so page 0 is applied even when the controller has no labels.
    OnSelectedChanged(-1, 0);
    SaveChange();
}

void UIControllerItem_ButtonEnabled::OnSelectedChanged(std::int32_t, std::int32_t value) {
    // An empty list of chosen pages disables the button on every page.
    if (auto* button = object()->GetComponent<GameFrameWork::ExtendButton>())
        button->SetButtonEnable(IsIndexInChosenList(value));
}

void UIControllerItem_Visiblity::OnSelectedChanged(std::int32_t, std::int32_t value) {
    // `Notify` does not ask whether an object is active, so a hidden one still hears of the page
    // that shows it again: with pages 0 and 2 chosen, page 1 hides it and page 2 brings it back.
    object()->SetActive(IsIndexInChosenList(value));
}

void UIControllerItem_Position::Apply(const Vector3& value) { transform()->SetLocalPosition(value); }

void UIControllerItem_Size::Apply(const Vector2& value) {
    if (auto* widget = object()->GetComponent<WidgetElement>()) {
        // A recorded width of 99.5 is applied as 99. `Current` then reads 99, so `IsChanged`
        // reports a difference if that page is chosen.
        widget->SetWidth(std::int32_t(value.x));
        widget->SetHeight(std::int32_t(value.y));
    }
}

void UIControllerItem_SpriteName::Apply(const std::string& value) {
    if (auto* sprite = object()->GetComponent<WidgetSprite>()) sprite->SetSpriteName(value);
}

void UIControllerItem_WidgetColor::Apply(const Color& value) {
    if (auto* widget = object()->GetComponent<WidgetElement>()) widget->SetColor(value);
}

void UIControllerItem_XUILocalizeKeyName::Apply(const std::string& value) {
    if (auto* localize = object()->GetComponent<GameFrameWork::XUILocalize>()) localize->Text(value);
}

bool UIControllerItem_Position::Current(Vector3& value) {
    value = transform()->localPosition();
    // Position needs no optional component, so recording never stops here for want of a target.
    return true;
}

bool UIControllerItem_Size::Current(Vector2& value) {
    auto* widget = object()->GetComponent<WidgetElement>();
    if (widget) value = {float(widget->width()), float(widget->height())};
    // Without a widget the result is false and `value` stays as it was; `SaveChange` then returns
    // before it touches or lengthens the records.
    return widget;
}

bool UIControllerItem_SpriteName::Current(std::string& value) {
    auto* sprite = object()->GetComponent<WidgetSprite>();
    if (sprite) value = sprite->spriteName();
    return sprite;
}

bool UIControllerItem_WidgetColor::Current(Color& value) {
    auto* widget = object()->GetComponent<WidgetElement>();
    if (widget) value = widget->color();
    return widget;
}

bool UIControllerItem_XUILocalizeKeyName::Current(std::string& value) {
    auto* localize = object()->GetComponent<GameFrameWork::XUILocalize>();
    // Reads only the key, matching `Apply`, which passes no file; a page therefore does not record
    // which file the text came from.
    if (localize) value = localize->key;
    return localize;
}
