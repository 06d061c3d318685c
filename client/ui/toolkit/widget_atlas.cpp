/*
 * Holds named sprite rectangles and the material they are drawn with, either built at parsing or
 * requested when first needed. A request goes out through `materialRequester` and comes back to
 * LoadMaterialCallBack, which stores the material and notes the atlas in a shared map.
 * RefreshLoaded empties that map and has the sprites and panels concerned rebuilt. An atlas with a
 * `replacement` passes its texture, material and sprite lookups on to it.
 */
#include "client/ui/toolkit/widget_atlas.h"

#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_shaders.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"

#include <nlohmann/json.hpp>

#include <set>

using namespace Engine;

namespace {

// Reads four sides in the order left, bottom, right, top, so [1, 2, 3, 4] gives bottom 2 and top
// 4. A missing key leaves the targets as they were; a list of another length throws.
void ReadSides(const nlohmann::json& entry, const char* key, int& left, int& bottom, int& right, int& top) {
    if (!entry.contains(key)) return;
    const nlohmann::json& sides = entry.at(key);
    if (!sides.is_array() || sides.size() != 4) throw Error("\"{}\" needs four numbers", key);
    left = sides[0].get<int>(), bottom = sides[1].get<int>(), right = sides[2].get<int>(), top = sides[3].get<int>();
}

}  // namespace

Ref<WidgetAtlas> WidgetAtlas::Parse(std::string_view json, Ref<Texture> texture, std::string name) {
    auto atlas = MakeRef<WidgetAtlas>();
    atlas->name = name;
    atlas->_texture = std::move(texture);
    try {
        const nlohmann::json root = nlohmann::json::parse(json);
        if (!root.is_object() || !root.contains("sprites") || !root.at("sprites").is_array())
            throw Error("an atlas is an object with a list \"sprites\"");
        if (root.contains("materialPath")) atlas->materialPath = root.at("materialPath").get<std::string>();
        if (root.contains("pixelSize")) atlas->pixelSize = root.at("pixelSize").get<float>();
        for (const nlohmann::json& entry : root.at("sprites")) {
            WidgetSpriteData sprite;
            sprite.name = entry.at("name").get<std::string>();
            sprite.x = entry.at("x").get<int>(), sprite.y = entry.at("y").get<int>();
            sprite.width = entry.at("width").get<int>(), sprite.height = entry.at("height").get<int>();
            if (sprite.width < 0 || sprite.height < 0) throw Error("sprite {} has a negative size", sprite.name);
            ReadSides(entry, "border", sprite.borderLeft, sprite.borderBottom, sprite.borderRight, sprite.borderTop);
            ReadSides(entry, "padding", sprite.paddingLeft, sprite.paddingBottom, sprite.paddingRight,
                      sprite.paddingTop);
            atlas->_sprites.push_back(std::move(sprite));
        }
    } catch (const nlohmann::json::exception& error) {
        // Both handlers rethrow with the atlas name in front, so a failure tells which atlas is
        // malformed. The half-filled atlas is not returned.
        throw Error("atlas {}: {}", name, error.what());
    } catch (const Error& error) {
        throw Error("atlas {}: {}", name, error.what());
    }
    // Without a material path there is nothing to request, so the material is built here from the
    // given texture. Otherwise it stays empty until spriteMaterial asks for it.
    if (atlas->materialPath.empty()) {
        auto material = MakeRef<Material>(WidgetShaders::Resolve(nullptr));
        material->name = name;
        material->SetMainTexture(atlas->_texture.get());
        atlas->_material = material;
        atlas->_premultiplied = 0;
    }
    return atlas;
}

std::map<std::string, Ref<WidgetAtlas>>& WidgetAtlas::atlasLoadCompleteMap() {
    static std::map<std::string, Ref<WidgetAtlas>> map;
    return map;
}

Texture* WidgetAtlas::texture() const {
    if (replacement) return replacement->texture();
    // The material's own texture takes precedence over the one given to Parse, which serves until
    // a material with a texture is there.
    if (_material && _material->mainTexture()) return _material->mainTexture();
    return _texture.get();
}

Material* WidgetAtlas::spriteMaterial() {
    if (replacement) return replacement->spriteMaterial();
    // `_requested` keeps repeated calls from sending the request again while the answer is
    // pending; until then the result is null.
    if (!_material && !materialPath.empty() && !_requested) {
        _requested = true;
        if (_useMaterialPath.empty()) _useMaterialPath = materialPath;
        if (materialRequester) materialRequester(*this, materialPath, _useMaterialPath);
    }
    return _material.get();
}

bool WidgetAtlas::CheckMaterial() const {
    if (_material) return true;
    return replacement && replacement->CheckMaterial();
}

void WidgetAtlas::SetSpriteMaterial(Material* material) {
    if (replacement) {
        replacement->SetSpriteMaterial(material);
    } else {
        _material = material;
        _premultiplied = material ? 0 : -1;
    }
    RefreshMaterial();
}

void WidgetAtlas::LoadMaterialCallBack(Material* material, const std::string& variant) {
    // If "b" became the wanted variant while "a" was loading, the answer for "a" is not stored.
    if (variant != _useMaterialPath) {
        // An answer for a variant no longer wanted: ask again for the wanted one.
        if (materialRequester) materialRequester(*this, materialPath, _useMaterialPath);
        return;
    }
    showMaterialPath = variant;
    SetSpriteMaterial(material);
}

void WidgetAtlas::RefreshMaterial() {
    auto& map = atlasLoadCompleteMap();
    // The first atlas noted for a path stays until RefreshLoaded, and the map's reference keeps it
    // alive meanwhile.
    if (!map.contains(materialPath)) map.emplace(materialPath, Ref<WidgetAtlas>(this));
}

void WidgetAtlas::MarkAsChangedByUI() {
    if (replacement) replacement->MarkAsChangedByUI();
    std::set<WidgetPanel*> panels;
    for (WidgetSprite* sprite : WidgetSprite::live()) {
        WidgetAtlas* own = sprite->atlas();
        // Matches sprites that use this atlas directly, or one whose immediate `replacement` it
        // is.
        if (own != this && !(own && own->replacement.get() == this)) continue;
        sprite->MarkAsChanged();
        if (sprite->panel()) panels.insert(sprite->panel());
    }
    // Panels are gathered in a set, so one with many matching sprites is rebuilt once.
    for (WidgetPanel* panel : panels) panel->RebuildAllDrawCalls();
}

void WidgetAtlas::RefreshLoaded() {
    // The entries move into a local map first, so atlases noted during the rebuild go into the
    // shared map without disturbing this loop.
    auto loaded = std::move(atlasLoadCompleteMap());
    atlasLoadCompleteMap().clear();
    for (auto& [path, atlas] : loaded) atlas->MarkAsChangedByUI();
}

// Returns -2 when no expected size is set, -1 for a null or large enough texture, and 0 when
// either side is too small: 512x1024 against an expected 1024x1024 gives 0.
int WidgetAtlas::CheckTextureLowScale(Texture* texture) const {
    if (materialTextureWidth == 0 || materialTextureHeight == 0) return -2;
    if (!texture || (texture->width() >= materialTextureWidth && texture->height() >= materialTextureHeight)) return -1;
    return 0;
}

// The search is linear and the first of several equal names wins. The pointer refers into the
// atlas's own list, so it must not outlive the atlas or a change to that list.
const WidgetSpriteData* WidgetAtlas::GetSprite(std::string_view spriteName) const {
    if (replacement) return replacement->GetSprite(spriteName);
    for (const WidgetSpriteData& sprite : _sprites)
        if (sprite.name == spriteName) return &sprite;
    return nullptr;
}

std::vector<std::string> WidgetAtlas::GetListOfSprites() const {
    std::vector<std::string> names;
    for (const WidgetSpriteData& sprite : _sprites) names.push_back(sprite.name);
    return names;
}
