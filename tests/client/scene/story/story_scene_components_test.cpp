// The story scenes' environment, impulses, rotator and relays.

#include <gtest/gtest.h>

#include "client/scene/story/env_config_behaviour.h"
#include "client/scene/story/story_relays.h"
#include "client/scene/story/story_scene_components.h"
#include "engine/graphics/lighting_volume.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shader.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Shader;
using Engine::Vector3;

// Checks story scene components mostly by their effect on global state: shader globals and render
// settings for the environment, the summed impulse for the shakers, and transforms and callbacks
// for the rotator and relays. Components whose settings matter on enable are built on inactive
// objects, configured, then activated. Player steps supply the passing time, and physics takes
// part in them because the suite installs its phase once. TearDown unloads the scenes and then
// resets physics, render settings and impulses, which would otherwise carry over into the next
// test.
const float* GlobalFloat(std::string_view name) { return Shader::globals().FindFloat(Shader::PropertyToID(name)); }
// Null is a meaningful answer here: it is how the test sees that ClearConfig withdrew the texture.
Engine::Texture* GlobalTexture(std::string_view name) {
    return Shader::globals().FindTexture(Shader::PropertyToID(name));
}

class StorySceneComponentsTest : public testing::Test {
protected:
    static constexpr float frame = 1.0f / 30;
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::Physics::InstallPhase();
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        Engine::Physics::Reset();
        Engine::RenderSettings::Reset();
        Engine::ImpulseSource::Clear();
    }
    // One solid colour per layer means that any single pixel identifies it, and the size parameter
    // lets a test build layers that do not match.
    static Ref<Engine::Texture2D> Layer(const Engine::Color& colour, int size = 2) {
        auto texture = Engine::MakeRef<Engine::Texture2D>(size, size);
        std::vector<Engine::Color> pixels(std::size_t(size * size), colour);
        texture->SetPixels(pixels);
        return texture;
    }
    /// The impulse felt a moment into the bursts now running.
    static Vector3 Shake() { return Engine::ImpulseSource::Displacement(Engine::Time::time() + 0.02f); }
};

TEST_F(StorySceneComponentsTest, TheEnvironmentIsPublishedAndTheTerrainArrayOwned) {
    // The camera rig's volume takes the profile; the component's own "Volume" child is published before frame one.
    Ref<SceneObject> rig = SceneObject::Create("rig");
    // Nobody hands this volume to the component. It has to find it through the tagged rig and its
    // child, since envPostContent is not assigned until much later in the test.
    rig->SetTag("RPGCam");
    Ref<SceneObject> post = SceneObject::Create("PostContent");
    post->transform().SetParent(&rig->transform(), false);
    auto* rigVolume = post->AddComponent<Engine::PostProcessVolume>();

    Ref<SceneObject> scene = SceneObject::Create("env");
    // Inactive until all fields are filled, because activation is when the component publishes
    // them.
    scene->SetActive(false);
    Ref<SceneObject> volumeChild = SceneObject::Create("Volume");
    volumeChild->transform().SetParent(&scene->transform(), false);
    volumeChild->transform().SetLocalPosition({0, 5, 0});
    auto* baked = volumeChild->AddComponent<Engine::LightingVolume>();
    baked->texture = Layer({0.5f, 0.5f, 1, 1});
    auto* env = scene->AddComponent<EnvConfigBehaviour>();
    env->skyBoxMat = Engine::MakeRef<Engine::Material>(Shader::Find("Skybox/Gradient"));
    env->bindProfile = Engine::MakeRef<Engine::PostProcessProfile>();
    // List order decides the layer index, so layer 1 of the array must be the green texture, and
    // the tiling values follow the same order.
    env->terrainTexture = {Layer({1, 0, 0, 1}), Layer({0, 1, 0, 1})};
    env->terrainTiling = {4, 8};
    env->terrainDiffuseGradient = 0.25f;
    env->volumeStrengthOffset = 0.75f;
    scene->SetActive(true);
    Engine::Player::Step(frame);

    EXPECT_EQ(rigVolume->profile, env->bindProfile);
    EXPECT_EQ(Engine::RenderSettings::skybox(), env->skyBoxMat.get());
    EXPECT_EQ(Engine::RenderSettings::ambientMode(), Engine::AmbientMode::Flat);
    EXPECT_EQ(Engine::RenderSettings::ambientLight(), Engine::Color(1, 1, 1, 1));
    Engine::Texture2DArray* array = env->textureArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->depth(), 2);
    EXPECT_EQ(array->GetPixels(1).front(), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(GlobalTexture("_GTerrainTexture"), array);
    EXPECT_EQ(*Shader::globals().FindFloatArray(Shader::PropertyToID("_GTerrainTiling")), (std::vector<float>{4, 8}));
    EXPECT_EQ(*GlobalFloat("_GTerrainDiffuseGradient"), 0.25f);
    EXPECT_EQ(*GlobalFloat("_GVolumeStrengthOffset"), 0.75f);
    EXPECT_EQ(baked->bounds().center, Vector3(0, 5, 0));
    EXPECT_EQ(GlobalTexture("_GVolumeTexture"), baked->texture.get());

    // An empty list drops the old array and publishes only the strength offset.
    Ref<Engine::Texture2DArray> old(array);
    env->terrainTexture.clear();
    env->volumeStrengthOffset = 2;
    // A marker value: if the update published the gradient again, 0.25 would replace it.
    Shader::SetGlobalFloat("_GTerrainDiffuseGradient", -1);
    env->UpdateTerrainTexture();
    EXPECT_TRUE(old->destroyed());
    EXPECT_EQ(env->textureArray(), nullptr);
    EXPECT_EQ(*GlobalFloat("_GVolumeStrengthOffset"), 2);
    EXPECT_EQ(*GlobalFloat("_GTerrainDiffuseGradient"), -1) << "nothing more is published";

    // Layers of unequal size cannot be packed: logged, nothing published.
    env->terrainTexture = {Layer({1, 0, 0, 1}), Layer({0, 1, 0, 1}, 4)};
    env->UpdateTerrainTexture();
    EXPECT_EQ(env->textureArray(), nullptr);

    env->envPostContent = rigVolume;
    // The value goes to the shader as given, 1.5, while the volume's weight is limited to 1.
    env->evnLightMapLerp = 1.5f;
    env->UpdateEvnLightMapLerp();
    EXPECT_EQ(*GlobalFloat("_EvnLightMapLerp"), 1.5f);
    EXPECT_EQ(rigVolume->weight, 1) << "clamped";

    // A fresh array is built and published first, so the null checks after ClearConfig show that
    // it was really dropped.
    env->terrainTexture = {Layer({1, 0, 0, 1})};
    env->UpdateTerrainTexture();
    env->ClearConfig();
    EXPECT_EQ(Engine::RenderSettings::skybox(), nullptr);
    EXPECT_EQ(GlobalTexture("_GTerrainTexture"), nullptr);
    EXPECT_EQ(env->textureArray(), nullptr);
}

TEST_F(StorySceneComponentsTest, ImpulsesPlayByTheirTriggerMode) {
    // Inactive at first, so that trigger and delay are set before the component is enabled; with
    // OnEnable it plays at that very moment.
    auto player = [](AutoImpulsePlayer::TriggerMode mode) {
        Ref<SceneObject> object = SceneObject::Create("shaker");
        object->SetActive(false);
        // A long sustain keeps the burst running until it is sampled, some frames after it began
        // in the delayed case.
        object->AddComponent<Engine::ImpulseSource>()->sustainTime = 5;
        auto* made = object->AddComponent<AutoImpulsePlayer>();
        made->trigger = mode;
        made->delay = 0.5f;
        return made;
    };
    AutoImpulsePlayer& manual = *player(AutoImpulsePlayer::TriggerMode::Manual);
    manual.object()->SetActive(true);
    Engine::Player::Step(frame);
    EXPECT_EQ(Shake(), Vector3()) << "nothing until Lua plays";
    manual.useCustomDirection = true;
    // Normalising a zero vector must give zero, not an invalid number, and so no shake.
    manual.impulseDirection = Vector3();
    manual.Play();
    EXPECT_EQ(Shake(), Vector3()) << "a zero direction gives zero velocity";
    // (0, 0, 4) is normalised to length 1 and multiplied by force 2, so its original length has no
    // effect.
    manual.impulseDirection = {0, 0, 4};
    manual.force = 2;
    manual.Play();
    // The wave is a sine of 12 cycles per second, zero at its very start. Shake() looks 0.02 s
    // ahead, close to the first peak at about 0.0208 s, so the expected value is about 1.996.
    EXPECT_NEAR(Shake().z, 2 * std::sin(2 * Engine::Mathf::PI * 12 * 0.02f), 1e-4f) << "normalised, times force";
    EXPECT_EQ(Shake().y, 0);
    // Bursts are held globally and outlive the check, so each one is cleared before the next
    // player is tested.
    Engine::ImpulseSource::Clear();

    AutoImpulsePlayer& delayed = *player(AutoImpulsePlayer::TriggerMode::OnDelay);
    delayed.object()->SetActive(true);
    // The delay of 0.5 s is 15 steps: 10 steps are too few and 20 are enough.
    for (int i = 0; i < 10; ++i) Engine::Player::Step(frame);
    EXPECT_EQ(Shake(), Vector3());
    for (int i = 0; i < 10; ++i) Engine::Player::Step(frame);
    // The wave swings both ways, so the sign depends on how far into the burst the sample falls.
    // Changing the delay, the frame length or the number of steps can flip it.
    EXPECT_LT(Shake().y, 0) << "played along the source's default velocity, downward";
    Engine::ImpulseSource::Clear();

    AutoImpulsePlayer& onEnable = *player(AutoImpulsePlayer::TriggerMode::OnEnable);
    onEnable.object()->SetActive(true);
    // No step lies between activation and this check, so the impulse is played by the enable
    // itself.
    EXPECT_NE(Shake(), Vector3());
    Engine::ImpulseSource::Clear();
    onEnable.SetEnabled(false);
    onEnable.SetEnabled(true);
    EXPECT_NE(Shake(), Vector3()) << "on every enable";
    Engine::ImpulseSource::Clear();
    SceneObject::DestroyImmediate(onEnable.object()->GetComponent<Engine::ImpulseSource>());
    onEnable.Play();
    EXPECT_EQ(Shake(), Vector3()) << "no source, no impulse";
}

TEST_F(StorySceneComponentsTest, TheRotatorWaitsItsDelayAfterEachEnable) {
    Ref<SceneObject> wheel = SceneObject::Create("mill");
    auto* rotator = wheel->AddComponent<RotateWithAxis>();
    rotator->delay = 2;
    rotator->angle = 90;
    // The delay of 2 s is 60 steps. After 55 nothing may have turned, and after 90 there has been
    // about one second of turning.
    for (int i = 0; i < 55; ++i) Engine::Player::Step(frame);
    EXPECT_EQ(wheel->transform().rotation(), Engine::Quaternion::identity);
    for (int i = 0; i < 35; ++i) Engine::Player::Step(frame);
    EXPECT_GT(wheel->transform().eulerAngles().y, 60);
    // Enabling again restarts the full 2 s wait, so one further step leaves the rotation where it
    // was.
    rotator->SetEnabled(false);
    rotator->SetEnabled(true);
    const Engine::Quaternion held = wheel->transform().rotation();
    Engine::Player::Step(frame);
    EXPECT_EQ(wheel->transform().rotation(), held) << "the delay starts again";
}

TEST_F(StorySceneComponentsTest, RelaysReportTriggersVisibilityAndAim) {
    Ref<SceneObject> zone = SceneObject::Create("zone");
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    box->SetTrigger(true);
    auto* trigger = zone->AddComponent<Gameplay::Logic::ColliderTrigger>();
    std::vector<std::string> heard;
    trigger->EnterCallback = [&](SceneObject* other) { heard.push_back("enter " + other->name()); };
    trigger->ExitCallback = [&](SceneObject* other) { heard.push_back("exit " + other->name()); };
    Ref<SceneObject> car = SceneObject::Create("car");
    car->transform().SetPosition({0, 5, 0});
    car->AddComponent<Engine::SphereCollider>();
    // Without gravity the car stays exactly where it is placed, for the trigger steps and for the
    // aiming check at the end.
    car->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    // A step follows each placement so that physics sees the car outside, inside and outside
    // again. Without the middle step the visit to the zone would go unnoticed.
    Engine::Player::Step(0.02f);
    car->transform().SetPosition({0, 0, 0});
    Engine::Player::Step(0.02f);
    car->transform().SetPosition({0, 5, 0});
    Engine::Player::Step(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter car", "exit car"}));

    auto* seen = zone->AddComponent<Logic::VisibilityCallback>();
    int shown = 0;
    seen->OnVisible = [&] { ++shown; };
    // The message is sent by hand, so no renderer or camera is needed to cause a visibility
    // change.
    zone->SendMessage("OnBecameVisible");
    zone->SendMessage("OnBecameInvisible");  // No handler set: nothing happens.
    // Counted before the next component joins the zone, because the messages sent later go to the
    // same object and can reach this handler too.
    EXPECT_EQ(shown, 1);

    auto* show = zone->AddComponent<RPGGame::Gameplay::Runtime::EffectCom::ShowWhenVisible>();
    zone->SendMessage("OnBecameVisible");  // An empty list changes nothing.
    Ref<SceneObject> spark = SceneObject::Create("spark");
    // The null entry checks that a missing target is skipped and does not stop the others from
    // being switched.
    show->targets = {spark.get(), nullptr};
    zone->SendMessage("OnBecameInvisible");
    EXPECT_FALSE(spark->activeSelf());
    zone->SendMessage("OnBecameVisible");
    EXPECT_TRUE(spark->activeSelf());

    Ref<SceneObject> eye = SceneObject::Create("eye");
    auto* aim = eye->AddComponent<Gameplay::Logic::CamLookAtTarget>();
    aim->target = &car->transform();
    // The aim point is (0, 5, 0) + (0, -5, 10) = (0, 0, 10), straight ahead of the eye at the
    // origin. If the offset were ignored, the eye would look straight up at the car.
    aim->offset = {0, -5, 10};
    Engine::Player::Step(frame);
    EXPECT_NEAR(eye->transform().eulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(eye->transform().forward(), Vector3::forward), 1, 1e-4f) << "faces target plus offset";
}

}  // namespace
}  // namespace GameFrameWork
