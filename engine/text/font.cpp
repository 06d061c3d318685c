/*
 * Opens font files through FreeType, checks that they are usable, and answers questions about
 * metrics, kerning and which face has a character. A Font owns its bytes, its face and a share of
 * the FreeType library, and the face depends on the other two. The face has one current pixel
 * size, so methods that read sized values go through UseSize first. Resolve picks a styled face,
 * the regular face or a fallback, and reports which styles must still be synthesised.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/base/error.h"

namespace Engine {
namespace {

// How deep fallbacks of fallbacks are followed; a longer chain is taken to be a loop.
constexpr int maxFallbackDepth = 8;
// Kerning pairs remembered per face before the memory starts over.
constexpr std::size_t maxKerningPairs = 1 << 16;

std::shared_ptr<void> SharedLibrary() {
    static std::mutex mutex;
    // A weak pointer lets the library close with its last font and start again for the next; the
    // lock keeps two threads from both starting it.
    static std::weak_ptr<void> shared;
    std::lock_guard lock(mutex);
    if (auto library = shared.lock()) return library;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw Error("the font library could not start");
    std::shared_ptr<void> owner(library, [](void* handle) { FT_Done_FreeType(static_cast<FT_Library>(handle)); });
    shared = owner;
    return owner;
}

std::uint32_t ReadU32(ByteView bytes, std::size_t at) {
    // Reading past the end gives 0, so callers needn't check first. The bytes are big-endian: 0,
    // 1, 0, 0 reads as 65536.
    if (at + 4 > bytes.size()) return 0;
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// FreeType opens a font whose file was cut short and quietly leaves out the tables it lost. Whether every table
// that the face's directory lists lies inside the data.
bool TablesComplete(ByteView bytes, int faceIndex) {
    constexpr std::uint32_t collectionTag = 0x74746366;  // "ttcf"
    constexpr std::size_t headerSize = 12, recordSize = 16;
    std::size_t directory = 0;
    // In a collection, 4-byte directory offsets follow a 12-byte header, so face 2 has its offset
    // at byte 20. A single font has its directory at 0.
    if (ReadU32(bytes, 0) == collectionTag) directory = ReadU32(bytes, 12 + 4 * static_cast<std::size_t>(faceIndex));
    if (directory + headerSize > bytes.size()) return false;
    std::size_t tables = bytes[directory + 4] << 8 | bytes[directory + 5];
    if (directory + headerSize + tables * recordSize > bytes.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t record = directory + headerSize + i * recordSize;
        // The sum is taken in 64 bits; in 32 bits a large offset plus its length could wrap to a
        // small number and pass the check.
        std::uint64_t offset = ReadU32(bytes, record + 8), length = ReadU32(bytes, record + 12);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}

// Index into _styleFaces, or -1 for the normal style, which has no slot.
int StyleSlot(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return 0;
        case FontStyle::Italic:
            return 1;
        case FontStyle::BoldAndItalic:
            return 2;
        case FontStyle::Normal:
            break;
    }
    return -1;
}

}  // namespace

Ref<Font> Font::Load(const std::filesystem::path& path, int faceIndex) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Error("cannot open the font file {}", path.string());
    Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw Error("cannot read the font file {}", path.string());
    return FromBytes(std::move(bytes), faceIndex, path.stem().string());
}

Ref<Font> Font::FromBytes(Bytes bytes, int faceIndex, std::string name) {
    if (faceIndex < 0) throw Error("the font {} has no face {}", name, faceIndex);
    Ref<Font> font(new Font());
    font->_library = SharedLibrary();
    // FreeType reads from this memory for as long as the face is open and makes no copy, so the
    // bytes are moved into the font before the face is opened.
    font->_bytes = std::move(bytes);
    font->_name = std::move(name);
    FT_Face face = nullptr;
    FT_Error failed = FT_New_Memory_Face(static_cast<FT_Library>(font->_library.get()), font->_bytes.data(),
                                         static_cast<FT_Long>(font->_bytes.size()), faceIndex, &face);
    if (failed) throw Error("the font {} is damaged or not a font (FreeType error {})", font->_name, failed);
    // Stored before the checks below, so that a throw from them closes the face through the
    // destructor.
    font->_face = face;
    // Only outline fonts with Unicode character maps can be sized freely and looked up by character.
    if (FT_IS_SFNT(face) && !TablesComplete(font->_bytes, faceIndex))
        throw Error("the font {} is truncated: some of its tables are missing", font->_name);
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || face->num_glyphs <= 0)
        throw Error("the font {} has no usable outlines", font->_name);
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        throw Error("the font {} has no Unicode character map", font->_name);
    // A truncated file can open but lose the glyphs it cut off: check that a glyph loads at all.
    if (FT_Set_Pixel_Sizes(face, 0, 16) != 0 || FT_Load_Glyph(face, 0, FT_LOAD_NO_BITMAP) != 0 ||
        (face->num_glyphs > 1 && FT_Load_Glyph(face, static_cast<FT_UInt>(face->num_glyphs - 1), FT_LOAD_NO_BITMAP)))
        throw Error("the font {} is damaged: its glyphs do not load", font->_name);
    // The check above has set the face to 16 pixels; recording it keeps UseSize in step.
    font->_currentSize = 16;
    font->_family = face->family_name ? face->family_name : "";
    font->_styleName = face->style_name ? face->style_name : "";
    return font;
}

Font::~Font() {
    // The destructor's body runs before the members are released, so the face closes while its
    // bytes and library still exist.
    if (_face) FT_Done_Face(_face);
}

int Font::unitsPerEm() const { return _face->units_per_EM; }

void Font::UseSize(int pixelSize) const {
    if (pixelSize < 1) throw Error("a font size must be at least 1 pixel, not {}", pixelSize);
    if (pixelSize == _currentSize) return;
    if (FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw Error("the font {} cannot be drawn at {} pixels", _name, pixelSize);
    // Recorded only after FreeType accepts the size, so a refused size isn't taken for the current
    // one.
    _currentSize = pixelSize;
}

FontMetrics Font::Metrics(int pixelSize) const {
    UseSize(pixelSize);
    const FT_Size_Metrics& metrics = _face->size->metrics;
    // FreeType gives these in 64ths of a pixel: 1216 becomes 19.
    return {static_cast<float>(metrics.ascender) / 64, static_cast<float>(metrics.descender) / 64,
            static_cast<float>(metrics.height) / 64};
}

bool Font::hasKerning() const { return FT_HAS_KERNING(_face); }

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    return GlyphKerning(FT_Get_Char_Index(_face, left), FT_Get_Char_Index(_face, right), pixelSize);
}

float Font::GlyphKerning(std::uint32_t left, std::uint32_t right, int pixelSize) const {
    // Glyph 0 means the character is missing. The key below gives each glyph 16 bits, so larger
    // indices would run into each other and get no kerning.
    if (!FT_HAS_KERNING(_face) || left == 0 || right == 0 || left > 0xFFFF || right > 0xFFFF) return 0;
    // Size 16 with glyphs 3 and 5 gives 16 in the upper half and 3 * 65536 + 5 = 196613 in the
    // lower.
    std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32 | left << 16 | right;
    // A small table in front of the map, where pairs sharing a place overwrite each other.
    // Comparing the whole key keeps one pair from getting another's kerning.
    RecentPair& recent = _recentPairs[(left * 31 + right) % recentPairCount];
    if (recent.key == key) return recent.kerning;
    if (auto found = _kerning.find(key); found != _kerning.end()) {
        recent = {key, found->second};
        return found->second;
    }
    UseSize(pixelSize);
    FT_Vector delta{};
    float kerning =
        FT_Get_Kerning(_face, left, right, FT_KERNING_DEFAULT, &delta) == 0 ? static_cast<float>(delta.x) / 64 : 0;
    // Entries in _recentPairs hold their own copies of the values, so they stay right after the
    // map is cleared.
    if (_kerning.size() >= maxKerningPairs) _kerning.clear();
    _kerning.emplace(key, kerning);
    recent = {key, kerning};
    return kerning;
}

void Font::AddFallback(Ref<Font> fallback) {
    if (!fallback) throw Error("a fallback font must be set");
    // Only a direct loop is refused here; longer ones, such as two fonts falling back to each
    // other, are ended by the depth limit in ResolveAt.
    if (fallback.get() == this) throw Error("the font {} cannot be its own fallback", _name);
    _fallbacks.push_back(std::move(fallback));
}

void Font::SetStyleFace(FontStyle style, Ref<Font> face) {
    int slot = StyleSlot(style);
    if (slot < 0) throw Error("the normal style of a font is the font itself");
    // A font set as its own style face is stored as none, so ResolveAt still reports that style as
    // one to synthesise.
    if (face.get() == this) face = nullptr;
    _styleFaces[slot] = std::move(face);
}

Font::Resolved Font::Resolve(char32_t character, FontStyle style) const {
    Resolved resolved = ResolveAt(character, style, 0);
    if (resolved.found) return resolved;
    // Nobody has it: the notdef box of the font asked, in the style asked.
    return {this, 0, IsBold(style), IsItalic(style), false};
}

Font::Resolved Font::ResolveAt(char32_t character, FontStyle style, int depth) const {
    // The closest real face for the style, and what must be synthesised on top of it.
    const Font* face = this;
    bool bold = IsBold(style), italic = IsItalic(style);
    // Without a bold italic face, the bold one is used and the slant synthesised; failing that,
    // the italic one with synthesised weight. Each flag still true marks a style the chosen face
    // lacks.
    if (bold && italic && _styleFaces[2]) {
        face = _styleFaces[2].get();
        bold = italic = false;
    } else if (bold && _styleFaces[0]) {
        face = _styleFaces[0].get();
        bold = false;
    } else if (italic && _styleFaces[1]) {
        face = _styleFaces[1].get();
        italic = false;
    }
    if (std::uint32_t glyph = FT_Get_Char_Index(face->_face, character)) return {face, glyph, bold, italic, true};
    if (face != this) {
        // The styled face lacks it: the regular face may have it, drawn synthetically.
        if (std::uint32_t glyph = FT_Get_Char_Index(_face, character))
            return {this, glyph, IsBold(style), IsItalic(style), true};
    }
    // Tested after this font's own faces, so fonts at depths 0 to 8 are still searched and only
    // their further fallbacks are cut off.
    if (depth >= maxFallbackDepth) return {};
    for (const Ref<Font>& fallback : _fallbacks) {
        // The search goes depth first in the order added: a fallback's own fallbacks come before
        // the next one here. Passing the original style lets each font use its own styled faces.
        Resolved resolved = fallback->ResolveAt(character, style, depth + 1);
        if (resolved.found) return resolved;
    }
    return {};
}

}  // namespace Engine
