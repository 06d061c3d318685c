/*
 * Exercises a pool that hands out instances of a baked mesh in groups, each group drawn by one
 * shared renderer. The loaded asset is a template: asking it for an instance goes through a
 * primary copy, which holds the groups, the free instances and the battle camera. Instances are
 * taken from the loaded asset but given back to the primary, and the wrong direction is only
 * logged. An instance's shader slot follows from its group and its index in that group, and slots
 * are limited to 200.
 */
#include <gtest/gtest.h>

#include "client/battle/fx/mesh_baker.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace BattleTesting {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using JovScripts::Logic::Battle::EMeshBakerAssetType;
using JovScripts::Logic::Battle::MeshBakerAsset;
using JovScripts::Logic::Battle::MeshBakerInstance;

// SetUp gives this layer its name and BattleCamera builds its culling mask from the same number,
// so the two must agree. TearDown resets the names because they are global.
constexpr int allyLayer = 9;

class MeshBakerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override { Engine::LayerMask::SetLayerName(allyLayer, "Ally"); }
    void TearDown() override {
        Engine::LayerMask::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    /// A baked asset: a shared renderer and `count` instances "i0".. in one group.
    static Ref<SceneObject> Asset(int count) {
        // A template root stands in for a loaded asset; the renderer and the instances are its
        // children, so a copy of the root brings a whole group with it.
        Ref<SceneObject> root = SceneObject::CreateTemplate("baked");
        auto* asset = root->AddComponent<MeshBakerAsset>();
        Ref<SceneObject> renderer = SceneObject::Create("renderer");
        renderer->transform().SetParent(&root->transform(), false);
        renderer->AddComponent<Engine::MeshRenderer>();
        asset->RendererObj = renderer.get();
        asset->InstanceCount = count;
        for (int i = 0; i < count; ++i) {
            Ref<SceneObject> instance = SceneObject::Create("i" + std::to_string(i));
            instance->transform().SetParent(&root->transform(), false);
            // The index must run from 0 to count - 1 without gaps, since the shader slot is the
            // group's index times the count plus this value.
            instance->AddComponent<MeshBakerInstance>()->instanceIndex = i;
            asset->AssetInstances.push_back(instance.get());
        }
        return root;
    }
    static Engine::Camera& BattleCamera() {
        Ref<SceneObject> object = SceneObject::Create("battle camera");
        object->transform().SetPosition({0, 10, 0});
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->cullingMask = 1 << allyLayer;
        return *camera;
    }
    // Reads the values set on this one renderer through its property block, where each group's
    // renderer can differ from the others.
    static float RendererValue(SceneObject& renderer, std::string_view name) {
        Engine::MaterialPropertyBlock block;
        renderer.GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
        return block.GetFloat(name);
    }
};

TEST_F(MeshBakerTest, InstancesComeInOrderAndADryPoolCopiesAWholeGroup) {
    Engine::Camera& camera = BattleCamera();
    Ref<SceneObject> asset = Asset(4);
    MeshBakerAsset* loaded = asset->GetComponent<MeshBakerAsset>();
    std::vector<SceneObject*> got;
    // With groups of 4, the fifth request finds the pool dry and adds a second group: 8 instances
    // exist, 5 are out and 3 stay pooled.
    for (int i = 0; i < 5; ++i) got.push_back(loaded->GetInstance());
    EXPECT_EQ(got[1]->name(), "i1");
    EXPECT_TRUE(got[1]->activeSelf());
    MeshBakerAsset* primary = loaded->primary();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->assetType(), EMeshBakerAssetType::Primary);
    EXPECT_EQ(primary->groupCount(), 2u);
    EXPECT_EQ(primary->pooledCount(), 3u);
    std::vector<int> slots;
    for (SceneObject* instance : got)
        slots.push_back(instance->GetComponent<MeshBakerInstance>()->GetShaderInstanceId());
    // The fifth instance has index 0 in group 1, so its slot is 1 * 4 + 0 = 4, and slots run on
    // across groups.
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4}));
    // Each group's renderer knows its index and size, and stands before the battle camera, parented to it.
    SceneObject* secondRenderer = got[4]->GetComponent<MeshBakerInstance>()->rendererObj.get();
    ASSERT_NE(secondRenderer, nullptr);
    EXPECT_EQ(RendererValue(*secondRenderer, "_InstanceIndex"), 1);
    EXPECT_EQ(RendererValue(*secondRenderer, "_GroupCount"), 4);
    EXPECT_EQ(secondRenderer->transform().parent(), camera.transform());
    EXPECT_EQ(primary->battleCamera(), &camera);
}

TEST_F(MeshBakerTest, ReleasedInstancesAreReusedAndASecondReleaseIsIgnored) {
    LogCapture log;  // No battle camera here.
    Ref<SceneObject> asset = Asset(2);
    MeshBakerAsset* loaded = asset->GetComponent<MeshBakerAsset>();
    SceneObject* a = loaded->GetInstance();
    SceneObject* b = loaded->GetInstance();
    a->transform().SetPosition({3, 0, 3});
    MeshBakerAsset* primary = loaded->primary();
    primary->DestroyInstance(a);
    // If the second release were accepted, `a` would be pooled twice and later handed to two
    // users; the count of 1 shows it is not.
    primary->DestroyInstance(a);
    EXPECT_EQ(primary->pooledCount(), 1u);
    EXPECT_EQ(a->transform().position(), MeshBakerAsset::hidePosition);
    // A released instance returns under the copy it came from, not under whatever parent it had
    // while in use.
    EXPECT_EQ(a->transform().parent(), a->GetComponent<MeshBakerInstance>()->refInstance->transform());
    EXPECT_EQ(loaded->GetInstance(), a);
    // The pool is dry again: a new group, not `a` a second time.
    SceneObject* c = loaded->GetInstance();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(primary->groupCount(), 2u);
}

TEST_F(MeshBakerTest, MisuseIsLoggedAndChangesNothing) {
    LogCapture log;
    Ref<SceneObject> asset = Asset(1);
    MeshBakerAsset* loaded = asset->GetComponent<MeshBakerAsset>();
    SceneObject* a = loaded->GetInstance();
    a->transform().SetPosition({1, 2, 3});
    // Only the loaded asset hands out instances; the primary answers null and logs an error.
    EXPECT_EQ(loaded->primary()->GetInstance(), nullptr);
    EXPECT_EQ(log.Count("不能从MeshBakerAsset产生的实例上去获取一个资源实例"), 1u);
    // The opposite misuse: the loaded asset takes nothing back, so `a` keeps its position instead
    // of moving to the hide position.
    loaded->DestroyInstance(a);
    EXPECT_EQ(log.Count("不正确的MeshBaker资源类型【Asset】，调用DestroyInstance"), 1u);
    EXPECT_EQ(a->transform().position(), Engine::Vector3(1, 2, 3));
    // Without a battle camera the renderer waits, and a later search places it.
    EXPECT_EQ(loaded->primary()->battleCamera(), nullptr);
    // With groups of one, this request adds another group while there is still no camera, yet the
    // notice count stays at 1.
    loaded->GetInstance();
    EXPECT_EQ(log.Count("没找到战斗相机"), 1u);
    Engine::Camera& camera = BattleCamera();
    loaded->GetInstance();
    EXPECT_EQ(loaded->primary()->battleCamera(), &camera);
    // The primary's own renderer, made before any camera existed, is now placed as well, not just
    // that of the newest group.
    EXPECT_EQ(loaded->primary()->RendererObj->transform().parent(), camera.transform());
}

TEST_F(MeshBakerTest, SlotsPastTheArraysAreLoggedOnceAndHaveNoSlot) {
    LogCapture log;
    Ref<SceneObject> asset = Asset(100);
    MeshBakerAsset* loaded = asset->GetComponent<MeshBakerAsset>();
    std::vector<SceneObject*> got;
    // Groups of 100 give slots 0 to 99, 100 to 199 and then 200, so the last request opens a third
    // group. Its instance is still returned, only without a slot.
    for (int i = 0; i < 201; ++i) got.push_back(loaded->GetInstance());
    EXPECT_TRUE(got[199]->GetComponent<MeshBakerInstance>()->HasSlot());
    EXPECT_FALSE(got[200]->GetComponent<MeshBakerInstance>()->HasSlot());
    EXPECT_LE(log.errors().size(), 1u + 3u);  // The slot notice once, and one camera notice per group made.
    EXPECT_EQ(log.Count("超出了200个"), 1u);
}

}  // namespace
}  // namespace BattleTesting
