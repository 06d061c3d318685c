/*
 * Checks controllers that switch a panel between named tags, and a component that finds children
 * by name for scripts. Triggering a tag selects its index in the named controller, and the aspects
 * tied to that controller (size, image, position, display) then take their record at the same
 * index. Wrong names are logged as errors, which the fixture collects through a console hook,
 * while a missing record or child is thrown to the caller.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/canvas/imitated_controllers.h"
#include "engine/base/console.h"
#include "engine/script/lua_vm.h"

using namespace Engine;
using namespace UI::Imitated;

namespace {

// Collects the text of each message logged as an error; other log types are dropped.
class ImitatedControllers : public ToolkitTest {
public:
    ImitatedControllers() {
        hook = Console::AddHook([this](std::string_view message, std::string_view, LogType type) {
            if (type == LogType::Error) errors.emplace_back(message);
        });
    }
    // The hook captures `this`, so it must not outlive the fixture.
    ~ImitatedControllers() override { Console::RemoveHook(hook); }

    static Ref<TagController> Tags(std::string name, std::vector<std::string> tags) {
        auto controller = MakeRef<TagController>();
        controller->Name = std::move(name);
        controller->Tags = std::move(tags);
        return controller;
    }

    int hook = 0;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(ImitatedControllers, SwitchingATagAppliesOnlyTheAspectsThatFollowIt) {
    WidgetSprite* first = Sprite("white", {0, 0, 0}, 10, 10);
    WidgetSprite* second = Sprite("white", {0, 0, 0}, 10, 10);
    Ref<SceneObject> host = SceneObject::Create("panel");
    UIController* ui = host->AddComponent<UIController>();
    // Aspects refer to these by position counted from 1: 1 is "page" and 2 is "mode".
    ui->Controllers = {Tags("page", {"a", "b"}), Tags("mode", {"x", "y"})};

    auto one = MakeRef<ObjectController>();
    one->targetObject = first->object();
    one->sizeController = MakeRef<SizeController>();
    one->sizeController->relatedController = 1;
    // One record per tag, in tag order. For "b" the size is rounded half to even: 120.5 becomes
    // 120 and 33.5 becomes 34.
    one->sizeController->sizeRecords = {{10, 10}, {120.5f, 33.5f}};
    one->sizeController->scaleRecords = {{1, 1, 1}, {2, 2, 2}};
    one->imageController = MakeRef<ImageController>();
    one->imageController->relatedController = 1;
    one->imageController->tagRecords = {{"white", ""}, {"white", ""}};
    auto two = MakeRef<ObjectController>();
    two->targetObject = second->object();
    two->positionController = MakeRef<PositionController>();
    two->positionController->relatedController = 2;
    two->positionController->posRecords = {{0, 0}, {7, 8}};
    two->displayController = MakeRef<DisplayController>();
    two->displayController->relatedController = 2;
    // Lists tag indices counted from 0, so the object shows under "x" and is hidden under "y".
    two->displayController->DisplayTags = {0};
    ui->TargetObjects = {one, two};

    first->SetSpriteName("disc");  // The image records of both tags name "white": the script's change stays.
    ui->Trigger("page", "b");
    EXPECT_EQ(first->width(), 120);
    EXPECT_EQ(first->height(), 34);  // Halves to even.
    EXPECT_EQ(first->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(first->spriteName(), "disc");
    EXPECT_EQ(second->transform()->localPosition(), Vector3(0, 0, 0));  // Follows the other controller.
    EXPECT_TRUE(second->object()->activeSelf());

    ui->Trigger("mode", "y");
    EXPECT_EQ(second->transform()->localPosition(), Vector3(7, 8, 0));
    EXPECT_FALSE(second->object()->activeSelf());
    EXPECT_EQ(first->width(), 120);

    // The selected tag again applies nothing; unknown names log and change nothing.
    first->SetDimensions(50, 50);
    // "b" is already selected. If its records were applied again, the width would go back from 50
    // to 120.
    ui->Trigger("page", "b");
    ui->Trigger("missing", "b");
    ui->Trigger("page", "missing");
    EXPECT_EQ(first->width(), 50);
    EXPECT_EQ(ui->Controllers[0]->SelectedIndex, 1);
    // One error for the unknown controller and one for the unknown tag; selecting "b" again logs
    // nothing.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("missing"), std::string::npos);

    // A tag without a record is an error to the caller, after the selection changed.
    one->sizeController->sizeRecords.resize(1);
    // The record left is that of "a" at index 0, so this switch works and the next one, to index
    // 1, finds none.
    ui->Trigger("page", "a");
    EXPECT_THROW(ui->Trigger("page", "b"), Error);
    EXPECT_EQ(ui->Controllers[0]->SelectedIndex, 1);
}

// Builds a small tree that covers a nested child and a repeated name, then queries it from Lua.
TEST_F(ImitatedControllers, ScriptsSwitchByNameAndFindCachedChildren) {
    Ref<SceneObject> host = SceneObject::Create("window");
    auto child = [&](const char* name, SceneObject* parent) {
        Ref<SceneObject> made = SceneObject::Create(name);
        made->transform().SetParent(&parent->transform(), false);
        return made.get();
    };
    SceneObject* group = child("s_group", host.get());
    child("m_inner", group);  // Below an "s_" object: not cached.
    SceneObject* first = child("m_title", host.get());
    // "plain" has no "s_" prefix, so the search goes on below it and meets the second "m_title".
    child("m_title", child("plain", host.get()));  // A second one of the name: an error, the first stays.
    // Added last, with the whole tree in place for it to search.
    host->AddComponent<UIComponent>();
    LuaVM vm;
    // A name that isn't cached raises an error in the script, so that call goes through pcall and
    // `ok` becomes false.
    const std::vector<Value> results = vm.DoString(R"(
        local cache = Engine.SceneObject.Find("window"):GetComponent(Client.UI.Imitated.UIComponent)
        local ok = pcall(cache.GetChild, cache, "m_inner")
        return cache:GetChild("s_group").name, ok, cache:GetChild("m_title")
    )");
    EXPECT_EQ(results[0].AsText(), "s_group");
    EXPECT_FALSE(results[1].AsBool());
    EXPECT_EQ(results[2].AsObject(), first);
    // The one logged error is the repeated name. The failed lookup of "m_inner" went to the script
    // instead.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("m_title"), std::string::npos);
}
