/*
 * Resolves the layer roots by name and turns a root object into the base depth for windows. `init`
 * fills the handles that `GetDepth` compares against, so it has to run first; it looks every name
 * up again on each call, replacing what the fields held.
 */
#include "client/ui/windows/layer_manager.h"

#include <array>
#include <string_view>
#include <utility>

namespace GameFrameWork {

LayerManager& LayerManager::instance() {
    static const Engine::Ref<LayerManager> manager = Engine::MakeRef<LayerManager>();
    return *manager;
}

void LayerManager::init() {
    const std::array<std::pair<std::string_view, Engine::Handle<Engine::SceneObject>*>, 11> roots{{
        {"Layer_Pool", &LAYER_POOL},
        {"Layer_HUD", &HUD},
        {"Layer_HUD_2", &HUD_2},
        {"Layer_SCENE", &SCENE},
        {"Layer_MENU", &MENU},
        {"Layer_UI", &UI},
        {"Layer_TOP_UI", &TOP_UI},
        {"Layer_EFFECT", &EFFECT},
        {"Layer_GUIDE", &GUIDE},
        {"Layer_LOADING", &LOADING},
        {"Layer_TIPS", &TIPS},
    }};
    for (const auto& [name, field] : roots) *field = Engine::SceneObject::Find(name);
}

std::int32_t LayerManager::GetDepth(const Engine::SceneObject* layer) const {
    const std::array<std::pair<const Engine::Handle<Engine::SceneObject>*, std::int32_t>, 10> depths{{
        {&SCENE, 100000},
        {&HUD, 200000},
        {&MENU, 400000},
        {&HUD_2, 500000},
        {&UI, 600000},
        {&TOP_UI, 700000},
        {&EFFECT, 800000},
        {&GUIDE, 900000},
        {&LOADING, 1000000},
        {&TIPS, 1100000},
    }};
    // Identity decides, not name or ancestry: the object bound to `UI` gives 600000, while a
    // window placed under it gives 0.
    for (const auto& [root, depth] : depths)
        if (root->get() == layer) return depth;
    return 0;
}

}  // namespace GameFrameWork
