#include "engine/base/text16.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"

namespace Engine {

// "a", a Chinese character (one unit), an emoji outside the basic plane (two units), "b".
const std::string mixed =
    "a\xE4\xB8\xAD\xF0\x9F\x98\x80"
    "b";

TEST(Text16, CountsAndIndexesSixteenBitUnits) {
    EXPECT_EQ(Text16::Length(mixed), 5u);
    EXPECT_EQ(Text16::ToUtf16(mixed), u"a\u4E2D\U0001F600b");
    EXPECT_EQ(Text16::ToUtf8(Text16::ToUtf16(mixed)), mixed);
    EXPECT_EQ(Text16::UnitAt(mixed, 1), u'\u4E2D');
    EXPECT_EQ(Text16::UnitAt(mixed, 2), 0xD83D);
    EXPECT_EQ(Text16::UnitAt(mixed, 3), 0xDE00);
    EXPECT_EQ(Text16::IndexOf(mixed, "b"), 4);
    EXPECT_EQ(Text16::IndexOf(mixed, "\xF0\x9F\x98\x80"), 2);
    EXPECT_EQ(Text16::IndexOf(mixed, "a", 1), -1);
    EXPECT_EQ(Text16::IndexOf(mixed, "", 3), 3);
    EXPECT_EQ(Text16::Substring(mixed, 1, 3), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(Text16::Substring(mixed, 4), "b");
    EXPECT_EQ(Text16::Substring(mixed, 5), "");
    EXPECT_EQ(Text16::Insert(mixed, 4, "-"), "a\xE4\xB8\xAD\xF0\x9F\x98\x80-b");
    EXPECT_EQ(Text16::Remove(mixed, 1, 3), "ab");
    // Cutting a surrogate pair in half leaves a replacement character, not broken UTF-8.
    EXPECT_EQ(Text16::Substring(mixed, 0, 3), "a\xE4\xB8\xAD\xEF\xBF\xBD");
}

TEST(Text16, IndicesOutOfRangeThrow) {
    EXPECT_THROW(Text16::UnitAt(mixed, 5), Error);
    EXPECT_THROW(Text16::Substring(mixed, 6), Error);
    EXPECT_THROW(Text16::Substring(mixed, 2, 4), Error);
    EXPECT_THROW(Text16::Insert(mixed, 6, "x"), Error);
    EXPECT_THROW(Text16::Remove(mixed, 4, 2), Error);
}

TEST(Text16, InvalidUtf8BecomesReplacementCharacters) {
    const struct {
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {"\xFF"
         "a",
         u"\uFFFDa"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // Overlong slash.
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // An encoded surrogate.
        {"\xE4\xB8", u"\uFFFD"},                  // Truncated at the end.
        {"\xE4\xB8"
         "a",
         u"\uFFFDa"},                                       // Truncated before a letter, which survives.
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // Above U+10FFFF.
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text16::ToUtf16(c.bytes), c.units);
        EXPECT_EQ(Text16::Length(c.bytes), c.units.size());
    }
    EXPECT_EQ(Text16::ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

}  // namespace Engine
