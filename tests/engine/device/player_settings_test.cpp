/*
 * Checks that player settings outlive a run only once saved, that an unreadable file counts as
 * empty yet is kept aside, and that a stored number outside the getter's type gives the default.
 * PlayerSettings is static and shared by the whole process, so a new run is imitated by
 * configuring another data folder and then the first one again. Each test changes the settings or
 * writes their file directly, restarts, and judges the result through the getters, the captured
 * log and the files on disk.
 */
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
    // This read happens while the other folder is configured, so the settings turn to that folder
    // before `data` comes back. Without it nothing would use the settings between the two calls,
    // and values still in memory could pass for values read from the file.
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
    // No Save has run yet, so everything set above exists in memory only and has to be gone after
    // this restart.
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

    // A deletion shows at once in memory, but it reaches the file only with the next Save. "level"
    // is checked as well, to prove that the other keys are written back.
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

TEST_F(PlayerSettingsTest, ADamagedFileReadsAsEmptyAndIsKeptAside) {
    // The brackets balance, so this text is well-formed JSON and can be refused only for its
    // depth. In the next one the filler alone is maxFileSize long, and the 9 characters around it
    // push the file over the limit.
    const std::string tooDeep = "{\"a\": " + std::string(1000, '[') + std::string(1000, ']') + "}";
    const std::string tooLarge = "{\"a\": \"" + std::string(PlayerSettings::maxFileSize, 'x') + "\"}";
    // In order: an object cut short, valid JSON whose root is no object, bytes that are not UTF-8,
    // and an empty file.
    for (const std::string& damaged : {std::string("{\"level\": 3"), std::string("[1, 2]"), std::string("\xff\xfe"),
                                       std::string(), tooDeep, tooLarge}) {
        // Only the first 20 characters go into the trace, since the largest case would flood a
        // failure message.
        SCOPED_TRACE(damaged.substr(0, 20));
        WriteFile(PlayerSettings::path(), damaged);
        Restart(data());
        // The capture must exist before the first read, because that read loads the file and logs
        // the damage. Exactly one error is expected after two getters, so the damage is reported
        // once and not per call.
        const LogCapture log;
        EXPECT_FALSE(PlayerSettings::HasKey("level"));
        EXPECT_EQ(PlayerSettings::GetInt("level", -1), -1);
        EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("damaged")));
        PlayerSettings::SetInt("level", 4);
        PlayerSettings::Save();
        Restart(data());
        EXPECT_EQ(PlayerSettings::GetInt("level"), 4);
        // What was there is not lost to the save.
        std::filesystem::path aside = PlayerSettings::path();
        aside += PlayerSettings::damagedSuffix;
        EXPECT_EQ(Read(aside), damaged);
    }
}

TEST_F(PlayerSettingsTest, ANumberTheGetterCannotHoldGivesTheDefaultAndIsLogged) {
    // 3000000000 is above the int maximum of 2147483647, and 1e300 and -1e39 lie beyond the float
    // range of about 3.4e38 either way. 0.5 is exact in a float, so it can be compared for
    // equality.
    WriteFile(PlayerSettings::path(), R"({"level": 3000000000, "volume": 1e300, "low": -1e39, "ok": 0.5})");
    Restart(data());
    const LogCapture log;
    EXPECT_EQ(PlayerSettings::GetInt("level", 7), 7);
    EXPECT_EQ(PlayerSettings::GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(PlayerSettings::GetFloat("low", 0.25f), 0.25f);
    EXPECT_EQ(PlayerSettings::GetFloat("ok"), 0.5f);
    // Three getters refuse and "ok" logs nothing. This is an ASSERT because the lines below index
    // into the list.
    ASSERT_EQ(log.errors().size(), 3u);
    EXPECT_THAT(log.errors()[0],
                testing::AllOf(testing::HasSubstr("player_settings.json"), testing::HasSubstr("/level"),
                               testing::HasSubstr("out of range of type int")));
    EXPECT_THAT(log.errors()[1], testing::AllOf(testing::HasSubstr("/volume"), testing::HasSubstr("float")));
}

}  // namespace
}  // namespace Engine
