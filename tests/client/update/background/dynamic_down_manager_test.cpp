/*
 * Runs the background downloader against a local server and checks what reaches the device. Work
 * enters either through AssetManager::DownLoadAssetByPath, which the tests observe by named
 * events, or through AddData, whose callbacks fill an Outcome. In both cases the test steps frames
 * with Until and polls for the end. The manager is a singleton shared by the tests, so the fixture
 * stops its thread and resets its speed flag after each one.
 */
#include "client/update/background/dynamic_down_manager.h"

#include <chrono>

#include "client/update/background/down_load_dyn_res_component.h"
#include "tests/client/update/groups/download_fixture.h"

namespace DownloadTest {
namespace {

class BackgroundDownloads : public DownloadsTest {
protected:
    // The stop comes before the base teardown, so that no download runs on while the base class
    // dismantles what the test used.
    void TearDown() override {
        DynamicDownManager::instance().StopThread();
        DynamicDownManager::instance().lowSpeed = false;
        DownloadsTest::TearDown();
    }

    /// What a task handed to `AddData` reported.
    struct Outcome {
        std::vector<Engine::Ref<DynamicProgressVO>> reports;
        std::vector<std::string> completed;  // Temporary paths of the main file.
        std::vector<Engine::Ref<RequestErorr>> errors;
        // Progress does not count as an end: a task is over once it has delivered a path or an
        // error.
        bool finished() const { return !completed.empty() || !errors.empty(); }
    };
    // The callbacks hold outcome by reference, so it must outlive the task: wait for finished() or
    // stop the manager before it goes out of scope.
    void Add(const ResVORef& resVO, Outcome& outcome, std::int32_t index = 0) {
        DynamicDownManager::instance().AddData(
            resVO, {}, index,
            DynamicCompleteBack([&outcome](DynamicDownVO*, std::string path) { outcome.completed.push_back(path); }),
            DynamicProgressBack([&outcome](DynamicProgressVO* r) { outcome.reports.emplace_back(r); }),
            DynamicErrorBack([&outcome](DynamicDownVO*, RequestErorr* e) {
                // Stores a copy, so the recorded error does not depend on the object passed to the
                // callback.
                outcome.errors.push_back(Engine::MakeRef<RequestErorr>(*e));
            }));
    }
    // The seconds are frame time: the default 20 becomes at most 2000 frames of 0.01 s.
    bool Until(const std::function<bool()>& done, int seconds = 20) { return FramesUntil(done, seconds * 100, 0.01f); }
};

TEST_F(BackgroundDownloads, APreDownloadFetchesTheMissingDependenciesThenTheBundleAndTheWriterPutsThemInPlace) {
    const ResVORef a = Remote("Dep/a.thing", "dep_a.assetbundles", {{"Dep/a.thing", "a"}});
    const ResVORef b = Remote("Dep/b.thing", "dep_b.assetbundles", {{"Dep/b.thing", "b"}});
    const ResVORef main = Remote("UI/Main.thing", "main.assetbundles", {{"UI/Main.thing", "main"}});
    // Two dependencies turn one ask into three files. Progress therefore counts 0, 1, 2 of 3, and
    // the last report carries the record of the main bundle, which shows that it comes after its
    // dependencies.
    Manifest({{"main.assetbundles", {"dep_a.assetbundles", "dep_b.assetbundles"}}});
    Heard progress, done, doneA, doneB;
    progress.Listen("DYNAMIC_RES_DOWN_LOAD_PROGRESS_UI/Main.thing");
    done.Listen("DYNAMIC_RES_DOWN_LOAD_COMPLETE_UI/Main.thing");
    doneA.Listen("DYNAMIC_RES_DOWN_LOAD_COMPLETE_Dep/a.thing");
    doneB.Listen("DYNAMIC_RES_DOWN_LOAD_COMPLETE_Dep/b.thing");

    AssetManager::DownLoadAssetByPath("UI/Main.thing", 0);
    ASSERT_TRUE(Until([&] { return done.size() == 1 && doneA.size() == 1 && doneB.size() == 1; }));
    ASSERT_EQ(progress.size(), 3u);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(progress.payloads[i][0].AsInt32(), i);
        EXPECT_EQ(progress.payloads[i][1].AsInt32(), 3);
    }
    EXPECT_EQ(progress.payloads[2][2].AsObject(), main.get());
    EXPECT_EQ(done.payloads[0].size(), 5u);  // One per written file: path, entry, true, 1, true.
    EXPECT_TRUE(done.payloads[0][2].AsBool());
    for (const ResVORef& file : {a, b, main}) EXPECT_TRUE(file->isPersistentFile()) << file->name;
    for (const char* name : {"dep_a_", "dep_b_", "main_"}) EXPECT_EQ(Fetches(name), 1u) << name;

    // Everything is on the device now: the next ask completes at once and fetches nothing.
    AssetManager::DownLoadAssetByPath("UI/Main.thing", -1);
    // No frame runs between the ask and this check, so the second completion has to be raised
    // inside the call.
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done.payloads[1].size(), 5u);
    EXPECT_EQ(Fetches("main_"), 1u);
}

struct AttemptCase {
    const char* name;
    nlohmann::json fault;
    const char* text;  // In the task's error.
    bool md5;
};

TEST_F(BackgroundDownloads, AFailingFileIsTriedFourTimesOnTheNextCdnsThenTheTaskFails) {
    // One case for each check a download must pass: the response status, the received length and
    // the MD5. The expected text tells which of them stopped it.
    const AttemptCase cases[] = {
        {"missing", {{"kind", "status"}, {"status", 404}}, "(404)", false},
        {"short body", {{"kind", "cut"}, {"after", 10}}, "文件大小下载不一致", false},
        {"bad body", {{"kind", "corrupt"}}, "MD5校验不一致", true},
    };
    UseCdns(2);
    int n = 0;
    for (const AttemptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each round keeps the requests of earlier rounds out of the path filter
        // below. The counter moves on between the two names, so the first round pairs
        // f0.assetbundles with F1.thing.
        const std::string file = "f" + std::to_string(n++) + ".assetbundles";
        const ResVORef record = Remote("F" + std::to_string(n) + ".thing", file, {{"x", std::string(300, 'x')}});
        // The empty path applies the fault to every CDN, so no retry can succeed by moving to
        // another one.
        Fault("", c.fault);
        Outcome outcome;
        Add(record, outcome);
        ASSERT_TRUE(Until([&] { return outcome.finished(); }));
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_NE(outcome.errors[0]->error().find(c.text), std::string::npos) << outcome.errors[0]->error();
        EXPECT_TRUE(outcome.completed.empty());
        EXPECT_TRUE(outcome.reports.empty());  // Failed attempts reach only the CDN reports.
        std::vector<std::string> cdns;
        for (const std::string& path : Paths()) {
            if (path.find(record->wwwFilePath()) != std::string::npos) cdns.push_back(path.substr(0, 5));
        }
        // The CDN index grows with the attempts and stays at the last entry: with two CDNs, four
        // attempts use 0, 1, 1, 1.
        EXPECT_EQ(cdns, (std::vector<std::string>{"/cdn0", "/cdn1", "/cdn1", "/cdn1"}));
        EXPECT_FALSE(record->isPersistentFile());
        ClearFaults();
    }
}

TEST_F(BackgroundDownloads, WhileFrontGroupsLoadItReadsTenKilobytesEveryTwoSeconds) {
    std::string noise(15000, ' ');  // Does not compress.
    std::uint32_t seed = 1;
    // The remainder 0 to 89 gives the characters from '!' (33) to 'z' (122). Text that compressed
    // well could shrink the bundle below the size needed here.
    for (char& c : noise) c = static_cast<char>('!' + (seed = seed * 1664525u + 1013904223u) % 90u);
    const ResVORef record = Remote("Big.thing", "big.assetbundles", {{"Big.thing", noise}});
    // The size must lie between one and two buffers: two reads are then enough, with one low-speed
    // pause between them.
    ASSERT_GT(record->size, DynamicDownManager::bytebuff);
    ASSERT_LT(record->size, 2 * DynamicDownManager::bytebuff);
    DynamicDownManager::instance().lowSpeed = true;
    Outcome outcome;
    const auto begin = std::chrono::steady_clock::now();
    Add(record, outcome);
    ASSERT_TRUE(Until([&] { return outcome.finished(); }));
    // Measured on the real clock, since frame time advances at its own rate.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
    ASSERT_EQ(outcome.completed.size(), 1u);
    ASSERT_EQ(outcome.reports.size(), 1u);
    EXPECT_TRUE(outcome.reports[0]->lowSpeed);
    EXPECT_FALSE(outcome.reports[0]->localExists);
    // AddData ends at the temporary file, which still exists here and can be hashed.
    EXPECT_EQ(outcome.completed[0], DynamicDownVO::GetFileNameByResVO(*record));
    EXPECT_EQ(PersistentFileUtil::GetFileMD5(outcome.completed[0]), record->md5);
}

TEST_F(BackgroundDownloads, AFullQueueDropsNewTasksAndAStopDeliversNothingMoreUntilTheNextTask) {
    const ResVORef stalled = Remote("S.thing", "s.assetbundles", {{"S.thing", "s"}});
    const ResVORef later = Remote("L.thing", "l.assetbundles", {{"L.thing", "l"}});
    DynamicDownManager& manager = DynamicDownManager::instance();
    // The first attempt goes to cdn0, so stalling that one address keeps the task unfinished.
    Fault("/cdn0/" + DownQueuest::UrlKey(*stalled), {{"kind", "stall"}});
    Outcome first;
    Add(stalled, first);
    // Waits until the stalled task has left the queue and sent its request. Otherwise it would
    // take one of the places counted next.
    ASSERT_TRUE(Until([&] { return manager.waitingTasks() == 0 && Fetches("s_") == 1; }));
    Outcome crowd;
    // Adds one task more than fits, so the last one must be dropped.
    for (std::size_t i = 0; i < DynamicDownManager::maxWaitingTasks + 1; ++i) Add(later, crowd);
    EXPECT_EQ(manager.waitingTasks(), DynamicDownManager::maxWaitingTasks);

    manager.StopThread();
    EXPECT_EQ(manager.waitingTasks(), 0u);
    // The condition never holds, so this runs all 50 frames and gives a late callback the chance
    // to show up.
    FramesUntil([] { return false; }, 50, 0.01f);
    EXPECT_FALSE(first.finished());
    EXPECT_FALSE(crowd.finished());

    Outcome next;
    // A stop is not final: the next AddData sets the manager working again, without reviving the
    // stalled task.
    Add(later, next);
    ASSERT_TRUE(Until([&] { return next.finished(); }));
    EXPECT_EQ(next.completed.size(), 1u);
    EXPECT_FALSE(first.finished());
}

TEST_F(BackgroundDownloads, TheCleanUpEmptiesTheTemporaryFolderAndKeepsIt) {
    const fs::path folder = PersistentFileUtil::DYNAMIC_DOWN_PATH();
    // A nested folder shows that the clean-up reaches below the top level.
    fs::create_directories(folder / "ui" / "deep");
    std::ofstream(folder / "a.assetbundles") << "a";
    std::ofstream(folder / "ui" / "deep" / "b.txt") << "b";
    DynamicDownManager::CleanTemporaryFolder();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder / "a.assetbundles"));
    EXPECT_FALSE(fs::exists(folder / "ui" / "deep" / "b.txt"));
}

}  // namespace
}  // namespace DownloadTest
