#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/object.h"
#include "engine/text/font.h"
#include "engine/text/skyline_packer.h"

namespace Engine {

/// What the atlas stores per pixel.
enum class GlyphRendering {
    Coverage,       ///< How much of the pixel the glyph covers, 0 to 255.
    DistanceField,  ///< Signed distance to the outline: 128 on it, more inside, `spread` pixels to 0 or 255.
};

struct AtlasSettings {
    int pageWidth = 1024;
    int pageHeight = 1024;
    int padding = 1;  ///< Empty pixels kept between glyphs, so filtering does not bleed.
    GlyphRendering rendering = GlyphRendering::Coverage;
    int spread = 8;    ///< Distance fields: the distance in pixels that the value range spans each side, 2 to 32.
    int maxPages = 0;  ///< When this many pages are full, the atlas clears itself; 0 for no limit.
};

/// One page of an atlas: 8-bit values, one per pixel, rows from the bottom (row 0 is v = 0), ready to upload as an
/// alpha texture.
struct AtlasPage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    PixelRect dirty;  ///< What changed since the renderer last took the page; empty when nothing did.

    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// Texture coordinates of a glyph in its page; v0 is the glyph's bottom edge.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// A glyph as drawn in an atlas, in pixels at the size it was asked for. Its quad spans, from the pen on the
/// baseline, x from `bearingX` to `bearingX + width` and y from `bearingY - height` to `bearingY` (y up).
struct Glyph {
    char32_t character = 0;
    float advance = 0;  ///< How far the pen moves on.
    float bearingX = 0;
    float bearingY = 0;  ///< Top of the bitmap above the baseline.
    int width = 0, height = 0;
    int page = -1;  ///< -1 for a glyph with no pixels, such as a space.
    PixelRect rect;
    UvRect uv;
    const Font* font = nullptr;  ///< The face it came from, perhaps a fallback; for kerning.
    std::uint32_t glyphIndex = 0;
    bool found = false;  ///< False when no font has the character and the notdef glyph stands in.
};

/// Glyphs drawn on first request per font, character, pixel size and style, packed into pages that grow in number as
/// they fill. Glyphs stay where they are until the atlas is cleared; then whoever built meshes from it hears the
/// rebuild callbacks and asks again. A glyph is found through the font's fallbacks and style faces when it is first
/// drawn: set those up before drawing, or clear the atlas after changing them.
class GlyphAtlas final : public RefCounted {
public:
    using RebuildCallback = std::function<void()>;

    explicit GlyphAtlas(AtlasSettings settings = {});
    ~GlyphAtlas() override;

    /// The glyph of `character`, drawn now when it is new. Fonts asked for are kept alive by the atlas.
    Glyph GetGlyph(const Font& font, char32_t character, int pixelSize, FontStyle style = FontStyle::Normal);

    /// What measuring needs of a glyph, as `GetGlyph` finds or draws it, without copying the rest.
    struct Advance {
        float advance = 0;
        const Font* font = nullptr;  ///< For kerning.
        std::uint32_t glyphIndex = 0;
    };
    Advance GetAdvance(const Font& font, char32_t character, int pixelSize, FontStyle style = FontStyle::Normal);

    /// Draws every character of a UTF-8 text that is not in the atlas yet. True when the atlas changed: glyphs
    /// were added or the atlas was cleared to make room, so meshes built from it must be built again.
    bool RequestCharacters(const Font& font, std::string_view text, int pixelSize, FontStyle style = FontStyle::Normal);

    /// Drops every glyph and page, then calls the rebuild callbacks.
    void Clear();

    /// Callbacks run after every clear, also one that the atlas makes to free room. They may ask for glyphs again.
    /// Each is an error boundary. The result identifies the callback for `RemoveRebuildCallback`.
    int AddRebuildCallback(RebuildCallback callback);
    void RemoveRebuildCallback(int id);

    const AtlasSettings& settings() const { return _settings; }
    const std::vector<AtlasPage>& pages() const { return _pages; }
    int glyphCount() const { return static_cast<int>(_glyphs.size()); }
    /// Counts clears, so that holders of glyphs can tell whether theirs are still valid.
    int generation() const { return _generation; }

    /// Empties the dirty rectangles once the renderer has copied the pages.
    void MarkUploaded();

    /// The largest pixel size the atlas draws.
    static constexpr int maxPixelSize = 512;

private:
    struct Key {
        const Font* font;
        char32_t character;
        int pixelSize;
        FontStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    const Glyph& Acquire(const Font& font, char32_t character, int pixelSize, FontStyle style, bool& added);
    Glyph Draw(const Font& font, char32_t character, int pixelSize, FontStyle style);
    PixelRect Place(int width, int height, int& page);
    void ClearNow();
    void NotifyRebuild();

    // The ASCII glyphs of the last font, size and style looked up, at hand without hashing: labels measure and lay
    // out runs of one font. They point into `_glyphs`, whose entries stay put until a clear, which `generation` tells.
    // An entry counts only when it was kept under the current `era`, so switching fonts costs nothing.
    struct RecentAscii {
        struct Entry {
            const Glyph* glyph = nullptr;
            std::uint64_t era = 0;
        };
        const Font* font = nullptr;
        int pixelSize = 0;
        FontStyle style{};
        int generation = -1;
        std::uint64_t era = 1;  // Entries start in era 0: none counts.
        std::array<Entry, 128> glyphs{};
    };

    AtlasSettings _settings;
    RecentAscii _recent;
    std::vector<AtlasPage> _pages;
    std::vector<SkylinePacker> _packers;
    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    std::vector<Ref<Font>> _fonts;  // Every font a key points to.
    std::vector<std::pair<int, RebuildCallback>> _callbacks;
    int _nextCallback = 1;
    int _generation = 0;
    bool _rebuildPending = false;
    bool _notifying = false;
};

}  // namespace Engine
