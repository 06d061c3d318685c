/*
 * Cuts, searches, hashes and decodes script text, counting in 16-bit units where positions matter.
 * Coordinate searches share one regex routine and return a Lua table that says where the match
 * sits. Emoji work turns the text into escaped units, edits that ASCII form and turns it back, so
 * the escaping and unescaping functions must agree on the format. Replacing emoji also calls into
 * the scripts for a settings row, and so needs the Lua side to be running.
 */
#include "client/lua/api/script_text.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <fmt/format.h>

#include <regex>

#include "client/lua/host/game_global_data.h"
#include "client/lua/host/lua_manager.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/text16.h"
#include "engine/reflect/list.h"

namespace GameFrameWork {
namespace {

using Engine::Value;

/// At most this many emoji of one text are looked at.
constexpr int maxEmojiMatches = 101;

/// A high surrogate of the emoji planes followed by a low surrogate, in the escaped form.
const std::regex& EmojiPattern() {
    // Covers code points U+1F000 to U+1F7FF, whose high surrogates are d83c and d83d. The
    // lower-case hex must match what EscapeUnits writes. Group 2 is the low unit, which
    // EmojiMatches reads. The regex is built once, on first use.
    static const std::regex pattern(R"((\\ud83[c-d])(\\u[d-e][0-9a-zA-Z]{1,3}))");
    return pattern;
}

struct EmojiMatch {
    std::string text;     ///< Both units, escaped.
    std::string lowUnit;  ///< The second, escaped.
};

/// Copies, so that the escaped text may change while they are used.
std::vector<EmojiMatch> EmojiMatches(const std::string& escaped) {
    std::vector<EmojiMatch> found;
    // The limit counts repeats as well. An emoji past the limit still goes if it equals an earlier
    // one, because ReplaceAll changes all its occurrences.
    for (auto it = std::sregex_iterator(escaped.begin(), escaped.end(), EmojiPattern());
         it != std::sregex_iterator() && int(found.size()) < maxEmojiMatches; ++it)
        found.push_back({it->str(), it->str(2)});
    return found;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text is found at any position, so the loop below would not end.
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Swapped(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

/// The first match of `pattern` as (start, length, X, Y) in 16-bit units, or none.
Engine::Ref<Engine::LuaTable> FindCoordinates(std::u16string_view pattern, std::string_view text, std::int32_t maxX,
                                              std::int32_t maxY) {
    UErrorCode status = U_ZERO_ERROR;
    // Compiled once per thread: scripts call this for every chat line.
    thread_local std::map<const char16_t*, std::unique_ptr<icu::RegexPattern>> compiled;
    // The key is the pattern's address, not its text. Pass only constants that live as long as the
    // program, such as KXY_REG and XY_REG.
    std::unique_ptr<icu::RegexPattern>& entry = compiled[pattern.data()];
    if (!entry) {
        entry.reset(icu::RegexPattern::compile(icu::UnicodeString(pattern.data(), int32_t(pattern.size())), 0, status));
        if (U_FAILURE(status)) throw Engine::Error("coordinate pattern: {}", u_errorName(status));
    }
    const std::u16string units = Engine::Text16::ToUtf16(text);
    // With `false` as first argument this is a read-only alias of `units`, not a copy, and the
    // matcher refers to `input` in turn. Both must outlive the matcher.
    const icu::UnicodeString input(false, units.data(), int32_t(units.size()));
    std::unique_ptr<icu::RegexMatcher> matcher(entry->matcher(input, status));
    // A matching failure is treated like a text without coordinates. Only the first match is
    // looked at; if its numbers are out of range, no later pair is tried.
    if (U_FAILURE(status) || !matcher->find()) return nullptr;
    const auto group = [&](int index) {
        std::string digits;
        matcher->group(index, status).toUTF8String(digits);
        // At most four digits: always fits.
        return std::stoi(digits);
    };
    const std::int32_t x = group(1), y = group(2);
    // Both limits are inclusive. The check comes before the table is made, so a rejected pair
    // needs no Lua table.
    if (y <= 0 || x > maxX || x <= 0 || y > maxY) return nullptr;
    const std::int32_t start = matcher->start(status), end = matcher->end(status);
    Engine::Ref<Engine::LuaTable> table = LuaManager::CreatLuaTable();
    if (!table) throw Engine::Error("coordinates need the scripts' main table");
    // Lua strings count from 1. In "ab 12:34" the XY_REG match runs from 3 to 8, which gives
    // startIndex 4 and len 5, if the limits allow 12 and 34.
    table->Set(Value("startIndex"), Value(start + 1));
    table->Set(Value("len"), Value(end - start));
    return table;
}

/// The first row of the scripts' answer: a Lua sequence or a list.
Value FirstRow(const Value& rows) {
    // A Lua sequence starts at 1, while the list below starts at 0. An empty list or another kind
    // of value gives an empty Value.
    if (rows.kind() == Engine::ValueKind::LuaTable) return rows.Script().Get(Value(1));
    if (rows.kind() == Engine::ValueKind::Object)
        if (auto* list = dynamic_cast<Engine::IList*>(rows.AsObject()); list && list->Count() > 0) return list->Get(0);
    return {};
}

}  // namespace

std::string ScriptText::StringSub(std::string_view text, std::int32_t start, std::int32_t length) {
    const std::size_t units = Engine::Text16::Length(text);
    // Negative numbers are ruled out before the casts, which would turn them into huge ones.
    // Adding as size_t keeps two large lengths from overflowing. From a text of 5 units, start 3
    // can take 2 units but not 3.
    if (start < 0 || length < 0 || std::size_t(start) + std::size_t(length) > units)
        throw Engine::Error("StringSub: {} units from {} do not fit a text of {}", length, start, units);
    return Engine::Text16::Substring(text, std::size_t(start), std::size_t(length));
}

Engine::Ref<Engine::LuaTable> ScriptText::FormatKXY(std::string_view text, std::int32_t maxX, std::int32_t maxY) {
    return FindCoordinates(KXY_REG, text, maxX, maxY);
}

Engine::Ref<Engine::LuaTable> ScriptText::FormatXAndY(std::string_view text, std::int32_t maxX, std::int32_t maxY) {
    return FindCoordinates(XY_REG, text, maxX, maxY);
}

std::string ScriptText::EscapeUnits(std::u16string_view text) {
    std::string escaped;
    escaped.reserve(text.size() * 6);
    for (char16_t unit : text) fmt::format_to(std::back_inserter(escaped), "\\u{:x}", unsigned(unit));
    return escaped;
}

std::string ScriptText::FromUnicodeString(const std::string& text) {
    if (text.empty()) return {};
    std::string bare;
    for (char c : text)
        if (c != '\\') bare += c;
    std::u16string units;
    // No hex digit is a "u", so each "u" starts a new unit once the backslashes are gone: "u41u42"
    // gives the pieces "41" and "42".
    std::size_t at = bare.find('u');
    while (at != std::string::npos) {
        const std::size_t next = bare.find('u', at + 1);
        const std::string piece = bare.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        std::size_t used = 0;
        unsigned long unit = 0;
        try {
            unit = piece.empty() ? 0 : std::stoul(piece, &used, 16);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoul stops quietly at the first character that is not hex, so the used length is
        // compared too: "4g" reads as 4 with one character used and is refused.
        if (piece.empty() || used != piece.size() || unit > 0xFFFF)
            throw Engine::Error("FromUnicodeString: \"{}\" is no 16-bit hex unit", piece);
        units += char16_t(unit);
        at = next;
    }
    return Engine::Text16::ToUtf8(units);
}

std::string ScriptText::RemoveUnioceString(std::string_view text) {
    std::string escaped = EscapeUnits(Engine::Text16::ToUtf16(text));
    // The matches are copies, so `escaped` can shrink during the loop. A repeated emoji is gone
    // after its first turn, and its later turns find nothing.
    for (const EmojiMatch& match : EmojiMatches(escaped)) ReplaceAll(escaped, match.text, "");
    return FromUnicodeString(escaped);
}

std::string ScriptText::ToUnicodeString(std::string_view text) {
    std::string escaped = EscapeUnits(Engine::Text16::ToUtf16(text));
    for (const EmojiMatch& match : EmojiMatches(escaped)) {
        const std::string key = Swapped(match.lowUnit, '\\', '/');
        Engine::Ref<Engine::LuaTable> query = LuaManager::CreatLuaTable();
        if (!query) throw Engine::Error("emoji look-ups need the scripts' main table");
        query->Set(Value("unicode"), Value(key));
        const Value args[] = {Value("ChatEmojiSetting"), Value(query), Value(false)};
        const Value row =
            FirstRow(GameGlobalData::instance().callLuaFun("BaseDataManager", "getBaseDataByAttrToCS", args));
        std::string replacement;
        if (row.kind() == Engine::ValueKind::LuaTable) {
            const Value found = row.Script().Get(Value("replaceUnicode"));
            if (const std::string* text16 = found.TextIf()) replacement = Swapped(*text16, '/', '\\');
        }
        // An emoji without a row of its own is deleted, never given another emoji's replacement.
        ReplaceAll(escaped, match.text, replacement);
    }
    return FromUnicodeString(escaped);
}

std::int32_t ScriptText::GetHash(std::string_view text) {
    const std::u16string units = Engine::Text16::ToUtf16(text);
    // Two hashes run side by side, h1 over units 0, 2, 4 and h2 over units 1, 3, 5, and are
    // combined at the end. Unsigned arithmetic is needed because the products are meant to wrap.
    // For "a", h1 is 177604, h2 stays 5381 and the result is 372029373.
    std::uint32_t h1 = 5381, h2 = 5381;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        // A zero unit ends the hash at odd places too, so text after an embedded zero does not
        // count.
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return std::int32_t(h1 + h2 * 1566083941u);
}

std::string ScriptText::GetMD5Value(std::string_view text) {
    return Engine::Digest::Md5Hex(Engine::AsBytes(text), true);
}

std::string ScriptText::DecodeBase64(std::string_view text) {
    const Engine::Bytes bytes = Engine::Digest::Base64Decode(text);
    // The bytes are copied as they are, zero bytes included; whether they form valid UTF-8 is not
    // checked here.
    return std::string(bytes.begin(), bytes.end());
}

bool ScriptText::CheckHttps(const std::string& url) { return url.find("https") != std::string::npos; }

}  // namespace GameFrameWork
