/*
 * Runs the script-side tween settings in a booted Lua host and checks that they take effect on the
 * engine's tweens. C++ steps the frames between two scripts, so M, t, path and calls are Lua
 * globals that the later script can still reach.
 */
#include "engine/tween/tweens.h"
#include "tests/client/lua/host/host_fixture.h"

namespace GameFrameWork {
namespace {

class TweenSettings : public Testing::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        Boot("function main() return {} end");
    }
    void TearDown() override {
        // The tween list is static and would carry over into the next test. It is emptied while
        // the Lua host still stands, since live tweens can hold Lua functions as callbacks.
        Engine::Tweens::Clear();
        LuaHostTest::TearDown();
    }
    // Frames of a quarter second, exact in binary.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Tweens::Update(Engine::UpdateType::Normal, 0.25f, 0.25f);
    }
};

TEST_F(TweenSettings, EachCallbackKindCallsItsOwnActionWithItsOwnParameter) {
    Lua(R"lua(
        M = Client.GameFrameWork.TweenSettingManager.instance
        calls = {}
        local function note(p) calls[#calls + 1] = p end
        local o = Engine.SceneObject("o")
        -- Two loops of one second, four frames each.
        t = o.transform:TweenLocalMove(Engine.Vector3(1, 0, 0), 1)
        assert(M:SetLoops(M:SetEase(t, Engine.Ease.Linear), 2) == t, "setters hand the tween back")
        M:OnStepComplete(t, note, "step")
        M:OnUpdate(t, note, "update")
        M:OnComplete(t, note, "complete")
        M:OnStart(t, note, nil)
        path = M:TweenLocalPath(Engine.SceneObject("p").transform,
                                {Engine.Vector3(1, 0, 0), Engine.Vector3(1, 1, 0), Engine.Vector3(0, 1, 0)}, 1,
                                Engine.PathType.Linear, Engine.PathMode.Full3D, 10)
        M:SetEase(path, Engine.Ease.Linear)
        M:OnWaypointChange(path, note, "waypoint")
    )lua");
    // Eight quarter seconds make the 2 s that t needs for its two loops, so its completion falls
    // on the last frame; the path, one second long, is through after four.
    Frames(8);
    // The start callback runs note(nil), which stores nil past the end of calls and so adds no
    // entry. That is why the total is 8 + 2 + 1 plus the waypoints.
    Lua(R"lua(
        local count = {}
        for _, p in ipairs(calls) do count[p] = (count[p] or 0) + 1 end
        assert(count.update == 8, "update every frame: " .. tostring(count.update))
        assert(count.step == 2 and count.complete == 1, "step at each loop's end, completion once")
        assert((count.waypoint or 0) >= 3, "a call per point passed: " .. tostring(count.waypoint))
        assert(#calls == 8 + 2 + 1 + (count.waypoint or 0), "the start handed nil: " .. #calls)
    )lua");
}

TEST_F(TweenSettings, SettingsReachTheTween) {
    // The copy takes its settings from t first and from a fresh parameter set afterwards. The
    // pcall passes M by hand because M.SetDelay is fetched with a dot.
    Lua(R"lua(
        local M = Client.GameFrameWork.TweenSettingManager.instance
        local o = Engine.SceneObject("o")
        local t = o.transform:TweenLocalMove(Engine.Vector3(4, 0, 0), 1)
        M:SetDelay(M:SetRelative(M:SetLoop(t, 3, Engine.LoopType.Yoyo)), 0.5)
        M:SetAutoKill(M:SetId(t, "named"), false)
        assert(t:Loops() == 3 and t:Delay() == 0.5)
        local copy = o.transform:TweenLocalMove(Engine.Vector3(0, 4, 0), 1)
        assert(M:SetAs(copy, t):Loops() == 3, "settings copied from another tween")
        assert(M:SetAs(copy, Engine.TweenParams():SetDelay(2)):Delay() == 2, "or from a parameter set")
        assert(Engine.Tweens.Kill("named") == 1, "the id names it")
        local ok, message = pcall(M.SetDelay, M, nil, 1)
        assert(not ok, "no tween is the script's error")
    )lua");
}

}  // namespace
}  // namespace GameFrameWork
