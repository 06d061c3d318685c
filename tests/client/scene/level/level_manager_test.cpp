#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/assets/loading/asset_manager.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/scene/level/level_manager_add_mode.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::SceneManager;

/// Writes each lifecycle call as "A.scene:Init(0)".
class Recorder final : public IScene {
public:
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void BeforeInit(bool same) override { Note("BeforeInit", same); }
    void Init(bool same) override { Note("Init", same); }
    void BeforeDispose(bool same) override { Note("BeforeDispose", same); }
    void Dispose(bool same) override { Note("Dispose", same); }
    void BeforeReEnter(bool same) override { Note("BeforeReEnter", same); }
    void ReEnter(bool same) override { Note("ReEnter", same); }
    void BeforeExit(bool same) override { Note("BeforeExit", same); }
    void Exit(bool same) override { Note("Exit", same); }

private:
    void Note(const char* what, bool same) { _log.push_back(_name + ":" + what + (same ? "(1)" : "(0)")); }
    std::string _name;
    std::vector<std::string>& _log;
};

/// Engine scenes "Boot", "A", "B", "C", each with one object named after it, and an asset layer that holds every
/// request until the test delivers it.
class LevelManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    void SetUp() override {
        for (const char* name : {"Boot", "A", "B", "C", "MiniMap", "Map"}) {
            SceneManager::RegisterScene(name, [name](Engine::Scene&) { Engine::SceneObject::Create(name); });
        }
        _savedLoader = LevelManagerAddMode::assetLoader();
        LevelManagerAddMode::assetLoader() = {
            [this](const std::string& path, std::function<void()> loaded) {
                requested.push_back(path);
                if (accept) pending.push_back(std::move(loaded));
                return accept;
            },
            [this](const std::vector<std::string>& paths, std::function<void()> loaded) {
                for (const std::string& path : paths) requested.push_back(path);
                if (accept) pending.push_back(std::move(loaded));
                return accept;
            },
            [this](const std::string& path) -> std::optional<std::string> {
                if (path.find("NoSuch") == std::string::npos) return std::nullopt;
                return "no version record";
            },
        };
        SceneManager::LoadScene("Boot");
        SceneManager::ProcessLoads();
        manager = Engine::MakeRef<LevelManagerAddMode>();
        manager->Init();
        for (const char* name : {"A.scene", "B.scene", "C.scene"})
            manager->AddSVO(name, Engine::MakeRef<Recorder>(name, log).get());
        EventManager& bus = EventManager::instance();
        for (std::string_view event : {GameEventType::SCENE_CHANGE_DISPOSE, GameEventType::UPLOAD_INFO}) {
            bus.AddHandler(event,
                           EventHandler([this](const Engine::Value&, std::string_view type, const EventArgs& args) {
                               log.push_back(std::string(type));
                               if (type == GameEventType::UPLOAD_INFO) uploads.emplace_back(args.begin(), args.end());
                           }));
        }
    }

    void TearDown() override {
        EventManager::instance().Init();
        manager = nullptr;
        LevelManagerAddMode::assetLoader() = _savedLoader;
        SceneManager::UnloadAll();
    }

    /// Delivers the oldest held asset request, then lets the engine finish its loads.
    void Deliver() {
        ASSERT_FALSE(pending.empty());
        std::function<void()> loaded = std::move(pending.front());
        pending.erase(pending.begin());
        loaded();
        SceneManager::ProcessLoads();
    }

    std::vector<std::string> Take() { return std::exchange(log, {}); }

    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i)
            names.push_back(SceneManager::GetSceneAt(i).name());
        return names;
    }

    Engine::Ref<LevelManagerAddMode> manager;
    std::vector<std::string> log;
    std::vector<std::vector<Engine::Value>> uploads;
    std::vector<std::string> requested;
    std::vector<std::function<void()>> pending;
    bool accept = true;

private:
    LevelManagerAddMode::AssetLoader _savedLoader;
};

using Lines = std::vector<std::string>;

TEST_F(LevelManagerTest, BootToResidentAThenBAndBackWithAnAddedScene) {
    EXPECT_EQ(manager->gameStartScene(), "Boot.scene");
    manager->addModeSceneName = {"A.scene"};
    const std::vector<std::string> common{"Common/a.prefab", "Common/b.prefab"};

    manager->LoadLevel("A.scene", &common, false);
    EXPECT_EQ(Take(), Lines{"A.scene:BeforeInit(0)"});  // No previous scene: nothing before-disposed.
    manager->LoadLevel("B.scene", nullptr, false);      // Dropped while A waits: not even its before-calls.
    EXPECT_TRUE(Take().empty());
    Deliver();  // The common assets; then the scene's own.
    EXPECT_EQ(requested, (Lines{"Common/a.prefab", "Common/b.prefab", "Scenes/A.scene"}));
    Deliver();
    EXPECT_EQ(Take(), (Lines{"SCENE_CHANGE_DISPOSE", "A.scene:Init(0)", "UPLOAD_INFO"}));
    EXPECT_EQ(Loaded(), Lines{"A"});  // The first change is single.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    EXPECT_TRUE(manager->IsSceneAlive("A.scene"));

    manager->LoadLevel("B.scene", nullptr, false);
    Deliver();
    EXPECT_EQ(Take(), (Lines{"A.scene:BeforeExit(0)", "B.scene:BeforeInit(0)", "A.scene:Exit(0)",
                             "SCENE_CHANGE_DISPOSE", "B.scene:Init(0)", "UPLOAD_INFO"}));
    EXPECT_EQ(Loaded(), (Lines{"A", "B"}));  // Additive, and the resident A stays.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");

    manager->LoadLevel("A.scene", nullptr, false);  // Alive: entered at once, with no asset and no engine load.
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(Take(), (Lines{"B.scene:BeforeDispose(0)", "A.scene:BeforeReEnter(0)", "B.scene:Dispose(0)",
                             "SCENE_CHANGE_DISPOSE", "A.scene:ReEnter(0)", "UPLOAD_INFO"}));
    SceneManager::ProcessLoads();
    EXPECT_EQ(Loaded(), Lines{"A"});
    EXPECT_FALSE(manager->IsSceneAlive("B.scene"));

    std::vector<std::string> ends;
    const auto onEnd = [&ends](Engine::Value name) { ends.push_back(name.IsNone() ? "none" : name.AsText()); };
    manager->LoadAddLevel("C.scene", onEnd);
    manager->LoadAddLevel("C.scene", onEnd);  // Refused while C loads: answered with none on the next update.
    EXPECT_TRUE(ends.empty());
    AssetManager::AnswerRefused();
    EXPECT_EQ(ends, Lines{"none"});
    Deliver();
    EXPECT_EQ(Take(), (Lines{"C.scene:BeforeInit(0)", "C.scene:Init(0)"}));
    EXPECT_EQ(ends, (Lines{"none", "A.scene"}));  // The main scene's name.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    EXPECT_TRUE(manager->IsAddScene("C"));
    manager->UnLoadAddLevel("C.scene");
    EXPECT_EQ(Take(), (Lines{"C.scene:BeforeDispose(0)", "C.scene:Dispose(0)"}));
    SceneManager::ProcessLoads();
    EXPECT_EQ(Loaded(), Lines{"A"});

    ASSERT_EQ(uploads.size(), 3u);
    for (const auto& upload : uploads) {
        ASSERT_EQ(upload.size(), 4u);
        EXPECT_EQ(upload[0].AsText(), "12");
        for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(upload[i].kind(), Engine::ValueKind::Int64);
    }
}

TEST_F(LevelManagerTest, ReenteringTheCurrentSceneExitsAndReentersIt) {
    manager->LoadLevel("A.scene", nullptr, false);
    Deliver();
    Take();
    manager->LoadLevel("A.scene", nullptr, false);
    EXPECT_EQ(Take(), (Lines{"A.scene:BeforeDispose(1)", "A.scene:BeforeReEnter(1)", "A.scene:Exit(1)",
                             "SCENE_CHANGE_DISPOSE", "A.scene:ReEnter(1)", "UPLOAD_INFO"}));
    EXPECT_EQ(Loaded(), Lines{"A"});
}

TEST_F(LevelManagerTest, AnAbandonedOrRefusedChangeBlocksNothing) {
    manager->LoadLevel("A.scene", nullptr, false);  // Its asset never arrives.
    ASSERT_TRUE(manager->isSceneChange());
    manager->Destroy();
    EXPECT_FALSE(manager->isSceneChange());
    manager->ResetLoginScene();  // The boot scene loads at once, without assets.
    SceneManager::ProcessLoads();
    EXPECT_EQ(Loaded(), Lines{"Boot"});
    EXPECT_TRUE(manager->IsSceneAlive("Boot.scene"));
    Deliver();  // The abandoned change's late asset starts nothing.
    EXPECT_EQ(Loaded(), Lines{"Boot"});
    EXPECT_EQ(manager->curSceneName(), "Boot.scene");

    accept = false;  // The asset layer refuses at once: the change ends and the next one goes ahead.
    manager->LoadLevel("A.scene", nullptr, false);
    EXPECT_FALSE(manager->isSceneChange());
    accept = true;
    manager->LoadLevel("A.scene", nullptr, false);
    Deliver();
    EXPECT_EQ(Loaded(), Lines{"A"});

    accept = false;  // A refused additive scene may be asked for again.
    manager->LoadAddLevel("C.scene", nullptr);
    EXPECT_FALSE(manager->IsAddScene("C"));
    accept = true;
    manager->LoadAddLevel("C.scene", nullptr);
    Deliver();
    EXPECT_EQ(Loaded(), (Lines{"A", "C"}));
}

TEST_F(LevelManagerTest, AChangeThatCannotBeServedLeavesTheCurrentSceneAsItWas) {
    manager->LoadLevel("A.scene", nullptr, false);
    Deliver();
    Take();

    // Refused up front: no lifecycle call at all, and the next change goes ahead.
    manager->LoadLevel("NoSuch.scene", nullptr, false);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(manager->isSceneChange());
    EXPECT_EQ(manager->curSceneName(), "A.scene");
    std::vector<std::string> ends;
    const auto onEnd = [&ends](Engine::Value name) { ends.push_back(name.IsNone() ? "none" : name.AsText()); };
    manager->LoadAddLevel("NoSuch.scene", onEnd);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(ends.empty()) << "answered inside the call";
    AssetManager::AnswerRefused();
    EXPECT_EQ(ends, Lines{"none"});

    // The asset answers but the engine has no such scene (a failed download, a bundle without it): the old scene
    // is current again and re-entered, which gives a script scene its frame functions back.
    manager->LoadLevel("Gone.scene", nullptr, false);
    EXPECT_EQ(Take(), Lines{"A.scene:BeforeDispose(0)"});
    Deliver();
    EXPECT_EQ(Take(), (Lines{"A.scene:BeforeReEnter(1)", "A.scene:ReEnter(1)"}));
    EXPECT_EQ(manager->curSceneName(), "A.scene");
    EXPECT_FALSE(manager->isSceneChange());
    manager->LoadAddLevel("Gone.scene", onEnd);
    Deliver();
    AssetManager::AnswerRefused();
    EXPECT_EQ(ends, (Lines{"none", "none"}));
    EXPECT_FALSE(manager->IsAddScene("Gone"));

    manager->LoadLevel("B.scene", nullptr, false);
    Deliver();
    EXPECT_EQ(Take(), (Lines{"A.scene:BeforeDispose(0)", "B.scene:BeforeInit(0)", "A.scene:Dispose(0)",
                             "SCENE_CHANGE_DISPOSE", "B.scene:Init(0)", "UPLOAD_INFO"}));
    SceneManager::ProcessLoads();
    EXPECT_EQ(Loaded(), Lines{"B"});
}

TEST_F(LevelManagerTest, ScenesDiscardedByASingleLoadAreForgotten) {
    manager->addModeSceneName = {"A.scene"};
    manager->LoadLevel("A.scene", nullptr, false);
    Deliver();
    manager->LoadLevel("B.scene", nullptr, false);
    Deliver();
    manager->LoadAddLevel("C.scene", nullptr);
    Deliver();
    manager->LoadLevel("Boot.scene", nullptr, false);  // Single: A, B and C are gone from the engine.
    SceneManager::ProcessLoads();
    EXPECT_EQ(Loaded(), Lines{"Boot"});
    EXPECT_FALSE(manager->IsSceneAlive("A.scene"));
    EXPECT_FALSE(manager->IsAddScene("C"));
    Take();
    manager->LoadLevel("A.scene", nullptr, false);  // Loaded afresh, not re-entered.
    EXPECT_EQ(Take(), Lines{"A.scene:BeforeInit(0)"});
    Deliver();
    EXPECT_EQ(Loaded(), (Lines{"Boot", "A"}));  // Additive: only the first change after start is single.
}

TEST_F(LevelManagerTest, RegistryAndNames) {
    Engine::Ref<Recorder> other = Engine::MakeRef<Recorder>("other", log);
    IScene* first = manager->GetSceneByName("A.scene");
    manager->AddSVO("A.scene", other.get());  // Taken: warned, the first kept.
    manager->AddSVO("", other.get());         // Empty: warned, nothing registered.
    EXPECT_EQ(manager->GetSceneByName("A.scene"), first);
    EXPECT_EQ(manager->GetSceneByName(""), nullptr);

    manager->AddSVO("World/MiniMap.scene", other.get());
    Engine::Ref<Recorder> map = Engine::MakeRef<Recorder>("map", log);
    manager->AddSVO("World/Map.scene", map.get());
    EXPECT_EQ(manager->GetSceneBySimpleName("Map"), map.get());  // Whole names: "Map" is not "MiniMap".
    EXPECT_EQ(manager->GetSceneBySimpleName(""), nullptr);

    EXPECT_EQ(LevelManagerAddMode::GetSceneName("World/Map.scene"), "Map");
    EXPECT_EQ(manager->GetScenePath("Boot.scene"), "Assets/ResourcesLib/Resources/Boot.scene");
    EXPECT_EQ(manager->GetScenePath("World/Map.scene"), "Scenes/World/Map.scene");
    EXPECT_EQ(LevelManagerAddMode::GetAddModeVersion(), 3);
}

}  // namespace
}  // namespace GameFrameWork
