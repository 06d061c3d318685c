/*
 * Hands the creation of list cells to functions found in a Lua table and keeps the job handle they
 * return. Init has to run before ShowList, because it looks up the functions, scroll view and
 * layout that go into a job. ShowList drops the job it still holds before it adds the next, so the
 * list holds one handle at a time. Destruction destroys the objects in both cell containers and
 * then releases the script references.
 */
#include "client/ui/lists/ui_simple_list.h"

#include "client/core/log/log_manager.h"
#include "client/ui/toolkit/widget_grid.h"
#include "client/ui/toolkit/widget_scroll_view.h"

namespace GameFrameWork {

namespace {
// A null table, a missing key and a value that is not a function all end as null, so Init can pass
// a null manager and callers need only test the result.
Engine::Ref<Engine::LuaFunction> FunctionOf(const Engine::Ref<Engine::LuaTable>& table, const char* name) {
    if (!table) return nullptr;
    const Engine::Value value = table->Get(Engine::Value(name));
    Engine::ScriptReference* script = value.AsScript();
    if (!script || !script->IsFunction()) return nullptr;
    return Engine::Ref<Engine::LuaFunction>(dynamic_cast<Engine::LuaFunction*>(script));
}

// A null reference becomes an empty Value, so an unset callback still fills its place in the
// argument list.
template <class T>
Engine::Value Of(const Engine::Ref<T>& reference) {
    return reference ? Engine::Value(Engine::Ref<Engine::ScriptReference>(reference.get())) : Engine::Value();
}
}  // namespace

void UISimpleList::OnCreate() {
    if (Engine::SceneObject* prototype = prototypeCell.get()) prototype->SetActive(false);
}

namespace {
// Functions and values that are not script objects give null. ShowList relies on this too: a
// result that is not a table leaves no handle.
Engine::Ref<Engine::LuaTable> TableOf(const Engine::Value& value) {
    Engine::ScriptReference* script = value.AsScript();
    return Engine::Ref<Engine::LuaTable>(script && !script->IsFunction() ? dynamic_cast<Engine::LuaTable*>(script)
                                                                         : nullptr);
}
}  // namespace

void UISimpleList::Init(const Engine::Value& itemValue, const Engine::Value& managerValue) {
    const Engine::Ref<Engine::LuaTable> items = TableOf(itemValue), manager = TableOf(managerValue);
    if (!items) LogManager::instance().LogNormal(Engine::Value(noItemTable));
    if (!manager) LogManager::instance().LogNormal(Engine::Value(noManager));
    // Stored even when null, so a second Init with bad arguments also clears what the first one
    // set.
    itemList = items;
    asyncGrid = manager;
    addSyncData = FunctionOf(manager, "AddAsyncData");
    removeAsyncData = FunctionOf(manager, "RemoveAsyncData");
    // The layout is cleared before the search, so a container without a grid or table does not
    // keep the layout of an earlier Init. A grid wins when both are present.
    _scrollView = object()->GetComponent<WidgetScrollView>();
    _layout = nullptr;
    if (Engine::SceneObject* container = cellContainer.get()) {
        if (WidgetGrid* grid = container->GetComponent<WidgetGrid>())
            _layout = grid;
        else if (WidgetTable* table = container->GetComponent<WidgetTable>())
            _layout = table;
    }
    if (!_layout) LogManager::instance().LogNormal(Engine::Value(noLayout));
}

Engine::Value UISimpleList::ShowList(std::int32_t count, bool sync) {
    if (!prototypeCell) return {};
    // The member is cleared before the call into Lua, so the old handle is gone from it even if
    // that call fails; the local value carries the handle to the manager.
    if (lastAsyncData) {
        const Engine::Value handle = Of(lastAsyncData);
        lastAsyncData = nullptr;
        if (removeAsyncData) removeAsyncData->Call(std::span<const Engine::Value>(&handle, 1));
    }
    // Tested after the removal, so the previous job is withdrawn even when no new one can be
    // added.
    if (!addSyncData) return {};
    // The Lua function receives these eleven values by position, so their order and number must
    // match its parameters.
    const Engine::Value args[] = {Engine::Value(_layout.get()),
                                  Engine::Value(_scrollView.get()),
                                  Engine::Value(count),
                                  Of(itemList),
                                  Engine::Value(prototypeCell.get()),
                                  Engine::Value(interval),
                                  Engine::Convert<decltype(addCellCallback)>::To(addCellCallback),
                                  Of(completeCallBack),
                                  Of(completeParam),
                                  Of(createCallback),
                                  Engine::Value(sync)};
    const std::vector<Engine::Value> results = addSyncData->Call(args);
    if (!results.empty()) lastAsyncData = TableOf(results[0]);
    return Of(lastAsyncData);
}

void UISimpleList::OnDestroy() {
    // Live cells join the pool first, so the single loop below destroys both groups. Handles whose
    // object is already gone are skipped.
    for (const Engine::Handle<Engine::SceneObject>& cell : cells)
        if (Engine::SceneObject* object = cell.get()) {
            object->SetActive(false);
            pool.push_back(cell);
        }
    cells.clear();
    for (const Engine::Handle<Engine::SceneObject>& cell : pool)
        if (Engine::SceneObject* object = cell.get()) Engine::SceneObject::DestroyImmediate(object);
    pool.clear();
    itemList = asyncGrid = lastAsyncData = nullptr;
    completeParam = nullptr;
    completeCallBack = createCallback = addSyncData = removeAsyncData = nullptr;
    addCellCallback = nullptr;
}

}  // namespace GameFrameWork
