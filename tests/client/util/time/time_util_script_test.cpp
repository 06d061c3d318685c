#include <gtest/gtest.h>

#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

// The client's own registration, not a test's: scripts of the real game reach the time helpers and the dates they
// hand out.
TEST(TimeUtilScript, TheClientRegistersTheTimeHelpersAndTheirDates) {
    RegisterClientTypesForTests();
    Engine::LuaVM vm;
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local TimeUtil = Client.GameFrameWork.TimeUtil
        local date = TimeUtil.CreatUtcServerTime(0)
        return TimeUtil.TimeToHHMMSS(3661, ":"), date.Year, date:ToString("yyyy-MM-dd")
    )");
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].AsText(), "01:01:01");
    EXPECT_EQ(results[1].AsInt32(), 1970);
    EXPECT_EQ(results[2].AsText(), "1970-01-01");
}

}  // namespace
}  // namespace GameFrameWork
