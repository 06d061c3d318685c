/*
 * Delivers named events to client handlers and then to the scripts' forwarders. Registrations live
 * in one channel per name, and a send walks a snapshot of that channel's entries, so handlers can
 * change the lists while it runs. Removal marks an entry as unlisted and, during a send, parks it
 * until the outermost send ends, which keeps the snapshot's plain pointers valid. A channel stays
 * in the map after its last entry goes; only Init frees it, and the remembered look-up relies on
 * that.
 */
#include "client/core/events/event_manager.h"

#include <algorithm>

namespace GameFrameWork {

Engine::Value EventArgs::AsList() const {
    if (!_present) return {};
    // Copies the values, so a change to the list itself does not reach the C++ handlers.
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
    ChannelOf(eventType).entries.push_back(data);
    return data;
}

EventManager::Channel& EventManager::ChannelOf(std::string_view eventType) {
    auto found = _dataMap.find(eventType);
    // The look-up takes the view as it is; a string is built only for a new name.
    if (found == _dataMap.end()) found = _dataMap.emplace(std::string(eventType), Channel()).first;
    return found->second;
}

void EventManager::DelHandler(std::string_view eventType, const EventData* delData) {
    if (!delData) return;
    const auto found = _dataMap.find(eventType);
    if (found == _dataMap.end()) return;
    Entries& list = found->second.entries;
    const auto entry = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == delData; });
    if (entry == list.end()) return;
    // Taken out before the erase, which would otherwise drop what may be the last reference while
    // a running send still points at the entry.
    Engine::Ref<EventData> removed = std::move(*entry);
    list.erase(entry);
    Retire(std::move(removed));
}

void EventManager::Retire(Engine::Ref<EventData>&& entry) {
    entry->_listed = false;
    // Outside a send no snapshot is in use, so the caller may let the entry go at once.
    if (_depth > 0) _retired.push_back(std::move(entry));
}

bool EventManager::IsRegister(std::string_view eventType, const EventHandler& handler,
                              const Engine::Value& instance) const {
    const auto found = _dataMap.find(eventType);
    if (found == _dataMap.end()) return false;
    const Entries& list = found->second.entries;
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& entry) { return entry->instance == instance && entry->handler == handler; });
}

void EventManager::Add_LuaHandler(std::string_view eventType) {
    auto found = _luaDataMap.find(eventType);
    if (found == _luaDataMap.end()) found = _luaDataMap.emplace(std::string(eventType), 0).first;
    // The channel's count mirrors the map's and must change with it, as SendEvent normally reads
    // the channel's copy.
    ChannelOf(eventType).luaCount = ++found->second;
}

void EventManager::Del_LuaHandler(std::string_view eventType) {
    const auto found = _luaDataMap.find(eventType);
    if (found == _luaDataMap.end()) return;
    // After two adds, the first removal leaves 1 and the second 0, which also erases the name that
    // isRegister_Lua tests for.
    const int count = --found->second;
    if (count <= 0) _luaDataMap.erase(found);
    ChannelOf(eventType).luaCount = std::max(count, 0);
}

bool EventManager::isRegister_Lua(std::string_view eventType) const {
    return _luaDataMap.find(eventType) != _luaDataMap.end();
}

void EventManager::Dispatch(const Entries& list, std::string_view eventType, const Engine::Value* instance,
                            const EventArgs& args) {
    // Each nesting depth has its own buffer: a send from inside a handler uses index 1 and leaves
    // the outer snapshot at index 0 untouched.
    if (_snapshots.size() <= _depth) _snapshots.emplace_back();
    std::vector<EventData*>& buffer = _snapshots[_depth];
    buffer.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) buffer[i] = list[i].get();
    // A nested send may add a level and so move the buffers, but each keeps its storage.
    const std::span<EventData* const> snapshot(buffer);
    // Leaves the depth however the send ends, exceptions included; the outermost send frees what was removed.
    struct Level {
        EventManager& bus;
        ~Level() {
            if (--bus._depth == 0 && !bus._retired.empty()) bus._retired.clear();
        }
    } level{*this};
    ++_depth;
    for (EventData* entry : snapshot) {
        if (!entry->_listed || !entry->handler) continue;
        // A send to one object reaches only entries registered with that object, not those without
        // an instance; a send without an instance reaches them all.
        if (instance && !(entry->instance == *instance)) continue;
        entry->handler(entry->parmSelf, eventType, args);
    }
}

const EventManager::Channel* EventManager::Find(std::string_view eventType) {
    if (_last.name && *_last.name == eventType) return _last.channel;
    const auto found = _dataMap.find(eventType);
    // Misses are not remembered, so a name registered later is still found.
    if (found == _dataMap.end()) return nullptr;
    _last.name = &found->first;
    _last.channel = &found->second;
    return _last.channel;
}

void EventManager::SendEventToCS(std::string_view eventType, const Engine::Value& instance, const EventArgs& args) {
    const Channel* channel = Find(eventType);
    if (!channel || channel->entries.empty()) return;
    Dispatch(channel->entries, eventType, instance.IsNone() ? nullptr : &instance, args);
}

void EventManager::SendEvent(std::string_view eventType, const Engine::Value& instance, const EventArgs& args) {
    const Channel* channel = Find(eventType);  // Elements stay in place as the map grows; only Init frees them.
    if (!channel) return;
    if (!channel->entries.empty()) {
        // A handler may call Init, which frees the channel; a changed number reveals that, and the
        // interest map then answers instead.
        const std::uint64_t inits = _inits;
        Dispatch(channel->entries, eventType, instance.IsNone() ? nullptr : &instance, args);
        if (inits != _inits) {
            if (!isRegister_Lua(eventType)) return;
            channel = nullptr;
        }
    }
    if (channel && channel->luaCount <= 0) return;
    // Looked up without Find, so that the event's own name stays the remembered one.
    const auto forwarders = _dataMap.find(luaForward);
    if (forwarders == _dataMap.end() || forwarders->second.entries.empty()) return;
    Dispatch(forwarders->second.entries, eventType, nullptr, args);
}

void EventManager::Init() {
    for (auto& [name, channel] : _dataMap) {
        for (Engine::Ref<EventData>& entry : channel.entries) Retire(std::move(entry));
    }
    _dataMap.clear();
    _luaDataMap.clear();
    // These pointers lead into the map just cleared.
    _last = {};
    ++_inits;
}

}  // namespace GameFrameWork
