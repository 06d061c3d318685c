/*
 * Drives the CameraManager singleton and Lua scene objects against a real UI root and a tagged
 * main camera. The fixture builds the scene first; a test then calls init, or lets a scene entry
 * do it, and the manager looks up the cameras and takes its UI size from the root. The singletons
 * outlive a test, so the fixture's destructor puts them back. The Lua test also lends functions of
 * its own VM to LuaManager's static slots and has to take them back before that VM goes.
 */
#include <gtest/gtest.h>

#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/lua/host/lua_manager.h"
#include "client/scene/level/camera_manager.h"
#include "client/scene/level/scene_base.h"
#include "engine/reflect/convert.h"
#include "engine/script/lua_vm.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"

namespace GameFrameWork {
namespace {

/// A 1920 x 1080 screen with a UI root 640 virtual pixels tall, its camera "UI Root/Camera", and a perspective
/// main camera tagged "MainCamera" at (0, 0, -10) looking along +z.
class CameraManagerTest : public ToolkitTest {
protected:
    CameraManagerTest() : ToolkitTest(1920, 1080) {
        root->GetComponent<WidgetRoot>()->manualHeight = 640;
        main = Engine::SceneObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->transform().SetPosition({0, 0, -10});
        mainCamera = main->AddComponent<Engine::Camera>();
    }
    // Destroy keeps the UI camera, so it is cleared separately; otherwise the manager would go on
    // naming a camera that belonged to this test's scene. The event bus is initialised again
    // because the handlers added below capture locals of their test by reference.
    ~CameraManagerTest() override {
        CameraManager::instance().Destroy();
        CameraManager::instance().SetUiCamera(nullptr);
        EventManager::instance().Init();
    }

    Engine::Ref<Engine::SceneObject> main;
    Engine::Camera* mainCamera = nullptr;
};

TEST_F(CameraManagerTest, FindsTheCamerasAndSizesTheUi) {
    CameraManager& cameras = CameraManager::instance();
    EXPECT_EQ(CameraManager::WidgetW(), 1136);  // No root known yet.
    EXPECT_EQ(CameraManager::WidgetH(), 640);
    cameras.init();
    EXPECT_EQ(cameras.main_camera.get(), mainCamera);
    EXPECT_EQ(cameras.ui_camera(), camera);
    EXPECT_EQ(cameras.ui_root(), root->GetComponent<WidgetRoot>());
    EXPECT_EQ(CameraManager::WidgetW(), 1138);  // 640 / 1080 * 1920 = 1137.78, rounded up.
    EXPECT_EQ(CameraManager::WidgetH(), 640);

    // From the camera at (0, 0, -10) the offset is (0, 4, 3), whose length is 5.
    EXPECT_FLOAT_EQ(cameras.CameraDistance({0, 4, -7}), 5);
    // The point lies to the right of the camera's axis, so its UI x must be positive.
    const Engine::Vector3 ui = cameras.WorldToUI({1, 1, 20}, 1);
    EXPECT_EQ(ui.z, 0);  // Whatever the depth.
    EXPECT_GT(ui.x, 0);

    cameras.Destroy();
    EXPECT_EQ(cameras.main_camera.get(), nullptr);
    EXPECT_EQ(cameras.ui_camera(), camera);  // Kept.
    EXPECT_EQ(CameraManager::WidgetW(), 1136);
    EXPECT_THROW(cameras.CameraDistance({0, 0, 0}), Engine::Error);  // No main camera: an error, not a crash.
}

TEST_F(CameraManagerTest, TheMirrorTogglesAndIsAnnounced) {
    CameraManager& cameras = CameraManager::instance();
    cameras.init();
    int announced = 0;
    EventManager::instance().AddHandler(
        GameEventType::LANGUAGE_TRANS_CAMERA,
        EventHandler([&](const Engine::Value&, std::string_view, const EventArgs&) { ++announced; }));
    const Engine::Matrix4x4 before = camera->projectionMatrix();
    cameras.LanguageTransCamera();
    // Negating column 0 of the projection flips x alone; a negated column 1 would flip y as well.
    // The second call negates column 0 again, which gives back the exact matrix, so plain equality
    // is enough.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(camera->projectionMatrix()(row, 0), -before(row, 0));
        EXPECT_EQ(camera->projectionMatrix()(row, 1), before(row, 1));
    }
    cameras.LanguageTransCamera();
    EXPECT_EQ(camera->projectionMatrix(), before);
    EXPECT_EQ(announced, 2);
}

TEST_F(CameraManagerTest, ALuaSceneCallsItsTableAndRegistersItsFrameFunctions) {
    Engine::LuaVM vm;
    // The names scene, registry and object are globals so that the later chunks can reach them.
    // Comparing t with scene shows that the registry is handed the script's own table.
    vm.DoString(R"(
        log = {}
        local function note(text) log[#log + 1] = text end
        registry = {
            add = function(f, t) note("add " .. tostring(t == scene)) end,
            remove = function(t) note("remove " .. tostring(t == scene)) end,
        }
        scene = {
            Update = function() end,
            BeforeInit = function(self, same) note("BeforeInit " .. tostring(same)) end,
            Init = function(self, same) note("Init " .. tostring(same)) end,
            BeforeDispose = function() error("broken hook") end,
            BeforeExit = function(self, same) note("BeforeExit " .. tostring(same)) end,
            Exit = function(self, same) note("Exit " .. tostring(same)) end,
        }
        object = Client.LuaScene(scene, "LuaSceneTest.scene")
    )");
    LuaManager::addLuaUpdate = Engine::FromValue<LuaManager::FunctionRef>(vm.DoString("return registry.add").at(0));
    LuaManager::removeLuaUpdate =
        Engine::FromValue<LuaManager::FunctionRef>(vm.DoString("return registry.remove").at(0));
    std::vector<std::string> events;
    for (std::string_view name : {GameEventType::SCENE_CHANGE_BEFORE, GameEventType::SCENE_CHANGE_AFTER}) {
        EventManager::instance().AddHandler(
            name, EventHandler([&](const Engine::Value&, std::string_view type, const EventArgs& args) {
                events.push_back(std::string(type) + (args[0].AsObject() ? " with scene" : ""));
            }));
    }
    vm.DoString(R"(
        object:BeforeInit(false)
        object:Init(false)
        object:BeforeExit(true)
        object:Exit(true)
        object:Dispose(false)  -- Not in the table: nothing.
        object:BeforeDispose(false)  -- Raises: logged, and the caller goes on.
    )");
    // The slots are static while the VM is local to this test, so they must let go of its
    // functions before it is destroyed.
    LuaManager::addLuaUpdate = nullptr;
    LuaManager::removeLuaUpdate = nullptr;
    const std::vector<Engine::Value> log = vm.DoString("return table.concat(log, ', ')");
    // The order matters: the frame function is added before the table's Init runs and removed
    // before its BeforeExit. The last remove comes from the dispose calls, so a function already
    // taken out is removed once more.
    EXPECT_EQ(log.at(0).AsText(),
              "BeforeInit false, add true, Init false, remove true, BeforeExit true, Exit true, remove true");
    EXPECT_EQ(events, (std::vector<std::string>{"SCENE_CHANGE_AFTER with scene", "SCENE_CHANGE_BEFORE with scene",
                                                "SCENE_CHANGE_BEFORE with scene"}));
    EXPECT_EQ(CameraManager::instance().main_camera.get(), mainCamera);  // Chosen on the first entry.
}

}  // namespace
}  // namespace GameFrameWork
