/*
 * Measures what scene objects cost per frame and per copy, against a floor or a smaller load. One
 * group steps the player over 10,000 objects whose components update, then adds idle components to
 * the same objects and compares the frame times. The other instantiates and destroys copies of a
 * template and checks that the time grows about in line with the count.
 */
#include "bench/support/bench.h"

#include <vector>

#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"

namespace {

using namespace Engine;

int ticks = 0;

class Ticker final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Ticker>& type) { type.Base<Behaviour>().Field("step", &Ticker::step); }
    int step = 1;

private:
    void OnUpdate() override { ticks += step; }
};

class Idle final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Idle>& type) { type.Base<Behaviour>(); }
};

// Seal comes last, once the engine's types and the two local classes have all been added.
void Register() {
    Registry& registry = Registry::instance();
    RegisterReflectTypes(registry);
    RegisterMathTypes(registry);
    RegisterSceneTypes(registry);
    registry.Add<Ticker>("Bench.Ticker");
    registry.Add<Idle>("Bench.Idle");
    registry.Seal();
}

constexpr int many = 10'000;
constexpr float frame = 1.0f / 60;

}  // namespace

BENCH(scene_frame) {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Component*> tickers;
    for (int i = 0; i < many; ++i) {
        objects.push_back(SceneObject::Create("ticker"));
        tickers.push_back(objects.back()->AddComponent<Ticker>());
    }
    Player::Step(frame);  // Starts them.
    const Bench::Work step = [] { Player::Step(frame); };
    const Bench::Work plainCalls = [&] {
        for (Component* ticker : tickers) ticker->CallUpdate();
    };
    Bench::Ratio("frame of 10,000 updating components / 10,000 virtual calls", step, plainCalls, 3);
    Bench::Allocations("steady frame of 10,000 updating components", step);

    // Taken before the idle components go on, since the same objects serve both figures.
    const double without = Bench::Seconds(step);
    for (int i = 0; i < many; ++i) objects[static_cast<std::size_t>(i)]->AddComponent<Idle>();
    // An unmeasured frame, so that work done once for new components stays out of the second
    // figure.
    Player::Step(frame);
    const double with = Bench::Seconds(step);
    Bench::Report("frame with 10,000 idle components more / without", with / without, 1.25, "x");
}

BENCH(scene_instantiate) {
    Register();
    // Two objects a copy: a root with an updating component and a child with an idle one.
    Ref<SceneObject> original = SceneObject::CreateTemplate("unit");
    original->AddComponent<Ticker>();
    Ref<SceneObject> child = SceneObject::Create("part");
    child->transform().SetParent(&original->transform());
    child->AddComponent<Idle>();
    constexpr int objectsPerCopy = 2;

    // The scene owns what is made; the bench only remembers what to destroy.
    std::vector<SceneObject*> made;
    made.reserve(many);
    // Takes a count of objects, not of copies: 10,000 gives 5,000 copies and 1,000 gives 500. The
    // returned function refers to `original` and `made`, so both must outlive it.
    auto cycle = [&](int objects) {
        return [&original, &made, copies = objects / objectsPerCopy] {
            made.clear();
            for (int i = 0; i < copies; ++i) made.push_back(SceneObject::Instantiate(*original).get());
            for (SceneObject* object : made) SceneObject::Destroy(object);
            Player::Step(frame);  // The frame's destruction step frees them.
        };
    };
    // Ten times the objects may take eleven times as long, which leaves a tenth for growth beyond
    // linear.
    Bench::Ratio("instantiate and destroy 10,000 objects / 1,000", cycle(many), cycle(many / 10), 11);
}
