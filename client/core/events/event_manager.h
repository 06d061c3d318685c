#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/core/events/event_data.h"

namespace GameFrameWork {

/// The string-named event bus between the client's parts and the scripts.
///
/// Client code registers handlers under an event name; scripts register forwarders under `luaForward` and declare,
/// per name, that they want it (`Add_LuaHandler`). `SendEvent` calls the name's handlers in registration order over a
/// snapshot taken when the send starts: a handler may add or delete registrations, an entry deleted meanwhile is
/// skipped and one added meanwhile first hears the next send. The bus catches nothing: a handler's exception ends
/// the send and reaches the sender. Main thread only.
class EventManager final : public Engine::Object {
public:
    using EventHandler = GameFrameWork::EventHandler;

    static void Reflect(Engine::TypeBuilder<EventManager>& type);

    /// The name under which scripts register their forwarders; never sent itself.
    static constexpr std::string_view luaForward = "LUA_EVENT_ALL_FORWARD";

    /// The process's bus.
    static EventManager& instance();

    /// An independent, empty bus.
    EventManager() = default;

    /// Appends a registration; the same handler registered twice is called twice.
    Engine::Ref<EventData> AddHandler(std::string_view eventType, EventHandler handler,
                                      const Engine::Value& instance = {}, const Engine::Value& parmSelf = {});
    /// Removes that very token from the name's list; nothing when it is not there.
    void DelHandler(std::string_view eventType, const EventData* delData);
    /// A registration of `handler` (same target and function) with that instance (two nones match) exists.
    bool IsRegister(std::string_view eventType, const EventHandler& handler, const Engine::Value& instance) const;

    /// Counts the scripts' interest in a name; events of names they want are forwarded to them.
    void Add_LuaHandler(std::string_view eventType);
    void Del_LuaHandler(std::string_view eventType);
    bool isRegister_Lua(std::string_view eventType) const;

    /// Calls the client registrations, then, when scripts want the name, every forwarder. With an instance, only
    /// registrations of that very instance are called (forwarders get it whatever the instance).
    void SendEvent(std::string_view eventType, const Engine::Value& instance, const EventArgs& args);
    void SendEvent(std::string_view eventType, const Engine::Value& instance = {},
                   std::span<const Engine::Value> values = {}) {
        SendEvent(eventType, instance, EventArgs(values));
    }
    void SendEvent(std::string_view eventType, const Engine::Value& instance,
                   std::initializer_list<Engine::Value> values) {
        SendEvent(eventType, instance, EventArgs(std::span<const Engine::Value>(values.begin(), values.size())));
    }
    /// The client registrations only.
    void SendEventToCS(std::string_view eventType, const Engine::Value& instance, const EventArgs& args);

    /// Drops every registration and interest count; tokens held elsewhere are detached.
    void Init();

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Entries = std::vector<Engine::Ref<EventData>>;
    template <class V>
    using Map = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

    /// Calls the entries of `list` present now; `instance` none calls all.
    void Dispatch(const Entries& list, std::string_view eventType, const Engine::Value* instance,
                  const EventArgs& args);
    /// Takes an entry out of its list; during a send it stays allocated until the outermost send ends.
    void Retire(Engine::Ref<EventData>&& entry);

    /// One name's registrations, with a copy of the scripts' interest count so that a send needs one look-up.
    struct Channel {
        Entries entries;
        int luaCount = 0;
    };
    Channel& ChannelOf(std::string_view eventType);
    /// The name's channel or null; the last one found is remembered, as senders tend to repeat a name.
    const Channel* Find(std::string_view eventType);

    Map<Channel> _dataMap;
    Map<int> _luaDataMap;  // Names the scripts want, with counts above 0.
    // The channel `Find` found last and its name (the map's own key); both stay in place until `Init`. A copy of the
    // bus starts without one, as these point into the original's map.
    struct LastFound {
        const std::string* name = nullptr;
        const Channel* channel = nullptr;
        LastFound() = default;
        LastFound(const LastFound&) {}
        LastFound& operator=(const LastFound&) { return *this = LastFound(); }
        LastFound& operator=(LastFound&&) = default;
    } _last;
    // Snapshot buffers by nesting depth, kept for reuse so that a send allocates nothing once warm. They hold plain
    // pointers: entries removed during a send wait in `_retired` until it ends.
    std::vector<std::vector<EventData*>> _snapshots;
    std::vector<Engine::Ref<EventData>> _retired;
    std::size_t _depth = 0;
    std::uint64_t _inits = 0;  // Counts `Init`, the only thing that frees channels.
};

}  // namespace GameFrameWork
