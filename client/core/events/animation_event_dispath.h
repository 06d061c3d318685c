#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace GameFrameWork {

/// Relays animation events to the event bus. The animation calls its methods by name with one text: the event name,
/// then "_"-separated parts that travel as one list of texts (so relayed names cannot hold "_").
class AnimationEventDispath final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AnimationEventDispath>& type);

    /// Sends the event to this component's object.
    void AnimatorEvent(std::string_view eventMsg);
    /// Sends the event with no instance.
    void AnimatorEventGlobal(std::string_view eventMsg);

private:
    void Relay(std::string_view eventMsg, bool toObject);
};

}  // namespace GameFrameWork
