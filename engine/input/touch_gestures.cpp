/*
 * Follows each touch over several frames and raises finger events from what changed. OnUpdate
 * first runs Track, which brings the finger lists up to date with Input's touches, then Raise,
 * which sends the events. A finger lives in `_fingers` while down and for the frame it goes up,
 * then in `_inactive` until it expires or goes down again. Instances keep their own lists but
 * share one set of events.
 */
#include "engine/input/touch_gestures.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

// In the order they were enabled, so the front one is `current()`; an instance enabled again goes
// to the back.
std::vector<TouchGestures*>& Enabled() {
    static std::vector<TouchGestures*> list;
    return list;
}

bool OverInterface(Vector2 position) { return TouchGestures::overInterface && TouchGestures::overInterface(position); }

bool Lifted(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

}  // namespace

TouchGestures::Events& TouchGestures::events() {
    static Events& instance = *MakeRef<Events>().Detach();  // Never destroyed: handlers may outlive statics.
    return instance;
}

TouchGestures* TouchGestures::current() { return Enabled().empty() ? nullptr : Enabled().front(); }

void TouchGestures::OnEnable() { Enabled().push_back(this); }

void TouchGestures::OnDisable() {
    std::erase(Enabled(), this);
    // A finger held while disabled is seen afresh: no up for a down that was never raised, and the reverse.
    _fingers.clear();
    _inactive.clear();
}

void TouchGestures::OnUpdate() {
    const Ref<TouchGestures> hold(this);  // A handler may destroy it.
    const float dt = Time::unscaledDeltaTime();
    Track(dt);
    Raise();
}

void TouchGestures::Track(float dt) {
    // Fingers that went up in the previous frame now wait to expire.
    for (Finger& finger : _fingers) {
        if (finger.set) continue;
        finger.lastSet = false;
        finger.tap = finger.swipe = false;
        // From here on the age counts the time since the finger went up. With `expireTime` 0.5 and
        // frames of 0.25 s, it is 0.25 on the first frame, inactive, and 0.5 on the second,
        // expired.
        finger.age = 0;
        finger.lastScreenPosition = finger.screenPosition;
        _inactive.push_back(finger);
    }
    std::erase_if(_fingers, [](const Finger& finger) { return !finger.set; });
    for (Finger& finger : _fingers) {
        finger.lastSet = true;
        finger.set = false;  // Until its touch is seen below.
        finger.lastScreenPosition = finger.screenPosition;
        finger.age += dt;
    }

    for (int index = 0; index < Input::touchCount(); ++index) {
        const Touch touch = Input::GetTouch(index);
        const auto found = std::find_if(_fingers.begin(), _fingers.end(),
                                        [&](const Finger& finger) { return finger.index == touch.fingerId; });
        if (found != _fingers.end()) {
            found->set = !Lifted(touch);
            found->screenPosition = touch.position;
            continue;
        }
        if (Lifted(touch)) continue;  // Its press was before this layer looked.
        // A finger that returns before it expires loses its old record, so no expired event
        // follows for that one.
        std::erase_if(_inactive, [&](const Finger& finger) { return finger.index == touch.fingerId; });
        Finger& added = _fingers.emplace_back();
        added.index = touch.fingerId;
        added.screenPosition = added.lastScreenPosition = added.startScreenPosition = touch.position;
        added.set = true;
        added.tapCount = touch.tapCount;
        added.startedOverGui = OverInterface(touch.position);
    }

    for (Finger& finger : _fingers) {
        finger.isOverGui = OverInterface(finger.screenPosition);
        // Past `tapThreshold` a lift is neither tap nor swipe. With 0.2 s and 50 pixels, going up
        // at 0.15 s is a swipe after 60 pixels and a tap after exactly 50.
        if (!finger.up() || finger.age > tapThreshold) continue;
        if (finger.swipeScreenDelta().magnitude() > swipeThreshold) {
            finger.swipe = true;
        } else {
            finger.tap = true;
        }
    }
    for (Finger& finger : _inactive) finger.age += dt;
}

void TouchGestures::Raise() {
    Events& raise = events();
    std::vector<Finger> turnedOld;
    for (Finger& finger : _fingers) {
        // The flag is set in the member list before that is copied below, so the finger turns old
        // only once and this frame's handlers already see it set.
        if (finger.set && !finger.old && finger.age >= heldThreshold) {
            finger.old = true;
            turnedOld.push_back(finger);
        }
    }
    // Handlers may disable this layer, which empties its lists: walk copies.
    const std::vector<Finger> fingers = _fingers;
    for (const Finger& finger : fingers) {
        if (finger.down()) raise.onFingerDown(finger);
    }
    for (const Finger& finger : turnedOld) raise.onFingerOld(finger);
    for (const Finger& finger : fingers) {
        if (!finger.up()) continue;
        raise.onFingerUp(finger);
        if (finger.tap) raise.onFingerTap(finger);
        if (finger.swipe) raise.onFingerSwipe(finger);
    }
    for (const Finger& finger : fingers) raise.onFingerUpdate(finger);
    std::vector<Finger> down;
    std::copy_if(fingers.begin(), fingers.end(), std::back_inserter(down),
                 [](const Finger& finger) { return finger.set; });
    if (!down.empty()) raise.onGesture(down);

    std::vector<Finger> waiting, expired;
    // This reads the member, not a copy: if a handler above disabled the layer, the list is empty
    // and nothing more is raised. The split and the erase run with no handler between them, so
    // both see the same `expireTime`.
    for (const Finger& finger : _inactive) (finger.age >= expireTime ? expired : waiting).push_back(finger);
    std::erase_if(_inactive, [&](const Finger& finger) { return finger.age >= expireTime; });
    for (const Finger& finger : waiting) raise.onFingerInactive(finger);
    for (const Finger& finger : expired) raise.onFingerExpired(finger);
}

}  // namespace Engine
