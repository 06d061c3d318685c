/*
 * Runs the Android bridge on Linux against Java classes registered by the host, both from C++ and
 * from Lua scripts. Answers of the Java side are not delivered inside the call but on a later
 * Player::Step, so the tests step a frame before they look. The bridge takes its class handles
 * when it is created; hence the hosts are registered before Ensure, and the bridge is destroyed
 * before the classes are cleared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "client/core/events/event_manager.h"
#include "client/lua/host/lua_manager.h"
#include "client/platform/android/android_bright.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/linux_hosts.h"
#include "engine/device/native_messages.h"
#include "engine/device/settings.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

// Gives a test a directory of its own, with a package folder and a data folder that stand in for
// those of the device, and a freshly made bridge.
class Bridge : public testing::Test {
protected:
    void SetUp() override {
        RegisterClientTypesForTests();
        root = fs::temp_directory_path() / ("bridge-test-" + std::to_string(getpid()));
        // All tests of one process share this path, so leftovers of an earlier one are removed
        // first.
        fs::remove_all(root);
        fs::create_directories(root / "package");
        // The package holds just this file, so its 1234 bytes are the package size that the device
        // test expects.
        std::ofstream(root / "package" / "a.bin") << std::string(1234, 'x');
        Engine::Application::Configure({.data = root / "data", .package = root / "package"});
        Engine::LinuxHosts::Register();
        RegisterAndroidHosts();
        AndroidBright::InstallMessagePump();
        AndroidBright::Ensure();
        // Takes out what the setup itself has posted, so that the first step of a test brings only
        // the messages of that test.
        Engine::NativeMessages::Take();
    }
    void TearDown() override {
        // The bridge's object holds handles into the classes cleared below: the next test opens them afresh.
        if (AndroidBright* bridge = AndroidBright::instance.get())
            Engine::SceneObject::DestroyImmediate(bridge->object());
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
    // The call has posted its answer as a message; this step delivers it to the handlers. The text
    // is cut at the first "_", so "Login_user_1" gives "Login" and "user_1".
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(vm.DoString("return heard[1]")[0].AsText(),
              "SDK_Event_Type:Login|user_1");  // Further "_" belong to the data.

    // A message without "_" is dropped; unknown custom events send nothing; known ones send their event.
    Engine::NativeMessages::Post("AndroidBright", "SDKEvent", "nomark");
    Engine::NativeMessages::Post("AndroidBright", "CustomEvent", "Unknown_1");
    Engine::NativeMessages::Post("AndroidBright", "CustomEvent", "GetImagePath_/pics/a.png");
    Engine::Player::Step(1.0f / 30);
    // One of the three messages gets through, which makes two together with the login.
    EXPECT_EQ(vm.DoString("return #heard")[0].AsInt32(), 2);
    EXPECT_EQ(vm.DoString("return heard[2]")[0].AsText(), "UPLOAD_HEAD_PIC:GetImagePath|/pics/a.png");
}

TEST_F(Bridge, DeviceCallsOfTheBridgeGoThroughTheFrameworkComponent) {
    AndroidBright& bridge = AndroidBright::Ensure();
    EXPECT_GT(bridge.getSDAvailableSize(), 0);
    EXPECT_EQ(bridge.getLanguage(), "en");
    // The -1 marks a size not yet answered: it is still there right after the call and gives way
    // to the real size in the step.
    std::int64_t size = -1;
    bridge.getPkgSize(AndroidBright::GetPkgSizeDelegate([&](std::int64_t answer) { size = answer; }), "pack");
    EXPECT_EQ(size, -1);
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(size, 1234);
    // The notch height reaches the scripts.
    Engine::Settings::SetCurrent(Engine::Settings::FromText(R"({"notchHeight": 44})", "test settings"));
    bridge.DoNotchScreen();
    // The settings are global, so they are put back before the check, whatever its outcome.
    Engine::Settings::SetCurrent({});
    EXPECT_EQ(LuaManager::windowsTopAnchorSize, 44);

    // Without the Java side the handles stay null and every answer falls back.
    Engine::JavaBridge::Clear();
    // A bridge that already exists would keep its old handles. Once its object is destroyed,
    // Ensure builds a new one, which finds no classes.
    Engine::SceneObject::DestroyImmediate(bridge.object());
    AndroidBright& bare = AndroidBright::Ensure();
    EXPECT_EQ(bare.androidCall, nullptr);
    EXPECT_EQ(AndroidBright::GetOpenUDID(), "");
    EXPECT_EQ(AndroidBright::getVersionCode(), -1);
    EXPECT_EQ(AndroidBright::GetKelboAdId(), "unknow");
    bool errorSent = false;
    // The handler is tied to this bridge as the sender, because the bridge sends its events as
    // itself.
    EventManager::instance().AddHandler(
        "SDK_Event_Error_Type",
        EventHandler([&](const Engine::Value&, std::string_view, const EventArgs&) { errorSent = true; }),
        Engine::Value(&bare));
    bare.CallSDKHandler("Login", "");
    EXPECT_TRUE(errorSent);
}

TEST_F(Bridge, LuaReachesJavaClassesThroughHandles) {
    Engine::LuaVM vm;
    // The framework handle is nil at first, and the script supplies one by assigning it. The
    // clipboard text is read back along two routes, through the Java objects here and from the
    // host below, and its non-ASCII part must survive both. pcall turns the missing class into a
    // message to inspect.
    vm.DoString(R"(
        local bridge = Client.GameFrameWork.AndroidBright.instance
        assert(bridge.androidCall.className == "zev.irevoziz.orozi.RavaZururir")
        assert(bridge.currentActivity.className == "engine.device.Activity")
        assert(bridge.customframe == nil)
        bridge:SetTextToClipboard("copied 文字")
        local clip = bridge.currentActivity:Call("getSystemService", "clipboard"):Call("getPrimaryClip")
        assert(clip.className == "android.content.ClipData")
        -- A class handle opened by the scripts, set as the framework library: the bridge's device calls use it.
        local framework = Engine.JavaClass("com.game.android.androidcustomframe.AndroidCustomManager")
        bridge.customframe = framework
        language = bridge:getLanguage()
        ok, message = pcall(Engine.JavaClass, "no.such.Class")
    )");
    EXPECT_EQ(Engine::LinuxHosts::GetClipboard(), "copied 文字");
    EXPECT_EQ(vm.DoString("return language")[0].AsText(), "en");
    EXPECT_FALSE(vm.DoString("return ok")[0].AsBool());
    EXPECT_NE(vm.DoString("return message")[0].AsText().find("no Java class 'no.such.Class'"), std::string::npos);

    // A handle whose class has no such method says so; it never crashes.
    EXPECT_THROW(vm.DoString("Client.GameFrameWork.AndroidBright.instance.customframe:Call('nothing')"),
                 std::exception);
}

TEST_F(Bridge, PackageFilesAreListedAndCopiedOnAThreadWithProgress) {
    fs::create_directories(root / "package" / "ABAsset");
    std::ofstream(root / "package" / "ABAsset" / "ui.assetbundles") << std::string(300000, 'u');
    std::ofstream(root / "package" / "ABAsset" / "map.assetbundles") << "m";
    AndroidBright& bridge = AndroidBright::Ensure();
    // The names come without their folder and in alphabetical order, although ui was written
    // first. The file a.bin lies outside ABAsset and is not listed.
    EXPECT_EQ(bridge.GetAllFileFromAssets(), (std::vector<std::string>{"map.assetbundles", "ui.assetbundles"}));

    std::vector<std::string> results;
    // The second argument of the event is a JSON text with the file name and an error message,
    // which is empty when the copy succeeded.
    EventManager::instance().AddHandler(
        "WRITE_FILE_FROM_STEAMINGASSEET",
        EventHandler([&](const Engine::Value&, std::string_view, const EventArgs& args) {
            results.push_back(args[1].AsText());
        }));
    // -1 stands for a file whose copy has not been started.
    EXPECT_EQ(bridge.GetCopyFileProgress("ABAsset/ui.assetbundles"), -1);
    bridge.CopyFileByStreamingAsset("ABAsset/ui.assetbundles", "/sdcard/copies/ui.assetbundles", -1);
    // This path leads out of the package. The copy is refused, but its event still comes, so a
    // caller waiting for an answer gets one.
    bridge.CopyFileByStreamingAsset("../outside", "/sdcard/copies/x", -1);
    // The step delivers the events and the sleep gives the copying threads real time. The bound of
    // 500 rounds ends the wait if an event is missing.
    for (int frame = 0; frame < 500 && results.size() < 2; ++frame) {
        Engine::Player::Step(1.0f / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(results.size(), 2u);
    // The fixed indices below need a fixed order. The text about "../outside" is taken as the
    // first, as "." sorts before the "A" of "ABAsset".
    std::sort(results.begin(), results.end());  // The two copies run on threads of their own.
    const nlohmann::json refused = nlohmann::json::parse(results[0]);
    const nlohmann::json copied = nlohmann::json::parse(results[1]);
    EXPECT_EQ(copied["fileName"], "ABAsset/ui.assetbundles");
    EXPECT_EQ(copied["errorMessage"], "");
    EXPECT_NE(refused["errorMessage"], "");
    EXPECT_EQ(bridge.GetCopyFileProgress("ABAsset/ui.assetbundles"), 1.0f);
    // The script-side path is a device path; MapDevicePath gives the place on the host where the
    // copy really lies.
    EXPECT_EQ(fs::file_size(Engine::Application::MapDevicePath("/sdcard/copies/ui.assetbundles")), 300000u);
}

}  // namespace
}  // namespace GameFrameWork
