#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/text/parse/typed_parse.h"
#include "client/text/rtl/style_code_pairing.h"
#include "engine/base/bytes.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Right-to-left conversion of Arabic texts for the left-to-right text renderer, and typed parsing of texts with
/// nested separators. Stateless; main thread or any thread.
class StringUtil {
public:
    static void Reflect(Engine::TypeBuilder<StringUtil>& type);

    /// Patterns that scripts can read: Arabic letters (U+0600 to U+06FF), a parenthesised part, a colour number.
    static constexpr std::string_view IsArab = "[\\u0600-\\u06FF]+";
    static constexpr std::string_view IsBrackets = "\\(.*?\\)";
    static constexpr std::string_view IsColorValue = "^[A-Fa-f0-9]{6,8}$";
    static constexpr auto& overSymbolList = StyleCodePairing::overSymbolList;
    static constexpr std::string_view s_indentSplit = TypedParse::s_indentSplit;

    /// The conversion: a text without Arabic letters comes back unchanged. Otherwise, when `symbolTrans` is set and
    /// the text is longer than 6 units, its style codes are re-paired (`StyleCodePairing`); then the tokens of
    /// `RtlTokens` are hidden, the letters joined and the text put in visual order (`ArabicShaper`), and the tokens
    /// brought back. `fileInfo` (a path) only names the file when style codes do not pair.
    static std::string albTrans(const std::optional<std::string>& fileInfo, std::string_view albstr, bool symbolTrans);
    /// Whether the text holds an Arabic letter.
    static bool IsArabStr(std::string_view content);
    /// For a text with Arabic letters: line breaks written as "\n", converted with style codes, and the escapes
    /// turned back (`EscapeText`; a stray backslash stays as it is). Other texts come back unchanged.
    static std::string TransArabStr(std::string_view content);
    /// Whether a parenthesised part (shortest pairs), without its parentheses, holds an Arabic letter.
    static bool IsBracketsAndArab(std::string_view content);
    /// Appends the text as a line to "ResourcesData/GameData/AlbTrans.txt" below the data folder: an aid for
    /// exporting texts in development builds.
    static void ExcuteExportAlbFile(std::string_view tempStringBuilder);
    /// The text's bytes (ASCII texts are meant); none for an empty text.
    static std::optional<Engine::Bytes> GetStringForBytes(std::string_view str);

    // Typed parsing; see `TypedParse`.
    static bool TryParse(std::string_view s, bool& v) { return TypedParse::TryParse(s, v); }
    static bool TryParse(const std::vector<std::string>& a, std::vector<std::int32_t>& list) {
        return TypedParse::TryParse(a, list);
    }
    template <class T>
    static bool TryParse(std::string_view val, T& outVal) {
        return TypedParse::TryParse(0, val, outVal);
    }
    template <class T>
    static bool TryParse(int indent, std::string_view val, T& outVal) {
        return TypedParse::TryParse(indent, val, outVal);
    }
    static bool TryParse(std::string_view s, Engine::Vector3& v, char split) {
        return TypedParse::TryParse(s, v, split);
    }
};

}  // namespace GameFrameWork
