// Replays the inputs kept below corpus/NAME (seeds and whatever the fuzzers once found) through the harness NAME, so
// that every build, without clang, checks that none of them crashes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes that formatted reads would skip; a file that
    // fails to open yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Replay : public testing::Test {
public:
    explicit Replay(Fuzz::Target target) : _target(std::move(target)) {}

    void TestBody() override {
        const fs::path folder = fs::path(FUZZ_CORPUS) / _target.name;
        // A missing folder ends this test here, before the iterator below could throw on it.
        ASSERT_TRUE(fs::is_directory(folder)) << "no kept inputs in " << folder;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory order is unspecified, and harnesses keep state between inputs, so sorting
        // makes each replay run in the same sequence.
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty()) << folder;
        Fuzz::Setup();
        // The empty input is tried even without a file for it: a span of size zero with a null
        // data pointer.
        _target.harness({});
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.filename().string());
            const std::vector<std::uint8_t> input = ReadFile(file);
            _target.harness(input);
        }
    }

private:
    Fuzz::Target _target;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (const Fuzz::Target& target : Fuzz::Targets()) {
        // Static registrations have filled the list before main, so each harness becomes its own
        // test, such as FuzzCorpus.frames; the factory copies the target, and gtest deletes the
        // Replay it returns.
        testing::RegisterTest("FuzzCorpus", target.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [target]() -> testing::Test* { return new Replay(target); });
    }
    return RUN_ALL_TESTS();
}
