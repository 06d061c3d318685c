/*
 * Checks how instructions travel between scripts and the bus: requests go to sender handlers,
 * responses to receiver handlers, both looked up by command name. A Lua prelude supplies a factory
 * for handlers that record a tag and the command in a global table, and later chunks in the same
 * VM read it back. A console hook gathers the bus's complaints, so the tests can check what was
 * logged as well as what was called.
 */
#include <gtest/gtest.h>

#include "client/core/commands/command_base.h"
#include "client/core/instructions/app_frame.h"
#include "client/core/server_time/server_time_manager.h"
#include "engine/base/console.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

// Scripts drive the bus; the console lines it writes are collected.
class InstructionBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        // The hook captures this, so it must be removed before the fixture is destroyed.
        _hook = Engine::Console::AddHook([this](std::string_view message, std::string_view, Engine::LogType) {
            logs += std::string(message) + "\n";
        });
        vm = std::make_unique<Engine::LuaVM>();
        vm->DoString(R"(
            Bus = Client.GameFrameWork.AppFrame.instance
            heard = {}
            function hear(tag) return function(ins) heard[#heard + 1] = tag .. ":" .. ins.cmd end end
        )");
    }
    void TearDown() override {
        // The bus and the command modules are cleared while the VM still exists, because they
        // refer to its functions. The hook goes last, so console lines written during the teardown
        // still reach logs.
        AppFrame::instance().InitGame();
        GameCommandBase::Destroy();
        vm.reset();
        Engine::Console::RemoveHook(_hook);
    }
    std::string Run(std::string_view source) {
        const auto results = vm->DoString(source);
        // No result and a nil result both become an empty string, so a chunk that returns nothing
        // can be run the same way.
        return results.empty() || results[0].IsNone() ? "" : results[0].AsText();
    }

    std::unique_ptr<Engine::LuaVM> vm;
    std::string logs;

private:
    int _hook = 0;
};

TEST_F(InstructionBus, HandlersAreBoundByCommandNameAndTheLastOneWins) {
    Run(R"(
        Bus:RegisterSender("a", hear("first"))
        Bus:RegisterSender("a", hear("second"))
        Bus:RegisterReceiver("a", hear("in"))
        Bus:SimpleInstrSend("a", "payload")
        Bus:SimpleInstrSend("unknown", "payload")
        Bus:SendSocketInstruction(Client.GameFrameWork.Instruction("a", "x", "1", 0, nil, false, -1, ""))
        Bus:SendSocketInstruction(Client.GameFrameWork.Instruction("nobody", "x", "1", 0, nil, false, -1, ""))
    )");
    // The second sender replaced the first, while the receiver for the same name is untouched:
    // requests and responses have separate tables.
    EXPECT_EQ(Run("return table.concat(heard, ' ')"), "second:a in:a");
    EXPECT_NE(logs.find("已经注册该指令【a】"), std::string::npos);
    // An unregistered request is logged twice and still handed on; an unregistered response is dropped silently.
    EXPECT_NE(logs.find("没有注册该模块[unknown]"), std::string::npos);
    EXPECT_NE(logs.find("没有注册该指令[unknown]"), std::string::npos);
    EXPECT_EQ(logs.find("nobody"), std::string::npos);
}

// The fourth constructor argument is the server time. Zero leaves the clock alone, so the first
// check relies on nothing having set the clock earlier in this process.
TEST_F(InstructionBus, APositiveServerTimeRebasesTheClock) {
    Run(R"(
        Bus:RegisterReceiver("t", hear("t"))
        Bus:SendSocketInstruction(Client.GameFrameWork.Instruction("t", "x", "1", 0, nil, false, -1, ""))
    )");
    EXPECT_EQ(ServerTimeManager::instance().curTime(), 0);
    Run(R"(Bus:SendSocketInstruction(Client.GameFrameWork.Instruction("t", "x", "1", 1234567, nil, false, -1, "")))");
    // The tolerance leaves room for the clock to run on between the delivery and this read.
    EXPECT_NEAR(ServerTimeManager::instance().curTime(), 1234567, 1000);
}

// One LuaRegisterHandler call binds both directions: the second argument hears responses and the
// fourth hears requests. "quiet" has a nil handler, yet its response is delivered without an error
// and still updates the module's isBackType.
TEST_F(InstructionBus, CommandModulesCallTheScriptsHandlersAndGuardTheirNames) {
    Run(R"(
        module = Client.GameLuaCommand()
        module:LuaRegisterHandler("move", hear("in"), "march log", hear("out"))
        module:LuaRegisterHandler("quiet", nil)
        Bus:SimpleInstrSend("move", "x")
        local response = Client.GameFrameWork.Instruction("move", "x", "1", 0, nil, false, -1, "")
        response.backType = true
        Bus:SendSocketInstruction(response)
        Bus:SendSocketInstruction(Client.GameFrameWork.Instruction("quiet", "x", "1", 0, nil, false, -1, ""))
    )");
    EXPECT_EQ(Run("return table.concat(heard, ' ')"), "out:move in:move");
    EXPECT_EQ(Run("return tostring(module.isBackType)"), "false");  // The last response delivered was "quiet".
    struct Case {
        const char* source;
        const char* error;
    };
    // A command name cannot be registered again, and a log label must be unique across modules:
    // the second case uses a new module and a new command, and fails on "march log" alone.
    for (const Case& test : {Case{R"(module:LuaRegisterHandler("move", hear("again")))", "already registered"},
                             Case{R"(Client.GameLuaCommand():LuaRegisterHandler("other", hear("x"), "march log"))",
                                  "重复的接口日志！！！： =>march log"}}) {
        // Reaching ADD_FAILURE means the chunk did not throw; otherwise the message has to contain
        // the expected fragment.
        try {
            Run(test.source);
            ADD_FAILURE() << test.source;
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(test.error), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(Run("return tostring(module:FlyErrorCode(0))"), "true");
    EXPECT_EQ(Run("return tostring(module:FlyErrorCode(-1, false))"), "false");
}

}  // namespace
}  // namespace GameFrameWork
