/*
 * Tests the controller-driven Animator: state machines with fades and triggers, masked layers,
 * blend trees, error messages, Lua access and destruction from within an event. Controllers are
 * JSON texts whose motion names are resolved against the clips of the soldier template, and a
 * soldier gets an Animator in place of its legacy Animation. A test then sets parameters, advances
 * time with Frames or Update, and reads states, clip weights or bone transforms. Transitions are
 * checked after an update, whereas blend weights are read straight after a parameter is set.
 */
#include "tests/engine/animation/animation_fixture.h"

#include "engine/animation/animator_controller.h"
#include "engine/animation/particle_system.h"

namespace Engine::Testing {
namespace {

// Bone paths run from below the soldier's root to the end of a leg or an arm, so the world
// position of such a bone gathers the motion of the joints above it.
constexpr const char* footL = "hips/thigh.L/shin.L/foot.L";
constexpr const char* handR = "hips/spine/chest/upperarm.R/forearm.R/hand.R";

// Walks on the base layer by "speed"; swings the sword on an upper-body layer at the trigger "attack".
constexpr const char* soldierController = R"({
  "name": "soldier",
  "parameters": [{"name": "speed", "type": "Float"}, {"name": "attack", "type": "Trigger"},
                 {"name": "armed", "type": "Bool", "default": true}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle", "states": [
      {"name": "Idle", "motion": "idle", "transitions": [
        {"to": "Walk", "duration": 0.3, "fixedDuration": true,
         "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]}]},
      {"name": "Walk", "motion": "walk", "tag": "moving", "transitions": [
        {"to": "Idle", "duration": 0.3, "fixedDuration": true,
         "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.5}]}]}]},
    {"name": "Upper", "weight": 1,
     "mask": ["hips/spine/chest", "hips/spine/chest/upperarm.R", "hips/spine/chest/upperarm.R/forearm.R"],
     "states": [
      {"name": "Empty", "transitions": [
        {"to": "Attack", "conditions": [{"parameter": "attack", "mode": "If"},
                                        {"parameter": "armed", "mode": "If"}]}]},
      {"name": "Attack", "motion": "attack", "transitions": [
        {"to": "Empty", "hasExitTime": true, "exitTime": 1}]}]}
  ]
})";

class AnimatorTest : public AnimationTest {
protected:
    // The callback turns motion names into clips by looking them up in the template's Animation,
    // and a name it cannot find ends in the "no clip" error that the test of mistakes expects.
    // Tests with their own controller text share this lookup.
    Ref<AnimatorController> Controller(const char* text = soldierController) {
        Animation* clips = SoldierTemplate()->GetComponent<Animation>();
        return AnimatorController::FromJson(text, "soldier.controller", [clips](std::string_view name) {
            return Ref<AnimationClip>(clips->GetClip(name));
        });
    }

    /// A soldier driven by the controller instead of its legacy clips.
    Ref<SceneObject> Driven(Animator*& animator) {
        Ref<SceneObject> soldier = Soldier();
        // The legacy component has to be gone at once, before the next frame, or two players would
        // write the same bones.
        SceneObject::DestroyImmediate(soldier->GetComponent<Animation>());
        // The pointer handed out belongs to the returned soldier, so the caller must hold on to
        // that Ref while using it.
        animator = soldier->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(Controller().get());
        return soldier;
    }
};

TEST_F(AnimatorTest, WalksCrossFadesAndSwingsTheSwordOnTheUpperLayer) {
    Animator* animator = nullptr;
    Ref<SceneObject> soldier = Driven(animator);
    // The rest positions are taken before the Animator first runs, as later checks measure how far
    // the bones have moved from them.
    const Vector3 restFoot = Bone(*soldier, footL).position();
    const Vector3 restHand = Bone(*soldier, handR).position();
    Frames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(Vector3::Distance(Bone(*soldier, footL).position(), restFoot), 0, 0.02f) << "idle keeps the legs";

    // Speed by hash, as scripts pass it: the frame starts the fade, which then shares the pose out by time.
    animator->SetFloat(Animator::StringToHash("speed"), 1);
    // This frame only starts the fade, at progress zero. The 0.12 s that follow are 0.4 of its 0.3
    // s, so Walk weighs 0.4 and Idle 0.6. Six more frames add 0.2 s and take the fade past its
    // end.
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
    animator->Update(0.12f);
    const std::vector<AnimatorClipInfo> fading = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(fading.size(), 1u);
    EXPECT_NEAR(fading[0].weight, 0.6f, 1e-4);
    EXPECT_NEAR(animator->GetNextAnimatorClipInfo(0).at(0).weight, 0.4f, 1e-4);
    Frames(6);
    EXPECT_FALSE(animator->IsInTransition(0));
    const AnimatorStateInfo walking = animator->GetCurrentAnimatorStateInfo(0);
    // The literal pins the hash function itself, while the next line only compares two results of
    // that function. The full path joins the layer and state names with a dot.
    EXPECT_EQ(walking.shortNameHash, 765711723);
    EXPECT_EQ(walking.fullPathHash, AnimatorStringToHash("Base Layer.Walk"));
    EXPECT_TRUE(walking.IsTag("moving"));
    EXPECT_TRUE(walking.loop);
    EXPECT_NEAR(walking.length, 1, 1e-4);
    // A stride moves the foot forwards and backwards by a good part of the leg's length.
    float reach = 0;
    // Thirty frames are 1 s, one full pass of the walk, so the furthest point of the stride is
    // found wherever in the pass the loop begins.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        reach = std::max(reach, std::abs(Bone(*soldier, footL).position().z - restFoot.z));
    }
    EXPECT_GT(reach, 0.3f);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1) << "a looping state counts its passes";

    // The upper layer raises the sword arm over the walk; the legs walk on.
    const Vector3 footBefore = Bone(*soldier, footL).position();
    // The way to Attack needs both the trigger and "armed", which is true by default. The first
    // update starts the transition and the second carries it through, so Attack is the current
    // state by then.
    animator->SetTrigger(AnimatorStringToHash("attack"));
    animator->Update(0.05f);
    animator->Update(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Attack"));
    // A trigger that stayed set would send the layer into Attack again as soon as it returned to
    // Empty.
    EXPECT_FALSE(animator->GetBool(AnimatorStringToHash("attack"))) << "the transition takes the trigger";
    EXPECT_GT(Bone(*soldier, handR).position().y, restHand.y + 0.5f);
    EXPECT_GT(Vector3::Distance(Bone(*soldier, footL).position(), footBefore), 0.05f);

    // Without the layer's weight the arm swings with the walk only.
    animator->SetLayerWeight(1, 0);
    // The pose changes only with an update, so the new weight needs one before the hand is
    // measured. The hand then has to drop from more than 0.5 above rest to less than 0.2.
    animator->Update(0.05f);
    EXPECT_LT(Bone(*soldier, handR).position().y, restHand.y + 0.2f);
    animator->SetLayerWeight(1, 1);

    // After one pass the attack leaves by its exit time.
    animator->Update(0.5f);
    // With the trigger spent, nothing leads out of Empty again, so the layer stays there after the
    // exit.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Empty"));

    // Back to idle with a fade, then a play by name jumps at once.
    animator->SetFloat(AnimatorStringToHash("speed"), 0);
    animator->Update(0.05f);
    EXPECT_TRUE(animator->IsInTransition(0));
    // The third argument is the starting point as a fraction of the pass. With speed at 0 an
    // update could lead Walk back to Idle, so the state is read without one in between, which also
    // requires Play and CrossFade to act at once.
    animator->Play(AnimatorStringToHash("Walk"), 0, 0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5);
    animator->CrossFade(AnimatorStringToHash("Idle"), 0.5f, 0);
    EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, AnUpperLayerMovesOnlyTheBonesOfItsMask) {
    // The walk on the upper layer drives the hips, both legs and both arms; its mask lets through one thigh and one
    // arm. Everything else must be exactly what the base layer gives alone.
    Ref<AnimatorController> controller = Controller(R"({
      "layers": [
        {"name": "Base Layer", "states": [{"name": "Idle", "motion": "idle"}]},
        {"name": "Upper", "weight": 1, "mask": ["hips/thigh.L", "hips/spine/chest/upperarm.R"],
         "states": [{"name": "Walk", "motion": "walk"}]}]
    })");
    // Both soldiers share one controller and get the same two updates, so the weight of the upper
    // layer is the only difference between their poses.
    auto drive = [&](float upperWeight) {
        Ref<SceneObject> soldier = Soldier();
        SceneObject::DestroyImmediate(soldier->GetComponent<Animation>());
        Animator* animator = soldier->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller.get());
        animator->SetLayerWeight(1, upperWeight);
        animator->Update(0.3f);
        animator->Update(0.3f);
        return soldier;
    };
    Ref<SceneObject> layered = drive(1), alone = drive(0);
    // Local values are compared because a moving thigh carries its shin along in world space.
    // Equality is exact, since a tolerance would hide a slight leak of the upper layer into bones
    // outside its mask.
    auto same = [&](std::string_view path) {
        const Transform &a = Bone(*layered, path), &b = Bone(*alone, path);
        const Quaternion qa = a.localRotation(), qb = b.localRotation();
        const Vector3 pa = a.localPosition(), pb = b.localPosition();
        return qa.x == qb.x && qa.y == qb.y && qa.z == qb.z && qa.w == qb.w && pa.x == pb.x && pa.y == pb.y &&
               pa.z == pb.z;
    };
    // The mask names single bones, not branches: shin.L stays out although its parent thigh.L is
    // in, and the chest stays out although its child upperarm.R is in.
    for (const char* path : {"hips", "hips/thigh.R", "hips/thigh.L/shin.L", "hips/thigh.R/shin.R", "hips/spine/chest",
                             "hips/spine/chest/upperarm.L"})
        EXPECT_TRUE(same(path)) << path << " is outside the mask";
    for (const char* path : {"hips/thigh.L", "hips/spine/chest/upperarm.R"})
        EXPECT_FALSE(same(path)) << path << " is inside the mask";
}

TEST_F(AnimatorTest, ParametersAndBlendTreesFollowTheirNamesAndHashes) {
    // Some keys are left out and fall back to defaults: "speed" has no type and is used as a
    // float, and the layer names no default state, so it begins in Move, the first one. The
    // children of Move stand in descending order of threshold, so the weights below must not
    // depend on their order in the file.
    Ref<AnimatorController> controller = Controller(R"({
      "parameters": [{"name": "speed"}, {"name": "count", "type": "Int", "default": 3}, {"name": "on", "type": "Bool"},
                     {"name": "x"}, {"name": "y"}],
      "layers": [{"states": [
        {"name": "Move", "blendTree": {"type": "1D", "parameter": "speed",
          "children": [{"motion": "walk", "threshold": 1}, {"motion": "idle", "threshold": 0}]}},
        {"name": "Plane", "blendTree": {"type": "2DFreeformCartesian", "parameter": "x", "parameterY": "y",
          "children": [{"motion": "idle", "position": [0, 0]}, {"motion": "walk", "position": [1, 0]},
                       {"motion": "attack", "position": [0, 1]}]}}]}]
    })");
    Ref<SceneObject> soldier = Soldier();
    SceneObject::DestroyImmediate(soldier->GetComponent<Animation>());
    Animator* animator = soldier->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller.get());
    ASSERT_TRUE(animator->isInitialized());
    EXPECT_EQ(animator->GetInteger(AnimatorStringToHash("count")), 3);
    EXPECT_EQ(animator->parameters().size(), 5u);
    // This pins both the hash of "speed" and the order of the list, which follows the file.
    EXPECT_EQ(animator->parameters()[0].nameHash, 254213878);
    animator->SetInteger(AnimatorStringToHash("count"), 7);
    animator->SetBool(AnimatorStringToHash("on"), true);
    animator->SetFloat(AnimatorStringToHash("nothing"), 1);  // ignored, as scripts expect
    EXPECT_EQ(animator->GetInteger(AnimatorStringToHash("count")), 7);
    EXPECT_TRUE(animator->GetBool(AnimatorStringToHash("on")));
    // Setting an unknown parameter does not create it: the 1 written above is dropped and the read
    // gives 0.
    EXPECT_EQ(animator->GetFloat(AnimatorStringToHash("nothing")), 0);

    struct Case {
        float speed;
        float walkWeight;
    };
    // Between the thresholds 0 and 1 the weight of walk equals the speed, so 0.25 gives 0.25.
    // Outside them it is clamped: 3 gives 1 and -1 gives 0.
    for (const Case& c : {Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{3, 1}, Case{-1, 0}}) {
        animator->SetFloat(AnimatorStringToHash("speed"), c.speed);
        // A clip without weight can be absent from the list, so walk counts as 0 unless it is
        // found.
        float walk = 0;
        for (const AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(0))
            if (info.clip->name == "walk") walk = info.weight;
        EXPECT_NEAR(walk, c.walkWeight, 1e-5) << "speed " << c.speed;
    }
    // The state's length blends with the weights: idle lasts 2 s, walk 1 s.
    animator->SetFloat(AnimatorStringToHash("speed"), 0.5f);
    // At speed 0.5 each clip has half the weight, so the length is 0.5 * 2 + 0.5 * 1 = 1.5 s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 1.5f, 1e-4);

    animator->Play(AnimatorStringToHash("Plane"), 0);
    // With y still at 0 the point (1, 0) is exactly where walk sits, so walk alone must remain in
    // the list. The later point (0.5, 0.5) lies midway between walk and attack, and there only the
    // sum of the weights is checked, not how they are shared.
    animator->SetFloat(AnimatorStringToHash("x"), 1);
    std::vector<AnimatorClipInfo> plane = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(plane.size(), 1u);
    EXPECT_EQ(plane[0].clip->name, "walk");
    animator->SetFloat(AnimatorStringToHash("x"), 0.5f);
    animator->SetFloat(AnimatorStringToHash("y"), 0.5f);
    float total = 0;
    for (const AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(0)) total += info.weight;
    EXPECT_NEAR(total, 1, 1e-5);
}

TEST_F(AnimatorTest, ControllerFilesWithMistakesNameThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The "Colour" case also has an empty layer list, so its message requires that parameters are
    // read before the layers are counted. In the "q" case the transition leads to a state that
    // exists, which leaves the condition as the only mistake.
    const Case cases[] = {
        {"[", "not valid JSON"},
        {R"({"layers": [{"states": [{"name": "A", "motion": "missing"}]}]})", "/layers/0/states/0: no clip 'missing'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})", "no state 'B'"},
        {R"({"parameters": [{"name": "p", "type": "Colour"}], "layers": []})", "/parameters/0: unknown parameter type"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "q"}]}]}]}]})",
         "no parameter 'q'"},
        {R"({"layers": []})", "needs a layer"},
    };
    for (const Case& c : cases) {
        try {
            Controller(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // Whatever the mistake, the message must also carry the file name that Controller
            // passes to the parser.
            EXPECT_NE(std::string(error.what()).find("soldier.controller"), std::string::npos);
        }
    }
}

TEST_F(AnimatorTest, ScriptsDriveTheAnimatorAndTheHashIsCrc32) {
    Animator* animator = nullptr;
    Ref<SceneObject> soldier = Driven(animator);
    soldier->SetName("hero");
    LuaVM vm;
    // The script sets one parameter by its name and the other by its hash. In each pair of updates
    // the first starts a transition and the second completes it: 0.5 s is longer than the 0.3 s
    // fade to Walk. The results arrive in the order of the return line, and the three clips
    // counted there are idle, walk and attack.
    const std::vector<Value> results = vm.DoString(R"(
        local animator = Engine.SceneObject.Find("hero"):GetComponent(Engine.Animator)
        animator:SetFloat("speed", 1)
        animator:Update(0.1)
        animator:Update(0.5)
        local info = animator:GetCurrentAnimatorStateInfo(0)
        animator:SetTrigger(Engine.Animator.StringToHash("attack"))
        animator:Update(0.1)
        animator:Update(0.1)
        return Engine.Animator.StringToHash("Idle"), info:IsName("Walk"), animator:GetFloat("speed"),
               animator:GetCurrentAnimatorStateInfo(1).shortNameHash == Engine.Animator.StringToHash("Attack"),
               #animator.runtimeAnimatorController.animationClips, animator.layerCount
    )");
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(results[0].AsInt32(), 2081823275);
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_FLOAT_EQ(results[2].AsFloat(), 1);
    EXPECT_TRUE(results[3].AsBool());
    EXPECT_EQ(results[4].AsInt32(), 3);
    EXPECT_EQ(results[5].AsInt32(), 2);
}

TEST_F(AnimatorTest, DestroyingTheObjectInItsOwnClipEventIsSafe) {
    // One round lets the probe destroy the object during the event, the other calls
    // SceneObject::Destroy from the probe's callback. In both, the frame that raises the event
    // still has to finish.
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "Destroy" : "DestroyImmediate");
        Animator* animator = nullptr;
        Ref<SceneObject> soldier = Driven(animator);
        auto* probe = soldier->AddComponent<EventProbe>();
        probe->destroyOnEvent = !later;
        // The callback refers to the local soldier of this round, so it must not run after the
        // round has ended.
        if (later) probe->onFootstep = [&soldier](std::string) { SceneObject::Destroy(soldier.get()); };
        // The walk lasts 1 s, so it starts at 0.4 s and would be at about 0.73 s after ten frames.
        // The footstep comes after about three of them, and the others run with the object already
        // destroyed.
        animator->Play(AnimatorStringToHash("Walk"), 0, 0.4f);
        Frames(10);  // passes the footstep at 0.5
        EXPECT_TRUE(soldier->destroyed());
        Frames(3);
    }
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(AnimatorTest, ScriptsThatPassNonsenseGetErrorsOrAHeldPoseNeverACrash) {
    Animator* animator = nullptr;
    Ref<SceneObject> soldier = Driven(animator);
    soldier->SetName("hero");
    Ref<SceneObject> legacy = Soldier();
    legacy->SetName("legacy");
    Ref<SceneObject> sparks = SceneObject::Create("sparks");
    sparks->AddComponent<ParticleSystem>();
    LuaVM vm;
    // This script has to run to its end: an infinite speed, NaN arguments, a missing layer and a
    // missing state are all taken without a throw, and an exception from any of its lines would
    // leave DoString and fail the test.
    vm.DoString(R"(
        local nan, huge = 0 / 0, math.huge
        local animator = Engine.SceneObject.Find("hero"):GetComponent(Engine.Animator)
        animator.speed = huge
        animator:SetFloat("speed", nan)
        animator:CrossFade("Walk", nan, 0, nan)
        animator:SetLayerWeight(7, 1)
        animator:Play("Nowhere")
        local animation = Engine.SceneObject.Find("legacy"):GetComponent(Engine.Animation)
        animation:Play("walk")
        animation["walk"].speed = 1e30
        animation:CrossFade("idle", nan)
        local system = Engine.SceneObject.Find("sparks"):GetComponent(Engine.ParticleSystem)
        system.main.simulationSpeed = 1e30
        system.main.duration = nan
        system.main.maxParticles = -5
        system.emission.rateOverTime = huge
    )");
    // These calls are refused, unlike similar ones above: asking for the name of layer 9 throws
    // although weighting layer 7 did not, and a NaN time throws although a speed of 1e30 did not.
    for (const char* bad : {"Engine.SceneObject.Find('legacy'):GetComponent(Engine.Animation)['walk'].time = 0 / 0",
                            "Engine.SceneObject.Find('legacy'):GetComponent(Engine.Animation):CrossFade('dance')",
                            "Engine.SceneObject.Find('sparks'):GetComponent(Engine.ParticleSystem):Simulate(-1)",
                            "Engine.SceneObject.Find('hero'):GetComponent(Engine.Animator):GetLayerName(9)"}) {
        EXPECT_THROW(vm.DoString(bad), Error) << bad;
    }
    Frames(5);
    // The hand ends the chain from the hips through spine and arm, so a NaN or an infinity in a
    // joint above it would show in its world position.
    for (SceneObject* object : {soldier.get(), legacy.get()}) {
        const Vector3 hand = Bone(*object, "hips/spine/chest/upperarm.R/forearm.R/hand.R").position();
        EXPECT_TRUE(std::isfinite(hand.x) && std::isfinite(hand.y) && std::isfinite(hand.z)) << object->name();
    }
    // A negative limit has to act like zero, even against an infinite emission rate.
    EXPECT_EQ(sparks->GetComponent<ParticleSystem>()->particleCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
