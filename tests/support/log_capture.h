#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

/// Collects the console's errors and exceptions while it lives, and keeps them off the screen.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> errors() const;
    /// Every message, of any type: the client's log facade writes even its errors as plain lines.
    std::vector<std::string> messages() const;
    /// How many messages contain `text`.
    std::size_t Count(std::string_view text) const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _errors;
    std::vector<std::string> _messages;
    int _hook;
};
