/*
 * Binds HUD markers to a moving transform or a fixed world point and checks that they follow it on
 * screen, scale and fade with the main camera's distance, and run their update callbacks. The
 * fixture joins a world camera, the shared CameraManager and one HUDWindow. A test hands sprites
 * to the window, moves the camera or the target and runs Frame(), because positions, scales and
 * callbacks are brought up to date in that pass. Results are compared with values computed from
 * the scene and, through OnScreen, with drawn pixels.
 */
#include "client/ui/hud/hud_window.h"

#include "client/scene/level/camera_manager.h"
#include "engine/reflect/convert.h"
#include "engine/script/lua_vm.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using namespace Engine;

/// A 200 x 200 screen whose UI units are pixels, a perspective main camera at (0, 0, -10) looking along +z, and
/// the top HUD window.
class Hud : public ToolkitTest {
protected:
    Hud() : ToolkitTest(200, 200) {
        // The camera has its tag and component before init() runs on the shared manager.
        main = SceneObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->transform().SetPosition({0, 0, -10});
        main->AddComponent<Camera>();
        CameraManager::instance().init();
        WidgetPanel* panel = Add<WidgetPanel>("HudPanel2");
        window = panel->object()->AddComponent<HUDWindow>();
    }
    ~Hud() override {
        // The manager is a shared instance that outlives the fixture, so it must let go of this
        // test's cameras before the members and the base class are destroyed.
        CameraManager::instance().Destroy();
        CameraManager::instance().SetUiCamera(nullptr);
    }

    WidgetSprite* Marker(const std::string& name) {
        WidgetSprite* sprite = Sprite("white", {0, 0, 0}, 10, 10);
        sprite->object()->SetName(name);
        return sprite;
    }
    /// Where a world point shows, in screen pixels from the top left.
    std::pair<int, int> OnScreen(const Vector3& world) {
        // WorldToUI gives a position in the UI's world space; going through the root's local space
        // yields the UI units that ScreenX and ScreenY turn into pixels.
        const Vector3 ui = root->transform().InverseTransformPoint(CameraManager::instance().WorldToUI(world, 1));
        return {ScreenX(ui.x), ScreenY(ui.y)};
    }

    Ref<SceneObject> main;
    HUDWindow* window = nullptr;
    LuaVM vm;
};

TEST_F(Hud, MarkersTrackAMovingCameraScaleWithDistanceAndFade) {
    EXPECT_EQ(HUDWindow::instance.get(), window);
    Ref<SceneObject> unit = SceneObject::Create("unit");
    unit->transform().SetPosition({1, 0, 0});
    WidgetSprite* name = Marker("name");
    WidgetSprite* flag = Marker("flag");
    window->AddHudUi(name->object(), &unit->transform(), false, 0, 1, 0);
    window->SetHudUiAlphaDistance(name->object(), name, 20, 5);
    // The last argument is what exempts the flag from distance scaling; the name passes false and
    // is scaled.
    window->AddHudVector3(flag->object(), -2, 0, 0, true);
    EXPECT_EQ(name->transform()->parent(), window->transform());
    Frame(2);
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        // Camera and unit both move, so a position cached from either would show. The distances
        // come to about 10.05, 13.02, 16.01 and 19.00, which covers full alpha as well as the
        // fade.
        main->transform().SetPosition({0.5f * float(step), 0, -10.0f - 3.0f * float(step)});
        unit->transform().SetPosition({1 + 0.25f * float(step), 0, 0});
        Frame();
        const Vector3 anchor = unit->transform().position();
        // Distance is measured to the unit itself; the offset of one unit upwards counts for the
        // position only.
        const float d = (anchor - main->transform().position()).magnitude();
        EXPECT_LT((name->transform()->position() - CameraManager::instance().WorldToUI(anchor + Vector3{0, 1, 0}, 1))
                      .magnitude(),
                  1e-4f);
        // The scale is 1 at a distance of 8 and shrinks beyond it: about 0.80 at the first step.
        EXPECT_NEAR(name->transform()->localScale().x, 8 / d, 1e-5f);
        // Alpha falls from 1 to 0 over the last 5 units before 20, so a distance of 16.01 gives
        // about 0.80 and 19.00 about 0.20.
        const float alpha = d >= 20 ? 0 : d <= 15 ? 1 : (20 - d) / 5;
        EXPECT_NEAR(name->alpha(), alpha, 1e-5f);
        EXPECT_EQ(flag->transform()->localScale(), (Vector3{1, 1, 1})) << "keeps its scale";
        const auto [x, y] = OnScreen({-2, 0, 0});
        EXPECT_TRUE(Near(Pixel(x, y), 255, 255, 255)) << "the flag shows at its point";
        // A fading sprite blends with what is behind it, so pure white can be expected only near
        // full alpha.
        if (alpha > 0.9f) {
            const auto [nx, ny] = OnScreen(anchor + Vector3{0, 1, 0});
            EXPECT_TRUE(Near(Pixel(nx, ny), 255, 255, 255)) << "the name shows over the unit";
        }
    }
    EXPECT_LT(name->alpha(), 1) << "the camera went far enough to fade the name";
}

TEST_F(Hud, CallbacksReachLuaAndAFailingOneOrALostTargetStopsNothingElse) {
    Ref<SceneObject> unit = SceneObject::Create("unit");
    std::vector<WidgetSprite*> markers;
    for (int i = 0; i < 3; ++i) {
        markers.push_back(Marker(fmt::format("m{}", i)));
        window->AddHudUi(markers.back()->object(), &unit->transform(), false, 0, 0, 0);
    }
    vm.DoString(R"(
        seen = {}
        fail = function(value) error("broken " .. value) end
        note = function(value) seen[#seen + 1] = value end
    )");
    using Callback = HUDWindow::Callback;
    window->AddHudUpdate(markers[0]->object(), FromValue<Callback>(vm.DoString("return fail")[0]), Value("first"));
    window->AddHudUpdate(markers[1]->object(), FromValue<Callback>(vm.DoString("return note")[0]), Value("second"));
    // A callback that removes a later object from the window: that object is left alone from then on.
    window->AddHudUpdate(markers[1]->object(), Callback([&](Value) { window->RemoveBind(markers[2]->object()); }),
                         Value());
    window->AddHudUpdate(markers[1]->object(), FromValue<Callback>(vm.DoString("return note")[0]), Value("second"));
    LogCapture log;
    Frame();
    // The Lua error text joins "broken " with the value registered for the callback, so this also
    // shows that the value was passed on.
    EXPECT_EQ(log.Count("broken first"), 1u);
    EXPECT_EQ(vm.DoString("return seen[1]")[0].AsText(), "second");
    EXPECT_EQ(window->followCount(), 3u);

    // Main camera at the anchor itself: no division by a zero distance.
    unit->transform().SetPosition({0, 0, -10});
    // An unusual scale makes it visible that the pass leaves the scale alone when the distance is
    // 0, where 8 / d has no finite value.
    markers[1]->transform()->SetLocalScale({2, 2, 2});
    Frame();
    EXPECT_EQ(markers[1]->transform()->localScale(), (Vector3{2, 2, 2}));

    // The followed unit is destroyed: its markers hide at the end of the pass and keep their callbacks.
    SceneObject::DestroyImmediate(unit.get());
    Frame();
    EXPECT_FALSE(markers[1]->object()->activeSelf());
    EXPECT_EQ(window->followCount(), 0u);
    Ref<SceneObject> other = SceneObject::Create("other");
    window->AddHudUi(markers[1]->object(), &other->transform(), false, 0, 0, 0);
    // Emptying the list first means that only calls from the new binding's frame are counted.
    vm.DoString("seen = {}");
    Frame();
    EXPECT_EQ(vm.DoString("return #seen")[0].AsInt32(), 1) << "its callback runs again";

    window->RemoveHudUi(markers[1]->object(), false);
    Frame();
    EXPECT_EQ(window->followCount(), 0u);
}

}  // namespace
}  // namespace GameFrameWork
