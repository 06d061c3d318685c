#include "client/text/rtl/rtl_tokens.h"

#include <unicode/regex.h>

#include <array>
#include <bitset>
#include <memory>
#include <vector>

#include "engine/base/error.h"

namespace GameFrameWork {
namespace {

using Row = RtlTokens::Row;

constexpr Row Literal(int number, std::u16string_view token, std::u16string_view placeholder) {
    return {number, token, false, placeholder, placeholder, token, token};
}
// A token whose placeholder comes back as another text (a mirrored bracket, a reordered list number).
constexpr Row Mirrored(int number, std::u16string_view token, std::u16string_view placeholder,
                       std::u16string_view restored) {
    return {number, token, false, placeholder, placeholder, restored, token};
}
// A token with a pattern; `required` is a text each of its matches holds.
constexpr Row Pattern(int number, std::u16string_view pattern, std::u16string_view placeholder,
                      std::u16string_view restored, std::u16string_view required) {
    return {number, pattern, true, placeholder, placeholder, restored, required};
}

// In the order of protecting. "." after "Lv" stands for any character.
constexpr std::array kRows{
    Literal(0, u"\\n", u"爱爱爱爱"),
    Pattern(44, u"Lv.\\[&0&\\]", u"猪猪猪猪", u"Lv.[&0&]", u"[&0&]"),
    Pattern(45, u"Lv.\\[&1&\\]", u"子子子子", u"Lv.[&1&]", u"[&1&]"),
    Pattern(46, u"Lv.\\[&2&\\]", u"丑丑丑丑", u"Lv.[&2&]", u"[&2&]"),
    Pattern(47, u"Lv.\\[&3&\\]", u"寅寅寅寅", u"Lv.[&3&]", u"[&3&]"),
    Pattern(48, u"LV.\\[&0&\\]", u"卯卯卯卯", u"LV.[&0&]", u"[&0&]"),
    Pattern(49, u"LV.\\[&1&\\]", u"辰辰辰辰", u"LV.[&1&]", u"[&1&]"),
    Pattern(50, u"LV.\\[&2&\\]", u"巳巳巳巳", u"LV.[&2&]", u"[&2&]"),
    Pattern(51, u"LV.\\[&3&\\]", u"午午午午", u"LV.[&3&]", u"[&3&]"),
    Pattern(65, u"Lv.&0&", u"赵赵赵赵", u"Lv.&0&", u"&0&"),
    Pattern(66, u"Lv.&1&", u"钱钱钱钱", u"Lv.&1&", u"&1&"),
    Pattern(67, u"Lv.&2&", u"孙孙孙孙", u"Lv.&2&", u"&2&"),
    Pattern(68, u"Lv.&3&", u"李李李李", u"Lv.&3&", u"&3&"),
    Pattern(69, u"LV.&0&", u"周周周周", u"LV.&0&", u"&0&"),
    Pattern(70, u"LV.&1&", u"吴吴吴吴", u"LV.&1&", u"&1&"),
    Pattern(71, u"LV.&2&", u"郑郑郑郑", u"LV.&2&", u"&2&"),
    Pattern(72, u"LV.&3&", u"王王王王", u"LV.&3&", u"&3&"),
    Literal(73, u"&CodeName&", u"冯冯冯冯"),
    Literal(74, u"&CodeName1&", u"陈陈陈陈"),
    Literal(75, u"&CodeName2&", u"褚褚褚褚"),
    Literal(76, u"&CodeName3&", u"卫卫卫卫"),
    Literal(77, u"&PlayerName&", u"蒋蒋蒋蒋"),
    Literal(78, u"&PlayerName1&", u"韩韩韩韩"),
    Literal(79, u"&PlayerName2&", u"杨杨杨杨"),
    Literal(80, u"&PlayerName3&", u"朱朱朱朱"),
    Literal(81, u"&Office&", u"秦秦秦秦"),
    Literal(82, u"&content&", u"尤尤尤尤"),
    Literal(83, u"&Content&", u"许许许许"),
    Literal(84, u"&PlayerList1&", u"何何何何"),
    Literal(85, u"&PlayerList2&", u"吕吕吕吕"),
    Pattern(86, u"Lv.&Number&", u"施施施施", u"Lv.&Number&", u"&Number&"),
    Pattern(87, u"Lv.&Number1&", u"张张张张", u"Lv.&Number1&", u"&Number1&"),
    Pattern(88, u"Lv.&CastleLevel&", u"孔孔孔孔", u"Lv.&CastleLevel&", u"&CastleLevel&"),
    Pattern(89, u"Lv.&ResBaseId&", u"曹曹曹曹", u"Lv.&ResBaseId&", u"&ResBaseId&"),
    Literal(90, u"★", u"严严严严"),
    Literal(93, u"</color>", u"魏魏魏魏"),
    Literal(1, u"[c]", u" 字字字字 "),
    Literal(2, u"[u]", u" 符符符符 "),
    Literal(3, u"[/c]", u" 串串串串 "),
    Literal(4, u"[/u]", u" 转转转转 "),
    Literal(5, u"[-]", u" 换换换换 "),
    Literal(6, u"[b]", u" 额额额额 "),
    Literal(7, u"[i]", u" 外外外外 "),
    Literal(8, u"[s]", u" 的的的的 "),
    Literal(9, u"[sub]", u" 一一一一 "),
    Literal(10, u"[sup]", u" 些些些些 "),
    Literal(11, u"[url]", u" 操操操操 "),
    Literal(12, u"[/b]", u" 作作作作 "),
    Literal(13, u"[/i]", u" 特特特特 "),
    Literal(14, u"[/s]", u" 殊殊殊殊 "),
    Literal(15, u"[/sub]", u" 处处处处 "),
    Literal(16, u"[/sup]", u" 理理理理 "),
    Literal(17, u"[/url]", u" 问问问问 "),
    Literal(20, u"[&0&]", u"AAAA"),
    Literal(21, u"[&1&]", u"BBBB"),
    Literal(22, u"[&2&]", u"CCCC"),
    Literal(23, u"[&3&]", u"DDDD"),
    Literal(24, u"[&4&]", u"EEEE"),
    Literal(25, u"[&5&]", u"ZZZZ"),
    Literal(26, u"[&6&]", u"GGGG"),
    Literal(27, u"[&7&]", u"HHHH"),
    Literal(28, u"[&8&]", u"IIII"),
    Literal(29, u"[&9&]", u"JJJJ"),
    // The blank of a lone bracket's placeholder changes sides when its neighbourhood is reversed.
    Row{30, u"[", false, u" 鼠鼠鼠鼠", u"鼠鼠鼠鼠 ", u"]", u"["},
    Row{31, u"]", false, u"牛牛牛牛 ", u" 牛牛牛牛", u"[", u"]"},
    Literal(32, u"/", u"虎虎虎虎"),
    Mirrored(33, u"(", u" 你你你你 ", u")"),
    Literal(42, u"\\'", u"鸡鸡鸡鸡"),
    Literal(43, u"\\\"", u" 狗狗狗狗 "),
    Mirrored(34, u")", u" 我我我我 ", u"("),
    Literal(35, u"\\", u"兔兔兔兔"),
    Literal(36, u"&", u"龙龙龙龙"),
    Mirrored(37, u"（", u" 她她她她 ", u"）"),
    Mirrored(38, u"）", u" 他他他他 ", u"（"),
    Literal(39, u":", u" 蛇蛇蛇蛇 "),
    Literal(40, u"：", u" 马马马马 "),
    Literal(53, u"+", u"申申申申"),
    Literal(55, u"$", u"零零零零"),
    Pattern(56, u"1\\.\\s", u" 壹壹壹壹 ", u" .1", u"1."),
    Pattern(57, u"2\\.\\s", u" 二二二二 ", u" .2", u"2."),
    Pattern(58, u"3\\.\\s", u" 三三三三 ", u" .3", u"3."),
    Pattern(59, u"4\\.\\s", u" 四四四四 ", u" .4", u"4."),
    Pattern(60, u"5\\.\\s", u" 五五五五 ", u" .5", u"5."),
    Pattern(61, u"6\\.\\s", u" 六六六六 ", u" .6", u"6."),
    Pattern(62, u"7\\.\\s", u" 七七七七 ", u" .7", u"7."),
    Pattern(63, u"8\\.\\s", u" 八八八八 ", u" .8", u"8."),
    Pattern(64, u"9\\.\\s", u" 九九九九 ", u" .9", u"9."),
    Mirrored(91, u"<", u"华华华华", u">"),
    Mirrored(92, u">", u"金金金金", u"<"),
};

// Row numbers in the order of restoring.
constexpr std::array kRestoreOrder{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24,
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84,
    85, 86, 87, 88, 89, 90, 53, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 91, 92, 93,
};
static_assert(kRestoreOrder.size() == kRows.size());

/// Which 16-bit units a text holds: one pass instead of one search per row.
class UnitSet {
public:
    explicit UnitSet(std::u16string_view text) {
        for (char16_t unit : text) _units.set(unit);
    }
    bool Has(std::u16string_view part) const { return !part.empty() && _units.test(part.front()); }

private:
    std::bitset<65536> _units;
};

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    std::size_t at = text.find(from);
    if (at == std::u16string::npos) return;
    std::u16string out;
    out.reserve(text.size() + to.size() * 2);
    std::size_t done = 0;
    for (; at != std::u16string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done).append(to);
        done = at + from.size();
    }
    out.append(text, done);
    text.swap(out);
}

/// The compiled patterns, shared; each thread matches with its own matchers.
class Patterns {
public:
    static const Patterns& instance() {
        static const Patterns patterns;
        return patterns;
    }

    void ReplaceAll(std::size_t row, std::u16string& text) const {
        thread_local std::vector<std::unique_ptr<icu::RegexMatcher>> matchers(kRows.size());
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher>& matcher = matchers[row];
        if (!matcher) matcher.reset(_compiled[row]->matcher(status));
        const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
        matcher->reset(input);
        const icu::UnicodeString replacement(false, kRows[row].placeholder.data(),
                                             static_cast<int32_t>(kRows[row].placeholder.size()));
        const icu::UnicodeString result = matcher->replaceAll(replacement, status);
        if (U_FAILURE(status))
            throw Engine::Error("right-to-left token {}: {}", kRows[row].number, u_errorName(status));
        text.assign(result.getBuffer(), static_cast<std::size_t>(result.length()));
    }

private:
    Patterns() : _compiled(kRows.size()) {
        for (std::size_t row = 0; row < kRows.size(); ++row) {
            if (!kRows[row].regex) continue;
            UErrorCode status = U_ZERO_ERROR;
            UParseError where;
            const icu::UnicodeString source(false, kRows[row].pattern.data(),
                                            static_cast<int32_t>(kRows[row].pattern.size()));
            _compiled[row].reset(icu::RegexPattern::compile(source, 0, where, status));
            if (U_FAILURE(status))
                throw Engine::Error("right-to-left token {}: {}", kRows[row].number, u_errorName(status));
        }
    }

    std::vector<std::unique_ptr<icu::RegexPattern>> _compiled;
};

const std::array<std::size_t, kRows.size()>& RestoreIndices() {
    static const auto indices = [] {
        std::array<std::size_t, kRows.size()> out{};
        for (std::size_t i = 0; i < kRestoreOrder.size(); ++i) {
            for (std::size_t row = 0; row < kRows.size(); ++row)
                if (kRows[row].number == kRestoreOrder[i]) out[i] = row;
        }
        return out;
    }();
    return indices;
}

}  // namespace

std::span<const RtlTokens::Row> RtlTokens::rows() { return kRows; }

void RtlTokens::Protect(std::u16string& text) {
    const UnitSet present(text);
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        const Row& token = kRows[row];
        if (!present.Has(token.required)) continue;
        if (token.regex) {
            if (text.find(token.required) != std::u16string::npos) Patterns::instance().ReplaceAll(row, text);
        } else {
            ReplaceAll(text, token.pattern, token.placeholder);
        }
    }
}

void RtlTokens::Restore(std::u16string& text) {
    const UnitSet present(text);
    for (std::size_t row : RestoreIndices()) {
        const Row& token = kRows[row];
        // Restored texts hold no placeholder character, so the shaped text's units tell which rows can match.
        if (present.Has(token.found.front() == u' ' ? token.found.substr(1) : token.found))
            ReplaceAll(text, token.found, token.restored);
    }
}

}  // namespace GameFrameWork
