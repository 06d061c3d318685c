#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameTools::Utils {

/// Walks and searches over a transform's children. Each walk reads a child count once when it starts, so callers
/// must not remove children while walking.
struct TransformExtentions {
    /// The objects of the direct children, by child index.
    static std::vector<Engine::SceneObject*> ChildrenSceneObject(const Engine::Transform& trans);
    /// Every descendant, depth first, each child before its own descendants; `trans` itself is not included.
    static std::vector<Engine::SceneObject*> RecursiveChildrenSceneObject(const Engine::Transform& trans);
    /// The first descendant, depth first, whose name equals `name` ignoring letter case; never `go` itself.
    static Engine::Transform* FindByName(const Engine::Transform& go, std::string_view name);
    /// Local position zero, rotation identity, scale one.
    static void Normalized(Engine::Transform& tran);
    /// World position and rotation of `target`, then its local scale.
    static void InitAccording(Engine::Transform& trans, const Engine::Transform& target);
};

struct SceneObjectExtentions {
    static std::vector<Engine::SceneObject*> Children(const Engine::SceneObject& obj) {
        return TransformExtentions::ChildrenSceneObject(obj.transform());
    }
    static std::vector<Engine::SceneObject*> RecursiveChildren(const Engine::SceneObject& obj) {
        return TransformExtentions::RecursiveChildrenSceneObject(obj.transform());
    }
    /// The component `T` of `go`, added when it has none.
    template <class T>
    static T* GetOrAddComponent(Engine::SceneObject& go) {
        if (T* found = go.GetComponent<T>()) return found;
        return go.AddComponent<T>();
    }
    /// A copy of `source` with its mesh renderers' baked-lightmap settings.
    static Engine::Ref<Engine::SceneObject> CloneWithLightMap(const Engine::SceneObject& source);
    /// Sets the hide flags of `gameObject`, and with `r` of its whole hierarchy, active or not.
    static void SetHideFlags(Engine::SceneObject& gameObject, Engine::HideFlags hideFlags, bool r);
};

struct Vector4Extentions {
    static Engine::Vector3 ToVector3(const Engine::Vector4& v) { return {v.x, v.y, v.z}; }
};

}  // namespace GameTools::Utils

/// The script API's scene-object helpers that C++ callers use.
struct SceneObjectExtention {
    template <class T>
    static T* GetOrAddComponent(Engine::SceneObject& gameObject) {
        return GameTools::Utils::SceneObjectExtentions::GetOrAddComponent<T>(gameObject);
    }
    /// The first `T` on a direct child, in child order; the object itself and deeper descendants are not searched.
    template <class T>
    static T* GetComponentOnlyInChildren(const Engine::SceneObject& gameObject) {
        const Engine::Transform& transform = gameObject.transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i) {
            Engine::SceneObject* child = transform.GetChild(i).object();
            if (T* found = child ? child->GetComponent<T>() : nullptr) return found;
        }
        return nullptr;
    }
    /// Destroys the object when it exists.
    static void Destroy(Engine::SceneObject* obj) {
        if (obj && !obj->destroyed()) Engine::SceneObject::Destroy(obj);
    }
};
