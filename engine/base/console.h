#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// The engine's message stream: standard error, plus whoever hooks it. Any thread may write.
class Console {
public:
    using Hook = std::function<void(std::string_view message, std::string_view trace, LogType type)>;

    static void Log(std::string_view message) { Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { Write(LogType::Error, message); }
    static void LogException(const std::exception& error);
    static void Write(LogType type, std::string_view message, std::string_view trace = {});

    /// The hook hears every message, on the writer's thread, except those written from inside a hook.
    /// The result identifies it for `RemoveHook`.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    /// Whether messages are printed. Hooks hear them either way.
    static void SetEcho(bool echo);
};

/// An error boundary: runs `action` and logs what it throws. False if it threw.
template <class Action>
bool Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Console::LogException(error);
        return false;
    }
}

}  // namespace Engine
