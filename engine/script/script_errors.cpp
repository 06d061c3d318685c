/*
 * Collects log messages that come with a Lua traceback, through a console hook that the
 * constructor adds and the destructor removes.
 */
#include "engine/script/script_errors.h"

namespace Engine {

namespace {

// What Lua's traceback puts before the stack; every message handler of the engine and the client writes one.
constexpr std::string_view tracebackMark = "stack traceback:";

}  // namespace

ScriptErrorWatch::ScriptErrorWatch(std::function<void(std::string_view message)> heard) : _heard(std::move(heard)) {
    _hook = Console::AddHook([this](std::string_view message, std::string_view trace, LogType type) {
        if (!IsScriptError(message, trace, type)) return;
        {
            // The lock ends before `_heard` runs, so the callback can call `count()` or
            // `messages()` without deadlocking.
            const std::lock_guard lock(_mutex);
            _messages.emplace_back(message);
        }
        if (_heard) _heard(message);
    });
}

int ScriptErrorWatch::count() const {
    const std::lock_guard lock(_mutex);
    return int(_messages.size());
}

// Returns a copy, which the caller can walk while other threads log.
std::vector<std::string> ScriptErrorWatch::messages() const {
    const std::lock_guard lock(_mutex);
    return _messages;
}

ScriptErrorWatch::~ScriptErrorWatch() { Console::RemoveHook(_hook); }

// The mark may be in either text, but a warning is not counted even with a traceback.
bool ScriptErrorWatch::IsScriptError(std::string_view message, std::string_view trace, LogType type) {
    if (type != LogType::Error && type != LogType::Exception && type != LogType::Assert) return false;
    return message.find(tracebackMark) != std::string_view::npos || trace.find(tracebackMark) != std::string_view::npos;
}

}  // namespace Engine
