// The story mode's developer panel and its stand-alone starter.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/lua/host/lua_manager.h"
#include "client/scene/story/canvas_shape_drawer.h"
#include "client/scene/story/cs_starter.h"
#include "engine/device/application.h"
#include "engine/reflect/convert.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Game::Scene::RPGGameScene::CanvasShapeDrawer;
using RPGGame::Common::CSStarter;

// Exercises the starter component, which runs the story's Lua in a VM of its own, and the
// developer panel, which turns typed text into shape sizes and Lua calls. Both meet at the static
// LuaManager::luaSvr: the starter test fills it to prove that VM stays untouched, and the panel
// test leaves it empty first and then installs one. TearDown therefore resets that pointer along
// with the scenes and the player, or a VM left by one test would be seen by the next. Client types
// are registered once, before any component is added.
class StoryDeveloperToolsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        GameFrameWork::LuaManager::luaSvr.reset();
    }
    // The local Ref ends with the call, yet the tests go on using the returned pointer, so the
    // object must be kept alive by something other than this Ref.
    template <class T>
    static T* Control(const std::string& name) {
        Ref<SceneObject> object = SceneObject::Create(name);
        return object->AddComponent<T>();
    }
};

TEST_F(StoryDeveloperToolsTest, ModulesResolveUnderTheProjectFolders) {
    struct Case {
        const char* module;
        const char* path;
    };
    // Dots become folders and ".lua" is appended, so "a.b" gives a/b.lua. A name ending in ".txt"
    // is the exception: its dot stays and no extension is added.
    for (const Case& c :
         {Case{"GamePlay/RPG/RPGLuaController", "Assets/Script/LuaScript/GamePlay/RPG/RPGLuaController.lua"},
          Case{"a.b", "Assets/Script/LuaScript/a/b.lua"}, Case{"x.txt", "Assets/Script/LuaScript/x.txt"}})
        EXPECT_EQ(CSStarter::ScriptPath(c.module), c.path) << c.module;
    EXPECT_EQ(CSStarter::ResourcePath("a.b"), "Assets/ResourcesData/a.b") << "the name is not touched there";
}

TEST_F(StoryDeveloperToolsTest, TheStarterRunsTheStoryInAVmOfItsOwn) {
    const std::filesystem::path project = std::filesystem::temp_directory_path() / "story-starter-project";
    // The folder name is fixed, and a failed ASSERT below returns before the final clean-up, so
    // leftovers of an earlier run are removed first.
    std::filesystem::remove_all(project);
    // Parent folders are made first because ofstream does not create them. The stream is a
    // temporary, closed at the end of the statement, so the text is on disk before the starter
    // reads it.
    const auto write = [&](const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((project / relative).parent_path());
        std::ofstream(project / relative) << text;
    };
    // One script covers both lookups. 'story.helper' is found as story/helper.lua in the script
    // folder, while 'extra.cfg' has no file there and can only come from Assets/ResourcesData.
    write("Assets/Script/LuaScript/GamePlay/RPG/RPGLuaController.lua",
          "STARTED = true\nHELPER = require('story.helper').value\nEXTRA = require('extra.cfg')\n");
    write("Assets/Script/LuaScript/story/helper.lua", "return { value = 42 }\n");
    write("Assets/ResourcesData/extra.cfg", "return 'from resources'\n");
    const std::filesystem::path before = std::filesystem::current_path();
    // The starter's paths are relative, so the project must be the working directory while the
    // component is added, which is when the script runs. The old directory is restored before the
    // first ASSERT, so a failure cannot leave later tests in the wrong place.
    std::filesystem::current_path(project);
    GameFrameWork::LuaManager::luaSvr = std::make_unique<Engine::LuaVM>();

    auto* starter = Control<CSStarter>("starter");
    std::filesystem::current_path(before);
    ASSERT_NE(starter->luaEnv(), nullptr);
    const auto results = starter->luaEnv()->DoString("return STARTED, HELPER, EXTRA, package.cpath:sub(-5)");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].AsBool());
    EXPECT_EQ(results[1].AsDouble(), 42);
    EXPECT_EQ(results[2].AsText(), "from resources");
    EXPECT_EQ(results[3].AsText(), "/?.so");
    EXPECT_TRUE(GameFrameWork::LuaManager::luaSvr->DoString("return STARTED")[0].IsNone()) << "not the game's VM";
    EXPECT_EQ(Engine::Application::targetFrameRate(), -1);
    // A require that finds nothing has to surface in C++ as an Engine::Error, not as an empty
    // result.
    EXPECT_THROW(starter->luaEnv()->DoString("require 'missing.module'"), Engine::Error);
    std::filesystem::remove_all(project);
}

TEST_F(StoryDeveloperToolsTest, ThePanelReadsItsInputsAndSendsOnlyNumbersAndWords) {
    Ref<SceneObject> panel = SceneObject::Create("panel");
    // Kept inactive until the controls are assigned. No frame is stepped in this test, so the
    // slider and toggle reactions checked below must already work once the panel is activated.
    panel->SetActive(false);
    auto* drawer = panel->AddComponent<CanvasShapeDrawer>();
    drawer->rectWidthInput = Control<Engine::InputField>("width");
    drawer->rectHeightInput = Control<Engine::InputField>("height");
    drawer->radiusInput = Control<Engine::InputField>("radius");
    drawer->segmentsInput = Control<Engine::InputField>("segments");
    drawer->sectorAngleInput = Control<Engine::InputField>("angle");
    drawer->input_team_id = Control<Engine::InputField>("team");
    drawer->rectWidthSlider = Control<Engine::Slider>("width slider");
    drawer->sectorAngleSlider = Control<Engine::Slider>("angle slider");
    drawer->test_range_Toggle = Control<Engine::Toggle>("range toggle");
    drawer->log_Toggle = Control<Engine::Toggle>("log toggle");
    drawer->rectGO = SceneObject::Create("rect group").get();
    drawer->sectorGO = SceneObject::Create("sector group").get();
    panel->SetActive(true);

    // Nothing has been typed yet, so these are the fallback values.
    CanvasShapeDrawer::Shapes shapes = drawer->ReadInputs();
    EXPECT_EQ(shapes.width, 1);
    EXPECT_EQ(shapes.radius, 1);
    EXPECT_EQ(shapes.segments, 36);
    EXPECT_EQ(shapes.sectorAngle, 90);
    // The slider writes text, and ReadInputs divides that text by 100: 0.5 writes "2000", which
    // reads back as 20. The angle slider writes degrees, so 0.25 gives 90, a quarter turn.
    drawer->rectWidthSlider->SetValue(0.5f);
    EXPECT_EQ(drawer->rectWidthInput->text(), "2000");
    EXPECT_EQ(drawer->ReadInputs().width, 20) << "20 world units long";
    drawer->sectorAngleSlider->SetValue(0.25f);
    EXPECT_EQ(drawer->sectorAngleInput->text(), "90");
    // The same text is parsed differently by field: width drops the fraction first, 150 / 100 =
    // 1.5, while radius keeps it, 150.7 / 100 = 1.507. Segments accepts whole numbers only, so
    // "12.5" falls back to 36 instead of becoming 12.
    drawer->rectWidthInput->SetText("150.7");
    drawer->radiusInput->SetText("150.7");
    drawer->segmentsInput->SetText("12.5");
    shapes = drawer->ReadInputs();
    EXPECT_FLOAT_EQ(shapes.width, 1.5f) << "truncated before the division";
    EXPECT_FLOAT_EQ(shapes.radius, 1.507f);
    EXPECT_EQ(shapes.segments, 36) << "not an integer";

    // Switching on first makes the second call a real change whatever the toggle's starting state.
    drawer->test_range_Toggle->SetIsOn(true);
    drawer->test_range_Toggle->SetIsOn(false);
    EXPECT_FALSE(drawer->rectGO->activeSelf());
    EXPECT_FALSE(drawer->sectorGO->activeSelf());

    drawer->ChangeShowLog();  // No game VM: logged, nothing runs.
    GameFrameWork::LuaManager::luaSvr = std::make_unique<Engine::LuaVM>();
    Engine::LuaVM& vm = *GameFrameWork::LuaManager::luaSvr;
    vm.DoString(R"(CALLS = {}
        RPGGameWorld = {}
        function RPGGameWorld.__DebugChangeTeam(id) CALLS[#CALLS + 1] = 'team ' .. tostring(id) end
        function RPGGameWorld.__DebugShowLog(on) CALLS[#CALLS + 1] = 'log ' .. tostring(on) end)");
    drawer->input_team_id->SetText("7");
    drawer->ChangeTeam();
    // Pasted into a Lua chunk, this text would close the call and run os.exit. As it is not a
    // number, team 1 is sent in its place.
    drawer->input_team_id->SetText("7) os.exit(");
    drawer->ChangeTeam();
    drawer->log_Toggle->SetIsOn(true);
    drawer->ChangeShowLog();
    EXPECT_EQ(vm.DoString("return table.concat(CALLS, ', ')")[0].AsText(), "team 7, team 1, log true");
}

}  // namespace
