#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The package's settings (`settings.json`): endpoints, app ids, keys, limits. A missing key gives the default the
/// caller names, so that a missing file leaves every setting at its default; defaults point at loopback or nowhere.
class Settings {
public:
    Settings() = default;
    /// Reads a JSON object. A missing file gives empty settings; a damaged one, or one beyond `maxFileSize`, throws
    /// an `Error` naming it.
    static Settings FromFile(const std::filesystem::path& path);
    /// `origin` names the text in errors.
    static Settings FromText(std::string_view text, std::string_view origin);

    // A key holding another kind throws an `Error` naming the key and the file.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    /// As `GetInt`, for a setting kept in 32 bits: a value beyond int32 is an `Error`, not narrowed.
    std::int32_t GetInt32(std::string_view key, std::int32_t defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    bool HasKey(std::string_view key) const;

    /// The settings the game started with; empty until `SetCurrent`. Set them at start, before other threads run.
    static const Settings& current();
    static void SetCurrent(Settings settings);

    /// Marks a key whose value is a secret (a key or a password part): scripts cannot read it. Call at start.
    static void Conceal(std::string key);
    static bool IsConcealed(std::string_view key);

    /// Real settings take a few kilobytes; a file larger than this is refused before it is read.
    static constexpr std::uintmax_t maxFileSize = 1 << 20;

    /// The frame counter wraps to 0 after this bound unless the settings name another.
    static constexpr std::string_view frameCounterWrapKey = "frameCounterWrap";
    static constexpr std::int64_t frameCounterWrapDefault = 2147483647;

private:
    const nlohmann::ordered_json* Find(std::string_view key) const;
    [[noreturn]] void WrongKind(std::string_view key, std::string_view wanted) const;
    [[noreturn]] void OutOfRange(std::string_view key, std::string_view why) const;

    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
    std::string _origin;
};

}  // namespace Engine
