/*
 * Builds a drop-down list as child objects when opened and destroys them when closed, so nothing
 * of it is kept between openings. Each row holds a label, a collider and an item component that
 * passes clicks and hovers back to the owning popup. A click closes the list and then sets the
 * value, which raises the change event. The handle to the list object doubles as the open state.
 */
#include "client/ui/toolkit/widget_popup_list.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

// Setting the present value again raises no event. The text is not checked against items, so a
// value that is not in the list is accepted and simply marks no row.
void WidgetPopupList::SetValue(const std::string& item) {
    if (_value == item) return;
    _value = item;
    WidgetPopupList* before = _current;
    _current = this;
    onChange.Invoke();
    _current = before;
}

void WidgetPopupList::OnClick() {
    if (isOpen())
        Close();
    else
        Show();
}

void WidgetPopupList::OnSelect(bool selected) {
    if (selected || !isOpen()) return;
    // Selecting one of the list's own items keeps it open until the click lands.
    SceneObject* now = WidgetCamera::selectedObject();
    if (now && now->GetComponent<WidgetPopupListItem>()) return;
    Close();
}

void WidgetPopupList::OnKey(KeyCode key) {
    if (key == KeyCode::Escape) Close();
}

void WidgetPopupList::Show() {
    if (isOpen() || items.empty()) return;
    WidgetElement* own = object()->GetComponent<WidgetElement>();
    // The list is stacked above its own widget: background at +10, highlight at +11 and labels at
    // +12, so the text stays readable over the mark.
    const int depth = own ? own->depth() + 10 : 10;
    const int width = own ? own->width() : 100;
    Ref<SceneObject> list = SceneObject::Create("Drop-down List");
    list->SetLayer(object()->layer());
    list->transform().SetParent(transform(), false);
    // This is the lower edge of the own widget, which becomes the top of the list; the rows then
    // run downwards with negative y.
    const float top = own ? own->drawingDimensions().y : 0;
    list->transform().SetLocalPosition({own ? own->drawingDimensions().x : 0, top, 0});
    _list = list.get();
    // Font size plus padding above and below. With the defaults that is 16 + 4 * 2 = 24, so three
    // items give a background 72 high.
    const float lineHeight = float(fontSize) + padding.y * 2;
    if (atlas && !backgroundSprite.empty()) {
        auto* background = list->AddComponent<WidgetSprite>();
        background->SetAtlas(atlas.get());
        background->SetSpriteName(backgroundSprite);
        background->SetType(WidgetBasicSprite::Type::Sliced);
        background->SetPivot(WidgetPivot::TopLeft);
        list->transform().SetLocalPosition({own ? own->drawingDimensions().x : 0, top, 0});
        background->SetDepth(depth);
        background->SetDimensions(width, int(lineHeight * float(items.size())));
    }
    if (atlas && !highlightSprite.empty()) {
        Ref<SceneObject> mark = SceneObject::Create("Highlight");
        mark->SetLayer(object()->layer());
        mark->transform().SetParent(&list->transform(), false);
        auto* highlight = mark->AddComponent<WidgetSprite>();
        highlight->SetAtlas(atlas.get());
        highlight->SetSpriteName(highlightSprite);
        highlight->SetPivot(WidgetPivot::TopLeft);
        mark->transform().SetLocalPosition({0, 0, 0});
        highlight->SetDepth(depth + 1);
        highlight->SetDimensions(width, int(lineHeight));
        _highlight = highlight;
    }
    _labels.clear();
    for (std::size_t index = 0; index < items.size(); ++index) {
        Ref<SceneObject> entry = SceneObject::Create(items[index]);
        entry->SetLayer(object()->layer());
        entry->transform().SetParent(&list->transform(), false);
        auto* label = entry->AddComponent<WidgetLabel>();
        label->SetPivot(WidgetPivot::TopLeft);
        // Row 2 with the default padding lands at x 4, y -24 * 2 - 4 = -52.
        entry->transform().SetLocalPosition({padding.x, -lineHeight * float(index) - padding.y, 0});
        label->SetDepth(depth + 2);
        label->SetDimensions(width - int(padding.x * 2), fontSize + 2);
        label->SetFontSize(fontSize);
        label->SetText(items[index]);
        label->SetColor(items[index] == _value ? Color{1, 1, 0.5f, 1} : Color{1, 1, 1, 1});
        auto* box = entry->AddComponent<WidgetBoxCollider>();
        box->FitTo(*label);
        // The box is fitted to the label, which is narrower than the row by the padding on both
        // sides. Widening it lets the whole row width take hovers and clicks.
        box->size.x = float(width);
        entry->AddComponent<WidgetPopupListItem>()->owner = this;
        _labels.emplace_back(label);
        // The mark starts on the current value, or on the first row while there is no value yet.
        // If items holds the value twice, both rows are tinted but the later one keeps the mark.
        if (items[index] == _value || (index == 0 && _value.empty())) Highlight(label, true);
    }
}

// Takes the padding back off the label's position to reach the row's corner: a label at (4, -52)
// puts the mark at (0, -48). Does nothing when the list was built without a highlight sprite.
void WidgetPopupList::Highlight(WidgetLabel* label, bool instant) {
    WidgetSprite* highlight = _highlight.get();
    if (!highlight || !label) return;
    Vector3 at = label->transform()->localPosition();
    at.x -= padding.x;
    at.y += padding.y;
    // Under the mirror the highlight's x also gives up the label's width.
    if (IsTrans && !instant) at.x -= float(label->width());
    highlight->transform()->SetLocalPosition(at);
}

// May be called while already closed, as disabling the component does. The handle is cleared here,
// so isOpen() turns false at once and Show can build a new list.
void WidgetPopupList::Close() {
    if (SceneObject* list = _list.get()) SceneObject::Destroy(list);
    _list = nullptr;
    _labels.clear();
}

void WidgetPopupList::Picked(WidgetLabel* label) {
    if (!label) return;
    // Closing comes first, so change handlers find the list closed and may open it again.
    Close();
    SetValue(label->text());
}

void WidgetPopupListItem::OnClick() {
    if (WidgetPopupList* popup = owner.get()) popup->Picked(object()->GetComponent<WidgetLabel>());
}

void WidgetPopupListItem::OnHover(bool over) {
    // Only entering a row moves the mark; when the pointer leaves, it stays on the last row
    // hovered.
    if (WidgetPopupList* popup = owner.get(); popup && over) popup->Highlight(object()->GetComponent<WidgetLabel>());
}
