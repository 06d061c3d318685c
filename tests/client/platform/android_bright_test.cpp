#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/events/event_manager.h"
#include "client/platform/android/android_bright.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/linux_hosts.h"
#include "engine/device/native_messages.h"
#include "engine/scene/player.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

class Bridge : public testing::Test {
protected:
    void SetUp() override {
        RegisterClientTypesForTests();
        root = fs::temp_directory_path() / ("bridge-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "package");
        std::ofstream(root / "package" / "a.bin") << std::string(1234, 'x');
        Engine::Application::Configure({.data = root / "data", .package = root / "package"});
        Engine::LinuxHosts::Register();
        RegisterAndroidHosts();
        AndroidBright::InstallMessagePump();
        Engine::NativeMessages::Take();
    }
    void TearDown() override {
        Engine::JavaBridge::Clear();
        EventManager::instance().Init();
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(Bridge, AnSdkCallComesBackToLuaAsAnEventOnALaterFrame) {
    Engine::LuaVM vm;
    vm.DoString(R"(
        heard = {}
        local bus = Client.EventManager.instance
        -- The bridge sends as itself; the scripts' forwarder hears every instance of the names they want.
        bus:AddHandler("LUA_EVENT_ALL_FORWARD", function(self, name, args)
            heard[#heard + 1] = name .. ":" .. args[0] .. "|" .. args[1]
        end, nil, {})
        bus:Add_LuaHandler("SDK_Event_Type")
        bus:Add_LuaHandler("UPLOAD_HEAD_PIC")
        Client.GameFrameWork.AndroidBright.instance:CallSDKHandler("Login", "user_1")
    )");
    EXPECT_EQ(vm.DoString("return #heard")[0].AsInt32(), 0);  // Not inside the call.
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(vm.DoString("return heard[1]")[0].AsText(),
              "SDK_Event_Type:Login|user_1");  // Further "_" belong to the data.

    // A message without "_" is dropped; unknown custom events send nothing; known ones send their event.
    Engine::NativeMessages::Post("AndroidBright", "SDKEvent", "nomark");
    Engine::NativeMessages::Post("AndroidBright", "CustomEvent", "Unknown_1");
    Engine::NativeMessages::Post("AndroidBright", "CustomEvent", "GetImagePath_/pics/a.png");
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(vm.DoString("return #heard")[0].AsInt32(), 2);
    EXPECT_EQ(vm.DoString("return heard[2]")[0].AsText(), "UPLOAD_HEAD_PIC:GetImagePath|/pics/a.png");
}

TEST_F(Bridge, DeviceCallsOfTheBridgeGoThroughTheFrameworkComponent) {
    AndroidBright& bridge = AndroidBright::instance();
    EXPECT_GT(bridge.getSDAvailableSize(), 0);
    EXPECT_EQ(bridge.getLanguage(), "en");
    std::int64_t size = -1;
    bridge.getPkgSize(AndroidBright::PkgSizeDelegate([&](std::int64_t answer) { size = answer; }), "pack");
    EXPECT_EQ(size, -1);
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(size, 1234);

    Engine::JavaBridge::Clear();  // Without the Java side every answer falls back.
    EXPECT_EQ(AndroidBright::GetOpenUDID(), "");
    EXPECT_EQ(AndroidBright::getVersionCode(), -1);
    EXPECT_EQ(AndroidBright::GetKelboAdId(), "unknow");
    bool errorSent = false;
    EventManager::instance().AddHandler(
        "SDK_Event_Error_Type",
        EventHandler([&](const Engine::Value&, std::string_view, const EventArgs&) { errorSent = true; }),
        Engine::Value(&bridge));
    bridge.CallSDKHandler("Login", "");
    EXPECT_TRUE(errorSent);
}

}  // namespace
}  // namespace GameFrameWork
