#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "client/text/localization/x_localization.h"
#include "engine/base/value.h"

namespace GameFrameWork {

/// The current language's code and folder (they are the same code).
class XLocalizationTextPath {
public:
    static void Reflect(Engine::TypeBuilder<XLocalizationTextPath>& type);

    static inline std::string _currentLgId = "zh-CN";
    static inline std::string _currentLgFolder = "zh-CN";
    static inline std::string LgFatherFolder = "GameData";
    /// A display path for tools; nothing reads it.
    static std::string DEFAULTSHOWPATH();

    static void ChangeLg(const std::string& lgId) { _currentLgId = _currentLgFolder = lgId; }
    static const std::string& GetCurrentLgId() { return _currentLgId; }
    static const std::string& GetCurrentLgFolder() { return _currentLgFolder; }
};

/// A parameter of a localized text given by the scripts: a number, or a key into a data table.
class LocationParmVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LocationParmVO>& type);
    LocationParmVO() = default;
    LocationParmVO(std::string tableName, std::string id, std::string tableKey, std::string numberValue)
        : tableName(std::move(tableName)),
          id(std::move(id)),
          tableKey(std::move(tableKey)),
          numberValue(std::move(numberValue)) {}
    std::string tableName, id, tableKey, numberValue;
    /// The number when there is one, else "tableName.id.tableKey".
    std::string ToString() const;
};

/// The one entry to localized text: module tables of the current language, cached by path; "{0}" to "{10}"
/// parameters; the language switch with its right-to-left flag; texts built into the app for the screens that run
/// before any language pack exists. Main thread only.
class XLocalizationManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<XLocalizationManager>& type);
    static XLocalizationManager& instance();

    /// The engine's name of the device language ("English", "Korean", "ChineseSimplified"...); set by the device.
    static inline std::string systemLanguage = "English";
    /// The built-in texts, in every language.
    static constexpr std::string_view preLanguagePath = "PreLanguage/Language";
    static constexpr std::size_t maxParameters = 11;

    bool isImageOpt = false;  ///< Right-to-left: true while the language is Arabic.
    std::map<std::string, Engine::Ref<XLocalization>> mLocalDice;
    std::vector<std::string> replaceList;  ///< "{0}" ... "{10}".

    XLocalizationManager();

    /// The module's table in the current language ("en" while the language's packs are missing); not yet loaded
    /// when new. ".txt" and leading folders are optional.
    Engine::Ref<XLocalization> GetModuleLocal(const std::string& name);
    /// The key's text in the module with the parameters put in; the key when absent, none without the file.
    std::optional<std::string> GetValue(const std::string& fileName, const std::string& key,
                                        std::span<const Engine::Value> replaceStack = {});
    /// Each "{i}" replaced, in turn, by the text of parameter i.
    std::optional<std::string> ReplaceTextLabel(const std::optional<std::string>& text,
                                                std::span<const Engine::Value> replaceStack) const;
    /// Appends the text form of each value ("" for none).
    static void ParseText(std::span<const Engine::Value> parmStack, std::vector<std::string>& textStack);
    /// Turns Lua tables ({number} or {table, id, key}) into parameter records; others are logged and skipped.
    void ReplaceTextByArr(std::span<const Engine::Value> replaceStack, std::vector<std::string>& textStack,
                          std::vector<Engine::Ref<LocationParmVO>>& parmStack);

    /// Switches the language: forgets tables and pack checks, sets the right-to-left flags, sends
    /// "BEFORE_ON_LOCALIZE", broadcasts "OnLocalize" to the UI roots and sends "CHANGE_LANGUAGE".
    void ChangeLg(const std::string& lgId);
    void ClearAllTransFlag();
    static const std::string& GetCurrentLg() { return XLocalizationTextPath::GetCurrentLgId(); }
    void ClearText(const std::string& name);
    void ClearAllText() { mLocalDice.clear(); }
    /// Caches an unloaded table for every ".txt" below the current language's folder, relative to the working folder.
    void LoadAllLgText();

    /// A built-in text for the device language, falling back to English.
    std::optional<std::string> GetResourcesLanguage(const std::string& key);
    /// The language code of an engine language name; "en" for one without its own.
    static std::string CodeOfSystemLanguage(std::string_view name);

    /// Sets the five right-to-left switches of the widget toolkit.
    static void SetTransFlags(bool value);

private:
    /// Once per language: it shows English because one of its packs is missing (`packs` as `GetLanguageRes` says).
    void WarnOfEnglish(const std::string& language, int packs);

    Engine::Ref<XLocalization> _prelocalization;
    std::string _preLanguageCode;
    std::set<std::string> _warnedOfEnglish;
};

}  // namespace GameFrameWork
