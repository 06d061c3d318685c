#pragma once

#include "engine/canvas/graphic.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// A data asset that lists sprites, with lookups by index and by name. The name maps are built on request
/// (`InitMap`, `InitIndexMap`); a lookup through a map that is not built, or of an absent name, is an error.
///
/// As a file (".sprites", JSON) it names an atlas asset and the sprites taken from it, in order:
///
///     {"atlas": "Assets/ResourcesData/Art/Icons.spriteatlas", "sprites": ["sword", "shield"]}
class SpriteAssets final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SpriteAssets>& type);

    std::vector<Engine::Ref<Engine::Sprite>> sprites;

    /// Name to sprite; a later sprite of a name replaces an earlier one.
    void InitMap();
    /// Name to index; for a repeated name the lowest index wins.
    void InitIndexMap();
    Engine::Sprite* GetSprite(int index) const;
    int GetMapSprite(const std::string& key) const { return GetMapIndex(key); }
    int GetMapIndex(const std::string& key) const;
    /// Sets the renderer's sprite when `index` is below the count; otherwise nothing.
    void SetSprite(Engine::SpriteRenderer* com, int index) const;
    /// Sets the renderer's sprite when the name is in the map; otherwise nothing.
    void SetSpriteWithStr(Engine::SpriteRenderer* com, const std::string& key) const;
    /// The same two for a canvas image.
    void SetImageSprite(Engine::Image* com, int index) const;
    void SetImageSpriteWithStr(Engine::Image* com, const std::string& key) const;

    const std::optional<std::map<std::string, Engine::Ref<Engine::Sprite>>>& _map() const { return _byName; }

private:
    Engine::Sprite* ByIndex(int index) const;
    Engine::Sprite* ByName(const std::string& key) const;

    std::optional<std::map<std::string, Engine::Ref<Engine::Sprite>>> _byName;
    std::optional<std::map<std::string, int>> _mapIndex;
};

/// Carries a `SpriteAssets` on a scene object.
class SpriteAssetsRef final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SpriteAssetsRef>& type);

    Engine::Ref<SpriteAssets> assets;

    /// The assets of the component on `go`; an object without one is an error.
    static SpriteAssets* GetSpriteAssets(Engine::SceneObject* go);
};

/// Reads ".spriteatlas" files (JSON: a texture asset and sprite rectangles in its pixels, origin bottom left) and
/// ".sprites" files from bundles.
///
///     {"texture": "Assets/ResourcesData/Art/Icons.png", "pixelsPerUnit": 100,
///      "sprites": [{"name": "sword", "rect": [0, 0, 16, 16]}]}
void RegisterSpriteImporters();
