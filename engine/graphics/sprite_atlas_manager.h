#pragma once

#include "engine/graphics/sprite.h"
#include "engine/reflect/delegate.h"

#include <string>
#include <vector>

namespace Engine {

/// Late binding of sprite atlases: whoever meets a sprite atlas that is not loaded asks for it by name, and the
/// game's handler answers through the given callback, or never.
class SpriteAtlasManager final {
public:
    using Answer = Delegate<void(SpriteAtlas*)>;
    using Handler = Delegate<void(std::string, Answer)>;

    /// Appends a handler; the same one twice is called twice.
    static void AddAtlasRequested(const Handler& handler);
    /// Removes one equal handler; nothing when there is none.
    static void RemoveAtlasRequested(const Handler& handler);
    static std::size_t handlerCount();
    /// Asks every handler for the atlas `name`. A handler that throws is logged.
    static void RequestAtlas(const std::string& name, const Answer& answer);

private:
    static std::vector<Handler>& handlers();
};

}  // namespace Engine
