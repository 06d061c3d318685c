/*
 * Drives the process-wide event bus from Lua source and compares the order of handler calls with
 * an expected string. Handlers append to a script table, which the same chunk joins into its
 * result or a later chunk reads after C++ has sent an event.
 */
#include <gmock/gmock.h>

#include "client/core/events/event_manager.h"
#include "tests/client/core/script_fixture.h"

namespace {

class EventScript : public Testing::CoreScript {
protected:
    void TearDown() override {
        // Init comes before the base TearDown because the bus outlives the test and its handlers
        // refer to functions of the VM, which the base class then destroys.
        GameFrameWork::EventManager::instance().Init();
        CoreScript::TearDown();
    }
};

// A send for one instance skips the handlers registered without one; a send without an instance
// reaches both kinds. In the third send "once" removes "late" before its turn, so "late" stays
// silent, and "added" is first heard in the fourth. The forwarder writes three entries, as
// Del_LuaHandler precedes that last send.
TEST_F(EventScript, InstanceFiltersForwardingAndChangesDuringASend) {
    EXPECT_EQ(Text(R"(
        local bus = Client.EventManager.instance
        local log = {}
        local function note(label) return function(self, name, args) log[#log + 1] = label .. ":" .. name .. ":" .. args.Count end end
        local a, b = Engine.ArrayList(), Engine.ArrayList()
        bus:AddHandler("HIT", note("a"), a)
        bus:AddHandler("HIT", note("b"), b)
        local late
        local selfToken
        selfToken = bus:AddHandler("HIT", function(self, name, args)
            log[#log + 1] = "once"
            bus:DelHandler("HIT", selfToken)
            bus:DelHandler("HIT", late)
            bus:AddHandler("HIT", note("added"))
        end)
        late = bus:AddHandler("HIT", note("late"))

        -- The scripts' forwarder hears every instance of the names they want.
        local forwarded = {}
        bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(self, name, args)
            forwarded[#forwarded + 1] = self.tag .. ":" .. name .. ":" .. (args.Count > 0 and tostring(args[0]) or "-")
        end, nil, {tag = "lua"})
        bus:Add_LuaHandler("HIT")

        bus:SendEvent("HIT", a, 7, "x")
        log[#log + 1] = "|"
        bus:SendEvent("HIT", b, 8)
        log[#log + 1] = "|"
        bus:SendEvent("HIT")
        bus:Del_LuaHandler("HIT")
        log[#log + 1] = "|"
        bus:SendEvent("HIT")
        return table.concat(log, " ") .. " / " .. table.concat(forwarded, " ")
    )"),
              "a:HIT:2 | b:HIT:1 | a:HIT:0 b:HIT:0 once | a:HIT:0 b:HIT:0 added:HIT:0 / lua:HIT:7 lua:HIT:8 lua:HIT:-");
}

TEST_F(EventScript, TheServerTimeRequestCarriesNoArrayAndCppEventsReachLua) {
    EXPECT_EQ(Text(R"(
        local bus = Client.GameFrameWork.EventManager.instance
        seen = {}
        bus:AddHandler("GAME_SERVER_TIME_UPDATE", function(self, name, args) seen[#seen + 1] = tostring(args) end)
        local f = function() end
        bus:AddHandler("X", f)
        return tostring(bus:IsRegister("X", f, nil)) .. tostring(bus:IsRegister("X", f, bus)) ..
            tostring(bus:isRegister_Lua("X")) .. Client.GameEventType.SDK_EVENT_TYPE
    )"),
              "truefalsefalseSDK_Event_Type");
    // Default EventArgs arrive in Lua as nil, whereas a script's send without arguments gives a
    // list with Count 0.
    GameFrameWork::EventManager::instance().SendEvent("GAME_SERVER_TIME_UPDATE", Engine::Value(),
                                                      GameFrameWork::EventArgs());
    EXPECT_EQ(Text("return seen[1]"), "nil");
}

// The bus does not swallow a handler's error: it leaves SendEvent, passes through the sending
// chunk and surfaces as Engine::Error.
TEST_F(EventScript, AHandlerErrorReachesTheSender) {
    EXPECT_THROW(Run(R"(
        local bus = Client.EventManager.instance
        bus:AddHandler("BAD", function() error("handler broke") end)
        bus:SendEvent("BAD")
    )"),
                 Engine::Error);
}

}  // namespace
