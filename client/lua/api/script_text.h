#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork {

/// The script API's text helpers: 16-bit substrings, map coordinates in chat text, emoji escapes, hashes and the
/// checks of network error texts. Indices and lengths count 16-bit units, as scripts see them.
struct ScriptText {
    /// A labelled number, then a labelled X of 1 to 3 digits and a labelled Y of 1 to 4; a label is one character and
    /// an ASCII colon, a full-width colon or a bar, with at most one space after it.
    static constexpr std::u16string_view KXY_REG =
        u".[:|\uFF1A|]\\s{0,1}[0-9]+ .[:|\uFF1A|]\\s{0,1}([0-9]{1,3}) .[:|\uFF1A|]\\s{0,1}([0-9]{1,4})";
    /// X and Y without leading zeros around a colon, a full-width colon or a bar.
    static constexpr std::u16string_view XY_REG = u"([1-9][0-9]{0,2})\\s{0,1}[:|\uFF1A|]\\s{0,1}([1-9][0-9]{0,3})";

    /// `length` units from the 0-based `start`; out of range is an error.
    static std::string StringSub(std::string_view text, std::int32_t start, std::int32_t length);

    /// Where the first coordinate pair sits in `text`: {startIndex (1-based), len}, or none when there is no pair
    /// or X or Y is not in 1..max. The table comes from the main table, so a missing one is an error.
    static Engine::Ref<Engine::LuaTable> FormatKXY(std::string_view text, std::int32_t maxX, std::int32_t maxY);
    static Engine::Ref<Engine::LuaTable> FormatXAndY(std::string_view text, std::int32_t maxX, std::int32_t maxY);

    /// Every 16-bit unit as "\u" and lower-case hex without leading zeros.
    static std::string EscapeUnits(std::u16string_view text);
    /// The reverse of `EscapeUnits`; a piece that is no hex number is an error.
    static std::string FromUnicodeString(const std::string& text);
    /// The text without its emoji.
    static std::string RemoveUnioceString(std::string_view text);
    /// Each emoji replaced by the replacement the scripts' "ChatEmojiSetting" rows give it, or deleted when it has
    /// no row.
    static std::string ToUnicodeString(std::string_view text);

    /// The language runtime's 32-bit string hash over the 16-bit units.
    static std::int32_t GetHash(std::string_view text);
    /// MD5 of the UTF-8 bytes, 32 upper-case hex digits.
    static std::string GetMD5Value(std::string_view text);
    /// Standard Base64 decoded and read as UTF-8; text that is not Base64 is an error.
    static std::string DecodeBase64(std::string_view text);

    /// True for a text that holds "https".
    static bool CheckHttps(const std::string& url);
};

}  // namespace GameFrameWork
