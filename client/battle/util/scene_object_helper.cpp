/*
 * Places, parents, layers and destroys scene objects for scripts, pauses single animation states
 * and hands out ids. The functions hold no state except the id counter. Those that take an object
 * or animation check it first, so a script may pass one that is missing. `SetTransform` combines
 * the single steps in one call, and there the order matters: parent first, then pose, then scale,
 * then layer.
 */
#include "client/battle/util/scene_object_helper.h"

#include <cmath>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic {

using Engine::SceneObject;
using Engine::Vector3;

Engine::Ref<SceneObject> SceneObjectHelper::Instantiate(SceneObject* object) {
    if (!object) return nullptr;
    return SceneObject::Instantiate(*object);
}

void SceneObjectHelper::SetParent(SceneObject* object, SceneObject* parent) {
    if (!object) return;
    object->transform().SetParent(parent ? &parent->transform() : nullptr, true);
}

void SceneObjectHelper::SetLayer(SceneObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    Engine::Transform& transform = object->transform();
    // Recursion runs the same function on each child, so an object's own layer is set before those
    // of its children, and a leaf ends the descent.
    for (std::size_t i = 0; i < transform.childCount(); ++i) SetLayer(transform.GetChild(i).object(), layer);
}

void SceneObjectHelper::SetActive(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SceneObjectHelper::SetScale(SceneObject* object, float scale) { SetLocalScale(object, scale); }

void SceneObjectHelper::SetLocalScale(SceneObject* object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, scale});
}

void SceneObjectHelper::SetPosition(SceneObject* object, float x, float y, float z) {
    if (object) object->transform().SetPosition({x, y, z});
}

void SceneObjectHelper::SetLocalPosition(SceneObject* object, float x, float y, float z) {
    if (object) object->transform().SetLocalPosition({x, y, z});
}

void SceneObjectHelper::SetEulerAngles(SceneObject* object, float x, float y, float z) {
    if (object) object->transform().SetEulerAngles({x, y, z});
}

void SceneObjectHelper::SetLocalEulerAngles(SceneObject* object, float x, float y, float z) {
    if (object) object->transform().SetLocalEulerAngles({x, y, z});
}

void SceneObjectHelper::GetPosition(SceneObject* object, float& x, float& y, float& z) {
    // The three outputs are written even without an object, so a caller never reads back
    // uninitialised numbers.
    const Vector3 position = object ? object->transform().position() : Vector3::zero;
    x = position.x;
    y = position.y;
    z = position.z;
}

void SceneObjectHelper::Destroy(SceneObject* object) {
    if (object) SceneObject::Destroy(object);
}

namespace {
// A component of the parent's world scale that is zero leaves the value as it is, so that no infinity is written.
float Unscaled(float value, float parentScale) {
    // The limit is the smallest normal float, so denormal scales count as zero too. The sign
    // survives the division: 3 under a parent scale of -2 gives -1.5.
    return std::abs(parentScale) <= std::numeric_limits<float>::min() ? value : value / parentScale;
}
}  // namespace

void SceneObjectHelper::SetTransform(SceneObject* object, SceneObject* parent, float px, float py, float pz, float rx,
                                     float ry, float rz, float sx, float sy, float sz, bool worldSpace, int layer) {
    if (!object) return;
    Engine::Transform& transform = object->transform();
    // Parenting comes first because the local pose and the scale correction below depend on the
    // final parent. Without `parent` the object stays under the one it has, whereas `SetParent`
    // would make it a root.
    if (parent) transform.SetParent(&parent->transform(), true);
    if (worldSpace) {
        transform.SetPosition({px, py, pz});
        transform.SetEulerAngles({rx, ry, rz});
        // Asks the transform rather than `parent`, so a parent from earlier counts as well. There
        // is only a local scale to write, hence the division: a wanted world scale of 2 under a
        // parent scale of 4 becomes 0.5 locally.
        if (Engine::Transform* above = transform.parent()) {
            const Vector3 parentScale = above->lossyScale();
            sx = Unscaled(sx, parentScale.x);
            sy = Unscaled(sy, parentScale.y);
            sz = Unscaled(sz, parentScale.z);
        }
    } else {
        transform.SetLocalPosition({px, py, pz});
        transform.SetLocalEulerAngles({rx, ry, rz});
    }
    transform.SetLocalScale({sx, sy, sz});
    // A negative layer leaves the layers of the whole hierarchy as they are.
    if (layer >= 0) SetLayer(object, layer);
}

void AnimationHelper::Pause(Engine::Animation* animation, const std::string& animationName) {
    if (!animation) return;
    if (Engine::AnimationState* state = animation->State(animationName)) state->speed = 0;
}

void AnimationHelper::Resume(Engine::Animation* animation, const std::string& animationName) {
    if (!animation) return;
    // `Pause` does not store the earlier speed, so a state that ran at 2 comes back at 1.
    if (Engine::AnimationState* state = animation->State(animationName)) state->speed = 1;
}

std::int32_t UniqueID::Next() {
    // The addition is done unsigned because signed overflow is undefined. After 2147483647 comes
    // -2147483648, and the count then climbs through the negative numbers to 0.
    id = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 1u);
    return id;
}

}  // namespace JovScripts::Logic
