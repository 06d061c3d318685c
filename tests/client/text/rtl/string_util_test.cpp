#include "client/text/rtl/string_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/console.h"

namespace GameFrameWork {
namespace {

// Words in visual order as a left-to-right renderer gets them: joined presentation forms, last letter first.
const std::string kMarhaba = "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3";  // "مرحبا": alef final ... meem initial.
const std::string kSalam = "\uFEE1\uFEFC\uFEB3";                // "سلام": meem, the lam-alef ligature, seen.

struct Conversion {
    const char* name;
    std::string logical;
    bool symbolTrans;
    std::string visual;
};

class RightToLeft : public ::testing::TestWithParam<Conversion> {};

TEST_P(RightToLeft, ConvertsForTheLeftToRightRenderer) {
    const Conversion& conversion = GetParam();
    EXPECT_EQ(StringUtil::albTrans(std::nullopt, conversion.logical, conversion.symbolTrans), conversion.visual);
}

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
        Conversion{"ColourCodeWithAlpha", "[ff0000ff]مرحبا[-] سلام", true,
                   kSalam + " [ff0000ff]" + kMarhaba + "[-]"},
        Conversion{"RichColourCode", "[#C001]مرحبا[#CEND] سلام", true, kSalam + " [#C001]" + kMarhaba + "[#CEND]"},
        Conversion{"ColourTag", "<color=#ff0000>مرحبا</color> سلام", true,
                   kSalam + " <color=#ff0000>" + kMarhaba + "</color>"},
        Conversion{"NestedStyles", "[b]مرحبا[i]سلام[/i][/b]", true, "[b][i]" + kSalam + "[/i]" + kMarhaba + "[/b]"},
        Conversion{"LatinInsideStyles", "مرحبا [b]Hello World[/b] سلام", true,
                   kSalam + " [b]Hello World[/b] " + kMarhaba},
        Conversion{"CodesAreNotRepairedWithoutSymbolTrans", "[b]مرحبا[/b]", false, "[/b]" + kMarhaba + "[b]"}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace GameFrameWork
