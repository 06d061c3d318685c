#pragma once

#include <string>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// A scene object: the lifecycle the level manager drives for one scene name. "Init" pairs run when a scene is
/// entered fresh, "ReEnter" pairs when a scene still loaded becomes current again, "Dispose" pairs when a scene is
/// left and unloaded, "Exit" pairs when it is left but stays loaded. `isSameScene` tells that the change stays on it.
class IScene : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<IScene>& type);

    virtual void BeforeInit(bool isSameScene) = 0;
    virtual void Init(bool isSameScene) = 0;
    virtual void BeforeDispose(bool isSameScene) = 0;
    virtual void Dispose(bool isSameScene) = 0;
    virtual void BeforeReEnter(bool isSameScene) = 0;
    virtual void ReEnter(bool isSameScene) = 0;
    virtual void BeforeExit(bool isSameScene) = 0;
    virtual void Exit(bool isSameScene) = 0;
};

/// What the application core asks of the level manager.
class ILevelManager {
public:
    virtual ~ILevelManager() = default;
    /// Registers a scene object under a scene name.
    virtual void AddSVO(const std::string& name, IScene* scene) = 0;
    /// Forgets every scene, for the soft restart.
    virtual void Destroy() = 0;
    /// Goes back to the boot scene.
    virtual void ResetLoginScene() = 0;
};

}  // namespace GameFrameWork
