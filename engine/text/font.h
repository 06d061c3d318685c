#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/text/font_style.h"

struct FT_FaceRec_;

namespace Engine {

/// Vertical measures of a font at one pixel size, in pixels. The descender is below the baseline, so negative.
struct FontMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;  ///< Baseline to baseline.
};

/// One face of a TrueType or OpenType font (or of a collection), with the fonts that stand in for it.
///
/// A character the face lacks is taken from the first fallback that has it; a style the text asks for is drawn with
/// the real face given for it, or else made from this one (emboldened outlines, a sheared slant). Fonts and the atlases
/// that draw them belong to the main thread: a face's size and glyph slot, and FreeType's settings, are shared state.
class Font final : public Object {
public:
    /// Where a character of a text is found: the face that has it, the glyph in that face and what the atlas must
    /// make up for a style the face lacks. Without any face that has it, the notdef glyph of the font asked.
    struct Resolved {
        const Font* font = nullptr;
        std::uint32_t glyph = 0;
        bool syntheticBold = false;
        bool syntheticItalic = false;
        bool found = false;
    };

    /// Reads a font file. A missing, unreadable, damaged or truncated file is an `Error`.
    static Ref<Font> Load(const std::filesystem::path& path, int faceIndex = 0);
    /// A font from the bytes of a file; `name` stands for the file name. Bad data is an `Error`.
    static Ref<Font> FromBytes(Bytes bytes, int faceIndex = 0, std::string name = "font");

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The file's name without its folder and extension, or the name given to `FromBytes`.
    const std::string& name() const { return _name; }
    const std::string& family() const { return _family; }
    const std::string& styleName() const { return _styleName; }
    int unitsPerEm() const;

    /// Ascender, descender and line height at `pixelSize` (pixels per em).
    FontMetrics Metrics(int pixelSize) const;

    /// Whether the face has a kerning table.
    bool hasKerning() const;
    /// The horizontal kerning between two characters of this face at `pixelSize`, in pixels; 0 without kerning.
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    /// The same between two glyphs of this face.
    float GlyphKerning(std::uint32_t left, std::uint32_t right, int pixelSize) const;

    /// Fonts tried in order for characters this one lacks; each fallback's own fallbacks come right after it.
    void AddFallback(Ref<Font> fallback);
    std::span<const Ref<Font>> fallbacks() const { return _fallbacks; }

    /// The real face of a style (bold, italic, or both). None removes it; the normal style is this font itself.
    void SetStyleFace(FontStyle style, Ref<Font> face);

    /// Finds the face and glyph that draw `character` in `style`.
    Resolved Resolve(char32_t character, FontStyle style = FontStyle::Normal) const;

    /// The FreeType face, sized by the last `UseSize`. For the glyph atlas.
    FT_FaceRec_* face() const { return _face; }
    /// Sets the face's current pixel size.
    void UseSize(int pixelSize) const;

private:
    Font() = default;

    Resolved ResolveAt(char32_t character, FontStyle style, int depth) const;

    std::shared_ptr<void> _library;  // Keeps FreeType alive as long as any face.
    Bytes _bytes;                    // FreeType reads the face from here while it lives.
    FT_FaceRec_* _face = nullptr;
    std::string _name, _family, _styleName;
    std::vector<Ref<Font>> _fallbacks;
    std::array<Ref<Font>, 3> _styleFaces;  // Bold, italic, bold and italic.
    mutable int _currentSize = 0;
    mutable std::unordered_map<std::uint64_t, float> _kerning;  // By size and glyph pair; FreeType's look-up is slow.
    // Pairs looked up lately, one per slot, before the map: a measured line asks the same few again and again.
    struct RecentPair {
        std::uint64_t key = ~std::uint64_t{0};  // No pair has this key: glyph indices are below 2^16.
        float kerning = 0;
    };
    static constexpr std::size_t recentPairCount = 256;
    mutable std::array<RecentPair, recentPairCount> _recentPairs;
};

}  // namespace Engine
