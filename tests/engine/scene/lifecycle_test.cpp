/*
 * Drives scene objects through creation, activation, frames and destruction, and checks which
 * component hooks run and in what order. Small component classes append lines to the shared Log()
 * from their hooks, and the tests compare that log after calls to SceneObject or Player::Step.
 * Lines pile up within a test, so the log is cleared before a phase that is to be seen alone.
 * Destroy takes effect at the end of the next Step, DestroyImmediate before it returns. A Ref held
 * by a test lets it question an object after its destruction.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/log_capture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr float frame = 0.02f;  // One fixed step per frame.

class SceneLifecycle : public SceneTest {};

// One row of the table below. The three lists are the log of three successive phases, each cleared
// before the next, so an empty list means that the phase must run no hook at all.
struct OrderCase {
    const char* name;
    bool activeWhenAdded;
    bool disabledFirst;                   // Disabled right after it is added.
    std::vector<std::string> onAdd;       // Logged by adding (and disabling).
    std::vector<std::string> onActivate;  // Then by activating the object.
    std::vector<std::string> onEnable;    // Then by enabling the component.
};

// Create waits until the object is active, whether or not the component is enabled; enable needs
// both. So a component disabled on an inactive object logs only "r:create" on activation, and
// "r:enable" when it is enabled itself.
TEST_F(SceneLifecycle, RunsHooksInOrderForActiveAndInactiveObjects) {
    const OrderCase cases[] = {
        {"active", true, false, {"r:create", "r:enable"}, {}, {}},
        {"inactive", false, false, {}, {"r:create", "r:enable"}, {}},
        {"disabled on an active object", true, true, {"r:create", "r:enable", "r:disable"}, {}, {"r:enable"}},
        {"disabled on an inactive object", false, true, {}, {"r:create"}, {"r:enable"}},
    };
    for (const OrderCase& test : cases) {
        SCOPED_TRACE(test.name);
        Log().clear();
        Ref<SceneObject> object = SceneObject::Create("o");
        object->SetActive(test.activeWhenAdded);
        auto* recorder = object->AddComponent<Recorder>();
        // On an active object, create and enable have already run inside AddComponent, so this
        // adds "r:disable". On an inactive one neither has run, and disabling logs nothing.
        if (test.disabledFirst) recorder->SetEnabled(false);
        EXPECT_THAT(Log(), ElementsAreArray(test.onAdd));
        Log().clear();
        object->SetActive(true);
        EXPECT_THAT(Log(), ElementsAreArray(test.onActivate));
        Log().clear();
        recorder->SetEnabled(true);
        EXPECT_THAT(Log(), ElementsAreArray(test.onEnable));
        Log().clear();
        // By now all four cases are active and enabled, whichever way they got there, so one
        // expectation fits them all. Start comes before even the fixed step of the first frame.
        Player::Step(frame);
        EXPECT_THAT(Log(), ElementsAre("r:start", "r:fixed", "r:update", "r:late", "r:gui"));
        Log().clear();
        object->SetActive(false);
        // A step while the object is inactive must add nothing after "r:disable", and start must
        // not run again.
        Player::Step(frame);
        SceneObject::Destroy(object.get());
        // Destroy has only marked the object here. As the component is already disabled, the step
        // below adds "r:destroy" without a second "r:disable".
        EXPECT_THAT(Log(), ElementsAre("r:disable"));
        Player::Step(frame);
        EXPECT_THAT(Log(), ElementsAre("r:disable", "r:destroy"));
        EXPECT_TRUE(object->destroyed());
    }
}

TEST_F(SceneLifecycle, StartsOnceAndOnlyBeforeTheFirstUpdate) {
    Ref<SceneObject> object = SceneObject::Create("o");
    auto* recorder = object->AddComponent<Recorder>();
    Player::Step(frame);
    // Turning the component off and on again must not earn it a second start: the next frame goes
    // straight to "r:fixed".
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    Log().clear();
    Player::Step(frame);
    EXPECT_THAT(Log(), ElementsAre("r:fixed", "r:update", "r:late", "r:gui"));
}

TEST_F(SceneLifecycle, ChildrenFollowTheirParentsActivation) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    Ref<SceneObject> child = SceneObject::Create("child");
    child->transform().SetParent(&parent->transform());
    AddRecorder(*child, "c");
    // The child's own flag stays true while the parent's state makes it inactive, which is why
    // activeSelf and activeInHierarchy differ below.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // Logs nothing, since the child is already inactive through its parent. It does keep the child
    // asleep when the parent wakes, so the second "c:enable" comes only from the child's own
    // SetActive(true).
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_THAT(Log(), ElementsAre("c:create", "c:enable", "c:disable", "c:enable"));

    // Moving under an inactive parent deactivates.
    Ref<SceneObject> sleeping = SceneObject::Create("sleeping");
    sleeping->SetActive(false);
    Log().clear();
    child->transform().SetParent(&sleeping->transform());
    EXPECT_THAT(Log(), ElementsAre("c:disable"));
}

TEST_F(SceneLifecycle, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
    Ref<SceneObject> late = SceneObject::Create("late");
    AddRecorder(*late, "late");
    Ref<SceneObject> now = SceneObject::Create("now");
    AddRecorder(*now, "now");
    Log().clear();
    // The deferred destroy is asked for first, yet the immediate one finishes first: no hook of
    // "late" has run by the time the log is checked.
    SceneObject::Destroy(late.get());
    SceneObject::DestroyImmediate(now.get());
    EXPECT_THAT(Log(), ElementsAre("now:disable", "now:destroy"));
    EXPECT_FALSE(late->destroyed());
    // A destroyed object can no longer be found by name, even though the Ref in this test still
    // holds it.
    EXPECT_EQ(SceneObject::Find("now"), nullptr);
    Player::Step(frame);
    EXPECT_TRUE(late->destroyed());
    EXPECT_EQ(SceneObject::Find("late"), nullptr);
}

TEST_F(SceneLifecycle, ATransformHeldAfterItsObjectIsFreedStaysReadable) {
    // An object and its transform share memory, which must last as long as either of them.
    Ref<Transform> kept;
    {
        // This Ref ends with the block, which leaves the transform's own Ref as the one hold the
        // test has on the shared memory.
        Ref<SceneObject> object = SceneObject::Create("o");
        object->transform().SetLocalPosition({1, 2, 3});
        kept = Ref<Transform>(&object->transform());
        SceneObject::Destroy(object.get());
    }
    Player::Step(frame);  // Frees the object.
    EXPECT_TRUE(kept->destroyed());
    // The link back to the object is cleared on destruction, while plain values such as the
    // position keep what they last held.
    EXPECT_EQ(kept->object(), nullptr);
    EXPECT_EQ(kept->localPosition().z, 3.0f);
}

TEST_F(SceneLifecycle, DestroyingAComponentLeavesItsObject) {
    Ref<SceneObject> object = SceneObject::Create("o");
    auto* recorder = object->AddComponent<Recorder>();
    SceneObject::DestroyImmediate(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    // The one that remains is the transform, which counts as a component.
    EXPECT_EQ(object->componentCount(), 1u);
    EXPECT_FALSE(object->destroyed());
    LogCapture capture;
    // The transform cannot be taken from its object: destroying it alone throws instead of leaving
    // an object without one.
    EXPECT_THROW(SceneObject::DestroyImmediate(&object->transform()), Error);
}

// Overrides no hook, so it must not appear on a hook list, however long it is active.
class Idle final : public Component {};

TEST_F(SceneLifecycle, OnlyComponentsThatOverrideAHookAreOnItsList) {
    Ref<SceneObject> object = SceneObject::Create("o");
    object->AddComponent<Idle>();
    EXPECT_EQ(Component::updateHooks().size(), 0u);
    // Recorder overrides OnUpdate but not OnApplicationQuit, hence one entry on the first list and
    // none on the second.
    object->AddComponent<Recorder>();
    Player::Step(frame);
    EXPECT_EQ(Component::updateHooks().size(), 1u);
    EXPECT_EQ(Component::applicationQuitHooks().size(), 0u);
    // Deactivation takes the component off the list at once; no step is needed before the count
    // drops to 0.
    object->SetActive(false);
    EXPECT_EQ(Component::updateHooks().size(), 0u);
}

/// A module's own hook, and a class that overrides it.
class Pinger : public Behaviour {
public:
    virtual void OnPing() {}
};
// The override is private but can still be called through a Pinger reference, because access is
// checked against the static type.
class LoudPinger final : public Pinger {
    void OnPing() override { Log().push_back("ping"); }
};

// Two components of one class stand on either side of the making of the list. A size of 1 shows
// that the earlier one is not taken in afterwards, and that having met the class before does not
// hide the later one.
TEST_F(SceneLifecycle, AListMadeLaterHearsTheComponentsAddedAfterIt) {
    Ref<SceneObject> object = SceneObject::Create("o");
    object->AddComponent<LoudPinger>();  // Its class was looked at before the list below existed.
    // The list is made on the heap and bound to a static reference, so no destructor runs for it
    // at exit. The predicate decides whether a component belongs on it.
    static HookList& pings = *new HookList(
        "OnPing", [](const Component& component) { return dynamic_cast<const LoudPinger*>(&component) != nullptr; });
    object->AddComponent<LoudPinger>();
    Player::Step(frame);
    EXPECT_EQ(pings.size(), 1u);
    // The downcast is valid because the predicate lets only LoudPinger objects onto the list.
    pings.Each([](Component& component) { static_cast<Pinger&>(component).OnPing(); });
    EXPECT_THAT(Log(), ElementsAre("ping"));
}

/// A component that is not the first base of its class: the frame calls its hooks on the whole object, whose own
/// fields they read.
class Labelled {
public:
    virtual ~Labelled() = default;
    std::string label = "second base";
};
// Behaviour is the second base, so a Behaviour pointer does not point at the start of the object.
// A hook called without adjusting that pointer would look for label in the wrong memory; each hook
// reads it to bring that out.
class LabelledTicker final : public Labelled, public Behaviour {
    void OnFixedUpdate() override { Log().push_back(label + ":fixed"); }
    void OnUpdate() override { Log().push_back(label + ":update"); }
    void OnLateUpdate() override { Log().push_back(label + ":late"); }
};

TEST_F(SceneLifecycle, HooksOfAComponentBehindAnotherBaseRunOnTheWholeObject) {
    Ref<SceneObject> object = SceneObject::Create("o");
    object->AddComponent<LabelledTicker>();
    Player::Step(frame);
    EXPECT_THAT(Log(), ElementsAre("second base:fixed", "second base:update", "second base:late"));
}

class Thrower final : public Behaviour {
    void OnUpdate() override { throw Error("update failed"); }
};

// Thrower is added before Recorder, so its exception comes up first in the update phase and must
// not keep Recorder from its turn.
TEST_F(SceneLifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    Ref<SceneObject> object = SceneObject::Create("o");
    object->AddComponent<Thrower>();
    object->AddComponent<Recorder>();
    LogCapture capture;
    Player::Step(frame);
    // Drops the create, enable and start lines of the first frame. The captured errors are kept,
    // so both frames' failures are counted: a hook that threw once is called again in the next
    // frame.
    Log().clear();
    Player::Step(frame);
    EXPECT_THAT(capture.errors(),
                ElementsAre(::testing::HasSubstr("update failed"), ::testing::HasSubstr("update failed")));
    EXPECT_THAT(Log(), ElementsAre("r:fixed", "r:update", "r:late", "r:gui"));
}

// Destroys a target from inside one hook. Every hook is overridden so that it is on every list.
enum class Target { Self, Object, Parent, Next };

// Logs each hook it gets and, in the one named by hook, destroys its target. The public fields
// must be set before the object is activated, since create and enable already run during
// activation.
class Killer final : public Behaviour {
public:
    std::string hook;
    Target target = Target::Self;
    bool immediate = true;
    // Not owned. Read only when target is Next.
    Component* next = nullptr;

private:
    // All hooks come through here, and it can be entered again from within: an immediate destroy
    // of the killer runs its disable and destroy hooks before the outer call has returned.
    void Act(const char* name) {
        Log().push_back(std::string("k:") + name);
        if (hook != name) return;
        // Must come before the destroy below, because the hooks which that sets off come back into
        // this method and would destroy the target again.
        hook.clear();  // Once.
        Object* victim = nullptr;
        switch (target) {
            case Target::Self:
                victim = this;
                break;
            case Target::Object:
                victim = object();
                break;
            case Target::Parent:
                victim = object()->parent();
                break;
            case Target::Next:
                victim = next;
                break;
        }
        if (immediate) {
            SceneObject::DestroyImmediate(victim);
        } else {
            SceneObject::Destroy(victim);
        }
        // The memory of what was destroyed stays valid for the rest of the frame.
        Log().push_back(std::string("k:after ") + name + " on " + this->name());
    }
    void OnCreate() override { Act("create"); }
    void OnEnable() override { Act("enable"); }
    void OnStart() override { Act("start"); }
    void OnFixedUpdate() override { Act("fixed"); }
    void OnUpdate() override { Act("update"); }
    void OnLateUpdate() override { Act("late"); }
    void OnGui() override { Act("gui"); }
    void OnDisable() override { Act("disable"); }
    void OnDestroy() override { Act("destroy"); }
};

// Tries 9 hooks, 4 targets and both kinds of destroy, 72 passes in all. Each pass builds its own
// parent, object, killer and recorder, and must end with everything destroyed and no update hook
// left on its list.
TEST_F(SceneLifecycle, AHookMayDestroyItselfItsObjectItsParentOrTheNextComponent) {
    const char* hooks[] = {"create", "enable", "start", "fixed", "update", "late", "gui", "disable", "destroy"};
    const Target targets[] = {Target::Self, Target::Object, Target::Parent, Target::Next};
    for (const char* hook : hooks) {
        for (Target target : targets) {
            for (bool immediate : {true, false}) {
                SCOPED_TRACE(::testing::Message() << hook << " target " << static_cast<int>(target)
                                                  << (immediate ? " immediate" : " deferred"));
                Log().clear();
                Ref<SceneObject> parent = SceneObject::Create("parent");
                Ref<SceneObject> object = SceneObject::Create("object");
                object->transform().SetParent(&parent->transform());
                // Added inactive, so that the killer knows its next component before its first hook runs.
                object->SetActive(false);
                auto* killer = object->AddComponent<Killer>();
                auto* next = object->AddComponent<Recorder>();
                killer->hook = hook;
                killer->target = target;
                killer->immediate = immediate;
                killer->next = next;
                // Runs the create and enable hooks, so in those cases the destruction happens
                // inside this very call.
                object->SetActive(true);
                // The first step reaches start, fixed, update, late and gui, and its end carries
                // out a deferred destroy; the further steps would show a hook still being called
                // on something dead.
                for (int i = 0; i < 3; ++i) Player::Step(frame);
                // Hooks that only come with destruction.
                if (std::string(hook) == "disable" || std::string(hook) == "destroy") {
                    // In these cases nothing has been destroyed yet, so this sets off the killer's
                    // hook. The step after it completes a destroy that the hook asked for in
                    // deferred form.
                    SceneObject::DestroyImmediate(parent.get());
                    Player::Step(frame);
                }
                // In many passes the parent is already gone by now, through the killer or the call
                // above, so destroying it a second time must do no harm.
                SceneObject::DestroyImmediate(parent.get());
                Player::Step(frame);
                EXPECT_TRUE(object->destroyed());
                EXPECT_EQ(Component::updateHooks().size(), 0u);
                // Nothing runs on a component after its own destroy hook.
                const auto& log = Log();
                const auto ended = std::find(log.begin(), log.end(), "r:destroy");
                // Some passes may log no "r:destroy"; the check also keeps ended + 1 within the
                // log.
                if (ended != log.end()) {
                    EXPECT_TRUE(std::none_of(ended + 1, log.end(),
                                             [](const std::string& line) { return line.starts_with("r:"); }));
                }
            }
        }
    }
}

// Adds one component to its own object and one to a new object, while the update list is being
// walked. The done flag limits this to the first update.
class Spawner final : public Behaviour {
    void OnUpdate() override {
        if (done) return;
        done = true;
        AddRecorder(*object(), "spawned");
        // The local Ref ends with the hook, but the new object lives on and takes part in the next
        // frame.
        Ref<SceneObject> made = SceneObject::Create("made");
        AddRecorder(*made, "made");
    }
    bool done = false;
};

// Create and enable run at once inside the spawning hook, but not even the late and gui phases of
// that frame reach the new components. In the next frame each phase finishes for both of them
// before the following phase begins.
TEST_F(SceneLifecycle, ComponentsAddedDuringAFrameStartOnTheNext) {
    Ref<SceneObject> object = SceneObject::Create("o");
    object->AddComponent<Spawner>();
    Player::Step(frame);
    EXPECT_THAT(Log(), ElementsAre("spawned:create", "spawned:enable", "made:create", "made:enable"));
    Log().clear();
    Player::Step(frame);
    EXPECT_THAT(Log(), ElementsAre("spawned:start", "made:start", "spawned:fixed", "made:fixed", "spawned:update",
                                   "made:update", "spawned:late", "made:late", "spawned:gui", "made:gui"));
}

class Pausable final : public Behaviour {
    void OnApplicationPause(bool paused) override { Log().push_back(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { Log().push_back(focused ? "focused" : "blurred"); }
    void OnApplicationQuit() override { Log().push_back("quit"); }
};

TEST_F(SceneLifecycle, PauseFocusAndQuitReachTheComponentsThatListen) {
    Ref<SceneObject> object = SceneObject::Create("o");
    object->AddComponent<Pausable>();
    object->AddComponent<Idle>();
    Player::Step(frame);
    Player::SetPaused(true);
    Player::SetFocused(false);
    Player::Quit();
    EXPECT_THAT(Log(), ElementsAre("paused", "blurred", "quit"));
}

// An object kept across scene loads is still destroyed at shutdown. No step was run, so the log
// has no start, and the frame count reads 0.
TEST_F(SceneLifecycle, ShutdownDestroysEverything) {
    Ref<SceneObject> object = SceneObject::Create("o");
    object->AddComponent<Recorder>();
    SceneObject::DontDestroyOnLoad(object.get());
    Player::Shutdown();
    EXPECT_TRUE(object->destroyed());
    EXPECT_THAT(Log(), ElementsAre("r:create", "r:enable", "r:disable", "r:destroy"));
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

// Notes the default time step that smoothing functions would see in each of the two kinds of
// update.
class Smoother final : public Behaviour {
public:
    std::vector<float> steps;

private:
    void OnFixedUpdate() override { steps.push_back(Mathf::defaultDeltaTime); }
    void OnUpdate() override { steps.push_back(Mathf::defaultDeltaTime); }
};

TEST_F(SceneLifecycle, SmoothingWithoutATimeStepUsesTheFrameOrTheFixedStep) {
    Ref<SceneObject> object = SceneObject::Create("o");
    Smoother* smoother = object->AddComponent<Smoother>();
    Player::Step(0.05f);  // Starts it.
    smoother->steps.clear();
    // A frame of 0.05 is longer than the fixed step, so fixed updates run first and the frame's
    // update last. The front entry must therefore be the fixed step and the back entry 0.05, which
    // shows that the default is switched between the phases.
    Player::Step(0.05f);
    ASSERT_FALSE(smoother->steps.empty());
    EXPECT_FLOAT_EQ(smoother->steps.back(), 0.05f);
    EXPECT_FLOAT_EQ(smoother->steps.front(), Time::fixedDeltaTime());
}

}  // namespace
}  // namespace Engine::Testing
