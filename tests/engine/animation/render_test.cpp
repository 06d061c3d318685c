/*
 * Renders a skinned character, particles and a trail through an orthographic camera and checks the
 * pixels that come back. Those tests build scene objects, step the player, call Camera::RenderAll
 * and then read the back buffer, so a frame to be compared later must be copied before the next
 * render. Pixel checks are paired with component state such as mesh bounds, particle counts or
 * trail points. Two further tests check settings and ownership without drawing: one drives
 * particle modules from Lua on an instantiated copy, the other sends components through template
 * text and back.
 */
#include "tests/engine/animation/animation_fixture.h"

#include "engine/animation/animator_controller.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/animation/trail_renderer.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_file.h"

namespace Engine::Testing {
namespace {

class AnimationRenderTest : public AnimationTest {
protected:
    // The local Ref ends with this call and the tests ignore the returned pointer, so they rely on
    // the engine keeping the created object alive. The size is half the visible height: 1.25 at y
    // 1.1 shows from -0.15 to 2.35. Because the projection is orthographic, the camera's distance
    // does not change how large things appear.
    Camera* MakeCamera(const Vector3& position, float orthographicSize) {
        Ref<SceneObject> object = SceneObject::Create("camera");
        object->transform().SetPosition(position);
        Camera* camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = orthographicSize;
        camera->backgroundColor = Color(0, 0, 0, 1);
        return camera;
    }

    // Returns the pixels by value, so a saved frame stays unchanged when a later render fills the
    // back buffer.
    std::vector<uint8_t> Frame() { return context->ReadBackBuffer().rgba; }

    /// Lit pixels in the columns from `x0` and rows from `y0`.
    int Lit(int x0, int y0) {
        // Adds one for each pixel whose red byte is above 100. Green and blue are ignored, so this
        // suits the red soldier and the orange sparks but would count nothing on the green trail.
        int count = 0;
        for (int y = y0; y < size; ++y)
            for (int x = x0; x < size; ++x) count += Pixel(x, y)[0] > 100;
        return count;
    }
};

TEST_F(AnimationRenderTest, ASkinnedSoldierDrawsInItsPose) {
    // Facing the soldier from the front, 2.5 m of height in the frame from 0.15 m below its feet.
    MakeCamera({0, 1.1f, -5}, 1.25f);
    Ref<SceneObject> soldier = Soldier();
    auto* renderer = soldier->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->bones().size(), 17u);
    EXPECT_EQ(renderer->rootBone()->object()->name(), "hips");
    // An unlit colour keeps the lit-pixel counts independent of any light, and pure red is what
    // Lit looks for. The same material is given three times, once for each submesh.
    auto red = MakeRef<Material>(Shader::Find("Unlit/Color"));
    red->SetColor(Color(1, 0, 0, 1));
    renderer->SetSharedMaterials({red.get(), red.get(), red.get()});
    Animation* animation = soldier->GetComponent<Animation>();
    // With the animation stopped, the mesh baked next gives the height of the rest pose that the
    // attack is compared with.
    animation->Stop();

    auto baked = MakeRef<Mesh>();
    renderer->BakeMesh(*baked);
    Camera::RenderAll();
    Save("animation_soldier_rest");
    // Kept as a plain number because the same mesh is baked into again for the attack pose, which
    // replaces these bounds.
    const float restTop = baked->bounds().max().y;
    // Above the shoulders, right of the head: empty at rest.
    constexpr int rightOfHead = 18, aboveShoulders = 25;
    EXPECT_EQ(Lit(rightOfHead, aboveShoulders), 0);
    EXPECT_GT(Lit(0, 0), 60) << "the soldier stands in the frame";
    EXPECT_NEAR(restTop, 1.92f, 0.01f);

    // Half way through the attack the sword arm is raised above the head.
    animation->Play("attack");
    // The state is placed at an exact time and Sample applies it to the bones. The step that
    // follows has zero length, so it runs a frame without moving the clip on from 0.4 s.
    animation->State("attack")->SetTime(0.4f);
    animation->Sample();
    Player::Step(0.0f);
    Camera::RenderAll();
    Save("animation_soldier_attack");
    EXPECT_GT(Lit(rightOfHead, aboveShoulders), 3);
    renderer->BakeMesh(*baked);
    // The pixel count shows the arm on screen and this shows it in the geometry: the top of the
    // posed mesh must rise from about 1.92 to above 2.12. The counts below confirm that baking
    // moves vertices without adding or dropping any.
    EXPECT_GT(baked->bounds().max().y, restTop + 0.2f);
    EXPECT_EQ(baked->vertexCount(), renderer->sharedMesh()->vertexCount());
    EXPECT_EQ(baked->subMeshCount(), 3);

    // The walking legs part: the frame differs from the attack's.
    const std::vector<uint8_t> attack = Frame();
    animation->Play("walk");
    animation->State("walk")->SetTime(0.25f);
    animation->Sample();
    Player::Step(0.0f);
    Camera::RenderAll();
    Save("animation_soldier_walk");
    EXPECT_NE(Frame(), attack);
}

TEST_F(AnimationRenderTest, ParticlesFromOneSeedGiveTheSameFrameTwice) {
    MakeCamera({0, 0, -5}, 1);
    Ref<SceneObject> object = SceneObject::Create("sparks");
    auto* system = object->AddComponent<ParticleSystem>();
    // Emptied before the seed and modules are set, so no particle made under other settings can
    // enter the compared frames.
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    system->useAutoRandomSeed = false;
    system->randomSeed = 7;
    system->main().startLifetime = 2;
    system->main().startSpeed = 0.2f, system->main().startSpeedMax = 0.6f;
    system->main().startSize = 0.12f;
    system->main().startColor = Color(1, 0.5f, 0, 1);
    system->shape().shapeType = ParticleSystemShapeType::Sphere;
    system->shape().radius = 0.3f;
    system->emission().rateOverTime = 30;
    system->emission().bursts = {{0, 10}};

    // Simulate starts again from the given seed instead of adding to the last run. Otherwise the
    // second call would show the system at two seconds and the frames could not match.
    auto frame = [&](std::uint32_t seed) {
        system->randomSeed = seed;
        system->Simulate(1.0f);
        Camera::RenderAll();
        return Frame();
    };
    const std::vector<uint8_t> first = frame(7);
    Save("animation_particles");
    EXPECT_TRUE(system->isPaused());
    // The burst at time 0 gives 10 and one second at 30 per second gives 30 more. With a lifetime
    // of 2 s none has died yet, so 40 are alive.
    EXPECT_EQ(system->particleCount(), 40);
    EXPECT_GT(Lit(0, 0), 10);
    // A copy, needed because the next simulations replace the system's own particles.
    const std::vector<Particle> particles = system->GetParticles();
    EXPECT_EQ(frame(7), first);
    EXPECT_EQ(system->GetParticles()[5].position, particles[5].position);
    // Another seed has to change the picture; without this check, a system that ignored its seed
    // would also pass the comparison above.
    EXPECT_NE(frame(8), first);

    // Playing on moves them; a pause holds them; a clearing stop empties the system.
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    Frames(3);
    EXPECT_NE(system->GetParticles()[0].position, particles[0].position);
    system->Pause();
    const Vector3 held = system->GetParticles()[0].position;
    Frames(3);
    EXPECT_EQ(system->GetParticles()[0].position, held);
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(system->isStopped());
    EXPECT_FALSE(system->IsAlive());

    // A system that does not loop stops emitting after its duration and dies with its last particle.
    system->main().loop = false;
    // Emission ends at 0.5 s and a particle lives 2 s, so the last one is gone by about 2.5 s. The
    // first 20 frames must end between those two times, and the 60 after them must go past the
    // second.
    system->main().duration = 0.5f;
    system->Play();
    Frames(20);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->IsAlive());
    Frames(60);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(AnimationRenderTest, ParticleModulesWriteThroughAndCopiesHaveTheirOwn) {
    Ref<SceneObject> original = SceneObject::Create("original");
    // Set before the copy is made, so the original holds one value of its own to compare at the
    // end.
    original->AddComponent<ParticleSystem>()->main().duration = 2;
    Ref<SceneObject> copy = SceneObject::Instantiate(*original);
    // A name of its own makes the script's Find return the copy and not the original.
    copy->SetName("smoke");
    LuaVM vm;
    // The script writes once through system.main directly and once through a module kept in a
    // local, and both must reach the system. The burst of five at time 0 leaves particles alive
    // after 0.2 s, and a plain Stop does not clear them. Once the component is destroyed, reading
    // the kept module must raise an error, which pcall turns into false.
    const std::vector<Value> results = vm.DoString(R"(
        local system = Engine.SceneObject.Find("smoke"):GetComponent(Engine.ParticleSystem)
        system.main.simulationSpeed = 0.5
        local main = system.main
        main.loop = false
        system.emission:SetBursts({Engine.ParticleSystem.Burst(0, 5)})
        system:Simulate(0.2, true, true)
        system:Stop()
        local alive = system.particleCount > 0
        Engine.SceneObject.DestroyImmediate(system)
        local ok = pcall(function() return main.loop end)
        return alive, ok
    )");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].AsBool()) << "stopping lets the living particles live on";
    EXPECT_FALSE(results[1].AsBool()) << "the module of a destroyed system raises";
    // Loop and simulation speed were changed on the copy alone, so the original must still show
    // true and 1, along with the duration of 2 it was given.
    const ParticleSystem& kept = *original->GetComponent<ParticleSystem>();
    EXPECT_TRUE(kept.main().loop) << "the copy's settings are its own";
    EXPECT_FLOAT_EQ(kept.main().simulationSpeed, 1);
    EXPECT_FLOAT_EQ(kept.main().duration, 2);
}

TEST_F(AnimationRenderTest, ATrailDrawsARibbonBehindItsObject) {
    MakeCamera({0, 0, -5}, 1);
    Ref<SceneObject> object = SceneObject::Create("arrow");
    auto* trail = object->AddComponent<TrailRenderer>();
    // Far longer than the movement below takes, so no point ages out before the ribbon is drawn.
    trail->time = 10;
    trail->startWidth = trail->endWidth = 0.2f;
    trail->SetStartColor(Color(0, 1, 0, 1));
    trail->SetEndColor(Color(0, 1, 0, 1));
    // Seventeen positions from -0.8 to 0.8 in steps of 0.1. A frame runs after each move so that
    // the trail can record it; moving without stepping would leave just the last place.
    for (int i = 0; i <= 16; ++i) {
        object->transform().SetPosition({-0.8f + 0.1f * float(i), 0, 0});
        Frames(1);
    }
    EXPECT_GT(trail->positionCount(), 10);
    Camera::RenderAll();
    Save("animation_trail");
    // Sampled across the middle row from near one end to the other, so a gap in the ribbon fails
    // and prints its column. The pixel checked next lies above the 0.2 wide band and must stay
    // black.
    for (const int x : {4, 10, 16, 22, 27}) EXPECT_GT(Pixel(x, 16)[1], 200) << x;
    EXPECT_EQ(Pixel(16, 26)[1], 0);

    // Fading its alpha keys changes the gradient it draws with; points age out after their time.
    Gradient* gradient = trail->colorGradient();
    const GradientAlphaKey faded[] = {{0.0f, 0}, {0.0f, 1}};
    gradient->SetAlphaKeys(faded);
    // Asks the trail for its gradient again, which shows that the edit through the earlier pointer
    // reached the one in use. Both keys have alpha 0, so the midpoint does too.
    EXPECT_EQ(trail->colorGradient()->Evaluate(0.5f).a, 0);
    // The object now stands still, so the old points outlive the shortened time and no new stretch
    // of trail replaces them.
    trail->time = 0.05f;
    Frames(3);
    EXPECT_LE(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(AnimationRenderTest, TemplateFilesKeepTheModuleComponents) {
    auto clip = MakeRef<AnimationClip>();
    clip->name = "spin";
    clip->SetTiming(1, 30);
    auto controller = MakeRef<AnimatorController>();
    controller->name = "spinner";
    controller->layers.resize(1);
    controller->layers[0].name = "Base Layer";
    controller->layers[0].states.resize(1);
    controller->layers[0].states[0].name = "Spin";
    controller->layers[0].states[0].clip = clip;
    // Called once the layer, its state and the clip are in place, before an Animator is given the
    // controller.
    controller->Finish();
    // The renderers' default material stands for a material asset of the effect.
    Ref<Material> material;
    // Saving asks this for the name of a referenced object. A material met on the way is
    // remembered, so the resolver can return that very object; the template must therefore be
    // saved before it is loaded.
    SceneFile::SetAssetNamer([&](const Object& object) -> std::string {
        if (auto* found = dynamic_cast<const Material*>(&object)) material = const_cast<Material*>(found);
        return &object == clip.get()         ? "spin.anim"
               : &object == controller.get() ? "spinner.controller"
               : &object == material.get()   ? "effect.mat"
                                             : "";
    });
    // Returns the same instances that were saved, which lets the checks below compare pointers
    // instead of contents.
    SceneFile::SetAssetResolver([&](std::string_view name, const Type&) -> Ref<Object> {
        if (name == "spin.anim") return clip;
        if (name == "spinner.controller") return controller;
        if (name == "effect.mat") return material;
        return nullptr;
    });

    Ref<SceneObject> root = SceneObject::CreateTemplate("effect");
    root->AddComponent<Animator>()->SetRuntimeAnimatorController(controller.get());
    auto* animation = root->AddComponent<Animation>();
    animation->AddClip(clip.get());
    animation->clip = clip;
    auto* system = root->AddComponent<ParticleSystem>();
    system->main().duration = 3;
    system->main().startColor = Color(1, 0, 0, 1);
    system->emission().bursts = {{0.5f, 12}};
    system->shape().shapeType = ParticleSystemShapeType::Box;
    auto* trail = root->AddComponent<TrailRenderer>();
    trail->time = 0.75f;
    trail->SetEndColor(Color(0, 0, 1, 0));

    const std::string text = SceneFile::SaveTemplate(*root);
    Ref<SceneObject> loaded = SceneFile::LoadTemplate(text, "effect.prefab");
    // The checks read an instance of the loaded template, so a value has to survive saving,
    // loading and copying to pass.
    Ref<SceneObject> copy = SceneObject::Instantiate(*loaded);
    EXPECT_EQ(copy->GetComponent<Animator>()->runtimeAnimatorController(), controller.get());
    EXPECT_TRUE(copy->GetComponent<Animator>()->isInitialized());
    EXPECT_EQ(copy->GetComponent<Animation>()->GetClip("spin"), clip.get());
    const ParticleSystem& particles = *copy->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(particles.main().duration, 3);
    EXPECT_EQ(particles.main().startColor, Color(1, 0, 0, 1));
    // Checked with ASSERT because the next line indexes the first burst, which would be out of
    // bounds in an empty list.
    ASSERT_EQ(const_cast<ParticleSystem&>(particles).emission().bursts.size(), 1u);
    EXPECT_EQ(const_cast<ParticleSystem&>(particles).emission().bursts[0].count, 12);
    EXPECT_EQ(const_cast<ParticleSystem&>(particles).shape().shapeType, ParticleSystemShapeType::Box);
    const TrailRenderer& ribbon = *copy->GetComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(ribbon.time, 0.75f);
    EXPECT_EQ(ribbon.endColor(), Color(0, 0, 1, 0));
    EXPECT_NE(ribbon.colorGradient(), trail->colorGradient()) << "each trail owns its gradient";
}

}  // namespace
}  // namespace Engine::Testing
