/*
 * Reports a drop to Lua only if a drag was under way, which is read before the base call can end
 * it.
 */
#include "client/ui/canvas/drag_drop_lua_call_item.h"

#include "engine/scene/transform.h"

void UIDragDropLuaCallItem::StopDragging(Engine::SceneObject* surface) {
    const bool released = isDragging();
    Engine::Ref<UIDragDropLuaCallItem> keep(this);
    WidgetDragDropItem::StopDragging(surface);
    if (!released || !onDragDropReleaseLuaFunc || destroyed()) return;
    onDragDropReleaseLuaFunc(transform(), surface);
    if (!destroyed()) transform()->SetLocalPosition({0, 0, 0});
}
