/*
 * Drives the scene API from Lua to check that registered types, properties, methods and events
 * behave there as they do in C++. Each test runs script text in its own LuaVM and inspects the
 * returned values, or expects an Error. The types must be registered before the registry is
 * sealed, which the suite setup attempts and the per-test setup verifies.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/script/lua_vm.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene/scene_registry.h"
#include "tests/engine/scene/scene_test_support.h"

namespace Engine::Testing {
namespace {

// Gives scripts a component with one plain field, registered as Client.Spinner, to add, write and
// find again.
class Spinner final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Spinner>& type) {
        type.Base<Behaviour>().Constructor<>().Field("speed", &Spinner::speed);
    }
    float speed = 1;
};

class SceneBindings : public SceneTest {
protected:
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            RegisterScriptTypes(registry);
            registry.Add<Spinner>("Client.Spinner");
        });
    }
    void SetUp() override {
        // Spinner has no Type if the registry was sealed too early. GTEST_SKIP returns from this
        // function, so the base setup is skipped along with the test body.
        if (!TypeOf<Spinner>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
        SceneTest::SetUp();
    }
};

TEST_F(SceneBindings, ScriptsBuildAndSearchTheSceneWithTheEngineSpelling) {
    LuaVM vm;
    const std::vector<Value> results = vm.DoString(R"(
        local root = Engine.SceneObject("root")
        local child = Engine.SceneObject("child")
        child.transform:SetParent(root.transform, false)
        root.transform.position = Engine.Vector3(1, 2, 3)
        local spinner = child:AddComponent(Client.Spinner)
        spinner.speed = 4
        child.tag = "Player"
        local found = Engine.SceneObject.Find("root/child")
        return found == child, spinner.sceneObject == child, child.transform.position.y,
               root.transform.childCount, root:GetComponentInChildren(Client.Spinner).speed,
               Engine.SceneObject.FindWithTag("Player").name, Engine.SceneManager.GetActiveScene().name,
               Engine.Time.frameCount, spinner.enabled
    )");
    // An assertion rather than an expectation, because the lines below index all nine results.
    ASSERT_EQ(results.size(), 9u);
    EXPECT_TRUE(results[0].AsBool());
    EXPECT_TRUE(results[1].AsBool());
    // The child was attached with false, keeping its local position at zero, and the root moved
    // afterwards to (1, 2, 3), so the child's world y is 2.
    EXPECT_FLOAT_EQ(results[2].AsFloat(), 2);
    EXPECT_EQ(results[3].AsInt32(), 1);
    EXPECT_FLOAT_EQ(results[4].AsFloat(), 4);
    EXPECT_EQ(results[5].AsText(), "child");
    EXPECT_EQ(results[6].AsText(), "Untitled");
    EXPECT_EQ(results[7].AsInt32(), 0);
    EXPECT_TRUE(results[8].AsBool());
}

TEST_F(SceneBindings, ScriptsHearSceneEventsAndWaitForLoads) {
    SceneManager::RegisterScene("level", [](Scene&) { SceneObject::Create("level root"); });
    LuaVM vm;
    // heard and operation are Lua globals on purpose: the second DoString reads them after the
    // frames have run.
    vm.DoString(R"(
        heard = {}
        Engine.SceneManager.sceneLoaded:Add(function(scene, mode)
            heard[#heard + 1] = scene.name .. " " .. tostring(mode == Engine.LoadSceneMode.Single)
        end)
        Engine.SceneManager.activeSceneChanged:Add(function(previous, next)
            heard[#heard + 1] = "active " .. next.name
        end)
        operation = Engine.SceneManager.LoadSceneAsync("level")
        operation.completed:Add(function(op) heard[#heard + 1] = "done " .. tostring(op.isDone) end)
    )");
    // Asynchronous loading advances with the player's frames, so the test steps it by hand before
    // reading the results.
    Player::Step(0.02f);
    Player::Step(0.02f);
    const std::vector<Value> results = vm.DoString("return table.concat(heard, ', '), operation.progress");
    // Fixes the order of notifications: the active scene changes, then sceneLoaded fires, then the
    // operation completes. The "true" after "level" shows that the default mode is Single.
    EXPECT_EQ(results.at(0).AsText(), "active level, level true, done true");
    EXPECT_FLOAT_EQ(results.at(1).AsFloat(), 1);
}

TEST_F(SceneBindings, ScriptMistakesAreErrorsNotCrashes) {
    LuaVM vm;
    EXPECT_THROW(vm.DoString("Engine.SceneObject('o'):AddComponent(Engine.Scene)"), Error);
    // An object cannot become its own parent. The neighbouring cases are a type that is not a
    // component, a missing child index and a layer outside the accepted range.
    EXPECT_THROW(vm.DoString("local o = Engine.SceneObject('o'); o.transform:SetParent(o.transform)"), Error);
    EXPECT_THROW(vm.DoString("Engine.SceneObject('o').transform:GetChild(3)"), Error);
    EXPECT_THROW(vm.DoString("Engine.SceneObject('o').layer = 40"), Error);
    // The Lua variable outlives the destroyed object, so reading name through it has to raise an
    // error.
    EXPECT_THROW(vm.DoString(R"(
        local o = Engine.SceneObject('o')
        Engine.SceneObject.DestroyImmediate(o)
        return o.name
    )"), Error);
}

}  // namespace
}  // namespace Engine::Testing
