/*
 * Checks the static helpers that place scene objects, switch their layers, count ids and pause
 * legacy animations. Each test builds its own small scene, calls a helper directly or through Lua,
 * and reads the result back from the object itself. The player is shut down after each test so
 * that no scene carries over to the next.
 */
#include <gtest/gtest.h>

#include "client/battle/util/scene_object_helper.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace JovScripts::Logic {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

class BattleUtilities : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override { Engine::Player::Shutdown(); }

    static Ref<SceneObject> Child(SceneObject& parent, const char* name) {
        Ref<SceneObject> child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return child;
    }
};

TEST_F(BattleUtilities, SetTransformDividesByTheParentScaleExceptWhereItIsZero) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    // Three different cases in one scale: 2 and 4 are divisors, and the 0 on y is the one that
    // must not be divided by.
    parent->transform().SetLocalScale({2, 0, 4});
    parent->transform().SetPosition({1, 0, 0});
    Ref<SceneObject> object = SceneObject::Create("object");
    Ref<SceneObject> grandChild = Child(*object, "grandChild");
    // Both objects start on the same layer, so the calls below show whether a change reaches the
    // child as well as the object.
    object->SetLayer(3);
    grandChild->SetLayer(3);

    SceneObjectHelper::SetTransform(object.get(), parent.get(), 5, 6, 7, 0, 90, 0, 2, 3, 2, true, -1);
    EXPECT_EQ(object->transform().parent(), &parent->transform());
    // Asked for (2, 3, 2) under a parent scaled (2, 0, 4): x is 2 / 2 = 1, z is 2 / 4 = 0.5, and y
    // keeps its 3 because the parent's y scale is zero.
    EXPECT_EQ(object->transform().localScale(), Vector3(1, 3, 0.5f));
    EXPECT_EQ(object->layer(), 3);  // -1 leaves every layer alone.
    EXPECT_EQ(grandChild->layer(), 3);

    // A null parent is accepted, and a layer of 5 is passed down to the child.
    SceneObjectHelper::SetTransform(object.get(), nullptr, 1, 2, 3, 0, 0, 0, 1, 1, 1, false, 5);
    EXPECT_EQ(object->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(object->layer(), 5);
    EXPECT_EQ(grandChild->layer(), 5);
}

TEST_F(BattleUtilities, LuaPlacesObjectsWithPlainNumbersAndCountsIds) {
    Ref<SceneObject> object = SceneObject::Create("unit");
    Engine::LuaVM vm;
    vm.globals()->Set("unit", Engine::Value(object.get()));
    // The nil object must be ignored without an error, or the script would never reach its return.
    // Resetting the ids first makes the count start at 1 whatever ran before. The position read
    // back is returned as the sum 1 + 2 + 3 = 6.
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local helper = Client.JovScripts.Logic.SceneObjectHelper
        helper.SetPosition(unit, 1, 2, 3)
        local x, y, z = helper.GetPosition(unit)
        helper.SetScale(unit, 2)
        helper.SetActive(nil, true)  -- nothing to act on
        local ids = Client.JovScripts.Logic.UniqueID
        ids.Reset()
        local first = ids.Next()
        return x + y + z, first, ids.Next())");
    EXPECT_FLOAT_EQ(results.at(0).AsFloat(), 6);
    EXPECT_EQ(results.at(1).AsInt32(), 1);
    EXPECT_EQ(results.at(2).AsInt32(), 2);
    // The single number given to SetScale applies to all three axes.
    EXPECT_EQ(object->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(BattleUtilities, ResumeRunsTheStateAtFullSpeed) {
    Ref<SceneObject> object = SceneObject::Create("legacy");
    auto* animation = object->AddComponent<Engine::Animation>();
    Ref<Engine::AnimationClip> clip = Engine::MakeRef<Engine::AnimationClip>();
    clip->name = "wave";
    animation->AddClip(clip.get(), "wave");
    Engine::AnimationState* state = animation->State("wave");
    // Ends the test here when the clip was not added, before the state is dereferenced.
    ASSERT_NE(state, nullptr);
    // Neither 0 nor 1, so the checks can tell a restored speed from a fixed one. Resume sets 1;
    // the 0.5 from before the pause is not brought back.
    state->speed = 0.5f;
    AnimationHelper::Pause(animation, "wave");
    EXPECT_EQ(state->speed, 0);
    AnimationHelper::Resume(animation, "wave");
    EXPECT_EQ(state->speed, 1);
    AnimationHelper::Pause(animation, "missing");  // Nothing to do.
}

}  // namespace
}  // namespace JovScripts::Logic
