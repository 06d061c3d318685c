/*
 * Checks the window system: layer depths, panel sorting, freezes, delayed closes, the request
 * queue, caching and disposal, background captures and access from Lua. RealyOpenWin and
 * RealyCloseWin act at once, whereas OpenWin and CloseWin put requests into a queue that
 * LateUpdate works through, so tests of the queue step it by hand and move TimeUtil::unscaledTime
 * themselves. The managers are singletons that keep their state between tests; the fixture sets up
 * the layers and logs window events, and its destructor empties the manager and takes its handlers
 * out again.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/ui/windows/layer_manager.h"
#include "client/ui/windows/object_container.h"
#include "client/ui/windows/screenshots_to_rt.h"
#include "client/ui/windows/sn_manager.h"
#include "client/ui/windows/windows.h"
#include "client/ui/windows/wins_manager.h"
#include "client/util/time/time_util.h"
#include "engine/script/lua_vm.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

// The events the fixture listens to. An event missing here would never reach the log, and the
// tests that compare the whole log rely on that.
constexpr std::string_view windowEvents[] = {GameEventType::WINDOW_LIFE_READY_OPEN,
                                             GameEventType::WINDOW_LOAD,
                                             GameEventType::WINDOW_LOAD_STOP,
                                             GameEventType::WINDOW_OPEN,
                                             GameEventType::WINDOW_LIEF_READY_CLOSE,
                                             GameEventType::WINDOW_CLOSE,
                                             GameEventType::WINDOW_SHOW,
                                             GameEventType::WINDOW_HIDE};

/// A UI root with the eleven layer roots, a log of the window events, and a manager emptied after each test.
class WindowsTest : public ToolkitTest {
public:
    WindowsTest() {
        for (const char* name : {"Layer_Pool", "Layer_SCENE", "Layer_HUD", "Layer_MENU", "Layer_HUD_2", "Layer_UI",
                                 "Layer_TOP_UI", "Layer_EFFECT", "Layer_GUIDE", "Layer_LOADING", "Layer_TIPS"}) {
            Ref<SceneObject> layer = SceneObject::Create(name);
            layer->transform().SetParent(&root->transform(), false);
        }
        // Runs after the layer objects have been created and parented, since it fills the layer
        // handles from them.
        LayerManager::instance().init();
        // A fixed starting time; tests then set or add to it to decide when freezes and delayed
        // closes run out.
        TimeUtil::unscaledTime = 100;
        for (std::string_view event : windowEvents)
            tokens.emplace_back(
                event, EventManager::instance().AddHandler(
                           event, EventHandler([this](const Value&, std::string_view name, const EventArgs& args) {
                               // The name of the event is followed by its first argument if that
                               // is text, as in "WINDOW_HIDE UI/A.prefab". Events without such an
                               // argument are logged by name alone, as "WINDOW_OPEN" is.
                               std::string line(name);
                               if (args.size() > 0 && args[0].kind() == ValueKind::Text) line += " " + args[0].AsText();
                               events.push_back(line);
                           })));
    }
    ~WindowsTest() override {
        // Comes first, while the handlers and the log still exist, because killing windows can
        // raise events that append to the log.
        WinsManager::instance().KillAllWin();
        Player::RunDestruction();
        // The handlers captured this fixture and the event manager outlives it, so they must be
        // gone before the members are destroyed.
        for (const auto& [name, token] : tokens) EventManager::instance().DelHandler(name, token.get());
    }

    /// A window object with its own panel at depth `own` and child panels at `children`.
    Windows* Window(const std::string& name, int own = 0, std::vector<int> children = {}) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->AddComponent<WidgetPanel>()->SetDepth(own);
        for (int depth : children) {
            Ref<SceneObject> child = SceneObject::Create(name + "-child");
            child->transform().SetParent(&object->transform(), false);
            child->AddComponent<WidgetPanel>()->SetDepth(depth);
        }
        // Added last, when the window's own panel and the child panels are already in place.
        return object->AddComponent<Windows>();
    }
    Windows* Open(const std::string& path, SceneObject* layer, float freeze = 0) {
        Windows* window = Window(path);
        // Set before the open call, which is where the freeze time matters. Zero means the window
        // opens without a freeze.
        window->openForzen = freeze;
        WinsManager::instance().RealyOpenWin(window->object(), path, layer, Value(), Value());
        return window;
    }

    LayerManager& layers = LayerManager::instance();
    WinsManager& manager = WinsManager::instance();
    std::vector<std::string> events;
    // Keeps what AddHandler returned, because DelHandler needs the same object to find the handler
    // again.
    std::vector<std::pair<std::string_view, Ref<EventData>>> tokens;
};

TEST(SnManagerTest, SerialsRunInBlocksWithoutGapsAndAreNeverReturned) {
    // Block n holds the hundred numbers from n * 100 to n * 100 + 99, so block 3 runs from 300 to
    // 399.
    EXPECT_EQ(SnManager::NeedMoreSn(3).front(), 300);
    EXPECT_EQ(SnManager::NeedMoreSn(3).back(), 399);
    SnManager& serials = SnManager::instance();
    // The starting value depends on what has already been drawn from the singleton, so the test
    // counts on from it instead of expecting a fixed number.
    const std::int32_t first = serials.GetSn();
    // Handing a serial back does not free it for reuse: the next call must give first + 1.
    serials.DisposeSn(first);
    // 250 numbers in a row cross at least two ends of 100-number blocks, wherever first lies in
    // its block.
    for (std::int32_t i = 1; i <= 250; ++i) ASSERT_EQ(serials.GetSn(), first + i) << "across block ends";
}

TEST_F(WindowsTest, LayerRootsGiveTheirBaseDepths) {
    // The depths are not evenly spaced: nothing has 300000, as MENU follows HUD by 200000.
    // Inserting or moving a layer shifts the draw order of its windows against the others.
    const std::pair<const Handle<SceneObject>*, std::int32_t> table[] = {
        {&layers.LAYER_POOL, 0}, {&layers.SCENE, 100000},    {&layers.HUD, 200000},    {&layers.MENU, 400000},
        {&layers.HUD_2, 500000}, {&layers.UI, 600000},       {&layers.TOP_UI, 700000}, {&layers.EFFECT, 800000},
        {&layers.GUIDE, 900000}, {&layers.LOADING, 1000000}, {&layers.TIPS, 1100000}};
    for (const auto& [field, depth] : table) {
        // The handle must be set before it is followed below, so a missing layer ends the test
        // here.
        ASSERT_TRUE(*field);
        EXPECT_EQ(layers.GetDepth(field->get()), depth) << (*field)->name();
    }
    // An object that is no layer root gets 0, the same value as LAYER_POOL, so 0 alone does not
    // tell the two apart.
    EXPECT_EQ(layers.GetDepth(root.get()), 0) << "not a layer root";
}

TEST_F(WindowsTest, SortWinPutsChildPanelsAboveTheOwnPanelInTheirOrder) {
    // The window's own panel starts at 7, above all its children, to show that sorting puts it at
    // the base regardless. The children keep their relative order and get steps of 10: 1 becomes
    // 600010, 3 becomes 600020 and 5 becomes 600030.
    Windows* window = Window("w", 7, {5, 1, 3});
    window->SortWin(600000);
    std::vector<int> depths;
    for (const Handle<WidgetPanel>& panel : window->panelList) depths.push_back(panel->depth());
    // Sorted first so that the check does not depend on the order in which panelList holds the
    // panels.
    std::sort(depths.begin(), depths.end());
    EXPECT_EQ(depths, (std::vector<int>{600000, 600010, 600020, 600030}));
    EXPECT_EQ(window->object()->GetComponent<WidgetPanel>()->depth(), 600000);
    EXPECT_EQ(window->winDepth, 600000);
    // The sort has brought the depths up to date, so the window no longer asks for a new one.
    EXPECT_FALSE(window->needReshDepth());
}

TEST_F(WindowsTest, FreezeAndDelayedCloseRunOnUnscaledTimersThatShowAndHideCancel) {
    Windows* window = Window("w");
    window->openForzen = 0.25f;
    // The scale multiplies the freeze: 0.25 s * 2 = 0.5 s. After 12 steps of 1/30 s, or 0.4 s, the
    // window is still frozen; after 16, or about 0.53 s, it is free.
    window->openMovieTimeScale = 2;
    window->OpenForzen();
    EXPECT_TRUE(window->isForzen());
    for (int i = 0; i < 12; ++i) Player::Step(1.0f / 30);  // 0.4 s
    EXPECT_TRUE(window->isForzen());
    for (int i = 0; i < 4; ++i) Player::Step(1.0f / 30);
    EXPECT_FALSE(window->isForzen()) << "after 0.5 s";

    window->delayClose = 0.2f;
    // The window has not been opened yet, so a delayed close has nothing to act on and must not
    // freeze it.
    window->DelayRemove(Value());
    EXPECT_FALSE(window->isForzen()) << "not alive: nothing";
    window->OpenWins(Value(), Value());
    // Now that the window is alive, the same call freezes it for the time until it closes.
    window->DelayRemove(Value());
    EXPECT_TRUE(window->isForzen());
    window->ShowWin(Value(), false);  // Cancels the delayed close.
    EXPECT_FALSE(window->isForzen());
    window->OpenForzen();  // Showing already: nothing to wait for.
    EXPECT_FALSE(window->isForzen());
}

class Localized final : public Windows {
public:
    // Counts the calls, so the test also notices if one broadcast were delivered twice.
    void OnLocalize() override { ++localized; }
    int localized = 0;
};

TEST_F(WindowsTest, ALanguageChangeReachesTheWindowAsOnLocalize) {
    Ref<SceneObject> object = SceneObject::Create("w");
    object->transform().SetParent(&layers.UI->transform(), false);
    auto* window = object->AddComponent<Localized>();
    // Sent to the layer root and not to the window, so it has to travel down the hierarchy and
    // find the method by its name.
    layers.UI->BroadcastMessage("OnLocalize", Value(), SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(window->localized, 1);
    // A message nobody handles is accepted quietly under this option.
    EXPECT_NO_THROW(object->SendMessage("Unknown", Value(), SendMessageOptions::DontRequireReceiver));
}

TEST_F(WindowsTest, BackgroundsAndFullNamesFollowLayerAndPath) {
    Windows* window = Window("w");
    // UI and TOP_UI need a background for an ordinary path, MENU does not. The last two rows share
    // the MENU layer, so there it is the path of the confirm box alone that makes the difference.
    const std::tuple<SceneObject*, std::string, bool> table[] = {
        {layers.UI.get(), "UI/A.prefab", true},
        {layers.TOP_UI.get(), "UI/A.prefab", true},
        {layers.MENU.get(), "UI/A.prefab", false},
        {layers.MENU.get(), "UI/Box/ConfirmBoxPanel.prefab", true}};
    for (const auto& [layer, path, needed] : table) {
        window->layerType = layer;
        window->winName = path;
        // The window's own answer and the manager's answer from path and layer must agree, because
        // the manager can be asked without a window at hand.
        EXPECT_EQ(window->NeedScreenShot(), needed) << path;
        EXPECT_EQ(WinsManager::CheckNeedWindowBg(path, layer), needed) << path;
    }
    window->winName = "UI/Alert/GameAlert.prefab";
    // A new window is used because the full name is worked out once and then kept. The first call
    // puts the asset folder in front of winName, and changing winName later has no effect on it.
    Windows* fresh = Window("f");
    fresh->winName = "UI/Alert/GameAlert.prefab";
    EXPECT_EQ(fresh->GetFullAssetsName(), "Assets/ResourcesData/UI/Alert/GameAlert.prefab");
    fresh->winName = "other";
    EXPECT_EQ(fresh->GetFullAssetsName(), "Assets/ResourcesData/UI/Alert/GameAlert.prefab") << "kept";
}

TEST_F(WindowsTest, OpenWindowsStackInTheirLayerAndTheLastIsOnTop) {
    // The open times differ so that the order within the layer is clear: the later a window was
    // opened, the higher it lies.
    TimeUtil::unscaledTime = 1;
    Windows* a = Open("UI/A.prefab", layers.UI.get());
    TimeUtil::unscaledTime = 2;
    Windows* b = Open("UI/B.prefab", layers.UI.get());
    EXPECT_EQ(a->object()->transform().parent(), &layers.UI->transform());
    // Windows of one layer lie 1000 apart, counted from the layer's base. With 10 between the
    // panels of a window, 100 panels fit below the next window: 600000 to 600990.
    EXPECT_EQ(a->winDepth, 600000);
    EXPECT_EQ(b->winDepth, 601000);
    EXPECT_TRUE(manager.WinIsTopInLayer("UI/B.prefab"));
    EXPECT_FALSE(manager.WinIsTopInLayer("UI/A.prefab"));
    EXPECT_TRUE(a->isAlive() && a->isShow());
    EXPECT_EQ(b->winId, a->winId + 1);

    TimeUtil::unscaledTime = 3;
    // No object is passed, so the manager takes the instance it already knows for this path. The
    // newer open time lifts A above B.
    manager.RealyOpenWin(nullptr, "UI/A.prefab", layers.UI.get(), Value(), Value());  // From the registry.
    EXPECT_EQ(a->winDepth, 601000) << "reopened: on top";
    manager.HideWin("UI/A.prefab", Value());
    EXPECT_FALSE(a->object()->activeSelf());
    EXPECT_TRUE(a->isAlive());
    // With A hidden, B has the layer's base depth, while A stays alive and can be shown again
    // without opening it.
    EXPECT_EQ(b->winDepth, 600000);
    manager.ShowWin("UI/A.prefab", Value());
    // Reopening a window that is already open raises WINDOW_OPEN too, which gives three of them
    // for two windows.
    EXPECT_EQ(events, (std::vector<std::string>{"WINDOW_OPEN", "WINDOW_OPEN", "WINDOW_OPEN", "WINDOW_HIDE UI/A.prefab",
                                                "WINDOW_SHOW"}));
    const std::vector<std::string> except{"UI/B.prefab"};
    // Returns the windows it closed, leaving out the paths in the exception list. The closed one
    // stays cached and can be opened again without a load.
    EXPECT_EQ(manager.CloseWinType(layers.UI.get(), &except), std::vector<Windows*>{a});
    EXPECT_FALSE(a->isAlive());
    EXPECT_TRUE(b->isAlive());
    EXPECT_TRUE(manager.HasInstance("UI/A.prefab")) << "cached";
}

TEST_F(WindowsTest, TheQueueRunsOneOperationAFrameAndWaitsForFreezesAndDelayedCloses) {
    Windows* a = Open("UI/A.prefab", layers.MENU.get());
    a->delayClose = 0.5f;
    // Drops the WINDOW_OPEN from the setup so that the log starts with the close.
    events.clear();
    manager.CloseWin("UI/A.prefab", false);
    EXPECT_EQ(manager.queuedCount(), 2u) << "a delayed close, then the close";
    // Runs just the first request, the delayed close. That announces the close and freezes the
    // window, but leaves it alive.
    manager.LateUpdate();
    EXPECT_EQ(events, std::vector<std::string>{"WINDOW_LIEF_READY_CLOSE UI/A.prefab"});
    EXPECT_TRUE(a->isForzen());
    // 0.4 s of the 0.5 s have passed, so the second request has to wait. The further 0.2 s make
    // 0.6 s, and then the same LateUpdate that finds the delay over also closes the window.
    TimeUtil::unscaledTime += 0.4f;
    manager.LateUpdate();
    EXPECT_TRUE(a->isAlive()) << "the queue waits for the delayed close";
    TimeUtil::unscaledTime += 0.2f;
    manager.LateUpdate();
    EXPECT_FALSE(a->isAlive());
    EXPECT_EQ(events.back(), "WINDOW_CLOSE UI/A.prefab");

    // Two opens of one path and layer make one request with the later data; another layer makes another.
    manager.OpenWin("UI/B.prefab", layers.MENU.get(), Value(1));
    manager.OpenWin("UI/B.prefab", layers.MENU.get(), Value(2));
    manager.OpenWin("UI/B.prefab", layers.UI.get(), Value(3));
    // Three calls leave two requests: the first two have both path and layer in common and are
    // merged, and the merged one carries the data 2 from the later call.
    EXPECT_EQ(manager.queuedCount(), 2u);
    EXPECT_EQ(manager.GetWaitingSameWin("UI/B.prefab", layers.MENU.get())->openData.AsInt32(), 2);
    // An empty path is refused when the call is made, not later when the queue would reach it.
    EXPECT_THROW(manager.OpenWin("", layers.MENU.get()), Error);

    // A cached window opened through the queue: announced in one frame, open in the next, then frozen.
    events.clear();
    manager.OpenWin("UI/A.prefab", layers.MENU.get());
    a->openForzen = 0.25f;
    manager.KillAllWin();  // Forget B's requests; A stays in the test through its own object.
}

TEST_F(WindowsTest, AnAnnouncedOpenComesNextFrameAndItsFreezeHoldsTheQueue) {
    // Opening and closing directly first puts the window into the cache, so the queued open below
    // needs no load. On the MENU layer this path needs no background either.
    Windows* a = Open("UI/A.prefab", layers.MENU.get());
    manager.RealyCloseWin("UI/A.prefab", false, Value());
    a->openForzen = 0.25f;
    // The open and the close are queued together, so the close is already waiting while the open
    // goes through its steps.
    manager.OpenWin("UI/A.prefab", layers.MENU.get());
    manager.CloseWin("UI/A.prefab", false);
    events.clear();
    manager.LateUpdate();
    EXPECT_EQ(events, std::vector<std::string>{"WINDOW_LIFE_READY_OPEN UI/A.prefab"});
    // Counts as showing from the announcement on, one update before the window is really open.
    EXPECT_TRUE(manager.isWindowShowing("UI/A.prefab"));
    manager.LateUpdate();
    EXPECT_TRUE(a->isAlive());
    // The freeze is requested by the open itself. Were it put at the end of the queue, the waiting
    // close would run first and the freeze would come too late.
    manager.LateUpdate();  // The freeze request, put in front of the close.
    EXPECT_TRUE(a->isForzen());
    // 0.2 s is short of the 0.25 s freeze, so the close still waits. With the next 0.1 s it is 0.3
    // s, and the close goes through in that update.
    TimeUtil::unscaledTime += 0.2f;
    manager.LateUpdate();
    EXPECT_TRUE(a->isAlive()) << "frozen";
    TimeUtil::unscaledTime += 0.1f;
    manager.LateUpdate();
    EXPECT_FALSE(a->isAlive());
}

TEST_F(WindowsTest, KillAllWinForgetsLoadsItCutOffAndEveryOpenStillCallsBack) {
    // Without a manifest the asset facade answers only at its next update, which this test never runs: the load
    // stays in flight.
    std::vector<std::string> backs;
    // The callbacks write to a local vector by reference, and killing all windows calls back
    // whatever is still waiting. Each open made here must therefore have ended before the test
    // returns, since the fixture's destructor kills the windows after the vector is gone.
    const auto back = [&backs](std::string who) {
        return WinOpenCallback(
            [&backs, who](Windows* window) { backs.push_back(who + (window ? ":window" : ":nil")); });
    };
    // Both calls ask for a path that is still loading. They share one load and so one WINDOW_LOAD
    // event, but each keeps its own callback.
    manager.RealyOpenWin("UI/Never.prefab", layers.UI.get(), Value(), back("first"), Value(), {});
    manager.RealyOpenWin("UI/Never.prefab", layers.UI.get(), Value(), back("second"), Value(), {});
    manager.OpenWin("UI/Queued.prefab", layers.UI.get(), Value(), back("queued"));
    // Merged with the request before it, as path and layer are the same. The earlier callback must
    // survive the merge, or its caller would wait for ever.
    manager.OpenWin("UI/Queued.prefab", layers.UI.get(), Value(), back("queued again"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "WINDOW_LOAD UI/Never.prefab"), 1) << "the second joins";
    EXPECT_TRUE(manager.isLoading("UI/Never.prefab"));
    EXPECT_TRUE(backs.empty());
    manager.KillAllWin();
    // Callers learn of the cut-off through a null window: first those of the load, then those of
    // the queue, in the order they asked.
    EXPECT_EQ(backs, (std::vector<std::string>{"first:nil", "second:nil", "queued:nil", "queued again:nil"}));
    // If the path stayed marked as loading, a later open would join a load that never answers. The
    // third open shows that a fresh one starts.
    EXPECT_FALSE(manager.isLoading("UI/Never.prefab"));
    manager.RealyOpenWin("UI/Never.prefab", layers.UI.get(), Value(), back("third"), Value(), {});
    EXPECT_EQ(std::count(events.begin(), events.end(), "WINDOW_LOAD UI/Never.prefab"), 2) << "it can load again";
    // Closing a window that is still loading stops the load and answers the waiting open with
    // null.
    manager.RealyCloseWin("UI/Never.prefab", true, Value());
    EXPECT_EQ(events.back(), "WINDOW_LOAD_STOP UI/Never.prefab");
    EXPECT_EQ(backs.back(), "third:nil") << "a close that stops the load ends the open";
}

TEST_F(WindowsTest, ClosedWindowsAreDisposedOnceTheirKeepTimeHasPassed) {
    struct Case {
        double age;
        double keep;
        bool disposed;
    };
    // The age has to exceed the keep time: 1001 against 1000 is disposed, exactly 1000 is kept.
    // The third case shows that keepForever wins over a very large age.
    const Case cases[] = {{1001, 1000, true}, {1000, 1000, false}, {1e9, Windows::keepForever, false}};
    int index = 0;
    for (const Case& c : cases) {
        // A path of its own for each case, so a window kept from an earlier case cannot be
        // mistaken for this one.
        const std::string path = "UI/K" + std::to_string(index++) + ".prefab";
        Windows* window = Open(path, layers.UI.get());
        manager.RealyCloseWin(path, false, Value());
        window->keepTime = c.keep;
        // Written after the close, moving the removal into the past so that the window looks as
        // old as the case asks without any waiting.
        window->removeTime = ServerTimeManager::instance().curTime() - c.age;
        manager.CheckDispose(true);
        EXPECT_EQ(!manager.HasInstance(path), c.disposed) << path;
    }
    // KillAllWin pays no heed to keep times and removes the cached window as well.
    manager.KillAllWin();
    EXPECT_FALSE(manager.HasInstance("UI/K2.prefab")) << "kept for ever until everything is killed";
}

TEST_F(WindowsTest, ObjectContainerFillsTheLuaInstance) {
    LuaVM vm;
    auto container = SceneObject::Create("c")->AddComponent<Oqam::UI::ObjectContainer>();
    auto inject = MakeRef<Oqam::UI::ObjectContainer::SingleInject>();
    inject->n = "icon";
    inject->o = container->object();
    auto overridden = MakeRef<Oqam::UI::ObjectContainer::SingleInject>();
    overridden->n = "title";
    overridden->o = container->object();
    // Two objects go in under the names icon and title. The extra parameter below uses the key
    // title again and wins, so the script sees the text "Hello" there and not the object.
    container->injects->items = {inject, overridden};
    auto param = MakeRef<Oqam::UI::ObjectContainer::ExtraParam>();
    param->key = "title";
    param->value = "Hello";
    container->extraParams->items = {param};
    auto table = [&](const char* code) {
        return Ref<LuaTable>(dynamic_cast<LuaTable*>(vm.DoString(code)[0].AsScript()));
    };
    // The table is made a global of the script, so the later code can read what the container
    // wrote into it.
    container->SetLuaTable(table("t = {}; return t"));
    auto bare = SceneObject::Create("b")->AddComponent<Oqam::UI::ObjectContainer>();
    bare->SetLuaTable(table("empty = {}; return empty"));
    // Passing null after a real table is allowed, and the values already written to that table
    // stay.
    bare->SetLuaTable(nullptr);
    // RedPointCount is 0 in both tables, so it is set even by a container with nothing to inject.
    const std::vector<Value> results =
        vm.DoString("return t.icon.name .. '|' .. t.title .. '|' .. t.RedPointCount .. '|' .. empty.RedPointCount");
    EXPECT_EQ(results[0].AsText(), "c|Hello|0|0");
}

TEST(ScreenshotsStackTest, ReusingAPictureDropsEveryPictureAboveIt) {
    ScreenshotsStack stack;
    for (const char* name : {"a", "b", "c"}) stack.Add({name, MakeRef<RenderTexture>(4, 4, 0)});
    // An unknown key must leave the stack whole. Popping while searching would have emptied it
    // before the miss was noticed.
    EXPECT_EQ(stack.PopToKey("missing"), nullptr);
    EXPECT_EQ(stack.Count(), 3u);
    // Drops c, which lies above b, and returns b without removing it, so two pictures remain.
    ASSERT_NE(stack.PopToKey("b"), nullptr);
    EXPECT_EQ(stack.Count(), 2u);
    EXPECT_EQ(stack.GetTop()->textureName, "b");
    // Takes a out from under the top, which stays as it was.
    stack.RemoveWithKey("a");
    EXPECT_FALSE(stack.CheckHasTexture("a"));
    EXPECT_EQ(stack.PopTop()->textureName, "b");
    // Popping an empty stack gives an empty result and no error.
    EXPECT_FALSE(stack.PopTop());
}

TEST_F(WindowsTest, ABackgroundWindowGetsABlurredCaptureOfTheFrameBeforeIt) {
    // A solid red image makes the capture easy to recognise: it stays red at its centre whatever
    // scaling or blur is applied.
    camera->backgroundColor = {1, 0, 0, 1};
    Windows* window = Open("UI/A.prefab", layers.UI.get());
    // Leaves the window cached, so the open through the queue below goes straight to its
    // announcement.
    manager.RealyCloseWin("UI/A.prefab", false, Value());
    auto* shots = eye->AddComponent<ScreenshotsToRT>();
    shots->OutputRT1 = MakeRef<RenderTexture>(shots->TextureWidth, shots->TextureHeight, 0);
    shots->OutputRT2 = MakeRef<RenderTexture>(shots->TextureWidth, shots->TextureHeight, 0);
    // The two textures take turns: the next capture is drawn into newShotRT while oldShotRT holds
    // the background in use. Opening the window swaps them, which the checks below follow.
    shots->newShotRT = shots->OutputRT1;
    shots->oldShotRT = shots->OutputRT2;
    manager.OpenWin("UI/A.prefab", layers.UI.get());
    manager.LateUpdate();  // Announced: a capture is asked for.
    EXPECT_TRUE(shots->shotPending());
    // The capture is taken while the camera renders, so a frame has to run between the
    // announcement and the opening.
    Frame();
    EXPECT_FALSE(shots->shotPending());
    EXPECT_EQ(Pixel(width / 2, height / 2)[0], 255) << "the screen keeps the camera's image";
    manager.LateUpdate();  // Opened: its picture becomes the background.
    EXPECT_TRUE(window->isAlive());
    EXPECT_EQ(shots->oldShotRT, shots->OutputRT1);
    EXPECT_EQ(shots->newShotRT, shots->OutputRT2);
    const Gpu::Image picture = shots->oldShotRT->ReadPixels();
    EXPECT_EQ(picture.Pixel(64, 128)[0], 255);
    EXPECT_EQ(shots->stack().Count(), 1u);
    manager.RealyCloseWin("UI/A.prefab", false, Value());
    EXPECT_EQ(shots->stack().Count(), 0u) << "its picture goes when it closes";
}

TEST_F(WindowsTest, ScriptsDriveTheManagerThroughItsInstance) {
    LuaVM vm;
    // The script finds the window by this object name, as it has no pointer to hand over.
    Window("lua-window")->openForzen = 0;
    vm.DoString(R"(
        local M = Client.GameFrameWork.WinsManager.instance
        local L = Client.GameFrameWork.LayerManager.instance
        M:RealyOpenWin(Engine.SceneObject.Find("lua-window"), "UI/L.prefab", L.UI, nil, nil)
        M:CloseWin("UI/L.prefab", false)
        M:OpenWin("UI/L.prefab", L.UI, "data", function(window) opened = window.winName .. ":" .. L:GetDepth(L.UI) end)
    )");
    // Three updates for the two queued requests: the close, the announcement of the open, and the
    // open itself, which runs the script's callback.
    for (int i = 0; i < 3; ++i) manager.LateUpdate();
    EXPECT_EQ(vm.DoString("return opened")[0].AsText(), "UI/L.prefab:600000");
    EXPECT_TRUE(vm.DoString(R"(
        local M = Client.GameFrameWork.WinsManager.instance
        return M:HasInstance("UI/L.prefab") and M:GetWin("UI/L.prefab").isAlive and M:isWindowShowing("UI/L.prefab")
    )")[0]
                    .AsBool());
    // The error raised for an empty path has to come back out through the script call as an
    // exception.
    EXPECT_ANY_THROW(vm.DoString("Client.GameFrameWork.WinsManager.instance:OpenWin('', nil)"));
}

/// Pass 0 averages three texels across, pass 1 three down, `_BlurSize` texels apart.
Ref<Material> BlurMaterial(bool twoPasses) {
    // The text before the first pass mark holds the vertex stage and the Blur function used by
    // both passes. Dividing by the texture size turns a distance in texels into texture
    // coordinates, so the blur is equally wide in texels at any resolution.
    std::string text = R"(#pragma shader "Test/Blur"
#pragma property _BlurSize Float 1
#version 300 es
precision highp float;
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv0;
out vec2 v_uv;
void main() { v_uv = a_uv0; gl_Position = vec4(a_position, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _BlurSize;
in vec2 v_uv;
out vec4 fragColor;
vec4 Blur(vec2 axis) {
    vec2 step = axis * _BlurSize / vec2(textureSize(_MainTex, 0));
    return (texture(_MainTex, v_uv - step) + texture(_MainTex, v_uv) + texture(_MainTex, v_uv + step)) / 3.0;
}
#endif
#pragma pass Across
#ifdef FRAGMENT
void main() { fragColor = Blur(vec2(1.0, 0.0)); }
#endif
)";
    // The second pass differs just in its axis and reuses Blur from the shared text.
    if (twoPasses)
        text += R"(#pragma pass Down
#ifdef FRAGMENT
void main() { fragColor = Blur(vec2(0.0, 1.0)); }
#endif
)";
    return MakeRef<Material>(Shader::Compile("blur.glsl", text).get());
}

TEST_F(WindowsTest, TheCaptureIsDownscaledAndBlurredByEveryPassOfTheMaterial) {
    // Left half red, right half blue, at the capture's own size so that only the blur mixes the edge.
    auto picture = MakeRef<Texture2D>(128, 256);
    std::vector<Color> colors(128 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) colors[std::size_t(y * 128 + x)] = x < 64 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
    picture->SetPixels(colors);
    // Without filtering between texels the copy below keeps the edge between columns 63 and 64
    // sharp.
    picture->SetFilterMode(FilterMode::Point);
    picture->Apply();
    auto image = MakeRef<RenderTexture>(128, 256, 0);
    Graphics::Blit(*picture, image.get());
    auto screen = MakeRef<RenderTexture>(128, 256, 0);

    struct Case {
        int count;
        bool twoPasses;
        int edgeRed;  // Of the last red column.
    };
    // One round at column 63 averages red, red and blue: 255 * 2 / 3 = 170. The pass down changes
    // nothing, because the columns are uniform. Two rounds give 142 when their spacings differ:
    // after a round one texel apart, a round two texels apart averages columns 61, 63 and 65, or
    // (255 + 170 + 0) / 3. With equal spacings it would stay at 170.
    for (const Case c : {Case{0, true, 255}, Case{1, false, 170}, Case{1, true, 170}, Case{2, true, 142}}) {
        auto* shots = eye->AddComponent<ScreenshotsToRT>();
        shots->OutputRT1 = shots->newShotRT = MakeRef<RenderTexture>(128, 256, 0);
        shots->BlurMaterial = BlurMaterial(c.twoPasses);
        shots->BlurCount = c.count;
        // Asks for a capture by hand, and OnRenderImage is then called directly, so the result
        // depends on this image and not on a rendered scene.
        shots->ProcScreenShot("w");
        shots->OnRenderImage(*image, screen.get());
        const Gpu::Image captured = shots->OutputRT1->ReadPixels();
        // The tolerance of 3 leaves room for rounding to 8 bits after each pass, yet still
        // separates 142, 170 and 255.
        EXPECT_NEAR(captured.Pixel(63, 100)[0], c.edgeRed, 3) << c.count << (c.twoPasses ? " two passes" : " one pass");
        EXPECT_EQ(captured.Pixel(10, 100)[0], 255) << "far from the edge";
        EXPECT_EQ(screen->ReadPixels().Pixel(63, 100)[0], 255) << "the image passes on unchanged";
        EXPECT_EQ(shots->stack().Count(), 1u);
        // Removed at once so that the next case begins with a new component and an empty stack,
        // and a single one handles the camera at a time.
        SceneObject::DestroyImmediate(shots);
    }
}

}  // namespace
