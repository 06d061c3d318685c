#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// What the readers of JSON content files share. Every error names the file and the place in it as a JSON pointer
/// ("/tracks/0/name"; "/" for the whole file).
class JsonFileReader {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonFileReader(std::string_view file) : _file(file) {}

    [[noreturn]] void Fail(const std::string& path, std::string_view message) const;

    /// The file's text, which must be a JSON object.
    Json ParseObject(std::string_view text) const;

    /// `json[key]` as a T, or `fallback` where the key is missing or null.
    template <class T>
    T Get(const Json& json, std::string_view key, T fallback, const std::string& path) const {
        auto found = json.find(key);
        if (found == json.end() || found->is_null()) return fallback;
        try {
            return found->get<T>();
        } catch (const Json::exception&) {
            Fail(path + "/" + std::string(key), "a value of another kind was expected");
        }
    }

    /// Refuses a `json` that is no object, and any key of it that is not `known`.
    void Keys(const Json& json, const std::string& path, std::initializer_list<std::string_view> known) const;

protected:
    std::string _file;
};

}  // namespace Engine
