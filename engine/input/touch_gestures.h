#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/object.h"
#include "engine/input/finger.h"
#include "engine/reflect/event.h"
#include "engine/reflect/list.h"  // Scripts get the fingers of a gesture as a list.
#include "engine/scene/component.h"

namespace Engine {

class Registry;

/// Where a touch looks for what it touches, for the code that asks: the layers it may hit.
struct ScreenQuery {
    static void Reflect(TypeBuilder<ScreenQuery>& type);

    std::int32_t layerMask = -1;  ///< Bits of object layers.

    friend bool operator==(const ScreenQuery&, const ScreenQuery&) = default;
};

/// The gesture layer: each frame, while enabled, it turns `Input`'s touches into `Finger` records and raises the
/// finger events below, shared by every instance. Per frame, in this order: down, old, up with tap or swipe, update
/// (every finger down, and one that went up this frame), the gesture with the list of fingers down; then, for the
/// fingers that went up earlier, inactive every frame until they expire.
///
/// A press that goes up within `tapThreshold` seconds is a tap when it travelled at most `swipeThreshold` pixels
/// from where it went down, else a swipe. A finger held `heldThreshold` seconds turns old once. A finger that went
/// up is kept for `expireTime` seconds, then expires and is forgotten.
///
/// A pointer that is not pressed is no finger, so there are no hover events; the desktop host's mouse is finger 0.
/// Whether a finger is over the user interface comes from `overInterface`, which the UI layer installs. Handlers
/// may add or remove handlers and disable or destroy the component; each is an error boundary.
class TouchGestures final : public Behaviour {
public:
    static void Reflect(TypeBuilder<TouchGestures>& type);

    struct Events final : Object {
        Event<void(const Finger&)> onFingerDown, onFingerUp, onFingerTap, onFingerSwipe, onFingerOld, onFingerExpired,
            onFingerInactive, onFingerUpdate;
        /// The fingers down in this frame, in the order they went down; raised only when there is one.
        Event<void(const std::vector<Finger>&)> onGesture;
    };
    static Events& events();

    /// True when a screen point (pixels from the bottom left) lies over the user interface. Null: never.
    static inline std::function<bool(Vector2)> overInterface;

    float tapThreshold = 0.2f;  ///< Seconds.
    float swipeThreshold = 50;  ///< Pixels.
    float heldThreshold = 1;    ///< Seconds.
    float expireTime = 0.5f;    ///< Seconds.

    /// The fingers down, and those that went up in this frame, in the order they went down.
    const std::vector<Finger>& fingers() const { return _fingers; }
    /// The first enabled instance, or null.
    static TouchGestures* current();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void Track(float dt);
    void Raise();

    std::vector<Finger> _fingers;   // Down, or up in this frame.
    std::vector<Finger> _inactive;  // Up earlier, waiting to expire.
};

/// Registers Engine.Finger, Engine.ScreenQuery and Engine.TouchGestures; the scene and input types must be
/// registered first.
void RegisterGestureTypes(Registry& registry);

}  // namespace Engine
