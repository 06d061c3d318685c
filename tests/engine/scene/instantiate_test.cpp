/*
 * Checks how scene objects are copied and how they find components and receive messages. Two
 * sample components write what happens to them into the shared Log(), and the tests compare its
 * exact contents, clearing it first where setup would add entries. Copying must duplicate fields,
 * redirect references that point inside the copied hierarchy, leave outside references alone, and
 * run creation hooks only after that. Both components need registration before the registry is
 * sealed.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/reflect/list.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene/scene_registry.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/log_capture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

/// Points at things inside and outside its own hierarchy.
class Linker final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Linker>& type) {
        type.Base<Behaviour>()
            .Field("speed", &Linker::speed)
            .Field("target", &Linker::target)
            .Field("partner", &Linker::partner)
            .Field("outside", &Linker::outside)
            .Field("bones", &Linker::bones)
            .Private("_secret", &Linker::_secret)
            .Method("Hit", &Linker::Hit)
            .Method("Ping", &Linker::Ping);
    }

    float speed = 1;
    // The references come in several forms, a Ref, a Handle and a list of Refs, because copying
    // has to redirect each of them.
    Ref<SceneObject> target;
    Handle<Linker> partner;
    Ref<SceneObject> outside;
    Ref<List<Ref<Transform>>> bones = MakeRef<List<Ref<Transform>>>();
    // Registered as private, and still expected to be carried over to a copy.
    std::string _secret;

    void Hit(std::int32_t damage) { Log().push_back(name() + " hit " + std::to_string(damage)); }
    void Ping() { Log().push_back(name() + " ping"); }

private:
    // Logs the target at the moment the hook runs, which reveals whether the fields were already
    // filled in by then.
    void OnCreate() override {
        Log().push_back(name() + " created, target " + (target ? target->name() : std::string("none")));
    }
};

/// Takes any message itself, as a script-driven component would.
class Catcher final : public Component {
public:
    static void Reflect(TypeBuilder<Catcher>& type) { type.Base<Component>(); }

    // Returning false means the message was not taken; with no other receiver, SendMessage then
    // throws by default. Returning true counts as received, whatever the method name.
    bool ReceiveMessage(std::string_view method, const Value& value) override {
        if (method == "Ignored") return false;
        Log().push_back(name() + " caught " + std::string(method) + (value.IsNone() ? "" : " with value"));
        return true;
    }
};

class SceneCopies : public SceneTest {
protected:
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            registry.Add<Linker>("Test.Linker");
            registry.Add<Catcher>("Test.Catcher");
        });
    }
    void SetUp() override {
        // Without a registered Linker the body could not run. The skip returns at once, so the
        // scene setup does not run either.
        if (!TypeOf<Linker>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
        SceneTest::SetUp();
    }
};

TEST_F(SceneCopies, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopy) {
    Ref<SceneObject> outsider = SceneObject::Create("outsider");
    Ref<SceneObject> original = SceneObject::Create("unit");
    // The object stays inactive while its components and links are put together, and is switched
    // on once they are complete.
    original->SetActive(false);
    Ref<SceneObject> arm = SceneObject::Create("arm");
    arm->transform().SetParent(&original->transform());
    arm->transform().SetLocalPosition({0, 1, 0});
    auto* body = original->AddComponent<Linker>();
    auto* hand = arm->AddComponent<Linker>();
    body->speed = 7;
    body->target = arm;
    body->partner = hand;
    body->outside = outsider;
    // One list entry lies inside the hierarchy and one outside, so a single list checks both
    // redirecting and keeping.
    body->bones->items = {Ref<Transform>(&arm->transform()), Ref<Transform>(&outsider->transform())};
    body->_secret = "hidden";
    // The copy must be disabled too. The log further down shows that OnCreate runs even for a
    // disabled component.
    hand->SetEnabled(false);
    original->SetActive(true);
    original->transform().SetPosition({10, 0, 0});
    // Drops what building the original logged, so that only entries from the copy remain to
    // compare.
    Log().clear();

    Ref<SceneObject> copy = SceneObject::Instantiate(*original);
    auto* copiedBody = copy->GetComponent<Linker>();
    ASSERT_NE(copiedBody, nullptr);
    // Reached through the copy's own hierarchy, which gives the later checks an independent answer
    // to where inner references should point.
    SceneObject* copiedArm = copy->transform().GetChild(0).object();
    EXPECT_NE(copiedArm, arm.get());
    EXPECT_EQ(copiedBody->speed, 7);
    EXPECT_EQ(copiedBody->_secret, "hidden");
    EXPECT_EQ(copiedBody->target.get(), copiedArm);
    EXPECT_EQ(copiedBody->partner.get(), copiedArm->GetComponent<Linker>());
    EXPECT_EQ(copiedBody->outside, outsider);
    // The list itself is duplicated, so changing the copy's bones leaves the original's list
    // untouched.
    EXPECT_NE(copiedBody->bones, body->bones);
    EXPECT_EQ(copiedBody->bones->items[0].get(), &copiedArm->transform());
    EXPECT_EQ(copiedBody->bones->items[1].get(), &outsider->transform());
    EXPECT_FALSE(copiedArm->GetComponent<Linker>()->enabled());
    EXPECT_FLOAT_EQ(copiedArm->transform().position().y, 1);
    EXPECT_FLOAT_EQ(copy->transform().position().x, 10);
    // Hooks run once every field is in place.
    EXPECT_THAT(Log(), ElementsAre("unit created, target arm", "arm created, target none"));

    Ref<SceneObject> holder = SceneObject::Create("holder");
    holder->transform().SetPosition({0, 5, 0});
    // Given a component, Instantiate copies the object that owns it and returns the matching
    // component of the copy. The local position is kept under the new parent: 5 from the holder
    // plus 1 from the arm gives 6.
    Component* viaComponent = SceneObject::Instantiate(*hand, &holder->transform());
    EXPECT_EQ(viaComponent->object()->transform().parent(), &holder->transform());
    EXPECT_FLOAT_EQ(viaComponent->transform()->position().y, 6);
    EXPECT_EQ(viaComponent->GetType().fullName(), "Test.Linker");
}

TEST_F(SceneCopies, TemplatesNeverRunHooksButTheirCopiesDo) {
    Ref<SceneObject> prefab = SceneObject::CreateTemplate("prefab");
    prefab->AddComponent<Linker>();
    // A template keeps its own active flag, but counts as inactive in the hierarchy and is not
    // found by name. That flag carries over, so the copy below becomes active at once.
    EXPECT_TRUE(prefab->activeSelf());
    EXPECT_FALSE(prefab->activeInHierarchy());
    EXPECT_EQ(SceneObject::Find("prefab"), nullptr);
    EXPECT_THAT(Log(), ElementsAre());
    Ref<SceneObject> copy = SceneObject::Instantiate(*prefab);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_THAT(Log(), ElementsAre("prefab created, target none"));
    // Original and copy share a name; Find returns the copy because templates are left out of the
    // search.
    EXPECT_EQ(SceneObject::Find("prefab"), copy.get());
    SceneObject::DestroyImmediate(prefab.get());
}

TEST_F(SceneCopies, AddComponentByTypeChecksTheType) {
    Ref<SceneObject> object = SceneObject::Create("o");
    Component* added = object->AddComponent(*TypeOf<Linker>());
    EXPECT_EQ(object->GetComponent(*TypeOf<Linker>()), added);
    // Searching by a base type finds a derived component.
    EXPECT_EQ(object->GetComponent(*TypeOf<Behaviour>()), added);
    EXPECT_EQ(object->GetComponent(*TypeOf<Catcher>()), nullptr);
    // Three refusals: a type that is not a component, a Transform for an object that already has
    // one, and the base type Behaviour.
    EXPECT_THROW(object->AddComponent(*TypeOf<Scene>()), Error);
    EXPECT_THROW(object->AddComponent(*TypeOf<Transform>()), Error);
    EXPECT_THROW(object->AddComponent(*TypeOf<Behaviour>()), Error);
    EXPECT_EQ(SceneObject::FindObjectOfType(*TypeOf<Linker>()), added);
}

TEST_F(SceneCopies, MessagesReachRegisteredMethodsAndComponentsThatTakeThemThemselves) {
    Ref<SceneObject> top = SceneObject::Create("top");
    Ref<SceneObject> middle = SceneObject::Create("middle");
    middle->transform().SetParent(&top->transform());
    Ref<SceneObject> bottom = SceneObject::Create("bottom");
    bottom->transform().SetParent(&middle->transform());
    top->AddComponent<Linker>();
    middle->AddComponent<Catcher>();
    bottom->AddComponent<Linker>();
    // Adding the components logged their creation, which would otherwise precede the message
    // entries.
    Log().clear();

    top->SendMessage("Hit", 5);
    bottom->SendMessageUpwards("Ping");
    top->BroadcastMessage("Hit", 2);
    // SendMessage stays on the one object, so "top hit 5" stands alone. SendMessageUpwards starts
    // at the sender and climbs: bottom, middle, top. BroadcastMessage starts at the top and goes
    // down.
    EXPECT_THAT(Log(), ElementsAre("top hit 5", "bottom ping", "middle caught Ping", "top ping", "top hit 2",
                                   "middle caught Hit with value", "bottom hit 2"));

    EXPECT_THROW(middle->SendMessage("Ignored"), Error);
    // The option accepts that nobody takes the message, so the same call that threw above now
    // returns quietly.
    EXPECT_NO_THROW(middle->SendMessage("Ignored", {}, SendMessageOptions::DontRequireReceiver));
    // A receiver that fails is logged; the sender goes on.
    LogCapture capture;
    // Linker does register Hit, so a receiver exists, but the text cannot become its integer
    // argument. That failure is logged once instead of reaching the caller.
    EXPECT_NO_THROW(top->SendMessage("Hit", "not a number"));
    EXPECT_EQ(capture.errors().size(), 1u);
}

}  // namespace
}  // namespace Engine::Testing
