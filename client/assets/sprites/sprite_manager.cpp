/*
 * Connects the engine's atlas requests to the asset loader: the name-to-path map filled by
 * `AddAtlas` decides which asset `RequestAtlas` loads. A path must be recorded before its atlas is
 * requested, since an unknown name is answered without an atlas. `Clear` stops the answers but
 * keeps the map, so `Bind` alone resumes them.
 */
#include "client/assets/sprites/sprite_manager.h"

#include "client/assets/loading/asset_manager.h"

SpriteManager& SpriteManager::instance() {
    static Engine::Ref<SpriteManager> manager = Engine::MakeRef<SpriteManager>();
    return *manager;
}

SpriteManager::SpriteManager() : _actionRequested(this, &SpriteManager::RequestAtlas) { Bind(); }

void SpriteManager::Bind() {
    // Removing first keeps one registration however often `Bind` runs.
    Engine::SpriteAtlasManager::RemoveAtlasRequested(_actionRequested);
    Engine::SpriteAtlasManager::AddAtlasRequested(_actionRequested);
}

void SpriteManager::Clear() { Engine::SpriteAtlasManager::RemoveAtlasRequested(_actionRequested); }

void SpriteManager::AddAtlas(const std::string& atlasName, const std::string& path) {
    DictName2Path->map.Set(atlasName, path);
}

void SpriteManager::RequestAtlas(std::string atlasName, Engine::SpriteAtlasManager::Answer call) {
    const std::string* path = DictName2Path->map.Find(atlasName);
    // Holds its own copy of `call`, because the load may end after this method has returned.
    const GameFrameWork::AssetCallback answer([call](Engine::Value asset, Engine::Value) {
        if (call) call(dynamic_cast<Engine::SpriteAtlas*>(asset.AsObject()));
    });
    if (!path) {
        // The request still ends: without an atlas.
        GameFrameWork::AssetManager::AnswerNone("SpriteManager: 未登记的图集：" + atlasName, answer, {});
        return;
    }
    GameFrameWork::AssetManager::LoadAsset(*path, answer, Engine::Value());
}
