/*
 * Hooks the engine console for as long as an object lives and copies what it hears into two lists
 * under a mutex, from which the getters hand out copies.
 */
#include "tests/support/log_capture.h"

#include "engine/base/console.h"

using Engine::Console;
using Engine::LogType;

LogCapture::LogCapture() {
    Console::SetEcho(false);
    _hook = Console::AddHook([this](std::string_view message, std::string_view, LogType type) {
        const std::lock_guard lock(_mutex);
        _messages.emplace_back(message);
        // Log and Warning go to the message list alone; every other type counts as an error too.
        if (type != LogType::Log && type != LogType::Warning) _errors.emplace_back(message);
    });
}

LogCapture::~LogCapture() {
    // The hook captures `this`, so it has to go before the members do.
    Console::RemoveHook(_hook);
    Console::SetEcho(true);
}

std::vector<std::string> LogCapture::errors() const {
    const std::lock_guard lock(_mutex);
    return _errors;
}

std::vector<std::string> LogCapture::messages() const {
    const std::lock_guard lock(_mutex);
    return _messages;
}

std::size_t LogCapture::Count(std::string_view text) const {
    const std::lock_guard lock(_mutex);
    std::size_t count = 0;
    for (const std::string& message : _messages) count += message.find(text) != std::string::npos;
    return count;
}
