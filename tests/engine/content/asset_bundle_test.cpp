/*
 * Covers asset bundles and built-in resources: asynchronous loading, caching, unloading,
 * references between assets, and the sweep of unused ones. Open packs path and text pairs into a
 * bundle in memory, and the importer for a path's extension turns the text into an asset when it
 * is fetched. Asynchronous operations complete during AsyncOperation::Update, which the tests call
 * in place of a frame. Open bundles are process-wide state, so the fixture unloads them after each
 * test.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "tests/engine/content/content_fixtures.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::TempFolder;

/// An asset that names others, one path a line, resolved when it is made.
struct ReferenceList final : Object {
    std::vector<std::string> paths;
    // Runs parallel to the paths. A path that resolves to nothing leaves a null entry, so the
    // indexes still match.
    std::vector<Ref<Object>> targets;

protected:
    // Lets go of the targets as soon as the list is destroyed, even if someone still holds a Ref
    // to the list itself.
    void OnDestroyed() override { targets.clear(); }
};

class ContentAssets : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterContentImporters();
        // This importer asks the resolver for other assets while its own asset is being made, so
        // one load can set off further loads.
        ContentImporters::RegisterOnMainThread(".refs", [](const AssetSource& source) {
            Ref<ReferenceList> list = MakeRef<ReferenceList>();
            std::string_view text = AsText(source.bytes);
            while (!text.empty()) {
                // Without a newline, find gives npos, the largest value, and min cuts it to the
                // length of the text. For "a\nbc" the first pass takes "a" and removes two
                // characters; the second takes "bc" and min(3, 2) removes the rest. A newline at
                // the very end adds no empty path.
                const std::size_t end = std::min(text.find('\n'), text.size());
                list->paths.emplace_back(text.substr(0, end));
                list->targets.push_back(AssetResolver::Resolve(list->paths.back()));
                text.remove_prefix(std::min(end + 1, text.size()));
            }
            return Ref<Object>(list);
        });
    }
    void TearDown() override {
        // Pending operations are settled first, while the bundles they may refer to are still
        // open.
        AsyncOperation::Flush();
        AssetBundle::UnloadAllAssetBundles(true);
    }

    Ref<AssetBundle> Open(std::initializer_list<std::pair<const char*, const char*>> entries) {
        BundleWriter writer;
        for (const auto& [path, text] : entries) writer.Add(path, text);
        return AssetBundle::LoadFromMemory(writer.Finish());
    }

    // Runs frames until the operation is done; returns how many it took.
    static int FramesUntilDone(AsyncOperation& operation) {
        // The limit keeps a stuck operation from hanging the run; at one millisecond or more a
        // round it gives up after at least ten seconds. Callers that depend on completion must
        // still check isDone. An operation that is already done takes 0 frames.
        int frames = 0;
        while (!operation.isDone() && frames < 10000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            AsyncOperation::Update();
            ++frames;
        }
        return frames;
    }

    static std::string TextOf(const Ref<Object>& asset) {
        const auto* text = dynamic_cast<const TextAsset*>(asset.get());
        return text ? std::string(text->text()) : "<none>";
    }

    TempFolder folder;
};

TEST_F(ContentAssets, AnAsynchronousOpenReportsProgressAndCompletesOnALaterUpdate) {
    BundleWriter writer;
    writer.Add("Assets/a.txt", "a");
    writer.Write(folder / "a.bundle");

    const Ref<AssetBundleCreateRequest> request = AssetBundle::LoadFromFileAsync(folder / "a.bundle");
    std::vector<float> heard;
    // The handler must run exactly once, and by then the progress must already read 1.
    request->OnCompleted([&](AsyncOperation& done) { heard.push_back(done.progress()); });
    EXPECT_FALSE(request->isDone());
    EXPECT_GE(request->progress(), 0.0f);
    EXPECT_LT(request->progress(), 1.0f);
    EXPECT_FALSE(request->assetBundle());
    // The bundle is not listed as loaded until the request completes, even if its file has been
    // read by then.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // The worker is long done, the frame is not.
    EXPECT_FALSE(request->isDone());
    EXPECT_LT(request->progress(), 1.0f);
    EXPECT_GE(FramesUntilDone(*request), 1);
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_THAT(heard, ElementsAre(1.0f));
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(TextOf(request->assetBundle()->LoadAsset("a")), "a");
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector{request->assetBundle()});

    // A handler added once done runs at the next frame; a missing file completes with no bundle.
    int late = 0;
    request->OnCompleted([&](AsyncOperation&) { ++late; });
    EXPECT_EQ(late, 0);
    AsyncOperation::Update();
    EXPECT_EQ(late, 1);

    // Capturing starts before the request, so the error is caught whenever it is logged. A missing
    // file is reported in the log and by an empty result, not by an exception.
    const LogCapture log;
    const Ref<AssetBundleCreateRequest> missing = AssetBundle::LoadFromFileAsync(folder / "missing.bundle");
    FramesUntilDone(*missing);
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->assetBundle());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("missing.bundle"));
}

TEST_F(ContentAssets, AsynchronousLoadsFillTheSameCacheAsSynchronousOnes) {
    const Ref<AssetBundle> bundle = Open({{"x/one.txt", "1"}, {"x/two.json", "2"}, {"x/three.bytes", "3"}});
    // Loaded ahead of the asynchronous requests, so that the list of all assets must hand back
    // this same object and not a second copy.
    const Ref<Object> two = bundle->LoadAsset("two");
    const Ref<AssetBundleRequest> one = bundle->LoadAssetAsync("one.txt");
    const Ref<AssetBundleRequest> all = bundle->LoadAllAssetsAsync();
    const Ref<AssetBundleRequest> none = bundle->LoadAssetAsync("four");
    EXPECT_FALSE(one->isDone());
    FramesUntilDone(*all);
    FramesUntilDone(*one);
    FramesUntilDone(*none);

    EXPECT_EQ(TextOf(one->asset()), "1");
    EXPECT_EQ(one->asset(), bundle->LoadAsset("x/one.txt"));
    ASSERT_EQ(all->allAssets().size(), 3u);
    // The assets come out as one, three, two. That is the order of their paths, not the order in
    // which they were added.
    EXPECT_EQ(all->allAssets()[0], one->asset());
    EXPECT_EQ(all->allAssets()[1], bundle->LoadAsset("three"));
    EXPECT_EQ(all->allAssets()[2], two);
    EXPECT_FALSE(none->asset());

    // A bundle unloaded before the load completes gives nothing.
    const Ref<AssetBundleRequest> late = bundle->LoadAssetAsync("one");
    bundle->Unload(false);
    FramesUntilDone(*late);
    EXPECT_FALSE(late->asset());
}

TEST_F(ContentAssets, UnloadingKeepsOrDestroysWhatWasLoaded) {
    const Ref<AssetBundle> keeping = Open({{"k/kept.txt", "kept"}});
    const Ref<AssetBundle> destroying = Open({{"d/gone.txt", "gone"}});
    const Ref<Object> kept = keeping->LoadAsset("kept");
    // A Handle does not keep its object alive. The Ref returned by LoadAsset ends with this
    // statement, so only the bundle's cache holds the asset from here on.
    const Handle<Object> gone = destroying->LoadAsset("gone").get();
    const Handle<AssetBundle> keepingHandle = keeping.get();

    keeping->Unload(false);
    destroying->Unload(true);
    EXPECT_FALSE(kept->destroyed());
    EXPECT_EQ(TextOf(kept), "kept");
    EXPECT_FALSE(gone);
    // Unloading destroys the bundle object itself, so handles to it read null. The Ref still keeps
    // its memory, which is why the calls below can be made at all: loading throws, while Contains
    // just says no.
    EXPECT_FALSE(keepingHandle);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_THROW(keeping->LoadAsset("kept"), Error);
    EXPECT_FALSE(keeping->Contains("kept"));
    keeping->Unload(true);  // Does nothing the second time.
    EXPECT_FALSE(kept->destroyed());

    // Everything at once.
    const Ref<AssetBundle> first = Open({{"f/1.txt", "1"}});
    const Ref<AssetBundle> second = Open({{"s/2.txt", "2"}});
    const Ref<Object> one = first->LoadAsset("1");
    const Ref<Object> two = second->LoadAsset("2");
    AssetBundle::UnloadAllAssetBundles(true);
    EXPECT_TRUE(one->destroyed() && two->destroyed());
    EXPECT_TRUE(first->isUnloaded() && second->isUnloaded());
}

TEST_F(ContentAssets, ReferencesIntoOtherBundlesResolveWhenTheAssetIsFetched) {
    // The list and its targets in three bundles, opened in every order; the list opens first in one of them.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (const std::vector<int>& order : orders) {
        // Indexed by content, not by opening order: 0 is the list, 1 the hero, 2 the icon.
        std::vector<Ref<AssetBundle>> bundles(3);
        for (const int which : order) {
            // The three lines cover a full path, a bare file name that lives in another folder,
            // and a path that no bundle has.
            if (which == 0) bundles[0] = Open({{"Assets/UI/Main.refs", "Assets/Hero/hero.txt\nicon.txt\nnowhere"}});
            if (which == 1) bundles[1] = Open({{"Assets/Hero/hero.txt", "hero"}});
            if (which == 2) bundles[2] = Open({{"Assets/Icons/icon.txt", "icon"}});
        }
        // The fetch comes after all three bundles are open, so every opening order must give the
        // same targets.
        const auto list = bundles[0]->LoadAsset<ReferenceList>("Main");
        ASSERT_TRUE(list);
        ASSERT_EQ(list->targets.size(), 3u);
        EXPECT_EQ(list->targets[0], bundles[1]->LoadAsset("hero"));
        EXPECT_EQ(list->targets[1], bundles[2]->LoadAsset("icon"));
        EXPECT_FALSE(list->targets[2]);
        AssetBundle::UnloadAllAssetBundles(true);
    }

    // Nothing is resolved at open: a target opened after its referrer's bundle but before the fetch is found.
    const Ref<AssetBundle> lists = Open({{"a/late.refs", "late.txt"}});
    // No open bundle has the file yet, so this gives null. The miss must not be remembered, since
    // the same path is found once the bundles below are open.
    EXPECT_FALSE(AssetResolver::Resolve("late.txt"));
    const Ref<AssetBundle> firstTargets = Open({{"b/late.txt", "first"}});
    const Ref<AssetBundle> secondTargets = Open({{"c/late.txt", "second"}});
    const auto late = lists->LoadAsset<ReferenceList>("late");
    ASSERT_TRUE(late);
    EXPECT_EQ(TextOf(late->targets[0]), "first");  // The first bundle opened wins.
    // Where Resolve gives null for an unknown path, Require throws.
    EXPECT_THROW(AssetResolver::Require("absent.txt", "a/late.refs"), Error);
}

TEST_F(ContentAssets, BuiltInResourcesAreFoundByPathAndNameAndResolved) {
    const Ref<TextAsset> permanent = MakeRef<TextAsset>("Default", ToBytes("default"));
    Resources::Register("Materials/Default.mat", permanent);
    int made = 0;
    // Registers a function in place of an object. It runs on the first Load and its result is
    // kept, so two loads under different spellings make one object.
    Resources::Register("UI/Loading.prefab", AssetMaker([&made] {
                            ++made;
                            return Ref<Object>(MakeRef<TextAsset>("Loading", ToBytes("loading")));
                        }));

    EXPECT_EQ(Resources::Load("Materials/Default.mat"), permanent);
    EXPECT_EQ(Resources::Load("Materials/Default"), permanent);
    // Load takes the path with or without its extension, but GetBuiltin wants the file name with
    // the extension, so plain "Default" finds nothing.
    EXPECT_EQ(Resources::GetBuiltin("Default.mat"), permanent);
    EXPECT_FALSE(Resources::GetBuiltin("Default"));
    EXPECT_FALSE(Resources::Load("Materials/Missing"));
    // The entry exists but is a TextAsset, so asking for another type gives null.
    EXPECT_FALSE(Resources::Load<ReferenceList>("Materials/Default"));
    EXPECT_EQ(AssetResolver::Resolve("Default.mat"), permanent);

    const Ref<Object> loading = Resources::Load("UI/Loading");
    EXPECT_EQ(Resources::Load("UI/Loading.prefab"), loading);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(TextOf(loading), "loading");

    // Open bundles come before the built-ins.
    const Ref<AssetBundle> bundle = Open({{"m/Default.mat.txt", "x"}, {"Materials/Default.mat", "from a bundle"}});
    // Registered after the bundle was opened and still used, because an entry is imported when it
    // is fetched and not when its bundle opens.
    ContentImporters::RegisterOnMainThread(
        ".mat", [](const AssetSource& source) { return Ref<Object>(MakeRef<TextAsset>("mat", source.bytes)); });
    // The bundle also holds "m/Default.mat.txt", whose name without extension is "Default.mat".
    // The entry with the exact path must win over it.
    EXPECT_EQ(TextOf(AssetResolver::Resolve("Materials/Default.mat")), "from a bundle");
}

TEST_F(ContentAssets, TheSweepDestroysAssetsThatOnlyTheCachesHold) {
    const Ref<AssetBundle> bundle = Open({{"a/held.txt", "held"},
                                          {"a/dropped.txt", "dropped"},
                                          {"a/list.refs", "a/target.txt"},
                                          {"a/target.txt", "target"}});
    const Ref<AssetBundle> unloaded = Open({{"u/kept.txt", "kept"}, {"u/orphan.txt", "orphan"}});
    const Ref<Object> held = bundle->LoadAsset("held");
    // Handles do not count as holders, so only the cache keeps this asset, and the sweep may take
    // it. The assets held through a Ref must survive.
    const Handle<Object> dropped = bundle->LoadAsset("dropped").get();
    const Handle<Object> list = bundle->LoadAsset("list").get();
    const Handle<Object> target = bundle->LoadAsset("target").get();  // Held by the list too.
    const Ref<Object> kept = unloaded->LoadAsset("kept");
    const Handle<Object> orphan = unloaded->LoadAsset("orphan").get();
    unloaded->Unload(false);
    // Unload(false) leaves both loaded assets alive without a bundle, and Resources counts them
    // from then on.
    EXPECT_EQ(Resources::keptCount(), 2u);
    Resources::Register("made.txt", AssetMaker([] { return Ref<Object>(MakeRef<TextAsset>("made", Bytes{})); }));
    const Handle<Object> made = Resources::Load("made").get();
    const Ref<TextAsset> permanent = MakeRef<TextAsset>("permanent", Bytes{});
    Resources::Register("permanent.txt", permanent);

    // The call only schedules the sweep. Nothing is destroyed before the next Update, as the
    // handles checked below show.
    const Ref<AsyncOperation> sweep = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(sweep->isDone());
    EXPECT_TRUE(dropped && list && orphan && made);
    AsyncOperation::Update();
    EXPECT_TRUE(sweep->isDone());

    EXPECT_FALSE(dropped);
    EXPECT_FALSE(list);
    EXPECT_FALSE(target);  // Freed by the list's destruction, in the same pass.
    EXPECT_FALSE(orphan);
    EXPECT_FALSE(made);
    EXPECT_FALSE(held->destroyed());
    EXPECT_FALSE(kept->destroyed());
    EXPECT_FALSE(permanent->destroyed());
    // The kept asset is still counted because a Ref holds it; the orphan has left the count.
    EXPECT_EQ(Resources::keptCount(), 1u);
    EXPECT_EQ(bundle->LoadAsset("held"), held);
    // A swept asset loads again as a new object.
    const Ref<Object> again = bundle->LoadAsset("dropped");
    EXPECT_EQ(TextOf(again), "dropped");
    // The maker stays registered after its object is swept, so loading the name again makes a new
    // one.
    EXPECT_TRUE(Resources::Load("made"));
}

}  // namespace
}  // namespace Engine
