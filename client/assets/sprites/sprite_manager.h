#pragma once

#include "engine/graphics/sprite_atlas_manager.h"
#include "engine/reflect/dictionary.h"

#include <string>

/// Answers the engine's requests for sprite atlases that are not loaded: an atlas name recorded with `AddAtlas`
/// loads from its bundle through the asset facade; any other name is left unanswered.
class SpriteManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SpriteManager>& type);

    /// The one instance, made and bound on first use.
    static SpriteManager& instance();

    /// Registers the handler (exactly once).
    SpriteManager();

    /// Atlas name to the asset path of the atlas; scripts share it live.
    const Engine::Ref<Engine::Dictionary<std::string, std::string>> DictName2Path =
        Engine::MakeRef<Engine::Dictionary<std::string, std::string>>();

    /// Registers the handler again, exactly once.
    void Bind();
    /// Takes the handler off the engine's requests.
    void Clear();
    /// Records or replaces the path of an atlas name.
    void AddAtlas(const std::string& atlasName, const std::string& path);
    /// The handler: loads the atlas and passes it to `call`, or passes none when the asset is no sprite atlas.
    void RequestAtlas(std::string atlasName, Engine::SpriteAtlasManager::Answer call);

private:
    Engine::SpriteAtlasManager::Handler _actionRequested;
};
