#pragma once

#include "client/ui/lua/lua_items.h"

namespace GameFrameWork {

/// A city building item: four pointer handlers that call the instance's "OnMouseClick", "OnMouseDown",
/// "OnMouseUp" and "OnMouseOut" with (instance, this component), looked up at every event. An event is dropped
/// while the pointer is over the UI, while the city moves ("CityData.isMove" of the scripts' global data; missing
/// or not a boolean counts as moving), while two fingers touch the screen, or while the item has no instance.
class LuaBuildItems final : public LuaItems {
public:
    static void Reflect(Engine::TypeBuilder<LuaBuildItems>& type);

    void init() override {}

    /// The pressed object is not used; the assets or scripts bind these by name.
    void OnPointerClick(Engine::SceneObject* pressed);
    void OnPointerDown(Engine::SceneObject* pressed);
    void OnPointerUp(Engine::SceneObject* pressed);
    void OnPointerExit(Engine::SceneObject* pressed);

private:
    void Forward(const char* hook);
};

}  // namespace GameFrameWork
