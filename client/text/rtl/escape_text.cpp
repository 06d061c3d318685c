/*
 * Replaces backslash escapes in 16-bit text in a single left-to-right pass. `Unescape` copies
 * ordinary units and calls `Read` at each backslash; `Read` answers with one unit and the length
 * consumed, or with nothing, and then the backslash stays as text. Output is not scanned again, so
 * two backslashes and an "n" give one backslash and an "n", not a line feed.
 */
#include "client/text/rtl/escape_text.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <optional>

namespace GameFrameWork {
namespace {

std::optional<char16_t> Simple(char16_t code) {
    switch (code) {
        case u'a':
            return u'\a';
        case u'b':
            return u'\b';
        case u'e':
            return u'\x1B';
        case u'f':
            return u'\f';
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        case u'v':
            return u'\v';
        default:
            return std::nullopt;
    }
}

// Letters, digits, marks and connectors: after a backslash they have a meaning or are an error, never themselves.
bool IsWordCharacter(UChar32 code) {
    switch (u_charType(code)) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_NON_SPACING_MARK:
        case U_COMBINING_SPACING_MARK:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_CONNECTOR_PUNCTUATION:
            return true;
        default:
            // The zero-width non-joiner and joiner are format characters by category, so they are
            // tested by code.
            return code == 0x200C || code == 0x200D;
    }
}

// Gives -1 for anything but a hex digit, which makes `Read` refuse the whole escape.
int HexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
    return -1;
}

// The escape after the backslash at `at`: what it stands for and how many units it spans, backslash included.
struct Escape {
    char16_t value;
    std::size_t length;
};

std::optional<Escape> Read(std::u16string_view text, std::size_t at) {
    if (at + 1 >= text.size()) return std::nullopt;
    const char16_t code = text[at + 1];
    // Takes one to three octal digits and keeps the low eight bits: "\101" is 65, "A", while
    // "\400" is 256 and wraps to 0. In "\18" only the 1 belongs to the escape.
    if (code >= u'0' && code <= u'7') {
        int value = 0;
        std::size_t end = at + 1;
        while (end < text.size() && end < at + 4 && text[end] >= u'0' && text[end] <= u'7')
            value = value * 8 + (text[end++] - u'0');
        return Escape{static_cast<char16_t>(value & 0xFF), end - at};
    }
    if (code == u'x' || code == u'u') {
        const std::size_t digits = code == u'x' ? 2 : 4;
        if (at + 2 + digits > text.size()) return std::nullopt;
        int value = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const int digit = HexValue(text[at + 2 + i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        return Escape{static_cast<char16_t>(value), 2 + digits};
    }
    if (code == u'c') {
        if (at + 2 >= text.size()) return std::nullopt;
        char16_t control = text[at + 2];
        if (control >= u'a' && control <= u'z') control = control - u'a' + u'A';
        // After upper-casing, "@" to "_" map to 0 to 31, so "\cA" and "\ca" both give 1.
        if (control < u'@' || control - u'@' >= 0x20) return std::nullopt;
        return Escape{static_cast<char16_t>(control - u'@'), 3};
    }
    if (const std::optional<char16_t> simple = Simple(code)) return Escape{*simple, 2};
    UChar32 next;
    std::size_t after = at + 1;
    // Reads the full code point, since a letter may be a surrogate pair. A lead surrogate is
    // refused in any case, because `Escape` holds a single unit; the pair is then copied whole as
    // ordinary text.
    U16_NEXT(text.data(), after, text.size(), next);
    if (IsWordCharacter(next) || U16_IS_LEAD(code)) return std::nullopt;
    return Escape{code, 2};
}

}  // namespace

std::u16string EscapeText::Unescape(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != u'\\') {
            out += text[at++];
            continue;
        }
        if (const std::optional<Escape> escape = Read(text, at)) {
            out += escape->value;
            at += escape->length;
        } else {
            out += text[at++];  // Kept as it stands; what follows is copied as ordinary text.
        }
    }
    return out;
}

}  // namespace GameFrameWork
