/*
 * Builds a panel whose controller holds named sets of pages and whose child objects carry gears,
 * with a value or an on/off rule per page, then switches pages and checks what changed. Selection
 * comes from Lua, from C++ and through a separate handle that has a page of its own. In the first
 * test PrepareAll collects the gears and applies page 0 before any other page is chosen. The
 * second test goes the other way: gears record the object's current state into their chosen pages.
 */
#include "client/ui/controls/page_controller.h"

#include <limits>

#include "client/text/localization/x_ui_localize.h"
#include "client/ui/controls/extend_button.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "engine/script/lua_vm.h"
#include "tests/client/text/localization/localization_fixture.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"
#include "tests/support/log_capture.h"

using namespace Engine;

namespace {

class PageControllers : public ToolkitTest {
public:
    PageControllers() : ToolkitTest(200, 200) {
        // The key tab_off reads "Off" and tab_on reads "On", so the title's text shows whether a
        // new key was also looked up.
        files.Module("en", "Main", "tab_off,Off\ntab_on,On\n");
        GameFrameWork::XLocalizationManager::instance().ChangeLg("en");
    }

    // Points the new gear at the fixture's controller as it is at that moment, so a test must set
    // controller before its first call. Data lists and chosen pages are left to the caller.
    template <class G>
    G* Gear(SceneObject* object, const std::string& controllerName = "tab") {
        G* gear = object->AddComponent<G>();
        gear->controller = controller;
        gear->controllerName = controllerName;
        return gear;
    }

    LocalizationFiles files;
    OqamUIController* controller = nullptr;
    LuaVM vm;
};

TEST_F(PageControllers, SelectingAPageSwitchesPositionSizeSpriteColourTextVisibilityAndButtonInTheFrame) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    controller = panel->object()->AddComponent<OqamUIController>();
    UIControllerPiece tab("tab");
    tab.desc = {"off", "on"};
    controller->_controllerList = {tab, UIControllerPiece("other")};

    WidgetSprite* sprite = Sprite("white", {-40, 0, 0}, 20, 20, panel->object());
    Gear<UIControllerItem_Position>(sprite->object())->dataList = {{-40, 0, 0}, {40, 0, 0}};
    // The second size tells cutting from rounding: rounding would turn 30.9 into 31, and the test
    // expects 30.
    Gear<UIControllerItem_Size>(sprite->object())->dataList = {{20, 20}, {30.9f, 30.5f}};
    Gear<UIControllerItem_SpriteName>(sprite->object())->dataList = {"white", "disc"};
    Gear<UIControllerItem_WidgetColor>(sprite->object())->dataList = {{1, 1, 1, 1}, {0, 0, 1, 1}};
    WidgetLabel* title = Add<WidgetLabel>("title", panel->object(), {0, -70, 0});
    title->SetDimensions(100, 20);
    auto* localize = title->object()->AddComponent<GameFrameWork::XUILocalize>();
    localize->fileName = "UI/Main.txt";
    Gear<UIControllerItem_XUILocalizeKeyName>(title->object())->dataList = {"tab_off", "tab_on"};
    WidgetSprite* badge = Sprite("white", {0, 40, 0}, 10, 10, panel->object());
    // For the on/off gears, chosenIndexs names the pages that are on: the badge shows on page 1,
    // and the button further down is enabled on page 0.
    Gear<UIControllerItem_Visiblity>(badge->object())->chosenIndexs = {1};
    WidgetSprite* buy = Sprite("white", {0, -40, 0}, 10, 10, panel->object());
    buy->object()->AddComponent<WidgetBoxCollider>();
    auto* button = buy->object()->AddComponent<GameFrameWork::ExtendButton>();
    Gear<UIControllerItem_ButtonEnabled>(buy->object())->chosenIndexs = {0};
    Gear<OqamUIControllerItem>(buy->object(), "missing");

    Frame();  // Panels draw from their second frame.
    // Capture must start before PrepareAll, whose messages are counted. Of the eight gears, the
    // one naming "missing" is logged and left out, so the list ends with seven.
    LogCapture log;
    controller->PrepareAll();
    EXPECT_EQ(log.Count("Controller Prepared."), 1u);
    EXPECT_EQ(log.Count("error: item[UI Root/panel/white]'s controller name[missing] not found."), 1u);
    EXPECT_EQ(controller->_controllerList[0].itemList.size(), 7u);
    EXPECT_EQ(title->text(), "Off");
    EXPECT_FALSE(badge->object()->activeSelf()) << "page 0 applied";
    EXPECT_TRUE(button->buttonEnabled());

    vm.DoString(R"(
        local controller = Engine.SceneObject.Find("panel"):GetComponent(Client.OqamUIController)
        controller:SetControllerIndex("tab", 1)
    )");
    Frame();
    EXPECT_EQ(sprite->transform()->localPosition(), (Vector3{40, 0, 0}));
    EXPECT_EQ(sprite->width(), 30) << "cut toward zero";
    EXPECT_EQ(sprite->height(), 30);
    EXPECT_EQ(sprite->spriteName(), "disc");
    EXPECT_EQ(localize->key, "tab_on");
    EXPECT_EQ(title->text(), "On");
    EXPECT_TRUE(badge->object()->activeSelf());
    EXPECT_FALSE(button->buttonEnabled());
    const auto disc = Pixel(ScreenX(40), ScreenY(0));
    EXPECT_TRUE(Near(disc, 0, 0, 255)) << "the blue disc moved right in the same frame";
    EXPECT_TRUE(Near(Pixel(ScreenX(-40), ScreenY(0)), 0, 0, 0));

    // The handle keeps its own page: page 1 through a handle made at page 1 is no change, page 0 is.
    UIControllerOper* handle = controller->GetController("tab");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(controller->GetController("nothing"), nullptr);
    handle->SetSelectedIndex(0);
    EXPECT_EQ(sprite->spriteName(), "white");
    EXPECT_EQ(controller->_controllerList[0].selectedIndex(), 1) << "the piece keeps its own page";
    // The piece is at page 1 still: selecting 1 applies nothing, refreshing applies it again.
    controller->SetControllerIndex("tab", 1);
    EXPECT_EQ(sprite->spriteName(), "white");
    controller->RefreshController("tab");
    EXPECT_EQ(sprite->spriteName(), "disc");
    controller->SetControllerIndex("tab", -1);
    EXPECT_EQ(sprite->spriteName(), "disc") << "-1 applies nothing";
    controller->SetControllerIndex("tab", 5);  // Beyond the data: targets unchanged, on/off gears off.
    EXPECT_EQ(sprite->spriteName(), "disc");
    EXPECT_FALSE(badge->object()->activeSelf());
    // The Ref is taken before the panel is destroyed, so the handle outlives its controller and
    // the last call is made on a living object with no controller behind it.
    Ref<UIControllerOper> kept(handle);
    SceneObject::DestroyImmediate(panel->object());
    kept->SetSelectedIndex(1);  // Disposed with its controller: tells no one.
}

TEST_F(PageControllers, TheAuthoringToolRecordsTheObjectIntoTheChosenPages) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    controller = panel->object()->AddComponent<OqamUIController>();
    WidgetSprite* sprite = Sprite("white", {5, 0, 0}, 20, 20, panel->object());
    auto* position = Gear<UIControllerItem_Position>(sprite->object());
    // Page 2 is the highest chosen page, so the empty list has to grow to three entries, each
    // filled with the current x of 5.
    position->chosenIndexs = {0, 2};
    EXPECT_FALSE(position->IsChanged()) << "pages padded with the current value are no change";
    EXPECT_EQ(position->dataList.size(), 3u);
    sprite->transform()->SetLocalPosition({9, 0, 0});
    EXPECT_TRUE(position->IsChanged());
    // Recording writes x = 9 to pages 0 and 2; page 1 is not chosen and keeps the 5 it was padded
    // with.
    position->OnInspectorGUI();
    EXPECT_EQ(position->dataList, (std::vector<Vector3>{{9, 0, 0}, {5, 0, 0}, {9, 0, 0}}));
    EXPECT_FALSE(position->IsChanged());

    auto* colour = Gear<UIControllerItem_WidgetColor>(sprite->object());
    colour->chosenIndexs = {1};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN never equals itself under ==, so a plain comparison would report a change even straight
    // after saving.
    sprite->SetColor({nan, 0, 0, 1});
    colour->SaveChange();
    EXPECT_FALSE(colour->IsChanged()) << "NaN is the same as NaN";

    // A controller change applies pages 1, 2 and 0, recording after each: page 1's unchosen value spreads to the
    // chosen pages. Then the piece's own page is applied.
    UIControllerPiece piece("tab");
    piece.desc = {"a", "b", "c"};
    piece.SetSelectedIndex(2);
    // The list goes in with x values 9, 5, 9. Page 1 moves the sprite to 5 and recording copies
    // that to pages 0 and 2 before their 9 is ever applied, so the piece's page 2 also gives 5.
    position->OnControllerChanged(piece);
    EXPECT_EQ(position->dataList, (std::vector<Vector3>(3, {5, 0, 0})));
    EXPECT_EQ(sprite->transform()->localPosition(), (Vector3{5, 0, 0}));
    auto* bare = Gear<UIControllerItem_Size>(SceneObject::Create("no widget").get());
    bare->chosenIndexs = {0};
    EXPECT_FALSE(bare->IsChanged());
    bare->SaveChange();
    EXPECT_TRUE(bare->dataList.empty()) << "nothing to record without a widget";
}

}  // namespace
