/*
 * Covers the iOS and desktop bridges: how adding and destroying the component sets and clears the
 * static instance, and how the desktop one tells a launcher about the exit. For the second, the
 * test plays the launcher itself with a Unix socket in the data directory, all on one thread. It
 * first shows that nothing opens without the setting, then turns the setting on, connects and
 * reads the message.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "client/platform/other/ios_bright.h"
#include "client/platform/other/standalone_bright.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/scene/scene_object.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

TEST(OtherBridges, AreComponentsThatTheSceneObjectCarryingThemNamesAsTheInstance) {
    RegisterClientTypesForTests();
    EXPECT_EQ(IosBright::instance(), nullptr);
    EXPECT_EQ(StandaloneBright::instance(), nullptr);
    Engine::Ref<Engine::SceneObject> carrier = Engine::SceneObject::Create("bridges");
    IosBright* ios = carrier->AddComponent<IosBright>();
    StandaloneBright* desktop = carrier->AddComponent<StandaloneBright>();
    EXPECT_EQ(IosBright::instance(), ios);
    EXPECT_EQ(StandaloneBright::instance(), desktop);
    EXPECT_EQ(ios->GetLanguageAndCountry(), R"({"value":"","platform":"ios"})");
    EXPECT_EQ(ios->GetAdId(), "unknow");
    // Destroyed at once rather than at the end of a frame, so both instances are already null on
    // the next lines.
    Engine::SceneObject::DestroyImmediate(carrier.get());
    EXPECT_EQ(IosBright::instance(), nullptr);
    EXPECT_EQ(StandaloneBright::instance(), nullptr);
}

TEST(OtherBridges, TheLauncherHearsTheExitOverALocalSocketOnlyWhenSwitchedOn) {
    const fs::path root = fs::temp_directory_path() / ("ipc-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "ipc");
    Engine::Application::Configure({.data = root / "data", .package = root / "package"});

    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (root / "data" / "ipc" / "launcher").string();
    // copy writes no terminating zero; the zeroed address supplies it, as long as the path is
    // shorter than sun_path.
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Once the socket listens, the kernel completes a connection before accept is called. That
    // lets StartIpc succeed here with no second thread.
    ASSERT_EQ(listen(listener, 1), 0);

    RegisterClientTypesForTests();
    Engine::Ref<Engine::SceneObject> carrier = Engine::SceneObject::Create("bridge");
    StandaloneBright& bridge = *carrier->AddComponent<StandaloneBright>();
    EXPECT_FALSE(bridge.StartIpc("launcher", 100));  // Off by default: nothing is opened.
    EXPECT_FALSE(bridge.SendIPCMsg("x"));

    Engine::Settings::SetCurrent(Engine::Settings::FromText(R"({"launcherIpc": true})", "test"));
    // Refused even with the setting on: the name may not climb out of the ipc directory.
    EXPECT_FALSE(bridge.StartIpc("../launcher", 100));
    ASSERT_TRUE(bridge.StartIpc("launcher", 1000));
    EXPECT_TRUE(bridge.ReadIPCMsg());
    const int peer = accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    bridge.SendExitGameToIPC();
    char buffer[64] = {};
    const ssize_t got = recv(peer, buffer, sizeof buffer - 1, 0);
    // recv returns -1 on failure, which must not become a string length. The semicolon after the
    // JSON is part of the message.
    EXPECT_EQ(std::string(buffer, got > 0 ? got : 0), R"({"action":"closeMainWindow"};)");
    close(peer);
    close(listener);
    Engine::SceneObject::DestroyImmediate(carrier.get());
    // The current settings are shared by the process, so the launcher switch is taken back for
    // later tests.
    Engine::Settings::SetCurrent({});
    fs::remove_all(root);
}

}  // namespace
}  // namespace GameFrameWork
