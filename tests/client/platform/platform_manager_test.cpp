/*
 * Exercises the platform facade: turning the screen, capping the resolution, and the identity and
 * packed-file calls answered through the Java bridge. Screen fields are filled by Init or set by
 * hand, and the cap is worked out from them. Packed files load in the background: a caller starts
 * the read, polls its state and then takes the bytes. The Java hosts are registered for the whole
 * process, so the last test asks its questions without them first and clears them at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "client/platform/android/android_bright.h"
#include "client/platform/facade/platform_manager.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/linux_hosts.h"
#include "engine/scene/scene_object.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

TEST(PlatformFacade, TurningTheScreenSwapsTheWidgetRootsDesignAndRestoresIt) {
    RegisterClientTypesForTests();
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("UI Root");
    WidgetRoot* root = object->AddComponent<WidgetRoot>();
    // An upright design that fits by width. Turning the screen has to swap the two sizes and the
    // two flags together.
    root->manualWidth = 720, root->manualHeight = 1280, root->fitWidth = true, root->fitHeight = false;
    PlatformManager platform;
    platform.Init();
    EXPECT_GT(platform._screenWidth, 0);  // Taken once, from the screen.
    platform.RotateScreen(true);
    EXPECT_EQ(std::make_pair(root->manualWidth, root->manualHeight), std::make_pair(1280, 720));
    EXPECT_EQ(std::make_pair(root->fitWidth, root->fitHeight), std::make_pair(false, true));
    platform.RotateScreen(false);
    EXPECT_EQ(std::make_pair(root->manualWidth, root->manualHeight), std::make_pair(720, 1280));
    EXPECT_EQ(std::make_pair(root->fitWidth, root->fitHeight), std::make_pair(true, false));
    Engine::SceneObject::DestroyImmediate(object.get());
}

TEST(PlatformFacade, TheScreenCapShrinksTheLongSideOnly) {
    // The long side is brought down to the cap and the short one follows in proportion, truncated:
    // 1080 * 1350 / 2400 = 607.5 gives 607. With the long side upright or lying the rule is the
    // same, and a cap equal to or above it changes nothing.
    const struct {
        std::int32_t width, height, cap, wantWidth, wantHeight;
    } cases[] = {
        {1080, 2400, 1350, 607, 1350},
        {2400, 1080, 1400, 1400, 630},
        {1080, 2400, 2400, 1080, 2400},
        {1080, 2400, 3000, 1080, 2400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatformManager::CappedResolution(c.width, c.height, c.cap),
                  std::make_pair(c.wantWidth, c.wantHeight))
            << c.width << "x" << c.height << " cap " << c.cap;

    PlatformManager platform;
    // Set by hand instead of through Init, so the result does not depend on the screen of the
    // machine.
    platform._screenWidth = 1080;
    platform._screenHeight = 2400;
    platform.SetCurMaxScreenSize(1400);  // The value it holds: nothing happens.
    EXPECT_EQ(platform.resolutionWidth, 0);
    platform._curMaxScreenSize = 100;  // The raw field changes nothing else.
    EXPECT_EQ(platform.resolutionWidth, 0);
    // Differs from the held value, so this time the resolution is worked out, from the 1080 x 2400
    // screen.
    platform.SetCurMaxScreenSize(1350);
    EXPECT_EQ(std::make_pair(platform.resolutionWidth, platform.resolutionHeight), std::make_pair(607, 1350));
}

TEST(PlatformFacade, IdentityAndPackedFilesComeFromTheJavaSide) {
    const fs::path root = fs::temp_directory_path() / ("facade-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "package" / "ABAsset");
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // anything reads it.
    std::ofstream(root / "package" / "ABAsset" / "a.bin") << "packed";
    Engine::Application::Configure({.data = root / "data", .package = root / "package"});

    PlatformManager bare;  // Without the helper: no id, version code -1.
    EXPECT_EQ(bare.getHardWareUniqueCode(), "");
    // This first call builds the version text that the object keeps, so it has to come before the
    // hosts are registered.
    EXPECT_EQ(bare.GetAppPackageVersion(), Engine::Application::version() + ".-1");

    // From here on the Java side answers; a facade made now gets an id where the one above got an
    // empty text.
    Engine::LinuxHosts::Register();
    RegisterAndroidHosts();
    PlatformManager platform;
    EXPECT_FALSE(platform.getHardWareUniqueCode().empty());                          // An empty answer was not cached.
    EXPECT_EQ(bare.GetAppPackageVersion(), Engine::Application::version() + ".-1");  // Built once.
    EXPECT_EQ(platform.GetAdId(), "unknow");

    platform.StartReadAssetFile("ABAsset/a.bin");
    // Both reads are started before either is polled, so the failure of one must not disturb the
    // other.
    platform.StartReadAssetFile("ABAsset/missing.bin");
    // A state of 0 means still loading, 1 ready and -1 failed. The wait gives up after 200 tries
    // of 5 ms, about a second, and leaves the verdict to the check below.
    for (int i = 0; i < 200 && platform.CheckAssetHasLoad("ABAsset/a.bin") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(platform.CheckAssetHasLoad("ABAsset/a.bin"), 1);
    EXPECT_EQ(platform.GetAssetByte("ABAsset/a.bin"), Engine::ToBytes("packed"));
    EXPECT_FALSE(platform.GetAssetByte("ABAsset/a.bin"));  // Handed over once.
    for (int i = 0; i < 200 && platform.CheckAssetHasLoad("ABAsset/missing.bin") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(platform.CheckAssetHasLoad("ABAsset/missing.bin"), -1);
    // Takes the registered hosts away again, so that later tests in this process start without
    // them.
    Engine::JavaBridge::Clear();
    fs::remove_all(root);
}

}  // namespace
}  // namespace GameFrameWork
