/*
 * Pins down the rules of the event bus: who hears an event, in what order, and what happens when
 * handlers change the registrations or throw. The fixture owns its own bus, so no test sees
 * another's handlers. Handlers made by the fixture write to a shared log, and a test compares that
 * log after each send, clearing it in between where needed. Further tests cover forwarding to
 * scripts by name and the arguments that travel with an event.
 */
#include <gmock/gmock.h>

#include "client/core/events/event_manager.h"
#include "engine/base/error.h"

namespace GameFrameWork {
namespace {

using Engine::Value;
using ::testing::ElementsAre;

/// A bus whose handlers note "label:event" in one log.
class EventBus : public ::testing::Test {
protected:
    EventHandler Note(std::string label) {
        // The label is copied into the handler, but the log is reached through the fixture, so the
        // handler must not be called after the fixture is gone.
        return [this, label](const Value&, std::string_view type, const EventArgs&) {
            log.push_back(label + ":" + std::string(type));
        };
    }

    EventManager bus;
    std::vector<std::string> log;
};

TEST_F(EventBus, CallsInOrderAndFiltersByInstance) {
    // The two objects serve only as distinct instances to filter by; their contents play no part.
    const Value one(Engine::MakeRef<EventData>());
    const Value two(Engine::MakeRef<EventData>());
    bus.AddHandler("E", Note("any"));
    bus.AddHandler("E", Note("one"), one);
    bus.AddHandler("E", Note("two"), two);
    bus.AddHandler("E", Note("any"));  // No duplicate check: called twice.

    // A send without an instance reaches all handlers of the event, including those bound to one.
    bus.SendEvent("E");
    EXPECT_THAT(log, ElementsAre("any:E", "one:E", "two:E", "any:E"));
    log.clear();
    // A send with an instance reaches only the handlers bound to it. Those registered without an
    // instance stay silent.
    bus.SendEvent("E", one);
    EXPECT_THAT(log, ElementsAre("one:E"));
    log.clear();
    bus.SendEvent("nobody");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, HandlersChangingRegistrationsDuringASend) {
    // Declared ahead of the handler because it captures them by reference. Both are filled in by
    // the time of the send, when the handler reads them.
    Engine::Ref<EventData> second;
    Engine::Ref<EventData> self;
    self = bus.AddHandler("E", [&](const Value&, std::string_view, const EventArgs&) {
        log.push_back("self");
        bus.DelHandler("E", self.get());     // Its own token.
        bus.DelHandler("E", second.get());   // A later one: skipped in this send.
        bus.AddHandler("E", Note("added"));  // First heard by the next send.
    });
    second = bus.AddHandler("E", Note("second"));
    bus.AddHandler("E", Note("third"));

    bus.SendEvent("E");
    EXPECT_THAT(log, ElementsAre("self", "third:E"));
    log.clear();
    bus.SendEvent("E");
    // The first handler and the second are gone, and the one added during the first send now comes
    // last.
    EXPECT_THAT(log, ElementsAre("third:E", "added:E"));
}

TEST_F(EventBus, ClearedTokensAndInitDetach) {
    Engine::Ref<EventData> cleared = bus.AddHandler("E", Note("cleared"));
    bus.AddHandler("E", Note("kept"));
    // Clearing the token is enough to silence its handler, with no call to DelHandler.
    cleared->Clear();
    bus.SendEvent("E");
    EXPECT_THAT(log, ElementsAre("kept:E"));

    Engine::Ref<EventData> old = bus.AddHandler("F", Note("old"));
    bus.Add_LuaHandler("F");
    // Drops the handlers as well as the names scripts asked for, and the token still held here
    // learns that it is no longer listed.
    bus.Init();
    EXPECT_FALSE(old->listed());
    EXPECT_FALSE(bus.isRegister_Lua("F"));
    bus.DelHandler("F", old.get());  // Detached: nothing happens.
    log.clear();
    bus.SendEvent("F");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, ForwardsToScriptsOnlyNamesOfInterestWhateverTheInstance) {
    // Events for scripts arrive at the handler registered under this special name, but they carry
    // their own name, hence "lua:E" in the log. The client handler is bound to an object that no
    // send here uses, so it never writes.
    bus.AddHandler(std::string(EventManager::luaForward), Note("lua"));
    bus.AddHandler("E", Note("client"), Value(Engine::MakeRef<EventData>()));
    bus.SendEvent("E", Value(Engine::MakeRef<EventData>()));
    EXPECT_TRUE(log.empty());

    // Interest is counted: after two additions, one removal leaves the name registered and the
    // second one ends it.
    bus.Add_LuaHandler("E");
    bus.Add_LuaHandler("E");
    bus.SendEvent("E", Value(Engine::MakeRef<EventData>()));
    bus.SendEventToCS("E", Value(Engine::MakeRef<EventData>()), EventArgs::Empty());  // Never forwarded.
    EXPECT_THAT(log, ElementsAre("lua:E"));

    bus.Del_LuaHandler("E");
    EXPECT_TRUE(bus.isRegister_Lua("E"));
    bus.Del_LuaHandler("E");
    bus.Del_LuaHandler("E");  // Absent: nothing.
    EXPECT_FALSE(bus.isRegister_Lua("E"));
    log.clear();
    bus.SendEvent("E", Value(Engine::MakeRef<EventData>()));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBus, IsRegisterMatchesHandlerAndInstance) {
    // Kept in a variable because a match needs the same callable. A second call to Note with the
    // same label makes a different one, which does not count as registered.
    const EventHandler handler = Note("h");
    const Value instance(Engine::MakeRef<EventData>());
    bus.AddHandler("E", handler);
    EXPECT_TRUE(bus.IsRegister("E", handler, Value()));
    // A registration without an instance does not answer for a particular one.
    EXPECT_FALSE(bus.IsRegister("E", handler, instance));
    EXPECT_FALSE(bus.IsRegister("E", Note("h"), Value()));  // Another callable.
    bus.AddHandler("E", handler, instance);
    EXPECT_TRUE(bus.IsRegister("E", handler, instance));
}

TEST_F(EventBus, PayloadsAndUncaughtErrors) {
    std::vector<std::string> seen;
    bus.AddHandler(
        "E",
        [&](const Value& self, std::string_view, const EventArgs& args) {
            // The first field shows the "me" given at registration, which the handler receives as
            // its own first argument.
            seen.push_back(fmt::format("{} {} {}", self.AsText(), args.present(), args.size()));
            if (args.size() == 2) throw Engine::Error("handler failed");
        },
        Value(), Value("me"));
    bus.AddHandler("E", Note("after"));

    bus.SendEvent("E", Value(), EventArgs());  // No array at all.
    bus.SendEvent("E");                        // An empty array.
    // Two arguments make the first handler throw. The error passes through SendEvent to the
    // caller, and the handler after it is not called.
    EXPECT_THROW(bus.SendEvent("E", Value(), {Value(1), Value("x")}), Engine::Error);
    EXPECT_THAT(seen, ElementsAre("me false 0", "me true 0", "me true 2"));
    EXPECT_THAT(log, ElementsAre("after:E", "after:E"));  // The throwing send stopped before it.

    // The bus is whole after the exception, also for a nested send.
    log.clear();
    // One argument does not throw, so both handlers run again and the log shows that the second is
    // still registered.
    bus.SendEvent("E", Value(), {Value(1)});
    EXPECT_THAT(log, ElementsAre("after:E"));
}

TEST_F(EventBus, ScriptHandlersShareOneArrayPerSend) {
    const Value values[] = {Value(1), Value("x")};
    const EventArgs args{std::span<const Value>(values)};
    const Value list = args.AsList();
    auto* array = dynamic_cast<Engine::ArrayList*>(list.AsObject());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->items, std::vector<Value>(std::begin(values), std::end(values)));
    // Asking again gives a list equal to the first, so script handlers of one send can work on the
    // same array.
    EXPECT_EQ(args.AsList(), list);
    // Arguments built without any array give no list at all, which differs from an empty one.
    EXPECT_TRUE(EventArgs().AsList().IsNone());
}

}  // namespace
}  // namespace GameFrameWork
