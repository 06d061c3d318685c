#pragma once

#include <string>

#include "client/ui/controls/extend_button.h"
#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/scene/timer.h"

class WidgetElement;
class WidgetGrid;

namespace GameFrameWork {

/// Lays out `btnNum` (at least 2) tab buttons and the separators between them across `tabGroupWidth`: surplus tabs
/// and separators go (the first three are only hidden, later ones destroyed), missing ones are cloned from the
/// templates, and every tab is as wide as its share of the width less `btnGap`.
class ExtendTabGroup : public BaseUI {
public:
    static void Reflect(Engine::TypeBuilder<ExtendTabGroup>& type);

    static constexpr int keptChildren = 3;  ///< Surplus children up to this many are hidden, not destroyed.
    static constexpr int defaultCellWidth = 100;

    std::int32_t tabGroupWidth = 740;
    std::int32_t btnNum = 2;
    std::int32_t btnGap = 0;
    Engine::Handle<WidgetElement> tabBigBg;
    std::int32_t bigBgWidthOffset = 0;
    Engine::Handle<WidgetElement> srcTabBtn;
    Engine::Handle<WidgetGrid> tabGroupGrid;
    Engine::Handle<Engine::SceneObject> srcSlice;
    Engine::Handle<WidgetGrid> sliceGrid;

    void LayoutTabBtn();
};

/// Reports a horizontal swipe on its object: on release after a drag of more than `threshold` units,
/// `onDragTabEvent(true)` for a swipe toward +x, false toward -x.
class DragTabEventHandler : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<DragTabEventHandler>& type);

    static constexpr float threshold = 20;
    Engine::Delegate<void(bool)> onDragTabEvent;

    void OnPress(bool pressed) override;
    void OnDrag(Engine::Vector2 delta) override;
    float dragged() const { return _xOfferPos; }

private:
    bool _isDraging = false;
    float _xOfferPos = 0;
};

/// Hides its object `enTime` seconds of game time after each enabling.
class DestroyGO : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<DestroyGO>& type);

    float enTime = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::TimerHandle> _timer;
};

/// Marks an object as an instance of a UI template.
class UITemplate : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UITemplate>& type);
};

/// The template asset paths the authoring tool last used for an object.
class UITemplateControler : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UITemplateControler>& type);

    std::string uiTemplateMetaPath;
    std::string lastTemplateMetaPath;
};

}  // namespace GameFrameWork
