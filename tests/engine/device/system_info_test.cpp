/*
 * Checks that the device id is created once, stored in the data folder and reused, and that the
 * machine's description is filled in. The description tests only that values are present, since
 * they differ between machines.
 */
#include "engine/device/system_info.h"

#include "tests/engine/device/data_folder.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

using SystemInfoTest = DataFolderTest;

TEST_F(SystemInfoTest, DeviceIdIsKeptInTheDataFolder) {
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    EXPECT_EQ(Read(data() / "device_id"), id);

    // This is not 32 lowercase hex digits, so a new id has to be made. The second call must return
    // that same new id, not make another.
    WriteFile(data() / "device_id", "garbage");
    const LogCapture log;
    const std::string made = SystemInfo::deviceUniqueIdentifier();
    EXPECT_NE(made, id);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), made);
}

TEST_F(SystemInfoTest, DescribesTheMachine) {
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_NE(SystemInfo::deviceModel(), "");
    EXPECT_NE(SystemInfo::operatingSystem(), "");
}

}  // namespace
}  // namespace Engine
