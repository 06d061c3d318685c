#pragma once

#include "client/ui/toolkit/widget_drag_drop.h"
#include "engine/reflect/delegate.h"

/// A toolkit drag-and-drop item that, after its own release handling, reports the drop to a Lua function (its
/// transform and the object it was dropped on, or none) and goes back to its parent's origin.
class UIDragDropLuaCallItem final : public WidgetDragDropItem {
public:
    static void Reflect(Engine::TypeBuilder<UIDragDropLuaCallItem>& type);

    using ReleaseFunction = Engine::Delegate<void(Engine::Transform*, Engine::SceneObject*)>;

    void SetLuaReleaseFunc(ReleaseFunction function) { onDragDropReleaseLuaFunc = std::move(function); }
    void StopDragging(Engine::SceneObject* surface) override;

private:
    ReleaseFunction onDragDropReleaseLuaFunc;
};
