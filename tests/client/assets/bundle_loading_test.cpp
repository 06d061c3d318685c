/*
 * Drives the asset facade from request to release over bundle files written by the fixture. A
 * request puts the bundle's dependencies and then the bundle on a start queue, a frame opens them,
 * and a callback queue delivers the answers of one bundle a frame; an asset that is already loaded
 * is answered inside the call. Later tests cover releases, failing and refused requests, manifests
 * from three places, synchronous loads and scripts. Opens are synchronous unless a test turns that
 * off, and requests need a loaded manifest, so the usual order is bundles, manifest, request.
 */
#include <cstring>
#include "tests/client/assets/asset_fixture.h"

#include "client/assets/bundles/bundle_manifest.h"
#include "client/lua/host/lua_manager.h"
#include "engine/script/lua_vm.h"
#include "tests/support/log_capture.h"

namespace AssetTest {
namespace {

class BundleLoading : public AssetsTest {
protected:
    /// A window whose asset refers to a texture in a bundle of its own.
    void WindowOverTexture() {
        window =
            Bundle("UI/Win.thing", "win.assetbundles", {{"UI/Win.thing", "ref:Assets/ResourcesData/Tex/skin.thing"}});
        texture = Bundle("Tex/skin.thing", "tex.assetbundles", {{"Tex/skin.thing", "skin"}});
        // The manifest speaks of file names, not asset paths; the version table links the two.
        Manifest({{"win.assetbundles", {"tex.assetbundles"}}, {"tex.assetbundles", {}}});
    }
    ResVORef window, texture;
};

TEST_F(BundleLoading, DependenciesOpenBeforeTheAssetAndALoadedBundleAnswersAtOnce) {
    WindowOverTexture();
    Calls calls;
    AssetManager::LoadAsset("UI/Win.thing", calls.callback(), Engine::Value("first"));
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_EQ(AssetManager::abAdapter().startQueueLength(), 2u);  // The texture first, then the window.

    // Opens are synchronous, so this one frame opens both bundles and delivers the window.
    Frame();
    ASSERT_EQ(calls.seen.size(), 1u);
    ASSERT_NE(calls.thing(0), nullptr);
    auto* skin = dynamic_cast<Thing*>(calls.thing(0)->target.get());
    ASSERT_NE(skin, nullptr);  // The reference resolved, so the texture's bundle was open before the fetch.
    EXPECT_EQ(skin->name, "Assets/ResourcesData/Tex/skin.thing");
    EXPECT_EQ(*calls.seen[0].second.TextIf(), "first");

    AssetManager::LoadAsset("UI/Win.thing", calls.callback(), Engine::Value("again"));
    ASSERT_EQ(calls.seen.size(), 2u);  // Before LoadAsset returned.
    EXPECT_EQ(calls.seen[1].first.AsObject(), calls.seen[0].first.AsObject());
    EXPECT_EQ(AssetManager::abAdapter().callbackQueueLength(), 0u);
}

// The callback queue holds bundles, not requests: three requests for two bundles make two entries,
// and a bundle's turn answers everything waiting on it. So the parameters come as 1 and 3, then 2.
TEST_F(BundleLoading, OneBundlesCallbacksAFrameInRequestOrder) {
    Bundle("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    Bundle("B.thing", "b.assetbundles", {{"B.thing", "b"}});
    // Neither bundle has dependencies, but a manifest must be loaded all the same or the requests
    // are refused.
    Manifest({});
    Calls calls;
    AssetManager::LoadAsset("A.thing", calls.callback(), Engine::Value(1));
    AssetManager::LoadAsset("B.thing", calls.callback(), Engine::Value(2));
    AssetManager::LoadAsset("A.thing", calls.callback(), Engine::Value(3));
    EXPECT_EQ(AssetManager::abAdapter().callbackQueueLength(), 2u);

    Frame();
    ASSERT_EQ(calls.seen.size(), 2u);  // Both requests of A, in order; B waits.
    EXPECT_EQ(calls.seen[0].second.AsInt32(), 1);
    EXPECT_EQ(calls.seen[1].second.AsInt32(), 3);
    Frame();
    ASSERT_EQ(calls.seen.size(), 3u);
    EXPECT_EQ(calls.seen[2].second.AsInt32(), 2);
}

// An update that removed the front entry after the callbacks without looking would take B here,
// and B's request would go unanswered.
TEST_F(BundleLoading, ACallbackThatChangesTheQueueLeavesTheNextBundleInIt) {
    Bundle("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    Bundle("B.thing", "b.assetbundles", {{"B.thing", "b"}});
    Manifest({});
    Calls calls;
    // A's callback takes A off the queue itself, so B is at the front when the update goes on.
    AssetManager::LoadAsset(
        "A.thing", AssetCallback([](Engine::Value, Engine::Value) { AssetManager::StopLoadAsset("A.thing"); }), {});
    AssetManager::LoadAsset("B.thing", calls.callback(), {});
    Frame();
    EXPECT_TRUE(calls.seen.empty());
    Frame();
    EXPECT_EQ(calls.seen.size(), 1u);  // B was not dropped with A.
}

// Fills the queue through the adapter itself, without requests. 1500 less 999 leaves 501, which
// fit in the second update.
TEST_F(BundleLoading, TheStartQueueOpensAtMost999BundlesAFrame) {
    ABAdapter& adapter = AssetManager::abAdapter();
    for (int i = 0; i < 1500; ++i) {
        const ResVORef record = versions->Add("B" + std::to_string(i), "b" + std::to_string(i) + ".assetbundles");
        adapter.AddAB(record, Engine::MakeRef<ABAsset>(record->name, true, nullptr, record));
        adapter.AddReadyStartAb(record);
        // If repeats counted, 3000 entries would leave 2001 after the first update, not 501.
        adapter.AddReadyStartAb(record);  // Once only.
    }
    LogCapture quiet;  // None of the files exists.
    adapter.Update();
    EXPECT_EQ(adapter.startQueueLength(), 501u);
    adapter.Update();
    EXPECT_EQ(adapter.startQueueLength(), 0u);
    EXPECT_EQ(adapter.GetLoadingCount(), 0);  // Failed opens count as finished.
}

TEST_F(BundleLoading, AsynchronousOpensDeliverOnALaterFrame) {
    WindowOverTexture();
    AssetManager::SetIsSyncLoadAB(false);
    Calls calls;
    AssetManager::LoadAsset("UI/Win.thing", calls.callback(), {});
    int frames = 0;
    // At most 500 frames, with a millisecond between them for the background open to get on, so a
    // load that never ends fails the check below instead of hanging.
    while (calls.seen.empty() && frames < 500) {
        Frame();
        ++frames;
        if (calls.seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_GE(frames, 3);  // One start a frame, and delivery after the poll that saw the open finished.
    ASSERT_NE(calls.thing(0), nullptr);
    EXPECT_NE(calls.thing(0)->target, nullptr);
}

// Releasing a bundle that is still opening takes it off the callback queue but keeps its node and
// its waiting request. A later request for the path puts it back, and both are answered then.
TEST_F(BundleLoading, AReleaseDuringAnAsynchronousOpenWaitsForANewRequest) {
    const ResVORef a = Bundle("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    Manifest({});
    AssetManager::SetIsSyncLoadAB(false);
    Calls calls;
    AssetManager::LoadAsset("A.thing", calls.callback(), Engine::Value(1));
    Frame();  // The open starts.
    AssetManager::DestroyAsset("A.thing");
    ASSERT_TRUE(AssetManager::HasAB(a));  // Still opening: kept, off the callback queue.
    // About 40 milliseconds in all give the open time to finish, so a state of Loading afterwards
    // comes from not being polled, not from a slow disk.
    for (int i = 0; i < 20; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_EQ(AssetManager::GetAB(a)->abState, ABAsset::ABState::Loading);  // Nothing polled it.

    AssetManager::LoadAsset("A.thing", calls.callback(), Engine::Value(2));  // Revives it.
    for (int i = 0; i < 5 && calls.seen.size() < 2; ++i) Frame();
    ASSERT_EQ(calls.seen.size(), 2u);  // The old request and the new one.
    EXPECT_EQ(calls.seen[0].second.AsInt32(), 1);
    EXPECT_NE(calls.thing(1), nullptr);
}

// When a window goes, its texture goes too unless the texture was requested by itself; releasing
// the texture by name takes the window along.
TEST_F(BundleLoading, ReleasesCountUseAndTakeDependentsAndIdleDependenciesAlong) {
    WindowOverTexture();
    Calls calls;
    AssetManager::LoadAsset("UI/Win.thing", calls.callback(), {});
    AssetManager::LoadAsset("Tex/skin.thing", calls.callback(), {});  // The texture's own hold.
    Frame();
    // Two bundles have answers due, and one is delivered a frame.
    Frame();
    ASSERT_EQ(calls.seen.size(), 2u);
    ASSERT_TRUE(AssetManager::HasAB(window) && AssetManager::HasAB(texture));
    // Held here so that isUnloaded can still be asked once the manager has let the bundle go.
    const Engine::Ref<Engine::AssetBundle> windowBundle = AssetManager::GetAB(window)->assetbundle();

    // The window goes; its texture stays for its own request.
    AssetManager::DestroyAsset("UI/Win.thing");
    EXPECT_FALSE(AssetManager::HasAB(window));
    EXPECT_TRUE(windowBundle->isUnloaded());
    EXPECT_TRUE(AssetManager::HasAB(texture));
    EXPECT_EQ(AssetManager::_destroyCount, 1);
    AssetManager::DestroyAsset("");
    EXPECT_EQ(AssetManager::_destroyCount, 1);

    // Releasing a dependency takes its dependents with it.
    AssetManager::LoadAsset("UI/Win.thing", calls.callback(), {});
    Frame();
    ASSERT_EQ(calls.seen.size(), 3u);
    ASSERT_TRUE(AssetManager::HasAB(window));
    AssetManager::DestroyAsset("Tex/skin.thing");
    EXPECT_FALSE(AssetManager::HasAB(texture));
    EXPECT_FALSE(AssetManager::HasAB(window));

    // Without a hold of its own, the dependency goes with its last dependent.
    AssetManager::LoadAsset("UI/Win.thing", calls.callback(), {});
    Frame();
    ASSERT_TRUE(AssetManager::HasAB(texture));
    AssetManager::DestroyAsset("UI/Win.thing");
    EXPECT_FALSE(AssetManager::HasAB(texture));
    // Checks the engine's own list too, so a bundle dropped from the manager but left open would
    // show.
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

// The folder "UI/Common_A" is one bundle with three entries. Each fetched name that is not a text
// is cached and holds the bundle, and the last such name to be released takes the bundle with it;
// note.txt is never released and does not keep it.
TEST_F(BundleLoading, AFetchNameKeepsTheBundleUntilReleasedAndTextsHoldNothing) {
    const ResVORef atlas = Bundle(
        "UI/Common_A", "common.assetbundles",
        {{"UI/Common_A/ok.thing", "ok"}, {"UI/Common_A/cancel.thing", "cancel"}, {"UI/Common_A/note.txt", "text"}});
    Manifest({});
    Calls calls;
    AssetManager::LoadAsset("UI/Common_A/note.txt", calls.callback(), {});
    Frame();
    ASSERT_EQ(calls.seen.size(), 1u);
    const Engine::Ref<ABAsset> node = AssetManager::GetAB(atlas);
    EXPECT_EQ(node->cachedCount(), 0u);  // Text assets are not cached.

    // Comes back at once, without a callback or a frame, because the bundle is open.
    EXPECT_FALSE(AssetManager::GetAssetsByPath("UI/Common_A/ok.thing").IsNone());
    EXPECT_FALSE(AssetManager::GetAssetsByPath("UI/Common_A/cancel.thing").IsNone());
    EXPECT_EQ(node->cachedCount(), 2u);
    AssetManager::DestroyAsset("UI/Common_A/ok.thing");
    EXPECT_TRUE(AssetManager::HasAB(atlas));  // One name still cached.
    AssetManager::DestroyAsset("UI/Common_A/cancel.thing");
    EXPECT_FALSE(AssetManager::HasAB(atlas));
}

TEST_F(BundleLoading, ABundleThatFailsDeliversNullsAndIsTriedAgain) {
    const ResVORef broken = Bundle("Broken.thing", "broken.assetbundles", {{"Broken.thing", "x"}});
    Manifest({});
    const fs::path file = root / "package" / "ABAsset" / "broken.assetbundles";
    // Damaged after the record exists, so the lookup works and it is the open that fails.
    Engine::Files::Replace(file, std::string_view("not a bundle"));
    Calls calls;
    AssetManager::LoadAsset("Broken.thing", calls.callback(), Engine::Value("p"));
    AssetManager::LoadAsset("Broken.thing", calls.callback(), Engine::Value("q"));
    Frame();
    ASSERT_EQ(calls.seen.size(), 2u);
    EXPECT_TRUE(calls.seen[0].first.IsNone());
    EXPECT_TRUE(calls.seen[1].first.IsNone());
    EXPECT_FALSE(AssetManager::HasAB(broken));  // Not kept as loaded.

    Bundle("Broken.thing", "broken.assetbundles", {{"Broken.thing", "x"}});
    // Bundle has just put a new record in the table; putting the first one back makes the retry
    // use the very record that failed.
    versions->bundles["Broken.thing"] = broken;
    AssetManager::LoadAsset("Broken.thing", calls.callback(), {});
    Frame();
    ASSERT_EQ(calls.seen.size(), 3u);
    EXPECT_NE(calls.thing(2), nullptr);
}

TEST_F(BundleLoading, RefusedRequestsAnswerNoneOnTheNextUpdateWithTheirReason) {
    Bundle("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    Calls calls;
    LogCapture log;
    AssetManager::LoadAsset("A.thing", calls.callback(), Engine::Value(1));  // No manifest yet.
    AssetManager::LoadSpritesAsset("A.thing", calls.callback(), Engine::Value(2));
    // A synchronous call has no callback to wait for, so its none comes back directly.
    EXPECT_TRUE(AssetManager::LoadAssetSync("A.thing", false).IsNone());
    EXPECT_TRUE(calls.seen.empty()) << "never inside the call";
    Frame();
    ASSERT_EQ(calls.seen.size(), 2u);
    Manifest({});
    AssetManager::LoadAssetBackground("Nowhere.thing", calls.callback(), Engine::Value(3), false, 5);  // No record.
    AssetManager::LoadAsset("", calls.callback(), Engine::Value(4));
    // More frames than the answers need, so that a second answer to a request would be counted.
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(calls.seen.size(), 4u) << "each exactly once";
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(calls.seen[i].first.IsNone());
        EXPECT_EQ(calls.seen[i].second.AsInt32(), std::int32_t(i + 1));
    }
    // LoadAsset, LoadSpritesAsset and LoadAssetSync each reported it once.
    EXPECT_EQ(log.Count("AB配置文件Manifest还没加载！  A.thing"), 3u);
    EXPECT_EQ(log.Count("Nowhere.thing  == 找不到对应ab资源"), 1u);

    // A batch with an unknown path (listed twice) finishes once, after every answer.
    std::vector<Engine::Value> batch;
    // Counts finished batches; each must add exactly one, whatever the number of paths.
    int done = 0;
    AssetManager::LoadAssets(
        {"Nowhere.thing", "A.thing", "Nowhere.thing"}, Engine::Delegate<void(Engine::Value)>([&](Engine::Value parm) {
            EXPECT_EQ(parm.AsInt32(), 7);
            ++done;
        }),
        AssetCallback([&](Engine::Value asset, Engine::Value) { batch.push_back(asset); }), Engine::Value(7));
    for (int i = 0; i < 3; ++i) Frame();
    // The path listed twice is answered twice, so three paths give three answers.
    EXPECT_EQ(batch.size(), 3u);
    EXPECT_EQ(done, 1);
    // Even with nothing to load, the end is not reported inside the call but by the next frame.
    AssetManager::LoadAssets({}, Engine::Delegate<void(Engine::Value)>([&](Engine::Value) { ++done; }), nullptr, {});
    EXPECT_EQ(done, 1);
    Frame();
    EXPECT_EQ(done, 2) << "an empty batch is done at once";
}

// The callback changes its own bundle's state while that bundle is delivering: it releases the
// path and asks for it again. The new request must not be lost, nor counted as loading for ever.
TEST_F(BundleLoading, ACallbackThatReleasesAndReloadsItsPathIsAnsweredAgain) {
    Bundle("A.thing", "a.assetbundles", {{"A.thing", "a"}});
    Manifest({});
    Calls calls;
    AssetManager::LoadAsset("A.thing", AssetCallback([&calls](Engine::Value, Engine::Value) {
                                AssetManager::DestroyAsset("A.thing");
                                AssetManager::LoadAsset("A.thing", calls.callback(), Engine::Value("again"));
                            }),
                            {});
    for (int i = 0; i < 3 && calls.seen.empty(); ++i) Frame();
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_NE(calls.thing(0), nullptr);
    EXPECT_EQ(AssetManager::GetAssetBundleLoadingCount(), 0) << "a restart would wait for it";

    // Released before its bundle opened: the waiting request ends with none.
    AssetManager::DestroyAsset("A.thing");
    AssetManager::LoadAsset("A.thing", calls.callback(), Engine::Value("released"));
    // No frame has run since the request, so it is still waiting. It is answered with none on the
    // next one and keeps its parameter.
    AssetManager::DestroyAll();
    Frame();
    ASSERT_EQ(calls.seen.size(), 2u);
    EXPECT_TRUE(calls.seen[1].first.IsNone());
    EXPECT_EQ(*calls.seen[1].second.TextIf(), "released");
}

TEST_F(BundleLoading, AManifestThatDoesNotLoadIsReportedNotSilent) {
    Manifest({}, false);
    Engine::Files::Replace(root / "package" / "ABAsset" / "ABAsset", std::string_view("damaged"));
    LogCapture log;
    std::vector<Engine::Value> answers;
    AssetManager::LoadAllManifest(
        Engine::Delegate<void(Engine::Value)>([&](Engine::Value manifest) { answers.push_back(manifest); }));
    ASSERT_EQ(answers.size(), 1u) << "the request ends";
    EXPECT_TRUE(answers[0].IsNone());
    EXPECT_EQ(AssetManager::GetManifest(), nullptr);
    EXPECT_EQ(log.Count("加载ABAsset 失败"), 1u);
}

TEST_F(BundleLoading, ThePersistentManifestWinsAndAPackLocationIsOpenedAtItsOffset) {
    Manifest({{"install.assetbundles", {}}}, false);
    // The pack file: some bytes, then the manifest bundle.
    const Engine::Bytes bundle = Engine::Files::ReadBytes(root / "package" / "ABAsset" / "ABAsset");
    // A hundred filler bytes come before the bundle, so the file reads as a bundle from offset
    // 100, the value the library's location gives.
    Engine::Bytes pack(100 + bundle.size(), 7);
    std::memcpy(pack.data() + 100, bundle.data(), bundle.size());
    Engine::Files::Replace(root / "pack.bin", pack);
    // With the install copy gone, the pack is the one place left that has the manifest.
    fs::remove(root / "package" / "ABAsset" / "ABAsset");

    struct Library final : AssetPackLibrary {
        std::string file;
        struct Request final : AssetPackLibrary::Request {
            std::string file;
            // Done from the start, which lets Init finish and report inside the call.
            bool isDone() const override { return true; }
            std::optional<Location> GetAssetLocation(const std::string& name) const override {
                // Names other than the manifest's have no place in the pack, which is why
                // assetPackRes is false for "ABAsset/other".
                if (name != "ABAsset/ABAsset") return std::nullopt;
                return Location{file, 100};
            }
        };
        std::unique_ptr<AssetPackLibrary::Request> RetrieveAssetPack(const std::string&) override {
            auto request = std::make_unique<Request>();
            request->file = file;
            return request;
        }
    };
    auto library = std::make_shared<Library>();
    library->file = (root / "pack.bin").string();
    AssetPackManager::SetLibrary(library);
    int initialised = 0;
    AssetPackManager::Init(Engine::Delegate<void()>([&] { ++initialised; }));
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(AssetPackManager::openState());
    EXPECT_FALSE(AssetPackManager::GetAssetPath("ABAsset/other")->assetPackRes());

    AssetManager::LoadAllManifest(nullptr);
    ASSERT_NE(AssetManager::GetManifest(), nullptr);
    EXPECT_EQ(AssetManager::GetManifest()->GetAllAssetBundles(), std::vector<std::string>{"install.assetbundles"});

    // A persistent copy is preferred.
    Engine::BundleWriter writer;
    writer.Add("assetbundlemanifest.manifest", std::string_view(R"({"bundles":{"persistent.assetbundles":[]}})"));
    fs::create_directories(PersistentFileUtil::GetPersistentFilePath("ABAsset/0"));
    writer.Write(PersistentFileUtil::GetPersistentFilePath("ABAsset/0/ABAsset"));
    // The pack still offers its copy, so reading the persistent one here shows which comes first.
    AssetManager::LoadAllManifest(nullptr);
    EXPECT_EQ(AssetManager::GetManifest()->GetAllAssetBundles(), std::vector<std::string>{"persistent.assetbundles"});
}

// The "bundles" inside "tool" must not be taken for the table at the top level. Names come back
// sorted, so a.assetbundles comes before z.assetbundles although z is written first.
TEST(BundleManifestText, ReadsTheTableAndRefusesOtherShapes) {
    const Engine::Ref<BundleManifest> manifest = BundleManifest::Parse(
        R"({"tool":{"bundles":[1]},"bundles":{"z.assetbundles":["a.assetbundles"],"a.assetbundles":[]}})");
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"a.assetbundles", "z.assetbundles"}));
    EXPECT_EQ(manifest->GetAllDependencies("z.assetbundles"), std::vector<std::string>{"a.assetbundles"});
    EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());
    // Other shapes throw instead of giving an empty manifest: no table, a list where an object
    // belongs, entries that are not strings, and in the last case a closing brace too few.
    const char* wrong[] = {"",
                           "[]",
                           "{}",
                           R"({"bundles":[]})",
                           R"({"bundles":{"a":{}}})",
                           R"({"bundles":{"a":[1]}})",
                           R"({"bundles":{"a":[[]]}})",
                           R"({"bundles":{"a":["b"]})"};
    for (const char* text : wrong) EXPECT_THROW(BundleManifest::Parse(text), Engine::Error) << text;
}

TEST_F(BundleLoading, TheMakersOwnEditionKeepsAssetPacksOff) {
    for (const std::string& identifier : {std::string("local.game"), std::string(LuaManager::makersPackageId)}) {
        SCOPED_TRACE(identifier);
        Engine::Application::Configure({.data = root / "data", .package = root / "package", .identifier = identifier});
        // Init runs twice without a reset between, so the second run has to turn off what the
        // first turned on.
        AssetPackManager::Init(Engine::Delegate<void()>([] {}));
        EXPECT_EQ(AssetPackManager::openState(), identifier != LuaManager::makersPackageId);
    }
}

TEST_F(BundleLoading, SynchronousLoadsOpenDependenciesAndStopAtAMissingOne) {
    WindowOverTexture();
    // The call opens both bundles and returns the asset without any frame.
    const Engine::Value asset = AssetManager::LoadAssetSync("UI/Win.thing", false);
    ASSERT_FALSE(asset.IsNone());
    EXPECT_NE(dynamic_cast<Thing*>(asset.AsObject())->target, nullptr);
    EXPECT_TRUE(AssetManager::HasAB(window) && AssetManager::HasAB(texture));
    EXPECT_EQ(AssetManager::GetAB(texture)->abState, ABAsset::ABState::LoadOk);
    // Clears the texture too, so finding it below means it was opened again.
    AssetManager::DestroyAll();

    const ResVORef menu = Bundle("UI/Menu.thing", "menu.assetbundles", {{"UI/Menu.thing", "m"}});
    versions->Add("Gone.thing", "gone.assetbundles");  // Never written.
    // The order of the list matters: the texture comes before the bundle that is not on disk, so
    // it is already open when the load stops.
    Manifest({{"menu.assetbundles", {"tex.assetbundles", "gone.assetbundles"}}});
    LogCapture log;
    EXPECT_TRUE(AssetManager::LoadAssetSync("UI/Menu.thing", false).IsNone());
    EXPECT_TRUE(AssetManager::HasAB(menu));
    EXPECT_TRUE(AssetManager::HasAB(texture));  // Opened before the missing one.
    EXPECT_EQ(log.Count("资源存在问题，请检查之前的日志: pathName:UI/Menu.thing"), 1u);
}

TEST_F(BundleLoading, ScriptsLoadAndReleaseThroughTheFacade) {
    const ResVORef doc = Bundle("Doc.txt", "doc.assetbundles", {{"Doc.txt", "hello"}});
    Manifest({});
    Engine::LuaVM vm;
    // The table got is a global because the callback fills it on a later frame and the next
    // DoString reads it; a local would be out of that chunk's reach.
    vm.DoString(R"(
        local AssetManager = Client.GameFrameWork.AssetManager
        got = {}
        AssetManager.LoadAsset("Doc.txt", function(asset, parm) got[#got + 1] = asset.text .. " " .. parm end, "lua")
    )");
    Frame();
    EXPECT_EQ(vm.DoString("return got[1]").at(0).AsText(), "hello lua");
    EXPECT_TRUE(AssetManager::HasAB(doc));
    vm.DoString(R"(Client.GameFrameWork.AssetManager.DestroyAsset("Doc.txt"))");
    EXPECT_FALSE(AssetManager::HasAB(doc));
}

TEST_F(BundleLoading, ScriptsOpenABundleFileInTheBackgroundAndLearnWhereFrom) {
    Bundle("Doc.txt", "doc.assetbundles", {{"Doc.txt", "hello"}});
    const std::string path = (root / "package" / "ABAsset" / "doc.assetbundles").string();
    Engine::LuaVM vm;
    // The long brackets keep Lua from reading escapes in the path. Both results are globals, so
    // that the second chunk can check them after the open has finished.
    vm.DoString("request, loadPath = Client.GameFrameWork.AssetManager.AssetBundle_LoadFromFileAsync([[" + path +
                "]])");
    // Finishes the background open here, with no frame.
    Engine::AsyncOperation::Flush();
    const std::vector<Engine::Value> results =
        vm.DoString("return request.isDone, request.progress, request.assetBundle:Contains('Doc.txt'), loadPath");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].AsBool());
    EXPECT_EQ(results[1].AsDouble(), 1.0);
    EXPECT_TRUE(results[2].AsBool());
    EXPECT_EQ(results[3].AsText(), path) << "outside asset packs the opened path is checked after a failure";
}

}  // namespace
}  // namespace AssetTest
