#pragma once
// Territory colours of the world map: each city has a block (a sprite filled with its owner's colour) and a border
// (a mesh whose shader draws the outline in "_BorderColor"). Scripts colour cities through `MechaCityColorTools`.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/color.h"
#include "engine/reflect/dictionary.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

/// The fill of one city's territory: the sprite renderer of its object, whose colour's alpha says how strong.
class MechaCityBlock final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MechaCityBlock>& type);

    static constexpr float halfFill = 0.5f;  ///< The alpha of a plain fill.

    std::int32_t cityId = 0;

    /// Keeps the colour; alpha 0.5 when `fill`, else 0 (unfilled).
    void SetFillState(bool fill);
    /// The colour's red, green and blue; alpha 1 when `useTexture`, else 0.5. An Error without a sprite renderer.
    void SetFillColor(const Engine::Color& fillColor, bool useTexture);

private:
    void OnCreate() override;
    Engine::SpriteRenderer& renderer();

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
};

/// The blocks of a map by city id, taken from `CityBlockObjs` when the group is created; of two blocks with one
/// city id the later wins. Objects without a block are left out.
class MechaCityBlockGroup final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MechaCityBlockGroup>& type);

    std::vector<Engine::Handle<Engine::SceneObject>> CityBlockObjs;

    /// Unfills every block.
    void Reset();
    /// Errors for a city id that has no block.
    void SetBlockFillState(std::int32_t blockId, bool fillState);
    void SetBlockFillColor(std::int32_t blockId, const Engine::Color& fillColor, bool useTexture);

    std::size_t blockCount() const { return _Id2Block.size(); }

private:
    void OnCreate() override;
    MechaCityBlock& Block(std::int32_t cityId) const;

    std::map<std::int32_t, Engine::Handle<MechaCityBlock>> _Id2Block;
};

/// The outline of one city's territory: "_BorderColor" in the property block of its mesh renderer, white at first.
class MechaCityBorder final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MechaCityBorder>& type);

    /// The shader property id of "_BorderColor".
    static std::int32_t BorderColorPropertyId();

    std::int32_t cityId = 0;

    /// All four channels; an Error without a mesh renderer.
    void SetBorderColor(const Engine::Color& borderColor);

private:
    void OnCreate() override;

    Engine::Handle<Engine::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::MaterialPropertyBlock> _mpb;
};

/// The borders of a map by city id, built like the blocks of `MechaCityBlockGroup`.
class MechaCityBorderGroup final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MechaCityBorderGroup>& type);

    std::vector<Engine::Handle<Engine::SceneObject>> CityBorderObjs;

    /// Every border white.
    void Reset();
    /// An Error for a city id that has no border.
    void SetBorderColor(std::int32_t cityId, const Engine::Color& borderColor);

    std::size_t borderCount() const { return _Id2Border.size(); }

private:
    void OnCreate() override;

    std::map<std::int32_t, Engine::Handle<MechaCityBorder>> _Id2Border;
};

/// What scripts call to colour the map. A colour index stands for an owner: indices 0 to 5 give the six palette
/// colours as half-strength fills, and each further round of six gives opaque fills with the palette shifted by one
/// more (6 is palette 1, 11 is palette 0, 12 is palette 2). Borders take the palette colour as it is.
class MechaCityColorTools final {
public:
    static void Reflect(Engine::TypeBuilder<MechaCityColorTools>& type);

    using Palette = Engine::Dictionary<std::int32_t, Engine::Color>;

    /// The palette in HTML colour text, keys 0 to 5.
    static constexpr std::string_view paletteText[] = {"#dbb011", "#dc96ee", "#f88b60",
                                                       "#8dbdee", "#66cb8f", "#b8d926"};

    static inline Engine::Ref<Palette> FillColor;                   ///< Made by `Init`.
    static inline Engine::Handle<Engine::SceneObject> BorderGroup;  ///< Carries the `MechaCityBorderGroup`.
    static inline Engine::Handle<Engine::SceneObject> BlockGroup;   ///< Carries the `MechaCityBlockGroup`.

    /// A new palette; returns twice its size minus two (10).
    static std::int32_t Init();
    /// Unfills every block and whitens every border. Nothing without a block group object; a missing border group
    /// is logged after the blocks were reset.
    static void ResetCity();
    /// A negative index unfills the block and whitens the border. An Error when a group or the city is missing, or
    /// for a non-negative index before `Init`.
    static void SetCityColor(std::int32_t cityId, std::int32_t colorIndex);

    /// "#rrggbb" or "#rrggbbaa" (the hash optional), opaque unless alpha is given; an Error for other text.
    static Engine::Color ParseHtmlColor(std::string_view text);
};

}  // namespace GameFrameWork
