/*
 * Calls Java class names and static methods through `JavaBridge`, where C++ functions registered
 * as hosts answer them. One test registers a host of its own, to check argument passing and error
 * messages; the others use those of `LinuxHosts`, which work on the data folder, the clipboard and
 * the restart request. The table of hosts is shared by the process, so each test starts with a
 * cleared table and leaves it cleared.
 */
#include "engine/device/java_bridge.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/device/linux_hosts.h"
#include "engine/device/system_info.h"
#include "tests/engine/device/data_folder.h"

namespace Engine {
namespace {

class JavaBridgeTest : public DataFolderTest {
protected:
    // The base comes first, so that the data folder is configured before the hosts are registered.
    // Clearing drops hosts that something else in the process may have left.
    void SetUp() override {
        DataFolderTest::SetUp();
        JavaBridge::Clear();
        LinuxHosts::Register();
    }
    void TearDown() override {
        // A host may refer to local variables of a test by reference, as "add" below does, so it
        // must not stay registered afterwards.
        JavaBridge::Clear();
        DataFolderTest::TearDown();
    }

    static Value Call(std::string_view className, std::string_view method, std::vector<Value> args = {}) {
        return JavaBridge::CallStatic(className, method, args);
    }

    // Checks only for a fragment, so the rest of the message can change. A call that throws
    // nothing is a failure too.
    static void ExpectError(const std::function<void()>& call, const std::string& fragment) {
        try {
            call();
            ADD_FAILURE() << "no error: " << fragment;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(fragment));
        }
    }
};

TEST_F(JavaBridgeTest, CallsHostsByName) {
    int calls = 0;
    // Adds to a running total: 2 gives 2, then 3 gives 5. The second call passes a 64-bit integer,
    // which `Integer` accepts like the 32-bit one.
    JavaBridge::Class("com.example.Counter").Static("add", [&](const JavaArguments& args) {
        calls += static_cast<int>(args.Integer(0));
        return Value(calls);
    });
    EXPECT_EQ(Call("com.example.Counter", "add", {Value(2)}), Value(2));
    EXPECT_EQ(Call("com.example.Counter", "add", {Value(std::int64_t{3})}), Value(5));

    ExpectError([] { Call("com.example.Nothing", "add"); }, "no Java class 'com.example.Nothing'");
    ExpectError([] { Call("com.example.Counter", "remove"); }, "'com.example.Counter' has no static method 'remove'");
    // Messages count arguments from 1, while the code asks for them from 0.
    ExpectError([] { Call("com.example.Counter", "add"); }, "com.example.Counter.add: argument 1 is missing");
    ExpectError([] { Call("com.example.Counter", "add", {Value("two")}); },
                "com.example.Counter.add: argument 1 should be an integer, not");
}

TEST_F(JavaBridgeTest, FileHostsWorkBelowTheDataFolder) {
    // Written in the order b, a, with a folder added below, to show that "list" sorts its names
    // and leaves folders out. The answer is one text holding a JSON array.
    WriteFile(data() / "sdcard" / "saves" / "b.sav", "bee");
    WriteFile(data() / "sdcard" / "saves" / "a.sav", "ay");
    std::filesystem::create_directories(data() / "sdcard" / "saves" / "folder");

    EXPECT_EQ(Call("engine.device.Files", "list", {Value("/sdcard/saves")}), Value(R"(["a.sav","b.sav"])"));
    // The target folder does not exist yet, so "copy" has to create it.
    EXPECT_EQ(Call("engine.device.Files", "copy", {Value("/sdcard/saves/a.sav"), Value("/data/data/g/copy/a.sav")}),
              Value(true));
    EXPECT_EQ(Read(data() / "data" / "data" / "g" / "copy" / "a.sav"), "ay");
    // Free space can be asked for a folder that has not been made.
    const Value free = Call("engine.device.Files", "freeSpace", {Value("/sdcard/not/yet/made")});
    EXPECT_GT(free.AsInt64(), 0);

    // This message gives the mapped local path, while the one for "copy" repeats the device paths
    // as passed.
    ExpectError([] { Call("engine.device.Files", "list", {Value("/sdcard/none")}); },
                "cannot list the folder " + (data() / "sdcard" / "none").string());
    ExpectError(
        [] {
            Call("engine.device.Files", "copy", {Value("/sdcard/none"), Value("/sdcard/x")});
        },
        "cannot copy /sdcard/none to /sdcard/x");
    ExpectError([] { Call("engine.device.Files", "list", {Value("/../etc")}); }, "climbs above the root");
    // Numbers are not converted to text.
    ExpectError([] { Call("engine.device.Files", "list", {Value(1)}); }, "argument 1 should be text");
}

TEST_F(JavaBridgeTest, DeviceClipboardAndRestartHosts) {
    EXPECT_EQ(Call("engine.device.Device", "id"), Value(SystemInfo::deviceUniqueIdentifier()));

    EXPECT_TRUE(Call("engine.device.Clipboard", "set", {Value("copied")}).IsNone());
    EXPECT_EQ(Call("engine.device.Clipboard", "get"), Value("copied"));

    // No request may be pending beforehand, or the check after the call would prove nothing.
    EXPECT_FALSE(Application::TakeRestartRequest());
    Call("engine.device.App", "restart");
    EXPECT_TRUE(Application::TakeRestartRequest());
}

}  // namespace
}  // namespace Engine
