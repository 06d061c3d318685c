#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/child_list.h"

namespace Engine {

class SceneObject;
template <class T>
class TypeBuilder;

/// A set of root objects, loaded and unloaded together by `SceneManager`. Several scenes are loaded at once; new
/// objects join the active one.
class Scene final : public Object {
public:
    static void Reflect(TypeBuilder<Scene>& type);

    explicit Scene(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    /// False once it was unloaded.
    bool isLoaded() const { return _loaded; }
    std::size_t rootCount() const { return _roots.size(); }
    std::vector<SceneObject*> GetRootObjects() const;

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend struct Lifecycle;
    friend struct SceneLoading;

    std::string _name;
    bool _loaded = true;
    mutable Detail::ChildList _roots;
};

}  // namespace Engine
