/*
 * Turns one animation text into a bus event by cutting it at each "_": the first part is the event
 * name and the rest travel as a single list argument. "Hit_3_left" sends "Hit" with the list "3",
 * "left", and "Hit" alone sends an empty list.
 */
#include "client/core/events/animation_event_dispath.h"

#include "client/core/events/event_manager.h"
#include "engine/reflect/list.h"

namespace GameFrameWork {

void AnimationEventDispath::AnimatorEvent(std::string_view eventMsg) { Relay(eventMsg, true); }

void AnimationEventDispath::AnimatorEventGlobal(std::string_view eventMsg) { Relay(eventMsg, false); }

void AnimationEventDispath::Relay(std::string_view eventMsg, bool toObject) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t split = eventMsg.find('_', start);
        // On the last part split is npos, and substr cuts the oversized length at the end of the
        // text.
        parts.emplace_back(eventMsg.substr(start, split - start));
        if (split == std::string_view::npos) break;
        start = split + 1;
    }
    const std::string name = std::move(parts.front());
    parts.erase(parts.begin());
    const Engine::Value payload[] = {Engine::Value(Engine::MakeRef<Engine::List<std::string>>(std::move(parts)))};
    const Engine::Value instance = toObject ? Engine::Value(object()) : Engine::Value();
    EventManager::instance().SendEvent(name, instance, payload);
}

}  // namespace GameFrameWork
