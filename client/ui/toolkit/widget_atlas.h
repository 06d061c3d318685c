#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// One sprite of an atlas, in pixels of the atlas texture with y from the image's top; borders (for slicing) and
/// padding (trimmed transparent edges) are left, bottom, right, top.
struct WidgetSpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    int paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;

    bool hasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }
};

/// Sprites packed into one texture, read from a JSON atlas asset:
///
///     {"sprites": [{"name": "button", "x": 0, "y": 0, "width": 32, "height": 32,
///                   "border": [8, 8, 8, 8], "padding": [0, 0, 0, 0]}],
///      "materialPath": "UI/Atlas/Common_mat"}          (optional: the material loads late)
///
/// An atlas with a material path has no material until one is delivered: the first read of `spriteMaterial`
/// requests it through `materialRequester`, and `LoadMaterialCallBack` takes the answer. Sprites of an atlas
/// without its material draw nothing meanwhile and are refreshed once it comes.
class WidgetAtlas final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<WidgetAtlas>& type);

    /// Reads the JSON text; bad input is an `Error` that names `name`.
    static Engine::Ref<WidgetAtlas> Parse(std::string_view json, Engine::Ref<Engine::Texture> texture,
                                          std::string name = "atlas");

    std::string name;
    /// Texture pixels per widget unit.
    float pixelSize = 1;
    /// Another atlas that stands in for this one.
    Engine::Ref<WidgetAtlas> replacement;

    std::string materialPath;      ///< Asset path of the late material; empty for a material of its own.
    std::string assetsPath;        ///< Asset path of the atlas itself, for dependency counting.
    std::string showMaterialPath;  ///< The variant whose material is shown.
    int materialTextureWidth = 0, materialTextureHeight = 0;  ///< Full size of the texture, for low-scale checks.
    /// Atlases whose material arrived, by material path; the atlas manager's check refreshes and empties it.
    static std::map<std::string, Engine::Ref<WidgetAtlas>>& atlasLoadCompleteMap();
    /// Asks for the material of `path` in variant `variant`; the answer goes to `LoadMaterialCallBack`. Set by the
    /// atlas manager; without one nothing is asked.
    static inline std::function<void(WidgetAtlas& atlas, const std::string& path, const std::string& variant)>
        materialRequester;

    Engine::Texture* texture() const;
    /// The material sprites draw with; the first read of an atlas that waits asks for it.
    Engine::Material* spriteMaterial();
    /// Whether the material (or the replacement's) is here; asks for nothing.
    bool CheckMaterial() const;
    void SetSpriteMaterial(Engine::Material* material);
    /// A requested material arrived for `variant`.
    void LoadMaterialCallBack(Engine::Material* material, const std::string& variant);
    /// Records the atlas as loaded, for the refresh pass.
    void RefreshMaterial();
    /// Refreshes every active sprite of this atlas (and of its replacement) and rebuilds their panels once each.
    void MarkAsChangedByUI();
    bool CheckIsLowScale() {
        CheckMaterial();
        return false;
    }
    /// -2 without the full size, -1 for a missing or full-size texture, 0 for a smaller one.
    int CheckTextureLowScale(Engine::Texture* texture) const;
    /// -1 without material, 0 otherwise.
    int premultipliedAlphaState() const { return _premultiplied; }
    /// The variant wanted now.
    std::string _useMaterialPath;

    const WidgetSpriteData* GetSprite(std::string_view spriteName) const;
    const std::vector<WidgetSpriteData>& spriteList() const { return _sprites; }
    std::vector<std::string> GetListOfSprites() const;
    /// Calls `MarkAsChangedByUI` on every loaded atlas and forgets them: the atlas manager's per-frame check.
    static void RefreshLoaded();

private:
    Engine::Ref<Engine::Texture> _texture;
    Engine::Ref<Engine::Material> _material;
    std::vector<WidgetSpriteData> _sprites;
    int _premultiplied = -1;
    bool _requested = false;
};
