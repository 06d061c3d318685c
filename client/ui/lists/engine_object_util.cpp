/*
 * Builds name-to-object maps from a scene hierarchy. DepthFirst flattens the tree under a root
 * into a list, and both public methods write that list into a map back to front; they differ in
 * the type of map they fill.
 */
#include "client/ui/lists/engine_object_util.h"

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <functional>
#include <vector>

namespace GameFrameWork {

namespace {

/// The objects below and including `root`'s, in depth-first order.
std::vector<Engine::SceneObject*> DepthFirst(const Engine::Value& root) {
    Engine::Object* object = root.AsObject();
    Engine::SceneObject* top = dynamic_cast<Engine::SceneObject*>(object);
    // A component stands for the object it sits on. A root that is neither leaves top null, and
    // the result is empty.
    if (auto* component = dynamic_cast<Engine::Component*>(object)) top = component->object();
    std::vector<Engine::SceneObject*> order;
    if (!top || top->destroyed()) return order;
    // The lambda calls itself, so it needs a named std::function. It adds an object before its
    // children, which puts every parent ahead of its descendants.
    std::function<void(Engine::Transform&)> visit = [&](Engine::Transform& at) {
        order.push_back(at.object());
        for (std::size_t index = 0; index < at.childCount(); ++index) visit(at.GetChild(index));
    };
    visit(top->transform());
    return order;
}

}  // namespace

Engine::Ref<Engine::Hashtable> EngineObjectUtil::GetNameObjHash(const Engine::Value& root) {
    auto map = Engine::MakeRef<Engine::Hashtable>();
    // From the last to the first, so that the earliest of a repeated name is stored last and wins.
    const std::vector<Engine::SceneObject*> order = DepthFirst(root);
    for (auto at = order.rbegin(); at != order.rend(); ++at) map->Set(Engine::Value((*at)->name()), Engine::Value(*at));
    return map;
}

Engine::Ref<Engine::IDictionary> EngineObjectUtil::GetNameObjDict(const Engine::Value& root) {
    auto map = Engine::MakeRef<Engine::TypedDictionary>(*Engine::TypeOf<std::string>(),
                                                        *Engine::TypeOf<Engine::SceneObject>());
    const std::vector<Engine::SceneObject*> order = DepthFirst(root);
    // Of Root, Icon, Icon the last Icon is written first and then replaced by the earlier one.
    for (auto at = order.rbegin(); at != order.rend(); ++at) map->Set(Engine::Value((*at)->name()), Engine::Value(*at));
    return map;
}

}  // namespace GameFrameWork
