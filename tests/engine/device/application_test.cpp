/*
 * Checks the process-wide state of `Application`: the folders derived from its configuration, the
 * translation of device paths into paths below the data folder, and the quit and restart requests.
 * Each test starts from the configuration made by `DataFolderTest`, and a test may call
 * `Configure` again, which replaces the settings and clears the requests.
 */
#include "engine/device/application.h"

#include "engine/base/error.h"
#include "tests/engine/device/data_folder.h"

namespace Engine {
namespace {

using ApplicationTest = DataFolderTest;

TEST_F(ApplicationTest, FoldersLieBelowTheDataFolder) {
    EXPECT_EQ(Application::dataFolder(), data());
    EXPECT_EQ(Application::persistentDataPath(), data() / "files");
    EXPECT_EQ(Application::temporaryCachePath(), data() / "cache");
    // The package folder is configured separately and lies beside the data folder, not in it.
    EXPECT_EQ(Application::streamingAssetsPath(), _root / "package");
    // The fixture makes only the package folder, so these two must have been created by
    // `Application`.
    EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));
    EXPECT_TRUE(std::filesystem::is_directory(Application::temporaryCachePath()));
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    // The fixture sets no version, so this is the default.
    EXPECT_EQ(Application::version(), "1.0");

    // After an empty configuration there is no data folder, and asking for it must fail instead of
    // giving an empty path.
    Application::Configure({});
    EXPECT_THROW(Application::dataFolder(), Error);
    EXPECT_THROW(Application::MapDevicePath("/sdcard/x"), Error);
}

TEST_F(ApplicationTest, MapsDevicePathsBelowTheDataFolder) {
    const struct {
        std::string device;
        std::string local;  // Relative to the data folder.
    } cases[] = {
        {"/sdcard/Download/a.txt", "sdcard/Download/a.txt"},
        {"/data/data/local.game/files/../cache/./b", "data/data/local.game/cache/b"},
        {"/", ""},
        {"//storage///emulated/0/", "storage/emulated/0"},
    };
    for (const auto& item : cases) {
        // `data() / ""` ends in a separator, and comparing paths takes that into account, so "/"
        // has to map to the data folder with it.
        EXPECT_EQ(Application::MapDevicePath(item.device), (data() / item.local).lexically_normal()) << item.device;
    }
    // A path that already names a place below the data folder stays.
    EXPECT_EQ(Application::MapDevicePath(data() / "files" / "c"), data() / "files" / "c");
    // Climbing out of the data folder only climbs inside it.
    EXPECT_EQ(Application::MapDevicePath((data() / ".." / "x").string()),
              data() / data().parent_path().relative_path() / "x");

    // In the second path the first ".." cancels "sdcard" and the next one would rise above the
    // root.
    for (const char* refused : {"/../etc/passwd", "/sdcard/../../etc", "relative/path", ""}) {
        EXPECT_THROW(Application::MapDevicePath(refused), Error) << refused;
    }
}

TEST_F(ApplicationTest, RequestsAndFacts) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());

    Application::RequestRestart();
    // Taking the request also clears it, so one request leads to one restart.
    EXPECT_TRUE(Application::TakeRestartRequest());
    EXPECT_FALSE(Application::TakeRestartRequest());

    Application::Configure({.data = data(), .version = "2.3.1", .identifier = "com.example.play"});
    EXPECT_FALSE(Application::quitRequested()) << "a new start clears the requests";
    EXPECT_EQ(Application::version(), "2.3.1");
    EXPECT_EQ(Application::identifier(), "com.example.play");
}

}  // namespace
}  // namespace Engine
