#include "client/core/server_time/server_time_manager.h"

#include <algorithm>

#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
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

std::int32_t ServerTimeManager::passUpdateTime() const {
    return static_cast<std::int32_t>((static_cast<double>(TimeUtil::unscaledTime) - _lastUpdateClientTime) * 1000);
}

double ServerTimeManager::curTime() const { return _lastUpdateTime > 0 ? _lastUpdateTime + passUpdateTime() : 0; }

void ServerTimeManager::InitTime() {
    if (_timeHandler) _timeHandler->Cancel();
    _timeHandler = Engine::Timer::Repeat(1.0f, [this] { TimeCount(); }, -1, true);
}

void ServerTimeManager::UpdateTime(double time) {
    _isSending = false;
    if (time > 0) {
        _lastUpdateTime = time;
        _lastUpdateClientTime = TimeUtil::unscaledTime;
    }
}

ServerTimeManager::Entry* ServerTimeManager::Find(std::string_view key) {
    const auto found = std::find_if(_timeCount.begin(), _timeCount.end(), [&](const Entry& e) { return e.key == key; });
    return found == _timeCount.end() ? nullptr : &*found;
}

void ServerTimeManager::AddTimeCountEvent(std::string_view key, TimeCountAction action, const Engine::Value& parm) {
    if (Entry* entry = Find(key)) {
        entry->action = std::move(action);
        entry->parm = parm;
    } else {
        _timeCount.push_back(Entry{std::string(key), std::move(action), parm});
    }
}

void ServerTimeManager::RemoveTimeCountEvent(std::string_view key) {
    std::erase_if(_timeCount, [&](const Entry& entry) { return entry.key == key; });
}

void ServerTimeManager::TimeCount() {
    LogManager::instance().WriteLog(false);
    std::vector<std::string> keys;
    keys.reserve(_timeCount.size());
    for (const Entry& entry : _timeCount) keys.push_back(entry.key);
    for (const std::string& key : keys) {
        Entry* entry = Find(key);
        if (!entry) continue;  // Removed by an earlier callback of this tick.
        const Engine::ScriptReference* script = entry->action.script();
        if (script && !script->alive()) {
            // Its VM is gone (a soft restart): it could only fail, every second, and cut the tick short.
            RemoveTimeCountEvent(key);
            continue;
        }
        const TimeCountAction action = entry->action;  // The callback may replace its own entry.
        const Engine::Value parm = entry->parm;
        if (action) action(parm);
    }
    if (_lastUpdateTime <= 0 || _isSending) return;
    if (static_cast<std::int64_t>(passUpdateTime()) > static_cast<std::int64_t>(updateTime)) {
        _isSending = true;
        EventManager::instance().SendEvent("GAME_SERVER_TIME_UPDATE", Engine::Value(), EventArgs());
    }
}

}  // namespace GameFrameWork
