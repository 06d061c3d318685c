/*
 * Counts, cuts and searches UTF-8 text by 16-bit units. The editing and searching functions turn
 * the text into UTF-16 with ToUtf16, check their indices against its size, work there and, where
 * they return text, go back through ToUtf8. Nothing is kept between calls, so each one costs a
 * pass over the text. Decode is the only reader of UTF-8 here, so Length and ToUtf16 count broken
 * input alike.
 */
#include "engine/base/text16.h"

#include "engine/base/error.h"

namespace Engine::Text16 {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at `at` and moves past it. A broken sequence gives U+FFFD and skips its longest valid start,
// so that no byte is read twice and none is lost silently.
char32_t Decode(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xBF;  // The allowed range of the second byte.
    // C0 and C1 could only begin overlong forms of ASCII, so they fall to the last branch, with
    // stray continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // No overlong forms.
        if (lead == 0xED) high = 0x9F;  // No surrogates.
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // Nothing above U+10FFFF.
    } else {
        return replacement;
    }
    // A failing byte stays unread, since `at` moves only after the check: E2 82 41 gives U+FFFD
    // for the first two bytes, and the next call reads 41 as "A".
    for (int i = 0; i < more; ++i) {
        if (at >= text.size()) return replacement;
        const auto byte = static_cast<unsigned char>(text[at]);
        if (i == 0 ? (byte < low || byte > high) : !IsContinuation(byte)) return replacement;
        code = (code << 6) | (byte & 0x3F);
        ++at;
    }
    return code;
}

// An index equal to the length passes, so that text can be inserted at the very end; UnitAt needs
// a real unit and has a stricter check of its own.
void CheckIndex(std::size_t index, std::size_t length, std::string_view what) {
    if (index > length) throw Error("{} {} is outside a text of {} units", what, index, length);
}

// Needs `start` <= `total`, which callers ensure with CheckIndex first; otherwise the subtraction
// would wrap. Comparing with `total - start` also avoids the overflow that `start + length` could
// have.
std::size_t Clip(std::size_t start, std::size_t length, std::size_t total) {
    if (length == std::u16string::npos) return total - start;
    if (length > total - start)
        throw Error("{} units from {} run past the end of a text of {} units", length, start, total);
    return length;
}

}  // namespace

// Takes the code as given, so surrogates must be paired or replaced beforehand, as ToUtf8 does.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: a unit uses up at least one byte, and a pair uses four.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = Decode(text, at);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // U+1F600 leaves F600 after the subtraction; its upper bits 3D give D83D and its lower
            // ten bits 200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bound on `i + 1` comes before the read of the next unit, so a high surrogate at the
        // very end falls through to the replacement.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, replacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::size_t Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) units += Decode(text, at) >= 0x10000 ? 2 : 1;
    return units;
}

char16_t UnitAt(std::string_view text, std::size_t index) {
    const std::u16string units = ToUtf16(text);
    if (index >= units.size()) throw Error("index {} is outside a text of {} units", index, units.size());
    return units[index];
}

std::string Substring(std::string_view text, std::size_t start, std::size_t length) {
    const std::u16string units = ToUtf16(text);
    CheckIndex(start, units.size(), "start");
    // A cut through a surrogate pair leaves a lone half, which ToUtf8 turns into U+FFFD.
    return ToUtf8(std::u16string_view(units).substr(start, Clip(start, length, units.size())));
}

std::string Insert(std::string_view text, std::size_t index, std::string_view part) {
    std::u16string units = ToUtf16(text);
    CheckIndex(index, units.size(), "index");
    units.insert(index, ToUtf16(part));
    return ToUtf8(units);
}

std::string Remove(std::string_view text, std::size_t start, std::size_t length) {
    std::u16string units = ToUtf16(text);
    CheckIndex(start, units.size(), "start");
    units.erase(start, Clip(start, length, units.size()));
    return ToUtf8(units);
}

std::int64_t IndexOf(std::string_view text, std::string_view part, std::size_t start) {
    const std::u16string units = ToUtf16(text);
    CheckIndex(start, units.size(), "start");
    // Both sides went through Decode, which yields whole pairs only, so a match cannot begin in
    // the middle of one.
    const std::size_t found = units.find(ToUtf16(part), start);
    return found == std::u16string::npos ? -1 : static_cast<std::int64_t>(found);
}

}  // namespace Engine::Text16
