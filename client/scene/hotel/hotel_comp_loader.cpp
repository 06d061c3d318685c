/*
 * Copies a scene object in a deferred operation and reports the outcome to a Lua function. The
 * routine and the operation share a small record, through which the routine learns what happened
 * after its wait.
 */
#include "client/scene/hotel/hotel_comp_loader.h"

#include <memory>

#include "client/lua/convert/value_text.h"
#include "engine/base/console.h"
#include "engine/content/async_operation.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork {

using Engine::Value;

void HotelCompLoader::AsyncInstantiateGo(Engine::SceneObject* source) { StartRoutine(Load(source)); }

// Taking the source as a handle by value keeps it in the routine's frame, where its destruction
// during the wait can be noticed.
Engine::Routine HotelCompLoader::Load(Engine::Handle<Engine::SceneObject> source) {
    ++LoadingCount;
    // Lowered however this routine ends: returned, raised in the finish function, or stopped with its host.
    struct Lower {
        // A handle rather than a raw pointer, since the frame may be torn down after the loader
        // itself is gone.
        Engine::Handle<HotelCompLoader> loader;
        ~Lower() {
            if (loader) --loader->LoadingCount;
        }
    } lower{this};

    struct Made {
        bool produced = false;
        Engine::Handle<Engine::SceneObject> copy;
    };
    // Shared ownership keeps the record alive for the operation even if the routine is stopped
    // first.
    auto made = std::make_shared<Made>();
    const Value sourceValue(source.get());
    // Taken before the wait, because the source may no longer exist when the error is logged.
    const std::string sourceText = Client::Detail::TextOf(sourceValue);
    const Engine::Ref<Engine::AsyncOperation> operation = Engine::AsyncOperation::Later([source, made] {
        if (!source) return;
        const Engine::Ref<Engine::SceneObject> copy = Engine::SceneObject::Instantiate(*source);
        made->produced = copy != nullptr;
        made->copy = copy.get();
    });
    co_await operation;

    // Read only after the wait, so a function set or cleared meanwhile counts.
    if (!GoFinish) co_return;
    // This copy keeps the function alive if the call itself replaces GoFinish.
    const LuaHooks::FunctionRef finish = GoFinish;
    if (!made->produced) {
        Engine::Console::LogError("load go error " + sourceText);
        finish->Call(std::vector<Value>{sourceValue, Value()});
    } else if (!made->copy) {
        Engine::Console::LogError("load go is destory ");
        finish->Call(std::vector<Value>{Value(), Value()});
    } else {
        finish->Call(std::vector<Value>{sourceValue, Value(made->copy.get())});
    }
}

}  // namespace GameFrameWork
