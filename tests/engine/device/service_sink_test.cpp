/*
 * Checks that service records land as one JSON object per line in a file per service, also when
 * several threads write at once, and that bad names and records are refused with an error. The
 * tests write through the static sink and then read the files back from the data folder.
 */
#include "engine/device/service_sink.h"

#include <thread>

#include "engine/base/error.h"
#include "tests/engine/device/data_folder.h"

namespace Engine {
namespace {

using ServiceSinkTest = DataFolderTest;

TEST_F(ServiceSinkTest, AppendsOneObjectPerLineFromManyThreads) {
    constexpr int threads = 4;
    constexpr int records = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < records; ++i) {
                // The note holds a line break, which has to be escaped in the file; written raw,
                // it would split the record over two lines and the parse below would fail.
                ServiceSink::Write("analytics", {{"event", "level_up"}, {"thread", t}, {"i", i}, {"note", "a\nb"}});
            }
        });
    }
    // All writers must have ended before the file is read, or lines could still be missing.
    for (std::thread& writer : writers) writer.join();
    ServiceSink::Write("crash", {{"message", "boom"}});

    std::ifstream file(ServiceSink::PathOf("analytics"));
    EXPECT_EQ(ServiceSink::PathOf("analytics"), data() / "services" / "analytics.jsonl");
    // Holds the next `i` expected from each thread. Lines of different threads may mix, but those
    // of one thread must come as 0, 1, 2 and so on.
    std::vector<int> next(threads, 0);
    int lines = 0;
    for (std::string line; std::getline(file, line); ++lines) {
        const auto record = nlohmann::ordered_json::parse(line);
        EXPECT_EQ(record.begin().key(), "event") << "keys keep their order";
        int& expected = next[record["thread"].get<int>()];
        EXPECT_EQ(record["i"], expected++);
        EXPECT_EQ(record["note"], "a\nb");
    }
    EXPECT_EQ(lines, threads * records);
    EXPECT_EQ(Read(ServiceSink::PathOf("crash")), "{\"message\":\"boom\"}\n");
}

TEST_F(ServiceSinkTest, RefusesBadNamesAndRecords) {
    for (const char* name : {"../escape", "a/b", "", "push.log"}) {
        EXPECT_THROW(ServiceSink::Write(name, {{"a", 1}}), Error) << name;
    }
    // The name is good here and the record is not an object; the refusal must come before a file
    // is created.
    EXPECT_THROW(ServiceSink::Write("push", nlohmann::ordered_json::array({1, 2})), Error);
    EXPECT_FALSE(std::filesystem::exists(data() / "services" / "push.jsonl"));
}

}  // namespace
}  // namespace Engine
