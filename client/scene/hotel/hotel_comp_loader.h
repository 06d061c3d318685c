#pragma once

#include <cstdint>

#include "client/lua/components/lua_hooks.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Makes copies of scene objects on a later frame and tells Lua when each is there.
///
/// `AsyncInstantiateGo` raises `LoadingCount` at once and lowers it when that copy is finished, after the finish
/// function ran, whatever the outcome and also when that function raises. The function gets (source, copy); (source,
/// nil) when nothing was made; (nil, nil) when the copy was destroyed before it could be handed over.
class HotelCompLoader final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelCompLoader>& type);

    LuaHooks::FunctionRef GoFinish;
    std::int32_t LoadingCount = 0;

    void SetLuaGoFinish(const LuaHooks::FunctionRef& fun) { GoFinish = fun; }
    void AsyncInstantiateGo(Engine::SceneObject* source);

private:
    Engine::Routine Load(Engine::Handle<Engine::SceneObject> source);
};

}  // namespace GameFrameWork
