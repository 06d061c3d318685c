/*
 * Measures what one frame of 300 playing animators costs against writing the same number of local
 * rotations by hand. Clips are computed from sines, put into a two-layer controller, and that one
 * controller is shared by 300 rigs of 20 bones each. The names of the bones and the paths in the
 * clips come from the same numbering, which is what ties curves to transforms. Setup runs once,
 * outside the two timed lambdas.
 */
#include "bench/support/bench.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/graphics/graphics_types.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"

namespace {

using namespace Engine;

constexpr int animators = 300;
constexpr int bones = 20;
constexpr float frame = 1.0f / 30;

void Register() {
    Registry& registry = Registry::instance();
    RegisterReflectTypes(registry);
    RegisterMathTypes(registry);
    RegisterSceneTypes(registry);
    RegisterGraphicsTypes(registry);
    RegisterAnimationTypes(registry);
    registry.Seal();
}

// Bones form a single chain, so a path names each ancestor: 3 gives "b1/b2/b3", and 0 gives an
// empty path. The benchmark must name its objects by the same scheme.
std::string PathOf(int bone) {
    std::string path;
    for (int i = 1; i <= bone; ++i) path += (i > 1 ? "/b" : "b") + std::to_string(i);
    return path;
}

/// Every bone swings about x by `amplitude` degrees over one second; the root bobs.
Ref<AnimationClip> Swing(const char* name, float amplitude, float length) {
    auto clip = MakeRef<AnimationClip>();
    clip->name = name;
    clip->wrapMode = WrapMode::Loop;
    clip->SetTiming(length, 30);
    std::vector<float> times, rotations, positions;
    // Nine keys span one full sine over `length`, so the first and last key share a phase and the
    // loop closes without a jump. With a length of 2, keys lie 0.25 s apart and key 2, at 0.5 s,
    // holds the full amplitude.
    for (int key = 0; key <= 8; ++key) {
        const float t = length * float(key) / 8;
        times.push_back(t);
        const Quaternion q = Quaternion::Euler(amplitude * std::sin(6.2831853f * float(key) / 8), 0, 0);
        rotations.insert(rotations.end(), {q.x, q.y, q.z, q.w});
        positions.insert(positions.end(), {0, 0.02f * std::sin(6.2831853f * float(key) / 8), 0});
    }
    // Only b1 gets a position curve; the other bones keep the local offset given at setup.
    clip->AddCurve(PathOf(1), ClipProperty::Position, times, positions);
    for (int bone = 1; bone <= bones; ++bone) clip->AddCurve(PathOf(bone), ClipProperty::Rotation, times, rotations);
    return clip;
}

/// A locomotion blend on the base layer and an attack over the first half of the bones on a second layer.
Ref<AnimatorController> Controller() {
    Ref<AnimationClip> idle = Swing("idle", 3, 2), walk = Swing("walk", 30, 1), attack = Swing("attack", 60, 0.8f);
    auto controller = MakeRef<AnimatorController>();
    controller->parameters = {{"speed", 0, AnimatorControllerParameterType::Float},
                              {"attack", 0, AnimatorControllerParameterType::Trigger}};
    AnimatorController::BlendTree tree;
    // Parameters and trees are referred to by index: 0 is "speed" here, and the Move state's 0 is
    // the first tree pushed.
    tree.parameter = 0;
    tree.children = {{idle, 0}, {walk, 1}};
    controller->trees.push_back(tree);
    AnimatorController::Layer base;
    base.name = "Base Layer";
    base.defaultWeight = 1;
    AnimatorController::State move;
    move.name = "Move";
    move.tree = 0;
    move.loop = true;
    base.states.push_back(move);
    AnimatorController::Layer upper;
    upper.name = "Upper";
    upper.defaultWeight = 0.7f;
    for (int bone = 1; bone <= bones / 2; ++bone) upper.mask.push_back(PathOf(bone));
    AnimatorController::State swing;
    swing.name = "Attack";
    swing.clip = attack;
    swing.loop = true;
    upper.states.push_back(swing);
    controller->layers = {base, upper};
    controller->Finish();
    return controller;
}

}  // namespace

BENCH(animator_frame) {
    Register();
    Ref<AnimatorController> controller = Controller();
    std::vector<Ref<SceneObject>> rigs;
    std::vector<Transform*> all;
    for (int i = 0; i < animators; ++i) {
        Ref<SceneObject> root = SceneObject::Create("rig");
        Transform* parent = &root->transform();
        for (int bone = 1; bone <= bones; ++bone) {
            Ref<SceneObject> child = SceneObject::Create("b" + std::to_string(bone));
            child->transform().SetParent(parent, false);
            child->transform().SetLocalPosition({0, 0.1f, 0});
            parent = &child->transform();
            // The root is left out, so the list holds 300 × 20 = 6,000 bones, the number the
            // baseline writes.
            all.push_back(parent);
        }
        Animator* animator = root->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller.get());
        // Ten speeds from 0 to 1 spread the rigs over the blend between idle and walk; rig 4 gets
        // 4/9, about 0.44.
        animator->SetFloat(AnimatorStringToHash("speed"), float(i % 10) / 9);
        // Each rig starts 10 ms further on than the one before, so they don't all sample the same
        // moment of the clips.
        animator->Update(float(i) * 0.01f);
        rigs.push_back(root);
    }
    const Bench::Work step = [] { Animator::StepAll(frame, frame); };
    // The floor: writing the same number of local rotations without sampling or blending anything.
    const Bench::Work write = [&] {
        const Quaternion q = Quaternion::Euler(10, 0, 0);
        for (Transform* bone : all) bone->SetLocalRotation(q);
    };
    Bench::Ratio("frame of 300 animators / writing their 6,000 rotations", step, write, 40);
    Bench::Allocations("steady frame of 300 animators", step);
}
