/*
 * Colours city territories by driving two renderers per city: a sprite for the fill and a mesh for
 * the outline. The groups index their components by city id on creation, and the static facade
 * finds the groups through their holder objects on each call. Init has to build the palette before
 * a non-negative colour index can be used. Lookups by city throw when nothing is found, while the
 * resets skip components that are gone.
 */
#include "client/scene/props/mecha_city_colors.h"

#include <charconv>

#include "client/core/log/log_manager.h"
#include "engine/base/error.h"
#include "engine/graphics/property_sheet.h"

namespace GameFrameWork {

namespace {

constexpr Engine::Color white{1, 1, 1, 1};

// An id that was never collected and a component destroyed since then end in the same Error, so
// callers get a live reference.
template <class T>
T& Lookup(const std::map<std::int32_t, Engine::Handle<T>>& map, std::int32_t cityId, const char* what) {
    const auto found = map.find(cityId);
    T* item = found == map.end() ? nullptr : found->second.get();
    if (!item) throw Engine::Error("no {} for city {}", what, cityId);
    return *item;
}

template <class T>
void Collect(const std::vector<Engine::Handle<Engine::SceneObject>>& objects,
             std::map<std::int32_t, Engine::Handle<T>>& map) {
    map.clear();
    for (const Engine::Handle<Engine::SceneObject>& entry : objects) {
        Engine::SceneObject* object = entry.get();
        T* item = object ? object->GetComponent<T>() : nullptr;
        // The id is read once, here. Changing a component's cityId afterwards does not move its
        // entry.
        if (item) map[item->cityId] = item;
    }
}

// The component is looked up again on each call, so no pointer to a group is kept between calls.
template <class Group>
Group& GroupOf(const Engine::Handle<Engine::SceneObject>& holder, const char* what) {
    Engine::SceneObject* object = holder.get();
    Group* group = object ? object->GetComponent<Group>() : nullptr;
    if (!group) throw Engine::Error("MechaCityColorTools has no {} group", what);
    return *group;
}

}  // namespace

// Block.

void MechaCityBlock::OnCreate() {
    _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    // Guarded because SetFillState throws without a renderer, and creation should pass quietly in
    // that case.
    if (_spriteRenderer) SetFillState(false);
}

Engine::SpriteRenderer& MechaCityBlock::renderer() {
    // Also for a block whose object was never active, so never created.
    if (!_spriteRenderer) _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    Engine::SpriteRenderer* found = _spriteRenderer.get();
    if (!found) throw Engine::Error("the city block {} has no sprite renderer", cityId);
    return *found;
}

void MechaCityBlock::SetFillState(bool fill) {
    Engine::SpriteRenderer& sprite = renderer();
    Engine::Color color = sprite.color();
    // Red, green and blue stay, so unfilling and filling again brings back the last colour at half
    // strength.
    color.a = fill ? halfFill : 0;
    sprite.SetColor(color);
}

void MechaCityBlock::SetFillColor(const Engine::Color& fillColor, bool useTexture) {
    // The alpha of fillColor is ignored; useTexture alone picks the strength.
    renderer().SetColor({fillColor.r, fillColor.g, fillColor.b, useTexture ? 1 : halfFill});
}

void MechaCityBlockGroup::OnCreate() { Collect(CityBlockObjs, _Id2Block); }

MechaCityBlock& MechaCityBlockGroup::Block(std::int32_t cityId) const { return Lookup(_Id2Block, cityId, "block"); }

void MechaCityBlockGroup::Reset() {
    for (const auto& [_, block] : _Id2Block)
        if (MechaCityBlock* item = block.get()) item->SetFillState(false);
}

void MechaCityBlockGroup::SetBlockFillState(std::int32_t blockId, bool fillState) {
    Block(blockId).SetFillState(fillState);
}

void MechaCityBlockGroup::SetBlockFillColor(std::int32_t blockId, const Engine::Color& fillColor, bool useTexture) {
    Block(blockId).SetFillColor(fillColor, useTexture);
}

// Border.

std::int32_t MechaCityBorder::BorderColorPropertyId() {
    static const std::int32_t id = Engine::PropertyToID("_BorderColor");
    return id;
}

void MechaCityBorder::OnCreate() {
    _meshRenderer = GetComponent<Engine::MeshRenderer>();
    _mpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    if (_meshRenderer) SetBorderColor(white);
}

void MechaCityBorder::SetBorderColor(const Engine::Color& borderColor) {
    if (!_meshRenderer) _meshRenderer = GetComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer* renderer = _meshRenderer.get();
    if (!renderer) throw Engine::Error("the city border {} has no mesh renderer", cityId);
    // Covers a border that is coloured before its OnCreate has run.
    if (!_mpb) _mpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    // Read back first, so that values others put in the renderer's block stay.
    renderer->GetPropertyBlock(*_mpb);
    _mpb->SetColor(BorderColorPropertyId(), borderColor);
    renderer->SetPropertyBlock(*_mpb);
}

void MechaCityBorderGroup::OnCreate() { Collect(CityBorderObjs, _Id2Border); }

void MechaCityBorderGroup::Reset() {
    for (const auto& [_, border] : _Id2Border)
        if (MechaCityBorder* item = border.get()) item->SetBorderColor(white);
}

void MechaCityBorderGroup::SetBorderColor(std::int32_t cityId, const Engine::Color& borderColor) {
    Lookup(_Id2Border, cityId, "border").SetBorderColor(borderColor);
}

// The facade.

Engine::Color MechaCityColorTools::ParseHtmlColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The parse must consume the whole text, which rejects stray characters, and the length test
    // rejects short forms such as "fff". More than eight significant digits overflow 32 bits and
    // fail as well.
    if (error != std::errc() || end != text.data() + text.size() || (text.size() != 6 && text.size() != 8))
        throw Engine::Error("\"{}\" is not an HTML colour", text);
    // Six digits are moved up to make room for an opaque alpha: dbb011 becomes dbb011ff, so red is
    // 0xdb / 255, about 0.86.
    if (text.size() == 6) value = value << 8 | 0xff;
    const auto channel = [value](int shift) { return float((value >> shift) & 0xff) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::int32_t MechaCityColorTools::Init() {
    auto palette = Engine::MakeRef<Palette>();
    for (std::size_t key = 0; key < std::size(paletteText); ++key)
        palette->map.Set(std::int32_t(key), ParseHtmlColor(paletteText[key]));
    FillColor = palette;
    return std::int32_t(palette->map.size()) * 2 - 2;
}

void MechaCityColorTools::ResetCity() {
    if (!BlockGroup) return;
    // A holder that is set but carries no block group still throws here, before any border is
    // touched.
    GroupOf<MechaCityBlockGroup>(BlockGroup, "block").Reset();
    Engine::SceneObject* borders = BorderGroup.get();
    MechaCityBorderGroup* group = borders ? borders->GetComponent<MechaCityBorderGroup>() : nullptr;
    if (group)
        group->Reset();
    else
        LogManager::instance().LogError(Engine::Value("todo: is null object ,just check now"));
}

void MechaCityColorTools::SetCityColor(std::int32_t cityId, std::int32_t colorIndex) {
    // Both groups are resolved before either is changed, so a missing group leaves the map as it
    // was.
    MechaCityBlockGroup& blocks = GroupOf<MechaCityBlockGroup>(BlockGroup, "block");
    MechaCityBorderGroup& borders = GroupOf<MechaCityBorderGroup>(BorderGroup, "border");
    if (colorIndex < 0) {
        blocks.SetBlockFillState(cityId, false);
        borders.SetBorderColor(cityId, white);
        return;
    }
    // Held in 64 bits so that adding the round to a large colorIndex below cannot overflow.
    const std::int64_t count = FillColor ? std::int64_t(FillColor->map.size()) : 0;
    if (count == 0) throw Engine::Error("MechaCityColorTools has no palette: call Init first");
    // Each round of the palette shifts the key by one more.
    const std::int64_t round = colorIndex / count;
    // For six colours, index 17 is in round 2 and gives (17 + 2) % 6 = 1, opaque. Index 36 is in
    // round 6, where the shift has come full circle: 42 % 6 = 0. From index 42 on, the opaque
    // looks of index 6 onward repeat.
    const std::int32_t key = std::int32_t((colorIndex + round) % count);
    // The range comes from the palette's size, so its keys have to run from 0 without gaps; a gap
    // ends in the Error below.
    const Engine::Color* color = FillColor->map.Find(key);
    if (!color) throw Engine::Error("the palette has no colour {}", key);
    blocks.SetBlockFillColor(cityId, *color, round > 0);
    borders.SetBorderColor(cityId, *color);
}

}  // namespace GameFrameWork
