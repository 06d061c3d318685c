#include "engine/device/player_settings.h"

#include <gmock/gmock.h>

#include "tests/engine/device/data_folder.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

using PlayerSettingsTest = DataFolderTest;

// Configuring the folder again makes the next call read the file, as a new run would.
void Restart(const std::filesystem::path& data) {
    Application::Configure({.data = data.parent_path() / "elsewhere"});
    PlayerSettings::HasKey("x");
    Application::Configure({.data = data});
}

TEST_F(PlayerSettingsTest, KeepsTypedValuesAcrossRuns) {
    EXPECT_FALSE(PlayerSettings::HasKey("name"));
    EXPECT_EQ(PlayerSettings::GetString("name", "nobody"), "nobody");
    PlayerSettings::SetString("name", "Ann \"the\" Great");
    PlayerSettings::SetInt("level", -12);
    PlayerSettings::SetFloat("volume", 0.7f);
    PlayerSettings::SetInt("level", 12);  // Replaces.
    EXPECT_EQ(PlayerSettings::GetString("name"), "Ann \"the\" Great");
    EXPECT_EQ(PlayerSettings::GetInt("level"), 12);
    EXPECT_EQ(PlayerSettings::GetFloat("volume"), 0.7f);
    // Another kind gives the default.
    EXPECT_EQ(PlayerSettings::GetInt("volume", 5), 5);
    EXPECT_EQ(PlayerSettings::GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(PlayerSettings::GetString("level", "none"), "none");

    PlayerSettings::SetInt("unsaved", 1);
    Restart(data());
    EXPECT_FALSE(PlayerSettings::HasKey("name")) << "nothing was saved";

    PlayerSettings::SetString("name", "Ann");
    PlayerSettings::SetInt("level", 12);
    PlayerSettings::SetFloat("volume", 0.7f);
    PlayerSettings::Save();
    Restart(data());
    EXPECT_EQ(PlayerSettings::GetString("name"), "Ann");
    EXPECT_EQ(PlayerSettings::GetInt("level"), 12);
    EXPECT_EQ(PlayerSettings::GetFloat("volume"), 0.7f);

    PlayerSettings::DeleteKey("name");
    EXPECT_FALSE(PlayerSettings::HasKey("name"));
    PlayerSettings::Save();
    Restart(data());
    EXPECT_FALSE(PlayerSettings::HasKey("name"));
    EXPECT_TRUE(PlayerSettings::HasKey("level"));

    PlayerSettings::DeleteAll();
    PlayerSettings::Save();
    Restart(data());
    EXPECT_FALSE(PlayerSettings::HasKey("level"));
    // Only the file itself is left: the temporary one was renamed over it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data())) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, testing::ElementsAre("player_settings.json"));
}

TEST_F(PlayerSettingsTest, ADamagedFileReadsAsEmpty) {
    for (const char* damaged : {"{\"level\": 3", "[1, 2]", "\xff\xfe", ""}) {
        WriteFile(PlayerSettings::path(), damaged);
        Restart(data());
        const LogCapture log;
        EXPECT_FALSE(PlayerSettings::HasKey("level"));
        EXPECT_EQ(PlayerSettings::GetInt("level", -1), -1);
        EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("damaged")));
        PlayerSettings::SetInt("level", 4);
        PlayerSettings::Save();
        Restart(data());
        EXPECT_EQ(PlayerSettings::GetInt("level"), 4);
    }
}

}  // namespace
}  // namespace Engine
