#pragma once

#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

class WidgetSprite;
class WidgetLabel;

/// A button that opens a list of texts below it; clicking one makes it the value and closes the list.
class WidgetPopupList final : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetPopupList>& type);

    /// Right-to-left mode: the highlight and the list open mirrored.
    static inline bool IsTrans = false;

    std::vector<std::string> items;
    Engine::Ref<WidgetAtlas> atlas;
    std::string backgroundSprite, highlightSprite;
    int fontSize = 16;
    Engine::Vector2 padding{4, 4};
    Engine::Event<void()> onChange;

    const std::string& value() const { return _value; }
    void SetValue(const std::string& item);
    bool isOpen() const { return bool(_list); }
    void Show();
    void Close();
    /// The list's labels while open.
    const std::vector<Engine::Handle<WidgetLabel>>& itemLabels() const { return _labels; }
    /// Moves the highlight to a label; `instant` uses the plain position.
    void Highlight(WidgetLabel* label, bool instant = false);
    static WidgetPopupList* current() { return _current; }

    void OnClick() override;
    void OnSelect(bool selected) override;
    void OnKey(Engine::KeyCode key) override;

protected:
    void OnDisable() override { Close(); }

private:
    friend class WidgetPopupListItem;
    void Picked(WidgetLabel* label);

    std::string _value;
    Engine::Handle<Engine::SceneObject> _list;
    Engine::Handle<WidgetSprite> _highlight;
    std::vector<Engine::Handle<WidgetLabel>> _labels;
    static inline WidgetPopupList* _current = nullptr;
};

/// One text of an open popup list.
class WidgetPopupListItem final : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetPopupListItem>& type);

    Engine::Handle<WidgetPopupList> owner;
    void OnClick() override;
    void OnHover(bool over) override;
};
