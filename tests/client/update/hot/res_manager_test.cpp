/*
 * Takes a device from version 1.0.1 to 1.0.2 and checks what is fetched, deleted and saved on the
 * way. Device writes the old files and their list, and Server publishes the new ones; Check then
 * asks for the version and the list, and Update fetches the difference. Check must come before
 * Update, since it computes the diff that Update works through. The version models are singletons,
 * so Device and the kill test's start rebuild them before use. Failures of the check arrive as
 * GAME_UPDATE_ERROR events, and failures of the update through its error callback.
 */
#include "client/update/hot/res_manager.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "client/assets/storage/md5_util.h"
#include "client/core/events/event_manager.h"
#include "client/update/version/game_version.h"
#include "engine/base/compress.h"
#include "engine/base/files.h"
#include "tests/client/update/cdn_fixture.h"

namespace UpdateTest {
namespace {

/// One entry of a version list, with the body it stands for.
struct File {
    std::string name, content;
    // A loose file is served under its plain name and listed in notABList. A dynamic one is an
    // on-demand file, which the update records without fetching.
    bool loose = false, dynamic = false;

    std::string fileName() const { return loose ? name : name + ".assetbundles"; }
    // Taken from the content each time, so two Files with the same name but different content have
    // different digests.
    std::string md5() const {
        const Engine::Bytes bytes = Engine::ToBytes(content);
        return MD5Util::GetMD5WithBytes(&bytes);
    }
};

std::string ListText(const std::vector<File>& files) {
    // Entries keep the order of the input, which the diff-order test relies on. A loose entry has
    // no fileName, and languageList stays empty.
    nlohmann::ordered_json list = {{"abList", nlohmann::json::array()},
                                   {"notABList", nlohmann::json::array()},
                                   {"languageList", nlohmann::json::array()}};
    for (const File& f : files) {
        if (f.loose) {
            list["notABList"].push_back(
                {{"pathName", f.name}, {"md5", f.md5()}, {"size", f.content.size()}, {"dynamic", f.dynamic}});
        } else {
            list["abList"].push_back({{"pathName", f.name},
                                      {"fileName", f.fileName()},
                                      {"md5", f.md5()},
                                      {"size", f.content.size()},
                                      {"dynamic", f.dynamic}});
        }
    }
    return list.dump();
}

class HotUpdateTest : public CdnTest {
protected:
    void SetUp() override {
        CdnTest::SetUp();
        UseCdns(1);
        ResManager::instance().Init();
        // The token is kept because the handler captures this and has to be removed in TearDown,
        // before the fixture is destroyed.
        token = EventManager::instance().AddHandler(
            "GAME_UPDATE_ERROR", EventHandler([this](const Engine::Value&, std::string_view, const EventArgs& args) {
                updateErrors.push_back(args.empty() ? "" : args[0].AsText());
            }));
    }
    void TearDown() override {
        EventManager::instance().DelHandler("GAME_UPDATE_ERROR", token.get());
        GameVersion::instance().serverVersionTime.clear();
        CdnTest::TearDown();
    }

    /// The device at version 1.0.1 with these files on disk and in its list.
    void Device(const std::vector<File>& files) {
        // The same text feeds both the version model and the list that the update saves, so the
        // two start out equal.
        const std::string text = ListText(files);
        GameVersion& versions = GameVersion::instance();
        versions.curVersionTime = "1.0.1";
        versions.serverVersionTime.clear();
        // The model is one for the process: the lists an earlier check read from a server are not this device's.
        versions.InitServerVersionVO(ListText({}));
        versions.InitCurVersionVO(text);
        ResUpdate::instance().Init();
        ResUpdate::instance().InitPersistentVersionData(text);
        for (const File& f : files) {
            // The path comes from the record, so the lists must have been read before the files
            // can be written.
            const ResVORef vo = f.loose ? versions.GetCurNotABResVO(f.name) : versions.GetCurResVO(f.name);
            const fs::path path = vo->GetPersistentPath()->path;
            fs::create_directories(path.parent_path());
            Engine::Files::Replace(path, f.content);
        }
    }
    /// The CDN at version 1.0.2 with these files.
    void Server(const std::vector<File>& files) { ServerList(ListText(files), files); }
    // Takes the list as raw text, apart from the files, so that a test can also publish a list
    // that cannot be read.
    void ServerList(const std::string& text, const std::vector<File>& files = {}) {
        Put("VersionTime.txt", "1.0.2");
        // The list goes out gzip-compressed; the version time is plain text.
        const Engine::Bytes packed = Engine::Compress::GzipCompress(Engine::AsBytes(text));
        Put(VersionListPath(), std::string(Engine::AsText(packed)));
        for (const File& f : files) {
            // The digest is part of a bundle's path, so ui/a lies at
            // ABAsset/ui/a_<md5>.assetbundles and a new body gets a new path. A loose file such as
            // Data/x.json keeps the same path in every version.
            Put(f.loose ? f.name : "ABAsset/" + f.name + "_" + f.md5() + ".assetbundles", f.content);
        }
    }
    // The version appears in the name as the number that vesionForNum makes of it, not as dotted
    // text.
    static std::string VersionListPath() {
        return "Version_" + std::to_string(GameVersion::vesionForNum("1.0.2")) + "_zip.txt";
    }

    /// `HasServerResfresh` and its answer, once it came.
    std::optional<std::pair<bool, int>> Check() {
        std::optional<std::pair<bool, int>> answer;
        ResManager::instance().HasServerResfresh(
            Cdn(0), VersionCheckBack([&](bool newer, std::int32_t bytes) { answer.emplace(newer, bytes); }));
        // An error ends the wait too and leaves the answer empty. Errors from an earlier check
        // would end it before the first frame, so updateErrors has to be cleared before another
        // check.
        FramesUntil([&] { return answer.has_value() || !updateErrors.empty(); });
        return answer;
    }

    /// `StartVersionResfresh` until it completed or reported an error.
    bool Update() {
        // True means only that the update came to an end, well or not, so callers must look at
        // completed and errors as well. Only completed is reset here; an old entry in errors would
        // end the wait at once.
        completed = false;
        ResManager::instance().StartVersionResfresh(
            Cdn(0), HotCompleteBack([this] { completed = true; }), HotProgressBack([this](AsynProgressVO* progress) {
                // Keeps a copy of its own rather than the object passed to the callback.
                lastProgress = Engine::MakeRef<AsynProgressVO>(*progress);
            }),
            HotErrorBack([this](AsynErrorVO* error) { errors.push_back(error->msg); }), false);
        return FramesUntil([&] { return completed || !errors.empty(); }, 3000);
    }

    std::vector<std::string> FilePaths() const {
        std::vector<std::string> files;
        for (const std::string& path : Paths()) {
            // Drops the requests of the version check, so that what remains is files alone.
            if (path.find("VersionTime.txt") == std::string::npos && path.find("_zip.txt") == std::string::npos)
                files.push_back(path);
        }
        // Files are fetched side by side and may arrive in any order, so the paths are sorted
        // before they are compared.
        std::sort(files.begin(), files.end());
        return files;
    }
    std::string SavedTime() const {
        // An absent file gives an empty string, which equals no version, so callers need not test
        // for the file first.
        return PersistentFileUtil::IsExistFile("ABAsset/VersionTime.txt")
                   ? PersistentFileUtil::ReadFile("ABAsset/VersionTime.txt")
                   : std::string();
    }

    Engine::Ref<EventData> token;
    std::vector<std::string> updateErrors, errors;
    bool completed = false;
    Engine::Ref<AsynProgressVO> lastProgress;
};

TEST_F(HotUpdateTest, FetchesExactlyTheDiffThenRecordsTheNewVersion) {
    // One file for each kind of change: unchanged, changed, dropped, on-demand, loose, and a
    // language pack.
    const File keep{"ui/keep", "same"}, oldA{"ui/a", "old a"}, drop{"ui/drop", "dropped"},
        oldDyn{"dyn/d", "old d", false, true}, oldX{"Data/x.json", "old x", true},
        oldKo{"GameData/language_F/ko", "old ko"};
    Device({keep, oldA, drop, oldDyn, oldX, oldKo});
    const File newA{"ui/a", "new a!"}, added{"ui/new", "brand new"}, newDyn{"dyn/d", "new d", false, true},
        newX{"Data/x.json", "new x", true}, addedDyn{"dyn/e", "later", false, true},
        newKo{"GameData/language_F/ko", "new ko"};  // Another language's pack: recorded, not fetched.
    Server({keep, newA, added, newDyn, newX, addedDyn, newKo});
    // Both paths are taken from the current records before the check, which already acts on the
    // diff.
    const fs::path dynPath = GameVersion::instance().GetCurResVO("dyn/d")->GetPersistentPath()->path;
    const fs::path dropPath = GameVersion::instance().GetCurResVO("ui/drop")->GetPersistentPath()->path;

    const auto answer = Check();
    ASSERT_TRUE(answer) << testing::PrintToString(updateErrors);
    EXPECT_TRUE(answer->first);
    // 6 bytes for "new a!", 9 for "brand new" and 5 for "new x" make 20. The on-demand files and
    // the language pack do not count.
    EXPECT_EQ(answer->second, static_cast<int>(newA.content.size() + added.content.size() + newX.content.size()));
    EXPECT_FALSE(fs::exists(dynPath));  // A changed on-demand file goes at once.
    EXPECT_TRUE(fs::exists(dropPath));  // A dropped one at the end.
    const auto& deletions = ResUpdate::instance().delList().map;
    // A new on-demand file is entered here too, with the value false, although the device never
    // had it.
    ASSERT_NE(deletions.Find("dyn/e"), nullptr);
    EXPECT_FALSE(*deletions.Find("dyn/e"));
    const std::vector<std::string> asked = Paths();
    // A check costs exactly two requests: first the version time, then the list named after that
    // version.
    ASSERT_EQ(asked.size(), 2u);
    // The version time is asked for with a query string whose value is not fixed, so only the
    // start of the path is compared.
    EXPECT_EQ(asked[0].rfind("/cdn0/VersionTime.txt?version=", 0), 0u) << asked[0];
    EXPECT_EQ(asked[1], "/cdn0/" + VersionListPath());

    ASSERT_TRUE(Update()) << testing::PrintToString(errors);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(FilePaths(),
              (std::vector<std::string>{"/cdn0/ABAsset/ui/a_" + newA.md5() + ".assetbundles",
                                        "/cdn0/ABAsset/ui/new_" + added.md5() + ".assetbundles", "/cdn0/Data/x.json"}));
    // The bytes finished equal the bytes announced by the check, so progress can reach its total.
    EXPECT_EQ(ResManager::instance().completedSize(), answer->second);
    EXPECT_EQ(SavedTime(), "1.0.2");
    EXPECT_FALSE(fs::exists(dropPath));
    const Serialization saved = Serialization::Parse(PersistentFileUtil::ReadFile("ABAsset/Version.txt"));
    std::map<std::string, std::string> md5s;
    // The saved list holds seven files. ui/drop is gone, and the files that were not fetched stand
    // there with their new digests, so the next diff will not take them for changed.
    for (const auto& vo : saved.abList) md5s[vo.pathName] = vo.md5;
    for (const auto& vo : saved.notABList) md5s[vo.pathName] = vo.md5;
    EXPECT_EQ(md5s, (std::map<std::string, std::string>{{"ui/keep", keep.md5()},
                                                        {"ui/a", newA.md5()},
                                                        {"ui/new", added.md5()},
                                                        {"dyn/d", newDyn.md5()},
                                                        {"dyn/e", addedDyn.md5()},
                                                        {"GameData/language_F/ko", newKo.md5()},
                                                        {"Data/x.json", newX.md5()}}));
    EXPECT_EQ(GameVersion::instance().curVersionTime, "1.0.1");  // The running version changes at the next start.
}

TEST_F(HotUpdateTest, TheDiffFetchesWhatTheDeviceLacksInTheServersOrder) {
    // Enough files, some in folders of their own, that the device's listing outgrows its first tables.
    std::vector<File> device;
    for (int i = 0; i < 60; ++i)
        device.push_back(
            {"ui/f" + std::to_string(i) + (i % 3 ? "" : "/deep"), "body " + std::to_string(i), i % 2 == 0});
    Device(device);
    std::set<std::string> lost;
    // Removes the files at 0, 7, 14 and so on up to 56, nine in all. The device's list still names
    // them, so the diff has to notice that they are missing on disk.
    for (std::size_t i = 0; i < device.size(); i += 7) {
        const File& f = device[i];
        GameVersion& versions = GameVersion::instance();
        const ResVORef vo = f.loose ? versions.GetCurNotABResVO(f.name) : versions.GetCurResVO(f.name);
        fs::remove(vo->GetPersistentPath()->path);
        lost.insert(f.name);
    }
    // The server's order differs from the device's: reversed, with new files among the known ones.
    std::vector<File> server(device.rbegin(), device.rend());
    // The first new file lands at position 20 and the second at 40, each between files the device
    // knows.
    server.insert(server.begin() + 20, File{"ui/new", "new"});
    server.insert(server.begin() + 40, File{"Data/new.txt", "new", true});
    lost.insert({"ui/new", "Data/new.txt"});
    std::vector<std::string> expected;
    // Bundles come before loose files, each kind in the server's order. The bundles expected here
    // are ui/f49, ui/new, ui/f35, ui/f21/deep and ui/f7; with the six loose ones that makes
    // eleven.
    for (const bool loose : {false, true}) {
        for (const File& f : server) {
            if (f.loose == loose && lost.contains(f.name)) expected.push_back(f.name);
        }
    }

    // The list goes straight into the model and the diff is called by itself, so no request is
    // involved.
    GameVersion::instance().InitServerVersionVO(ListText(server));
    ResUpdate::instance().CheckHotUpdateRes();
    std::vector<std::string> fetched;
    for (const auto& [key, vo] : ResUpdate::instance().resList().map) fetched.push_back(key);
    EXPECT_EQ(fetched, expected);
    // The server still lists every file of the device, so nothing is left to delete.
    EXPECT_EQ(ResUpdate::instance().delList().map.size(), 0u);
}

TEST_F(HotUpdateTest, ABadBodyLeavesTheVersionAndTheRetryFetchesOnlyThatFile) {
    const File a{"ui/a", "old a"};
    Device({a});
    const File newA{"ui/a", "new a"}, b{"ui/b", "bee"};
    Server({newA, b});
    // The body is spoiled once only, so the same URL serves the right file on the second attempt.
    Fault("/cdn0/ABAsset/ui/b_" + b.md5() + ".assetbundles", {{"kind", "corrupt"}, {"times", 1}});
    ASSERT_TRUE(Check());
    // Returns true here because of the error; the update itself did not complete.
    ASSERT_TRUE(Update());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("热更新资源下载失败："), std::string::npos);
    // The good file is still written, and the list saved after it, on the writer's own time.
    FramesUntil([] { return PersistentFileUtil::IsExistFile("ABAsset/Version.txt"); }, 1000);
    EXPECT_FALSE(completed);
    // The time file marks a finished update. While it is absent the device still counts as old,
    // and the next start checks again.
    EXPECT_FALSE(PersistentFileUtil::IsExistFile("ABAsset/VersionTime.txt"));

    // The next start reads the list the writer saved, and fetches only what is still missing.
    GameVersion::instance().InitCurVersionVO(PersistentFileUtil::ReadFile("ABAsset/Version.txt"));
    ResManager::instance().Init();
    // Without this the next Update would return at once on the old error.
    errors.clear();
    const std::size_t before = FilePaths().size();
    const auto answer = Check();
    ASSERT_TRUE(answer);
    // Just the 3 bytes of "bee": ui/a is already on disk and recorded, so it is no longer part of
    // the diff.
    EXPECT_EQ(answer->second, static_cast<int>(b.content.size()));
    ASSERT_TRUE(Update());
    EXPECT_TRUE(completed) << testing::PrintToString(errors);
    EXPECT_EQ(FilePaths().size(), before + 1);
    EXPECT_EQ(SavedTime(), "1.0.2");
}

TEST_F(HotUpdateTest, ABrokenServerListIsAnErrorThatChangesNothing) {
    const File a{"ui/a", "a"}, x{"Data/x.json", "x", true};
    Device({a, x});
    // Taken before the first bad list and compared after each one, so a change made by an early
    // list cannot hide behind a later one.
    const std::string model = ResUpdate::instance().resText()->text();
    const fs::path path = GameVersion::instance().GetCurResVO("ui/a")->GetPersistentPath()->path;
    // Covers a null list, a list left out, a null entry, a path that climbs out of its folder, an
    // absolute path, and text that is not JSON. One bad entry is enough to refuse the whole list.
    const char* lists[] = {
        R"({"abList":null,"notABList":[],"languageList":[]})",
        R"({"notABList":[],"languageList":[]})",
        R"({"abList":[null],"notABList":[],"languageList":[]})",
        R"({"abList":[{"pathName":"../../outside","fileName":"o.assetbundles","md5":"m","size":1}],"notABList":[]})",
        R"({"abList":[],"notABList":[{"pathName":"/etc/passwd","md5":"m","size":1}]})",
        "not json",
    };
    for (const char* list : lists) {
        // Check stops waiting when it finds an old error, so each list needs a clean slate.
        updateErrors.clear();
        ServerList(list);
        EXPECT_FALSE(Check()) << list;
        ASSERT_EQ(updateErrors.size(), 1u) << list;
        EXPECT_EQ(updateErrors[0].rfind("parser version_zip.txt error:", 0), 0u) << updateErrors[0];
        EXPECT_EQ(ResUpdate::instance().resText()->text(), model) << list;
        EXPECT_TRUE(fs::exists(path));
        // Nothing of a refused list may stay in the server model, where a later diff would read
        // it.
        EXPECT_TRUE(GameVersion::instance().GetServerResVOKeys().empty()) << list;
    }
}

TEST_F(HotUpdateTest, EqualVersionsFetchNothingAndFailuresAreReported) {
    Device({File{"ui/a", "a"}});
    Put("VersionTime.txt", "1.0.1");
    const auto same = Check();
    ASSERT_TRUE(same);
    // Not newer, and no bytes to fetch: the time file alone decides this.
    EXPECT_EQ(*same, std::make_pair(false, 0));
    EXPECT_EQ(GameVersion::instance().serverVersionTime, "1.0.1");
    ASSERT_TRUE(Update());
    EXPECT_TRUE(completed);
    // Still the one request from the check, so the update completed without asking the server for
    // anything.
    EXPECT_EQ(Paths().size(), 1u);

    Fault("", {{"kind", "status"}, {"status", 404}});
    // No answer comes when the version time cannot be read; the failure is reported as an event
    // only, with the prefix "versionTime:".
    EXPECT_FALSE(Check());
    ASSERT_EQ(updateErrors.size(), 1u);
    EXPECT_EQ(updateErrors[0].rfind("versionTime:HTTP/1.1 404", 0), 0u) << updateErrors[0];

    std::optional<std::string> failure;
    // This call reports its failure to the callback it was given, with the prefix "version:", and
    // accepts null for the other one.
    ResManager::instance().CheckServerVersion(Cdn(0), nullptr,
                                              VersionCheckErrorBack([&](std::string text) { failure = text; }));
    FramesUntil([&] { return failure.has_value(); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->rfind("version:HTTP/1.1 404", 0), 0u) << *failure;
}

TEST_F(HotUpdateTest, ANewerServerWithNothingToFetchFinishesAtOnce) {
    const File a{"ui/a", "a"};
    Device({a});
    // The same file under a newer version: the list is read, but the diff is empty.
    Server({a});
    const auto answer = Check();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::make_pair(true, 0));
    completed = false;
    // Called directly and not through Update, which would step frames: completed must be true when
    // the call returns. It also shows that progress and error callbacks may be null.
    ResManager::instance().StartVersionResfresh(Cdn(0), HotCompleteBack([this] { completed = true; }), nullptr, nullptr,
                                                false);
    EXPECT_TRUE(completed);
    // The new version is recorded even though no file was written.
    EXPECT_EQ(SavedTime(), "1.0.2");

    std::optional<bool> newer;
    ResManager::instance().CheckServerVersion(
        Cdn(0), VersionCheckBack([&](bool value, std::int32_t) { newer = value; }), nullptr);
    FramesUntil([&] { return newer.has_value(); });
    // Still newer, because the comparison uses the version the process started with, not the one
    // just saved.
    EXPECT_EQ(newer, std::optional<bool>(true));
}

}  // namespace
}  // namespace UpdateTest

namespace UpdateTest {
namespace {

/// Every file the saved list names and the disk holds is whole: it matches its recorded digest, or it is the
/// server's new file written just before its record (the next diff still sees the old record and fetches it again).
/// No torn file is ever recorded, and no record is newer than its file.
void ExpectSavedListTrue(const std::string& context, const std::map<std::string, std::string>& serverMd5) {
    // No saved list means that nothing has been recorded yet, so there is nothing to compare.
    if (!PersistentFileUtil::IsExistFile("ABAsset/Version.txt")) return;
    const Serialization saved = Serialization::Parse(PersistentFileUtil::ReadFile("ABAsset/Version.txt"));
    for (const auto& vo : saved.abList) {
        auto resVO = Engine::MakeRef<ResVO>();
        // Builds a record only to get the path at which the update stores this bundle.
        resVO->SetResData(vo.pathName, vo.fileName, false);
        const std::string path = resVO->GetPersistentPath()->path;
        // A listed file may be missing on disk; the next diff sees that and fetches it.
        if (!fs::exists(path)) continue;
        const std::string onDisk = PersistentFileUtil::GetFileMD5(path);
        const auto newer = serverMd5.find(vo.pathName);
        // If a kill falls between writing ui/w3 and saving its record, the list still has the old
        // digest and the disk must hold the server's body. Once the record has the new digest, or
        // when serverMd5 is empty, only an exact match will do.
        if (onDisk != vo.md5 && newer != serverMd5.end() && vo.md5 != newer->second) {
            EXPECT_EQ(onDisk, newer->second) << context << " " << path;
        } else {
            EXPECT_EQ(onDisk, vo.md5) << context << " " << path;
        }
    }
}

TEST_F(HotUpdateTest, AKillAtAnyMomentOfTheUpdateEndsInAWholeOldOrAWholeNewVersion) {
    std::vector<File> device, server;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "ui/w" + std::to_string(i);
        device.push_back({name, "old " + name});
        // The 400 extra characters differ from file to file, so each new body is longer than the
        // old one and has a digest of its own.
        server.push_back({name, "new " + name + std::string(400, static_cast<char>('a' + i))});
    }
    Device(device);
    std::map<std::string, std::string> serverMd5;
    for (const File& f : server) serverMd5[f.name] = f.md5();
    // Stands in for the saved list until an update has written one.
    const std::string initial = ListText(device);
    Server(server);
    Fault("", {{"kind", "slow"}, {"rate", 1500}});  // Each file takes a while, so kills land mid-update.

    // One start: the device's list and version as on disk, then the check and the update.
    const auto start = [&] {
        // A forked child begins with the parent's memory, not with what the killed child had.
        // Everything is therefore read from disk again, as a fresh process would do.
        GameVersion& versions = GameVersion::instance();
        const bool saved = PersistentFileUtil::IsExistFile("ABAsset/Version.txt");
        const std::string list = saved ? PersistentFileUtil::ReadFile("ABAsset/Version.txt") : initial;
        // Without a time file the device is still at 1.0.1, whatever files have already been
        // replaced.
        versions.curVersionTime = PersistentFileUtil::IsExistFile("ABAsset/VersionTime.txt") ? SavedTime() : "1.0.1";
        versions.serverVersionTime.clear();
        versions.InitCurVersionVO(list);
        ResUpdate::instance().Init();
        ResUpdate::instance().InitPersistentVersionData(list);
        ResManager::instance().Init();
        const auto answer = Check();
        // Update also returns true on an error, so completed has to be tested too.
        return answer && Update() && completed;
    };
    // A fixed seed, so that each run of the test uses the same six delays.
    std::mt19937 random(5);
    for (int run = 0; run < 6; ++run) {
        // Each child goes on from the disk its predecessor left, so the kills add up on one
        // update. Errors recorded in a child stay there, and the parent's own lists remain empty
        // for its final start.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // _exit ends the child without running the destructors and the test framework's clean-up
        // it inherited from the parent.
        if (child == 0) _exit(start() ? 0 : 1);
        // Between 150 and 1649 milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 1500));
        kill(child, SIGKILL);
        // Returns once the child is gone, so nothing writes to the disk while it is being checked.
        // A child that finished before the kill is collected here as well.
        waitpid(child, nullptr, 0);
        ExpectSavedListTrue("after kill " + std::to_string(run), serverMd5);
        // The version time is the old one (absent) or the new one, and the new one only with every new file.
        if (PersistentFileUtil::IsExistFile("ABAsset/VersionTime.txt")) {
            // The time file must never hold part of a version: it is either absent or complete.
            EXPECT_EQ(SavedTime(), "1.0.2");
            for (const File& f : server) {
                const std::string path = PersistentFileUtil::UN_COMPRESS_PATH() + "/" +
                                         ResVO::GetPersistentSavePathStatic(f.name) + "/" + f.fileName();
                // If the time file was written too early, a file that is old or missing would show
                // up here.
                EXPECT_EQ(PersistentFileUtil::GetFileMD5(path), f.md5()) << path;
            }
        }
    }
    // The last start should run at full speed.
    ClearFaults();
    // A child may have finished the update before it was killed, and then no further start is
    // needed.
    if (SavedTime() != "1.0.2") {
        ASSERT_TRUE(start()) << testing::PrintToString(errors);
    }
    EXPECT_EQ(SavedTime(), "1.0.2");
    for (const File& f : server) {
        const std::string path = PersistentFileUtil::UN_COMPRESS_PATH() + "/" +
                                 ResVO::GetPersistentSavePathStatic(f.name) + "/" + f.fileName();
        EXPECT_EQ(PersistentFileUtil::GetFileMD5(path), f.md5()) << path;
    }
    // With no server digests given, the allowance for a file newer than its record does not apply.
    ExpectSavedListTrue("at the end", {});  // Finished: every record exact.
}

}  // namespace
}  // namespace UpdateTest
