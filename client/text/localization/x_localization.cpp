/*
 * Loads localized texts, keeps the chosen language and answers lookups by key. Most queries start
 * with EnsureLoaded, which reads the file on first use: LoadCsv takes it when the header has a
 * second cell, and otherwise LoadKeyValue fills a separate map, mOldDictionary. Get searches the
 * table and that map together, trying a mobile variant of the key before the key itself. A
 * language change stores the choice in the player settings before it runs the callback and
 * notifies widgets and listeners, so those already see the new state.
 */
#include "client/text/localization/x_localization.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <cstring>
#include <utility>

#include "client/assets/loading/asset_manager.h"
#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/base/error.h"
#include "engine/content/text_asset.h"
#include "engine/device/player_settings.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {
namespace {

// The leading space is part of the key: the mobile variant of "OK" is "OK Mobile".
constexpr std::string_view mobileSuffix = " Mobile";
/// How many lines the file has at most, counting its line feeds: a table that reserves from a guess instead zeroes an
/// index for rows that never come, or grows it and its rows again and again.
std::size_t MostLines(const Engine::Bytes& bytes) {
    std::size_t lines = 1;
    const auto* const end = bytes.data() + bytes.size();
    for (const auto* at = bytes.data();
         (at = static_cast<const std::uint8_t*>(std::memchr(at, '\n', std::size_t(end - at)))); ++at)
        ++lines;
    return lines;
}

// The search resumes behind each replacement, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

constexpr std::string_view lineBreakMark = "\\n";  // Written in a file for a line break.

std::string LineBreaks(std::string text) { return ReplaceAll(std::move(text), lineBreakMark, "\n"); }

/// Turns each line-break mark in the `size` characters at `text` into a line break where it stands, moving the rest
/// forward, and gives the text that results. `mark` is where the first mark is, or npos for none.
std::string_view BreakLinesInPlace(char* const text, const std::size_t size, std::size_t mark) {
    const std::string_view source(text, size);
    if (mark == std::string_view::npos) return source;
    // Writing stays behind reading: `out` never passes the mark being read.
    char* out = text + mark;
    while (mark != std::string_view::npos) {
        *out++ = '\n';
        // For the four characters a, backslash, n, b the mark is at 1: the break goes to 1, b
        // moves from 3 to 2, and three characters remain. The next mark is sought before the move,
        // while everything from here on is still unchanged.
        const std::size_t from = mark + lineBreakMark.size();
        mark = source.find(lineBreakMark, from);
        const std::size_t length = (mark == std::string_view::npos ? size : mark) - from;
        // The source and target ranges can overlap, which memcpy does not allow.
        std::memmove(out, text + from, length);
        out += length;
    }
    return {text, std::size_t(out - text)};
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// Key and text cut at the first comma; one cell when there is none.
std::vector<std::string> Cells(const std::string& line) {
    // Later commas belong to the text, so "KEY,Hello, world" gives "KEY" and "Hello, world".
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) return {line};
    return {line.substr(0, comma), line.substr(comma + 1)};
}

std::unordered_map<std::string, std::string> ParseKeyValue(const Engine::Bytes& bytes) {
    std::unordered_map<std::string, std::string> pairs;
    for (const std::string& line : ReadLocalizationLines(bytes)) {
        if (line.starts_with("//")) continue;
        const std::size_t sign = line.find('=');
        if (sign == std::string::npos) continue;
        // A run of equals signs counts as one separator: "A == B" gives key A and text B. A text
        // therefore cannot begin with an equals sign.
        const std::size_t rest = line.find_first_not_of('=', sign);
        const std::string_view key = Trim(std::string_view(line).substr(0, sign));
        const std::string_view text =
            rest == std::string::npos ? std::string_view{} : Trim(std::string_view(line).substr(rest));
        // A line with nothing on one side of the separator is dropped, so it cannot blank out an
        // earlier text for the same key.
        if (key.empty() || text.empty()) continue;
        // The last line with a given key wins.
        pairs[std::string(key)] = LineBreaks(std::string(text));
    }
    return pairs;
}

}  // namespace

// Calls the visitor for each line until it returns false. Leading control characters are skipped,
// which drops empty lines and the line feed after a carriage return, as well as tabs at the start
// of a line; leading spaces stay. The byte is compared as unsigned because a signed char would
// make the bytes of non-ASCII UTF-8 text negative and skip them too.
void ForEachLocalizationLine(std::span<const std::uint8_t> bytes, const std::function<bool(std::string_view)>& visit) {
    const char* at = reinterpret_cast<const char*>(bytes.data());
    const char* const end = at + bytes.size();
    while (true) {
        while (at < end && static_cast<unsigned char>(*at) < 0x20) ++at;
        if (at >= end) break;
        const char* stop = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        if (!stop) stop = end;
        if (const void* cr = std::memchr(at, '\r', std::size_t(stop - at))) stop = static_cast<const char*>(cr);
        // The line's end is fixed before the call and the scan goes on from there, so the visitor
        // may rewrite characters within its line. LoadCsv relies on this when it puts line feeds
        // into the buffer being read.
        if (!visit(std::string_view(at, std::size_t(stop - at)))) return;
        at = stop + (stop < end ? 1 : 0);
    }
}

std::vector<std::string> ReadLocalizationLines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    ForEachLocalizationLine(bytes, [&](std::string_view line) { return lines.emplace_back(line), true; });
    return lines;
}

// Returns a reference to the one shared loader, so assigning to the result replaces it for later
// fetches. An empty loader makes Fetch give no bytes.
XLocalization::LoadFunction& XLocalization::defaultLoader() {
    static LoadFunction loader = [](const std::string& path) {
        return AssetManager::LoadTextFileByteSync(ReplaceAll(path, "\\", "/"));
    };
    return loader;
}

void XLocalization::NotifyLanguageChanged() {
    // Walks a copy of the list, so a handler that creates another root does not disturb the loop.
    // Widgets get their message before the event goes out.
    for (WidgetRoot* root : std::vector<WidgetRoot*>(WidgetRoot::list()))
        root->object()->BroadcastMessage("OnLocalize", {}, Engine::SendMessageOptions::DontRequireReceiver);
    EventManager::instance().SendEvent("CHANGE_LANGUAGE");
}

std::string XLocalization::StoredLanguage(std::string_view fallback) {
    return Engine::PlayerSettings::GetString(languageSetting, fallback);
}

std::optional<Engine::Bytes> XLocalization::Fetch(const std::string& what) {
    if (loadFunction) return loadFunction(what);
    const LoadFunction& loader = defaultLoader();
    return loader ? loader(filePathName) : std::nullopt;
}

void XLocalization::EnsureLoaded() {
    if (!localizationHasBeenSet) LoadDictionary(StoredLanguage("English"));
}

// Tries the file as a table only while nothing has been set; on later calls there are no bytes for
// LoadCsv and the key-value path follows directly. That path needs a language name, taken from the
// argument or else from the current language.
bool XLocalization::LoadDictionary(const std::string& preferred) {
    std::optional<Engine::Bytes> bytes;
    if (!localizationHasBeenSet) {
        bytes = Fetch(filePathName);
        // Set before parsing, because the onLocalize callback may look up texts, and EnsureLoaded
        // would otherwise start a second load inside the first.
        localizationHasBeenSet = true;
    }
    if (LoadCsv(bytes)) return true;
    const std::string name = preferred.empty() ? mLanguage : preferred;
    if (name.empty()) return false;
    bytes = loadFunction ? loadFunction(name) : Fetch(filePathName);
    if (!bytes) return false;
    LoadKeyValue(name, *bytes);
    return true;
}

// Gives false and leaves the bytes alone when there are none or the header has a single cell. Once
// the file is accepted as a table, its buffer is moved into the dictionary.
bool XLocalization::LoadCsv(std::optional<Engine::Bytes>& bytes) {
    if (!bytes) return false;
    // The header is the first line; a second cell makes the file a table.
    std::vector<std::string> header;
    ForEachLocalizationLine(*bytes, [&](std::string_view line) {
        header = Cells(LineBreaks(std::string(line)));
        return false;
    });
    if (header.size() < 2) return false;
    header.erase(header.begin());
    // A language that is already chosen survives a reload; otherwise the stored one applies, with
    // the header's name as the fallback.
    const bool loaded = !mLanguage.empty();
    mDictionary.clear();
    // Line feeds plus one, less the header: a file of three lines with two line feeds reserves two
    // rows.
    mDictionary.reserve(MostLines(*bytes) - 1);  // All but the header.
    mLanguages = header;
    if (!loaded) mLanguage = StoredLanguage(header.front());
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == mLanguage) mLanguageIndex = int(i);
    // The rows view the file, which the dictionary keeps; its line-break marks become line breaks where they stand.
    Engine::Bytes& file = mDictionary.Keep(std::move(*bytes));
    char* const chars = reinterpret_cast<char*>(file.data());
    bool headerSkipped = false;
    ForEachLocalizationLine(file, [&](std::string_view line) {
        // The exchange gives false for the first line only, which skips the header.
        if (!std::exchange(headerSkipped, true)) return true;
        const std::size_t comma = line.find(',');
        // Lines without a comma or with an empty key hold no row.
        if (comma == 0 || comma == std::string_view::npos) return true;
        // The visitor gets a read-only view, so the same position is reached again through the
        // writable buffer.
        char* const writable = chars + (line.data() - chars);
        // One search tells whether the key has marks and where the text's first one is; a mark never spans the comma.
        const std::size_t mark = line.find(lineBreakMark);
        std::string_view key = line.substr(0, comma);
        // The key needs its final characters before it is hashed and stored, as its row keeps a
        // view of these very bytes.
        if (mark < comma) key = BreakLinesInPlace(writable, comma, mark);
        const std::string_view text = line.substr(comma + 1);
        // Turns a position in the line into one in the text. With the comma at 1 and the mark at
        // 3, the text begins at 2 and its mark is at 3 - 1 - 1 = 1. When the key had the first
        // mark, the text is searched afresh.
        const std::size_t textMark = mark == std::string_view::npos ? mark
                                     : mark < comma                 ? text.find(lineBreakMark)
                                                                    : mark - comma - 1;
        try {
            const auto [row, added] = mDictionary.try_emplace(key);
            if (!added)
                LogManager::instance().LogNormal("Localization key '" + std::string(key) + "' is already present");
            // Also runs for a repeated key: the row keeps its first place in the order and takes
            // the latest text.
            mDictionary.SetText(row, BreakLinesInPlace(writable + comma + 1, text.size(), textMark));
        } catch (const std::exception& error) {
            // A row that fails is logged and the remaining lines are still read.
            LogManager::instance().LogError("Unable to add '" + std::string(key) +
                                            "' to the Localization dictionary.\n" + error.what());
        }
        return true;
    });
    RunOnLocalize();
    return true;
}

// Runs the callback with onLocalize emptied and mMerging set, so a table loaded from within the
// callback does not call it again. Afterwards the callback is put back, also when it throws,
// unless it has installed another one in the meantime.
void XLocalization::RunOnLocalize() {
    if (!onLocalize || mMerging) return;
    OnLocalizeNotification callback = std::move(onLocalize);
    onLocalize = nullptr;
    mMerging = true;
    try {
        callback();
    } catch (...) {
        mMerging = false;
        if (!onLocalize) onLocalize = std::move(callback);
        throw;
    }
    mMerging = false;
    if (!onLocalize) onLocalize = std::move(callback);
}

void XLocalization::LoadKeyValue(const std::string& name, const Engine::Bytes& bytes) {
    mLanguage = name;
    Engine::PlayerSettings::SetString(languageSetting, name);
    mOldDictionary = ParseKeyValue(bytes);
    // Leaves the column open; the next Get looks the name up in the one-entry language list and
    // settles on 0.
    mLanguageIndex = -1;
    localizationHasBeenSet = true;
    mLanguages = std::vector<std::string>{name};
    // Texts, name and language list are all in place by now, since the callback and the widgets
    // may look up texts at once.
    if (onLocalize) onLocalize();
    NotifyLanguageChanged();
}

// The asset's name becomes the language name and is stored as the player's choice.
bool XLocalization::Load(const Engine::TextAsset* asset) {
    if (!asset) throw Engine::Error("XLocalization.Load needs a text asset");
    LoadKeyValue(asset->name(), asset->bytes());
    return true;
}

// Switches to the named column of the table, loading first when the table is empty. That load may
// instead yield a key-value set, which leaves the table empty and is accepted further down. When
// neither holds anything usable, the table is emptied and the result is false.
bool XLocalization::SelectLanguage(const std::string& name) {
    if (!name.empty()) {
        if (mDictionary.empty() && !LoadDictionary(name)) return false;
        if (mLanguages && !mDictionary.empty()) {
            for (std::size_t i = 0; i < mLanguages->size(); ++i) {
                if ((*mLanguages)[i] != name) continue;
                // Get also falls back to this map, so texts left from an earlier key-value file
                // would show up for keys the table lacks.
                mOldDictionary.clear();
                mLanguageIndex = int(i);
                mLanguage = name;
                Engine::PlayerSettings::SetString(languageSetting, name);
                if (onLocalize) onLocalize();
                NotifyLanguageChanged();
                return true;
            }
        }
    }
    if (!mOldDictionary.empty()) return true;
    mOldDictionary.clear();
    mDictionary.clear();
    // Only an empty name removes the stored choice; an unknown name leaves it as it was.
    if (name.empty()) Engine::PlayerSettings::DeleteKey(languageSetting);
    return false;
}

// Gives no value only when no language list exists. A key that is found nowhere comes back as its
// own text, so callers cannot tell it from a text equal to its key; Exists answers that question.
std::optional<std::string> XLocalization::Get(const std::string& key) {
    EnsureLoaded();
    if (!mLanguages) {
        LogManager::instance().LogInfo("No localization data present (key\xEF\xBC\x9A" + key + ")");
        return std::nullopt;
    }
    if (mLanguage.empty()) SelectLanguage(StoredLanguage("English"));
    if (mLanguageIndex == -1 && mLanguages && !mLanguages->empty()) {
        const auto found = std::find(mLanguages->begin(), mLanguages->end(), mLanguage);
        if (found != mLanguages->end()) {
            mLanguageIndex = int(found - mLanguages->begin());
        } else {
            // An unknown language falls back to the first one for this session; the stored setting
            // is not touched.
            mLanguageIndex = 0;
            LogManager::instance().LogWarning("Language not found: " + mLanguage);
            mLanguage = mLanguages->front();
        }
    }
    // Rows hold the text of column 0 only; other columns are empty.
    const bool firstColumn = mLanguageIndex <= 0;
    const std::string mobile = key + std::string(mobileSuffix);
    if (const auto* row = mDictionary.find(mobile)) return firstColumn ? std::string(row->second) : std::string();
    if (auto pair = mOldDictionary.find(mobile); pair != mOldDictionary.end()) return pair->second;
    if (const auto* row = mDictionary.find(key)) return std::string(row->second);
    if (auto pair = mOldDictionary.find(key); pair != mOldDictionary.end()) return pair->second;
    return key;
}

std::optional<std::string> XLocalization::Format(const std::string& key, std::span<const Engine::Value> arguments) {
    const std::optional<std::string> text = Get(key);
    if (!text) return text;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // Placeholders format what LogManager::TextOf gives for an argument, not the original value.
    for (const Engine::Value& argument : arguments) store.push_back(LogManager::TextOf(argument));
    try {
        return fmt::vformat(*text, store);
    } catch (const fmt::format_error& error) {
        // Rethrown with the key, which the library's own message does not contain.
        throw Engine::Error("the text of \"{}\" does not format: {}", key, error.what());
    }
}

bool XLocalization::Exists(const std::string& key) {
    // Loads as a lookup does: going through the language setter here could clear the table just read.
    EnsureLoaded();
    const std::string mobile = key + std::string(mobileSuffix);
    // Tests the same four places as Get. A row with an empty text counts as existing.
    return mDictionary.contains(std::string_view(mobile)) || mOldDictionary.contains(mobile) ||
           mDictionary.contains(std::string_view(key)) || mOldDictionary.contains(key);
}

std::string XLocalization::language() {
    if (!mLanguage.empty()) return mLanguage;
    EnsureLoaded();
    // Loading may already have set the language, hence the second test.
    if (mLanguage.empty()) SelectLanguage(StoredLanguage("English"));
    return mLanguage;
}

void XLocalization::SetLanguage(const std::string& name) {
    // Choosing the current language again does nothing: no load, no stored setting, no
    // notification.
    if (mLanguage != name) SelectLanguage(name);
}

const XLocalization::Dictionary& XLocalization::dictionary() {
    EnsureLoaded();
    return mDictionary;
}

void XLocalization::SetDictionary(const std::optional<std::unordered_map<std::string, std::string>>& value) {
    // With a value the flag keeps EnsureLoaded from loading the file over the given texts; without
    // one it makes the next lookup load again.
    localizationHasBeenSet = value.has_value();
    mDictionary.clear();
    if (value)
        for (const auto& [key, text] : *value)
            if (const auto [row, added] = mDictionary.try_emplace(key); added) mDictionary.SetText(row, text);
}

std::vector<std::string> XLocalization::knownLanguages() {
    EnsureLoaded();
    // A copy, empty when no language list has been loaded.
    return mLanguages.value_or(std::vector<std::string>{});
}

}  // namespace GameFrameWork
