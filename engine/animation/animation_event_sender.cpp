/*
 * Turns a clip event into one message with at most one argument, then tells the caller whether the
 * sender is still there and live.
 */
#include "engine/animation/animation_event_sender.h"

#include "engine/base/console.h"
#include "engine/scene/component.h"

namespace Engine {

bool SendAnimationEvent(Component& sender, const AnimationEvent& event) {
    SceneObject* object = sender.object();
    if (!object || event.functionName.empty()) return !sender.destroyed();
    Value argument;
    if (!event.stringParameter.empty())
        argument = Value(event.stringParameter);
    else if (event.floatParameter != 0)
        argument = Value(event.floatParameter);
    else if (event.intParameter != 0)
        argument = Value(event.intParameter);
    // Handlers may destroy the object, so this reference keeps it alive until the message has been
    // delivered.
    const Ref<SceneObject> hold(object);
    Guarded([&] { object->SendMessage(event.functionName, argument, SendMessageOptions::DontRequireReceiver); });
    return !sender.destroyed() && sender.live();
}

}  // namespace Engine
