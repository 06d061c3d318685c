/*
 * Tests how glyph bitmaps are drawn, packed into pages and handed out, from the bare rectangle
 * packer up to atlases filled from real fonts. GetGlyph returns the measures of a glyph and its
 * place in a page, and RequestCharacters does the drawing ahead for a whole text. An atlas that
 * has used up its pages clears itself and calls its rebuild callbacks, after which glyphs fetched
 * earlier have to be fetched again. Each page tracks a dirty area that grows with the drawing
 * until MarkUploaded empties it. Small pages are used where a test needs to reach these limits
 * quickly.
 */
#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/error.h"
#include "engine/text/system_fonts.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

constexpr const char* dejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Many distinct ideographs, as UTF-8.
std::string Ideographs(int count) {
    std::string text;
    for (char32_t c = 0x4E00; c < 0x4E00 + static_cast<char32_t>(count); ++c) {
        // Three bytes are right for characters from U+0800 to U+FFFF, which holds for the small
        // counts used here. For example, U+4E00 becomes E4 B8 80.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

TEST(SkylinePacker, PlacesRectanglesInsideWithoutOverlapUntilFull) {
    SkylinePacker packer(128, 96);
    std::vector<PixelRect> placed;
    unsigned seed = 7;
    for (int i = 0; i < 400; ++i) {
        // A fixed seed and wrapping unsigned arithmetic give the same sizes on every run, so a
        // failure can be repeated.
        seed = seed * 1103515245 + 12345;
        // The shifts come before the casts, which keeps the numbers from going negative. Widths
        // run from 3 to 22 and heights from 3 to 19.
        int width = 3 + static_cast<int>(seed >> 16) % 20, height = 3 + static_cast<int>(seed >> 8) % 17;
        // A rectangle that does not fit gives an empty result. The loop goes on, because a smaller
        // one may still find room.
        if (auto rect = packer.Insert(width, height)) {
            EXPECT_EQ(rect->width, width);
            EXPECT_EQ(rect->height, height);
            EXPECT_TRUE(rect->x >= 0 && rect->y >= 0 && rect->right() <= 128 && rect->top() <= 96);
            for (const PixelRect& other : placed) ASSERT_FALSE(rect->Overlaps(other));
            placed.push_back(*rect);
        }
    }
    int area = 0;
    for (const PixelRect& rect : placed) area += rect.width * rect.height;
    // The bound is 60 percent of the area: 7372 of 12288 pixels.
    EXPECT_GT(area, 128 * 96 * 6 / 10);  // A skyline wastes little on small rectangles.
    // A rectangle wider than the whole area and one without width are both refused by an empty
    // result.
    EXPECT_FALSE(packer.Insert(129, 1));
    EXPECT_FALSE(packer.Insert(0, 5));
    packer.Reset();
    // A rectangle of the full size fits only if the reset has forgotten every earlier one.
    EXPECT_EQ(packer.Insert(128, 96), (PixelRect{0, 0, 128, 96}));
}

TEST(GlyphAtlas, GlyphMetricsAreSaneAtTwoSizes) {
    Ref<Font> font = Font::Load(dejaVuPath);
    auto atlas = MakeRef<GlyphAtlas>();
    Glyph small = atlas->GetGlyph(*font, U'H', 16), large = atlas->GetGlyph(*font, U'H', 32);
    for (const Glyph& h : {small, large}) {
        EXPECT_TRUE(h.found);
        EXPECT_EQ(h.page, 0);
        EXPECT_GT(h.width, 0);
        EXPECT_GT(h.advance, h.width);
        EXPECT_GE(h.bearingX, 0);
        EXPECT_NEAR(h.bearingY, h.height, 1);                  // "H" stands on the baseline.
        // Dividing the advance by 0.752 gives back the pixel size. At 32 the advance is about 24,
        // which leads to 32 and a height near 23.
        EXPECT_NEAR(h.height, 0.73 * (h.advance / 0.752), 2);  // Cap height and advance of this face, per em.
        EXPECT_EQ(h.rect.width, h.width);
        // Pages are 1024 pixels on a side by default, and texture coordinates are fractions of
        // that.
        EXPECT_FLOAT_EQ(h.uv.u0, h.rect.x / 1024.0f);
        EXPECT_FLOAT_EQ(h.uv.v1, h.rect.top() / 1024.0f);
    }
    EXPECT_NEAR(large.advance, 2 * small.advance, 1);
    EXPECT_NEAR(large.height, 2 * small.height, 2);
    Glyph g = atlas->GetGlyph(*font, U'g', 32);
    // bearingY is the height of the glyph's top above the baseline, so subtracting the height
    // gives its bottom edge.
    EXPECT_LT(g.bearingY - g.height, -3);  // The descender hangs below the baseline.
    Glyph space = atlas->GetGlyph(*font, U' ', 32);
    // Page -1 means that there is nothing to draw. Callers must test for it before they index the
    // pages, yet still use the advance.
    EXPECT_EQ(space.page, -1);
    EXPECT_EQ(space.width, 0);
    EXPECT_GT(space.advance, 5);
    Glyph newline = atlas->GetGlyph(*font, U'\n', 32);
    EXPECT_EQ(newline.advance, 0);
    EXPECT_EQ(newline.page, -1);
    // A glyph larger than a page keeps its advance and is drawn as nothing.
    auto tiny = MakeRef<GlyphAtlas>(AtlasSettings{.pageWidth = 16, .pageHeight = 16});
    Glyph big = tiny->GetGlyph(*font, U'H', 64);
    EXPECT_EQ(big.page, -1);
    EXPECT_NEAR(big.advance, 4 * small.advance, 2);
    // A size out of range is an error, unlike a glyph that is merely too big for its page.
    EXPECT_THROW(atlas->GetGlyph(*font, U'H', 0), Error);
    EXPECT_THROW(atlas->GetGlyph(*font, U'H', 100000), Error);
}

TEST(GlyphAtlas, KeepsBitmapRowsBottomFirst) {
    Ref<Font> font = Font::Load(dejaVuPath);
    auto atlas = MakeRef<GlyphAtlas>();
    Glyph t = atlas->GetGlyph(*font, U'T', 48);
    const AtlasPage& page = atlas->pages()[0];
    auto inked = [&](int row) {
        int count = 0;
        // Counts the pixels in a row that are more than half covered.
        for (int x = t.rect.x; x < t.rect.right(); ++x) count += page.At(x, row) > 128;
        return count;
    };
    // The bar of a "T" is at its top, which is the glyph's highest page row.
    EXPECT_GT(inked(t.rect.top() - 2), 3 * inked(t.rect.y + 1));
}

TEST(GlyphAtlas, PacksManyGlyphsWithoutOverlapAndAddsPages) {
    Ref<Font> font = SystemFonts::LoadDefault();
    auto atlas = MakeRef<GlyphAtlas>(AtlasSettings{.pageWidth = 128, .pageHeight = 128});
    std::string text = Ideographs(300) + "Hello, world";
    EXPECT_TRUE(atlas->RequestCharacters(*font, text, 18));
    EXPECT_FALSE(atlas->RequestCharacters(*font, text, 18));  // Nothing new the second time.
    // A page of 128 pixels holds roughly 7 by 7 characters of this size, so 300 of them need
    // several pages.
    EXPECT_GE(atlas->pages().size(), 3u);
    // "Hello, world" has 9 distinct characters. The blank is one of them: it is counted although
    // it has no pixels.
    EXPECT_EQ(atlas->glyphCount(), 300 + 9);  // Repeated characters are drawn once.

    // Kept page by page, since rectangles on different pages may share coordinates.
    std::vector<std::vector<PixelRect>> rects(atlas->pages().size());
    // The distinct characters without the blank, whose page of -1 would fail the check below.
    std::u32string characters = U"Helo,wrd";
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) characters += c;
    for (char32_t c : characters) {
        Glyph glyph = atlas->GetGlyph(*font, c, 18);
        // Fatal, because the page number is about to be used as an index.
        ASSERT_GE(glyph.page, 0);
        ASSERT_LT(glyph.page, static_cast<int>(rects.size()));
        const PixelRect& rect = glyph.rect;
        EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.right() <= 128 && rect.top() <= 128);
        for (const PixelRect& other : rects[glyph.page]) ASSERT_FALSE(rect.Overlaps(other));
        rects[glyph.page].push_back(rect);
    }
    // Nothing is written outside the glyphs, and the dirty area covers what was.
    for (std::size_t p = 0; p < rects.size(); ++p) {
        const AtlasPage& page = atlas->pages()[p];
        // If joining the rectangle leaves the dirty area unchanged, the area already contained it.
        for (const PixelRect& rect : rects[p]) EXPECT_EQ(page.dirty.United(rect), page.dirty);
        int stray = 0;
        for (int y = 0; y < page.height; ++y) {
            for (int x = 0; x < page.width; ++x) {
                bool inside = std::ranges::any_of(rects[p], [&](const PixelRect& r) {
                    // The pixel is treated as a rectangle of one by one, so that Overlaps can
                    // answer whether it lies inside.
                    return r.Overlaps({x, y, 1, 1});
                });
                stray += !inside && page.At(x, y) != 0;
            }
        }
        EXPECT_EQ(stray, 0) << "page " << p;
    }
    atlas->MarkUploaded();
    EXPECT_TRUE(atlas->pages()[0].dirty.empty());
}

TEST(GlyphAtlas, ClearingCallsTheRebuildCallbacks) {
    LogCapture log;
    Ref<Font> font = SystemFonts::LoadDefault();
    auto atlas = MakeRef<GlyphAtlas>(AtlasSettings{.pageWidth = 64, .pageHeight = 64, .maxPages = 2});
    int rebuilds = 0;
    // The returned number identifies the callback for its removal at the end.
    int counting = atlas->AddRebuildCallback([&] { ++rebuilds; });
    atlas->AddRebuildCallback([] { throw Error("a broken listener"); });
    atlas->AddRebuildCallback([&] { atlas->RequestCharacters(*font, "abc", 12); });  // Asking again is allowed.

    // All three callbacks must run despite the one that throws: the first counts, the second
    // leaves one logged error, and the third puts "a", "b" and "c" into the emptied atlas.
    atlas->Clear();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(atlas->glyphCount(), 3);

    // Two small pages cannot hold a hundred ideographs: the atlas clears itself, and keeps the latest glyphs.
    EXPECT_TRUE(atlas->RequestCharacters(*font, Ideographs(100), 16));
    // One rebuild came from the call to Clear, so at least one more must have come from running
    // out of pages.
    EXPECT_GE(rebuilds, 2);
    EXPECT_LE(atlas->pages().size(), 2u);
    int generation = atlas->generation();
    Glyph last = atlas->GetGlyph(*font, 0x4E00 + 99, 16);
    // An unchanged generation shows that the last ideograph was still in the atlas and that no
    // further clearing was needed to fetch it.
    EXPECT_EQ(atlas->generation(), generation);
    EXPECT_GE(last.page, 0);

    atlas->RemoveRebuildCallback(counting);
    int before = rebuilds;
    atlas->Clear();
    EXPECT_EQ(rebuilds, before);
}

TEST(GlyphAtlas, BoldIsWiderAndItalicLeans) {
    Ref<Font> real = SystemFonts::LoadDefault();
    Ref<Font> plain = Font::Load(dejaVuPath);  // No style faces: everything synthetic.
    auto atlas = MakeRef<GlyphAtlas>();
    for (Font* font : {real.get(), plain.get()}) {
        for (char32_t c : {U'm', U'好'}) {
            Glyph regular = atlas->GetGlyph(*font, c, 32);
            // The style is part of what is asked for, so the atlas must not answer with the
            // regular glyph of the same character and size.
            Glyph bold = atlas->GetGlyph(*font, c, 32, FontStyle::Bold);
            EXPECT_GT(bold.advance, regular.advance) << font->name() << " " << static_cast<int>(c);
            EXPECT_GT(bold.width, regular.width) << font->name() << " " << static_cast<int>(c);
        }
        Glyph upright = atlas->GetGlyph(*font, U'l', 32);
        Glyph italic = atlas->GetGlyph(*font, U'l', 32, FontStyle::Italic);
        // An "l" is little more than an upright stroke, so a slant shows directly as extra width.
        EXPECT_GT(italic.width, upright.width + 3) << font->name();
    }
}

TEST(GlyphAtlas, DistanceFieldsRunAcrossTheEdge) {
    Ref<Font> font = Font::Load(dejaVuPath);
    auto coverage = MakeRef<GlyphAtlas>();
    auto field = MakeRef<GlyphAtlas>(AtlasSettings{.rendering = GlyphRendering::DistanceField, .spread = 6});
    Glyph plain = coverage->GetGlyph(*font, U'I', 40);
    Glyph distance = field->GetGlyph(*font, U'I', 40);
    EXPECT_NEAR(distance.advance, plain.advance, 0.5);  // Unhinted against lightly hinted.
    // The field reaches `spread` pixels beyond the outline on every side.
    EXPECT_NEAR(distance.width, plain.width + 2 * 6, 2);
    // The bitmap grows on the left as well, so its left edge moves out by the spread.
    EXPECT_NEAR(distance.bearingX, plain.bearingX - 6, 1);

    const AtlasPage& page = field->pages()[0];
    const PixelRect& r = distance.rect;
    // Halfway up, the row crosses nothing but the stem, going from outside to inside and out
    // again.
    int middleRow = r.y + r.height / 2;
    std::vector<int> row;
    for (int x = r.x; x < r.right(); ++x) row.push_back(page.At(x, middleRow));
    EXPECT_LT(row.front(), 40);           // Far outside.
    EXPECT_GT(row[row.size() / 2], 160);  // Inside the stem.
    // 128 is the value at the outline, with lower values outside it and higher ones inside.
    auto crossing = std::ranges::adjacent_find(row, [](int a, int b) { return a < 128 && b >= 128; });
    ASSERT_NE(crossing, row.end());
    // Values climb steadily across the edge rather than jumping from empty to full.
    int distinct = static_cast<int>(std::ranges::count_if(row, [](int v) { return v > 20 && v < 235; }));
    // A coverage bitmap has values between empty and full only at its softened rim; a field has
    // them over the whole spread.
    EXPECT_GE(distinct, 6);
}

TEST(GlyphAtlas, DamagedGlyphDataIsDrawnAsWellAsItGoesWithoutHarm) {
    LogCapture log;
    std::ifstream file(dejaVuPath, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Scramble the middle of the file, where the outlines are, and keep the table directory intact.
    for (std::size_t i = bytes.size() / 10; i < bytes.size() * 3 / 4; i += 7) bytes[i] ^= 0xA5;
    Ref<Font> font;
    try {
        font = Font::FromBytes(bytes);
    } catch (const Error&) {
        // The loader may refuse the damaged file, and then there is no font left to draw from.
        GTEST_SKIP() << "the damage is found when the font opens";
    }
    // The two kinds of rendering are both run on the damaged outlines.
    for (GlyphRendering rendering : {GlyphRendering::Coverage, GlyphRendering::DistanceField}) {
        auto atlas = MakeRef<GlyphAtlas>(AtlasSettings{.pageWidth = 256, .pageHeight = 256, .rendering = rendering});
        for (char32_t c = 0x20; c < 0x250; ++c) {
            // Bold and italic together bring the handling of styles into play on the broken
            // outlines as well.
            Glyph glyph = atlas->GetGlyph(*font, c, 24, FontStyle::BoldAndItalic);
            // Nothing is asked of the look of the glyph: it is either not drawn at all or lies
            // within its page.
            EXPECT_TRUE(glyph.page < 0 || (glyph.rect.right() <= 256 && glyph.rect.top() <= 256));
        }
    }
}

}  // namespace
}  // namespace Engine
