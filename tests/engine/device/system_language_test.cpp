/*
 * Checks how a POSIX locale name maps to a language and which environment variable supplies that
 * name. The first test feeds names in directly; the second sets the process environment.
 */
#include "engine/device/system_language.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SystemLanguage, ComesFromTheLocaleName) {
    // Encoding and modifier suffixes do not change the result. Chinese alone depends on the
    // region: CN is simplified, TW and HK are traditional, and no region gives the general value.
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"de_DE.UTF-8", SystemLanguage::German},
        {"ar", SystemLanguage::Arabic},
        {"pt_BR@euro", SystemLanguage::Portuguese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"sw_KE", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << '"' << c.locale << '"';
}

TEST(SystemLanguage, TheFirstLocaleVariableSetWins) {
    // LC_ALL is set but empty, which must count as not set; otherwise it would win and give
    // English. LC_MESSAGES then comes before LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Korean);
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::French);
}

}  // namespace
}  // namespace Engine
