#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/console.h"

namespace Engine {

/// Hears the script errors that reach the log while it lives: a Lua error caught by an error boundary is logged as
/// an error with the script's traceback. What a script logs itself (`LogManager:LogError`) carries none and is not
/// one. For runs that must fail on them: the scenario runner and `game-client --fail-on-script-error`.
class ScriptErrorWatch {
public:
    /// `heard` runs on the thread that logged, with the error's message, for each one.
    explicit ScriptErrorWatch(std::function<void(std::string_view message)> heard = {});
    ~ScriptErrorWatch();
    ScriptErrorWatch(const ScriptErrorWatch&) = delete;
    ScriptErrorWatch& operator=(const ScriptErrorWatch&) = delete;

    /// How many were heard so far, and their messages, oldest first.
    int count() const;
    std::vector<std::string> messages() const;

    static bool IsScriptError(std::string_view message, std::string_view trace, LogType type);

private:
    std::function<void(std::string_view)> _heard;
    mutable std::mutex _mutex;  // Any thread may log.
    std::vector<std::string> _messages;
    int _hook;
};

}  // namespace Engine
