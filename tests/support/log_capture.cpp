#include "tests/support/log_capture.h"

#include "engine/base/console.h"

using Engine::Console;
using Engine::LogType;

LogCapture::LogCapture() {
    Console::SetEcho(false);
    _hook = Console::AddHook([this](std::string_view message, std::string_view, LogType type) {
        if (type == LogType::Log || type == LogType::Warning) return;
        const std::lock_guard lock(_mutex);
        _errors.emplace_back(message);
    });
}

LogCapture::~LogCapture() {
    Console::RemoveHook(_hook);
    Console::SetEcho(true);
}

std::vector<std::string> LogCapture::errors() const {
    const std::lock_guard lock(_mutex);
    return _errors;
}
