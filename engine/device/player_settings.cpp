/*
 * Holds the player settings as one JSON object in memory, loaded on first use and written back
 * only by Save. Apart from path(), each operation creates an Access, which locks the store for its
 * lifetime and loads the file if the data folder has changed. Setters and deletes mark the store
 * as changed, and Save clears the mark. The mutex is not recursive, so code holding an Access must
 * not call another operation that makes one.
 */
#include "engine/device/player_settings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/json_input.h"
#include "engine/device/application.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

struct Store {
    std::mutex mutex;
    std::filesystem::path loadedFrom;  // Empty until loaded.
    Json values = Json::object();
    // Set when memory may differ from the file; Save does nothing without it.
    bool changed = false;
};

// Locks the store and reads the file of the current data folder if it is not the one in memory.
class Access {
public:
    // The lock is taken in the initialiser list, before the body first looks at the store.
    Access() : _lock(store().mutex) {
        Store& s = store();
        const std::filesystem::path file = PlayerSettings::path();
        if (s.loadedFrom == file) return;
        s.loadedFrom = file;
        // A new data folder replaces the whole object, along with changes that were not saved for
        // the old one.
        s.values = Read(file);
        s.changed = false;
    }

    Json& values() { return store().values; }
    const std::filesystem::path& file() const { return store().loadedFrom; }
    void Changed() { store().changed = true; }
    bool changed() const { return store().changed; }
    void Saved() { store().changed = false; }

private:
    static Store& store() {
        static Store& instance = *new Store;  // Never destroyed: workers may read it while statics die.
        return instance;
    }

    static Json Read(const std::filesystem::path& file) {
        std::ifstream input(file, std::ios::binary);
        // A file that cannot be opened, as on a first run, means empty settings and is not logged
        // as damage.
        if (!input) return Json::object();
        std::error_code failure;
        const std::uintmax_t size = std::filesystem::file_size(file, failure);
        if (failure || size > PlayerSettings::maxFileSize)
            return Damaged(file, fmt::format("it is larger than {} bytes", PlayerSettings::maxFileSize));
        std::stringstream text;
        text << input.rdbuf();
        Json values;
        try {
            values = JsonInput::Parse(text.str());
        } catch (const std::exception& error) {
            return Damaged(file, error.what());
        }
        // Valid JSON such as [1, 2] parses but has no keys, and the rest of the code relies on an
        // object.
        if (!values.is_object()) return Damaged(file, "it holds no JSON object");
        return values;
    }

    // The next save would overwrite what may still be recovered by hand: the file moves aside first.
    static Json Damaged(const std::filesystem::path& file, std::string_view why) {
        std::filesystem::path aside = file;
        // += appends to the file name itself, where / would add a path component.
        aside += PlayerSettings::damagedSuffix;
        std::error_code failure;
        std::filesystem::rename(file, aside, failure);
        Console::LogError(fmt::format("{} is damaged ({}); the player settings start empty{}", file.string(), why,
                                      failure ? "" : fmt::format(", the file is kept as {}", aside.string())));
        // Settings start empty even if the rename failed; the log then leaves out where the file
        // was kept.
        return Json::object();
    }

    // Held until the Access goes out of scope, which is why callers keep it in a local for the
    // whole operation.
    std::unique_lock<std::mutex> _lock;
};

// The value of `key` when `accepted` takes it; null otherwise.
template <class Accept>
const Json* Find(Access& access, std::string_view key, Accept accepted) {
    // The pointer leads into the store and is valid only while the caller's Access lives. A value
    // of another kind counts as missing: after SetInt("n", 5), GetString("n", "x") returns "x".
    const auto found = access.values().find(key);
    return found != access.values().end() && accepted(*found) ? &*found : nullptr;
}

// A number of the right kind that the getter's type cannot hold: said with the file and the key, and the default
// is used.
template <class T, class Convert>
T Held(Access& access, const Json& value, std::string_view key, T defaultValue, Convert convert) {
    // The converter reports a misfit through the callback, whose throw ends the conversion and is
    // caught just below. A stored 3000000000 read as a 32-bit int takes this path: it is logged
    // and the default returned.
    try {
        return convert(value, [&](const std::string& why) { throw Error("{}", why); });
    } catch (const Error& error) {
        Console::LogError(fmt::format("{}: /{}: {}; the default is used", access.file().string(), key, error.what()));
        return defaultValue;
    }
}

void Set(std::string_view key, Json value) {
    Access access;
    // Replaces an earlier value whatever its kind, so a key can turn from text into a number.
    access.values()[std::string(key)] = std::move(value);
    access.Changed();
}

}  // namespace

void PlayerSettings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PlayerSettings::SetInt(std::string_view key, int value) { Set(key, value); }
// Stored as a floating-point number even when whole, which GetFloat depends on.
void PlayerSettings::SetFloat(std::string_view key, float value) { Set(key, static_cast<double>(value)); }

std::string PlayerSettings::GetString(std::string_view key, std::string_view defaultValue) {
    Access access;
    const Json* value = Find(access, key, [](const Json& json) { return json.is_string(); });
    // The result is a copy, made while the lock is still held.
    return value ? value->get<std::string>() : std::string(defaultValue);
}

int PlayerSettings::GetInt(std::string_view key, int defaultValue) {
    Access access;
    const Json* value = Find(access, key, [](const Json& json) { return json.is_number_integer(); });
    if (!value) return defaultValue;
    return Held<int>(access, *value, key, defaultValue,
                     [](const Json& json, auto fail) { return JsonInput::Whole<int>(json, "int", fail); });
}

float PlayerSettings::GetFloat(std::string_view key, float defaultValue) {
    Access access;
    // An integer is not accepted: 3 in the file gives the default, 3.0 is read.
    const Json* value = Find(access, key, [](const Json& json) { return json.is_number_float(); });
    if (!value) return defaultValue;
    return Held<float>(access, *value, key, defaultValue,
                       [](const Json& json, auto fail) { return JsonInput::Finite<float>(json, "float", fail); });
}

bool PlayerSettings::HasKey(std::string_view key) {
    Access access;
    return access.values().contains(key);
}

void PlayerSettings::DeleteKey(std::string_view key) {
    Access access;
    // Deleting a missing key removes nothing and so causes no write at the next Save.
    if (access.values().erase(std::string(key)) != 0) access.Changed();
}

void PlayerSettings::DeleteAll() {
    Access access;
    // Has to be asked before the values are cleared; afterwards the object would look empty in any
    // case.
    if (!access.values().empty()) access.Changed();
    access.values() = Json::object();
}

void PlayerSettings::Save() {
    Access access;
    if (!access.changed()) return;
    // Text that is not UTF-8 is saved with replacement characters rather than failing every later save.
    Files::Replace(path(), access.values().dump(2, ' ', false, Json::error_handler_t::replace));
    // Skipped if the replacement throws, so the changes stay marked and a later Save tries again.
    access.Saved();
}

// Worked out anew on each call and without the lock, which lets Access call it while holding the
// store and notice a changed data folder.
std::filesystem::path PlayerSettings::path() { return Application::dataFolder() / fileName; }

}  // namespace Engine
