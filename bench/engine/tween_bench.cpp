/*
 * Measures a frame of 5,000 running tweens in two setups. The first mixes moves, turns, scales and
 * punches and checks the frame's time and its heap calls. The second kills those, starts a move on
 * every object and compares the frame with a plain loop that eases and sets positions itself. In
 * both, one update runs before measuring so that first-frame work is not counted.
 */
#include "bench/support/bench.h"

#include <vector>

#include "engine/graphics/graphics_types.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweens.h"

namespace {

using namespace Engine;

constexpr int many = 5'000;
constexpr float frame = 1.0f / 30;

void Register() {
    Registry& registry = Registry::instance();
    RegisterReflectTypes(registry);
    RegisterMathTypes(registry);
    RegisterSceneTypes(registry);
    RegisterGraphicsTypes(registry);
    RegisterTweenTypes(registry);
    registry.Seal();
}

}  // namespace

BENCH(tweens) {
    Register();
    // Objects far apart, each with one endless tween: moves mostly, some turns, scales and punches.
    std::vector<Ref<SceneObject>> objects;
    std::vector<Transform*> transforms;
    for (int i = 0; i < many; ++i) {
        objects.push_back(SceneObject::Create("mover"));
        Transform& transform = objects.back()->transform();
        transforms.push_back(&transform);
        // The targets form a grid 100 wide: object 1,234 goes to x 34, z 12.
        const Vector3 end{float(i % 100), 5, float(i / 100)};
        Tween* tween;
        // Of every ten objects one turns, one scales, one punches and seven move, so 5,000 objects
        // give 500 of each of the first three and 3,500 moves.
        switch (i % 10) {
            case 0:
                tween = TweenShortcuts::Rotate(transform, Vector3{0, 180, 0}, 2).get();
                break;
            case 1:
                tween = TweenShortcuts::Scale(transform, Vector3{2, 2, 2}, 1.5f).get();
                break;
            case 2:
                tween = TweenShortcuts::Punch(transform, TweenShortcuts::Channel::Position, Vector3{0, 1, 0}, 1).get();
                break;
            default:
                // Seven durations from 1 to 2.5 seconds (i = 3 gives 1.75), so the moves do not
                // all turn round on the same frame.
                tween = TweenShortcuts::Move(transform, end, 1 + float(i % 7) * 0.25f).get();
        }
        tween->SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Update(UpdateType::Normal, frame, frame);  // Every tween takes its start values.
    // Captures nothing and advances whatever tweens are alive, which lets the same function
    // measure the second setup below.
    const Bench::Work update = [] { Tweens::Update(UpdateType::Normal, frame, frame); };
    Bench::Milliseconds("frame of 5,000 running tweens", update, 0.5);
    Bench::Allocations("steady frame of 5,000 running tweens", update);

    // The floor: moves written by hand, each object with its own duration, so its own eased fraction; against
    // the same moves made as tweens.
    Tweens::KillAll();
    for (std::size_t i = 0; i < transforms.size(); ++i)
        TweenShortcuts::Move(*transforms[i], Vector3{float(i % 100), 5, float(i / 100)}, 1 + float(i % 7) * 0.25f)
            ->SetLoops(-1, LoopType::Yoyo);
    Tweens::Update(UpdateType::Normal, frame, frame);
    std::vector<Vector3> starts(transforms.size()), ends(transforms.size());
    std::vector<float> durations(transforms.size());
    // Repeats the targets and durations given to the tweens above; change the two together, or the
    // loop no longer stands for the same moves.
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        ends[i] = Vector3{float(i % 100), 5, float(i / 100)};
        durations[i] = 1 + float(i % 7) * 0.25f;
    }
    float t = 0;
    const Bench::Work byHand = [&] {
        // One clock serves all objects. It starts again from 0 once it has reached 1 second, the
        // shortest of the durations.
        t = t >= 1 ? 0 : t + frame;
        for (std::size_t i = 0; i < transforms.size(); ++i) {
            const float eased = Easing::Evaluate(Ease::OutQuad, t, durations[i]);
            transforms[i]->SetPosition(Vector3::LerpUnclamped(starts[i], ends[i], eased));
        }
    };
    Bench::Ratio("frame of 5,000 move tweens / the same moves by hand", update, byHand, 5);
}
