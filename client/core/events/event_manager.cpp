#include "client/core/events/event_manager.h"

#include <algorithm>

namespace GameFrameWork {

Engine::Value EventArgs::AsList() const {
    if (!_present) return {};
    if (!_list) _list = Engine::MakeRef<Engine::ArrayList>(std::vector<Engine::Value>(_values.begin(), _values.end()));
    return Engine::Value(_list);
}

void EventData::Clear() {
    handler = {};
    instance = {};
    parmSelf = {};
}

EventManager& EventManager::instance() {
    // Never freed: scripts may hold it until the very end.
    static EventManager* const bus = [] {
        auto* made = new EventManager;
        made->Retain();
        return made;
    }();
    return *bus;
}

Engine::Ref<EventData> EventManager::AddHandler(std::string_view eventType, EventHandler handler,
                                                const Engine::Value& instance, const Engine::Value& parmSelf) {
    Engine::Ref<EventData> data = Engine::MakeRef<EventData>();
    data->handler = std::move(handler);
    data->instance = instance;
    data->parmSelf = parmSelf;
    data->_listed = true;
    auto found = _dataMap.find(eventType);
    if (found == _dataMap.end()) found = _dataMap.emplace(std::string(eventType), Entries()).first;
    found->second.push_back(data);
    return data;
}

void EventManager::DelHandler(std::string_view eventType, const EventData* delData) {
    if (!delData) return;
    const auto found = _dataMap.find(eventType);
    if (found == _dataMap.end()) return;
    Entries& list = found->second;
    const auto entry = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == delData; });
    if (entry == list.end()) return;
    (*entry)->_listed = false;
    list.erase(entry);
}

bool EventManager::IsRegister(std::string_view eventType, const EventHandler& handler,
                              const Engine::Value& instance) const {
    const auto found = _dataMap.find(eventType);
    if (found == _dataMap.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](const auto& entry) {
        return entry->instance == instance && entry->handler == handler;
    });
}

void EventManager::Add_LuaHandler(std::string_view eventType) {
    const auto found = _luaDataMap.find(eventType);
    if (found == _luaDataMap.end()) _luaDataMap.emplace(std::string(eventType), 1);
    else ++found->second;
}

void EventManager::Del_LuaHandler(std::string_view eventType) {
    const auto found = _luaDataMap.find(eventType);
    if (found == _luaDataMap.end()) return;
    if (--found->second <= 0) _luaDataMap.erase(found);
}

bool EventManager::isRegister_Lua(std::string_view eventType) const {
    return _luaDataMap.find(eventType) != _luaDataMap.end();
}

void EventManager::Dispatch(const Entries& list, std::string_view eventType, const Engine::Value* instance,
                            const EventArgs& args) {
    if (_snapshots.size() <= _depth) _snapshots.emplace_back();
    Entries& snapshot = _snapshots[_depth];
    snapshot.assign(list.begin(), list.end());
    // Leaves the depth and releases the snapshot however the send ends, exceptions included.
    struct Level {
        EventManager& bus;
        Entries& snapshot;
        ~Level() {
            snapshot.clear();
            --bus._depth;
        }
    } level{*this, snapshot};
    ++_depth;
    for (const Engine::Ref<EventData>& entry : snapshot) {
        if (!entry->_listed || !entry->handler) continue;
        if (instance && !(entry->instance == *instance)) continue;
        entry->handler(entry->parmSelf, eventType, args);
    }
}

void EventManager::SendEventToCS(std::string_view eventType, const Engine::Value& instance, const EventArgs& args) {
    const auto found = _dataMap.find(eventType);
    if (found == _dataMap.end() || found->second.empty()) return;
    Dispatch(found->second, eventType, instance.IsNone() ? nullptr : &instance, args);
}

void EventManager::SendEvent(std::string_view eventType, const Engine::Value& instance, const EventArgs& args) {
    SendEventToCS(eventType, instance, args);
    if (!isRegister_Lua(eventType)) return;
    const auto forwarders = _dataMap.find(luaForward);
    if (forwarders == _dataMap.end() || forwarders->second.empty()) return;
    Dispatch(forwarders->second, eventType, nullptr, args);
}

void EventManager::Init() {
    for (auto& [name, list] : _dataMap) {
        for (const Engine::Ref<EventData>& entry : list) entry->_listed = false;
    }
    _dataMap.clear();
    _luaDataMap.clear();
}

}  // namespace GameFrameWork
