/*
 * Follows an asset request whose bundle is not on the device: it joins a download group, the group
 * fetches the files, and the request is then answered. The first test checks only the order of the
 * static waiting list; the others load through AssetManager and watch the callbacks, the events
 * sent under the asset's path and the server's request log. Groups and the background downloader's
 * lowSpeed flag are shared by the whole process, so TearDown clears the downloads before the
 * fixture goes down.
 */
#include "client/update/groups/down_load_res_component.h"

#include "client/assets/loading/loaders.h"
#include "client/update/background/dynamic_down_manager.h"
#include "client/update/groups/mul_down_load_res_component.h"
#include "engine/base/random.h"
#include "tests/client/update/groups/download_fixture.h"

namespace DownloadTest {
namespace {

using Type = DownLoadResComponent::DownLoadType;

class DownloadGroups : public DownloadsTest {
protected:
    void TearDown() override {
        // Runs while the server and the asset facade are still up; a group left over would
        // otherwise reach the next test.
        AssetManager::loadAsynAB().ClearDownloads();
        DownloadsTest::TearDown();
    }

    /// A record that is on no disk, for list tests that never download.
    ResVORef Missing(const std::string& path) { return versions->Add(path, path + ".assetbundles"); }

    static std::vector<std::string> Waiting() {
        std::vector<std::string> paths;
        // Copies the paths in list order, head first.
        for (const auto& group : DownLoadResComponent::waitDownLoadGroup()) paths.push_back(group->pathName);
        return paths;
    }
};

TEST_F(DownloadGroups, TheSharedWaitingListOrdersFrontGroupsNewestFirstAndBackgroundGroupsByIndex) {
    // A component of the atlas type takes no group from the shared list, so the list stays as it is built.
    DownLoadResComponent back(Type::atlas), bigBack(Type::atlas);
    const AssetCallback none;
    // Each front group goes to the head, so adding A, B and C reads back as C, B, A.
    for (const char* path : {"A", "B", "C"})
        EXPECT_TRUE(back.AddDynamicDownLoad(path, Missing(path), {}, none, {}, false));
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_FALSE(back.isLoading());

    // The list is static and shared by both components, so the front groups must go before the
    // background order is checked.
    DownLoadResComponent::ClearWaiting();
    const std::pair<const char*, int> requests[] = {{"p5", 5}, {"p3", 3}, {"q5", 5}, {"p7", 7}};
    for (const auto& [path, index] : requests)
        bigBack.AddBackgroundDownLoad(path, Missing(path), {}, none, {}, false, index);
    // This is not a full sort: the indices 5, 3, 5, 7 stay in order of arrival, and p3 remains
    // behind p5.
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"p5", "p3", "q5", "p7"}));

    bigBack.AddBackgroundDownLoad("z0", Missing("z0"), {}, none, {}, false, 0);  // Index 0 goes to the head.
    back.AddDynamicDownLoad("p3", Missing("p3"), {}, none, {}, false);           // Turns front where it stands.
    // z0 at the head moves p3 from position 1 to position 2, where the next check finds it turned
    // into a front group.
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"z0", "p5", "p3", "q5", "p7"}));
    EXPECT_FALSE(DownLoadResComponent::waitDownLoadGroup()[2]->isBackground);

    bigBack.AddBackgroundDownLoad("big", Missing("big"), {}, none, {}, false, 1500);
    bigBack.AddBackgroundDownLoad("big", Missing("big"), {}, none, {}, false, 5);  // Joins; keeps 1500.
    const auto& list = DownLoadResComponent::waitDownLoadGroup();
    const auto big = std::find_if(list.begin(), list.end(), [](const auto& g) { return g->pathName == "big"; });
    ASSERT_NE(big, list.end());
    EXPECT_EQ((*big)->sortIndex, 1500);
    // The second request adds its callback to the waiting group instead of making a second group,
    // so both will be answered by one download.
    EXPECT_EQ((*big)->actions.size(), 2u);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& g) { return g->pathName == "big"; }), 1);
    EXPECT_TRUE(DownLoadResComponent::GetPathInWatiingDown("big"));

    // A request whose files are all on disk or loaded queues nothing.
    const ResVORef here = Missing("here");
    fs::create_directories(fs::path(here->GetPersistentPath()->path).parent_path());
    // One byte is enough, since the request only asks whether the file exists; the record from
    // Missing was given no digest.
    std::ofstream(here->GetPersistentPath()->path) << "x";
    EXPECT_FALSE(back.AddDynamicDownLoad("here", here, {}, none, {}, false));
    EXPECT_FALSE(DownLoadResComponent::GetPathInWatiingDown("here"));
}

TEST_F(DownloadGroups, AMissingBundleIsFetchedWithItsMissingDependencyAndTheRequestIsIssuedAgain) {
    // The asset's text refers to an asset in the other bundle, and the manifest below names that
    // bundle as a dependency. Neither is on disk, so one request has to bring in both.
    Remote("UI/Win.thing", "win.assetbundles", {{"UI/Win.thing", "ref:Assets/ResourcesData/Tex/skin.thing"}});
    const ResVORef skin = Remote("Tex/skin.thing", "tex.assetbundles", {{"Tex/skin.thing", "skin"}});
    Manifest({{"win.assetbundles", {"tex.assetbundles"}}, {"tex.assetbundles", {}}});
    Heard progress, complete;
    // Listening starts before LoadAsset, so that no event can be missed. The event names end in
    // the asset path, not in the bundle's file name.
    progress.Listen("DYNAMIC_RES_DOWN_LOAD_PROGRESS_UI/Win.thing");
    complete.Listen("DYNAMIC_RES_DOWN_LOAD_COMPLETE_UI/Win.thing");
    AssetTest::Calls calls;
    AssetManager::LoadAsset("UI/Win.thing", calls.callback(), Engine::Value("parm"));

    float done = 0;
    std::int64_t total = 0;
    // No frame has run yet, so the path must count as downloading as soon as LoadAsset returns.
    EXPECT_TRUE(AssetManager::CheckPathNeedDown("UI/Win.thing", done, total));
    EXPECT_GT(total, 0);
    EXPECT_TRUE(DynamicDownManager::instance().lowSpeed);  // The background downloader yields meanwhile.

    ASSERT_TRUE(FramesUntil([&] { return !calls.seen.empty(); }));
    ASSERT_NE(calls.thing(0), nullptr);
    // The parameter given to LoadAsset survives the download and the second issue of the request.
    EXPECT_EQ(*calls.seen[0].second.TextIf(), "parm");
    ASSERT_NE(dynamic_cast<AssetTest::Thing*>(calls.thing(0)->target.get()), nullptr);
    EXPECT_TRUE(skin->isPersistentFile());
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(*complete.payloads[0][0].TextIf(), "UI/Win.thing");
    EXPECT_FALSE(complete.payloads[0][2].AsBool());
    EXPECT_GE(progress.size(), 1u);
    EXPECT_FALSE(DynamicDownManager::instance().lowSpeed);
    EXPECT_FALSE(AssetManager::loadAsynAB().component(LoadAsynAB::DownQueue::front).isLoading());
    // The versioned name on the CDN puts an underscore after the stem, so "win_" matches
    // win.assetbundles as it is served. One request each shows that the files were not fetched
    // again when the request was reissued.
    EXPECT_EQ(Fetches("win_"), 1u);
    EXPECT_EQ(Fetches("tex_"), 1u);
}

struct FailureCase {
    const char* name;
    // Chooses the component that downloads: -1 the front one, 5 the back one, 99999 the atlas one.
    int index;  // The request's background index.
    nlohmann::json fault;
    bool completes;  // Else the error event comes.
    // Requests the server sees for this bundle, retries included.
    std::size_t fetches;
};

TEST_F(DownloadGroups, FrontGroupsRetryOnceUnlessTimedOutAndOthersFailAtOnceAndFailuresAnswerNone) {
    // "times" limits how many answers are spoiled. With one bad body the front group's single
    // retry succeeds, which makes two fetches; with two bad bodies that retry fails as well, so it
    // is still two fetches but an error. The back and atlas groups give up after the first.
    const FailureCase cases[] = {
        {"front, one bad body", -1, {{"kind", "corrupt"}, {"times", 1}}, true, 2},
        {"front, two bad bodies", -1, {{"kind", "corrupt"}, {"times", 2}}, false, 2},
        {"back, one bad body", 5, {{"kind", "corrupt"}, {"times", 1}}, false, 1},
        {"atlas, one bad body", 99999, {{"kind", "corrupt"}, {"times", 1}}, false, 1},
        {"front, stalled", -1, {{"kind", "stall"}}, false, 3},  // The request's own retries, then no group retry.
    };
    Manifest({});
    int n = 0;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The path takes n before the increment and the file name takes it after, so the first
        // case is Case0.thing in case1.assetbundles. Each case thus has its own path, bundle and
        // event names, and the new n also serves as the request's parameter.
        const std::string path = "Case" + std::to_string(n++) + ".thing";
        const ResVORef record = Remote(path, "case" + std::to_string(n) + ".assetbundles", {{path, "x"}});
        Fault("", c.fault);
        Heard complete, error;
        complete.Listen("DYNAMIC_RES_DOWN_LOAD_COMPLETE_" + path);
        error.Listen("DYNAMIC_RES_DOWN_LOAD_ERROR_" + path);
        AssetTest::Calls calls;
        AssetManager::LoadAssetBackground(path, calls.callback(), Engine::Value(n), true, c.index);
        ASSERT_TRUE(FramesUntil([&] { return complete.size() + error.size() > 0; }));
        // Twenty more frames, so that a second event or a second callback would be counted below.
        FramesUntil([] { return false; }, 20);
        EXPECT_EQ(complete.size(), c.completes ? 1u : 0u);
        EXPECT_EQ(error.size(), c.completes ? 0u : 1u);
        // A request whose download failed for good ends too: with none and its parameter.
        ASSERT_EQ(calls.seen.size(), 1u);
        // The callback comes in both outcomes; only the asset is none after a failure.
        EXPECT_EQ(calls.seen[0].first.IsNone(), !c.completes);
        EXPECT_EQ(calls.seen[0].second.AsInt32(), n);
        EXPECT_EQ(Fetches(record->wwwFilePath()), c.fetches);
        if (!error.payloads.empty()) {
            // An error event carries its message object at position 2 and the group's type at
            // position 3.
            auto* message = dynamic_cast<AsynErrorVO*>(error.payloads[0][2].AsObject());
            ASSERT_NE(message, nullptr);
            EXPECT_NE(message->msg.find("name:" + path), std::string::npos) << message->msg;
            const Engine::Value& type = error.payloads[0][3];
            if (c.index == 99999) {
                EXPECT_EQ(type.AsInt32(), 3);  // The atlas component sends a plain integer.
            } else {
                // Front groups send the enum value 0 and back groups 1.
                EXPECT_EQ(type.AsEnum(), c.index < 0 ? 0 : 1);
            }
        }
        // The next case must meet only its own fault.
        ClearFaults();
    }
}

TEST_F(DownloadGroups, AStallingCdnAndAMissingFileStillLeaveTheThirdCdnToServeIt) {
    const ResVORef record = Remote("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    Manifest({});
    Fault("/cdn0/" + DownQueuest::UrlKey(*record), {{"kind", "stall"}});
    Fault("/cdn1/" + DownQueuest::UrlKey(*record), {{"kind", "status"}, {"status", 404}});
    // After a time-out the retry picks a CDN near the current one at random, so a run may take a few rounds of
    // failed attempts before it meets the third; the seed makes a failure replayable.
    Engine::Random::InitState(7);
    AssetTest::Calls calls;
    AssetManager::LoadAsset("A.thing", calls.callback(), {});
    // The limit is raised to 8000 frames, 160 seconds of game time, because the number of failed
    // rounds is not fixed.
    ASSERT_TRUE(FramesUntil([&] { return !calls.seen.empty(); }, 8000)) << testing::PrintToString(Paths());
    EXPECT_NE(calls.thing(0), nullptr);
    const std::vector<std::string> asked = Paths();
    ASSERT_FALSE(asked.empty());
    // Only the last request is certain; how often the first two CDNs were tried before it depends
    // on the random choice.
    EXPECT_EQ(asked.back().substr(0, 5), "/cdn2") << testing::PrintToString(asked);  // The one that serves.
}

TEST_F(DownloadGroups, ACorruptOnDemandBundleOnDiskIsDroppedAndFetchedAnew) {
    const ResVORef record = Remote("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    // Marks the record as an on-demand file, the kind this test expects to be dropped when it is
    // damaged.
    record->dynamic = true;
    Manifest({});
    const fs::path local = record->GetPersistentPath()->path;
    fs::create_directories(local.parent_path());
    std::ofstream(local, std::ios::binary) << "not a bundle";
    AssetTest::Calls calls;
    AssetManager::LoadAsset("A.thing", calls.callback(), {});
    ASSERT_TRUE(FramesUntil([&] { return !calls.seen.empty(); }));
    EXPECT_EQ(calls.thing(0), nullptr);  // The damaged file opens as nothing and is dropped.
    EXPECT_FALSE(fs::exists(local));
    // The first request found a file on disk and so started no download. Only the second, with the
    // file gone, goes to the server.
    EXPECT_EQ(Fetches("a_"), 0u);

    AssetManager::LoadAsset("A.thing", calls.callback(), {});
    ASSERT_TRUE(FramesUntil([&] { return calls.seen.size() == 2; }));
    EXPECT_NE(calls.thing(1), nullptr);
    EXPECT_EQ(Fetches("a_"), 1u);
    EXPECT_EQ(PersistentFileUtil::GetFileMD5(local), record->md5);
}

TEST_F(DownloadGroups, AStoppedRequesterIsForgottenWhileItsGroupStillCompletes) {
    Remote("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    Manifest({});
    Heard complete;
    complete.Listen("DYNAMIC_RES_DOWN_LOAD_COMPLETE_A.thing");
    AssetTest::Calls calls;
    AssetManager::LoadAsset("A.thing", calls.callback(), {});
    // Comes before any frame is stepped, so the group is already queued but its file cannot have
    // been loaded yet.
    AssetManager::StopLoadAsset("A.thing");
    ASSERT_TRUE(FramesUntil([&] { return complete.size() == 1; }));
    // Leaves time after the complete event for a callback that should not come.
    FramesUntil([] { return false; }, 20);
    EXPECT_TRUE(calls.seen.empty());
}

TEST_F(DownloadGroups, TheSoftRestartClearsGroupsWhoseTransfersDiedWithTheRoutines) {
    const ResVORef record = Remote("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    Manifest({});
    Fault("", {{"kind", "stall"}});
    AssetTest::Calls first;
    AssetManager::LoadAsset("A.thing", first.callback(), {});
    // Waits until the server has seen the request, so that a transfer is really under way when the
    // routines are stopped.
    FramesUntil([&] { return Fetches(record->wwwFilePath()) > 0; });
    LoadAsynAB& loader = AssetManager::loadAsynAB();
    ASSERT_TRUE(loader.component(LoadAsynAB::DownQueue::front).isLoading());

    // What the restart does: the root component's routines stop, then the groups are cleared.
    Engine::Routines::Clear();
    loader.ClearDownloads();
    EXPECT_FALSE(loader.component(LoadAsynAB::DownQueue::front).isLoading());
    // A group that died without finishing would otherwise keep the background downloader slowed
    // down.
    EXPECT_FALSE(DynamicDownManager::instance().lowSpeed);
    float progress = 0;
    std::int64_t total = 0;
    EXPECT_FALSE(loader.CheckResInDown("A.thing", progress, total));

    ClearFaults();
    AssetTest::Calls second;
    AssetManager::LoadAsset("A.thing", second.callback(), {});
    ASSERT_TRUE(FramesUntil([&] { return !second.seen.empty(); }));
    EXPECT_NE(second.thing(0), nullptr);
    // Loading the same path again does not revive the cleared request: its callback is never
    // called.
    EXPECT_TRUE(first.seen.empty());
}

}  // namespace
}  // namespace DownloadTest
