#include "engine/base/error.h"

namespace Engine {

std::string Error::TraceAt(std::source_location place) {
    return fmt::format("at {} ({}:{})", place.function_name(), place.file_name(), place.line());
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
