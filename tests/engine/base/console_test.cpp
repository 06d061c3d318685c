/*
 * Checks how an error thrown inside Guarded becomes one log entry, passed to the console's hooks
 * together with a trace, and what that trace says.
 */
#include "engine/base/console.h"

#include <gmock/gmock.h>

#include <source_location>

#include "engine/base/error.h"
#include "tests/support/log_capture.h"

namespace Engine {

TEST(Console, AGuardedErrorReachesHooksWithItsTraceAndHooksDoNotHearThemselves) {
    const LogCapture log;
    std::string heardTrace;
    const int hook = Console::AddHook([&](std::string_view, std::string_view trace, LogType) {
        heardTrace = trace;
        Console::LogError("from the hook");
    });
    EXPECT_FALSE(Guarded([] { throw Error("no layer {}", 7); }));
    // The hook writes to heardTrace by reference, so it has to be gone before that local is.
    Console::RemoveHook(hook);

    EXPECT_THAT(log.errors(), testing::ElementsAre("no layer 7"));
    EXPECT_THAT(heardTrace, testing::HasSubstr("console_test.cpp"));
}

TEST(Console, ATraceNamesThePlaceInTheProjectAndNoSignature) {
    const Error error("no layer {}", 7);
    // Must stay directly below the construction: __LINE__ - 1 is the line where the error was
    // made.
    const int line = __LINE__ - 1;
    EXPECT_EQ(error.trace(), fmt::format("at tests/engine/base/console_test.cpp:{}", line));
    // The compiler itself names it so, whichever checkout built this object and whichever one the trace is read in.
    EXPECT_STREQ(std::source_location::current().file_name(), "tests/engine/base/console_test.cpp");
}

}  // namespace Engine
