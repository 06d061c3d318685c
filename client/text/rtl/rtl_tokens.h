#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace GameFrameWork {

/// The tokens that the right-to-left conversion hides from the letter shaper and brings back afterwards: line-break
/// escapes, style codes, localization parameters, brackets, list numbers and a few symbols.
///
/// Each row replaces every match of its pattern by a placeholder of four equal characters, which the shaper's
/// reversal leaves as it is; blanks around a placeholder keep it apart from its neighbours and are taken away again
/// on restoring. Brackets come back as their mirror partners and a list number "1. " as " .1", since the text is then
/// in visual order.
///
/// The table's placeholders (`Row::placeholder`, `Row::found`) are what scripts read. A conversion writes them with
/// private-use characters that the text does not hold instead, one per row, so that only what was replaced comes
/// back: a text may hold "CCCC" or "爱爱爱爱" itself.
class RtlTokens {
public:
    struct Row {
        int number;                         ///< The row's number in the table.
        std::string_view field;             ///< The name scripts read the token pattern by.
        std::string_view placeholderField;  ///< The name scripts read the placeholder pattern by.
        std::u16string_view pattern;        ///< A regular expression when `regex`, else the literal text.
        bool regex;
        std::u16string_view placeholder;  ///< What a match becomes before shaping.
        std::u16string_view found;        ///< The placeholder as it stands after shaping.
        std::u16string_view restored;     ///< What it becomes after shaping.
        std::u16string_view required;     ///< A text that every match contains, to skip rows quickly.
    };

    /// The rows in the order they are applied before shaping.
    static std::span<const Row> rows();

    /// The placeholder units of one conversion: `first` up to `end`, one a row. Those below `inlineEnd` stand for
    /// symbols that belong to the words and numbers around them ("a/b", "1+2", "a\\b"): the shaper keeps them in
    /// their run. The others are reversed with the letters around them.
    struct Marks {
        char16_t first = 0, inlineEnd = 0, end = 0;
    };

    /// Replaces every token by its placeholder, row after row, and says which units the placeholders use; none when
    /// the text leaves no private-use range free (the text is then left as it is).
    static std::optional<Marks> Protect(std::u16string& text);
    /// Replaces every placeholder of `marks` by its restored text, in the restoring order.
    static void Restore(std::u16string& text, const Marks& marks);
};

}  // namespace GameFrameWork
