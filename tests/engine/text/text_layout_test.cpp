/*
 * Checks how a text is measured, how its characters are placed and how it is broken into lines.
 * Expected widths are added up from the advances in the same atlas that the layout uses, so they
 * hold for whatever font version is installed. Positions count UTF-16 units, whereas the text
 * itself is UTF-8, so a line carries its range in both bytes and units.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/error.h"
#include "engine/text/system_fonts.h"

namespace Engine {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    Ref<Font> font = SystemFonts::LoadDefault();
    Ref<GlyphAtlas> atlas = MakeRef<GlyphAtlas>();
    // Must stay below the font and the atlas, because members are initialised in the order of
    // their declaration and the layout is built from both.
    TextLayout layout{atlas, font, 20};

    float Advance(char32_t c) { return atlas->GetGlyph(*font, c, 20).advance; }
    std::vector<std::string> Lines(const std::string& text, float width) {
        std::vector<std::string> pieces;
        // The byte range excludes its end and includes the blank or newline that closes the line.
        for (const TextLine& line : layout.BreakLines(text, width))
            pieces.push_back(text.substr(line.byteBegin, line.byteEnd - line.byteBegin));
        return pieces;
    }
};

TEST_F(TextLayoutTest, MeasuresWithKerningAndFallbacks) {
    EXPECT_FLOAT_EQ(layout.Measure("Hi你"), Advance(U'H') + Advance(U'i') + Advance(U'你'));
    EXPECT_FLOAT_EQ(layout.Measure("AV"), Advance(U'A') + Advance(U'V') + font->Kerning(U'A', U'V', 20));
    EXPECT_LT(layout.Measure("AV"), Advance(U'A') + Advance(U'V'));
    // No kerning across faces: "A" and a Chinese character come from different fonts.
    EXPECT_FLOAT_EQ(layout.Measure("A你"), Advance(U'A') + Advance(U'你'));
    EXPECT_EQ(layout.Measure(""), 0);
    EXPECT_GT(TextLayout(atlas, font, 20, FontStyle::Bold).Measure("Hello"), layout.Measure("Hello"));
    EXPECT_THROW(TextLayout(atlas, font, 0), Error);
}

TEST_F(TextLayoutTest, PlacesCharactersBySixteenBitUnit) {
    // "a", "é" (two bytes, one unit), a character outside the basic plane (four bytes, two units), "b".
    std::vector<float> x = layout.CharacterPositions(
        "a\xC3\xA9\xF0\x9F\x98\x80"
        "b");
    // One position for each unit and one for the end: 1 + 1 + 2 + 1 units make 6 entries. The
    // literal is split before "b", which would otherwise be read as a further hex digit.
    ASSERT_EQ(x.size(), 6u);
    EXPECT_EQ(x[0], 0);
    EXPECT_FLOAT_EQ(x[1], Advance(U'a'));
    EXPECT_FLOAT_EQ(x[2], x[1] + Advance(U'é'));
    EXPECT_EQ(x[3], x[2]);  // Both halves of the pair.
    EXPECT_GT(x[4], x[3]);
    EXPECT_FLOAT_EQ(x[5], layout.Measure("a\xC3\xA9\xF0\x9F\x98\x80"
                                         "b"));
    // A malformed byte reads as one replacement character.
    EXPECT_EQ(layout
                  .CharacterPositions("a\xFF"
                                      "b")
                  .size(),
              4u);
}

TEST_F(TextLayoutTest, BreaksAtBlanksBetweenIdeographsAndInsideLongWords) {
    float quick = layout.Measure("the quick");
    // Wide enough for the longer of the two halves, with one pixel to spare against rounding.
    float wide = std::max(quick, layout.Measure("brown fox")) + 1;
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // The expected pieces joined together give the whole text again. A newline at the very end
    // opens one more, empty line, and an empty text still has one line.
    const Case cases[] = {
        {"the quick brown fox", wide, {"the quick ", "brown fox"}},
        {"the quick brown fox", 10000, {"the quick brown fox"}},
        {"one\ntwo", 10000, {"one\n", "two"}},
        {"one\n\ntwo\n", 10000, {"one\n", "\n", "two\n", ""}},
        {"", 100, {""}},
        {"你好世界和平", layout.Measure("你好世") + 1, {"你好世", "界和平"}},
        {"Hi 你好", layout.Measure("Hi 你") + 1, {"Hi 你", "好"}},
        {"abcdefgh", layout.Measure("abc") + 1, {"abc", "def", "gh"}},
        {"abc", 1, {"a", "b", "c"}},  // Too narrow for anything: one character a line.
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;

    std::vector<TextLine> lines = layout.BreakLines("the quick brown fox", wide);
    EXPECT_FLOAT_EQ(lines[0].width, quick);  // The trailing blank does not count.
    // "the quick " takes 10 units with its blank, so the second line runs from 10 up to, but not
    // including, 19.
    EXPECT_EQ(lines[1].unitBegin, 10);
    EXPECT_EQ(lines[1].unitEnd, 19);
    std::vector<TextLine> chinese = layout.BreakLines("你好世界", layout.Measure("你好") + 1);
    // Each ideograph is three bytes in UTF-8 but a single unit, so two of them give 6 bytes and 2
    // units.
    EXPECT_EQ(chinese[1].byteBegin, 6u);
    EXPECT_EQ(chinese[1].unitBegin, 2);
}

}  // namespace
}  // namespace Engine
