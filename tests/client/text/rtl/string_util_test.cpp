/*
 * Checks the conversion of Arabic text for a renderer that only draws from left to right: letters
 * take their joined forms, the order is reversed, and Latin words, numbers, placeholders and style
 * codes must come out readable. A table of input and expected output covers the main path, and
 * separate tests cover logging of unpaired codes, backslash escapes, letter detection and byte
 * output. The last group of conversions feeds random mixes of codes and symbols and asks only that
 * nothing throws. Expected texts are mostly built from two converted words, so a case shows just
 * what moves around them.
 */
#include "client/text/rtl/string_util.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "client/text/rtl/escape_text.h"
#include "engine/base/text16.h"
#include "engine/device/application.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

// Words in visual order as a left-to-right renderer gets them: joined presentation forms, last letter first.
const std::string kMarhaba = "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3";  // "مرحبا": alef final ... meem initial.
// Four letters give three characters, because the lam and the alef after it become one sign.
const std::string kSalam = "\uFEE1\uFEFC\uFEB3";                // "سلام": meem, the lam-alef ligature, seen.

struct Conversion {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::string logical;
    // Asks for style codes to be put back around the words they enclose. Without it the reversal
    // leaves them swapped, as in "[/b]" + word + "[b]".
    bool symbolTrans;
    std::string visual;
};

class RightToLeft : public ::testing::TestWithParam<Conversion> {};

TEST_P(RightToLeft, ConvertsForTheLeftToRightRenderer) {
    const Conversion& conversion = GetParam();
    // No file name is given, so nothing is logged for codes without a partner.
    EXPECT_EQ(StringUtil::albTrans(std::nullopt, conversion.logical, conversion.symbolTrans), conversion.visual);
}

// In the bracket case the reversal puts the second word first, and each bracket is exchanged for
// its mirror image, so every pair still opens on the left. Latin words and numbers move as a
// block: "Hello World 25" keeps its order inside a line that is otherwise turned round.
INSTANTIATE_TEST_SUITE_P(
    Texts, RightToLeft,
    ::testing::Values(
        Conversion{"NoArabicIsUntouched", "Lv.&Number& [b](x)[/b] 1. a\\q", true, "Lv.&Number& [b](x)[/b] 1. a\\q"},
        Conversion{"Words", "مرحبا سلام", true, kSalam + " " + kMarhaba},
        Conversion{"MarksAreDropped", "مَرْحَبًا", true, kMarhaba},
        Conversion{"LatinAndDigitsKeepTheirOrder", "مرحبا Hello World 25 سلام", true,
                   kSalam + " Hello World 25 " + kMarhaba},
        Conversion{"ParenthesesAndBracketsSwap", "(مرحبا) [سلام]", true, "[" + kSalam + "] (" + kMarhaba + ")"},
        Conversion{"ListNumber", "1. مرحبا", true, kMarhaba + " .1"},
        Conversion{"Placeholders", "&PlayerName& مرحبا Lv.&Number& [&0&]", true,
                   "[&0&] Lv.&Number& " + kMarhaba + " &PlayerName&"},
        Conversion{"LineBreakEscape", "مرحبا\\nسلام", true, kSalam + "\\n" + kMarhaba},
        Conversion{"ColourCode", "[ff0000]مرحبا[-] سلام", true, kSalam + " [ff0000]" + kMarhaba + "[-]"},
        Conversion{"ColourCodeWithAlpha", "[ff0000ff]مرحبا[-] سلام", true, kSalam + " [ff0000ff]" + kMarhaba + "[-]"},
        Conversion{"RichColourCode", "[#C001]مرحبا[#CEND] سلام", true, kSalam + " [#C001]" + kMarhaba + "[#CEND]"},
        Conversion{"ColourTag", "<color=#ff0000>مرحبا</color> سلام", true,
                   kSalam + " <color=#ff0000>" + kMarhaba + "</color>"},
        Conversion{"NestedStyles", "[b]مرحبا[i]سلام[/i][/b]", true, "[b][i]" + kSalam + "[/i]" + kMarhaba + "[/b]"},
        Conversion{"LatinInsideStyles", "مرحبا [b]Hello World[/b] سلام", true,
                   kSalam + " [b]Hello World[/b] " + kMarhaba},
        Conversion{"CodesAreNotRepairedWithoutSymbolTrans", "[b]مرحبا[/b]", false, "[/b]" + kMarhaba + "[b]"},
        // Only what was replaced comes back: the text's own "CCCC", "AAAA" or "爱爱爱爱" are not placeholders.
        Conversion{"PlaceholderLookalikesStay", "مرحبا [CCCCCC]x[-] AAAA 爱爱爱爱", true,
                   "爱爱爱爱 AAAA [CCCCCC]x[-] " + kMarhaba},
        Conversion{"PrivateUseCharactersStay", "مرحبا \uE000\uE05F AAAA", true, "\uE000\uE05F AAAA " + kMarhaba},
        Conversion{"SymbolsStayInTheirWords", "مرحبا a\\qb 1/2 a+b x&y", true, "a\\qb 1/2 a+b x&y " + kMarhaba}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

TEST(StyleCodes, UnpairedCodesOfANamedFileAreLoggedAndTheTextIsStillShaped) {
    LogCapture log;
    // The lone [b] has no end to pair with, so it is moved like any other part and lands at the
    // end. The log names only the last part of the path.
    EXPECT_EQ(StringUtil::albTrans("GameData/language_F/ar/Hero.txt", "[b]مرحبا سلام", true),
              kSalam + " " + kMarhaba + "[b]");
    EXPECT_EQ(log.Count("文件所在位置,存在标签不配对情况:fileName:Hero.txt   value:[b]مرحبا سلام \n"), 1u);

    // Texts of six units or fewer are not re-paired, and without a file nothing is logged.
    EXPECT_EQ(StringUtil::albTrans("Hero.txt", "[b]مر", true), "\uFEAE\uFEE3[b]");
    EXPECT_EQ(StringUtil::albTrans(std::nullopt, "[b]مرحبا", true), kMarhaba + "[b]");
    // Still the one entry from the first call, so the two calls above added none.
    EXPECT_EQ(log.Count("存在标签不配对情况"), 1u);
}

TEST(TransArabStr, TurnsLineBreaksBackAndLeavesStrayBackslashes) {
    const std::pair<std::string, std::string> cases[] = {
        {"مرحبا\nسلام", kSalam + "\n" + kMarhaba},
        {"مرحبا\\سلام", kSalam + "\\" + kMarhaba},  // Before a letter: no escape, and no error.
        {"\\مرحبا", kMarhaba + "\\"},               // At the end, once reversed.
        {"a\\q\n", "a\\q\n"},                       // No Arabic: unchanged.
        {"مرحبا a\\qb", "a\\qb " + kMarhaba},       // The backslash stays where it was typed.
    };
    // A real newline goes in and a real newline comes out, whereas a typed backslash and n stay
    // two characters in albTrans.
    for (const auto& [logical, visual] : cases) EXPECT_EQ(StringUtil::TransArabStr(logical), visual) << logical;
}

// The second case covers the ways to write a character by number: hex 41 is A, hex 0042 is B,
// octal 101 is 65 and so A again, \cA is 1 and \e is hex 1B. Sequences with a missing or wrong
// digit stay as they are, and so does a backslash at the very end.
TEST(EscapeText, TurnsDefinedEscapesBackAndLeavesTheRest) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"a\\nb\\t", u"a\nb\t"}, {u"\\x41\\u0042\\101\\cA\\e", u"ABA\x01\x1B"},
        {u"\\[\\\\\\ ", u"[\\ "}, {u"\\q \\8 \\ﻡ \\x4g \\u12 \\c", u"\\q \\8 \\ﻡ \\x4g \\u12 \\c"},
        {u"end\\", u"end\\"},
    };
    for (const auto& [escaped, text] : cases)
        EXPECT_EQ(EscapeText::Unescape(escaped), text) << Engine::Text16::ToUtf8(escaped);
}

TEST(ArabicLetters, AreFoundInTextsAndInsideParentheses) {
    EXPECT_TRUE(StringUtil::IsArabStr("Hi مرحبا"));
    EXPECT_TRUE(StringUtil::IsArabStr("ی"));            // U+06CC, the block's end.
    EXPECT_FALSE(StringUtil::IsArabStr("ﻡ 你好 abc"));  // Presentation forms lie outside the block.
    // The first pair holds no Arabic and must not end the search. In the next check the Arabic
    // stands outside the parentheses and does not count.
    EXPECT_TRUE(StringUtil::IsBracketsAndArab("x (a) (b مرحبا) y"));
    EXPECT_FALSE(StringUtil::IsBracketsAndArab("(abc) مرحبا"));
    EXPECT_FALSE(StringUtil::IsBracketsAndArab(""));
}

TEST(RightToLeftMarkup, AnyMixOfCodesAndSymbolsConvertsWithoutError) {
    const std::vector<std::string> pieces = {
        "مرحبا",    " ",  "[b]",      "[/B]", "[-]", "[",  "]",        "[#C00", "[#CEND]", "[ff00ff]",
        "<color=#", ">",  "</color>", "\\",   "\\n", "\n", "1. ",      "&",     "Lv.&0&",  "(",
        ")",        "ab", "7",        "★",    "😀",  "ً",   "爱爱爱爱", "CCCC",  "\uE001"};
    LogCapture log;  // Unpaired codes are logged; keep them off the screen.
    // A fixed seed, so each run converts the same 2000 texts and a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), count(1, 12);
    for (int round = 0; round < 2000; ++round) {
        // The first letter is Arabic, because a text without any would be returned unchanged and
        // test nothing.
        std::string text = "س";
        for (std::size_t i = count(random); i > 0; --i) text += pieces[pick(random)];
        // Naming a file takes the unpaired codes through the logging path as well.
        EXPECT_NO_THROW(StringUtil::albTrans("mixed.txt", text, true)) << text;
        EXPECT_NO_THROW(StringUtil::TransArabStr(text)) << text;
    }
}

TEST(StringUtilBytes, GiveAsciiBytesAndAppendExportLines) {
    // An empty text gives no value at all, not an empty run of bytes.
    EXPECT_FALSE(StringUtil::GetStringForBytes(""));
    // One question mark stands for each character outside ASCII, not for each of its bytes: é has
    // two in UTF-8 and € three.
    EXPECT_EQ(StringUtil::GetStringForBytes("Ab1 é€"), Engine::ToBytes(std::string_view("Ab1 ??")));

    // The process number keeps test runs at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("string-util-test-" + std::to_string(getpid()));
    // Lines are appended, so a file left by an earlier run with the same number would spoil the
    // result.
    std::filesystem::remove_all(root);
    // Must come before the export, which writes below the configured data folder.
    Engine::Application::Configure({.data = root / "data", .package = root / "package"});
    StringUtil::ExcuteExportAlbFile("first");
    // The second call must add its line after the first, not replace it. The test makes none of
    // the folders itself.
    StringUtil::ExcuteExportAlbFile("مرحبا");
    std::ifstream file(root / "data/ResourcesData/GameData/AlbTrans.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "first\nمرحبا\n");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace GameFrameWork
