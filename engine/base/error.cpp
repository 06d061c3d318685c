#include "engine/base/error.h"

#include <string_view>

namespace Engine {

namespace {

/// The project's folder as the compiler spelled it, found from this file's own place, so that a trace names
/// "engine/base/files.cpp:18" wherever the project was built. Empty where the compiler gave relative names.
std::string_view SourceRoot() {
    constexpr std::string_view self = "engine/base/error.cpp";
    const std::string_view here = std::source_location::current().file_name();
    return here.ends_with(self) ? here.substr(0, here.size() - self.size()) : std::string_view();
}

}  // namespace

std::string Error::TraceAt(std::source_location place) {
    std::string_view file = place.file_name();
    if (const std::string_view root = SourceRoot(); !root.empty() && file.starts_with(root))
        file.remove_prefix(root.size());
    return fmt::format("at {}:{}", file, place.line());
}

Error Error::WithTrace(const std::string& message, std::string trace) {
    Error error("{}", message);
    error._trace = std::move(trace);
    return error;
}

std::string TraceOf(const std::exception& error) {
    const auto* traced = dynamic_cast<const Error*>(&error);
    return traced ? traced->trace() : std::string();
}

}  // namespace Engine
