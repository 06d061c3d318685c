/*
 * Checks folder deletion, copying and comparison on real files, along with helpers for hashes,
 * byte arrays and curves. The tests work below one folder that SetUp empties, build the files they
 * need through Write, and then look at what is left or what was made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "client/util/calc/caculation_util.h"
#include "client/util/files/directory_util.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using GameFrameWork::DirectoryUtil;

// The folder name carries the process id, which keeps runs side by side apart. root has forward
// slashes, as the tests build paths by adding text to it.
class Folders : public testing::Test {
protected:
    void SetUp() override {
        root = (fs::path(testing::TempDir()) / ("client-folders-" + std::to_string(getpid()))).generic_string();
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void Write(const std::string& relative, std::string_view content = "x") {
        const fs::path path = fs::path(root) / relative;
        fs::create_directories(path.parent_path());
        Engine::Files::Replace(path, content);
    }
    bool Exists(const std::string& relative) const { return fs::exists(fs::path(root) / relative); }
    std::string root;
};

// A path inside .svn is spared when it is the one asked for, but deleting the folder above takes
// .svn with it. A path that does not exist is accepted without an error.
TEST_F(Folders, DeletionSparesVersionControlPathsAndExclusions) {
    Write("tree/a.txt");
    Write("tree/sub/b.txt");
    Write("tree/.svn/entries");
    DirectoryUtil::DeleteFileOrFolder(root + "/tree/.svn");
    EXPECT_TRUE(Exists("tree/.svn/entries"));
    DirectoryUtil::DeleteFileOrFolder(root + "/tree");
    EXPECT_FALSE(Exists("tree"));
    DirectoryUtil::DeleteF(root + "/nothing");

    Write("keep/a.txt");
    Write("keep/sub/b.txt");
    Write("keep/other/c.txt");
    // The excluded file keeps its parent folders: keep and keep/sub stay, while a.txt and the
    // folder other go.
    const std::vector<std::string> exclude{root + "/keep/sub/b.txt"};
    DirectoryUtil::DeleteFileOrFolder(root + "/keep", &exclude);
    EXPECT_TRUE(Exists("keep/sub/b.txt"));
    EXPECT_FALSE(Exists("keep/a.txt"));
    EXPECT_FALSE(Exists("keep/other"));
    DirectoryUtil::DeleteFileOrFolder(root + "/keep", nullptr);
    EXPECT_FALSE(Exists("keep"));
}

// The source folder itself is created below the target, hence out/src.txt. a.txt becomes a.bytes,
// plain has no extension and keeps its name, and the .meta file is not copied.
TEST_F(Folders, CopiesChangeOnlyTheTrailingExtension) {
    Write("src.txt/a.txt", "a");
    Write("src.txt/a.txt.meta");
    Write("src.txt/inner/b.txt", "b");
    Write("src.txt/plain", "p");
    DirectoryUtil::CopyDir(root + "/src.txt", root + "/out", true, ".bytes");
    EXPECT_TRUE(Exists("out/src.txt/a.bytes"));  // The folder named like the extension is left alone.
    EXPECT_TRUE(Exists("out/src.txt/inner/b.bytes"));
    EXPECT_TRUE(Exists("out/src.txt/plain"));
    EXPECT_FALSE(Exists("out/src.txt/a.txt.bytes"));
    EXPECT_FALSE(Exists("out/src.txt/a.txt.meta"));

    DirectoryUtil::CopyAllFileForExt(root + "/src.txt", root + "/ext", ".lua");
    EXPECT_TRUE(Exists("ext/src.txt/a.lua"));
    EXPECT_TRUE(Exists("ext/src.txt/inner/b.lua"));
    // The same call again throws, now that the files of the first one are in place.
    EXPECT_THROW(DirectoryUtil::CopyAllFileForExt(root + "/src.txt", root + "/ext", ".lua"), Engine::Error);
    EXPECT_THROW(DirectoryUtil::CopyDir(root + "/missing", root + "/out"), Engine::Error);

    // The handler's mapping decides the target; the file at the unmapped path is not touched.
    Write("single/one.txt", "new");
    Write("flat/one.txt", "unmapped");
    // one.txt.meta is listed but was not written; the call still succeeds.
    DirectoryUtil::CopyDirectory({root + "/single/one.txt", root + "/single/one.txt.meta"}, root + "/flat",
                                 [](const std::string& path) { return path + ".copy"; });
    EXPECT_EQ(Engine::Files::ReadText(root + "/flat/one.txt"), "unmapped");
    EXPECT_EQ(Engine::Files::ReadText(root + "/flat/one.txt.copy"), "new");

    // Files other than .meta are deleted in subfolders too, but a folder stays even when it is
    // left empty.
    Write("metas/a.meta");
    Write("metas/deep/b.txt");
    DirectoryUtil::DelFileExculeMeta(root + "/metas");
    EXPECT_TRUE(Exists("metas/a.meta"));
    EXPECT_FALSE(Exists("metas/deep/b.txt"));
    EXPECT_TRUE(Exists("metas/deep"));
}

// The result is true when the target has a folder that the source lacks and false when the trees
// match, so it must be read as a mismatch.
TEST_F(Folders, ComparisonFindsFoldersMissingFromTheSource) {
    fs::create_directories(root + "/src/Art/Icons");
    fs::create_directories(root + "/dst/Art/Icons");
    EXPECT_FALSE(DirectoryUtil::CompareTwoDictSame(root + "/src", root + "/dst"));
    fs::create_directories(root + "/dst/Art/icons2");
    // art differs from Art by case alone and must be reported, so this needs a file system that
    // tells the two apart.
    fs::create_directories(root + "/dst/art");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DirectoryUtil::CompareTwoDictSame(root + "/src", root + "/dst"));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("文件夹匹配失败: targetDict = /art,"), std::string::npos);
    EXPECT_NE(report.find("原始数据:"), std::string::npos);
}

TEST_F(Folders, CalculationUtilities) {
    using GameTools::Utils::CaculationUtil;
    const Engine::Bytes a{1, 2}, b{1, 2}, empty;
    EXPECT_TRUE(CaculationUtil::ByteArraysEqual(&a, &a));
    EXPECT_TRUE(CaculationUtil::ByteArraysEqual(&a, &b));
    EXPECT_TRUE(CaculationUtil::ByteArraysEqual(nullptr, nullptr));
    // Null equals null, but it does not equal an empty array.
    EXPECT_FALSE(CaculationUtil::ByteArraysEqual(nullptr, &empty));
    Write("empty.bin", "");
    // The MD5 of empty input, in capital letters; callers that compare hashes as text have to
    // match that case.
    EXPECT_EQ(CaculationUtil::GetMd5(root + "/empty.bin"), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(CaculationUtil::GetFileSize(root + "/empty.bin"), 0u);
    EXPECT_THROW(CaculationUtil::GetMd5(root + "/none"), Engine::Error);
    const std::int32_t pair[] = {1, 2};
    EXPECT_EQ(CaculationUtil::ComposeHashCode(pair), 39);
    // 0x1F gives 15, its low four bits, while 0x10, whose low four bits are zero, gives 1 and not
    // 0.
    EXPECT_EQ(CaculationUtil::GetEncrpyOffset(0x10), 1u);
    EXPECT_EQ(CaculationUtil::GetEncrpyOffset(0x1F), 15u);

    std::vector<Engine::Vector3> path{{9, 9, 9}};
    // The old point is dropped, and the argument 1 gives one point between the two ends. It lies
    // at t = 0.5, where the control point weighs 0.5 and each end 0.25: x = 0.5 * 2 + 0.25 * 4 = 2
    // and y = 0.5 * 2 = 1.
    CaculationUtil::GenerateBeizer(path, {0, 0, 0}, {4, 0, 0}, {2, 2, 0}, 1);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_FLOAT_EQ(path[1].x, 2);
    EXPECT_FLOAT_EQ(path[1].y, 1);
    // Four steps give five points. They follow the square of i / 4, as with a control point lying
    // on the start: for i = 1, z = 8 * 0.0625 = 0.5.
    CaculationUtil::GenerateBeizerForPath(path, {0, 0, 0}, {0, 0, 8}, 0, 0, 0, 4);
    ASSERT_EQ(path.size(), 5u);
    const float fractions[] = {0, 0.0625f, 0.25f, 0.5625f, 1};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(path[i].z, 8 * fractions[i], 1e-5) << i;
    // With 0.5 the points are evenly spaced, as with a control point halfway at z = 4: for i = 1,
    // 2 * 0.75 * 0.25 * 4 + 0.0625 * 8 = 2.
    CaculationUtil::GenerateBeizerForPath(path, {0, 0, 0}, {0, 0, 8}, 0, 0, 0.5f, 4);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(path[i].z, 2.0f * i, 1e-5) << i;
}

}  // namespace
