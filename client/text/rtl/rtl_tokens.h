#pragma once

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
/// in visual order. Texts must not contain the placeholders themselves.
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

    /// Replaces every token by its placeholder, row after row.
    static void Protect(std::u16string& text);
    /// Replaces every placeholder by its restored text, in the restoring order.
    static void Restore(std::u16string& text);
};

}  // namespace GameFrameWork
