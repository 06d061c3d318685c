// Rebinding story timelines by path and by trigger contact, and the signals that reach the event bus.
#include <gtest/gtest.h>

#include "client/core/events/event_manager.h"
#include "client/scene/story/timeline/signal_receivers.h"
#include "client/scene/story/timeline/story_tracks.h"
#include "client/scene/story/timeline/timeline_binders.h"
#include "engine/animation/animator.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/navigation/navmesh_cut.h"
#include "engine/physics/collider.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_types.h"
#include "engine/timeline/tracks.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::PlayableDirector;
using Engine::Ref;
using Engine::SceneObject;

// Four kinds of binding in one timeline: Hero and Walk take an Animator, Show takes its object
// through the reference show.src, and Plain takes an object as it is. Walk adds two references of
// its own. The exposed names are the keys the tests use with GetReferenceValue.
constexpr std::string_view storyTimeline = R"({"tracks": [
    {"type": "Engine.AnimationTrack", "name": "Hero"},
    {"type": "Client.DynamicStartPosMoveTrack", "name": "Walk", "clips": [{"start": 0, "duration": 1,
      "asset": {"type": "Client.DynamicStartPosMoveClip",
                "fields": {"posParent": {"exposedName": "walk.pos"}, "rotTarget": {"exposedName": "walk.rot"}}}}]},
    {"type": "Engine.ControlTrack", "name": "Show", "clips": [{"start": 0, "duration": 1,
      "asset": {"type": "Engine.ControlPlayableAsset", "fields": {"sourceGameObject": {"exposedName": "show.src"}}}}]},
    {"type": "Engine.TrackAsset", "name": "Plain"}]})";

// The directors of a test share one timeline but keep their own bindings and references. A track
// pointer is therefore a key that is valid for each of them, and binding one director leaves the
// others alone.
class TimelineBindersTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::RegisterTimeline();
    }
    // Parsed anew for each test, so the tracks a test looks up are not shared with another.
    void SetUp() override { timeline = Engine::TimelineAsset::FromJson(storyTimeline, "story.playable"); }
    void TearDown() override {
        // The event manager is a single instance shared by the tests, and their handlers hold
        // references to a test's locals, which have ended by now. It is therefore initialised
        // before the scene is unloaded.
        EventManager::instance().Init();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// A director on its own object, not yet playing.
    PlayableDirector& Director(std::string name) {
        Ref<SceneObject> object = SceneObject::Create(std::move(name));
        auto* director = object->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->SetPlayableAsset(timeline.get());
        return *director;
    }
    /// `path` below `root`, made as needed.
    static SceneObject& Make(SceneObject& root, std::string_view path) {
        Engine::Transform* at = &root.transform();
        std::size_t from = 0;
        // The bound is inclusive, and from ends one past the length. For "Spot/Hero", 9
        // characters, the first round takes 0 to 4 and continues at 5; the second finds no slash,
        // takes the rest up to 9 and leaves 10, which ends the loop. An empty path still runs one
        // round, with an empty name.
        while (from <= path.size()) {
            const std::size_t slash = std::min(path.find('/', from), path.size());
            const std::string name(path.substr(from, slash - from));
            Engine::Transform* child = at->Find(name);
            // Steps that exist are reused, so making "Spot/Hero" and then "Spot/Mark" gives a
            // single Spot with two children.
            if (!child) {
                Ref<SceneObject> made = SceneObject::Create(name);
                made->transform().SetParent(at, false);
                child = &made->transform();
            }
            at = child;
            from = slash + 1;
        }
        return *at->object();
    }
    // Gives null for an unknown name, so a misspelt name reaches the director as a null track.
    Engine::TrackAsset* Track(std::string_view name) const {
        for (Engine::TrackAsset* track : timeline->GetOutputTracks())
            if (track->name == name) return track;
        return nullptr;
    }

    // Keeps the timeline alive for the whole test, while directors and track lookups work with raw
    // pointers into it.
    Ref<Engine::TimelineAsset> timeline;
};

TEST_F(TimelineBindersTest, ThePathBinderFindsItsObjectsFromTheLeadingRootOnEveryEnable) {
    Ref<SceneObject> car = SceneObject::Create("Car");
    SceneObject& wheel = Make(*car, "SportsCar/Wheel");
    auto* animator = wheel.AddComponent<Engine::Animator>();
    Ref<SceneObject> lamp = SceneObject::Create("Lamp");
    Ref<SceneObject> hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    PlayableDirector& director = Director("Cut");
    // Bound by hand first, so that the failed lookup of "Hidden" later shows as a binding left in
    // place rather than as one that was never made.
    director.SetGenericBinding(Track("Plain"), hidden.get());
    auto* binder = director.object()->AddComponent<TimeLineDynBinder>();  // Nothing listed yet: nothing changes.
    EXPECT_EQ(director.GetGenericBinding(Track("Hero")), nullptr);

    // A name listed twice uses its first path; a path that finds nothing, and a name with no path, leave their
    // tracks as they were; an inactive object is not found.
    binder->dynBindTrackName = {"Hero", "Hero", "Show", "Plain", "Walk", "Nothing"};
    // Names and paths pair up by index: Hero with the wheel, the second Hero with Lamp, Show with
    // Lamp, Plain with Hidden. Walk and Nothing lie past the end of the paths.
    binder->dynBindObjPath = {"Car/SportsCar/Wheel", "Lamp", "Lamp", "Hidden"};
    // The lists were filled after the component was added, when its first enable had already
    // passed. Switching it off and on makes it bind again.
    binder->SetEnabled(false);
    binder->SetEnabled(true);
    // The path leads to an object, but the track gets that object's Animator; Plain, below, has
    // the object itself.
    EXPECT_EQ(director.GetGenericBinding(Track("Hero")), animator);
    EXPECT_EQ(director.GetGenericBinding(Track("Plain")), hidden.get());
    EXPECT_EQ(director.GetGenericBinding(Track("Show")), nullptr);  // A control track binds its clips' source.
    bool valid = false;
    EXPECT_EQ(director.GetReferenceValue("show.src", valid), lamp.get());
    EXPECT_EQ(TimeLineDynBinder::FindByPath("Lamp"), lamp.get());
    // The leading name is taken as the root once. The second "Car" is then looked for among the
    // children of Car, which has just SportsCar.
    EXPECT_EQ(TimeLineDynBinder::FindByPath("Car/Car/SportsCar"), nullptr);
    EXPECT_EQ(TimeLineDynBinder::FindByPath("Hidden"), nullptr);
    EXPECT_NE(director.playableGraph(), nullptr);  // Rebuilt with the new bindings.
}

// The gate is the contact and the car carries the bind component. Paths such as "Spot/Hero" are
// resolved below the contact, so the car being named Hero as well must not matter.
TEST_F(TimelineBindersTest, AnEnterBindsToTheContactPlaysMatchingDirectorsAndStopsTheExitOnes) {
    Ref<SceneObject> volume = SceneObject::Create("Gate");
    SceneObject& hero = Make(*volume, "Spot/Hero");
    auto* heroAnimator = hero.AddComponent<Engine::Animator>();
    SceneObject& mark = Make(*volume, "Spot/Mark");
    Ref<SceneObject> fixed = SceneObject::Create("Fixed");
    auto* fixedAnimator = fixed->AddComponent<Engine::Animator>();

    PlayableDirector& enter = Director("EnterCut");
    PlayableDirector& picky = Director("CarOnly");
    PlayableDirector& exit = Director("ExitCut");
    // Already playing, so that the Paused state checked later can come from nothing but the stop.
    exit.Play();
    Ref<SceneObject> car = SceneObject::Create("Hero");
    auto* bind = car->AddComponent<TimelineColliderDirectorBind>();
    bind->bindEnterDirectors = {&enter, &picky};
    bind->bindExitDirectors = {&exit};
    bind->needExitDirectorsStop = true;
    bind->isTriggerEnterHide = true;
    // Limits the director of that name to contacts called "Car". The contact here is "Gate", so
    // picky is neither bound nor played, while enter, which has no entry, takes any contact.
    bind->directorsMatchCollider->Set("CarOnly", "Car");
    bind->dynBindTrackName = {"Hero", "Walk", "Show"};
    // The lists are read by the index of the track name. Hero has no fixed object and falls back
    // to the contact's path; Walk has one and uses it; Show lies past the end of this list, and
    // its path finds nothing.
    bind->dynBindObj = {nullptr, fixed.get()};
    bind->dynBindColliderObj = {"Spot/Hero", "", "Spot/Missing"};
    bind->dynBindColliderPosParent = {"", "Spot/Mark"};
    // Given a value first, so that the clearing can be seen. This differs from the path binder,
    // which leaves a track alone when its path finds nothing.
    enter.SetReferenceValue("show.src", fixed.get());

    // Called directly, so the test needs neither colliders nor a physics step.
    bind->TriggerEnterHandler(volume.get());
    EXPECT_EQ(exit.state(), Engine::PlayState::Paused);
    EXPECT_EQ(enter.state(), Engine::PlayState::Playing);
    EXPECT_EQ(picky.state(), Engine::PlayState::Paused);  // The contact is not named Car.
    EXPECT_EQ(picky.GetGenericBinding(Track("Hero")), nullptr);
    EXPECT_EQ(enter.GetGenericBinding(Track("Hero")), heroAnimator);
    EXPECT_EQ(enter.GetGenericBinding(Track("Walk")), fixedAnimator);
    bool valid = false;
    EXPECT_EQ(enter.GetReferenceValue("walk.pos", valid), &mark.transform());
    EXPECT_EQ(enter.GetReferenceValue("walk.rot", valid), nullptr);  // No rot target given: left alone.
    EXPECT_EQ(enter.GetReferenceValue("show.src", valid), nullptr);  // Found nothing: the source is cleared.
    EXPECT_FALSE(valid);
    // What hides is the object carrying the bind component, not the volume it touched.
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(TimelineBindersTest, TriggerVolumesAndSignalReceiversReachTheEventBus) {
    std::vector<std::vector<Engine::Value>> heard;
    // Adds a handler for one instance, or for none when given an empty value. The arguments are
    // copied into heard, so they can be examined after the call that delivered them.
    const auto listen = [&](const Engine::Value& instance) {
        EventManager::instance().AddHandler(
            "SignalCommonReceive",
            [&](const Engine::Value&, std::string_view, const EventArgs& args) {
                heard.emplace_back(args.begin(), args.end());
            },
            instance);
    };
    listen({});
    Ref<SceneObject> gate = SceneObject::Create("Gate");
    Ref<SceneObject> spot = SceneObject::Create("Spot");
    spot->transform().SetParent(&gate->transform(), false);
    auto* trigger = spot->AddComponent<TimelineColliderTrigger>();
    // Makes the signal name the parent, gate, as its sender, although the trigger sits on spot.
    trigger->isBindParent = true;
    trigger->isSimulateLuaSignal = true;
    trigger->isTriggerHide = true;
    trigger->signalParmStr = "gate";
    Ref<SceneObject> car = SceneObject::Create("Car");
    auto* body = car->AddComponent<Engine::BoxCollider>();

    trigger->OnTriggerEnter(*body);  // No director bind on the car: reported, not hidden.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0][0].AsObject(), gate.get());
    EXPECT_EQ(heard[0][1].AsText(), "TriggerEnter_gate");
    EXPECT_EQ(heard[0][2].AsObject(), car.get());
    EXPECT_TRUE(spot->activeSelf());
    auto* bind = car->AddComponent<TimelineColliderDirectorBind>();
    PlayableDirector& exit = Director("ExitCut");
    bind->bindExitDirectors = {&exit};
    trigger->OnTriggerEnter(*body);
    EXPECT_FALSE(spot->activeSelf());
    // The handler is called directly, so it runs although the spot has just been hidden. The
    // director listed for the exit starts here.
    trigger->OnTriggerExit(*body);
    EXPECT_EQ(heard.back()[1].AsText(), "TriggerExit_gate");
    EXPECT_EQ(exit.state(), Engine::PlayState::Playing);

    // A signal for one object reaches only the handlers registered for that object.
    heard.clear();
    Ref<SceneObject> other = SceneObject::Create("Other");
    listen(Engine::Value(other.get()));
    auto* receiver = car->AddComponent<SignalCommonLuaReceiver>();
    receiver->SignalCommonReceiveParam("open");
    // Two handlers exist at this point, one without an instance and one for another object, and
    // neither may hear a signal meant for the car.
    EXPECT_TRUE(heard.empty());
    listen(Engine::Value(car.get()));
    receiver->SignalCommonReceiveParam("open");
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].size(), 1u);
    EXPECT_EQ(heard[0][0].AsText(), "open");
    receiver->SignalCommonReceive("honk");
    // One entry from before plus one from each of the three handlers. Sent this way, the signal
    // carries the object first and the text second; the one sent for an instance carries the text
    // alone.
    EXPECT_EQ(heard.size(), 4u);  // Without an instance every handler hears it.
    EXPECT_EQ(heard[1][0].AsObject(), car.get());
    EXPECT_EQ(heard[1][1].AsText(), "honk");
}

// The mesh is 4 by 2 by 1 in its own space and turned by 90 degrees, so a size measured along the
// world's axes would come out as 1 by 2 by 4. The expected box keeps 4, 2, 1, which shows that
// local bounds are used.
TEST_F(TimelineBindersTest, TheColliderSignalFitsTheBoxAndTheCutToTheMesh) {
    Ref<SceneObject> body = SceneObject::Create("Body");
    body->transform().SetPosition({10, 0, 0});
    body->transform().SetLocalEulerAngles({0, 90, 0});  // The mesh's x runs along the world's z.
    auto* mesh = body->AddComponent<Engine::SkinnedMeshRenderer>();
    mesh->localBounds = Engine::Bounds({0, 1, 0}, {4, 2, 1});
    auto* box = body->AddComponent<Engine::BoxCollider>();
    auto* cut = body->AddComponent<Engine::NavmeshCut>();
    auto* receiver = body->AddComponent<SignalUpdateColliderReceiver>();
    struct Case {
        Engine::Vector3 sizeOffset;
        Engine::Vector2 rectangle;
        float height;
    };
    // Despite its name, sizeOffset multiplies the size for the cut: 4 * 0.5 = 2 and 1 * 2 = 2 for
    // the rectangle, 2 * 1 = 2 for the height. Zeros give an empty cut that stays enabled. The box
    // and both centres are the same in the two rows.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0}, 0}, Case{{0.5f, 1, 2}, {2, 2}, 2}}) {
        receiver->sizeOffset = c.sizeOffset;
        receiver->UpdateCollider();
        EXPECT_LT((box->center() - Engine::Vector3(0, 1, 0)).magnitude(), 1e-4);
        EXPECT_LT((box->size() - Engine::Vector3(4, 2, 1)).magnitude(), 1e-4);
        EXPECT_LT((cut->center - Engine::Vector3(0, 1, 0)).magnitude(), 1e-4);
        EXPECT_NEAR(cut->rectangleSize.x, c.rectangle.x, 1e-4);
        EXPECT_NEAR(cut->rectangleSize.y, c.rectangle.y, 1e-4);
        EXPECT_NEAR(cut->height, c.height, 1e-4);
        EXPECT_TRUE(cut->enabled());
    }
}

}  // namespace
}  // namespace GameFrameWork
