/*
 * Records the style codes of a text in one scan from left to right, then puts into the place of
 * each code the text of its partner, so that opening and closing codes change sides: "[c]abc[-]"
 * becomes "[-]abc[c]". `Scanner` delivers the codes with their positions, `PartnerOf` finds
 * partners by counting, and `Apply` rewrites the text from the end.
 */
#include "client/text/rtl/style_code_pairing.h"

#include <fmt/format.h>

#include <vector>

#include "engine/base/console.h"

namespace GameFrameWork {
namespace {

// `StyleCodePairing::overSymbolList` in 16-bit units.
constexpr std::u16string_view kClosers[] = {u"[-]",    u"[/u]",   u"[/c]",   u"[/b]",    u"[/i]",    u"[/s]",
                                            u"[/sub]", u"[/sup]", u"[/url]", u"[#CEND]", u"</color>"};
static_assert(std::size(kClosers) == std::size(StyleCodePairing::overSymbolList));

struct Code {
    std::u16string text;  // As recorded: letter codes in lower case.
    std::size_t at;       // Where it starts, in 16-bit units.
    bool closes;
};

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit; }
bool IsLower(char16_t unit) { return unit >= u'a' && unit <= u'z'; }
bool IsUpper(char16_t unit) { return unit >= u'A' && unit <= u'Z'; }
bool IsHex(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
}

class Scanner {
public:
    explicit Scanner(std::u16string_view text) : _text(text) {}

    // Can run once per scanner, as the codes are moved out. The loop ends because `Step` always
    // moves on by at least one unit, and it stops where fewer than three units, the shortest code,
    // remain.
    std::vector<Code> Run() {
        std::size_t s = 0;
        while (s + 2 < _text.size()) s = Step(s);
        return std::move(_codes);
    }

private:
    // Past the end this gives a zero unit, so `Step` can look up to 14 units ahead without
    // checking the length.
    char16_t At(std::size_t index) const { return index < _text.size() ? _text[index] : u'\0'; }
    std::u16string_view Part(std::size_t from, std::size_t length) const { return _text.substr(from, length); }

    // Records the code at `s` of `length` units, lower-cased or as it stands, and returns where the scan goes on.
    std::size_t Take(std::size_t s, std::size_t length, bool lower) {
        // Lower case lets "[/B]" match the closers and changes no length, so the size of the
        // recorded text still measures the code in the original. A swapped "[B]" is written back
        // as "[b]".
        std::u16string text(Part(s, length));
        if (lower)
            for (char16_t& unit : text) unit = Lower(unit);
        bool closes = false;
        for (std::u16string_view closer : kClosers) closes = closes || text.find(closer) != std::u16string::npos;
        _codes.push_back({std::move(text), s, closes});
        return s + length;
    }

    // "[x]" for a letter in `letters`, in either case.
    bool IsLetterCode(std::size_t s, std::size_t slash, std::u16string_view letters) const {
        if (At(s) != u'[' || (slash && At(s + 1) != u'/')) return false;
        return letters.find(Lower(At(s + 1 + slash))) != std::u16string_view::npos;
    }
    // "[sub]" and its kin, all lower or all upper case, after an optional "/".
    bool IsWordCode(std::size_t s, std::size_t slash) const {
        if (At(s) != u'[' || (slash && At(s + 1) != u'/')) return false;
        // Callers have already found the "]" behind the word, so three units are there to index.
        const std::u16string_view word = Part(s + 1 + slash, 3);
        const bool lower = IsLower(word[0]) && IsLower(word[1]) && IsLower(word[2]);
        const bool upper = IsUpper(word[0]) && IsUpper(word[1]) && IsUpper(word[2]);
        if (!lower && !upper) return false;
        std::u16string folded(word);
        for (char16_t& unit : folded) unit = Lower(unit);
        return folded == u"sub" || folded == u"sup" || folded == u"url";
    }
    bool IsColourCode(std::size_t s, std::size_t digits) const {
        if (At(s) != u'[') return false;
        for (std::size_t i = 1; i <= digits; ++i)
            if (!IsHex(At(s + i))) return false;
        return true;
    }

    std::size_t Step(std::size_t s) {
        constexpr std::u16string_view styles = u"ubics";
        // Must come before the test for "]" two units on, which accepts only letters and would
        // pass over "[-]". The scan resumes at its "]", which starts no code.
        if (Part(s, 3) == u"[-]") {
            Take(s, 3, false);
            return s + 2;
        }
        if (At(s + 2) == u']') return IsLetterCode(s, 0, styles) ? Take(s, 3, true) : s + 1;
        if (At(s + 3) == u']') return IsLetterCode(s, 1, styles) ? Take(s, 4, true) : s + 1;
        if (At(s + 4) == u']') return IsWordCode(s, 0) ? Take(s, 5, true) : s + 1;
        if (At(s + 5) == u']') return IsWordCode(s, 1) ? Take(s, 6, true) : s + 1;
        // From here on codes are kept as they stand; "[#CEND]" is matched in upper case.
        if (At(s + 6) == u']') return Part(s, 3) == u"[#C" ? Take(s, 7, false) : s + 1;
        if (At(s + 7) == u']') return IsColourCode(s, 6) ? Take(s, 8, false) : s + 1;
        if (At(s + 9) == u']') return IsColourCode(s, 8) ? Take(s, 10, false) : s + 1;
        if (Part(s, 8) == u"</color>") return Take(s, 8, false);
        if (Part(s, 8) == u"<color=#" && At(s + 14) == u'>') return Take(s, 15, false);
        return s + 1;
    }

    std::u16string_view _text;
    std::vector<Code> _codes;
};

// The index of the code that `k` trades places with, or -1 when the codes do not pair there.
std::ptrdiff_t PartnerOf(const std::vector<Code>& codes, std::ptrdiff_t k) {
    const auto count = static_cast<std::ptrdiff_t>(codes.size());
    const bool closes = codes[static_cast<std::size_t>(k)].closes;
    const std::ptrdiff_t step = closes ? -1 : 1;
    std::ptrdiff_t alike = 0;  // Codes of the same kind standing next to it.
    for (std::ptrdiff_t j = k + step;; j += step) {
        if (j < 0 || j >= count) return -1;
        if (codes[static_cast<std::size_t>(j)].closes != closes) break;
        ++alike;
    }
    // Assumes that the codes nest evenly. In "[b][i]x[/i][/b]" the last code, 3, has one closing
    // neighbour, so its partner is 3 - (1 + 2) = 0; code 2 has none and gets 1. Only opening or
    // closing counts, so "[b]" also pairs with "[/i]".
    const std::ptrdiff_t partner = k + step * (1 + 2 * alike);
    return partner >= 0 && partner < count ? partner : -1;
}

}  // namespace

void StyleCodePairing::Apply(std::u16string& text, const std::optional<std::string>& fileName,
                             std::string_view original) {
    const std::vector<Code> codes = Scanner(text).Run();
    // Goes from the last code to the first, because codes and partners differ in length and a
    // replacement shifts only what stands behind it. The recorded codes are copies, so partners
    // keep their original text.
    for (auto k = static_cast<std::ptrdiff_t>(codes.size()) - 1; k >= 0; --k) {
        const std::ptrdiff_t partner = PartnerOf(codes, k);
        if (partner < 0) {
            if (fileName) {
                Engine::Console::LogError("文件所在位置,存在标签不配对情况:" +
                                          fmt::format("fileName:{0}   value:{1} \n", *fileName, original));
            }
            // Swaps made further right remain: "[u]a[c]b[-]" ends as "[u]a[-]b[c]", since "[u]"
            // has no partner. Without a file name this happens without a message.
            return;
        }
        const Code& code = codes[static_cast<std::size_t>(k)];
        text.replace(code.at, code.text.size(), codes[static_cast<std::size_t>(partner)].text);
    }
}

}  // namespace GameFrameWork
