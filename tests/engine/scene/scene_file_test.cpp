/*
 * Saves object trees and scenes to JSON text through the reflected fields of their components, and
 * loads them again. References within a file are written as ids, and assets by a name that the
 * fixture's namer and resolver translate. The tests check a full round trip, the wording and place
 * of load errors, and the order in which a loaded scene is linked and its hooks run. The test
 * types must be registered before the registry is sealed, or the whole suite is skipped.
 */
#include "engine/scene/scene_file.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/list.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene/scene_registry.h"
#include "tests/engine/scene/scene_test_support.h"

namespace Engine::Testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A plain struct that is written inline as a nested record. The strings given to Field are the
// keys in the file, so changing one changes the format.
struct Stats {
    float speed = 0;
    std::int32_t level = 0;
    static void Reflect(TypeBuilder<Stats>& type) { type.Field("speed", &Stats::speed).Field("level", &Stats::level); }
};

// Stored by item name: a file that says "Green" is refused because no such item is registered.
enum class Team { Red = 1, Blue = 2 };

/// A record held by reference, as curves are.
class Route final : public Object {
public:
    static void Reflect(TypeBuilder<Route>& type) {
        type.Base<Object>().Constructor<>().Field("loop", &Route::loop).Field("points", &Route::points);
    }
    bool loop = false;
    // Made along with the route, so that items can be filled without first creating a list.
    Ref<List<Vector3>> points = MakeRef<List<Vector3>>();
};

class Weapon final : public Component {
public:
    static void Reflect(TypeBuilder<Weapon>& type) { type.Base<Component>().Field("damage", &Weapon::damage); }
    float damage = 0;
};

// Has a field of each kind that a file must carry: text, record, enum, 64-bit number, references
// to a component and an object, shared record, list of references, asset, curve and a private
// field.
class Unit final : public Behaviour {
public:
    // A new member must be added here as well. One that is missing is not written, and a file that
    // names it fails as an unknown field.
    static void Reflect(TypeBuilder<Unit>& type) {
        type.Base<Behaviour>()
            .Field("title", &Unit::title)
            .Field("stats", &Unit::stats)
            .Field("team", &Unit::team)
            .Field("big", &Unit::big)
            .Field("weapon", &Unit::weapon)
            .Field("head", &Unit::head)
            .Field("route", &Unit::route)
            .Field("parts", &Unit::parts)
            .Field("icon", &Unit::icon)
            .Field("fade", &Unit::fade)
            .Private("_mood", &Unit::_mood);
    }
    std::string title;
    Stats stats;
    Team team = Team::Red;
    std::int64_t big = 0;
    Handle<Weapon> weapon;
    Ref<SceneObject> head;
    Ref<Route> route;
    Ref<List<Ref<Transform>>> parts = MakeRef<List<Ref<Transform>>>();
    Ref<Object> icon;
    Ref<AnimationCurve> fade;
    std::string _mood;

private:
    void OnBeforeSave() override { Log().push_back("before save " + title); }
    // Adds " armed" only if the weapon reference is already set, so the log line shows whether
    // references are linked before this hook runs.
    void OnAfterLoad() override { Log().push_back("after load " + title + (weapon ? " armed" : "")); }
    void OnEnable() override { Log().push_back("enable " + title); }
};

/// An asset a file can name.
class Icon final : public Object {
public:
    static void Reflect(TypeBuilder<Icon>& type) { type.Base<Object>(); }
    std::string name;
};

class SceneFiles : public SceneTest {
protected:
    // Runs once for the suite, ahead of every SetUp, because types can be added only until the
    // registry is sealed.
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            registry.Add<Stats>("Test.Stats");
            registry.Enum<Team>("Test.Team").Item("Red", Team::Red).Item("Blue", Team::Blue);
            registry.Add<Route>("Test.Route");
            registry.Add<Weapon>("Test.Weapon");
            registry.Add<Unit>("Test.Unit");
            registry.Add<Icon>("Test.Icon");
        });
    }

    void SetUp() override {
        // TypeOf gives null when the types could not be registered. The tests are then skipped,
        // not failed, and GTEST_SKIP leaves SetUp here.
        if (!TypeOf<Unit>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
        SceneTest::SetUp();
        icon = MakeRef<Icon>();
        icon->name = "sword.png";
        // The namer and the resolver are each other's inverse for this one icon: the first turns
        // the object into its name when saving, the second the name into the same object when
        // loading.
        SceneFile::SetAssetNamer(
            [this](const Object& object) { return &object == icon.get() ? icon->name : std::string(); });
        SceneFile::SetAssetResolver([this](std::string_view name, const Type&) -> Ref<Object> {
            // Null for another name is what the loader reports as "no asset is named shield.png".
            return name == icon->name ? Ref<Object>(icon) : nullptr;
        });
    }

    Ref<Icon> icon;
};

// Sets each field to something other than its default, so that a value lost on the way cannot pass
// unnoticed.
TEST_F(SceneFiles, ATemplateSurvivesARoundTripWithItsReferencesAndRecords) {
    Ref<SceneObject> root = SceneObject::CreateTemplate("Knight");
    Ref<SceneObject> head = SceneObject::Create("Head");
    head->transform().SetParent(&root->transform());
    head->transform().SetLocalPosition({0, 2, 0});
    head->SetActive(false);
    auto* weapon = head->AddComponent<Weapon>();
    weapon->damage = 12.5f;
    auto* unit = root->AddComponent<Unit>();
    unit->title = "knight";
    unit->stats = {3.5f, 7};
    unit->team = Team::Blue;
    // Needs more than 32 bits, so it would not survive being stored as a smaller integer.
    unit->big = 1LL << 40;
    // The weapon sits on the child, so this reference crosses from one object to another within
    // the template.
    unit->weapon = weapon;
    unit->head = head;
    unit->route = MakeRef<Route>();
    unit->route->loop = true;
    unit->route->points->items = {{1, 2, 3}, {4, 5, 6}};
    unit->parts->items = {Ref<Transform>(&head->transform())};
    unit->icon = icon;
    const Keyframe keys[] = {{0, 1}, {2, 0.5f}};
    unit->fade = MakeRef<AnimationCurve>(keys);
    unit->fade->postWrapMode = WrapMode::Loop;
    unit->_mood = "calm";
    // A disabled component must still be saved in full and still get its after-load hook.
    unit->SetEnabled(false);
    root->SetLayer(5);
    root->SetTag("Enemy");

    const std::string text = SceneFile::SaveTemplate(*root);
    // Drops the "before save" line, leaving only what loading logs. A template runs no create or
    // enable hooks, so one line is expected.
    Log().clear();
    Ref<SceneObject> loaded = SceneFile::LoadTemplate(text, "knight.prefab");
    EXPECT_TRUE(loaded->isTemplate());
    EXPECT_THAT(Log(), ElementsAre("after load knight armed"));
    // Saving the loaded copy must give the very same text, which also requires ids and field order
    // to come out the same each time.
    EXPECT_EQ(SceneFile::SaveTemplate(*loaded), text);

    auto* copy = loaded->GetComponent<Unit>();
    ASSERT_NE(copy, nullptr);
    SceneObject* loadedHead = loaded->transform().GetChild(0).object();
    EXPECT_EQ(loaded->name(), "Knight");
    EXPECT_EQ(loaded->layer(), 5);
    EXPECT_EQ(loaded->tag(), "Enemy");
    EXPECT_FALSE(copy->enabled());
    EXPECT_FALSE(loadedHead->activeSelf());
    EXPECT_FLOAT_EQ(loadedHead->transform().localPosition().y, 2);
    EXPECT_EQ(copy->title, "knight");
    EXPECT_FLOAT_EQ(copy->stats.speed, 3.5f);
    EXPECT_EQ(copy->stats.level, 7);
    EXPECT_EQ(copy->team, Team::Blue);
    EXPECT_EQ(copy->big, 1LL << 40);
    // References must lead into the loaded tree, not back to the objects that were saved.
    EXPECT_EQ(copy->head.get(), loadedHead);
    EXPECT_EQ(copy->weapon.get(), loadedHead->GetComponent<Weapon>());
    EXPECT_FLOAT_EQ(copy->weapon->damage, 12.5f);
    ASSERT_TRUE(copy->route);
    // A record is rebuilt as a new object, unlike the icon below, which has to be the same object
    // because it is an asset.
    EXPECT_NE(copy->route, unit->route);
    EXPECT_TRUE(copy->route->loop);
    EXPECT_FLOAT_EQ(copy->route->points->items[1].y, 5);
    EXPECT_EQ(copy->parts->items.at(0).get(), &loadedHead->transform());
    EXPECT_EQ(copy->icon, icon);
    EXPECT_EQ(copy->_mood, "calm");
    ASSERT_TRUE(copy->fade);
    EXPECT_EQ(copy->fade->length(), 2);
    EXPECT_FLOAT_EQ(copy->fade->Evaluate(2), 0.5f);
    EXPECT_EQ(copy->fade->postWrapMode, WrapMode::Loop);
}

TEST_F(SceneFiles, UnknownTypesFieldsAndIdsNameTheFileAndThePlace) {
    // The text to load, the path of the faulty value within it, with array positions counted from
    // 0, and a piece of the expected message.
    struct Case {
        const char* text;
        const char* place;
        const char* says;
    };
    const Case cases[] = {
        {R"({"object": {"components": [{"type": "Test.Unit", "fields": {"nope": 1}}]}})",
         "/object/components/0/fields/nope", "unknown field nope of Test.Unit"},
        {R"({"object": {"children": [{"components": [{"type": "Test.Missing"}]}]}})",
         "/object/children/0/components/0/type", "unknown type Test.Missing"},
        {R"({"object": {"components": [{"type": "Test.Unit", "fields": {"stats": {"speed": 1, "pace": 2}}}]}})",
         "/object/components/0/fields/stats/pace", "unknown field pace of Test.Stats"},
        {R"({"object": {"components": [{"type": "Test.Unit", "fields": {"head": {"ref": 9}}}]}})",
         "/object/components/0/fields/head/ref", "no object has the id 9"},
        {R"({"object": {"components": [{"type": "Test.Unit", "fields": {"team": "Green"}}]}})",
         "/object/components/0/fields/team", "Test.Team has no item Green"},
        {R"({"object": {"components": [{"type": "Test.Unit", "fields": {"icon": {"asset": "shield.png"}}}]}})",
         "/object/components/0/fields/icon/asset", "no asset is named shield.png"},
        {R"({"object": {"components": [{"type": "Test.Unit", "fields": {"title": 5}}]}})",
         "/object/components/0/fields/title", "Engine.String"},
        {R"({"object": {"name": "x", "colour": 1}})", "/object/colour", "unknown key"},
        {R"({"object": {"components": [{"type": "Engine.Scene"}]}})", "/object/components/0/type",
         "is not a component"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // Caught by hand because the message is checked as well as the type. ADD_FAILURE is
        // reached only if the load does not throw.
        try {
            SceneFile::LoadTemplate(test.text, "broken.prefab");
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr("broken.prefab"), HasSubstr(test.place), HasSubstr(test.says)));
        }
    }
    // Text that is not JSON at all must also come out as the engine's own Error, not as the
    // parser's exception.
    EXPECT_THROW(SceneFile::LoadTemplate("{not json", "bad.prefab"), Error);
    // Numbers the field's type cannot hold are refused where they stand, not narrowed.
    const Case numbers[] = {
        {"1e20", "/object/components/0/fields/stats/level", "out of range of type"},
        {"-2147483649", "/object/components/0/fields/stats/level", "out of range of type"},
        {"18446744073709551615", "/object/components/0/fields/stats/level", "out of range of type"},
        {"2.5", "/object/components/0/fields/stats/level", "no whole number"},
    };
    for (const Case& test : numbers) {
        SCOPED_TRACE(test.text);
        // fmt reads a doubled brace as a literal one, so the single {} in the middle is where the
        // number goes.
        const std::string text = fmt::format(
            R"({{"object": {{"components": [{{"type": "Test.Unit", "fields": {{"stats": {{"level": {}}}}}}}]}}}})",
            test.text);
        try {
            SceneFile::LoadTemplate(text, "broken.prefab");
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr("broken.prefab"), HasSubstr(test.place), HasSubstr(test.says)));
        }
    }
    // Both values fit a double but not a float, whose largest value is about 3.4e38, so a plain
    // cast would not keep them.
    for (const char* speed : {"1e308", "-1e39"}) {
        SCOPED_TRACE(speed);
        const std::string text = fmt::format(
            R"({{"object": {{"components": [{{"type": "Test.Unit", "fields": {{"stats": {{"speed": {}}}}}}}]}}}})",
            speed);
        try {
            SceneFile::LoadTemplate(text, "broken.prefab");
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr("broken.prefab"), HasSubstr("/fields/stats/speed"),
                                            HasSubstr("out of range of type")));
        }
    }
    // Nothing half-built is left behind.
    Player::Step(0.02f);
    // Counted after a step, since a deferred destroy takes effect only at the end of a frame.
    EXPECT_EQ(SceneObject::FindObjectsOfType<Unit>(true).size(), 0u);
}

TEST_F(SceneFiles, AScenesObjectsAreBuiltBeforeAnyHookRuns) {
    // The gate refers to id 4, which appears later in the text, so a reference can be linked only
    // after all objects exist. "Closed" is inactive: it gets its after-load hook but no enable.
    SceneManager::RegisterSceneText("arena", R"({"objects": [
        {"id": 1, "name": "Gate", "components": [{"id": 2, "type": "Test.Unit",
            "fields": {"title": "gate", "weapon": {"ref": 4}}}]},
        {"id": 3, "name": "Rack", "components": [{"id": 4, "type": "Test.Weapon", "fields": {"damage": 2}}]},
        {"name": "Closed", "active": false, "components": [{"type": "Test.Unit", "fields": {"title": "closed"}}]}
    ]})");
    SceneManager::LoadScene("arena");
    Player::Step(0.02f);
    // Both after-load lines stand before the first enable, so an enable hook can rely on the whole
    // scene being loaded. The rack logs nothing, as Weapon has no hooks.
    EXPECT_THAT(Log(), ElementsAre("after load gate armed", "after load closed", "enable gate"));
    SceneObject* gate = SceneObject::Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->scene()->name(), "arena");
    EXPECT_EQ(gate->GetComponent<Unit>()->weapon.get(), SceneObject::Find("Rack")->GetComponent<Weapon>());

    // An inactive object must be saved too, and the weapon must be written as a nested object
    // holding the reference, spread over several lines.
    const std::string saved = SceneFile::SaveScene(*gate->scene());
    EXPECT_THAT(saved, HasSubstr("\"Closed\""));
    EXPECT_THAT(saved, HasSubstr("\"weapon\": {\n"));
}

}  // namespace
}  // namespace Engine::Testing
