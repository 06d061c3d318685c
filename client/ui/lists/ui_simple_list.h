#pragma once

#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_reference.h"

#include <deque>
#include <vector>

class WidgetScrollView;

namespace GameFrameWork {

/// A list whose cells a Lua grid manager creates over several frames. `Init` takes the scripts' item table and the
/// manager; `ShowList` hands the manager one job with everything it needs (the container's grid or table, the
/// scroll view on this object, the count, the prototype cell, the interval and the callbacks) after removing the
/// previous job. The manager's "AddAsyncData" and "RemoveAsyncData" are called as plain functions.
class UISimpleList final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UISimpleList>& type);

    /// The object holding the cells, with a `WidgetGrid` or a `WidgetTable`.
    Engine::Handle<Engine::SceneObject> cellContainer;
    /// The cell template; deactivated when the list is created.
    Engine::Handle<Engine::SceneObject> prototypeCell;
    /// Passed to the manager.
    std::int32_t interval = 90;
    /// (cell index, cell object).
    Engine::Delegate<void(std::int32_t, Engine::SceneObject*)> addCellCallback;
    Engine::Ref<Engine::LuaFunction> completeCallBack, createCallback;
    Engine::Ref<Engine::LuaTable> completeParam;

    /// Logs what is missing but keeps what it is given.
    void Init(const Engine::Value& itemList, const Engine::Value& asyncGridManager);
    /// Starts a job of `count` cells; its handle (a Lua table) or none. None without a prototype cell.
    Engine::Value ShowList(std::int32_t count, bool sync);

    static constexpr const char* noItemTable = "子项的容器为空 请赋值一个 table容器即可";
    static constexpr const char* noManager = "Lua异步管理容器为空 请赋值 AsyncGirdManager 组件";
    static constexpr const char* noLayout = "管理排序的组件错误,请检查";

    Engine::Ref<Engine::LuaTable> itemList, asyncGrid, lastAsyncData;
    /// The manager's "AddAsyncData" and "RemoveAsyncData", taken by `Init`; null when the manager lacks them.
    Engine::Ref<Engine::LuaFunction> addSyncData, removeAsyncData;
    std::vector<Engine::Handle<Engine::SceneObject>> cells;
    std::deque<Engine::Handle<Engine::SceneObject>> pool;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Handle<WidgetScrollView> _scrollView;
    Engine::Handle<Engine::Component> _layout;  // The container's grid, else its table.
};

}  // namespace GameFrameWork
