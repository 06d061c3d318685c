/*
 * Resolves a module name to a table file under the current language's folder, caches the table by
 * path in `mLocalDice`, and answers key lookups from it with parameters filled in. `GetValue` runs
 * the whole chain: `GetModuleLocal` finds or makes the table, the table reads its file at the
 * first lookup, and `ReplaceTextLabel` puts the parameters in. The language code sits in the
 * statics of `XLocalizationTextPath`, and `ChangeLg` renews it, the cache and the right-to-left
 * flags before telling listeners. Built-in texts go another way: `GetResourcesLanguage` keeps its
 * own table outside the cache, so a language switch leaves it alone.
 */
#include "client/text/localization/x_localization_manager.h"

#include <fmt/format.h>

#include <filesystem>

#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/text/localization/localization_res_manager.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_popup_list.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/toolkit/widget_text.h"
#include "client/ui/toolkit/widget_tools.h"
#include "engine/base/console.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/application.h"

namespace GameFrameWork {
namespace {

constexpr std::string_view languageFolder = "/language_F/";
constexpr std::string_view arabic = "ar";
constexpr std::string_view english = "en";

// Cuts at the last slash of either kind: "ui/shop" gives "shop", and a path ending in a slash
// gives an empty name.
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string XLocalizationTextPath::DEFAULTSHOWPATH() {
    return Engine::Application::persistentDataPath().generic_string() + "/ResourcesData/GameData/language_F/zh-CN/";
}

std::string LocationParmVO::ToString() const {
    // A number wins over the table fields. Without one, ("item", "5", "name", "") gives
    // "item.5.name".
    if (!numberValue.empty()) return numberValue;
    return tableName + "." + id + "." + tableKey;
}

XLocalizationManager& XLocalizationManager::instance() {
    // Never freed: scripts may hold it until the very end.
    static XLocalizationManager* const manager = [] {
        auto* made = new XLocalizationManager;
        // This reference is not given back, so callers that take and drop references cannot bring
        // the count to zero.
        made->Retain();
        return made;
    }();
    return *manager;
}

XLocalizationManager::XLocalizationManager() {
    // The position in the list is the parameter's number: `replaceList[3]` is "{3}".
    for (std::size_t i = 0; i < maxParameters; ++i) replaceList.push_back("{" + std::to_string(i) + "}");
}

void XLocalizationManager::WarnOfEnglish(const std::string& language, int packs) {
    // `insert` reports false for a language already in the set, which keeps lookups from repeating
    // the warning. `ChangeLg` leaves the set alone, so switching back to a language does not warn
    // again.
    if (language == english || !_warnedOfEnglish.insert(language).second) return;
    const std::string& missing =
        packs == -1 ? LocalizationResManager::BASEDATA_RES : LocalizationResManager::LANGUAGE_RES;
    Engine::Console::LogWarning(fmt::format(
        "The language \"{0}\" shows the English texts: its pack {1}{0}/ is not in the package or not on the device. A "
        "language needs both GameData/basedb_F/{0}/ (its data) and GameData/language_F/{0}/ (its texts) in the asset "
        "tree, each with at least one file; pack them and start again.",
        language, missing));
}

Engine::Ref<XLocalization> XLocalizationManager::GetModuleLocal(const std::string& name) {
    // Removing the extension before adding it makes "shop" and "shop.txt" the same file, and so
    // the same cache entry.
    const std::string file = ReplaceAll(name, ".txt", "") + ".txt";
    std::string path = XLocalizationTextPath::LgFatherFolder + std::string(languageFolder) +
                       XLocalizationTextPath::GetCurrentLgFolder() + "/" + file;
    // Outside play mode the packs are not asked about, and the path stays in the current
    // language's folder.
    if (Engine::Application::isPlaying()) {
        const std::string& language = GetCurrentLg();
        const int packs = LocalizationResManager::instance().GetLanguageRes(language);
        // A negative answer means a pack is missing. The path then changes before the cache is
        // consulted, so a language without packs shares its tables with English.
        if (packs < 0) {
            path =
                XLocalizationTextPath::LgFatherFolder + std::string(languageFolder) + std::string(english) + "/" + file;
            WarnOfEnglish(language, packs);
        }
    }
    // `operator[]` adds an empty slot for a new path, and the reference lets the next line fill
    // that slot without a second search.
    Engine::Ref<XLocalization>& table = mLocalDice[path];
    if (!table) table = Engine::MakeRef<XLocalization>(path);
    return table;
}

std::optional<std::string> XLocalizationManager::GetValue(const std::string& fileName, const std::string& key,
                                                          std::span<const Engine::Value> replaceStack) {
    Engine::Ref<XLocalization> table = GetModuleLocal(LastPart(fileName));
    // An empty key comes back as an empty text, not as none, and the table's file is not read for
    // it.
    if (key.empty()) return key;
    std::optional<std::string> text = table->Get(key);
    if (replaceStack.empty()) return text;
    return ReplaceTextLabel(text, replaceStack);
}

std::optional<std::string> XLocalizationManager::ReplaceTextLabel(const std::optional<std::string>& text,
                                                                  std::span<const Engine::Value> replaceStack) const {
    if (replaceStack.empty()) return text;
    std::vector<std::string> texts;
    ParseText(replaceStack, texts);
    // None and empty pass through unchanged, so a caller can still tell a file that gave nothing
    // from an empty text.
    if (!text || text->empty()) return text;
    // With "{0}/{1}" and the parameters 3 and 10, the first pass gives "3/{1}" and the second
    // "3/10". Each pass works on the result of the one before, so a parameter whose text is "{1}"
    // is itself filled by the next one.
    std::string result = *text;
    // Parameters past the last placeholder have nowhere to go.
    for (std::size_t i = 0; i < texts.size() && i < replaceList.size(); ++i)
        result = ReplaceAll(std::move(result), replaceList[i], texts[i]);
    return result;
}

void XLocalizationManager::ParseText(std::span<const Engine::Value> parmStack, std::vector<std::string>& textStack) {
    // A none value still takes a place as an empty string, which keeps value i at index i for its
    // placeholder.
    for (const Engine::Value& value : parmStack) textStack.push_back(value.IsNone() ? "" : LogManager::TextOf(value));
}

void XLocalizationManager::ReplaceTextByArr(std::span<const Engine::Value> replaceStack,
                                            std::vector<std::string>& textStack,
                                            std::vector<Engine::Ref<LocationParmVO>>& parmStack) {
    // Lua arrays count from 1, so `i` starts at 1 here.
    auto text = [](const Engine::ScriptReference& table, int i) {
        const Engine::Value value = table.Get(Engine::Value(i));
        return value.IsNone() ? std::string() : LogManager::TextOf(value);
    };
    for (const Engine::Value& element : replaceStack) {
        const Engine::ScriptReference* table =
            element.kind() == Engine::ValueKind::LuaTable ? element.AsScript() : nullptr;
        // Anything but a Lua table gets length 0 and so ends in the logging branch below.
        const std::int64_t length = table ? table->Length() : 0;
        if (length == 1) {
            parmStack.push_back(Engine::MakeRef<LocationParmVO>("", "", "", text(*table, 1)));
        } else if (length == 3) {
            // {"item", "7", "name"} becomes a record that prints "item.7.name".
            parmStack.push_back(Engine::MakeRef<LocationParmVO>(text(*table, 1), text(*table, 2), text(*table, 3), ""));
        } else {
            LogManager::instance().Log("动态替换文本的格式有误，请先检查", LogManager::NORMAL);
        }
    }
    // Runs over the whole of `parmStack`, including records the caller had put there before. A
    // skipped element leaves no gap, so the ones after it move down one index.
    for (const Engine::Ref<LocationParmVO>& parameter : parmStack) textStack.push_back(parameter->ToString());
}

void XLocalizationManager::SetTransFlags(bool value) {
    WidgetText::IsTrans = WidgetLabel::IsTrans = WidgetSprite::IsTrans = WidgetPopupList::IsTrans =
        WidgetTools::IsTrans = value;
}

// The order matters: listeners fetch texts and read the flags while they are being notified, so
// the tables, language code and flags must be the new ones by then. "BEFORE_ON_LOCALIZE" also goes
// out after the switch, so its listeners already see the new language.
void XLocalizationManager::ChangeLg(const std::string& lgId) {
    LocalizationResManager::instance().Init();
    ClearAllText();
    isImageOpt = false;
    XLocalizationTextPath::ChangeLg(lgId);
    if (lgId == arabic) isImageOpt = true;
    SetTransFlags(isImageOpt);
    EventManager::instance().SendEvent("BEFORE_ON_LOCALIZE");
    XLocalization::NotifyLanguageChanged();
}

// Turns the flags off without changing the language or notifying widgets; the next `ChangeLg` sets
// them again from its language code.
void XLocalizationManager::ClearAllTransFlag() {
    isImageOpt = false;
    SetTransFlags(false);
}

void XLocalizationManager::ClearText(const std::string& name) {
    // The key must match the one `GetModuleLocal` built, so `name` needs its extension:
    // "shop.txt", not "shop". Holders of a reference keep the old table; the next lookup through
    // the manager makes a new one.
    mLocalDice.erase(XLocalizationTextPath::LgFatherFolder + std::string(languageFolder) +
                     XLocalizationTextPath::GetCurrentLgFolder() + "/" + name);
}

void XLocalizationManager::LoadAllLgText() {
    const std::filesystem::path folder = XLocalizationTextPath::LgFatherFolder + std::string(languageFolder) +
                                         XLocalizationTextPath::GetCurrentLgFolder();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        // The generic form has forward slashes on every platform, as the paths built by
        // `GetModuleLocal` do; with native separators the two would not meet in the cache.
        const std::string path = entry.path().generic_string();
        // Replaces a table already cached for the path, so its file is read again at the next
        // lookup.
        mLocalDice[path] = Engine::MakeRef<XLocalization>(path);
    }
}

std::string XLocalizationManager::CodeOfSystemLanguage(std::string_view name) {
    // `std::less<>` lets `find` take the string view without building a string.
    static const std::map<std::string, std::string, std::less<>> codes = {{"German", "de"},
                                                                          {"Vietnamese", "vi"},
                                                                          {"English", "en"},
                                                                          {"Chinese", "zh-CN"},
                                                                          {"ChineseSimplified", "zh-CN"},
                                                                          {"Russian", "ru"},
                                                                          {"ChineseTraditional", "zh-TW"},
                                                                          {"French", "fr"},
                                                                          {"Thai", "th"},
                                                                          {"Japanese", "ja"},
                                                                          {"Korean", "ko"},
                                                                          {"Spanish", "es"},
                                                                          {"Turkish", "tr"},
                                                                          {"Indonesian", "id"},
                                                                          {"Arabic", "ar"},
                                                                          {"Portuguese", "pt"}};
    const auto found = codes.find(name);
    return found == codes.end() ? std::string(english) : found->second;
}

std::optional<std::string> XLocalizationManager::GetResourcesLanguage(const std::string& key) {
    // Runs once: the device language is read here, and a later change of `systemLanguage` has no
    // effect on these texts.
    if (!_prelocalization) {
        _prelocalization = Engine::MakeRef<XLocalization>(std::string(preLanguagePath));
        // Must be set before the first `Get`, which loads the table; without it the table would
        // use the default loader instead of the app's resources.
        _prelocalization->loadFunction = [](const std::string& path) -> std::optional<Engine::Bytes> {
            Engine::Ref<Engine::TextAsset> asset = Engine::Resources::Load<Engine::TextAsset>(path);
            if (!asset) {
                Engine::Console::Log(path + ",文件不存在 DecompressPackage.LoadFunction");
                return std::nullopt;
            }
            return asset->bytes();
        };
        _preLanguageCode = CodeOfSystemLanguage(systemLanguage);
    }
    // One table holds all languages, told apart by key suffix: "Title" on a Korean device is
    // looked up as "Title_ko".
    const std::string composite = key + "_" + _preLanguageCode;
    std::optional<std::string> text = _prelocalization->Get(composite);
    // `Get` answers an absent key with the key itself, so a text equal to `composite` counts as
    // not found.
    if (text && !text->empty() && *text != composite) return text;
    // If English lacks it too, the caller gets the suffixed key, such as "Title_en"; none comes
    // back when the file could not be read.
    return _prelocalization->Get(key + "_" + std::string(english));
}

}  // namespace GameFrameWork
