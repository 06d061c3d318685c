/*
 * Keeps a process-wide list of handlers and passes each atlas request to them in the order they
 * were added.
 */
#include "engine/graphics/sprite_atlas_manager.h"

#include "engine/base/console.h"

#include <algorithm>

namespace Engine {

std::vector<SpriteAtlasManager::Handler>& SpriteAtlasManager::handlers() {
    static std::vector<Handler> list;
    return list;
}

void SpriteAtlasManager::AddAtlasRequested(const Handler& handler) {
    // Empty handlers are dropped here, so RequestAtlas can call each entry without a test.
    if (handler) handlers().push_back(handler);
}

void SpriteAtlasManager::RemoveAtlasRequested(const Handler& handler) {
    std::vector<Handler>& list = handlers();
    if (const auto found = std::find(list.begin(), list.end(), handler); found != list.end()) list.erase(found);
}

std::size_t SpriteAtlasManager::handlerCount() { return handlers().size(); }

void SpriteAtlasManager::RequestAtlas(const std::string& name, const Answer& answer) {
    // A handler removed during a request is therefore still called by it, and one added waits for
    // the next request.
    const std::vector<Handler> snapshot = handlers();  // A handler may add or remove handlers.
    for (const Handler& handler : snapshot) {
        try {
            handler(name, answer);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
}

}  // namespace Engine
