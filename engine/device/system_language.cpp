/*
 * Maps the locale from the environment to a `SystemLanguage`. `DeviceLanguage` picks the variable
 * and `LanguageOfLocale` takes its value apart; neither keeps any state.
 */
#include "engine/device/system_language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace Engine {

SystemLanguage LanguageOfLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
        return SystemLanguage::English;
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    // "zh_TW.UTF-8" splits into "zh" and "TW". A plain "zh" or "zh.UTF-8" has no region. After "@"
    // the two letters belong to a modifier, which matters little, as the region is read for
    // Chinese alone.
    const std::string_view region = language.size() < locale.size() && locale[language.size()] != '.'
                                        ? locale.substr(language.size() + 1, 2)
                                        : std::string_view();
    if (language == "zh") {
        if (region == "TW" || region == "HK" || region == "MO") return SystemLanguage::ChineseTraditional;
        // Any other region, such as "CN" or "SG", means simplified; without a region the script
        // stays open.
        return region.empty() ? SystemLanguage::Chinese : SystemLanguage::ChineseSimplified;
    }
    // "in" is the older code for Indonesian, so both spellings are listed.
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 17> byCode{{
        {"ar", SystemLanguage::Arabic},
        {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},
        {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},
        {"vi", SystemLanguage::Vietnamese},
    }};
    for (const auto& [code, value] : byCode)
        if (code == language) return value;
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage() {
    // A variable set to an empty string is passed over. The first one with text decides, even if
    // its language turns out `Unknown`.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return LanguageOfLocale(value);
    return SystemLanguage::English;
}

}  // namespace Engine
