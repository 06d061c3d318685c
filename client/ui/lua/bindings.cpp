/*
 * Describes the Lua UI components to the reflection registry, so that they can be created and
 * their members reached by name. Each Reflect gives the base type, a constructor and the exposed
 * members, and RegisterLuaUiTypes adds the types under their full names. The strings are separate
 * from the C++ identifiers, so renaming a member or class in C++ must leave them alone unless
 * their users change too.
 */
#include "client/ui/lua/lua_build_items.h"
#include "client/ui/lua/lua_items.h"
#include "client/ui/lua/lua_tool_tips.h"
#include "client/ui/lua/lua_ui_types.h"
#include "client/ui/lua/lua_windows.h"
#include "engine/reflect/registry.h"

using namespace Engine;

namespace GameFrameWork {

void LuaItems::Reflect(TypeBuilder<LuaItems>& type) {
    using I = LuaItems;
    // The luaTable property has a getter and no setter. Reading it goes through luaTable(), so a
    // read can create the instance. The plus sign turns the lambda into a plain function pointer.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("luaPath", &I::luaPath)
        .Field("extendLuaPath", &I::extendLuaPath)
        .Property(
            "luaTable", +[](I& item) { return item.luaTable(); })
        .Method("TweenEvent", &I::TweenEvent)
        .Method("WidgetTweenEvent", &I::WidgetTweenEvent);
}

void LuaBuildItems::Reflect(TypeBuilder<LuaBuildItems>& type) {
    using B = LuaBuildItems;
    // Naming LuaItems as the base ties in the paths and tween methods described there, so only the
    // pointer handlers are listed.
    type.Base<LuaItems>()
        .Constructor<>()
        .Method("OnPointerClick", &B::OnPointerClick)
        .Method("OnPointerDown", &B::OnPointerDown)
        .Method("OnPointerUp", &B::OnPointerUp)
        .Method("OnPointerExit", &B::OnPointerExit);
}

// Not for scripts: the assets set its keys.
void LuaToolTips::Reflect(TypeBuilder<LuaToolTips>& type) {
    using T = LuaToolTips;
    // OnClick is left out because OnStart attaches it to the event listener in C++.
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("titleFile", &T::titleFile)
        .Field("titleKey", &T::titleKey)
        .Field("contentFile", &T::contentFile)
        .Field("contentKey", &T::contentKey);
}

void LuaItemsParams::Reflect(TypeBuilder<LuaItemsParams>& type) { type.Base<LuaItems>().Constructor<>(); }

// Unlike the luaTable property of items, _luaInstance has a setter as well, and both accessors
// touch the field itself, so reading it creates nothing.
void LuaWindows::Reflect(TypeBuilder<LuaWindows>& type) {
    using W = LuaWindows;
    // The lifecycle members are the base's, reached through its virtual calls.
    type.Base<Windows>()
        .Constructor<>()
        .Field("luaPath", &W::luaPath)
        .Field("extendLuaPath", &W::extendLuaPath)
        .Field("luaItemsAutoActive", &W::luaItemsAutoActive)
        .Field("autoClearLabel", &W::autoClearLabel)
        .Property(
            "_luaInstance", +[](const W& window) { return window._luaInstance; },
            +[](W& window, const Ref<LuaTable>& table) { window._luaInstance = table; });
}

}  // namespace GameFrameWork

// A type described above still needs its line here to be added to the registry by this function.
void RegisterLuaUiTypes(Registry& registry) {
    registry.Add<GameFrameWork::LuaItems>("Client.GameFrameWork.LuaItems");
    registry.Add<GameFrameWork::LuaItemsParams>("Client.GameFrameWork.LuaItemsParams");
    registry.Add<GameFrameWork::LuaBuildItems>("Client.GameFrameWork.LuaBuildItems");
    registry.Add<GameFrameWork::LuaToolTips>("Client.GameFrameWork.LuaToolTips");
    registry.Add<GameFrameWork::LuaWindows>("Client.GameFrameWork.LuaWindows");
}
