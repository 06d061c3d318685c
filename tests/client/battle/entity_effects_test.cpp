/*
 * Checks the glitter and rim values that battle units hand to their shaders, by reading them back
 * from the renderer's property block. A unit with a renderer of its own stores single floats
 * there, while baked units share one renderer and store arrays indexed by slot. Calls go through
 * `BattleAssetHelper`, which takes the scene object and works for both kinds. The glitter tests
 * advance the scene clock between calls, because the stored times are taken from it.
 */
#include <gtest/gtest.h>

#include "client/battle/entity/battle_asset_helper.h"
#include "client/battle/entity/battle_entity.h"
#include "client/battle/fx/mesh_baker.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace BattleTesting {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using JovScripts::Logic::Battle::BattleAssetHelper;
using JovScripts::Logic::Battle::BattleEntity;
using JovScripts::Logic::Battle::MeshBakerAsset;
using JovScripts::Logic::Battle::MeshBakerInstance;

// Reads into a new block at each call, so a check sees what the renderer holds at that moment and
// not an earlier copy.
float Value(Engine::Renderer& renderer, std::string_view name) {
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloat(name);
}

std::vector<float> Array(Engine::Renderer& renderer, std::string_view name) {
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloatArray(name);
}

// Registers the client types once for the suite. After a test it unloads the scenes before
// shutting the player down, so neither objects nor the scene clock carry over into the next test.
class EntityEffectsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    /// Frames of a tenth of a second until the scene clock reads `seconds`.
    static void AdvanceTo(float seconds) {
        while (Engine::Time::timeSinceLevelLoad() < seconds - 1e-4f) Engine::Player::Step(0.1f);
    }
    /// A unit whose own renderer shows glitter and rim.
    static Ref<SceneObject> Unit(Engine::MeshRenderer*& renderer) {
        Ref<SceneObject> object = SceneObject::Create("unit");
        object->SetActive(false);  // The renderers are wired before the entity's creation step, as an asset has them.
        renderer = object->AddComponent<Engine::MeshRenderer>();
        auto* entity = object->AddComponent<BattleEntity>();
        // Both lists name the same renderer, so the one pointer handed back through `renderer` is
        // enough to read glitter and rim values alike.
        entity->GlitterRenderer = {renderer};
        entity->fresnelRenders = {renderer};
        object->SetActive(true);
        entity->Show(1, 0);
        return object;
    }
    /// A baked asset of `count` units, each with an entity, sharing one renderer.
    static Ref<SceneObject> BakedAsset(int count) {
        Ref<SceneObject> root = SceneObject::CreateTemplate("baked");
        auto* asset = root->AddComponent<MeshBakerAsset>();
        Ref<SceneObject> renderer = SceneObject::Create("renderer");
        renderer->transform().SetParent(&root->transform(), false);
        renderer->AddComponent<Engine::MeshRenderer>();
        asset->RendererObj = renderer.get();
        asset->InstanceCount = count;
        // The index stored in an instance equals its position in `AssetInstances`, and the tests
        // rely on that when they expect unit 2 to write to slot 2.
        for (int i = 0; i < count; ++i) {
            Ref<SceneObject> unit = SceneObject::Create("u" + std::to_string(i));
            unit->transform().SetParent(&root->transform(), false);
            unit->AddComponent<MeshBakerInstance>()->instanceIndex = i;
            unit->AddComponent<BattleEntity>();
            asset->AssetInstances.push_back(unit.get());
        }
        return root;
    }
};

TEST_F(EntityEffectsTest, TheGlitterClockRestartsFreezesAndResumes) {
    Engine::MeshRenderer* renderer = nullptr;
    Ref<SceneObject> unit = Unit(renderer);
    AdvanceTo(10);
    // Starting the glitter stores the current time as its start and clears the recorded time, so
    // elapsed glitter time is recorded + (now - start).
    BattleAssetHelper::DoEntityGlitter(unit.get());
    EXPECT_NEAR(Value(*renderer, "_GlitterStartTime"), 10, 1e-3f);
    EXPECT_EQ(Value(*renderer, "_GlitterRecordTime"), 0);
    AdvanceTo(12);
    // A time scale of 0 freezes the glitter: the elapsed 12 - 10 = 2 is moved into the recorded
    // time and the pause flag is set. The eight seconds that follow must not count.
    BattleAssetHelper::DoEntityTimeOperate(unit.get(), 0);
    EXPECT_NEAR(Value(*renderer, "_GlitterRecordTime"), 2, 1e-3f);
    EXPECT_EQ(Value(*renderer, "_GlitterPause"), 1);
    AdvanceTo(20);
    // Resuming moves the start to 20 and keeps the recorded 2, so the glitter continues from where
    // it froze. The scale of 5 does not multiply this clock: one second later it reads 3, not 7.
    BattleAssetHelper::DoEntityTimeOperate(unit.get(), 5);
    EXPECT_NEAR(Value(*renderer, "_GlitterStartTime"), 20, 1e-3f);
    EXPECT_EQ(Value(*renderer, "_GlitterPause"), 0);
    // The glitter time at 21 is 3: recorded + (now - start).
    EXPECT_NEAR(Value(*renderer, "_GlitterRecordTime") + 21 - Value(*renderer, "_GlitterStartTime"), 3, 1e-3f);
}

TEST_F(EntityEffectsTest, TheRimTakesANewColourAfterBeingSwitchedOff) {
    Engine::MeshRenderer* renderer = nullptr;
    Ref<SceneObject> unit = Unit(renderer);
    BattleAssetHelper::DisplayFresnel(unit.get(), 1, 0, 0, 2, 3);
    // Hiding clears the switch and leaves the other values in the block, so the next display has
    // to overwrite them. The second call uses a different colour and power to show that it does.
    BattleAssetHelper::HideFresnel(unit.get());
    EXPECT_EQ(Value(*renderer, "_FresnelSwitch"), 0);
    EXPECT_EQ(Value(*renderer, "_FresnelPower"), 2);  // Kept while off.
    BattleAssetHelper::DisplayFresnel(unit.get(), 0, 1, 0, 4, 1);
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_FresnelSwitch"), 1);
    // The fourth component is 0: the call passes three colour channels and the power goes to a
    // property of its own.
    EXPECT_EQ(block.GetVector("_FresnelColor"), Engine::Vector4(0, 1, 0, 0));
    EXPECT_EQ(block.GetFloat("_FresnelPower"), 4);
}

TEST_F(EntityEffectsTest, BakedInstancesShareARendererAndOnlyTheChosenSlotGetsARim) {
    LogCapture log;  // No battle camera here.
    Ref<SceneObject> asset = BakedAsset(4);
    std::vector<Ref<SceneObject>> units;
    // One copy of the asset provides four units, so these four calls use up a whole group, and the
    // order of the calls gives the slots 0 to 3.
    for (int i = 0; i < 4; ++i) units.push_back(BattleAssetHelper::InstantiateBattleUnit(asset.get()));
    SceneObject* shared = units[0]->GetComponent<MeshBakerInstance>()->rendererObj.get();
    // Asserted rather than expected, because the code below dereferences this pointer.
    ASSERT_NE(shared, nullptr);
    for (const Ref<SceneObject>& unit : units) {
        EXPECT_EQ(unit->GetComponent<MeshBakerInstance>()->rendererObj.get(), shared);
        EXPECT_FALSE(unit->activeSelf());  // Hidden until placed.
        EXPECT_EQ(unit->transform().position(), MeshBakerAsset::hidePosition);
    }
    auto& renderer = *shared->GetComponent<Engine::MeshRenderer>();
    BattleAssetHelper::DisplayFresnel(units[2].get(), 0.5f, 0.25f, 1, 3, 2);
    const std::vector<float> on = Array(renderer, "_FresnelSwitch");
    // The arrays have 200 entries although the asset has four units; the slots without a unit stay
    // at 0.
    ASSERT_EQ(on.size(), 200u);
    for (int slot = 0; slot < 200; ++slot) EXPECT_EQ(on[size_t(slot)], slot == 2 ? 1 : 0) << slot;
    EXPECT_EQ(Array(renderer, "_FresnelPower")[2], 3);
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    // The rim colour of a baked unit is kept in a texture, one pixel per slot with the slot as x,
    // instead of in a vector property.
    auto* texture = dynamic_cast<Engine::Texture2D*>(block.GetTexture("_FresnelTex"));
    ASSERT_NE(texture, nullptr);
    const Engine::Color rim = texture->GetPixel(2, 0);  // Eight bits a channel.
    EXPECT_NEAR(rim.r, 0.5f, 0.01f);
    EXPECT_NEAR(rim.g, 0.25f, 0.01f);
    EXPECT_EQ(texture->GetPixel(1, 0), Engine::Color(0, 0, 0, 0));
    // The slot's glitter lives in the shared arrays, not in a renderer of its own.
    BattleAssetHelper::DoEntityGlitter(units[1].get());
    EXPECT_EQ(Array(renderer, "_GlitterStartTime").size(), 200u);
    EXPECT_EQ(
        BattleEntity::Of(units[1].get())->effects().GetMeshBakerArray(Engine::PropertyToID("_GlitterRecordTime"), 1),
        0);
    // A property without an array reads as 0 instead of failing.
    EXPECT_EQ(BattleEntity::Of(units[1].get())->effects().GetMeshBakerArray(Engine::PropertyToID("_Nothing"), 1), 0);
    // Values past the arrays are not written.
    const float two[] = {1, 1};
    // Two values from index 199 would need slots 199 and 200, but the last slot is 199. The whole
    // write is dropped, not just its second half, so slot 199 stays 0 and the array does not grow.
    BattleEntity::Of(units[1].get())->effects().SetMeshBakerArray(Engine::PropertyToID("_FresnelSwitch"), 199, two);
    EXPECT_EQ(Array(renderer, "_FresnelSwitch").size(), 200u);
    EXPECT_EQ(Array(renderer, "_FresnelSwitch")[199], 0);

    // Released instances come back, once each, instead of new copies.
    BattleAssetHelper::DestroyInstance(units[3].get());
    // The second release of the same unit must have no effect. If it were stored twice, the two
    // requests below would both return `units[3]` and two owners would share one unit.
    BattleAssetHelper::DestroyInstance(units[3].get());
    EXPECT_FALSE(units[3]->destroyed());
    EXPECT_EQ(BattleAssetHelper::InstantiateBattleUnit(asset.get()), units[3]);
    // The first four units are in use again, so this request needs another copy of the asset,
    // which brings its own renderer.
    Ref<SceneObject> fresh = BattleAssetHelper::InstantiateBattleUnit(asset.get());
    EXPECT_NE(fresh, units[3]);
    EXPECT_EQ(fresh->GetComponent<MeshBakerInstance>()->GetShaderInstanceId(), 4);
    EXPECT_NE(fresh->GetComponent<MeshBakerInstance>()->rendererObj.get(), shared);  // A second group.
}

}  // namespace
}  // namespace BattleTesting
