#pragma once

#include <string_view>

namespace Engine {

/// The languages a device may say it speaks; `Unknown` for any other.
enum class SystemLanguage {
    Arabic = 0,
    Chinese = 1,
    ChineseSimplified = 2,
    ChineseTraditional = 3,
    Dutch = 4,
    English = 5,
    French = 6,
    German = 7,
    Indonesian = 8,
    Italian = 9,
    Japanese = 10,
    Korean = 11,
    Polish = 12,
    Portuguese = 13,
    Russian = 14,
    Spanish = 15,
    Thai = 16,
    Turkish = 17,
    Vietnamese = 18,
    Unknown = 19,
};

/// The language of a POSIX locale name such as "de_DE.UTF-8" or "zh_TW"; "C", "POSIX" and an empty name are English.
SystemLanguage LanguageOfLocale(std::string_view locale);
/// The device's language: that of the first locale variable set among LC_ALL, LC_MESSAGES and LANG.
SystemLanguage DeviceLanguage();

}  // namespace Engine
