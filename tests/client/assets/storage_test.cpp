/*
 * Checks what the client keeps on disk: text and byte files, preferences, per-key value files and
 * the paths of the installed package. Each test points the application at a fresh folder of its
 * own, then writes through the client's utilities and often reads the raw files back to compare.
 * Failures are checked too, down to a volume that really fills up and a second process that ends
 * abruptly. The scripts' view of the same utilities is tested through Lua.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/assets/storage/local_data.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/player_settings.h"
#include "engine/device/settings.h"
#include "engine/reflect/dictionary.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running side by side out of each other's folders. Leftovers
// are removed before the folder is made, so a reused id still starts empty.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / ("client-storage-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The roots are reset after the application is configured, so that paths worked out for an earlier
// folder are not carried into this one. Call it again whenever the data folder moves in the middle
// of a test.
void UseDataFolder(const fs::path& data) {
    Engine::Application::Configure({.data = data, .package = data / "package"});
    PersistentFileUtil::ResetRoots();
}

class Storage : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    // The folder is named after the running test, so no two tests of this suite share files.
    void SetUp() override {
        data = FreshFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
        UseDataFolder(data);
    }
    fs::path data;
};

TEST_F(Storage, TextsKeepTheirMarkAndReadBackWithout) {
    // The text is 5 characters but 6 bytes, as é takes two in UTF-8. With the 3 byte mark in front
    // the file holds 9 bytes, and ReadFile gives back the 6.
    PersistentFileUtil::WriteFile("note.txt", std::string("héllo"));
    EXPECT_EQ(Engine::Files::ReadText(PersistentFileUtil::GetPersistentFilePath("note.txt")),
              "\xEF\xBB\xBFh\xC3\xA9llo");
    EXPECT_EQ(PersistentFileUtil::ReadFile("note.txt"), "h\xC3\xA9llo");
    PersistentFileUtil::WriteFile("empty.txt", std::string());
    EXPECT_EQ(PersistentFileUtil::ReadFile("empty.txt"), "");  // Not a lone U+FEFF.

    LogCapture log;
    PersistentFileUtil::WriteFile("missing/folder.txt", std::string("x"));  // No folder is made; only logged.
    EXPECT_FALSE(PersistentFileUtil::IsExistFile("missing/folder.txt"));
    // Reading an absent file throws, unlike the failed write above, which is only logged.
    EXPECT_THROW(PersistentFileUtil::ReadFile("absent.txt"), Engine::Error);

    // The mark is taken off only when something follows it: three bytes stay as they are, four
    // become one.
    EXPECT_EQ(PersistentFileUtil::CleanUTF8Bom({0xEF, 0xBB, 0xBF}), (Engine::Bytes{0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(PersistentFileUtil::CleanUTF8Bom({0xEF, 0xBB, 0xBF, 0x41}), (Engine::Bytes{0x41}));
}

TEST_F(Storage, BytesMovesDeletesAndDigests) {
    // Starts with text in it, so the check below shows that a successful write clears the message.
    std::string error = "stale";
    const Engine::Bytes bytes{1, 2, 3};
    // The byte overload makes the folders it needs, where the text overload did not. It reports
    // through its result and `error`.
    EXPECT_TRUE(PersistentFileUtil::WriteFile("deep/a/b.bin", bytes, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(PersistentFileUtil::ReadFileByte("deep/a/b.bin"), bytes);
    // The digest functions take a full path, so the relative name is resolved first. A file that
    // is not there gives an empty digest instead of an error.
    EXPECT_EQ(PersistentFileUtil::GetFileMD5(PersistentFileUtil::GetPersistentFilePath("deep/a/b.bin")),
              MD5Util::GetMD5WithBytes(&bytes));
    EXPECT_EQ(PersistentFileUtil::GetFileMD5(PersistentFileUtil::GetPersistentFilePath("nothing")), "");
    EXPECT_FALSE(PersistentFileUtil::IsExistFile("deep"));  // A folder is no file.

    const fs::path outside = data / "outside.bin";
    Engine::Files::Replace(outside, std::string_view("moved"));
    // The target comes first and is relative to the root; the source comes second as a full path.
    // The folder "in" is made on the way and the source is gone afterwards.
    EXPECT_TRUE(PersistentFileUtil::MoveFile("in/moved.bin", outside.string(), error));
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(PersistentFileUtil::ReadFile("in/moved.bin"), "moved");
    LogCapture log;
    // The first move took the source away, so this one fails. The message begins with the target's
    // name, and `rfind` from position 0 tests for just that prefix.
    EXPECT_FALSE(PersistentFileUtil::MoveFile("in/again.bin", outside.string(), error));
    EXPECT_EQ(error.rfind("MoveFile error: in/again.bin,", 0), 0u);

    // Offset 1 and count 2 of {1, 2, 3} write {2, 3}.
    PersistentFileUtil::WriteFileStream("stream.bin", bytes, 1, 2);
    EXPECT_EQ(PersistentFileUtil::ReadFileByte("stream.bin"), (Engine::Bytes{2, 3}));
    // Offset 2 plus count 5 reaches 7 in an array of 3.
    PersistentFileUtil::WriteFileStream("bad.bin", bytes, 2, 5);  // Logged, nothing written.
    EXPECT_FALSE(PersistentFileUtil::IsExistFile("bad.bin"));

    // DeleteFile takes a full path here and a relative one just below, where it removes a folder
    // with all it holds.
    PersistentFileUtil::DeleteFile(PersistentFileUtil::GetPersistentFilePath("stream.bin"));
    EXPECT_FALSE(PersistentFileUtil::IsExistFile("stream.bin"));
    PersistentFileUtil::DeleteFile("deep");
    EXPECT_FALSE(fs::exists(PersistentFileUtil::GetPersistentFilePath("deep")));
    // The root itself and paths that climb out of it are refused, so nothing there is lost.
    const std::string& root = PersistentFileUtil::PERSISTENT_ASSETS_PATH();
    // For example, "in/.." goes down and back up to the root itself, and the last path ends one
    // folder above it. The second step of such a path can only be judged once the dots are
    // resolved.
    for (const std::string& path :
         std::vector<std::string>{"", "/", ".", "in/..", "../files", "../x", root, root + "/in/../.."})
        EXPECT_THROW(PersistentFileUtil::DeleteFile(path), Engine::Error) << path;
    // The file moved in earlier shows that none of the refused calls deleted anything under the
    // root.
    EXPECT_EQ(PersistentFileUtil::ReadFile("in/moved.bin"), "moved");

    PersistentFileUtil::InitDirectory();
    EXPECT_TRUE(fs::is_directory(PersistentFileUtil::UN_COMPRESS_PATH()));
    // The path is plain joining with a slash, so a leading slash in the name is kept and doubled.
    EXPECT_EQ(PersistentFileUtil::GetPersistentFilePath("/local"),
              PersistentFileUtil::PERSISTENT_ASSETS_PATH() + "//local");
}

/// Mounts a small private volume at `folder`; false where this process may not.
bool MountSmallVolume(const fs::path& folder, const char* size) {
    // A mount namespace of its own keeps the volume out of sight of other processes, and it goes
    // away with this one. Without the needed privilege the call fails, and the test that uses it
    // is skipped.
    if (unshare(CLONE_NEWNS) != 0) return false;
    // Makes every mount below the root private first. With shared propagation the new mount could
    // still pass to the namespace this process came from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = std::string("size=") + size;
    // The size option caps the tmpfs, so writes beyond it fail as on a full disk.
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

TEST_F(Storage, AFullDiskIsReportedAndTheOldFileStaysWhole) {
    const fs::path volume = data / "volume";
    fs::create_directories(volume);
    if (!MountSmallVolume(volume, "64k")) GTEST_SKIP() << "cannot mount a small volume here";
    // The roots move only after the mount, so the files land on the small volume and not in the
    // folder beneath it.
    UseDataFolder(volume);

    std::string error;
    // 1000 bytes fit into 64 KiB; the 200 KiB that follow, 204800 bytes against 65536, cannot.
    const Engine::Bytes old(1000, 7);
    ASSERT_TRUE(PersistentFileUtil::WriteFile("save.bin", old, error));
    const Engine::Bytes huge(200 * 1024, 9);
    LogCapture log;
    EXPECT_FALSE(PersistentFileUtil::WriteFile("save.bin", huge, error));
    EXPECT_EQ(error, PersistentFileUtil::diskFullMessage);
    // A failed write must leave the earlier content whole, not cut short or partly replaced.
    EXPECT_EQ(PersistentFileUtil::ReadFileByte("save.bin"), old);
    // No temporary file is left to fill the volume.
    std::size_t entries = 0;
    // Counts what lies directly in the root. One entry means save.bin alone.
    for ([[maybe_unused]] const auto& entry :
         fs::directory_iterator(fs::path(PersistentFileUtil::PERSISTENT_ASSETS_PATH())))
        ++entries;
    EXPECT_EQ(entries, 1u);

    // The preferences store reports a full disk the same way and keeps its old file.
    LocalData::instance().SetData("keep", Engine::Value("me"));
    // Taken while there is still room, as the state the failed save below must leave behind.
    const std::string before = Engine::Files::ReadText(Engine::PlayerSettings::path());
    Engine::Files::Replace(data / "filler", std::string_view("x"));  // Outside the volume: fills nothing.
    std::string filled;
    // The loop's work is in its condition: it writes files of 4 KiB until one fails. The volume
    // holds at most 16 such blocks, so it ends.
    for (int i = 0; PersistentFileUtil::WriteFile("fill" + std::to_string(i), Engine::Bytes(4096, 1), filled); ++i) {
    }
    // 100 KiB is more than the whole volume, so this save cannot fit however little the loop left
    // free.
    LocalData::instance().SetData("big", Engine::Value(std::string(100 * 1024, 'z')));
    EXPECT_EQ(Engine::Files::ReadText(Engine::PlayerSettings::path()), before);
    EXPECT_GT(log.Count(PersistentFileUtil::diskFullMessage), 0u);
}

TEST_F(Storage, PreferencesSurviveANewProcess) {
    // The child inherits the data folder set up above, so both processes use the same preferences
    // file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LocalData::instance().SetData("k", Engine::Value(5));
        LocalData::instance().SetData("empty", Engine::Value(""));
        LocalData::instance().SetData("gone", Engine::Value(true));
        LocalData::instance().RemoveKey("gone");
        // Leaves without exit handlers or destructors of static objects, so the values must have
        // reached the disk by the time SetData and RemoveKey returned.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Also fails when the child was ended by a signal or an uncaught exception, so the checks
    // below never read half of its work.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    LocalData& data = LocalData::instance();
    // Values are kept as text: the number 5 comes back as "5".
    EXPECT_EQ(data.GetData("k"), Engine::Value("5"));
    // An empty text counts as present, which sets it apart from a removed key, whose value reads
    // as none.
    EXPECT_TRUE(data.Judge("empty"));
    EXPECT_EQ(data.GetData("empty"), Engine::Value(""));
    EXPECT_FALSE(data.Judge("gone"));
    EXPECT_TRUE(data.GetData("gone").IsNone());
    EXPECT_THROW(data.SetData("n", Engine::Value()), Engine::Error);

    // Written past LocalData, straight into the engine's settings. ClearAll wipes the whole store,
    // so this key goes too.
    Engine::PlayerSettings::SetString("Language", "English");
    data.ClearAll();
    EXPECT_FALSE(Engine::PlayerSettings::HasKey("Language"));
    EXPECT_FALSE(data.Judge("k"));
}

TEST_F(Storage, ScriptsUseThePreferencesAndFiles) {
    Engine::LuaVM vm;
    // Indexing the preferences object in Lua works like SetData and GetData. The C++ `error`
    // argument of WriteFile turns into a second result, so `written` is the message, empty on
    // success.
    const auto results = vm.DoString(R"(
        local data = Client.LocalData.instance()
        data:SetData("PAD_MODE", "open")
        data["count"] = 3
        local ok, written = Client.PersistentFileUtil.WriteFile("lua/x.bin", Engine.Bytes("abc"))
        return data:GetData("PAD_MODE"), data["count"], data:Judge("nothing"), ok, written,
               Client.PersistentFileUtil.ReadFile("lua/x.bin"), Client.MD5Util.GetMD5("abc"),
               Client.MD5Util.GetMD5WithBytes("abc"), Client.MD5Util.GetMD5WithBytes(nil), Client.PredefineUtil.RELEASE_ID
    )");
    EXPECT_EQ(results.at(0), Engine::Value("open"));
    EXPECT_EQ(results.at(1), Engine::Value("3"));
    EXPECT_EQ(results.at(2), Engine::Value(false));
    EXPECT_EQ(results.at(3), Engine::Value(true));
    EXPECT_EQ(results.at(4), Engine::Value(""));
    EXPECT_EQ(results.at(5), Engine::Value("abc"));
    // GetMD5 writes its digits in upper case and GetMD5WithBytes in lower case; the digest is the
    // same. Code that compares digests must not mix the two. For nil the answer is the text
    // "null".
    EXPECT_EQ(results.at(6), Engine::Value("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(results.at(7), Engine::Value("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(results.at(8), Engine::Value("null"));
    EXPECT_EQ(results.at(9), Engine::Value(1));
}

TEST_F(Storage, InstallAndUrlPaths) {
    // Capturing starts before InitStreamPath because that call prints the line searched for below.
    testing::internal::CaptureStderr();
    StreamingFileUtil::InitStreamPath();
    const std::string package = Engine::Application::streamingAssetsPath().generic_string();
    EXPECT_EQ(StreamingFileUtil::STREAMING_WWW_ASSETS_PATH, "jar:file://" + package + "!/assets");
    // Note the difference: the file form has no slash after the exclamation mark, the URL form has
    // one.
    EXPECT_EQ(StreamingFileUtil::STREAMING_FILE_ASSETS_PATH, package + "!assets");
    EXPECT_EQ(StreamingFileUtil::GetStreamFileReadPath("a.txt"), "jar:file://" + package + "!/assets/a.txt");
    EXPECT_EQ(PersistentFileUtil::GetPersistentWWWFilePath("x"),
              "file://" + PersistentFileUtil::GetPersistentFilePath("x"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Android.STREAMING_WWW_ASSETS_PATH = "), std::string::npos);
    // IsExistFile looks in the package folder itself, so a real file is placed there.
    Engine::Files::MakeFolders(Engine::Application::streamingAssetsPath());
    Engine::Files::Replace(Engine::Application::streamingAssetsPath() / "inside.txt", std::string_view("x"));
    EXPECT_TRUE(StreamingFileUtil::IsExistFile("inside.txt"));
    EXPECT_FALSE(StreamingFileUtil::IsExistFile("outside.txt"));
}

TEST_F(Storage, LocalFilesKeepValuesPerKey) {
    LocalFile files;
    auto table = Engine::MakeRef<Engine::Hashtable>();
    // 2^40 does not fit into 32 bits, so an equal value on return shows that the full 64 bit
    // integer was stored.
    table->Set(Engine::Value("n"), Engine::Value(std::int64_t{1} << 40));
    table->Set(Engine::Value("l"),
               Engine::Value(Engine::MakeRef<Engine::ArrayList>(std::vector<Engine::Value>{Engine::Value(1.5f)})));
    files.SetData("k", Engine::Value(table));
    ASSERT_TRUE(files.ContainsKey("k"));
    const Engine::Value read = files.GetData("k");
    auto* back = dynamic_cast<Engine::Hashtable*>(read.AsObject());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Get(Engine::Value("n")), Engine::Value(std::int64_t{1} << 40));

    // Goes around SetData and writes the file of the key "bad" directly, with content that cannot
    // be read as a value.
    Engine::Files::Replace(files.localBasePath() + "/bad.bin", std::string_view("\x09"));
    LogCapture log;
    EXPECT_TRUE(files.GetData("bad").IsNone());
    EXPECT_FALSE(files.ContainsKey("bad"));  // A damaged file is dropped.
    files.RemoveKey("k");
    EXPECT_FALSE(files.ContainsKey("k"));

    EXPECT_THROW(LocalFile::TextEncrypt("secret", files.secretKey()), Engine::Error);  // No key set: no encryption.
    Engine::Settings::SetCurrent(Engine::Settings::FromText(R"({"localFileSecretKey":"k3y"})", "test"));
    // A new object is made after the settings change, so that its key comes from them. The key
    // must be the same for encrypting and decrypting.
    files = LocalFile();
    const std::string hidden = LocalFile::TextEncrypt("secret", files.secretKey());
    EXPECT_NE(hidden, "secret");
    EXPECT_EQ(LocalFile::TextDecrypt(hidden, files.secretKey()), "secret");
}

}  // namespace
}  // namespace GameFrameWork
