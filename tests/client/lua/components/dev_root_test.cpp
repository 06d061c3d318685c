/*
 * Exercises the components that start Lua from a project folder on disk, using a temporary folder
 * per test in place of the real one. The loader tests write files there and look at the bytes and
 * chunk names that come back. The component tests set up an object, advance the player by a frame
 * and read Lua globals to see which hooks ran. The project folder is static state, so the fixture
 * points it at the temporary folder and puts it back afterwards.
 */
#include <filesystem>
#include <fstream>

#include "client/lua/components/lua_starter.h"
#include "client/lua/components/ruv_driver.h"
#include "client/ui/windows/wins_manager.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "tests/client/lua/host/host_fixture.h"

namespace GameFrameWork {
namespace {

using Engine::Value;

class DevRoot : public Testing::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // The test's name is part of the folder name, so tests that run side by side do not touch
        // each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("dev-root-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run never reaches TearDown, so leftovers are removed before the start as
        // well.
        std::filesystem::remove_all(folder);
        LuaStarter::projectFolder = folder;
    }
    void TearDown() override {
        // Windows and the player are shut down before the folder and the base fixture go, so code
        // that still runs on the way out finds its Lua state and files.
        WinsManager::instance().KillAllWin();
        Engine::Player::Shutdown();
        std::filesystem::remove_all(folder);
        LuaStarter::projectFolder = ".";
        LuaHostTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = folder / relative;
        // An output stream does not create folders. The stream below is a temporary, so the file
        // is flushed and closed when its statement ends and can be read at once.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path folder;
};

TEST_F(DevRoot, TheLoaderMapsModuleNamesToFiles) {
    Write("Assets/Script/LuaScript/GamePlay/LuaTest.lua", "dotted");
    Write("Assets/Script/LuaScript/cfg.data.txt", "txt");
    Write("Assets/ResourcesData/Only.Here", "second");
    const struct {
        const char* module;
        const char* chunk;
        std::optional<std::string> text;
    } cases[] = {
        {"GamePlay.LuaTest", "LuaScript/GamePlay/LuaTest.lua", "dotted"},
        {"cfg.data.txt", "LuaScript/cfg.data.txt", "txt"},   // Keeps its dots, gets no ".lua".
        {"Only.Here", "LuaScript/Only/Here.lua", "second"},  // The second folder takes the name as given.
        {"Missing", "LuaScript/Missing.lua", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string chunk;
        const auto bytes = LuaStarter::CustomLoader(c.module, &chunk);
        // The chunk name is filled in for a missing module too, and it keeps the "LuaScript/" form
        // even when the text came from the second folder.
        EXPECT_EQ(chunk, c.chunk);
        // This stops the test on a mismatch, so the expected text below is not read when there is
        // none.
        ASSERT_EQ(bytes.has_value(), c.text.has_value()) << c.module;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.text);
        }
    }
}

TEST_F(DevRoot, TheStarterSetsTheTestGlobalsAsValuesAndForwardsTheTicks) {
    Write("Assets/Script/LuaScript/GamePlay/LuaTest.lua", R"(
        ticks = {}
        function LuaUpdateFunc() ticks[#ticks + 1] = "update" end
        function LuaLateUpdateFunc() ticks[#ticks + 1] = "late" end
    )");
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("dev");
    // The object stays inactive while the fields are filled, because the starter reads them when
    // activation wakes it.
    object->SetActive(false);
    auto* starter = object->AddComponent<LuaStarter>();
    starter->PresetName = "a\"; injected = true; --";  // Pasted into source, this would run.
    starter->SelectedScene = "line\nbreak";
    starter->ProgramName = "P";
    starter->FrameRate = 30;
    object->SetActive(true);
    Engine::LuaVM& vm = *LuaManager::luaSvr;
    EXPECT_EQ(vm.DoString("return __TEST_PRESET_NAME").at(0).AsText(), starter->PresetName);
    EXPECT_EQ(vm.DoString("return __TEST_SCENE_NAME").at(0).AsText(), "line\nbreak");
    // The program name gets the prefix "Program_", while the preset and scene names pass through
    // unchanged.
    EXPECT_EQ(vm.DoString("return __TEST_PROGRAM_NAME").at(0).AsText(), "Program_P");
    // The quote in the preset name did not end a string and run as code, and a setting left empty
    // produces no global at all.
    EXPECT_TRUE(vm.DoString("return injected == nil and __TEST_GRID_FOLDER_PREFIX == nil").at(0).AsBool());
    EXPECT_EQ(LuaStarter::Instance.get(), starter);
    Engine::Player::Step(0.02f);
    EXPECT_EQ(vm.DoString("return table.concat(ticks, ' ')").at(0).AsText(), "update late");
    // One frame gave one update and one late update. After the object is gone another frame adds
    // nothing, so the count stays at 2.
    Engine::SceneObject::DestroyImmediate(object.get());
    Engine::Player::Step(0.02f);
    EXPECT_EQ(vm.DoString("return #ticks").at(0).AsInt32(), 2) << "no tick after destruction; the VM stays";
}

TEST_F(DevRoot, TheDriverRequiresItsModuleAndDrivesItsGlobalTable) {
    // This module returns nothing and sets a global table instead, so the driver has to take the
    // table from the global after the require. The table has just two hooks, and a frame must pass
    // without the others.
    scripts["GamePlay.RuvDriver"] = R"(
        ZodUDA = { RuvDriver = { calls = {} } }
        local D = ZodUDA.RuvDriver
        function D.Awake(t) t.calls[#t.calls + 1] = "Awake" end
        function D.Update(t) t.calls[#t.calls + 1] = "Update" end
    )";
    // The module is registered before the VM boots and before the component asks for it.
    Boot("function main() return {} end");
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("driver");
    auto* driver = object->AddComponent<RuvDriver>();
    Engine::Player::Step(0.02f);
    ASSERT_TRUE(driver->lua);
    EXPECT_EQ(Lua("return table.concat(ZodUDA.RuvDriver.calls, ' ')").AsText(), "Awake Update");
    Engine::SceneObject::DestroyImmediate(object.get());
}

}  // namespace
}  // namespace GameFrameWork
