/*
 * Exercises the file helpers on real files below a temporary folder that belongs to one test in
 * one process. The fixture only names and clears that folder; a test that needs it to exist makes
 * it. Besides plain reading, writing and listing, the tests fix what failures look like: an Error
 * that names the path, and a replacement that either happens whole or not at all.
 */
#include "engine/base/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/base/error.h"

namespace Engine {

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("files-test-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left; a folder that does not exist is no error here.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(FilesTest, ReplaceReadAndList) {
    Files::MakeFolders(folder / "a" / "b");
    Files::MakeFolders(folder / "a");  // Existing: fine.
    Files::Replace(folder / "a" / "b" / "one.txt", std::string_view("first"));
    Files::Replace(folder / "a" / "b" / "one.txt", std::string_view("second"));
    Files::Replace(folder / "a" / "two.bin", ToBytes("\x01\x02"));
    EXPECT_EQ(Files::ReadText(folder / "a" / "b" / "one.txt"), "second");
    EXPECT_EQ(Files::ReadBytes(folder / "a" / "two.bin"), (Bytes{1, 2}));

    // Without the second argument only files directly inside are listed, and the folder "b" is not
    // among them.
    EXPECT_THAT(Files::List(folder / "a"), testing::ElementsAre(folder / "a" / "two.bin"));
    EXPECT_THAT(Files::List(folder / "a", true),
                testing::ElementsAre(folder / "a" / "b" / "one.txt", folder / "a" / "two.bin"));
    EXPECT_GT(Files::FreeSpace(folder), 0u);
}

TEST_F(FilesTest, ErrorsNameThePath) {
    const std::filesystem::path missing = folder / "missing.txt";
    try {
        Files::ReadBytes(missing);
        // Reached only when nothing was thrown.
        FAIL();
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(missing.string()));
    }
    EXPECT_THROW(Files::List(missing), Error);
    // Replace does not make missing folders; MakeFolders has to come first.
    EXPECT_THROW(Files::Replace(folder / "no-folder" / "x", std::string_view("x")), Error);
}

// Passing the size limit also raises SIGXFSZ, which ends the process by default. With the signal
// ignored, the write itself fails and can be reported.
TEST_F(FilesTest, AFailedReplacementLeavesTheOldFileAndNoTemporary) {
    Files::MakeFolders(folder);
    const std::filesystem::path target = folder / "save.dat";
    Files::Replace(target, std::string_view("old content"));

    // Limit the size of files this process may write, so that writing the new content fails half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops, since an unprivileged process could not raise a lowered hard
    // limit again.
    const rlimit small{1024, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(Files::Replace(target, std::string(4096, 'x')), Error);
    ::setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(Files::ReadText(target), "old content");
    // A leftover temporary file would appear here as a second entry.
    EXPECT_THAT(Files::List(folder), testing::ElementsAre(target));
}

}  // namespace Engine
