#include "client/ui/lua/lua_items.h"
#include "client/ui/lua/lua_ui_types.h"
#include "engine/reflect/registry.h"

using namespace Engine;

namespace GameFrameWork {

void LuaItems::Reflect(TypeBuilder<LuaItems>& type) {
    using I = LuaItems;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("luaPath", &I::luaPath)
        .Field("extendLuaPath", &I::extendLuaPath)
        .Property(
            "luaTable", +[](I& item) { return item.luaTable(); })
        .Method("TweenEvent", &I::TweenEvent)
        .Method("WidgetTweenEvent", &I::WidgetTweenEvent);
}

void LuaItemsParams::Reflect(TypeBuilder<LuaItemsParams>& type) { type.Base<LuaItems>().Constructor<>(); }

}  // namespace GameFrameWork

void RegisterLuaUiTypes(Registry& registry) {
    registry.Add<GameFrameWork::LuaItems>("Client.GameFrameWork.LuaItems");
    registry.Add<GameFrameWork::LuaItemsParams>("Client.GameFrameWork.LuaItemsParams");
}
