#include <unicode/ushape.h>

#include <string>

#include "bench/support/bench.h"
#include "client/text/rtl/string_util.h"
#include "engine/base/text16.h"

// A chat line is converted each time a player's message arrives in an Arabic client.
BENCH(rtl) {
    using GameFrameWork::StringUtil;
    std::string line = "[ff0000]&PlayerName&[-]: مرحبا بكم في المدينة، القائد Lv.&Number& لديه 25 جنديا (جديد) ";
    while (Engine::Text16::Length(line) < 200) line += "السلام عليكم Hello ";
    line = Engine::Text16::Substring(line, 0, 200);

    std::string sink;

    // The floor: joining the same letters with the bare library, with no conversion around it.
    const std::u16string wide = Engine::Text16::ToUtf16(line);
    std::u16string shaped(wide.size(), u'\0');
    auto join = [&] {
        UErrorCode status = U_ZERO_ERROR;
        u_shapeArabic(wide.data(), static_cast<int32_t>(wide.size()), shaped.data(),
                      static_cast<int32_t>(shaped.size()),
                      U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, &status);
    };
    Bench::Ratio(
        "albTrans / bare letter joining of the line", [&] { sink = StringUtil::albTrans(std::nullopt, line, true); },
        join, 25);
    benchmark::DoNotOptimize(sink);
}
