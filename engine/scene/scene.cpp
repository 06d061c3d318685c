/*
 * Collects the objects behind a scene's root list into a new vector, leaving out null entries and
 * destroyed objects.
 */
#include "engine/scene/scene.h"

#include "engine/scene/transform.h"

namespace Engine {

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (Transform* root : _roots.entries) {
        if (root && root->object() && !root->object()->destroyed()) roots.push_back(root->object());
    }
    return roots;
}

}  // namespace Engine
