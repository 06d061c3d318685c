/*
 * Packs a model, a clip, a controller and a prefab into a bundle in memory and checks that loading
 * them by short name gives objects that are linked to one another. The references cross from asset
 * to asset: the prefab names the controller, and the controller names clips in the model and in
 * the clip file. The fixture registers the importers before a bundle is read and unloads the
 * bundles afterwards.
 */
#include "tests/engine/animation/animation_fixture.h"

#include "engine/animation/animator_controller.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/content_importers.h"
#include "engine/graphics/import/graphics_importers.h"
#include "engine/graphics/mesh_renderer.h"

namespace Engine::Testing {
namespace {

// The three motions use different forms of reference: a short asset name with a clip after the @,
// a full path with a clip, and the bare name of a clip file.
constexpr std::string_view controllerFile = R"({"parameters": [{"name": "speed"}],
  "layers": [{"states": [{"name": "Move", "blendTree": {"parameter": "speed", "children": [
    {"motion": "soldier@idle", "threshold": 0}, {"motion": "art/soldier.gltf@walk", "threshold": 1}]}},
    {"name": "Nod", "motion": "nod"}]}]})";

constexpr std::string_view clipFile = R"({"length": 0.5, "curves": [
  {"path": "hips/spine/chest/neck/head", "property": "euler", "times": [0, 0.5], "values": [[0, 0, 0], [30, 0, 0]]}]})";

constexpr std::string_view heroPrefab = R"({"object": {"id": 1, "name": "hero", "components": [
  {"id": 2, "type": "Engine.Animator", "fields": {"_controller": {"asset": "soldier.controller"}, "speed": 2}}]}})";

class AnimationImportersTest : public AnimationTest {
protected:
    void SetUp() override {
        // GoogleTest leaves out the test body after this skip but still calls TearDown.
        if (!TypeOf<EventProbe>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
        RegisterContentImporters();
        RegisterGraphicsImporters();
        AnimationTest::SetUp();
    }
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        AnimationTest::TearDown();
    }
};

TEST_F(AnimationImportersTest, BundlesHoldAnimatedModelsClipsAndControllersThatFindThem) {
    BundleWriter writer;
    writer.Add("art/soldier.gltf", SoldierGltf());
    writer.Add("anims/soldier.controller", controllerFile);
    writer.Add("anims/nod.anim", clipFile);
    writer.Add("prefabs/hero.prefab", heroPrefab);
    Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(writer.Finish());
    ASSERT_TRUE(bundle);

    Ref<SceneObject> soldier = bundle->LoadAsset<SceneObject>("soldier");
    ASSERT_TRUE(soldier);
    auto* skinned = soldier->GetComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->sharedMesh()->bindposes().size(), 17u);
    EXPECT_EQ(soldier->GetComponentInChildren<MeshRenderer>(true), nullptr) << "skinned nodes draw skinned only";
    AnimationClip* walk = soldier->GetComponent<Animation>()->GetClip("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->wrapMode, WrapMode::Loop);
    EXPECT_EQ(walk->events().size(), 2u);

    Ref<AnimationClip> nod = bundle->LoadAsset<AnimationClip>("nod");
    ASSERT_TRUE(nod);
    // The clip text holds no name, so this one comes from the file name.
    EXPECT_EQ(nod->name, "nod");
    // The model and the controller are both called "soldier", and the requested type decides
    // between them.
    Ref<AnimatorController> controller = bundle->LoadAsset<AnimatorController>("soldier");
    ASSERT_TRUE(controller);
    // The three are idle and walk from the model and nod from its own file.
    EXPECT_EQ(controller->animationClips().size(), 3u);

    Ref<SceneObject> hero = bundle->LoadAsset<SceneObject>("hero");
    ASSERT_TRUE(hero);
    Ref<SceneObject> copy = SceneObject::Instantiate(*hero);
    Animator* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The copy must keep the prefab's link to the controller, clips included.
    EXPECT_EQ(animator->runtimeAnimatorController()->animationClips().size(), 3u);
    EXPECT_FLOAT_EQ(animator->speed, 2);

    // A broken controller is an error that names its file and the place.
    BundleWriter broken;
    broken.Add("bad.controller", R"({"layers": [{"states": [{"name": "A", "motion": "nothing"}]}]})");
    Ref<AssetBundle> bad = AssetBundle::LoadFromMemory(broken.Finish());
    ASSERT_TRUE(bad);
    // The bundle itself opens, and the mistake shows only when the controller is loaded: LoadAsset
    // then gives an empty Ref, whereas AnimatorController::FromJson throws.
    EXPECT_FALSE(bad->LoadAsset<AnimatorController>("bad"));
}

}  // namespace
}  // namespace Engine::Testing
