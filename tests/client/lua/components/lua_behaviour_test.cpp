/*
 * Checks how components bind a Lua table and pass their lifecycle on to it. The Recorder module
 * appends each hook and the tag of its instance to the global table "log", which Log() joins into
 * one line, so a single comparison covers which hooks ran, on which instance and in which order.
 * Player::Step advances one frame, which is when Start and the ticks arrive.
 */
#include "client/lua/components/lua_behaviour.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/lua/host/host_fixture.h"

namespace GameFrameWork {
namespace {

using Engine::Value;

// A module whose hooks append to one shared log, naming the instance they ran on.
constexpr const char* recorder = R"(
    local M = {}
    M.__index = M
    local function note(self, what) log[#log + 1] = what .. ":" .. tostring(self.tag) end
    function M:Awake() self.tag = self.tag or tostring(self.cfgId); note(self, "Awake") end
    function M:OnEnable() note(self, "OnEnable") end
    function M:Start() note(self, "Start") end
    function M:OnDisable() note(self, "OnDisable") end
    function M:OnDestroy() note(self, "OnDestroy") end
    function M:Update() note(self, "Update") end
    function M:LateUpdate() note(self, "LateUpdate") end
    return M
)";

class LuaComponents : public Testing::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        scripts["Game.Recorder"] = recorder;
        Boot("function main() return {} end");
        // The hooks index this global, so it has to exist before a component wakes.
        Lua("log = {}");
    }
    void TearDown() override {
        // The player goes down before the base fixture, since hooks that fire on the way out need
        // a live Lua state.
        Engine::Player::Shutdown();
        LuaHostTest::TearDown();
    }
    std::string Log() { return Lua("return table.concat(log, ' ')").AsText(); }
};

TEST_F(LuaComponents, ABehaviourFromAPathForwardsItsLifecycleToItsOwnInstance) {
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("hero");
    // Adding a component to an active object would wake it at once, with its path and id still
    // unset.
    object->SetActive(false);
    auto* first = object->AddComponent<LuaBehaviour>();
    auto* second = object->AddComponent<LuaBehaviour>();
    first->LuaPath = second->LuaPath = "Game.Recorder";
    second->CfgId = 0;  // Written before "Awake"; -1 writes nothing.
    object->SetActive(true);
    Engine::Player::Step(0.02f);
    // The first behaviour has no id, and Awake turns the missing value into the tag "nil"; the
    // second has 0. Each wakes and is enabled in turn, while both Starts wait for the frame.
    // Recorder also defines Update and LateUpdate, but this component does not forward them.
    EXPECT_EQ(Log(), "Awake:nil OnEnable:nil Awake:0 OnEnable:0 Start:nil Start:0");
    ASSERT_TRUE(first->GetTableInstance() && second->GetTableInstance());
    // Both use the same module, yet each gets a table of its own, so state such as the tag is not
    // shared.
    EXPECT_FALSE(first->GetTableInstance()->Equals(*second->GetTableInstance()));
    EXPECT_EQ(first->GetTableInstance()->Get(Value("gameObject")).AsObject(), object.get());
    EXPECT_TRUE(first->GetTableInstance()->Get(Value("cfgId")).IsNone());

    Lua("log = {}");
    const auto instance = first->GetTableInstance();
    first->SetLuaPath("");  // Stores the path, keeps the binding.
    EXPECT_EQ(first->LuaPath, "");
    EXPECT_TRUE(first->GetTableInstance()->Equals(*instance));
    first->ReleaseLua();
    // A second release must do no harm, as the binding is already gone.
    first->ReleaseLua();
    object->SetActive(false);
    Engine::SceneObject::DestroyImmediate(object.get());
    EXPECT_EQ(Log(), "OnDisable:0 OnDestroy:0") << "a released behaviour calls nothing";
}

TEST_F(LuaComponents, AHandedOverTableIsBoundBeforeCreationAndScriptsReachTheMembers) {
    // The table is made and tagged while the object is inactive, so it is bound before Awake runs.
    // Awake keeps a tag that is already set, and "handed" in the log therefore proves that this
    // very table was used and not a fresh one.
    Lua(R"(
        holder = Engine.SceneObject("holder")
        holder:SetActive(false)
        behaviour = holder:AddComponent(Client.GameFrameWork.LuaBehaviour)
        local made = behaviour:SetLuaPathAnCreateTable("Game.Recorder")
        made.tag = "handed"
        behaviour:SetTableInstance(made)
        assert(behaviour.LuaPath == "Game.Recorder")
        assert(behaviour:SetLuaPathAnCreateTable("") == nil)
        holder:SetActive(true)
    )");
    EXPECT_EQ(Log(), "Awake:handed OnEnable:handed") << "creation finds the table and skips the path";
    Engine::Player::Step(0.02f);
    EXPECT_EQ(Log(), "Awake:handed OnEnable:handed Start:handed");
    // The first result of pcall is false when the call raised an error, so a nil table is refused
    // and not bound.
    EXPECT_FALSE(Lua("return pcall(behaviour.SetTableInstance, behaviour, nil)").AsBool()) << "a clear error";
}

TEST_F(LuaComponents, AnUpdateBehaviourGetsOnlyTheTicks) {
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("ticker");
    object->SetActive(false);
    auto* ticker = object->AddComponent<LuaUpdateBehaviour>();
    ticker->LuaPath = "Game.Recorder";
    object->SetActive(true);
    Engine::Player::Step(0.02f);
    Engine::Player::Step(0.02f);
    // Awake would set the tag, but this component never calls it, so the tag stays nil. Two frames
    // give two pairs, with Update before LateUpdate in each.
    EXPECT_EQ(Log(), "Update:nil LateUpdate:nil Update:nil LateUpdate:nil");
    const auto& t = ticker->GetTableInstance();
    EXPECT_EQ(t->Get(Value("_go")).AsObject(), object.get());
    EXPECT_EQ(t->Get(Value("gameObject")).AsObject(), object.get());
    // The cast brings the transform to the Object base, so both sides of the comparison have the
    // same pointer type.
    EXPECT_EQ(t->Get(Value("transform")).AsObject(), static_cast<Engine::Object*>(&object->transform()));
    ticker->ReleaseLua();
    Engine::Player::Step(0.02f);
    Engine::SceneObject::DestroyImmediate(object.get());
    // Four entries are the two frames from before the release; neither the later frame nor the
    // destruction added one.
    EXPECT_EQ(Lua("return #log").AsInt32(), 4);
}

}  // namespace
}  // namespace GameFrameWork
