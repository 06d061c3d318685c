/*
 * Swaps fixed tokens of a text for runs of four equal private-use units and turns those runs back
 * into text after shaping. One constant table drives both ways: `Protect` walks it in table order,
 * `Restore` in the order of a separate list of row numbers. `Protect` picks a block of units that
 * the text does not hold and returns it as `Marks`; `Restore` needs the same `Marks`, since both
 * compute a row's unit as the start of the block plus the row's offset. Offsets, restoring indices
 * and compiled patterns are built on first use and shared, while matchers belong to a thread.
 */
#include "client/text/rtl/rtl_tokens.h"

#include <unicode/regex.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

#include "engine/base/error.h"

namespace GameFrameWork {
namespace {

using Row = RtlTokens::Row;

// `Names` gives a row its number and the names scripts read its two patterns by.
struct Names {
    int number;
    std::string_view field, placeholderField;
};

// The placeholder is used for both `placeholder` and `found`, so it must read the same after
// reversal: no blanks, or one on each side.
constexpr Row Literal(Names names, std::u16string_view token, std::u16string_view placeholder) {
    return {names.number, names.field, names.placeholderField, token, false, placeholder, placeholder, token, token};
}
// A token whose placeholder comes back as another text (a mirrored bracket, a reordered list number).
constexpr Row Mirrored(Names names, std::u16string_view token, std::u16string_view placeholder,
                       std::u16string_view restored) {
    // `required` stays the token and not the restored text, because it is looked for before
    // shaping.
    return {names.number, names.field, names.placeholderField, token, false, placeholder, placeholder, restored, token};
}
// A token with a pattern; `required` is a text each of its matches holds.
constexpr Row Pattern(Names names, std::u16string_view pattern, std::u16string_view placeholder,
                      std::u16string_view restored, std::u16string_view required) {
    // `required` is searched for literally, so it leaves out what the expression keeps open: the
    // list number "1. " gives only "1.", as its blank may be any white space.
    return {names.number, names.field, names.placeholderField, pattern, true, placeholder, placeholder,
            restored,     required};
}

// In the order of protecting. "." after "Lv" stands for any character.
constexpr std::array kRows{
    Literal({0, "objClassReg0_0", "objClassReg0_0R"}, u"\\n", u"爱爱爱爱"),
    Pattern({44, "objClassReg0_44", "objClassReg0_44R"}, u"Lv.\\[&0&\\]", u"猪猪猪猪", u"Lv.[&0&]", u"[&0&]"),
    Pattern({45, "objClassReg0_45", "objClassReg0_45R"}, u"Lv.\\[&1&\\]", u"子子子子", u"Lv.[&1&]", u"[&1&]"),
    Pattern({46, "objClassReg0_46", "objClassReg0_46R"}, u"Lv.\\[&2&\\]", u"丑丑丑丑", u"Lv.[&2&]", u"[&2&]"),
    Pattern({47, "objClassReg0_47", "objClassReg0_47R"}, u"Lv.\\[&3&\\]", u"寅寅寅寅", u"Lv.[&3&]", u"[&3&]"),
    Pattern({48, "objClassReg0_48", "objClassReg0_48R"}, u"LV.\\[&0&\\]", u"卯卯卯卯", u"LV.[&0&]", u"[&0&]"),
    Pattern({49, "objClassReg0_49", "objClassReg0_49R"}, u"LV.\\[&1&\\]", u"辰辰辰辰", u"LV.[&1&]", u"[&1&]"),
    Pattern({50, "objClassReg0_50", "objClassReg0_50R"}, u"LV.\\[&2&\\]", u"巳巳巳巳", u"LV.[&2&]", u"[&2&]"),
    Pattern({51, "objClassReg0_51", "objClassReg0_51R"}, u"LV.\\[&3&\\]", u"午午午午", u"LV.[&3&]", u"[&3&]"),
    Pattern({65, "objClassReg0_65", "objClassReg0_65R"}, u"Lv.&0&", u"赵赵赵赵", u"Lv.&0&", u"&0&"),
    Pattern({66, "objClassReg0_66", "objClassReg0_66R"}, u"Lv.&1&", u"钱钱钱钱", u"Lv.&1&", u"&1&"),
    Pattern({67, "objClassReg0_67", "objClassReg0_67R"}, u"Lv.&2&", u"孙孙孙孙", u"Lv.&2&", u"&2&"),
    Pattern({68, "objClassReg0_68", "objClassReg0_68R"}, u"Lv.&3&", u"李李李李", u"Lv.&3&", u"&3&"),
    Pattern({69, "objClassReg0_69", "objClassReg0_69R"}, u"LV.&0&", u"周周周周", u"LV.&0&", u"&0&"),
    Pattern({70, "objClassReg0_70", "objClassReg0_70R"}, u"LV.&1&", u"吴吴吴吴", u"LV.&1&", u"&1&"),
    Pattern({71, "objClassReg0_71", "objClassReg0_71R"}, u"LV.&2&", u"郑郑郑郑", u"LV.&2&", u"&2&"),
    Pattern({72, "objClassReg0_72", "objClassReg0_72R"}, u"LV.&3&", u"王王王王", u"LV.&3&", u"&3&"),
    Literal({73, "objClassReg0_73", "objClassReg0_73R"}, u"&CodeName&", u"冯冯冯冯"),
    Literal({74, "objClassReg0_74", "objClassReg0_74R"}, u"&CodeName1&", u"陈陈陈陈"),
    Literal({75, "objClassReg0_75", "objClassReg0_75R"}, u"&CodeName2&", u"褚褚褚褚"),
    Literal({76, "objClassReg0_76", "objClassReg0_76R"}, u"&CodeName3&", u"卫卫卫卫"),
    Literal({77, "objClassReg0_77", "objClassReg0_77R"}, u"&PlayerName&", u"蒋蒋蒋蒋"),
    Literal({78, "objClassReg0_78", "objClassReg0_78R"}, u"&PlayerName1&", u"韩韩韩韩"),
    Literal({79, "objClassReg0_79", "objClassReg0_79R"}, u"&PlayerName2&", u"杨杨杨杨"),
    Literal({80, "objClassReg0_80", "objClassReg0_80R"}, u"&PlayerName3&", u"朱朱朱朱"),
    Literal({81, "objClassReg0_81", "objClassReg0_81R"}, u"&Office&", u"秦秦秦秦"),
    Literal({82, "objClassReg0_82", "objClassReg0_82R"}, u"&content&", u"尤尤尤尤"),
    Literal({83, "objClassReg0_83", "objClassReg0_83R"}, u"&Content&", u"许许许许"),
    Literal({84, "objClassReg0_84", "objClassReg0_84R"}, u"&PlayerList1&", u"何何何何"),
    Literal({85, "objClassReg0_85", "objClassReg0_85R"}, u"&PlayerList2&", u"吕吕吕吕"),
    Pattern({86, "objClassReg0_86", "objClassReg0_86R"}, u"Lv.&Number&", u"施施施施", u"Lv.&Number&", u"&Number&"),
    Pattern({87, "objClassReg0_87", "objClassReg0_87R"}, u"Lv.&Number1&", u"张张张张", u"Lv.&Number1&", u"&Number1&"),
    Pattern({88, "objClassReg0_88", "objClassReg0_88R"}, u"Lv.&CastleLevel&", u"孔孔孔孔", u"Lv.&CastleLevel&",
            u"&CastleLevel&"),
    Pattern({89, "objClassReg0_89", "objClassReg0_89R"}, u"Lv.&ResBaseId&", u"曹曹曹曹", u"Lv.&ResBaseId&",
            u"&ResBaseId&"),
    Literal({90, "objClassReg0_90", "objClassReg0_90R"}, u"★", u"严严严严"),
    Literal({93, "objClassReg0_93", "objClassReg0_93R"}, u"</color>", u"魏魏魏魏"),
    Literal({1, "objClassReg0_1", "objClassReg0_1R"}, u"[c]", u" 字字字字 "),
    Literal({2, "objClassReg0_2", "objClassReg0_2R"}, u"[u]", u" 符符符符 "),
    Literal({3, "objClassReg0_3", "objClassReg0_3R"}, u"[/c]", u" 串串串串 "),
    Literal({4, "objClassReg0_4", "objClassReg0_4R"}, u"[/u]", u" 转转转转 "),
    Literal({5, "objClassReg0_5", "objClassReg0_5R"}, u"[-]", u" 换换换换 "),
    Literal({6, "objClassReg0_6", "objClassReg0_6R"}, u"[b]", u" 额额额额 "),
    Literal({7, "objClassReg0_7", "objClassReg0_7R"}, u"[i]", u" 外外外外 "),
    Literal({8, "objClassReg0_8", "objClassReg0_8R"}, u"[s]", u" 的的的的 "),
    Literal({9, "objClassReg0_9", "objClassReg0_9R"}, u"[sub]", u" 一一一一 "),
    Literal({10, "objClassReg0_10", "objClassReg0_10R"}, u"[sup]", u" 些些些些 "),
    Literal({11, "objClassReg0_11", "objClassReg0_11R"}, u"[url]", u" 操操操操 "),
    Literal({12, "objClassReg0_12", "objClassReg0_12R"}, u"[/b]", u" 作作作作 "),
    Literal({13, "objClassReg0_13", "objClassReg0_13R"}, u"[/i]", u" 特特特特 "),
    Literal({14, "objClassReg0_14", "objClassReg0_14R"}, u"[/s]", u" 殊殊殊殊 "),
    Literal({15, "objClassReg0_15", "objClassReg0_15R"}, u"[/sub]", u" 处处处处 "),
    Literal({16, "objClassReg0_16", "objClassReg0_16R"}, u"[/sup]", u" 理理理理 "),
    Literal({17, "objClassReg0_17", "objClassReg0_17R"}, u"[/url]", u" 问问问问 "),
    Literal({20, "objClassReg0_20", "objClassReg0_20R"}, u"[&0&]", u"AAAA"),
    Literal({21, "objClassReg0_21", "objClassReg0_21R"}, u"[&1&]", u"BBBB"),
    Literal({22, "objClassReg0_22", "objClassReg0_22R"}, u"[&2&]", u"CCCC"),
    Literal({23, "objClassReg0_23", "objClassReg0_23R"}, u"[&3&]", u"DDDD"),
    Literal({24, "objClassReg0_24", "objClassReg0_24R"}, u"[&4&]", u"EEEE"),
    Literal({25, "objClassReg0_25", "objClassReg0_25R"}, u"[&5&]", u"ZZZZ"),
    Literal({26, "objClassReg0_26", "objClassReg0_26R"}, u"[&6&]", u"GGGG"),
    Literal({27, "objClassReg0_27", "objClassReg0_27R"}, u"[&7&]", u"HHHH"),
    Literal({28, "objClassReg0_28", "objClassReg0_28R"}, u"[&8&]", u"IIII"),
    Literal({29, "objClassReg0_29", "objClassReg0_29R"}, u"[&9&]", u"JJJJ"),
    // The blank of a lone bracket's placeholder changes sides when its neighbourhood is reversed.
    Row{30, "objClassReg0_30", "objClassReg0_30R", u"[", false, u" 鼠鼠鼠鼠", u"鼠鼠鼠鼠 ", u"]", u"["},
    Row{31, "objClassReg0_31", "objClassReg0_31R", u"]", false, u"牛牛牛牛 ", u" 牛牛牛牛", u"[", u"]"},
    Literal({32, "objClassReg0_32", "objClassReg0_32R"}, u"/", u"虎虎虎虎"),
    Mirrored({33, "objClassReg0_33", "objClassReg0_33R"}, u"(", u" 你你你你 ", u")"),
    Literal({42, "objClassReg0_42", "objClassReg0_42R"}, u"\\'", u"鸡鸡鸡鸡"),
    Literal({43, "objClassReg0_43", "objClassReg0_43R"}, u"\\\"", u" 狗狗狗狗 "),
    Mirrored({34, "objClassReg0_34", "objClassReg0_34R"}, u")", u" 我我我我 ", u"("),
    Literal({35, "objClassReg0_35", "objClassReg0_35R"}, u"\\", u"兔兔兔兔"),
    Literal({36, "objClassReg0_36", "objClassReg0_36R"}, u"&", u"龙龙龙龙"),
    Mirrored({37, "objClassReg0_37", "objClassReg0_37R"}, u"（", u" 她她她她 ", u"）"),
    Mirrored({38, "objClassReg0_38", "objClassReg0_38R"}, u"）", u" 他他他他 ", u"（"),
    Literal({39, "objClassReg0_39", "objClassReg0_39R"}, u":", u" 蛇蛇蛇蛇 "),
    Literal({40, "objClassReg0_40", "objClassReg0_40R"}, u"：", u" 马马马马 "),
    Literal({53, "objClassReg0_53", "objClassReg0_53R"}, u"+", u"申申申申"),
    Literal({55, "objClassReg0_55", "objClassReg0_55R"}, u"$", u"零零零零"),
    Pattern({56, "objClassReg0_56", "objClassReg0_56R"}, u"1\\.\\s", u" 壹壹壹壹 ", u" .1", u"1."),
    Pattern({57, "objClassReg0_57", "objClassReg0_57R"}, u"2\\.\\s", u" 二二二二 ", u" .2", u"2."),
    Pattern({58, "objClassReg0_58", "objClassReg0_58R"}, u"3\\.\\s", u" 三三三三 ", u" .3", u"3."),
    Pattern({59, "objClassReg0_59", "objClassReg0_59R"}, u"4\\.\\s", u" 四四四四 ", u" .4", u"4."),
    Pattern({60, "objClassReg0_60", "objClassReg0_60R"}, u"5\\.\\s", u" 五五五五 ", u" .5", u"5."),
    Pattern({61, "objClassReg0_61", "objClassReg0_61R"}, u"6\\.\\s", u" 六六六六 ", u" .6", u"6."),
    Pattern({62, "objClassReg0_62", "objClassReg0_62R"}, u"7\\.\\s", u" 七七七七 ", u" .7", u"7."),
    Pattern({63, "objClassReg0_63", "objClassReg0_63R"}, u"8\\.\\s", u" 八八八八 ", u" .8", u"8."),
    Pattern({64, "objClassReg0_64", "objClassReg0_64R"}, u"9\\.\\s", u" 九九九九 ", u" .9", u"9."),
    Mirrored({91, "objClassReg0_91", "objClassReg0_91R"}, u"<", u"华华华华", u">"),
    Mirrored({92, "objClassReg0_92", "objClassReg0_92R"}, u">", u"金金金金", u"<"),
};

// Row numbers in the order of restoring.
constexpr std::array kRestoreOrder{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24,
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84,
    85, 86, 87, 88, 89, 90, 53, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 91, 92, 93,
};
// Only the counts are compared here. Both lists must also hold the same numbers, each once, or a
// row would not be restored by its own entry.
static_assert(kRestoreOrder.size() == kRows.size());

/// Which 16-bit units a text holds: one pass instead of one search per row.
class UnitSet {
public:
    explicit UnitSet(std::u16string_view text) {
        for (char16_t unit : text) _units.set(unit);
    }
    bool Has(char16_t unit) const { return _units.test(unit); }
    // Looks at the first unit only: false proves the part absent, true means it may be there.
    // "[&0&]" passes for any text with a "[".
    bool Has(std::u16string_view part) const { return !part.empty() && _units.test(part.front()); }

private:
    // One bit for every value of a char16_t, so no unit can be out of range.
    std::bitset<65536> _units;
};

// Replaces matches from left to right without searching the inserted text again. `from` must not
// be empty: an empty one would be found at `done` forever.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    std::size_t at = text.find(from);
    // A text without a match is left untouched and costs no allocation.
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

// Symbols that belong to the words and numbers beside them; their placeholders keep their place in a kept run.
constexpr std::array kInlineRows{32, 35, 36, 42, 53, 55};

bool IsInline(const Row& row) {
    return std::find(kInlineRows.begin(), kInlineRows.end(), row.number) != kInlineRows.end();
}

/// The offset of each row's unit from the first mark: inline rows first.
const std::array<char16_t, kRows.size()>& MarkOffsets() {
    static const auto offsets = [] {
        std::array<char16_t, kRows.size()> out{};
        char16_t next = 0;
        // Two passes over the table give the inline rows the offsets 0 to 5: "/" 0, the escaped
        // apostrophe 1, the backslash 2, "&" 3, "+" 4, "$" 5. The line-break row, first in the
        // table, then gets 6. `Marks::inlineEnd` relies on this split.
        for (const bool inlineRows : {true, false})
            for (std::size_t row = 0; row < kRows.size(); ++row)
                if (IsInline(kRows[row]) == inlineRows) out[row] = next++;
        return out;
    }();
    return offsets;
}

/// A table placeholder written with the row's own unit: the same blanks, the four characters replaced.
std::u16string Marked(std::u16string_view placeholder, char16_t mark) {
    // Blanks and length stay those of the table, so `Restore` can build the very run it has to
    // look for: with the unit U+E010, the placeholder of "(" is a blank, four times U+E010 and a
    // blank.
    std::u16string out(placeholder);
    for (char16_t& unit : out)
        if (unit != u' ') unit = mark;
    return out;
}

// The private-use area, searched for a range of units the text does not hold.
constexpr char16_t kPrivateFirst = 0xE000, kPrivateEnd = 0xF900;

/// The compiled patterns, shared; each thread matches with its own matchers.
class Patterns {
public:
    static const Patterns& instance() {
        // Compiled when a text first needs a pattern row. If a pattern fails, the constructor
        // throws, the static stays uninitialised and the next call tries again.
        static const Patterns patterns;
        return patterns;
    }

    // `row` must be a row with `regex` set, because the slots of the literal rows are null.
    void ReplaceAll(std::size_t row, std::u16string& text, std::u16string_view placeholder) const {
        // A matcher holds the state of its search and cannot be shared between threads, unlike a
        // compiled pattern. Each thread fills a row's slot on first use and keeps it for later
        // texts.
        thread_local std::vector<std::unique_ptr<icu::RegexMatcher>> matchers(kRows.size());
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher>& matcher = matchers[row];
        if (!matcher) matcher.reset(_compiled[row]->matcher(status));
        // Reads `text` in place without a copy, so `text` may change only after `replaceAll` has
        // returned its own string.
        const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
        matcher->reset(input);
        // Placeholders hold neither "$" nor a backslash, so the replacement is taken literally.
        const icu::UnicodeString replacement(false, placeholder.data(), static_cast<int32_t>(placeholder.size()));
        const icu::UnicodeString result = matcher->replaceAll(replacement, status);
        if (U_FAILURE(status))
            throw Engine::Error("right-to-left token {}: {}", kRows[row].number, u_errorName(status));
        text.assign(result.getBuffer(), static_cast<std::size_t>(result.length()));
    }

private:
    Patterns() : _compiled(kRows.size()) {
        for (std::size_t row = 0; row < kRows.size(); ++row) {
            // Literal rows keep an empty slot, so that a pattern has the same index as its row.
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
    // Turns row numbers into table positions once, so that restoring needs no search by number.
    // The entry 1 ("[c]"), for instance, becomes position 36, since 36 rows stand before it in the
    // table.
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

// A view of constant static data, valid for the whole run of the program.
std::span<const RtlTokens::Row> RtlTokens::rows() { return kRows; }

// The block is chosen before the first replacement, so a text without a free block is still
// unchanged when none is returned.
std::optional<RtlTokens::Marks> RtlTokens::Protect(std::u16string& text) {
    const UnitSet present(text);
    constexpr auto count = static_cast<char16_t>(kRows.size());
    std::optional<Marks> marks;
    // Blocks of 89 units, one a row, are tried from U+E000 on: U+E000 to U+E058, then U+E059 to
    // U+E0B1, 71 blocks in all below U+F900. A single unit found in the text rules out its whole
    // block, even if the row of that unit would have nothing to replace.
    for (char16_t first = kPrivateFirst; !marks && first + count <= kPrivateEnd; first += count) {
        char16_t unit = first;
        while (unit < first + count && !present.Has(unit)) ++unit;
        if (unit == first + count)
            marks =
                Marks{first, static_cast<char16_t>(first + kInlineRows.size()), static_cast<char16_t>(first + count)};
    }
    if (!marks) return std::nullopt;
    // The table order matters, since a token must be taken before a shorter one inside it.
    // "Lv.[&0&]" becomes four units with offset 7 in one go; if the row of "[" or "&" came first,
    // it would break the token up and the pattern would no longer match.
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        const Row& token = kRows[row];
        // The set was taken before any replacement, so a unit may be gone by now; that costs a
        // vain search but loses no match, as no row inserts a unit that starts a later token.
        if (!present.Has(token.required)) continue;
        const std::u16string placeholder = Marked(token.placeholder, marks->first + MarkOffsets()[row]);
        if (token.regex) {
            // Asks the current text for the whole required part, so the regular expression runs
            // only where a match is likely.
            if (text.find(token.required) != std::u16string::npos)
                Patterns::instance().ReplaceAll(row, text, placeholder);
        } else {
            ReplaceAll(text, token.pattern, placeholder);
        }
    }
    return marks;
}

// `marks` must come from the `Protect` call for this very text; with another block the runs would
// not be recognised.
void RtlTokens::Restore(std::u16string& text, const Marks& marks) {
    // One set is enough: each row removes only its own unit, and no restored text holds a
    // private-use unit.
    const UnitSet present(text);
    const auto markOf = [&](std::size_t row) { return static_cast<char16_t>(marks.first + MarkOffsets()[row]); };
    const auto isMark = [&](char16_t unit) { return unit >= marks.first && unit < marks.end; };
    // Searches with `found`, the form after reversal. The "[" was written as a blank and four
    // units, is looked for as four units and a blank, and becomes "]" with the blank gone. Two
    // slashes in a row stand as eight equal units and come back as two.
    for (std::size_t row : RestoreIndices())
        if (present.Has(markOf(row))) ReplaceAll(text, Marked(kRows[row].found, markOf(row)), kRows[row].restored);
    // The usual end: everything was found with its blanks in the expected place.
    if (std::none_of(text.begin(), text.end(), isMark)) return;
    // A placeholder whose blank the shaper left where it was still comes back, and no private unit is shown.
    for (std::size_t row : RestoreIndices()) ReplaceAll(text, std::u16string(4, markOf(row)), kRows[row].restored);
    // Drops what is left of runs shorter than four units. None of the text's own characters are
    // lost, because the block was free when `Protect` chose it.
    std::erase_if(text, isMark);
}

}  // namespace GameFrameWork
