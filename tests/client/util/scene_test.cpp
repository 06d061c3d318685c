/*
 * Exercises the scene helpers on small trees built in each test: walking and searching, cloning,
 * component lookup, list building, rotation following and scene switching. The later tests drive
 * the same client types from Lua and compare the values the script returns. Types have to be
 * registered before a script or component uses them, which the fixture does once for the suite.
 * Scenes are shared engine state, so they are unloaded after each test. Components that work over
 * time advance only when a test steps the player.
 */
#include <gtest/gtest.h>

#include "client/lua/api/extension_helpers.h"
#include "client/util/scene/scene_object_extensions.h"
#include "client/util/scene/scene_util.h"
#include "client/util/scene/string_query.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameTools::Utils {
namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;

class SceneTools : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override { Engine::SceneManager::UnloadAll(); }

    // New children go to the end, so the order of calls is the sibling order that the walks and
    // GetChild indexes below rely on.
    static Ref<SceneObject> Child(SceneObject& parent, const std::string& name) {
        Ref<SceneObject> child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return child;
    }
};

// The tree is Bone with children A and bone, and A has a child BONE. The spellings differ only in
// case, so the result shows both the case-insensitive match and the search order.
TEST_F(SceneTools, WalksAndNameSearchGoDepthFirst) {
    Ref<SceneObject> root = SceneObject::Create("Bone");
    Ref<SceneObject> a = Child(*root, "A");
    Ref<SceneObject> a1 = Child(*a, "BONE");
    Ref<SceneObject> b = Child(*root, "bone");
    std::vector<std::string> names;
    for (SceneObject* object : SceneObjectExtentions::RecursiveChildren(*root)) names.push_back(object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "BONE", "bone"}));
    // The deeper BONE wins over its uncle bone because A's whole branch is searched before the
    // next sibling.
    EXPECT_EQ(TransformExtentions::FindByName(root->transform(), "Bone"), &a1->transform());
    EXPECT_EQ(TransformExtentions::FindByName(a1->transform(), "BONE"), nullptr);  // Never itself.
    EXPECT_TRUE(SceneObjectExtentions::Children(*a1).empty());
    EXPECT_EQ(SceneObjectExtentions::Children(*root).size(), 2u);

    root->transform().SetLocalScale({2, 2, 2});
    a->transform().SetLocalPosition({1, 2, 3});
    a->transform().SetLocalScale({3, 3, 3});
    // The parent is scaled by 2, so a local scale of one is still a world scale of two: it is the
    // local values that get reset.
    TransformExtentions::Normalized(a->transform());
    EXPECT_EQ(a->transform().localScale(), Engine::Vector3::one);
    EXPECT_EQ(a->transform().localPosition(), Engine::Vector3::zero);
    TransformExtentions::InitAccording(b->transform(), a1->transform());
    EXPECT_EQ(b->transform().position(), a1->transform().position());

    // Flags must reach inactive objects too, both directly and through the recursive call further
    // down.
    a->SetActive(false);
    SceneObjectExtentions::SetHideFlags(*a, Engine::HideFlags::DontSave, false);
    EXPECT_EQ(a->hideFlags(), Engine::HideFlags::DontSave);
    EXPECT_EQ(a1->hideFlags(), Engine::HideFlags::None);
    // The recursive form includes the root itself and replaces the old flags: a no longer has
    // DontSave afterwards.
    SceneObjectExtentions::SetHideFlags(*root, Engine::HideFlags::HideInHierarchy, true);
    for (const Ref<SceneObject>& each : {root, a, a1, b})
        EXPECT_EQ(each->hideFlags(), Engine::HideFlags::HideInHierarchy);
}

// The root carries only baked lightmap values and its child only realtime ones, so the clone must
// copy both kinds and must do so below the root as well.
TEST_F(SceneTools, ClonesKeepTheirLightmapPlaces) {
    Ref<SceneObject> root = SceneObject::Create("house");
    Ref<SceneObject> roof = Child(*root, "roof");
    auto* wall = root->AddComponent<Engine::MeshRenderer>();
    auto* tiles = roof->AddComponent<Engine::MeshRenderer>();
    wall->lightmapIndex = 2;
    wall->lightmapScaleOffset = {0.5f, 0.5f, 0, 0.5f};
    tiles->realtimeLightmapIndex = 1;
    tiles->realtimeLightmapScaleOffset = {0.25f, 0.25f, 0.75f, 0};

    Ref<SceneObject> clone = SceneObjectExtentions::CloneWithLightMap(*root);
    ASSERT_NE(clone, root);
    const auto* cloneWall = clone->GetComponent<Engine::MeshRenderer>();
    // The clone's child is found by position, which relies on cloning keeping the order of
    // children.
    const auto* cloneTiles = clone->transform().GetChild(0).object()->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(cloneWall->lightmapIndex, 2);
    EXPECT_EQ(cloneWall->lightmapScaleOffset, wall->lightmapScaleOffset);
    EXPECT_EQ(cloneTiles->realtimeLightmapIndex, 1);
    EXPECT_EQ(cloneTiles->realtimeLightmapScaleOffset, tiles->realtimeLightmapScaleOffset);
}

TEST_F(SceneTools, ComponentLookUpsAndBuildingItems) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> child = Child(*root, "child");
    Ref<SceneObject> grandchild = Child(*child, "grandchild");
    grandchild->AddComponent<FollowRotation>();
    // The component sits on a grandchild and is not found: the lookup covers direct children, not
    // deeper levels.
    EXPECT_EQ(SceneObjectExtention::GetComponentOnlyInChildren<FollowRotation>(*root), nullptr);
    FollowRotation* added = SceneObjectExtentions::GetOrAddComponent<FollowRotation>(*child);
    // The two helper classes differ by one letter in their names. The second must find the
    // component the first one added, not add another.
    EXPECT_EQ(SceneObjectExtention::GetOrAddComponent<FollowRotation>(*child), added);
    EXPECT_EQ(SceneObjectExtention::GetComponentOnlyInChildren<FollowRotation>(*root), added);

    Ref<SceneObject> list = SceneObject::Create("list");
    Child(*list, "item");
    std::vector<std::int32_t> seen;
    const GameFrameWork::SceneObjectExtension::BuildCallback record = [&](std::int32_t i, SceneObject*) {
        seen.push_back(i);
    };
    // The existing child serves as the template and becomes the first item. Copies are named from
    // 2 upwards while the callback gets indexes from 0, so index 1 belongs to "item_2".
    GameFrameWork::SceneObjectExtension::BuildItem(*list, 3, record);
    ASSERT_EQ(list->transform().childCount(), 3u);
    EXPECT_EQ(list->transform().GetChild(1).object()->name(), "item_2");
    EXPECT_EQ(list->transform().GetChild(2).object()->name(), "item_3");
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2}));
    // Shrinking switches surplus items off and keeps them. Growing back to 3 switches the third on
    // again, so the child count does not rise. An empty callback is accepted.
    GameFrameWork::SceneObjectExtension::BuildItem(*list, 2, {});
    EXPECT_FALSE(list->transform().GetChild(2).object()->activeSelf());
    GameFrameWork::SceneObjectExtension::BuildItem(*list, 3, {});
    EXPECT_EQ(list->transform().childCount(), 3u);
    EXPECT_TRUE(list->transform().GetChild(2).object()->activeSelf());
    // A count of zero hides the template as well.
    GameFrameWork::SceneObjectExtension::BuildItem(*list, 0, {});
    EXPECT_FALSE(list->transform().GetChild(0).object()->activeSelf());
    // This object has no child to copy from, which is an error rather than an empty list.
    EXPECT_THROW(GameFrameWork::SceneObjectExtension::BuildItem(*grandchild, 1, {}), Engine::Error);
}

TEST_F(SceneTools, FollowRotationFadesTowardsItsTarget) {
    Ref<SceneObject> host = SceneObject::Create("host");
    Ref<SceneObject> target = SceneObject::Create("target");
    Ref<SceneObject> follower = SceneObject::Create("follower");
    target->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    auto* follow = host->AddComponent<FollowRotation>();
    Engine::Player::Step(0.1f);  // Weight 0: nothing to do, and no transforms needed.
    follow->target = &target->transform();
    follow->follower = &follower->transform();
    follow->offsetEulerAngle = {0, 0, 0};

    // The weight moves from 0 to 0.5 over one second, so five steps of 0.1 s bring it halfway, to
    // 0.25.
    follow->SetWeight(0.5f, 1);
    for (int i = 0; i < 5; ++i) Engine::Player::Step(0.1f);
    EXPECT_NEAR(follow->curWeight(), 0.25f, 1e-4);
    // Eleven steps pass the end of the fade, even with float rounding, and the weight rests at 0.5
    // instead of running on to 0.55.
    for (int i = 0; i < 6; ++i) Engine::Player::Step(0.1f);
    EXPECT_NEAR(follow->curWeight(), 0.5f, 1e-6);

    // Weights are clamped to the range 0 to 1, and a duration of 0 takes full effect at the next
    // step. At weight 1 with no offset the follower matches the target exactly.
    follow->SetWeight(2, 0);
    Engine::Player::Step(0.1f);
    EXPECT_EQ(follow->curWeight(), 1.0f);
    EXPECT_TRUE(follower->transform().rotation() == target->transform().rotation());

    follow->SetWeight(-1, 0);
    // At weight 0 the follower is left where it is, neither following the moved target nor
    // returning to an earlier rotation.
    const Engine::Quaternion kept = follower->transform().rotation();
    target->transform().SetRotation(Engine::Quaternion::identity);
    Engine::Player::Step(0.1f);
    EXPECT_EQ(follow->curWeight(), 0.0f);
    EXPECT_TRUE(follower->transform().rotation() == kept);

    follow->SetWeight(1, 0);
    target->MarkDestroyed();
    EXPECT_NO_THROW(Engine::Player::Step(0.1f));  // A missing target does nothing.
}

TEST_F(SceneTools, ScenesAndTheIdTable) {
    Engine::SceneManager::CreateScene("extra");
    Ref<SceneObject> root = SceneObject::Create("in-extra", Engine::SceneManager::GetSceneByName("extra"));
    EXPECT_TRUE(SceneUtil::isSceneLoaded("extra"));
    EXPECT_FALSE(SceneUtil::isSceneLoaded("nowhere"));
    const std::string before = SceneUtil::GetActiveSceneName();
    // An unknown scene name leaves the active scene unchanged.
    SceneUtil::setActiveScene("nowhere");
    EXPECT_EQ(SceneUtil::GetActiveSceneName(), before);
    SceneUtil::setActiveScene("extra");
    EXPECT_EQ(SceneUtil::GetActiveSceneName(), "extra");
    SceneUtil::enableSceneRootSceneObjects("extra", false);
    EXPECT_FALSE(root->activeSelf());
    root->AddComponent<FollowRotation>();
    EXPECT_EQ(SceneUtil::SceneObject<FollowRotation>().size(), 1u);  // Inactive objects count too.

    Engine::LuaVM vm;
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so the script passes that id as
    // text. Registering 7 twice keeps the later text, and the unknown id 8 gives an empty string.
    const auto results = vm.DoString(R"(
        Client.StringQuery.Register("9007199254740993", "first")
        Client.StringQuery.Register(7, "a")
        Client.StringQuery.Register(7, "b")
        return Client.StringQuery.Get("9007199254740993"), Client.StringQuery.Get(7), Client.StringQuery.Get(8)
    )");
    EXPECT_EQ(results.at(0), Engine::Value("first"));
    EXPECT_EQ(results.at(1), Engine::Value("b"));
    EXPECT_EQ(results.at(2), Engine::Value(""));
    // C++ reads the entry the script registered, so the text key was parsed to the exact integer
    // in the same table.
    EXPECT_EQ(StringQuery::Get(9007199254740993), "first");
}

TEST_F(SceneTools, ScriptsLookUpComponentsByClassTable) {
    Engine::LuaVM vm;
    // The class table itself names the type, and both calls must return the same component. An
    // empty table names no type and raises an error, which pcall turns into a result.
    const auto results = vm.DoString(R"(
        local object = Engine.SceneObject("holder")
        local added = object:AddComponent(Client.FollowRotation)
        local found = object:GetComponent(Client.FollowRotation)
        local ok, message = pcall(function() return object:GetComponent({}) end)
        return added == found, ok, message
    )");
    EXPECT_EQ(results.at(0), Engine::Value(true));
    EXPECT_EQ(results.at(1), Engine::Value(false));
    // The message is searched rather than compared, which allows for other text around it.
    EXPECT_NE(results.at(2).AsText().find("Can't find type!"), std::string::npos);
}

TEST_F(SceneTools, ScriptsReadAndWriteSavedMaps) {
    Engine::LuaVM vm;
    // Adding a present key and reading a missing one both raise errors and leave the map
    // unchanged, while TryGetValue reports through its results. Clearing between the two serialize
    // calls means the final entries can only come from the saved lists.
    const auto results = vm.DoString(R"(
        local map = Client.DictionaryKStringVString()
        map["director"] = "collider"
        map:Add("other", "box")
        local duplicate = pcall(function() map:Add("other", "again") end)
        local missing = pcall(function() return map["nothing"] end)
        local found, value = map:TryGetValue("other")
        map:OnBeforeSerialize()
        map:Clear()
        map:OnAfterDeserialize()
        return map.Count, map["director"], duplicate, missing, found, value, map.Keys[1]
    )");
    EXPECT_EQ(results.at(0), Engine::Value(2));  // Saved and loaded again through the two lists.
    EXPECT_EQ(results.at(1), Engine::Value("collider"));
    EXPECT_EQ(results.at(2), Engine::Value(false));
    EXPECT_EQ(results.at(3), Engine::Value(false));
    EXPECT_EQ(results.at(4), Engine::Value(true));
    EXPECT_EQ(results.at(5), Engine::Value("box"));
    // Keys is indexed from zero, unlike a Lua table, so index 1 is the second key added.
    EXPECT_EQ(results.at(6), Engine::Value("other"));
}

}  // namespace
}  // namespace GameTools::Utils
