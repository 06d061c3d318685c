/*
 * Checks font lookup, styles, metrics, kerning and loading against real fonts that must be
 * installed on the machine. Most of it turns on Resolve, which takes a character and a style and
 * answers with the face to use, the glyph's index in that face and flags for styles that have to
 * be synthesised. The default system font brings fallbacks and a bold face with it, while a font
 * loaded from a path stands alone, and the tests use one or the other to reach both outcomes.
 * Loading reports failure by throwing Error, whereas a character without a glyph is an ordinary
 * result.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/base/error.h"
#include "engine/text/system_fonts.h"

namespace Engine {
namespace {

constexpr const char* dejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that cannot be opened gives empty bytes rather than an error, so the caller has to check
// the size.
Bytes ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Font, FindsEachScriptInTheFirstFallbackThatHasIt) {
    Ref<Font> latin = SystemFonts::LoadDefault();
    Ref<Font> chinese = SystemFonts::Load("WenQuanYi Micro Hei");
    chinese->AddFallback(Font::Load(dejaVuPath));
    struct Case {
        // Borrowed from the Refs above, which outlive the table.
        Font* font;
        char32_t character;
        const char* family;
    };
    const Case cases[] = {
        {latin.get(), U'H', "DejaVu Sans"},           {latin.get(), U'你', "WenQuanYi Micro Hei"},
        {latin.get(), U'\uFEE3', "DejaVu Sans"},       // Arabic meem, initial form.
        {chinese.get(), U'H', "WenQuanYi Micro Hei"},  // The font's own glyph comes before any fallback.
        {chinese.get(), U'\uFE8E', "DejaVu Sans"},     // Arabic alef, final form.
    };
    for (const Case& c : cases) {
        Font::Resolved resolved = c.font->Resolve(c.character);
        // Printed as a number because C++20 does not let a char32_t be written to a narrow stream.
        EXPECT_TRUE(resolved.found) << static_cast<int>(c.character);
        EXPECT_EQ(resolved.font->family(), c.family) << static_cast<int>(c.character);
        // Index 0 is the missing-glyph shape in TrueType and OpenType fonts, so a character that
        // was found must have another index.
        EXPECT_NE(resolved.glyph, 0u);
    }
    Font::Resolved missing = latin->Resolve(U'\U0010FFFD');
    EXPECT_FALSE(missing.found);
    // When no face has the character, the answer names the font that was asked, with glyph 0, so a
    // caller still has a face to work with.
    EXPECT_EQ(missing.font, latin.get());
    EXPECT_EQ(missing.glyph, 0u);
}

TEST(Font, StylesUseRealFacesOrSynthesiseThem) {
    Ref<Font> font = SystemFonts::LoadDefault();
    Font::Resolved bold = font->Resolve(U'a', FontStyle::Bold);
    EXPECT_EQ(bold.font->styleName(), "Bold");
    EXPECT_FALSE(bold.syntheticBold);
    Ref<Font> plain = Font::Load(dejaVuPath);
    Font::Resolved made = plain->Resolve(U'a', FontStyle::BoldAndItalic);
    // With no style faces to turn to, the font answers with itself and sets a flag for each style
    // asked.
    EXPECT_EQ(made.font, plain.get());
    EXPECT_TRUE(made.syntheticBold && made.syntheticItalic);
    // The Chinese fallback has no bold face of its own.
    Font::Resolved chinese = font->Resolve(U'好', FontStyle::Bold);
    EXPECT_EQ(chinese.font->family(), "WenQuanYi Micro Hei");
    // The flag depends on the face that supplies the character. The same font needed no synthetic
    // bold for "a" above.
    EXPECT_TRUE(chinese.syntheticBold);
}

TEST(Font, MetricsScaleWithThePixelSize) {
    Ref<Font> font = Font::Load(dejaVuPath);
    EXPECT_EQ(font->family(), "DejaVu Sans");
    EXPECT_EQ(font->styleName(), "Book");
    EXPECT_EQ(font->name(), "DejaVuSans");
    EXPECT_EQ(font->unitsPerEm(), 2048);
    FontMetrics small = font->Metrics(16), large = font->Metrics(32);
    for (const FontMetrics& metrics : {small, large}) {
        EXPECT_GT(metrics.ascender, 0);
        EXPECT_LT(metrics.descender, 0);
        // The descender is negative, so the subtraction adds the two extents. One pixel is left
        // for rounding.
        EXPECT_GE(metrics.lineHeight, metrics.ascender - metrics.descender - 1);
    }
    // Rounding at the small size is doubled along with the value, hence the tolerance of 2.
    EXPECT_NEAR(large.lineHeight, 2 * small.lineHeight, 2);
    EXPECT_NEAR(large.ascender, 2 * small.ascender, 2);
}

TEST(Font, KernsPairsWhenTheFaceHasKerning) {
    Ref<Font> font = Font::Load(dejaVuPath);
    // Fatal, because the pairs below mean nothing for a face without kerning.
    ASSERT_TRUE(font->hasKerning());
    EXPECT_LT(font->Kerning(U'A', U'V', 32), 0);
    EXPECT_EQ(font->Kerning(U'H', U'H', 32), 0);
    // A character that the face lacks kerns by 0 instead of failing.
    EXPECT_EQ(font->Kerning(U'A', U'\U0010FFFD', 32), 0);
}

TEST(Font, DamagedOrTruncatedDataIsAnError) {
    Bytes whole = ReadFile(dejaVuPath);
    // Fatal, because the slices below would run outside a file that is missing or short.
    ASSERT_GT(whole.size(), 100000u);
    Bytes garbage(4096);
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
    Bytes scrambledDirectory = whole;
    // The first 12 bytes are the header of the font file and stay whole, so the file still passes
    // for TrueType; the damage falls on the table records of 16 bytes that follow.
    for (std::size_t i = 12; i < 200; ++i) scrambledDirectory[i] ^= 0x5A;
    const std::vector<Bytes> cases = {
        {},
        Bytes(whole.begin(), whole.begin() + 12),
        Bytes(whole.begin(), whole.begin() + 1000),
        Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
        Bytes(whole.begin(), whole.end() - 1000),
        garbage,
        scrambledDirectory,
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_THROW(Font::FromBytes(cases[i]), Error) << "case " << i;
    // The file holds a single face, so face 3 does not exist.
    EXPECT_THROW(Font::FromBytes(whole, 3), Error);
    EXPECT_THROW(Font::Load("/nonexistent/font.ttf"), Error);
    // The same bytes undamaged do load, which ties the errors above to the damage.
    EXPECT_NO_THROW(Font::FromBytes(whole));
}

TEST(Font, SystemFontsFindOnlyInstalledFamilies) {
    EXPECT_FALSE(SystemFonts::Find("DejaVu Sans").empty());
    FontFile chinese = SystemFonts::Find("WenQuanYi Micro Hei");
    ASSERT_FALSE(chinese.empty());
    // One font file can hold several faces, so the path has to travel together with the face
    // index.
    EXPECT_EQ(Font::Load(chinese.path, chinese.face)->family(), "WenQuanYi Micro Hei");
    // Find reports an unknown family with an empty result, while Load throws for the same name.
    EXPECT_TRUE(SystemFonts::Find("No Such Family Anywhere").empty());
    EXPECT_THROW(SystemFonts::Load("No Such Family Anywhere"), Error);
}

}  // namespace
}  // namespace Engine
