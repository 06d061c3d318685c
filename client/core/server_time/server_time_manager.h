#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/ordered_map.h"
#include "engine/base/value.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/timer.h"

namespace GameFrameWork {

/// The server's time on the client, in milliseconds: the server time of the last sync plus the unscaled client time
/// since. Once a second it flushes the error log, calls the keyed per-second callbacks and, when the last sync is
/// older than `updateTime`, asks the scripts once (event "GAME_SERVER_TIME_UPDATE") to fetch the time again. Main
/// thread.
class ServerTimeManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ServerTimeManager>& type);

    using TimeCountAction = Engine::Delegate<void(const Engine::Value& parm)>;

    /// The process's clock.
    static ServerTimeManager& instance();

    /// An independent clock.
    ServerTimeManager() = default;
    /// Ends its tick.
    ~ServerTimeManager() override;

    std::uint32_t updateTime = 15000;  ///< Milliseconds a sync stays fresh.
    std::int64_t sendTime = 0;         ///< Open to the scripts; unused here.

    /// Server milliseconds now; 0 before the first sync.
    double curTime() const;
    /// Client milliseconds since the last sync, truncated.
    std::int32_t passUpdateTime() const;

    /// Restarts the per-second tick: first in 1 s, then every second, in unscaled time.
    void InitTime();
    /// Ends the outstanding request; a positive `time` (server milliseconds) also re-bases the clock. A time that is
    /// not a finite number is an error and changes nothing.
    void UpdateTime(double time);
    /// Calls `action` with `parm` every second; a key given again replaces both.
    void AddTimeCountEvent(std::string_view key, TimeCountAction action, const Engine::Value& parm = {});
    void RemoveTimeCountEvent(std::string_view key);
    /// Removes the per-second callbacks that scripts registered, with their values; those of C++ stay.
    void ForgetScriptCounts();

    /// The tick. A callback's exception ends it; callbacks of a closed script VM are dropped.
    void TimeCount();

private:
    Engine::OrderedMap<std::string, Engine::Value> _timeCountParm;
    Engine::OrderedMap<std::string, TimeCountAction> _timeCountAction;  // Ticks in order of first registration.
    double _lastUpdateClientTime = 0;
    double _lastUpdateTime = 0;
    bool _isSending = true;
    Engine::Ref<Engine::TimerHandle> _timeHandler;
};

}  // namespace GameFrameWork
