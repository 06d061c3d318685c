#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

template <class T>
class TypeBuilder;

/// Small values the game keeps between runs, by key. They live in a JSON file in the data folder, read on first
/// use and written by `Save`. A damaged file, or one beyond `maxFileSize`, is logged, moved aside (its name gains
/// `damagedSuffix`) and read as empty. Any thread may call.
///
/// Each key holds one kind: a getter of another kind gives its default, and so does a number the getter's type
/// cannot hold, which is logged. Changes are lost unless saved; after the
/// data folder changes, the next call reads the new folder's file.
class PlayerSettings {
public:
    static void Reflect(TypeBuilder<PlayerSettings>& type);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the values if they changed, replacing the file at once. Throws an `Error` when it cannot.
    static void Save();

    /// The file below the data folder.
    static std::filesystem::path path();
    static constexpr std::string_view fileName = "player_settings.json";
    static constexpr std::string_view damagedSuffix = ".damaged";
    /// Real settings take a few kilobytes.
    static constexpr std::uintmax_t maxFileSize = 8 << 20;
};

}  // namespace Engine
