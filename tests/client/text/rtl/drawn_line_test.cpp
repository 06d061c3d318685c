// Draws converted Arabic lines with the engine's glyphs into build/text/right-to-left.png for a person to look at,
// and checks that the letters of a word join into one stroke.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "client/text/rtl/string_util.h"
#include "engine/text/decoded_text.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_layout.h"

namespace GameFrameWork {
namespace {

using namespace Engine;

// The layout, the glyphs and the font metrics must all use the same size, or positions and bitmaps
// would not fit together.
constexpr int kSize = 36, kMargin = 12;

// A one-channel picture that both methods index directly, row by row. `ink` has to be filled to
// width times height before either is called.
struct Canvas {
    int width, height;
    std::vector<std::uint8_t> ink;  // Top row first, as image files keep them.

    // Draws `text` from `x` with its baseline `baseline` rows from the top; returns the x after it.
    float Draw(GlyphAtlas& atlas, const Ref<Font>& font, std::string_view text, float x, int baseline) {
        TextLayout layout(Ref<GlyphAtlas>(&atlas), font, kSize);
        // Positions are looked up by a character's unit in the text, not by its count, and the
        // last entry is where the text ends.
        const std::vector<float> positions = layout.CharacterPositions(text);
        for (const DecodedCharacter& character : DecodeUtf8(text)) {
            if (character.value == 0) break;
            const Glyph glyph = atlas.GetGlyph(*font, character.value, kSize);
            // A character the font lacks fails the test but does not stop it, so the picture still
            // shows the rest of the line.
            EXPECT_TRUE(glyph.found) << std::hex << static_cast<std::uint32_t>(character.value);
            // A glyph without a page has nothing to copy, and its advance is already part of the
            // positions.
            if (glyph.page < 0) continue;
            const AtlasPage& page = atlas.pages()[static_cast<std::size_t>(glyph.page)];
            const int left = static_cast<int>(x + positions[static_cast<std::size_t>(character.unit)] + glyph.bearingX);
            for (int row = 0; row < glyph.height; ++row) {
                // Glyph rows count from the bottom and canvas rows from the top, so they are
                // turned round here. With a baseline of 40, a bearing of 20 and a height of 25,
                // row 0 lands on 44 and row 24 on 20.
                const int y = baseline - static_cast<int>(glyph.bearingY) + glyph.height - 1 - row;
                for (int column = 0; column < glyph.width; ++column) {
                    const int canvasX = left + column;
                    // Parts outside the canvas are cut off, so a line that is too long still
                    // returns its true end.
                    if (canvasX < 0 || canvasX >= width || y < 0 || y >= height) continue;
                    std::uint8_t& pixel = ink[static_cast<std::size_t>(y) * width + canvasX];
                    // The stronger ink wins. Joined letters overlap, and simply copying would let
                    // the empty edge of one glyph rub out the stroke of its neighbour, breaking
                    // the word apart.
                    pixel = std::max(pixel, page.At(glyph.rect.x + column, glyph.rect.y + row));
                }
            }
        }
        return x + positions.back();
    }

    // Runs of columns between `fromX` and `toX` with ink in them: a joined word is one run.
    int InkedColumnRuns(int fromX, int toX, int top, int bottom) const {
        int runs = 0;
        bool inRun = false;
        for (int x = fromX; x < toX; ++x) {
            bool inked = false;
            // Faint edge pixels up to 96 do not count as ink, so a soft edge cannot bridge two
            // letters. The column range and the rows must lie within the canvas.
            for (int y = top; y < bottom && !inked; ++y) inked = ink[static_cast<std::size_t>(y) * width + x] > 96;
            // A run is counted where it starts. Columns with ink as 0 1 1 0 1 give two runs.
            runs += inked && !inRun;
            inRun = inked;
        }
        return runs;
    }
};

TEST(RightToLeftDrawing, JoinedWordsReadAsOneStrokeOnPixels) {
    const Ref<Font> font = SystemFonts::LoadDefault();
    auto atlas = MakeRef<GlyphAtlas>();
    const FontMetrics metrics = font->Metrics(kSize);
    const int lineHeight = static_cast<int>(metrics.lineHeight);
    const std::vector<std::string> lines = {
        StringUtil::albTrans(std::nullopt, "محمد", true),
        StringUtil::albTrans(std::nullopt, "مرحبا بكم في المدينة، القائد Lv.&Number& لديه 25 جنديا (جديد)", true),
        StringUtil::albTrans(std::nullopt, "1. السلام عليكم Hello World 2026", true),
    };
    // Room for one line more than there are texts, plus a margin above and below.
    Canvas canvas{1100, static_cast<int>(lines.size() + 1) * lineHeight + 2 * kMargin, {}};
    canvas.ink.assign(static_cast<std::size_t>(canvas.width) * canvas.height, 0);

    int baseline = kMargin + static_cast<int>(metrics.ascender);
    // The top of the first line, which with the line height gives the rows searched for ink.
    const int top = baseline - static_cast<int>(metrics.ascender);
    const float joinedEnd = canvas.Draw(*atlas, font, lines[0], kMargin, baseline);
    const int joinedRuns = canvas.InkedColumnRuns(kMargin, static_cast<int>(joinedEnd) + 1, top, top + lineHeight);
    // The same letters in their unjoined forms, for comparison.
    const float looseStart = joinedEnd + 3 * kSize;
    // The word's four letters in reverse order, drawn without conversion, so each keeps its plain
    // code point and stands alone.
    const float looseEnd = canvas.Draw(*atlas, font, "\u062F\u0645\u062D\u0645", looseStart, baseline);
    const int looseRuns =
        canvas.InkedColumnRuns(static_cast<int>(looseStart), static_cast<int>(looseEnd) + 1, top, top + lineHeight);
    EXPECT_EQ(joinedRuns, 1);
    // Three and not four, which leaves room for two neighbouring letters that share a column
    // without being joined.
    EXPECT_GE(looseRuns, 3);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        baseline += lineHeight;
        // The first text is already drawn, so each of the others moves one line down. Its end must
        // stay clear of the right margin.
        EXPECT_LT(canvas.Draw(*atlas, font, lines[i], kMargin, baseline), canvas.width - kMargin);
    }

    std::filesystem::create_directories("build/text");
    std::vector<std::uint8_t> image(canvas.ink.size());
    // Ink is stored as strength, so it is inverted to give black letters on white.
    std::ranges::transform(canvas.ink, image.begin(),
                           [](std::uint8_t v) { return static_cast<std::uint8_t>(255 - v); });
    // The writer returns 0 on failure. With one byte per pixel, the length of a row is the width.
    ASSERT_NE(
        stbi_write_png("build/text/right-to-left.png", canvas.width, canvas.height, 1, image.data(), canvas.width), 0);
}

}  // namespace
}  // namespace GameFrameWork
