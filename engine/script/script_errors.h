#pragma once

#include <atomic>
#include <functional>
#include <string_view>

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

    /// How many were heard so far.
    int count() const { return _count; }

    static bool IsScriptError(std::string_view message, std::string_view trace, LogType type);

private:
    std::function<void(std::string_view)> _heard;
    std::atomic<int> _count = 0;
    int _hook;
};

}  // namespace Engine
