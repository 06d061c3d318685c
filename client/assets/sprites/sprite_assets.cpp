/*
 * Holds the sprite list's lookups and the two importers that build sprite atlases and sprite lists
 * from JSON. An atlas file cuts named rectangles out of a texture; a list file then picks sprites
 * from an atlas by name, and their order becomes the index order. Reading a list does not build
 * its maps, so lookups by name need `InitMap` or `InitIndexMap` first. The maps are snapshots:
 * after a change to `sprites` they have to be built again.
 */
#include "client/assets/sprites/sprite_assets.h"

#include "engine/base/error.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/content_importers.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene_object.h"

#include <nlohmann/json.hpp>

void SpriteAssets::InitMap() {
    // `emplace` replaces an earlier map with an empty one, so a repeated call leaves no stale
    // names. Empty slots in the list are skipped.
    _byName.emplace();
    for (const Engine::Ref<Engine::Sprite>& sprite : sprites)
        if (sprite) (*_byName)[sprite->name] = sprite;
}

// Walks backwards so that the lowest index is written last and stays: for "a", "b", "a" the name
// "a" maps to 0, whereas `InitMap` keeps the sprite at 2.
void SpriteAssets::InitIndexMap() {
    _mapIndex.emplace();
    for (int index = int(sprites.size()) - 1; index >= 0; --index)
        if (const Engine::Ref<Engine::Sprite>& sprite = sprites[std::size_t(index)]) (*_mapIndex)[sprite->name] = index;
}

// Throws for an index out of range, unlike `ByIndex`, but still returns null for an empty slot.
Engine::Sprite* SpriteAssets::GetSprite(int index) const {
    if (index < 0 || std::size_t(index) >= sprites.size())
        throw Engine::Error("sprite index {} is outside the list of {}", index, sprites.size());
    return sprites[std::size_t(index)].get();
}

int SpriteAssets::GetMapIndex(const std::string& key) const {
    if (!_mapIndex) throw Engine::Error("the index map is not built: call InitIndexMap first");
    const auto found = _mapIndex->find(key);
    if (found == _mapIndex->end()) throw Engine::Error("no sprite named \"{}\"", key);
    return found->second;
}

// The lenient lookup behind the index setters: out of range and empty slot both give null, which
// they take as nothing to do.
Engine::Sprite* SpriteAssets::ByIndex(int index) const {
    return index >= 0 && std::size_t(index) < sprites.size() ? sprites[std::size_t(index)].get() : nullptr;
}

// A map that was never built is an error, while an unknown name is just null; this lets the
// setters ignore absent names without hiding a forgotten `InitMap`.
Engine::Sprite* SpriteAssets::ByName(const std::string& key) const {
    if (!_byName) throw Engine::Error("the name map is not built: call InitMap first");
    const auto found = _byName->find(key);
    return found == _byName->end() ? nullptr : found->second.get();
}

void SpriteAssets::SetSprite(Engine::SpriteRenderer* com, int index) const {
    if (Engine::Sprite* sprite = ByIndex(index); com && sprite) com->SetSprite(sprite);
}

// The lookup runs before `com` is tested, so an unbuilt map throws even when `com` is null.
void SpriteAssets::SetSpriteWithStr(Engine::SpriteRenderer* com, const std::string& key) const {
    if (Engine::Sprite* sprite = ByName(key); com && sprite) com->SetSprite(sprite);
}

void SpriteAssets::SetImageSprite(Engine::Image* com, int index) const {
    if (Engine::Sprite* sprite = ByIndex(index); com && sprite) com->SetSprite(sprite);
}

void SpriteAssets::SetImageSpriteWithStr(Engine::Image* com, const std::string& key) const {
    if (Engine::Sprite* sprite = ByName(key); com && sprite) com->SetSprite(sprite);
}

// A null `go` and an object without the component end in the same error. The result can still be
// null when the component's `assets` was not set.
SpriteAssets* SpriteAssetsRef::GetSpriteAssets(Engine::SceneObject* go) {
    SpriteAssetsRef* holder = go ? go->GetComponent<SpriteAssetsRef>() : nullptr;
    if (!holder) throw Engine::Error("the object carries no SpriteAssetsRef");
    return holder->assets.get();
}

namespace {

// The length is passed along because the bytes are not taken to end in a zero. The rethrow puts
// the file's path in front of the parser's message.
nlohmann::json ParseJson(const Engine::AssetSource& source) {
    try {
        return nlohmann::json::parse(
            std::string_view(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()));
    } catch (const nlohmann::json::exception& error) {
        throw Engine::Error("{}: {}", source.path, error.what());
    }
}

Engine::Ref<Engine::Object> ReadAtlas(const Engine::AssetSource& source) {
    const nlohmann::json root = ParseJson(source);
    try {
        // The cast gives null when the path names an asset of another kind, which the check below
        // turns into an error.
        auto texture = Engine::Ref<Engine::Texture2D>(dynamic_cast<Engine::Texture2D*>(
            Engine::AssetResolver::Require(root.at("texture").get<std::string>(), source.path).get()));
        if (!texture) throw Engine::Error("the texture is not an image");
        auto atlas = Engine::MakeRef<Engine::SpriteAtlas>();
        const std::string path = source.path;
        // The file name without folder and extension: in "Art/Icons.spriteatlas" the slash is at 3
        // and the dot at 9, so 5 characters from 4 give "Icons". Without a slash, `npos` + 1 wraps
        // to 0 and the length comes out as the dot's position, so the same formula holds.
        atlas->name = path.substr(path.find_last_of('/') + 1, path.rfind('.') - path.find_last_of('/') - 1);
        const float pixelsPerUnit = root.value("pixelsPerUnit", 100.0f);
        for (const nlohmann::json& entry : root.at("sprites")) {
            // `at` throws on a missing key or on fewer than four numbers, and the handler below
            // reports that with the file's path.
            const nlohmann::json& r = entry.at("rect");
            Engine::Ref<Engine::Sprite> sprite = Engine::Sprite::Create(
                texture.get(),
                Engine::Rect(r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()),
                {0.5f, 0.5f}, pixelsPerUnit);
            sprite->name = entry.at("name").get<std::string>();
            atlas->Add(sprite);
        }
        return atlas;
    } catch (const nlohmann::json::exception& error) {
        throw Engine::Error("{}: {}", source.path, error.what());
    }
}

Engine::Ref<Engine::Object> ReadSprites(const Engine::AssetSource& source) {
    const nlohmann::json root = ParseJson(source);
    try {
        auto atlas = Engine::Ref<Engine::SpriteAtlas>(dynamic_cast<Engine::SpriteAtlas*>(
            Engine::AssetResolver::Require(root.at("atlas").get<std::string>(), source.path).get()));
        if (!atlas) throw Engine::Error("{}: the atlas is not a sprite atlas", source.path);
        auto assets = Engine::MakeRef<SpriteAssets>();
        // A name that occurs twice in the file takes two slots, so indices match positions in the
        // file.
        for (const nlohmann::json& name : root.at("sprites")) {
            Engine::Sprite* sprite = atlas->GetSprite(name.get<std::string>());
            // One unknown name fails the whole file; skipping it would shift the index of each
            // sprite after it.
            if (!sprite)
                throw Engine::Error("{}: the atlas has no sprite \"{}\"", source.path, name.get<std::string>());
            assets->sprites.emplace_back(sprite);
        }
        return assets;
    } catch (const nlohmann::json::exception& error) {
        throw Engine::Error("{}: {}", source.path, error.what());
    }
}

}  // namespace

// A ".sprites" file refers to an atlas, so loading one from files needs both importers in place.
void RegisterSpriteImporters() {
    Engine::ContentImporters::RegisterOnMainThread(".spriteatlas", ReadAtlas);
    Engine::ContentImporters::RegisterOnMainThread(".sprites", ReadSprites);
}
