/*
 * Passes pointer events on a building to its Lua instance through one shared gate. The four
 * handlers differ only in the hook name they give to Forward, which reads the hovered widget, the
 * scripts' global data and the touch state afresh for each event.
 */
#include "client/ui/lua/lua_build_items.h"

#include "client/lua/host/game_global_data.h"
#include "client/scene/input/scene_move.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using Engine::Value;

namespace {

/// The widget toolkit's hovered object lies under a UI root.
bool PointerOverUi() {
    Engine::SceneObject* hovered = WidgetCamera::hoveredObject();
    return hovered && hovered->GetComponentInParent<WidgetRoot>(true);
}

bool CityMoving() {
    // Only a boolean false lets events through; the kind is tested first so that AsBool runs on
    // booleans alone.
    const Value moving = GameGlobalData::instance().getLuaData(std::string("CityData.isMove"));
    return moving.kind() != Engine::ValueKind::Bool || moving.AsBool();
}

// As the city camera saw the fingers in its last frame.
bool TwoFingers() { return SceneMove::isTouchTwo; }

}  // namespace

void LuaBuildItems::Forward(const char* hook) {
    // These tests come before luaTable(), so a dropped event does not create the instance.
    if (PointerOverUi() || CityMoving() || TwoFingers()) return;
    const TableRef& instance = luaTable();
    if (!instance) return;
    LuaHooks::CallByName(instance, hook, {Value(this)});
}

// Each event is gated on its own, so a script may get a down without its up, or an up without its
// down.
void LuaBuildItems::OnPointerClick(Engine::SceneObject*) { Forward("OnMouseClick"); }
void LuaBuildItems::OnPointerDown(Engine::SceneObject*) { Forward("OnMouseDown"); }
void LuaBuildItems::OnPointerUp(Engine::SceneObject*) { Forward("OnMouseUp"); }
void LuaBuildItems::OnPointerExit(Engine::SceneObject*) { Forward("OnMouseOut"); }

}  // namespace GameFrameWork
