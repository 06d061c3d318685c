/*
 * Runs a DownQueuest against a local CDN and checks its callbacks, its lists and the paths the
 * server was asked for. Serve puts a body on the server and its record into one table, Start hands
 * that table to a new queue together with the callbacks of a Reports, and FramesUntil then steps
 * frames until a condition holds. Faults are keyed by the path built from a record, so a test sets
 * them after Serve and before Start.
 */
#include "client/update/download/down_queuest.h"

#include "client/assets/storage/md5_util.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/update/version/game_version.h"
#include "tests/client/update/cdn_fixture.h"

namespace UpdateTest {
namespace {

/// What a queue reported.
struct Reports {
    // Holds a reference to each record, so a test can read it after the callback has returned.
    std::vector<Engine::Ref<ResCompleteVO>> completed;
    std::vector<std::string> completedFiles;  // "" for a completion without a request.
    std::vector<std::string> errors;
    std::vector<std::string> errorUrls;
    // Counts progress calls, not bytes.
    int progress = 0;

    // The delegates made here and below capture this, so the Reports must stay where it is for as
    // long as the queue may call them.
    DownCompleteBack onComplete() {
        return DownCompleteBack([this](ResCompleteVO* record, DownRequest* request) {
            completed.push_back(Engine::Ref<ResCompleteVO>(record));
            completedFiles.push_back(request ? request->requestURL : "");
        });
    }
    DownProgressBack onProgress() {
        return DownProgressBack([this](DownRequest*, float, std::int32_t size) {
            EXPECT_EQ(size, 1);
            ++progress;
        });
    }
    DownErrorBack onError() {
        return DownErrorBack([this](DownRequest* request, RequestErorr* error) {
            // Joins the request's URL and the error text, so one string shows both when a check
            // fails. The URL stored in the error itself is kept apart, because a test compares it
            // in full.
            errors.push_back(request->requestURL + " " + error->error());
            errorUrls.push_back(error->fullUrl);
        });
    }
    // Looks at the newest completion only. A set with a failed file never gets there, so a wait on
    // this would run to its frame limit.
    bool ended() const { return !completed.empty() && completed.back()->isEnd; }
};

class DownQueuestTest : public CdnTest {
protected:
    void SetUp() override {
        CdnTest::SetUp();
        UseCdns(1);
        // The manifest's path on the CDN carries this version as a number, so it must be set
        // before UrlKey is taken from a manifest record.
        GameVersion::instance().serverVersionTime = "1.0.2";
    }
    void TearDown() override {
        GameVersion::instance().serverVersionTime.clear();
        // The telemetry test's handler captures that test's locals by reference, so it must not
        // outlive the test.
        BigDataManager::instance().cdnReportHandler = nullptr;
        CdnTest::TearDown();
    }

    /// A bundle (or a loose file) served by the CDN under its versioned name.
    ResVORef Serve(const std::string& name, const std::string& content, bool loose = false) {
        auto resVO = Engine::MakeRef<ResVO>();
        resVO->name = name;
        // A loose file and the manifest keep their plain name; another bundle gets the extension,
        // so "ui/a" becomes "ui/a.assetbundles".
        resVO->fileName = loose ? name : (name == "ABAsset" ? name : name + ".assetbundles");
        resVO->isCustomAsset = loose;
        // Digest and size come from the very bytes that are served. The writer compares digests,
        // so a mismatch here would make a good body fail.
        const Engine::Bytes bytes = Engine::ToBytes(content);
        resVO->md5 = MD5Util::GetMD5WithBytes(&bytes);
        resVO->size = static_cast<std::int32_t>(bytes.size());
        // Comes after the fields are filled, so that the body lies at the path the queue will ask
        // for.
        Put(DownQueuest::UrlKey(*resVO), content);
        files.map.Set(name, resVO);
        return resVO;
    }

    Engine::Ref<DownQueuest> Start(std::int32_t parallel, Reports& reports) {
        auto queue = Engine::MakeRef<DownQueuest>();
        // Must precede the start call, which fills the download list at once.
        queue->MAX_LOAD_REQUEST = parallel;
        queue->OnStartDownAssets(files, reports.onComplete(), reports.onProgress(), reports.onError());
        return queue;
    }

    ResVOTable files;
};

TEST_F(DownQueuestTest, DownloadsASetWithItsParallelLimitAndTheManifestLast) {
    // The manifest enters the table first, so finding it last in the waiting list shows that the
    // queue moved it.
    Serve("ABAsset", "manifest");
    for (int i = 0; i < 11; ++i) Serve("ui/win" + std::to_string(i), "bundle " + std::to_string(i));
    Reports reports;
    auto queue = Start(10, reports);
    EXPECT_EQ(queue->downList().Count(), 10);
    // Twelve files with ten in flight leave two waiting, so the entry at position 1 below is the
    // last of the whole set.
    ASSERT_EQ(queue->waitList().Count(), 2);
    const std::string manifest = "ABAsset/ABAsset_" + std::to_string(GameVersion::vesionForNum("1.0.2"));
    EXPECT_EQ(queue->waitList().map.at(1).first, manifest);
    std::size_t most = 0;
    ASSERT_TRUE(FramesUntil([&] {
        // Sampled before each step; the two lists together hold the files that are being fetched
        // or written.
        most = std::max<std::size_t>(most, queue->downList().Count() + queue->decompressList().Count());
        return reports.ended();
    }));
    EXPECT_LE(most, 10u);  // A file counts until it is written, not only until it is downloaded.
    EXPECT_EQ(reports.completed.size(), 12u);
    EXPECT_EQ(reports.completed.back()->allRes, 12);
    EXPECT_EQ(reports.completed.back()->downQueue.get(), queue.get());
    EXPECT_GT(reports.progress, 0);
    const std::vector<std::string> paths = Paths();
    ASSERT_EQ(paths.size(), 12u);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/cdn0/" + manifest), paths.end());
    const std::string model = ResUpdate::instance().resText()->text();
    EXPECT_NE(model.find("ui/win10"), std::string::npos);
    EXPECT_EQ(PersistentFileUtil::ReadFile("ABAsset/Version.txt"), model);

    // Written files complete again at once; nothing is fetched twice.
    Reports again;
    // No frame is stepped between this call and the check, so the twelve completions must arrive
    // inside the call. It also shows that progress and error callbacks may be null.
    queue->OnStartDownAssets(files, again.onComplete(), nullptr, nullptr);
    EXPECT_EQ(again.completed.size(), 12u);
    EXPECT_EQ(Paths().size(), 12u);
}

TEST_F(DownQueuestTest, AnEmptySetCompletesAtOnce) {
    Reports reports;
    auto queue = Start(3, reports);
    ASSERT_EQ(reports.completed.size(), 1u);
    EXPECT_TRUE(reports.completed[0]->isEnd);
    EXPECT_EQ(reports.completed[0]->allRes, 0);
    // The single completion of an empty set has no request, which onComplete records as "".
    EXPECT_EQ(reports.completedFiles[0], "");
}

TEST_F(DownQueuestTest, ABadBodyFailsInTheWriterAndKeepsTheSetFromEnding) {
    const ResVORef good = Serve("ui/good", "good");
    const ResVORef bad = Serve("ui/bad", "bad");
    Fault("/cdn0/" + DownQueuest::UrlKey(*bad), {{"kind", "corrupt"}});
    Reports reports;
    auto queue = Start(3, reports);
    // Waits for both outcomes, since the good and the bad file are in flight together and either
    // may finish first.
    ASSERT_TRUE(FramesUntil([&] { return !reports.errors.empty() && !reports.completed.empty(); }));
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("解压线程 写入文件md5异常:"), std::string::npos) << reports.errors[0];
    EXPECT_EQ(reports.errorUrls[0], Cdn(0) + DownQueuest::UrlKey(*bad)) << "the writer's error names the download";
    EXPECT_FALSE(reports.completed.back()->isEnd);
    EXPECT_EQ(queue->errorList().Count(), 1);
    const std::string model = ResUpdate::instance().resText()->text();
    EXPECT_NE(model.find("ui/good"), std::string::npos);
    EXPECT_EQ(model.find("ui/bad"), std::string::npos);
}

TEST_F(DownQueuestTest, ClearAllDropsTheSetAndLateAnswersChangeNothing) {
    Serve("ui/a", "a");
    const ResVORef stalled = Serve("ui/b", "b");
    Fault("/cdn0/" + DownQueuest::UrlKey(*stalled), {{"kind", "stall"}});
    Reports reports;
    // With one slot, ui/a goes first and the stalled ui/b can start only once that slot is free.
    auto queue = Start(1, reports);
    ASSERT_TRUE(FramesUntil([&] { return queue->decompressList().Count() == 1 || !reports.completed.empty(); }));
    queue->ClearAll();
    EXPECT_TRUE(queue->isEnd());
    // The predicate is never true, so this just runs 150 frames in which a late answer would show
    // up.
    FramesUntil([] { return false; }, 150);
    EXPECT_TRUE(reports.completed.empty());
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(queue->completeList().Count(), 0);
    // The file already with the writer was still written.
    EXPECT_NE(ResUpdate::instance().resText()->text().find("ui/a"), std::string::npos);
}

TEST_F(DownQueuestTest, EachAttemptIsReportedToTelemetry) {
    UseCdns(3);
    const ResVORef file = Serve("ui/a", "a");
    Fault("/cdn0/" + DownQueuest::UrlKey(*file), {{"kind", "status"}, {"status", 404}});
    Fault("/cdn1/" + DownQueuest::UrlKey(*file), {{"kind", "status"}, {"status", 500}});
    std::vector<std::pair<std::string, int>> records;  // CDN, result.
    BigDataManager::instance().cdnReportHandler =
        BigDataManager::CDNReportDelegate([&](std::string cdn, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                              std::int32_t result, std::int32_t source) {
            EXPECT_EQ(source, 0);
            records.emplace_back(cdn, result);
        });
    Reports reports;
    auto queue = Start(1, reports);
    ASSERT_TRUE(FramesUntil([&] { return reports.ended(); }))
        << testing::PrintToString(reports.errors) << testing::PrintToString(Paths());
    // One file in one slot makes the order of the records the order of the attempts: 404 on the
    // first CDN gives -1, 500 on the second gives -1, and the third serves the file and gives 0.
    EXPECT_EQ(records, (std::vector<std::pair<std::string, int>>{{Cdn(0), -1}, {Cdn(1), -1}, {Cdn(2), 0}}));
}

}  // namespace
}  // namespace UpdateTest
