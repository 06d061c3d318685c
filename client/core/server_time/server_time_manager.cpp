/*
 * The clock keeps the server time of the last sync beside the client time at which it came, and
 * works out the present from the difference. InitTime starts the repeating timer that runs
 * TimeCount, which flushes the log, runs the callbacks and may ask for a new sync. UpdateTime
 * answers that request by clearing _isSending, and until then no second one is sent.
 */
#include "client/core/server_time/server_time_manager.h"

#include <algorithm>

#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/util/calc/finite.h"
#include "client/util/time/time_util.h"
#include "engine/scene/timer.h"

namespace GameFrameWork {

ServerTimeManager& ServerTimeManager::instance() {
    static ServerTimeManager* const clock = [] {
        auto* made = new ServerTimeManager;
        made->Retain();  // Scripts never free it.
        return made;
    }();
    return *clock;
}

ServerTimeManager::~ServerTimeManager() {
    if (_timeHandler) _timeHandler->Cancel();
}

std::int32_t ServerTimeManager::passUpdateTime() const {
    // Seconds become milliseconds: a sync at 10.0 s read at 12.5 s gives 2500, which curTime adds
    // to the server time.
    return static_cast<std::int32_t>((static_cast<double>(TimeUtil::unscaledTime) - _lastUpdateClientTime) * 1000);
}

double ServerTimeManager::curTime() const { return _lastUpdateTime > 0 ? _lastUpdateTime + passUpdateTime() : 0; }

void ServerTimeManager::InitTime() {
    if (_timeHandler) _timeHandler->Cancel();
    _timeHandler = Engine::Timer::Repeat(
        1.0f, [this] { TimeCount(); }, -1, true);
}

void ServerTimeManager::UpdateTime(double time) {
    GameTools::Utils::RequireFinite(time, "ServerTimeManager.UpdateTime: the server time");
    // Cleared even when the time is zero or negative: the clock then keeps its base, and a later
    // tick may ask again.
    _isSending = false;
    if (time > 0) {
        _lastUpdateTime = time;
        _lastUpdateClientTime = TimeUtil::unscaledTime;
    }
}

void ServerTimeManager::AddTimeCountEvent(std::string_view key, TimeCountAction action, const Engine::Value& parm) {
    const std::string name(key);
    _timeCountParm.Set(name, Engine::Value(parm));
    _timeCountAction.Set(name, std::move(action));
}

void ServerTimeManager::RemoveTimeCountEvent(std::string_view key) {
    const std::string name(key);
    _timeCountParm.Erase(name);
    _timeCountAction.Erase(name);
}

void ServerTimeManager::ForgetScriptCounts() {
    std::vector<std::string> scripts;
    for (const auto& [key, action] : _timeCountAction)
        if (action.script()) scripts.push_back(key);
    for (const std::string& key : scripts) RemoveTimeCountEvent(key);
}

void ServerTimeManager::TimeCount() {
    LogManager::instance().WriteLog(false);
    std::vector<std::string> keys;
    keys.reserve(_timeCountAction.size());
    // The keys are copied because callbacks may add or remove entries; one added under a new key
    // first runs on the next tick.
    for (const auto& [key, action] : _timeCountAction) keys.push_back(key);
    for (const std::string& key : keys) {
        const TimeCountAction* found = _timeCountAction.Find(key);
        if (!found) continue;                   // Removed by an earlier callback of this tick.
        const TimeCountAction action = *found;  // The callback may replace its own entry.
        const Engine::Value* parm = _timeCountParm.Find(key);
        if (action) action(parm ? *parm : Engine::Value());
    }
    if (_lastUpdateTime <= 0 || _isSending) return;
    // Both sides are widened, since comparing signed with unsigned would turn a negative value
    // into a huge one. 15000 ms is still fresh, 15001 is not.
    if (static_cast<std::int64_t>(passUpdateTime()) > static_cast<std::int64_t>(updateTime)) {
        _isSending = true;
        EventManager::instance().SendEvent("GAME_SERVER_TIME_UPDATE", Engine::Value(), EventArgs());
    }
}

}  // namespace GameFrameWork
