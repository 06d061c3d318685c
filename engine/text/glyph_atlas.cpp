/*
 * Draws glyphs with FreeType and packs their bitmaps into pages, keeping each result in a map
 * until the next clear. A lookup goes through `Acquire`, which tries the recent ASCII table, then
 * the map, and lastly `Draw`, which asks `Place` for room. At the page limit `Place` clears the
 * atlas in the middle of that chain, so `ClearNow` merely raises `_rebuildPending`, and the public
 * methods call `NotifyRebuild` once the lookup is over. `_generation` counts the clears and tells
 * outdated pointers from current ones.
 */
#include "engine/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/text/decoded_text.h"

namespace Engine {
namespace {

// The slant of synthetic italics: x moves by this much per unit of height (about 12 degrees), in 16.16.
constexpr FT_Fixed italicShear = 0x3800;
// Synthetic bold widens strokes by this fraction of the em, as FreeType's own emboldening does.
constexpr int boldDivisor = 24;
// Callbacks that keep clearing the atlas are heard this many times, then left.
constexpr int maxRebuildRounds = 3;

// The two control ranges, 0 to 0x1F and 0x7F to 0x9F. The no-break space, 0xA0, lies just outside
// and is looked up in the font.
bool IsControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character < 0xA0); }

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>()(key.font);
    hash = hash * 31 + key.character;
    hash = hash * 31 + static_cast<std::size_t>(key.pixelSize);
    // The style is 0 to 3, so multiplying by 4 leaves it two bits of its own.
    return hash * 4 + static_cast<std::size_t>(key.style);
}

GlyphAtlas::GlyphAtlas(AtlasSettings settings) : _settings(settings) {
    if (settings.pageWidth < 16 || settings.pageHeight < 16 || settings.pageWidth > 8192 || settings.pageHeight > 8192)
        throw Error("atlas pages must be 16 to 8192 pixels a side, not {} x {}", settings.pageWidth,
                    settings.pageHeight);
    if (settings.padding < 0 || settings.padding > 16)
        throw Error("atlas padding must be 0 to 16, not {}", settings.padding);
    if (settings.spread < 2 || settings.spread > 32)
        throw Error("a distance spread must be 2 to 32, not {}", settings.spread);
    if (settings.maxPages < 0) throw Error("an atlas page limit cannot be negative");
}

GlyphAtlas::~GlyphAtlas() = default;

Glyph GlyphAtlas::GetGlyph(const Font& font, char32_t character, int pixelSize, FontStyle style) {
    bool added = false;
    // Copied out of the map, because a callback run below may clear the entry the reference points
    // to.
    Glyph glyph = Acquire(font, character, pixelSize, style, added);
    if (_rebuildPending) NotifyRebuild();
    return glyph;
}

GlyphAtlas::Advance GlyphAtlas::GetAdvance(const Font& font, char32_t character, int pixelSize, FontStyle style) {
    bool added = false;
    const Glyph& glyph = Acquire(font, character, pixelSize, style, added);
    const Advance advance{glyph.advance, glyph.font, glyph.glyphIndex};
    if (_rebuildPending) NotifyRebuild();  // The glyph may be gone after this.
    return advance;
}

bool GlyphAtlas::RequestCharacters(const Font& font, std::string_view text, int pixelSize, FontStyle style) {
    int generation = _generation;
    bool changed = false;
    // A clear in the middle drops what this text already had drawn: go over it once more.
    for (int pass = 0; pass < 2; ++pass) {
        char32_t character = 0;
        for (std::size_t at = 0; NextCharacter(text, at, character);)
            Acquire(font, character, pixelSize, style, changed);
        // An unchanged generation means that nothing was dropped during this pass. Otherwise the
        // second pass draws again what the clear removed; ending there bounds the work for a text
        // that keeps forcing clears.
        if (_generation == generation) break;
        generation = _generation;
        changed = true;
    }
    NotifyRebuild();
    return changed;
}

const Glyph& GlyphAtlas::Acquire(const Font& font, char32_t character, int pixelSize, FontStyle style, bool& added) {
    if (pixelSize < 1 || pixelSize > maxPixelSize)
        throw Error("glyphs are drawn at 1 to {} pixels, not {}", maxPixelSize, pixelSize);
    const bool ascii = character < _recent.glyphs.size();
    // The generation is part of the match, so pointers into a map that has since been cleared are
    // never followed.
    const bool recent = _recent.font == &font && _recent.pixelSize == pixelSize && _recent.style == style &&
                        _recent.generation == _generation;
    if (ascii && recent && _recent.glyphs[character].era == _recent.era) return *_recent.glyphs[character].glyph;
    if (ascii && !recent) {
        _recent.font = &font, _recent.pixelSize = pixelSize, _recent.style = style, _recent.generation = _generation;
        // A new era outdates all 128 entries at once, without writing to them.
        ++_recent.era;
    }
    Key key{&font, character, pixelSize, style};
    if (auto found = _glyphs.find(key); found != _glyphs.end()) {
        // Rehashing an unordered_map does not move its elements, so this pointer holds until the
        // entry is erased.
        if (ascii) _recent.glyphs[character] = {&found->second, _recent.era};
        return found->second;
    }
    // Drawing comes before both the font list and the map are touched: it may clear them, and what
    // was stored earlier would be lost.
    Glyph glyph = Draw(font, character, pixelSize, style);
    // Keys compare fonts by address, so a font must outlive its keys or a new one at the same
    // address would match them. The face that drew the glyph is kept too, since `Glyph::font`
    // points to it; for controls that is null.
    for (const Font* used : {&font, glyph.font}) {
        if (used && std::ranges::none_of(_fonts, [used](const Ref<Font>& kept) { return kept.get() == used; }))
            _fonts.emplace_back(const_cast<Font*>(used));
    }
    added = true;
    return _glyphs.emplace(key, glyph).first->second;
}

Glyph GlyphAtlas::Draw(const Font& font, char32_t character, int pixelSize, FontStyle style) {
    Glyph glyph;
    glyph.character = character;
    if (IsControl(character)) {
        glyph.found = true;  // Line breaks and other controls take no room.
        return glyph;
    }
    Font::Resolved resolved = font.Resolve(character, style);
    glyph.font = resolved.font;
    glyph.glyphIndex = resolved.glyph;
    glyph.found = resolved.found;

    bool distance = _settings.rendering == GlyphRendering::DistanceField;
    resolved.font->UseSize(pixelSize);
    FT_Face face = resolved.font->face();
    // A 16.16 matrix that leaves y alone and adds 0x3800 / 0x10000, about 0.22, of y to x: a point
    // 100 pixels up moves right by about 22.
    FT_Matrix shear{0x10000, resolved.syntheticItalic ? italicShear : 0, 0, 0x10000};
    FT_Set_Transform(face, &shear, nullptr);
    FT_Int32 flags = FT_LOAD_NO_BITMAP | (distance ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT);
    FT_Error failed = FT_Load_Glyph(face, resolved.glyph, flags);
    // The face is shared, so the transform is taken off before the error check; an early return
    // would otherwise leave the slant on for the next glyph.
    FT_Set_Transform(face, nullptr, nullptr);
    if (failed) {
        Console::LogWarning(fmt::format("the font {} cannot draw the glyph {} (FreeType error {})",
                                        resolved.font->name(), resolved.glyph, failed));
        // `Acquire` stores this glyph without pixels too, so the same request does not warn again
        // until a clear.
        return glyph;
    }
    FT_GlyphSlot slot = face->glyph;
    FT_Pos widening = 0;
    if (resolved.syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The scaled em is in 1/64 pixel. An em of 48 pixels gives 3072 / 24 = 128, so strokes
        // widen by 2 pixels, and the advance below grows by as much.
        widening = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / boldDivisor;
        FT_Outline_Embolden(&slot->outline, widening);
    }
    glyph.advance = static_cast<float>(slot->advance.x + widening) / 64;
    // A space ends here with its advance set and its page still -1.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return glyph;
    // Damaged outlines can reach far out; find that before FreeType allocates the bitmap.
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    // A distance field reaches `spread` pixels beyond the outline on each side, and 2 more allow
    // for rounding to whole pixels: a spread of 8 gives 18.
    FT_Pos margin = distance ? 2 * _settings.spread + 2 : 2;
    FT_Pos boxWidth = (box.xMax - box.xMin) / 64 + margin, boxHeight = (box.yMax - box.yMin) / 64 + margin;
    if (boxWidth > _settings.pageWidth || boxHeight > _settings.pageHeight) {
        Console::LogWarning(fmt::format("the glyph {} of the font {} is too large for the atlas at {} pixels",
                                        resolved.glyph, resolved.font->name(), pixelSize));
        return glyph;
    }

    if (distance) {
        // The spread belongs to the FreeType library, not to this atlas, so it is set before each
        // render in case another atlas chose a different one.
        FT_Int spread = _settings.spread;
        FT_Property_Set(slot->library, "sdf", "spread", &spread);
    }
    if (FT_Render_Glyph(slot, distance ? FT_RENDER_MODE_SDF : FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;

    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.bearingX = static_cast<float>(slot->bitmap_left);
    glyph.bearingY = static_cast<float>(slot->bitmap_top);
    // Placing may clear the atlas, but the bitmap in the slot stays as it is.
    glyph.rect = Place(glyph.width, glyph.height, glyph.page);
    // Looked up only after `Place`, which may add to or clear `_pages` and so move the pages.
    AtlasPage& page = _pages[static_cast<std::size_t>(glyph.page)];
    for (int row = 0; row < glyph.height; ++row) {
        // FreeType lists rows top first; the page lists them bottom first.
        int memoryRow = bitmap.pitch >= 0 ? row : glyph.height - 1 - row;
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(memoryRow) * std::abs(bitmap.pitch);
        // With y = 5 and a height of 10, the top row goes to page row 14 and the last one to row
        // 5.
        int targetRow = glyph.rect.y + glyph.height - 1 - row;
        std::copy_n(source, glyph.width,
                    page.pixels.begin() + static_cast<std::ptrdiff_t>(targetRow) * page.width + glyph.rect.x);
    }
    page.dirty = page.dirty.United(glyph.rect);
    auto width = static_cast<float>(page.width), height = static_cast<float>(page.height);
    glyph.uv = {glyph.rect.x / width, glyph.rect.y / height, glyph.rect.right() / width, glyph.rect.top() / height};
    return glyph;
}

// Padding is reserved in the packer but left out of the returned rectangle. It is capped at the
// page size, so a glyph as wide as the page still fits. Earlier pages are tried first, which goes
// on filling their gaps.
PixelRect GlyphAtlas::Place(int width, int height, int& page) {
    if (width > _settings.pageWidth || height > _settings.pageHeight)
        throw Error("a glyph of {} x {} pixels does not fit an atlas page of {} x {}", width, height,
                    _settings.pageWidth, _settings.pageHeight);
    int paddedWidth = std::min(width + _settings.padding, _settings.pageWidth);
    int paddedHeight = std::min(height + _settings.padding, _settings.pageHeight);
    for (std::size_t i = 0; i < _packers.size(); ++i) {
        if (auto placed = _packers[i].Insert(paddedWidth, paddedHeight)) {
            page = static_cast<int>(i);
            return {placed->x, placed->y, width, height};
        }
    }
    // After this clear the page added below is number 0.
    if (_settings.maxPages > 0 && static_cast<int>(_pages.size()) >= _settings.maxPages) ClearNow();
    AtlasPage& added = _pages.emplace_back();
    added.width = _settings.pageWidth;
    added.height = _settings.pageHeight;
    added.pixels.assign(static_cast<std::size_t>(added.width) * added.height, 0);
    SkylinePacker& packer = _packers.emplace_back(_settings.pageWidth, _settings.pageHeight);
    // The padded size is at least 1 x 1 and no larger than the page, so an empty packer has a
    // place for it.
    std::optional<PixelRect> placed = packer.Insert(paddedWidth, paddedHeight);
    page = static_cast<int>(_pages.size() - 1);
    return {placed->x, placed->y, width, height};
}

void GlyphAtlas::Clear() {
    ClearNow();
    NotifyRebuild();
}

void GlyphAtlas::ClearNow() {
    _glyphs.clear();
    _pages.clear();
    _packers.clear();
    _fonts.clear();
    ++_generation;
    _rebuildPending = true;
}

void GlyphAtlas::NotifyRebuild() {
    // A clear made inside a callback returns here with the flag still raised, and the outer loop
    // then runs another round.
    if (_notifying || !_rebuildPending) return;
    // A callback may drop the last owner of the atlas.
    Ref<GlyphAtlas> keep(refCount() > 0 ? this : nullptr);
    _notifying = true;
    for (int round = 0; _rebuildPending && round < maxRebuildRounds; ++round) {
        _rebuildPending = false;
        // A snapshot, since a callback may add or remove callbacks.
        std::vector<std::pair<int, RebuildCallback>> callbacks = _callbacks;
        for (const auto& [id, callback] : callbacks) {
            // An earlier callback of this round may have removed this one, perhaps along with the
            // object it refers to.
            bool stillThere =
                std::ranges::any_of(_callbacks, [id = id](const auto& entry) { return entry.first == id; });
            if (stillThere) Guarded(callback);
        }
    }
    // Drops a request left over after the last round; otherwise the next lookup would start the
    // rounds again.
    _rebuildPending = false;
    _notifying = false;
}

int GlyphAtlas::AddRebuildCallback(RebuildCallback callback) {
    if (!callback) throw Error("a rebuild callback must be set");
    // Numbers count up from 1 and are not reused after a removal, so an old one cannot remove a
    // newer callback.
    _callbacks.emplace_back(_nextCallback, std::move(callback));
    return _nextCallback++;
}

void GlyphAtlas::RemoveRebuildCallback(int id) {
    std::erase_if(_callbacks, [id](const auto& entry) { return entry.first == id; });
}

void GlyphAtlas::MarkUploaded() {
    for (AtlasPage& page : _pages) page.dirty = {};
}

}  // namespace Engine
