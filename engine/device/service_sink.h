#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

namespace Engine {

/// Where the game's outside services (analytics, crash reports, push, the publisher's kit) deliver: each sink is a
/// file of JSON lines, one object per line, appended below the data folder. Any thread may write.
class ServiceSink {
public:
    /// Appends `record`, which must be an object. The sink name is a plain file name of letters, digits, "-" and
    /// "_"; anything else, or a failed write, throws an `Error`.
    static void Write(std::string_view sinkName, const nlohmann::ordered_json& record);

    /// The file of a sink: <data>/services/<name>.jsonl
    static std::filesystem::path PathOf(std::string_view sinkName);
};

}  // namespace Engine
