#pragma once

#include <mutex>
#include <string>
#include <vector>

/// Collects the console's errors and exceptions while it lives, and keeps them off the screen.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> errors() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _errors;
    int _hook;
};
