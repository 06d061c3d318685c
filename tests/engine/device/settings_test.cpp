/*
 * Checks how settings are read from a file or a text: typed getters with defaults, errors that
 * name the source and the key, and the refusal of damaged, too deep or too large files. Unlike a
 * missing file, which simply gives the defaults, a damaged one throws. Settings are values that a
 * test can hold by itself; only the last test touches the process-wide current settings, and it
 * puts empty ones back at the end.
 */
#include "engine/device/settings.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "tests/engine/device/data_folder.h"

namespace Engine {
namespace {

using SettingsTest = DataFolderTest;

TEST_F(SettingsTest, ReadsTypedValuesWithDefaults) {
    WriteFile(_root / "package" / "settings.json",
              R"({"gameServer": "127.0.0.1:7000", "appId": 42, "analytics": false, "frameCounterWrap": 1000,
                  "absent": null})");
    const Settings settings = Settings::FromFile(_root / "package" / "settings.json");
    EXPECT_EQ(settings.GetString("gameServer"), "127.0.0.1:7000");
    EXPECT_EQ(settings.GetInt("appId"), 42);
    EXPECT_FALSE(settings.GetBool("analytics", true));
    EXPECT_EQ(settings.GetInt(Settings::frameCounterWrapKey, Settings::frameCounterWrapDefault), 1000);
    EXPECT_EQ(settings.GetString("missing", "none"), "none");
    // A key whose value is null behaves like a missing one: the default is returned and HasKey is
    // false.
    EXPECT_EQ(settings.GetString("absent", "none"), "none");
    EXPECT_FALSE(settings.HasKey("absent"));
    EXPECT_TRUE(settings.HasKey("appId"));

    // Each row pairs a getter of the wrong type with the message it must give. The lambdas capture
    // nothing, so they convert to plain function pointers.
    const struct {
        void (*read)(const Settings&);
        const char* message;
    } wrong[] = {
        {[](const Settings& s) { s.GetInt("gameServer"); }, "setting 'gameServer' should be an integer, not string"},
        {[](const Settings& s) { s.GetString("appId"); }, "setting 'appId' should be a string, not number"},
        {[](const Settings& s) { s.GetBool("appId"); }, "setting 'appId' should be true or false, not number"},
    };
    for (const auto& item : wrong) {
        try {
            item.read(settings);
            // Reached only if the getter did not throw. It records the failure and lets the loop
            // go on to the next row.
            ADD_FAILURE() << "no error: " << item.message;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(),
                        testing::AllOf(testing::HasSubstr("settings.json"), testing::HasSubstr(item.message)));
        }
    }
}

TEST_F(SettingsTest, AnIntegerItsTypeCannotHoldIsRefusedNamingTheFileAndTheKey) {
    // 3000000000 is above the 32-bit maximum of 2147483647, and -2147483649 is one below the
    // minimum. 18446744073709551615 is 2^64 - 1, which does not fit a signed 64-bit integer
    // either.
    const Settings settings = Settings::FromText(
        R"({"versionCode": 3000000000, "notchHeight": -2147483649, "huge": 18446744073709551615, "fine": -5})",
        "settings.json");
    EXPECT_EQ(settings.GetInt32("fine"), -5);
    // GetInt is wider than GetInt32, so the same value that is refused below as an int32 is
    // returned whole here.
    EXPECT_EQ(settings.GetInt("versionCode"), 3000000000);
    for (const char* key : {"versionCode", "notchHeight", "huge"}) {
        try {
            settings.GetInt32(key);
            ADD_FAILURE() << "no error: " << key;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("settings.json"), testing::HasSubstr(key),
                                                     testing::HasSubstr("out of range of type int32")));
        }
    }
    EXPECT_THROW(settings.GetInt("huge"), Error);
}

TEST_F(SettingsTest, AMissingFileGivesDefaultsAndADamagedOneAnError) {
    // This test has not written the file yet, so the defaults must come without an error.
    const Settings none = Settings::FromFile(_root / "package" / "settings.json");
    EXPECT_EQ(none.GetInt(Settings::frameCounterWrapKey, Settings::frameCounterWrapDefault), 2147483647);
    EXPECT_FALSE(none.HasKey("anything"));

    // The first text is cut short; the other two are valid JSON, but their root is an array and a
    // number instead of an object.
    for (const char* damaged : {"{\"a\": ", "[]", "17"}) {
        WriteFile(_root / "package" / "settings.json", damaged);
        EXPECT_THROW(Settings::FromFile(_root / "package" / "settings.json"), Error) << damaged;
    }

    // Too deep or too large to be settings: refused with the file's name before anything walks or reads it whole.
    WriteFile(_root / "package" / "settings.json", "{\"a\": " + std::string(1000, '[') + std::string(1000, ']') + "}");
    EXPECT_THROW(Settings::FromFile(_root / "package" / "settings.json"), Error);
    // The value alone has maxFileSize characters, so the key and punctuation around it take the
    // file past the limit.
    WriteFile(_root / "package" / "settings.json", "{\"a\": \"" + std::string(Settings::maxFileSize, 'x') + "\"}");
    try {
        Settings::FromFile(_root / "package" / "settings.json");
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("settings.json"), testing::HasSubstr("too large")));
    }

    Settings::SetCurrent(Settings::FromText(R"({"appId": "x"})", "test"));
    EXPECT_EQ(Settings::current().GetString("appId"), "x");
    // The current settings outlive the test, so they are emptied again to keep "appId" from
    // leaking into later tests of this process.
    Settings::SetCurrent({});
    EXPECT_FALSE(Settings::current().HasKey("appId"));
}

}  // namespace
}  // namespace Engine
