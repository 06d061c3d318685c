#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

/// The eleven layer roots of the UI scene, found by name, and the base depth each gives the windows under it.
/// From bottom to top: SCENE, HUD, MENU, HUD_2, UI, TOP_UI, EFFECT, GUIDE, LOADING, TIPS; the pool has depth 0.
/// Scripts reach the one instance as `LayerManager.instance`. Main thread.
class LayerManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LayerManager>& type);

    static LayerManager& instance();

    // Each none until `init` finds an active object of its name ("Layer_" + the field's name, "Layer_Pool").
    Engine::Handle<Engine::SceneObject> LAYER_POOL, HUD, SCENE, MENU, HUD_2, UI, TOP_UI, EFFECT, GUIDE, LOADING, TIPS;

    /// Finds all eleven again; a name not found leaves its field none.
    void init();
    /// The base depth of a layer root; the pool root and any other object give 0. Roots not found are none and match
    /// none.
    std::int32_t GetDepth(const Engine::SceneObject* layer) const;
};

/// Marks objects of window templates; it does nothing.
class WinDisposeManager final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WinDisposeManager>& type);
};

}  // namespace GameFrameWork
