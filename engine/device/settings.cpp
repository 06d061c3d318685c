/*
 * Loads a JSON object and answers typed lookups in it. `FromFile` checks the size and hands the
 * text to `FromText`, which parses it and refuses anything but an object. The getters go through
 * `Find`: no value gives the caller's default, a value of another kind throws. The current
 * settings and the list of concealed keys are process-wide and have no lock, so both are to be
 * filled before other threads read them.
 */
#include "engine/device/settings.h"

#include <fstream>
#include <sstream>

#include "engine/base/error.h"
#include "engine/base/json_input.h"

namespace Engine {
namespace {

// Never destroyed, so a reference from `current` stays valid while other statics are torn down at
// exit.
Settings& currentSettings() {
    static Settings& instance = *new Settings;
    return instance;
}

std::vector<std::string>& concealedKeys() {
    static std::vector<std::string>& keys = *new std::vector<std::string>;
    return keys;
}

}  // namespace

// Concealing a key twice stores it once. This only records the name: the getters here still return
// the value, and a caller has to ask `IsConcealed`.
void Settings::Conceal(std::string key) {
    if (!IsConcealed(key)) concealedKeys().push_back(std::move(key));
}

bool Settings::IsConcealed(std::string_view key) {
    for (const std::string& concealed : concealedKeys())
        if (concealed == key) return true;
    return false;
}

Settings Settings::FromFile(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        Settings empty;
        empty._origin = path.string();
        return empty;
    }
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) throw Error("cannot read {}: {}", path.string(), failure.message());
    // The limit itself is allowed: 1048576 bytes pass, 1048577 are refused.
    if (size > maxFileSize)
        throw Error("{} is too large: {} bytes, where settings take at most {}", path.string(), size, maxFileSize);
    std::stringstream text;
    text << input.rdbuf();
    return FromText(text.str(), path.string());
}

Settings Settings::FromText(std::string_view text, std::string_view origin) {
    Settings settings;
    settings._origin = origin;
    try {
        settings._values = JsonInput::Parse(text);
    } catch (const std::exception& error) {
        throw Error("{} is not a JSON object: {}", origin, error.what());
    }
    // Text such as `[1]` or `3` is valid JSON and parses, so the kind needs its own check.
    if (!settings._values.is_object()) throw Error("{} is not a JSON object", origin);
    return settings;
}

// A null counts as missing: with {"port": null}, `HasKey` is false and `GetInt` gives the default.
const nlohmann::ordered_json* Settings::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() || found->is_null() ? nullptr : &*found;
}

// Call it only after `Find` has returned a value for the key, since the result is dereferenced
// here without a check.
void Settings::WrongKind(std::string_view key, std::string_view wanted) const {
    throw Error("{}: setting '{}' should be {}, not {}", _origin, key, wanted, Find(key)->type_name());
}

void Settings::OutOfRange(std::string_view key, std::string_view why) const {
    throw Error("{}: setting '{}': {}", _origin, key, why);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::ordered_json* value = Find(key);
    if (!value) return std::string(defaultValue);
    if (!value->is_string()) WrongKind(key, "a string");
    return value->get<std::string>();
}

std::int64_t Settings::GetInt(std::string_view key, std::int64_t defaultValue) const {
    const nlohmann::ordered_json* value = Find(key);
    if (!value) return defaultValue;
    // The test goes by how the number is stored: 3.0 is a floating-point value and is refused,
    // though it is whole. Unsigned values pass, so one above the int64 range gets as far as
    // `Whole`.
    if (!value->is_number_integer()) WrongKind(key, "an integer");
    return JsonInput::Whole<std::int64_t>(*value, "int64", [&](const std::string& why) { OutOfRange(key, why); });
}

std::int32_t Settings::GetInt32(std::string_view key, std::int32_t defaultValue) const {
    const nlohmann::ordered_json* value = Find(key);
    if (!value) return defaultValue;
    if (!value->is_number_integer()) WrongKind(key, "an integer");
    return JsonInput::Whole<std::int32_t>(*value, "int32", [&](const std::string& why) { OutOfRange(key, why); });
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::ordered_json* value = Find(key);
    if (!value) return defaultValue;
    if (!value->is_boolean()) WrongKind(key, "true or false");
    return value->get<bool>();
}

bool Settings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

const Settings& Settings::current() { return currentSettings(); }
// Assigns into the one shared object, so references taken earlier from `current` see the new
// values.
void Settings::SetCurrent(Settings settings) { currentSettings() = std::move(settings); }

}  // namespace Engine
