/*
 * Parses the text of a JSON content file and checks its shape, turning each failure into an
 * `Error` that begins with the file's name.
 */
#include "engine/content/json_file_reader.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/json_input.h"

namespace Engine {

void JsonFileReader::Fail(const std::string& path, std::string_view message) const {
    throw Error("{}: {}: {}", _file, path.empty() ? "/" : path, message);
}

JsonFileReader::Json JsonFileReader::ParseObject(std::string_view text) const {
    Json json;
    try {
        json = JsonInput::Parse(text);
    } catch (const Json::exception& error) {
        throw Error("{}: not valid JSON: {}", _file, error.what());
    } catch (const JsonInput::TooDeep& error) {
        // The depth limit has its own exception type, which the handler above would not catch.
        throw Error("{}: {}", _file, error.what());
    }
    if (!json.is_object()) Fail("", "an object was expected");
    return json;
}

void JsonFileReader::Keys(const Json& json, const std::string& path,
                          std::initializer_list<std::string_view> known) const {
    if (!json.is_object()) Fail(path, "an object was expected");
    // Stops at the first unknown key: "nmae" under "/tracks/0" is reported at "/tracks/0/nmae".
    for (const auto& entry : json.items())
        if (std::find(known.begin(), known.end(), entry.key()) == known.end())
            Fail(path + "/" + entry.key(), "unknown key");
}

}  // namespace Engine
