/*
 * Checks how version texts, JSON resource lists and the index of packed archives are read, and how
 * GameVersion turns them into records that asset loading and scripts look up. The VersionFiles
 * tests work in an emptied data folder, register packaged texts as resources and run
 * InitGameVersionConfig over both. GameVersion is one shared instance that is not reset between
 * tests, so a test sets the times or lists it relies on. Parse throws on refused input, while
 * UpdateCurVersionVO keeps what it held.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/version_seam.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/update/version/decompress_package_file_manager.h"
#include "client/update/version/game_version.h"
#include "client/update/version/version_list.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/application.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

// Weight of the first of three version parts. Each part counts 10000 times the one to its right,
// so "1.2.3" is 100000000 + 2 * 10000 + 3 = 100020003, which still fits in 32 bits.
constexpr std::int32_t million = 10000 * 10000;

// Weights are counted from the right, so "2.0" is 20000. Spaces around a part are ignored, while
// an empty part, a letter or a part too large for 32 bits makes the whole text 0, the same number
// an empty text gives.
TEST(VersionNumber, ReadsDotSeparatedPartsAndGivesZeroForUnreadableTexts) {
    const struct {
        const char* text;
        std::int32_t number;
    } cases[] = {
        {"", 0},
        {"1.2.3", million + 2 * 10000 + 3},
        {" 1 . 2 ", 10000 + 2},
        {"1..2", 0},
        {"1.a", 0},
        {"2.0", 2 * 10000},
        {"1.9.9", million + 9 * 10000 + 9},
        {"99999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GameVersion::vesionForNum(c.text), c.number) << c.text;
    // A fourth part's weight saturates and the sum wraps rather than failing.
    EXPECT_EQ(GameVersion::vesionForNum("1.0.0.0"), 2147483647);
}

// Times are compared as numbers: 100020004 against 100020003 asks for a download, and equal
// numbers do not.
TEST(VersionNumber, ServerDownloadIsNeededOnlyForANewerServerTime) {
    GameVersion& version = GameVersion::instance();
    version.curVersionTime = "1.2.3";
    EXPECT_TRUE(version.GetNeedServerDown("1.2.4"));
    EXPECT_FALSE(version.GetNeedServerDown("1.2.3"));
    EXPECT_FALSE(version.GetNeedServerDown(""));
    // An empty current time is not treated as version 0, which would make 1.2.4 look newer and ask
    // for a download.
    version.curVersionTime = "";
    EXPECT_FALSE(version.GetNeedServerDown("1.2.4"));
}

// Parsing and writing must give back the same characters, so key order and the choice of keys are
// fixed for each list: abList writes all five fields, notABList leaves out fileName, and
// languageList carries pathName and md5 alone.
TEST(VersionList, RoundTripsCompactlyInKeyOrder) {
    const std::string text =
        R"({"abList":[{"pathName":"UI/GameStart","fileName":"ui_gamestart.assetbundles","md5":"m1","size":12,)"
        R"("dynamic":false}],"notABList":[{"pathName":"GameData/a.txt","md5":"m2","size":3,"dynamic":true}],)"
        R"("languageList":[{"pathName":"GameData/language_F/en","md5":"m3"}]})";
    EXPECT_EQ(Serialization::Parse(text).ToText(), text);
    // Empty and zero fields are written out too, here md5 and size.
    const std::string packed =
        R"({"data":[{"pathName":"a/b","fileName":"b.assetbundles","md5":"","size":0,"dynamic":false}]})";
    EXPECT_EQ(PackageDecompress::Parse(packed).ToText(), packed);
}

// An unknown key is skipped with everything under it, so the ../x inside "extra" is not checked as
// a path. A null list reads as empty, unlike a null entry within a list, and 3.0 passes as a size
// because it is whole.
TEST(VersionList, SkipsUnknownKeysAndRefusesWrongShapes) {
    const Serialization list = Serialization::Parse(
        R"({"extra":{"a":[1,{"pathName":"../x"}]},"abList":null,"notABList":[{"pathName":"p","more":[{"b":2}],)"
        R"("md5":"m","size":3.0,"dynamic":true}]})");
    EXPECT_TRUE(list.abList.empty());
    ASSERT_EQ(list.notABList.size(), 1u);
    EXPECT_EQ(list.notABList[0].pathName, "p");
    EXPECT_EQ(list.notABList[0].md5, "m");
    EXPECT_EQ(list.notABList[0].size, 3);
    EXPECT_TRUE(list.notABList[0].dynamic);
    // The top level must be an object, a list an array, and an entry an object whose fields have
    // their own JSON types: no number for md5, no 1 for a bool, no quoted size. The last text
    // stops before its list is closed.
    const char* wrong[] = {
        R"([])",
        R"("x")",
        R"({"abList":{}})",
        R"({"abList":5})",
        R"({"abList":[[]]})",
        R"({"abList":[1]})",
        R"({"abList":[{"pathName":"a","fileName":"b","md5":5}]})",
        R"({"abList":[{"pathName":"a","fileName":"b","dynamic":1}]})",
        R"({"abList":[{"pathName":"a","fileName":"b","size":"1"}]})",
        R"({"abList":[{"pathName":"a","fileName":"b","size":1e300}]})",
        R"({"abList":[{"pathName":{"x":1},"fileName":"b"}]})",
        R"({"abList":[{"pathName":"a","fileName":"b"})",
    };
    for (const char* text : wrong) EXPECT_THROW(Serialization::Parse(text), Engine::Error) << text;
}

TEST(VersionList, RefusesNamesThatLeaveTheirFolderAndNullEntries) {
    const char* names[] = {"", "../x", "a/../../x", "/etc/passwd", "\\x", "a\\..\\b", "C:/x"};
    for (const char* name : names) {
        // In abList the bad name goes into fileName beside a good pathName. The notABList entries
        // below have no fileName, so there pathName is the one tested.
        const std::string bundle = std::string(R"({"abList":[{"pathName":"ok","fileName":")") + name + R"("}]})";
        EXPECT_THROW(Serialization::Parse(bundle), Engine::Error) << name;
        const std::string loose = std::string(R"({"notABList":[{"pathName":")") + name + R"("}]})";
        EXPECT_THROW(Serialization::Parse(loose), Engine::Error) << name;
    }
    EXPECT_THROW(Serialization::Parse(R"({"abList":[null]})"), Engine::Error);
    EXPECT_THROW(Serialization::Parse("not json"), Engine::Error);
    // Only a whole segment of two dots climbs out of a folder. Inside a longer segment, as in ..b
    // and c..d, dots are ordinary characters.
    EXPECT_TRUE(IsSafeVersionName("a/..b/c..d"));
    // The model treats a refused list like one that does not parse: nothing of it is taken.
    EXPECT_FALSE(
        GameVersion::instance().ConvertGameVersionString(R"({"abList":[{"pathName":"../x","fileName":"x"}]})"));

    // For the model a list that holds a null reads as empty, with the text in the log; the other lists stand.
    LogCapture log;
    // The null empties notABList as a whole, so x and y go with it, while abList keeps its entry.
    // A result is still returned, which tells this case apart from a refused list.
    const std::optional<Serialization> kept = GameVersion::instance().ConvertGameVersionString(
        R"({"abList":[{"pathName":"a","fileName":"a.ab"}], "notABList":[{"pathName":"x"},null,{"pathName":"y"}]})");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->abList.size(), 1u);
    EXPECT_TRUE(kept->notABList.empty());
    // The logged text lacks the space that stands before "notABList" in the input, so it is not
    // the input character for character.
    EXPECT_EQ(log.Count("GameVersion.ConvertNotABResVO() json数据解析错误 上传有问题的Json字符串："
                        R"({"abList":[{"pathName":"a","fileName":"a.ab"}],"notABList")"),
              1u);
    // Handing Parse a vector turns on the tolerant reading: a list with a null comes back empty
    // and its key is added to the vector. Without the vector such a null throws.
    std::vector<std::string> listsWithNull;
    EXPECT_TRUE(
        PackageDecompress::Parse(R"({"data":[{"pathName":"a","fileName":"a"},null]})", &listsWithNull).data.empty());
    EXPECT_EQ(listsWithNull, std::vector<std::string>{"data"});
    EXPECT_THROW(PackageDecompress::Parse(R"({"data":[null]})"), Engine::Error);
}

// Gives a test an empty data folder named after the process id, so that test processes running
// side by side do not delete each other's files. Registered resources are not cleared here.
class VersionFiles : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        data = fs::path(testing::TempDir()) / ("client-version-" + std::to_string(getpid()));
        // Leftovers must go before the test starts: a stale VersionTime.txt could keep a start
        // from counting as a new install.
        fs::remove_all(data);
        fs::create_directories(data);
        Engine::Application::Configure({.data = data, .package = data / "package"});
        // Comes after Configure, so the roots are reset once the new folders are in place.
        PersistentFileUtil::ResetRoots();
    }
    void TearDown() override { fs::remove_all(data); }
    fs::path data;
};

// The folder is the position of the last slash, written as text: 2 for UI/GameStart, 3 for a/b/c
// and 0 for a name without a slash. Different names can therefore share a folder.
TEST_F(VersionFiles, EntriesKnowTheirFoldersAndCdnNames) {
    const struct {
        const char* name;
        const char* folder;
    } folders[] = {{"UI/GameStart", "2"}, {"a/b/c", "3"}, {"Atlas", "0"}, {"/x", "0"}, {"ab/", "2"}};
    for (const auto& c : folders) EXPECT_EQ(ResVO::GetPersistentSavePathStatic(c.name), c.folder) << c.name;

    ResVO vo;
    vo.SetResData("UI/GameStart", "ui_main.assetbundles", false);
    vo.md5 = "M";
    // The md5 goes between stem and extension of the download name, so changed content gets a new
    // name. The stored path below has the folder number and the plain file name instead.
    EXPECT_EQ(vo.wwwFilePath(), "ui_main_M.assetbundles");
    EXPECT_EQ(vo.GetBundleName(), "ui_main");
    EXPECT_EQ(vo.GetPersistentPath()->path, PersistentFileUtil::UN_COMPRESS_PATH() + "/2/ui_main.assetbundles");

    GameVersion& version = GameVersion::instance();
    ResVO manifest;
    manifest.SetResData("ABAsset", "ABAsset", false);
    // The ABAsset record takes a version number where others have an md5. The server's time is
    // used while it is set, giving 100020003; once it is empty, the resource time 1.2.0 gives
    // 100020000.
    version.serverVersionTime = "1.2.3";
    EXPECT_EQ(manifest.wwwFilePath(), "ABAsset_" + std::to_string(million + 20003));
    version.serverVersionTime = "";
    version.resVersionTime = "1.2.0";
    EXPECT_EQ(manifest.wwwFilePath(), "ABAsset_" + std::to_string(million + 20000));
    EXPECT_EQ(manifest.dependencyPath(), "ABAsset_" + std::to_string(million + 20000));
    EXPECT_EQ(manifest.GetBundleName(), "ABAsset");
}

TEST_F(VersionFiles, StartUpReadingServesAssetLoading) {
    Engine::Resources::Register("Version.txt", Engine::MakeRef<Engine::TextAsset>(
                                                   "Version", Engine::ToBytes(R"({"abList":[{"pathName":"ui/win",)"
                                                                              R"("fileName":"ui_win.assetbundles",)"
                                                                              R"("md5":"1"}]})")));
    Engine::Resources::Register("VersionTime.txt",
                                Engine::MakeRef<Engine::TextAsset>("VersionTime", Engine::ToBytes("1.0.0")));
    // Set to true first, so that the false below can come only from the start itself.
    AssetManager::SetIsSyncLoadAB(true);
    GameVersion::instance().InitGameVersionConfig(false);
    EXPECT_TRUE(GameVersion::instance().IsNewApp());
    EXPECT_FALSE(AssetManager::isSyncLoadAB());  // A new install loads one bundle a frame.
    // Asset loading reaches records through VersionLookup. It must get the same object as
    // GameVersion, not a copy, or later merges would not reach it.
    const Engine::Ref<ResVO> record = VersionLookup::current().GetCurResVO("ui/win");
    ASSERT_TRUE(record);
    EXPECT_EQ(record, GameVersion::instance().GetCurResVO("ui/win"));
    EXPECT_EQ(record->fileName, "ui_win.assetbundles");
}

// Merging writes into the record already held for a pathName instead of replacing it, so
// references kept elsewhere stay current. pathName is the identity; fileName and md5 may change.
TEST_F(VersionFiles, MergingUpdatesHeldEntriesAndMovesRenamedOnes) {
    GameVersion& version = GameVersion::instance();
    version.InitCurVersionVO(R"({"abList":[{"pathName":"a/x","fileName":"x.assetbundles","md5":"1"},)"
                             R"({"pathName":"a/y","fileName":"y.assetbundles","md5":"2"}]})");
    Engine::Ref<ResVO> held = version.GetCurResVO("a/x");
    ASSERT_TRUE(held);
    const std::string oldPath = held->GetPersistentPath()->path;
    EXPECT_EQ(version.GetResVOByPathName("a\\x", true), held);

    version.UpdateCurVersionVO(R"({"abList":[{"pathName":"a/x","fileName":"x2.assetbundles","md5":"9"}]})");
    EXPECT_EQ(version.GetCurResVO("a/x"), held);  // The very object other holders keep.
    EXPECT_EQ(held->md5, "9");
    // The stored path depends on fileName, so a path worked out before a merge may no longer be
    // right after it.
    EXPECT_NE(held->GetPersistentPath()->path, oldPath);
    EXPECT_EQ(held->GetPersistentPath()->fileName, "x2.assetbundles");
    EXPECT_EQ(held->GetBundleName(), "x2");
    EXPECT_TRUE(version.GetCurResVO("a/y"));  // Missing from the merged list, kept.
    // The lookup by file name has to follow the rename as well.
    EXPECT_EQ(version.GetGameResVOByGuid("x2.assetbundles"), held);

    // A list that names a file outside the version folder changes nothing.
    version.UpdateCurVersionVO(R"({"abList":[{"pathName":"a/x","fileName":"../../evil","md5":"0"}]})");
    EXPECT_EQ(held->fileName, "x2.assetbundles");
}

// Each writer has its own letter and length: writer 2 saves 1200 times c. A read that mixes two
// saves shows a wrong length or a second letter, and a half-written one is too short.
TEST_F(VersionFiles, SavesAreWholeAndMarkedWhileWritersRace) {
    const std::string path = "ABAsset/Version.txt";
    // The file exists before the threads start, so an empty read can only mean that a save left a
    // gap.
    SaveVersionFile(path, std::string(1000, 'a'));
    std::vector<std::jthread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([w, &path] {
            for (int i = 0; i < 50; ++i) SaveVersionFile(path, std::string(1000 + w * 100, char('a' + w)));
        });
    std::jthread reader([&] {
        for (int i = 0; i < 200; ++i) {
            const std::string text = PersistentFileUtil::ReadFile(path);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.size(), 1000 + (text[0] - 'a') * 100u);
            EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos);
        }
    });
    // Destroying a jthread joins it, so all saves are finished before the file is read directly
    // below.
    writers.clear();
    reader.join();
    // The file starts with a UTF-8 byte order mark that ReadFile leaves out; otherwise the texts
    // read above would be three bytes too long and start with the wrong character.
    EXPECT_TRUE(Engine::Files::ReadText(PersistentFileUtil::GetPersistentFilePath(path)).starts_with("\xEF\xBB\xBF"));
}

// Runs three starts over one data folder: a fresh one, one with the packaged version already
// recorded, and one with a repair marker. Each builds on the files the previous one left, so their
// order matters.
TEST_F(VersionFiles, StartUpFindsNewInstallsAndLeavesPackedBundlesOut) {
    const auto text = [](const std::string& name, const std::string& content) {
        Engine::Resources::Register(name, Engine::MakeRef<Engine::TextAsset>(name, Engine::ToBytes(content)));
    };
    text("VersionTime", "1.0.2");
    text("Version", R"({"abList":[{"pathName":"a/x","fileName":"x.assetbundles","md5":"1"},)"
                    R"({"pathName":"a/y","fileName":"y.assetbundles","md5":"2"}],)"
                    R"("notABList":[{"pathName":"GameData/t.txt","md5":"3"}]})");
    // a/y is listed as a member of an archive, which keeps it out of both the current and the
    // saved list. a/x is not listed here and counts as present.
    text("PackageFileInfo", R"({"fileInfo":{"a/y":{"startIndex":0,"length":1,"md5":"2","parentName":"ABAsset.pkg_0"}},)"
                            R"("packgeInfo":{}})");
    GameVersion& version = GameVersion::instance();
    version.InitGameVersionConfig(false);
    EXPECT_TRUE(version.IsNewApp());
    EXPECT_TRUE(version.GetCurResVO("a/x"));
    EXPECT_FALSE(version.GetCurResVO("a/y"));  // Still inside its archive.
    EXPECT_TRUE(version.GetStreamResVO("a/y"));
    EXPECT_TRUE(version.GetCurNotABResVO("GameData/t.txt"));
    const Serialization saved = Serialization::Parse(PersistentFileUtil::ReadFile("ABAsset/Version.txt"));
    ASSERT_EQ(saved.abList.size(), 1u);
    EXPECT_EQ(saved.abList[0].pathName, "a/x");

    // With the recorded time equal to the packaged 1.0.2, the next start is not a new install.
    PersistentFileUtil::WriteFile("ABAsset/VersionTime.txt", std::string("1.0.2"));
    version.InitGameVersionConfig(false);
    EXPECT_FALSE(version.IsNewApp());
    EXPECT_EQ(version.GetCurResVOKeys(), std::vector<std::string>{"a/x"});
    EXPECT_EQ(version.GetGameResVOByGuid("x.assetbundles"), version.GetCurResVO("a/x"));

    PersistentFileUtil::WriteFile("FixGame.txt", std::string("1"));
    version.InitGameVersionConfig(false);
    EXPECT_TRUE(version.IsNewApp());  // The repair marker makes one new install and is gone.
    EXPECT_FALSE(PersistentFileUtil::IsExistFile("FixGame.txt"));
}

// fileInfo places each member in the archive its parentName names, and packgeInfo describes the
// archives. The members of ABAsset.pkg_0 are given out of order but come back by startIndex: a/a
// fills 0 to 99, a/b 100 to 199 and a/c 200 to 249, which adds up to the archive's length of 250.
TEST(PackedArchiveIndex, ReadsMembersAndArchivesAndOrdersMembersByOffset) {
    DecompressPackageFileManager manager;
    const std::string index = R"({"fileInfo":{
        "a/c":{"startIndex":200,"length":50,"md5":"c","parentName":"ABAsset.pkg_0"},
        "a/a":{"startIndex":0,"length":100,"md5":"a","parentName":"ABAsset.pkg_0"},
        "a/b":{"startIndex":100,"length":100,"md5":"b","parentName":"ABAsset.pkg_0"},
        "b/z":{"startIndex":0,"length":7,"md5":"z","parentName":"ABAsset.pkg_1"}},
      "packgeInfo":{
        "ABAsset.pkglzma_0":{"length":90,"md5":"p0","fileName":"ABAsset.pkglzma_0","index":0},
        "ABAsset.pkg_0":{"length":250,"md5":"d0","fileName":"ABAsset.pkg_0","index":0},
        "ABAsset.pkglzma_1":{"length":5,"md5":"p1","fileName":"ABAsset.pkglzma_1","index":1},
        "ABAsset.pkg_1":{"length":7,"md5":"d1","fileName":"ABAsset.pkg_1","index":1}}})";
    ASSERT_TRUE(manager.LoadText(index));
    std::vector<std::string> order;
    for (const auto& info : manager.GetFileInfoByParentFile("ABAsset.pkg_0")) order.push_back(info->fileName);
    EXPECT_EQ(order, (std::vector<std::string>{"a/a", "a/b", "a/c"}));
    EXPECT_EQ(manager.GetPackageStreamingList().size(), 2u);
    EXPECT_EQ(manager.GetPackageRecompressList().size(), 2u);
    // Index 1 belongs to both ABAsset.pkglzma_1 and ABAsset.pkg_1; the length 7 shows that this
    // lookup returns the pkg one. Index 2 has no archive and gives null.
    EXPECT_EQ(manager.GetPackageRecompressInfos(1)->length, 7);
    EXPECT_FALSE(manager.GetPackageRecompressInfos(2));
    EXPECT_EQ(manager.GetInfo("b/z")->parentName, "ABAsset.pkg_1");
    EXPECT_FALSE(manager.GetInfo("nope"));
    EXPECT_EQ(manager.GetPackageInfo("ABAsset.pkglzma_0")->md5, "p0");

    // Offsets and indexes must be whole numbers that fit: a fraction or a huge number would convert undefinedly.
    const auto member = [](const char* startIndex) {
        return std::string(R"({"fileInfo":{"a":{"startIndex":)") + startIndex + R"(,"length":1}},"packgeInfo":{}})";
    };
    // The largest signed 64-bit value is still accepted. This load also fills the manager, so the
    // first check for emptiness below shows that a failed load drops what was held.
    EXPECT_TRUE(manager.LoadText(member("9223372036854775807")));
    // 18446744073709551615 fits only an unsigned 64-bit number, and 4294967296 is 2 to the power
    // 32, which would turn into 0 if cut to 32 bits.
    const std::string badNumbers[] = {member("8.9e23"), member("1.5"), member("18446744073709551615"),
                                      R"({"fileInfo":{},"packgeInfo":{"p":{"index":4294967296}}})"};
    for (const std::string& broken : badNumbers) {
        EXPECT_FALSE(manager.LoadText(broken)) << broken;
        EXPECT_TRUE(manager.data().empty());
    }
    // Both top-level objects are required, so a text with fileInfo alone is refused like a broken
    // one.
    for (const char* broken : {"", "[]", R"({"fileInfo":{}})", "{bad"}) {
        EXPECT_FALSE(manager.LoadText(broken)) << broken;
        EXPECT_TRUE(manager.data().empty());
    }
}

TEST(PackedArchiveIndex, IsReachableFromScripts) {
    // This test does not use the fixture, so it registers the types itself and can also run alone.
    RegisterClientTypesForTests();
    Engine::LuaVM vm;
    // vesionForNum is called on the class with a dot, instance methods with a colon, and
    // wwwFilePath is read as a property without a call. A missing record arrives in the script as
    // nil.
    vm.DoString(R"(
        local M = Client.GameFrameWork.DecompressPackageFileManager.instance
        assert(M:GetInfo("missing") == nil)
        local G = Client.GameFrameWork.GameVersion
        assert(G.vesionForNum("1.2") == 10002)
        G.instance:InitCurVersionVO('{"abList":[{"pathName":"p","fileName":"f.assetbundles","md5":"m"}]}')
        assert(G.instance:GetCurResVO("p").wwwFilePath == "f_m.assetbundles")
    )");
}

}  // namespace
}  // namespace GameFrameWork
