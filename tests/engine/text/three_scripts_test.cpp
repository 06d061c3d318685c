// Draws one line in Latin, Chinese and Arabic through the fallbacks, plainly, from a distance field, bold and italic,
// into build/text/three-scripts.png for a person to look at.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/text/decoded_text.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_layout.h"

namespace Engine {
namespace {

// Arabic as a left-to-right renderer must get it: joined presentation forms, in visual order.
std::string ShapedForDisplay(std::u16string_view logical) {
    // The buffer has room for twice the input; it is cut to the length that ICU reports below.
    std::u16string shaped(logical.size() * 2, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_shapeArabic(logical.data(), static_cast<int32_t>(logical.size()), shaped.data(),
                                   static_cast<int32_t>(shaped.size()),
                                   U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    shaped.resize(static_cast<std::size_t>(length));
    // Turns logical order into visual order. Reversing unit by unit is right only for text that
    // runs wholly from right to left and has one unit to each character, as the Arabic word here
    // does.
    std::reverse(shaped.begin(), shaped.end());
    // A UTF-16 unit never needs more than three bytes in UTF-8, so the buffer cannot be too small.
    std::string utf8(shaped.size() * 3, '\0');
    int32_t bytes = 0;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &bytes, shaped.data(), length, &status);
    utf8.resize(static_cast<std::size_t>(bytes));
    return utf8;
}

// A grey image with one byte a pixel, from 0 for empty to 255 for full ink. The caller has to size
// `ink` to width times height before drawing or counting, as neither method does so.
struct Canvas {
    int width, height;
    std::vector<std::uint8_t> ink;  // Top row first, as image files keep them.

    // Draws `text` with its baseline `baseline` rows from the top. Distance fields are cut at their edge value.
    void Draw(GlyphAtlas& atlas, const Ref<Font>& font, std::string_view text, int size, float x, int baseline,
              FontStyle style = FontStyle::Normal) {
        // The atlas must already be held by a Ref, since another one is made from its address
        // here.
        TextLayout layout(Ref<GlyphAtlas>(&atlas), font, size, style);
        std::vector<float> positions = layout.CharacterPositions(text);
        bool field = atlas.settings().rendering == GlyphRendering::DistanceField;
        for (const DecodedCharacter& character : DecodeUtf8(text)) {
            // A zero character marks the end of the decoded text.
            if (character.value == 0) break;
            Glyph glyph = atlas.GetGlyph(*font, character.value, size, style);
            if (glyph.page < 0) continue;
            // Looked up anew after each GetGlyph, because that call may add a page.
            const AtlasPage& page = atlas.pages()[static_cast<std::size_t>(glyph.page)];
            // Positions are indexed by UTF-16 unit, which is why the decoded character's unit is
            // used and not a running count.
            int left = static_cast<int>(x + positions[static_cast<std::size_t>(character.unit)] + glyph.bearingX);
            for (int row = 0; row < glyph.height; ++row) {
                // Atlas rows start at the bottom and canvas rows at the top, so the order is
                // turned round. With the baseline at 50 and both bearing and height 29, row 0
                // lands on 49, just above the baseline, and row 28 on 21.
                int y = baseline - static_cast<int>(glyph.bearingY) + glyph.height - 1 - row;
                for (int column = 0; column < glyph.width; ++column) {
                    int value = page.At(glyph.rect.x + column, glyph.rect.y + row);
                    // A value of 112 becomes 0, 128 stays 128, and anything from 144 up becomes
                    // full ink.
                    if (field) value = std::clamp((value - 112) * 8, 0, 255);  // A soft edge around 128.
                    int canvasX = left + column;
                    if (canvasX < 0 || canvasX >= width || y < 0 || y >= height) continue;
                    std::uint8_t& pixel = ink[static_cast<std::size_t>(y) * width + canvasX];
                    // Neighbouring bitmaps can overlap, above all with the borders of distance
                    // fields. Keeping the larger value stops the empty part of one glyph from
                    // wiping out another.
                    pixel = std::max<std::uint8_t>(pixel, static_cast<std::uint8_t>(value));
                }
            }
        }
    }
    // Counts over the full height, and so over all the lines drawn, from fromX up to but not
    // including toX. Both must lie within the canvas, as there is no clipping here.
    int InkBetween(int fromX, int toX) const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = fromX; x < toX; ++x) count += ink[static_cast<std::size_t>(y) * width + x] > 128;
        return count;
    }
};

TEST(ThreeScripts, DrawsOneLineThroughTheFallbacks) {
    Ref<Font> font = SystemFonts::LoadDefault();
    std::string arabic = ShapedForDisplay(u"مرحبا");
    std::string text = "Hi 你好 " + arabic;

    auto coverage = MakeRef<GlyphAtlas>();
    auto field = MakeRef<GlyphAtlas>(AtlasSettings{.rendering = GlyphRendering::DistanceField, .spread = 4});
    constexpr int size = 40, margin = 10;
    EXPECT_TRUE(coverage->RequestCharacters(*font, text, size));
    EXPECT_TRUE(field->RequestCharacters(*font, text, size));
    for (const DecodedCharacter& character : DecodeUtf8(arabic)) {
        if (character.value == 0) break;
        // U+FE70 begins the second block of Arabic presentation forms. Ordinary Arabic letters
        // start near U+0600, so a letter left unshaped would fail.
        EXPECT_GE(character.value, 0xFE70u);  // Presentation forms only.
        Glyph glyph = coverage->GetGlyph(*font, character.value, size);
        EXPECT_TRUE(glyph.found);
        EXPECT_EQ(glyph.font->family(), "DejaVu Sans");
    }
    EXPECT_EQ(coverage->GetGlyph(*font, U'你', size).font->family(), "WenQuanYi Micro Hei");

    TextLayout layout(coverage, font, size);
    FontMetrics metrics = font->Metrics(size);
    float width = layout.Measure(text);
    int lineHeight = static_cast<int>(metrics.lineHeight);
    // The extra fifth of the width leaves room for the bold line, and the height takes four lines
    // with a margin above and below.
    Canvas canvas{static_cast<int>(width * 1.2f) + 2 * margin, 4 * lineHeight + 2 * margin, {}};
    canvas.ink.assign(static_cast<std::size_t>(canvas.width) * canvas.height, 0);
    // The ascender puts the top of the first line at the margin; each later line lies one line
    // height lower.
    int baseline = margin + static_cast<int>(metrics.ascender);
    canvas.Draw(*coverage, font, text, size, margin, baseline);
    canvas.Draw(*field, font, text, size, margin, baseline + lineHeight);
    canvas.Draw(*coverage, font, text, size, margin, baseline + 2 * lineHeight, FontStyle::Bold);
    canvas.Draw(*coverage, font, text, size, margin, baseline + 3 * lineHeight, FontStyle::Italic);

    // Each script leaves ink where the layout put it.
    std::vector<float> x = layout.CharacterPositions(text);
    // "Hi " fills units 0 to 2, the two ideographs are 3 and 4, and a blank is 5, so Chinese
    // begins at unit 3 and Arabic at unit 6.
    int chineseStart = margin + static_cast<int>(x[3]), arabicStart = margin + static_cast<int>(x[6]);
    // The columns come from the normal style, and the counts take in all four lines at once.
    EXPECT_GT(canvas.InkBetween(margin, chineseStart), 100);
    EXPECT_GT(canvas.InkBetween(chineseStart, arabicStart), 300);
    EXPECT_GT(canvas.InkBetween(arabicStart, canvas.width), 200);

    std::filesystem::create_directories("build/text");
    std::vector<std::uint8_t> image(canvas.ink.size());
    // Full ink becomes 0, so the picture shows black text on white.
    std::ranges::transform(canvas.ink, image.begin(),
                           [](std::uint8_t v) { return static_cast<std::uint8_t>(255 - v); });
    // One channel a pixel, with rows as many bytes apart as the canvas is wide. The writer returns
    // 0 when it fails.
    ASSERT_NE(
        stbi_write_png("build/text/three-scripts.png", canvas.width, canvas.height, 1, image.data(), canvas.width), 0);
}

}  // namespace
}  // namespace Engine
