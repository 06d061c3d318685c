/*
 * Small components that pass engine messages on to script callbacks, turn an object towards a
 * target, or switch a list of objects with visibility. The relays keep no state beyond their
 * callbacks, and an unset callback makes the message do nothing.
 */
#include "client/scene/story/story_relays.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Logic {

void VisibilityCallback::OnBecameVisible() {
    const auto callback = OnVisible;  // A copy: the callback may replace itself.
    if (callback) callback();
}

void VisibilityCallback::OnBecameInvisible() {
    const auto callback = OnInvisible;
    if (callback) callback();
}

// Lets go of the script callbacks, so a visibility message that comes after this finds nothing to
// call.
void VisibilityCallback::OnDestroy() {
    OnVisible = nullptr;
    OnInvisible = nullptr;
}

}  // namespace Logic

namespace Gameplay::Logic {
namespace {

// The delegate comes by reference to the component's own field, which a script may overwrite
// during the call; the copy keeps the running one alive.
void Relay(const Engine::Delegate<void(Engine::SceneObject*)>& callback, Engine::Collider& other) {
    const auto copy = callback;
    if (copy) copy(other.object());
}

}  // namespace

void ColliderTrigger::OnTriggerEnter(Engine::Collider& other) { Relay(EnterCallback, other); }
void ColliderTrigger::OnTriggerStay(Engine::Collider& other) { Relay(StayCallback, other); }
void ColliderTrigger::OnTriggerExit(Engine::Collider& other) { Relay(ExitCallback, other); }

void CamLookAtTarget::OnCreate() { CacheTransform = transform(); }

void CamLookAtTarget::OnLateUpdate() {
    const Engine::Transform* aim = target.get();
    Engine::Transform* own = CacheTransform.get();
    if (!aim || !own) return;
    // With isWorldUp this is the target's own up axis, so the view rolls when the target rolls.
    const Engine::Vector3 up = aim->rotation() * (isWorldUp ? Engine::Vector3::up : own->up());
    own->LookAt(aim->position() + offset, up);
}

}  // namespace Gameplay::Logic

namespace RPGGame::Gameplay::Runtime::EffectCom {

void ShowWhenVisible::Show(bool shown) {
    // Showing a target runs its scripts, which may shorten the list: the index is checked against it each time.
    for (std::size_t i = targets.size(); i-- > 0;)
        if (i < targets.size())
            if (Engine::SceneObject* target = targets[i].get()) target->SetActive(shown);
}

}  // namespace RPGGame::Gameplay::Runtime::EffectCom
