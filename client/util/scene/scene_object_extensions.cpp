#include "client/util/scene/scene_object_extensions.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/math/quaternion.h"

namespace GameTools::Utils {
namespace {

void Collect(const Engine::Transform& trans, std::vector<Engine::SceneObject*>& out) {
    const std::size_t count = trans.childCount();
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Transform& child = trans.GetChild(i);
        out.push_back(child.object());
        if (child.childCount() > 0) Collect(child, out);
    }
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

std::vector<Engine::SceneObject*> TransformExtentions::ChildrenSceneObject(const Engine::Transform& trans) {
    std::vector<Engine::SceneObject*> children;
    const std::size_t count = trans.childCount();
    for (std::size_t i = 0; i < count; ++i) children.push_back(trans.GetChild(i).object());
    return children;
}

std::vector<Engine::SceneObject*> TransformExtentions::RecursiveChildrenSceneObject(const Engine::Transform& trans) {
    std::vector<Engine::SceneObject*> all;
    Collect(trans, all);
    return all;
}

Engine::Transform* TransformExtentions::FindByName(const Engine::Transform& go, std::string_view name) {
    for (Engine::SceneObject* object : RecursiveChildrenSceneObject(go))
        if (object && SameIgnoringCase(object->name(), name)) return &object->transform();
    return nullptr;
}

void TransformExtentions::Normalized(Engine::Transform& tran) {
    tran.SetLocalPosition(Engine::Vector3::zero);
    tran.SetLocalRotation(Engine::Quaternion::identity);
    tran.SetLocalScale(Engine::Vector3::one);
}

void TransformExtentions::InitAccording(Engine::Transform& trans, const Engine::Transform& target) {
    trans.SetPosition(target.position());
    trans.SetRotation(target.rotation());
    trans.SetLocalScale(target.localScale());
}

Engine::Ref<Engine::SceneObject> SceneObjectExtentions::CloneWithLightMap(const Engine::SceneObject& source) {
    Engine::Ref<Engine::SceneObject> clone = Engine::SceneObject::Instantiate(source);
    // The renderers of the active hierarchy, then the object's own once more, paired by position.
    auto renderersOf = [](const Engine::SceneObject& object) {
        std::vector<Engine::MeshRenderer*> renderers = object.GetComponentsInChildren<Engine::MeshRenderer>();
        if (auto* own = object.GetComponent<Engine::MeshRenderer>()) renderers.push_back(own);
        return renderers;
    };
    const std::vector<Engine::MeshRenderer*> from = renderersOf(source);
    const std::vector<Engine::MeshRenderer*> to = renderersOf(*clone);
    if (from.empty() || from.size() != to.size()) return clone;
    for (std::size_t i = 0; i < from.size(); ++i) {
        to[i]->lightmapIndex = from[i]->lightmapIndex;
        to[i]->lightmapScaleOffset = from[i]->lightmapScaleOffset;
        to[i]->realtimeLightmapIndex = from[i]->realtimeLightmapIndex;
        to[i]->realtimeLightmapScaleOffset = from[i]->realtimeLightmapScaleOffset;
    }
    return clone;
}

void SceneObjectExtentions::SetHideFlags(Engine::SceneObject& gameObject, Engine::HideFlags hideFlags, bool r) {
    gameObject.SetHideFlags(hideFlags);
    if (!r) return;
    const Engine::Transform& transform = gameObject.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        if (Engine::SceneObject* child = transform.GetChild(i).object()) SetHideFlags(*child, hideFlags, true);
    }
}

}  // namespace GameTools::Utils
