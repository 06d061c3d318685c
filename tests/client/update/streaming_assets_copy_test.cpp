#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "client/assets/storage/persistent_file_util.h"
#include "client/core/events/event_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/update/install/streaming_assets_copy_util.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/linux_hosts.h"
#include "engine/device/native_messages.h"
#include "engine/scene/player.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;
using Util = StreamingAssetsCopyUtil;

class PackageCopy : public testing::Test {
protected:
    void SetUp() override {
        RegisterClientTypesForTests();
        root = fs::temp_directory_path() / ("package-copy-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "package" / "ABAsset");
        std::ofstream(root / "package" / "ABAsset" / "big.pkglzma") << std::string(2500000, 'b');
        std::ofstream(root / "package" / "ABAsset" / "small.pkglzma") << "s";
        Engine::Application::Configure({.data = root / "data", .package = root / "package"});
        Engine::LinuxHosts::Register();
        RegisterAndroidHosts();
        AndroidBright::InstallMessagePump();
        AndroidBright::Ensure();
        Engine::NativeMessages::Take();
        Util::queue().Drain();
    }
    void TearDown() override {
        Engine::JavaBridge::Clear();
        EventManager::instance().Init();
        fs::remove_all(root);
    }
    /// Steps frames until `count` records wait.
    std::vector<nlohmann::json> Records(std::size_t count) {
        for (int frame = 0; frame < 1000 && Util::queue().size() < count; ++frame) {
            Engine::Player::Step(1.0f / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<nlohmann::json> records;
        for (const std::string& text : Util::queue().Drain()) records.push_back(nlohmann::json::parse(text));
        return records;
    }
    fs::path root;
};

TEST_F(PackageCopy, NativeCopiesRegisterOnceAndQueueTheirRecords) {
    const std::string persistent = PersistentFileUtil::PERSISTENT_ASSETS_PATH();
    Util::CopyFile("ABAsset/big.pkglzma", persistent + "/big.pkglzma");
    Util::CopyFile("ABAsset/missing.pkglzma", persistent + "/missing.pkglzma");
    std::vector<nlohmann::json> records = Records(2);
    ASSERT_EQ(records.size(), 2u);  // One handler: each end is queued once.
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return a["fileName"] < b["fileName"]; });
    EXPECT_EQ(records[0]["fileName"], "ABAsset/big.pkglzma");
    EXPECT_EQ(records[0]["errorMessage"], "");
    EXPECT_EQ(fs::file_size(persistent + "/big.pkglzma"), 2500000u);
    EXPECT_EQ(Util::GetCopyFileProgress("ABAsset/big.pkglzma"), 1.0f);
    EXPECT_NE(records[1]["errorMessage"], "");
    EXPECT_TRUE(Records(0).empty());

    // The package's list answers by file name, for bundles found under their folder.
    EXPECT_TRUE(Util::FileIsInStreamingAssets("any/path", "small.pkglzma"));
    EXPECT_FALSE(Util::FileIsInStreamingAssets("", "other.pkglzma"));
    EXPECT_TRUE(StreamingFileUtil::IsExistFile("ABAsset/small.pkglzma"));
}

TEST_F(PackageCopy, TheFileStreamCopyReportsItsProgressAndItsFailure) {
    const fs::path source = root / "package" / "ABAsset" / "big.pkglzma";
    std::promise<nlohmann::ordered_json> copied, failed;
    Util::StartEditorCopy({source.string(), (root / "copy.bin").string(), "big",
                           Util::CallBackDelegate([&](const nlohmann::ordered_json& r) { copied.set_value(r); })});
    Util::StartEditorCopy({(root / "none").string(), (root / "copy2.bin").string(), "none",
                           Util::CallBackDelegate([&](const nlohmann::ordered_json& r) { failed.set_value(r); })});
    const nlohmann::ordered_json good = copied.get_future().get(), bad = failed.get_future().get();
    EXPECT_EQ(good["errorMessage"], "");
    EXPECT_EQ(good["targetFileName"], (root / "copy.bin").string());
    EXPECT_EQ(fs::file_size(root / "copy.bin"), 2500000u);
    EXPECT_EQ(Util::GetEditorCopyProgress("big"), 1.0f);
    EXPECT_NE(bad["errorMessage"], "");
    EXPECT_FALSE(fs::exists(root / "copy2.bin"));

    Util::EditorCopyComplete(good);
    const std::optional<std::string> queued = Util::queue().TryPop();
    ASSERT_TRUE(queued);
    EXPECT_EQ(nlohmann::ordered_json::parse(*queued), good);
}

}  // namespace
}  // namespace GameFrameWork
