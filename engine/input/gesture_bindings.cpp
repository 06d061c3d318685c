/*
 * Describes the finger and gesture types to the reflection registry, so that they can be reached
 * by name. RegisterGestureTypes adds the types, and the Reflect functions list what each one
 * exposes: stored members as fields, values computed by a method as properties. Field and property
 * names are plain strings, so renaming a C++ member does not change them, while the event names
 * are made from the C++ names by a macro.
 */
#include "engine/input/finger.h"
#include "engine/input/touch_gestures.h"
#include "engine/reflect/registry.h"

namespace Engine {

// No constructor is listed here, unlike for the two types below: the gesture layer fills these
// records.
void Finger::Reflect(TypeBuilder<Finger>& type) {
    type.Field("index", &Finger::index)
        .Field("screenPosition", &Finger::screenPosition)
        .Field("lastScreenPosition", &Finger::lastScreenPosition)
        .Field("startScreenPosition", &Finger::startScreenPosition)
        .Field("age", &Finger::age)
        .Field("set", &Finger::set)
        .Field("lastSet", &Finger::lastSet)
        .Field("tap", &Finger::tap)
        .Field("tapCount", &Finger::tapCount)
        .Field("swipe", &Finger::swipe)
        .Field("old", &Finger::old)
        .Field("startedOverGui", &Finger::startedOverGui)
        .Field("isOverGui", &Finger::isOverGui)
        .Property("down", &Finger::down)
        .Property("up", &Finger::up)
        .Property("screenDelta", &Finger::screenDelta)
        .Property("swipeScreenDelta", &Finger::swipeScreenDelta);
}

void ScreenQuery::Reflect(TypeBuilder<ScreenQuery>& type) {
    type.Constructor<>().Field("layerMask", &ScreenQuery::layerMask);
}

// The `fingers` lambda returns by value, so its caller gets a copy that later frames do not
// change. GESTURE_EVENT turns one member of `Events` into a static property of the same name,
// whose getter pairs the event with a reference to the shared object that holds it.
void TouchGestures::Reflect(TypeBuilder<TouchGestures>& type) {
    using T = TouchGestures;
    using Fingers = std::vector<Finger>;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("tapThreshold", &T::tapThreshold)
        .Field("swipeThreshold", &T::swipeThreshold)
        .Field("heldThreshold", &T::heldThreshold)
        .Field("expireTime", &T::expireTime)
        .Property("fingers", [](const T& self) { return self.fingers(); })
        .StaticProperty("current", &T::current)
        .Static("ScreenCenter", [](const Fingers& fingers) { return FingerGestures::ScreenCenter(fingers); })
        .Static("ScreenDelta", [](const Fingers& fingers) { return FingerGestures::ScreenDelta(fingers); })
        .Static("PinchRatio", [](const Fingers& fingers) { return FingerGestures::PinchRatio(fingers); })
#define GESTURE_EVENT(name) \
    .StaticProperty(        \
        #name, +[] { return MakeRef<EventObject>(Ref<Object>(&T::events()), T::events().name); })
            GESTURE_EVENT(onFingerDown) GESTURE_EVENT(onFingerUp) GESTURE_EVENT(onFingerTap)
                GESTURE_EVENT(onFingerSwipe) GESTURE_EVENT(onFingerOld) GESTURE_EVENT(onFingerExpired)
                    GESTURE_EVENT(onFingerInactive) GESTURE_EVENT(onFingerUpdate) GESTURE_EVENT(onGesture);
#undef GESTURE_EVENT
}

void RegisterGestureTypes(Registry& registry) {
    registry.Add<Finger>("Engine.Finger");
    registry.Add<ScreenQuery>("Engine.ScreenQuery");
    registry.Add<TouchGestures>("Engine.TouchGestures");
}

}  // namespace Engine
