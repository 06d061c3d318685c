/*
 * Sends each message to standard error if echo is on, then to the registered hooks on the calling
 * thread. The hook table is shared under a mutex, while a per-thread flag keeps hooks from setting
 * each other off.
 */
#include "engine/base/console.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/base/error.h"

namespace Engine {
namespace {

struct Hooks {
    std::mutex mutex;
    std::map<int, Console::Hook> byId;
    int lastId = 0;
};

// Never destroyed: destructors of statics may still log.
Hooks& hooks() {
    static Hooks& instance = *new Hooks;
    return instance;
}

std::atomic<bool> echoing = true;
thread_local bool insideHook = false;

void Print(LogType type, std::string_view message, std::string_view trace) {
    // Indexed by `LogType`, so the order must follow that enum.
    static constexpr std::string_view labels[] = {"error: ", "assert: ", "warning: ", "", "exception: "};
    const std::string line =
        fmt::format("{}{}\n{}{}", labels[static_cast<int>(type)], message, trace, trace.empty() ? "" : "\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Console::LogException(const std::exception& error) { Write(LogType::Exception, error.what(), TraceOf(error)); }

void Console::Write(LogType type, std::string_view message, std::string_view trace) {
    if (echoing) Print(type, message, trace);
    // Also stops a failing hook from looping: `Guarded` logs its exception through here again.
    if (insideHook) return;

    std::unique_lock lock(hooks().mutex);
    // Hooks run from a copy with the mutex released, so they may add or remove hooks without
    // deadlock.
    const auto snapshot = hooks().byId;
    lock.unlock();

    insideHook = true;
    for (const auto& entry : snapshot) Guarded([&] { entry.second(message, trace, type); });
    insideHook = false;
}

int Console::AddHook(Hook hook) {
    const std::lock_guard lock(hooks().mutex);
    hooks().byId.emplace(++hooks().lastId, std::move(hook));
    return hooks().lastId;
}

void Console::RemoveHook(int id) {
    const std::lock_guard lock(hooks().mutex);
    hooks().byId.erase(id);
}

void Console::SetEcho(bool echo) { echoing = echo; }

}  // namespace Engine
