#pragma once

#include "engine/reflect/delegate.h"
#include "engine/reflect/type_builder.h"
#include "engine/timeline/playable_director.h"

namespace GameFrameWork {

/// Helpers on a timeline director's stopped event; scripts call them as methods of the director.
struct TimelineExtend {
    static void Reflect(Engine::TypeBuilder<TimelineExtend>& type);

    /// `callback` receives the director each time it stops.
    static void AddListener_Stopped(Engine::PlayableDirector& director,
                                    Engine::Delegate<void(Engine::PlayableDirector*)> callback) {
        director.stopped.Add(std::move(callback));
    }
    /// Removes every callback of the stopped event, whoever added it.
    static void RemoveAllListeners_Stopped(Engine::PlayableDirector& director) { director.stopped.Clear(); }
};

}  // namespace GameFrameWork
