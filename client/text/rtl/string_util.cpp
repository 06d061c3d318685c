/*
 * Takes a UTF-8 text with Arabic letters through UTF-16, where style codes are swapped, tokens
 * hidden, letters shaped and tokens brought back, and returns UTF-8 again. `albTrans` runs these
 * steps in a fixed order; `TransArabStr` wraps it for texts with real line breaks. A cheap byte
 * scan comes first in both, so other texts skip all the work. The remaining methods stand apart
 * from the conversion.
 */
#include "client/text/rtl/string_util.h"

#include <unicode/regex.h>

#include <filesystem>
#include <fstream>

#include "client/text/rtl/arabic_shaper.h"
#include "client/text/rtl/escape_text.h"
#include "client/text/rtl/rtl_tokens.h"
#include "engine/base/text16.h"
#include "engine/device/application.h"

namespace GameFrameWork {
namespace {

// Seven units are what a single letter between two three-unit codes takes, as in "[c]x[-]".
constexpr std::size_t kShortestPairedText = 7;  // Style codes of shorter texts are left as they are.

bool HasArabic(std::u16string_view text) {
    for (char16_t unit : text)
        if (unit >= 0x0600 && unit <= 0x06FF) return true;
    return false;
}

}  // namespace

bool StringUtil::IsArabStr(std::string_view content) {
    // U+0600 to U+06FF are exactly the UTF-8 sequences led by 0xD8 to 0xDB.
    for (char byte : content) {
        // The cast matters where char is signed, as 0xD8 would compare as negative. Presentation
        // forms such as U+FE8D start with 0xEF and do not count.
        const auto lead = static_cast<unsigned char>(byte);
        if (lead >= 0xD8 && lead <= 0xDB) return true;
    }
    return false;
}

std::string StringUtil::albTrans(const std::optional<std::string>& fileInfo, std::string_view albstr,
                                 bool symbolTrans) {
    if (!IsArabStr(albstr)) return std::string(albstr);
    std::u16string text = Engine::Text16::ToUtf16(albstr);
    if (symbolTrans && text.size() >= kShortestPairedText) {
        std::optional<std::string> fileName;
        if (fileInfo) fileName = std::filesystem::path(*fileInfo).filename().string();
        // Has to come before `Protect`, which replaces codes such as "[c]" so that the scan would
        // no longer find them.
        StyleCodePairing::Apply(text, fileName, albstr);
    }
    const std::optional<RtlTokens::Marks> marks = RtlTokens::Protect(text);
    // Returns the input, so a re-pairing already made in `text` is dropped too.
    if (!marks) return std::string(albstr);  // No placeholder can be told apart from the text's own characters.
    ArabicShaper::ShapeForDisplay(text, {marks->first, marks->inlineEnd, marks->end});
    RtlTokens::Restore(text, *marks);
    return Engine::Text16::ToUtf8(text);
}

std::string StringUtil::TransArabStr(std::string_view content) {
    if (!IsArabStr(content)) return std::string(content);
    std::string escaped;
    escaped.reserve(content.size() + 8);
    for (char byte : content) {
        // Written as two characters, a break is hidden as a token during shaping; `Unescape` makes
        // it a real break again at the end.
        if (byte == '\n')
            escaped += "\\n";
        else
            escaped += byte;
    }
    const std::string converted = albTrans(std::nullopt, escaped, true);
    return Engine::Text16::ToUtf8(EscapeText::Unescape(Engine::Text16::ToUtf16(converted)));
}

bool StringUtil::IsBracketsAndArab(std::string_view content) {
    if (content.empty()) return false;
    static const std::unique_ptr<icu::RegexPattern> brackets = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError where;
        // Without the flag for it, "." does not match a line break, so a part that spans lines is
        // not found.
        std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(std::string(IsBrackets)), UREGEX_CASE_INSENSITIVE, where, status));
        if (U_FAILURE(status)) throw Engine::Error("bracket pattern: {}", u_errorName(status));
        return pattern;
    }();
    const std::u16string text = Engine::Text16::ToUtf16(content);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
    std::unique_ptr<icu::RegexMatcher> matcher(brackets->matcher(input, status));
    while (U_SUCCESS(status) && matcher->find()) {
        // For "(ab)" at 0 the match ends at 4, which leaves 2 units from 1; "()" leaves an empty
        // part.
        const int32_t start = matcher->start(status), end = matcher->end(status);
        if (HasArabic(std::u16string_view(text).substr(static_cast<std::size_t>(start) + 1,
                                                       static_cast<std::size_t>(end - start - 2))))
            return true;
    }
    return false;
}

void StringUtil::ExcuteExportAlbFile(std::string_view tempStringBuilder) {
    const std::filesystem::path file = Engine::Application::dataFolder() / "ResourcesData/GameData/AlbTrans.txt";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << tempStringBuilder << '\n';
    // Catches a file that did not open as well, since its stream stays failed.
    if (!out) throw Engine::Error("cannot append to {}", file.string());
}

std::optional<Engine::Bytes> StringUtil::GetStringForBytes(std::string_view str) {
    if (str.empty()) return std::nullopt;
    constexpr std::uint8_t kUnknown = '?';  // What a character outside ASCII becomes.
    Engine::Bytes bytes;
    bytes.reserve(str.size());
    for (std::size_t at = 0; at < str.size(); ++at) {
        // "aé" is the three bytes 61 C3 A9 and gives "a?": the lead byte C3 adds the "?", A9 adds
        // nothing.
        const auto byte = static_cast<std::uint8_t>(str[at]);
        if (byte < 0x80)
            bytes.push_back(byte);
        else if (byte >= 0xC0)
            bytes.push_back(kUnknown);  // The lead byte of a character; its continuation bytes add nothing.
    }
    return bytes;
}

}  // namespace GameFrameWork
