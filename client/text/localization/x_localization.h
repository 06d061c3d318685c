#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/text/localization/text_dictionary.h"
#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/base/value.h"

namespace Engine {
class TextAsset;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace GameFrameWork {

/// One localization file in memory: made with the file's asset path, it reads and parses the file on its first use
/// and answers lookups by key. It never reads the file again; to reload, make a new table. Main thread only.
///
/// File syntax (UTF-8). Lines end at a line feed or carriage return; bytes below 0x20 before a line are skipped, so
/// no line is empty. Table form: the header's second cell names the file's one language; each further line is a key,
/// the first comma and the text, with no quoting or trimming, and "\n" (backslash, n) is a line break in key and text.
/// A header without a comma makes the file key-value lines ("key = text", "//" comments, both sides trimmed).
class XLocalization final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<XLocalization>& type);

    /// Path (or, for a key-value retry, language name) in, bytes out; none when missing.
    using LoadFunction = std::function<std::optional<Engine::Bytes>(const std::string&)>;
    using OnLocalizeNotification = std::function<void()>;

    /// The stored player setting naming the language last selected by a table.
    static constexpr std::string_view languageSetting = "Language";
    /// Reads a path when a table has no `loadFunction`; the asset facade unless replaced.
    static LoadFunction& defaultLoader();
    /// Tells the UI that texts changed: the "OnLocalize" broadcast to the UI roots and "CHANGE_LANGUAGE".
    static void NotifyLanguageChanged();

    /// Key to text. A file holds one language, so a row holds one text: that of column 0.
    using Dictionary = TextDictionary;

    explicit XLocalization(std::string path) : filePathName(std::move(path)) {}

    std::string filePathName;
    LoadFunction loadFunction;
    OnLocalizeNotification onLocalize;
    bool localizationHasBeenSet = false;  ///< Loading was attempted, whatever its outcome.
    std::optional<std::vector<std::string>> mLanguages;
    std::unordered_map<std::string, std::string> mOldDictionary;
    Dictionary mDictionary;
    int mLanguageIndex = -1;
    std::string mLanguage;
    bool mMerging = false;

    /// The key's text, or the key itself when absent; none when the file gave nothing to read.
    std::optional<std::string> Get(const std::string& key);
    std::optional<std::string> Localize(const std::string& key) { return Get(key); }
    /// `Get` with "{0}"-style arguments formatted in.
    std::optional<std::string> Format(const std::string& key, std::span<const Engine::Value> arguments);
    /// The key, or the key with " Mobile", is present; loads first as `Get` does.
    bool Exists(const std::string& key);
    /// Puts a pair into the key-value map.
    void Set(const std::string& key, const std::string& text) { mOldDictionary[key] = text; }
    /// Loads a key-value text asset under the asset's name as the language.
    bool Load(const Engine::TextAsset* asset);

    bool isActive() const { return true; }
    /// The current language, loading (as `Get` does) and choosing on first use.
    std::string language();
    /// Selects a language different from the current one.
    void SetLanguage(const std::string& name);
    const Dictionary& dictionary();
    /// Marks the table as loaded exactly when a map is given.
    void SetDictionary(const std::optional<std::unordered_map<std::string, std::string>>& value);
    std::vector<std::string> knownLanguages();

private:
    static std::string StoredLanguage(std::string_view fallback);
    /// Loading with a preferred language; true when a form was loaded.
    bool LoadDictionary(const std::string& preferred);
    std::optional<Engine::Bytes> Fetch(const std::string& what);
    /// Reads a table-form file into the dictionary, which then keeps its bytes; leaves `bytes` alone otherwise.
    bool LoadCsv(std::optional<Engine::Bytes>& bytes);
    void LoadKeyValue(const std::string& name, const Engine::Bytes& bytes);
    bool SelectLanguage(const std::string& name);
    void RunOnLocalize();
    /// The first load, when none was attempted, with the stored language preferred.
    void EnsureLoaded();
};

/// The lines of a localization file by its reading rule.
std::vector<std::string> ReadLocalizationLines(std::span<const std::uint8_t> bytes);
/// Calls `visit` with each line until it returns false.
void ForEachLocalizationLine(std::span<const std::uint8_t> bytes, const std::function<bool(std::string_view)>& visit);

}  // namespace GameFrameWork
