#pragma once

#include <fmt/format.h>

#include <source_location>
#include <stdexcept>
#include <string>

namespace Engine {

/// A checked format text that remembers where it was written.
template <class... Args>
struct LocatedFormat {
    template <class Text>
    consteval LocatedFormat(const Text& text, std::source_location place = std::source_location::current())
        : text(text), place(place) {}

    fmt::format_string<Args...> text;
    std::source_location place;
};

/// The exception of the engine and the client: `throw Error("no layer named {}", name);`
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(LocatedFormat<std::type_identity_t<Args>...> format, Args&&... args)
        : std::runtime_error(fmt::vformat(format.text, fmt::make_format_args(args...))),
          _trace(TraceAt(format.place)) {}

    /// An error whose trace comes from elsewhere, such as a script's stack.
    static Error WithTrace(const std::string& message, std::string trace);

    const std::string& trace() const { return _trace; }

private:
    static std::string TraceAt(std::source_location place);

    std::string _trace;
};

/// Where `error` came from; empty for an exception that is not an `Error`.
std::string TraceOf(const std::exception& error);

}  // namespace Engine
