/*
 * Tests two scene components: one turns animation messages into events on the bus, the other shows
 * a script's counter in its object's name. The first test sends messages to an object and notes
 * what handlers on the shared bus receive. The second swaps the source of the script manager for a
 * fake and steps the player to make the component read it.
 */
#include <gmock/gmock.h>

#include "client/core/build/global_smooth_update_editor.h"
#include "client/core/events/animation_event_dispath.h"
#include "client/core/events/event_manager.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "tests/client/core/fake_script.h"
#include "tests/client/core/script_fixture.h"

namespace {

using Engine::Value;

class SceneComponents : public Testing::CoreScript {
protected:
    void TearDown() override {
        // The bus outlives the test, but its handlers capture the test's locals by reference. They
        // have to be dropped before another test sends an event.
        GameFrameWork::EventManager::instance().Init();
        Engine::Player::Shutdown();
        CoreScript::TearDown();
    }
};

TEST_F(SceneComponents, AnimationEventsReachTheBusByName) {
    std::vector<std::string> seen;
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("animated");
    object->AddComponent<GameFrameWork::AnimationEventDispath>();
    // Writes one line per event: its name, the kind of handler and each part in brackets. The kind
    // comes from the value the handler passes in and not from the one the bus delivers.
    const auto note = [&](const Value& instance, std::string_view name, const GameFrameWork::EventArgs& args) {
        ASSERT_EQ(args.size(), 1u);
        auto* parts = dynamic_cast<Engine::IList*>(args[0].AsObject());
        std::string text = std::string(name) + (instance.IsNone() ? " global" : " object");
        for (int i = 0; i < parts->Count(); ++i) text += " [" + parts->Get(i).AsText() + "]";
        seen.push_back(text);
    };
    auto& bus = GameFrameWork::EventManager::instance();
    bus.AddHandler(
        "Hit",
        [&](const Value&, std::string_view name, const GameFrameWork::EventArgs& args) {
            note(Value(object.get()), name, args);
        },
        Value(object.get()));
    bus.AddHandler("Step", [&](const Value&, std::string_view name, const GameFrameWork::EventArgs& args) {
        note(Value(), name, args);
    });
    // The text is split at the underscores. "Hit_left_" gives the event "Hit" with the parts
    // "left" and an empty one after the last underscore. "Step" has no parts, yet its handler
    // still gets one argument, an empty list.
    object->SendMessage("AnimatorEvent", Value("Hit_left_"));
    object->SendMessage("AnimatorEventGlobal", Value("Step"));
    EXPECT_THAT(seen, ::testing::ElementsAre("Hit object [left] []", "Step global"));
}

TEST_F(SceneComponents, SmoothingCounterNamesItsObject) {
    // Static so that the lambdas without captures below can use them.
    static Engine::Ref<Testing::FakeScript> manager;
    static int frame = 0;
    manager = Engine::Ref<Testing::FakeScript>(new Testing::FakeScript);
    manager->fields["GetGlobalSmoothCount"] =
        Value(Engine::Ref<Engine::ScriptReference>(new Testing::FakeScript([](std::span<const Value> args) {
            EXPECT_EQ(args.size(), 1u);  // The manager table itself.
            const int counts[] = {3, 7, 5};
            return std::vector<Value>{Value(counts[frame++ % 3])};
        })));
    // Begins with an empty manager reference, the state before scripts are loaded. The component
    // must cope with it and show 0.
    GlobalSmoothUpdateEditor::publicManager = [] { return Engine::Ref<Engine::ScriptReference>(); };

    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("counter");
    object->AddComponent<GlobalSmoothUpdateEditor>();
    Engine::Player::Step(0.1f);
    EXPECT_EQ(object->name(), "GlobalSmoothUpdate 0");  // No scripts yet.

    GlobalSmoothUpdateEditor::publicManager = [] { return Engine::Ref<Engine::ScriptReference>(manager); };
    for (int i = 0; i < 3; ++i) Engine::Player::Step(0.1f);
    // The three steps read 3, 7 and 5, so the name shows the latest value, 5, and the highest so
    // far, 7.
    EXPECT_EQ(object->name(), "GlobalSmoothUpdate (5 / 7)");
    EXPECT_TRUE(GlobalSmoothUpdateEditor::instance);
    GlobalSmoothUpdateEditor::instance->Stop();
    EXPECT_FALSE(GlobalSmoothUpdateEditor::instance);
    // The static would otherwise hold the fake script after the test is over.
    manager = nullptr;
}

}  // namespace
