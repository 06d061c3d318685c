/*
 * Checks frame pacing against a test clock and a real one, then drives a headless GameApp with
 * hand-made SDL events. The app fixture writes a small boot scene holding a camera and a probe
 * component, starts the app on it and clears the probe's record. Tests pass events to HandleEvent,
 * call Frame, and compare the recorded callbacks, the context size or the Input state. Component
 * types have to be registered before the registry is sealed, which happens once for the whole
 * process.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/app/frame_limiter.h"
#include "engine/app/game_app.h"
#include "engine/base/clock.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/reflect/registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/content/content_fixtures.h"

namespace Engine {

/// Notes the application events it hears.
class AppProbe final : public Behaviour {
public:
    static void Reflect(TypeBuilder<AppProbe>& type) { type.Base<Behaviour>(); }
    // Static because the scene file creates the probe by its type name and the tests hold no
    // pointer to it. It outlives a single test, so the fixture clears it after starting the app.
    static inline std::vector<std::string> heard;

private:
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
    void OnUpdate() override { heard.push_back("update"); }
};

namespace {

TEST(FrameLimiter, ReckonsFramesToTheTargetRate) {
    TestClock clock;
    // Built with false, the limiter works out its wait without sleeping, so the test clock alone
    // decides the results.
    FrameLimiter limiter(false);
    struct Case {
        double work;  // Seconds the frame took before the limiter.
        int rate;
        double length;
        double wait;
    };
    // At 30 frames per second a frame lasts about 0.0333 s, so 0.01 s of work leaves a wait of
    // about 0.0233 s. The last case stalls for 2 s and is reported as longestFrame, which keeps
    // one long stall from becoming one huge step.
    const Case cases[] = {
        {0.01, 30, 1.0 / 30, 1.0 / 30 - 0.01},  // A quick frame is held to the rate.
        {0.05, 30, 0.05, 0},                    // A slow one is not held.
        {0.01, 0, 0.01, 0},                     // No target: as fast as it goes.
        {2.0, 30, FrameLimiter::longestFrame, 0},
    };
    for (const Case& c : cases) {
        clock.AdvanceRealtime(c.work);
        EXPECT_DOUBLE_EQ(limiter.EndFrame(c.rate), c.length) << c.work << " at " << c.rate;
        EXPECT_NEAR(limiter.lastWait(), c.wait, 1e-9);
    }
}

TEST(FrameLimiter, SleepsOutTheRestOfTheFrame) {
    FrameLimiter limiter(true);
    // Marks the start of the measured frame; with rate 0 it does not wait.
    limiter.EndFrame(0);
    const auto start = std::chrono::steady_clock::now();
    const double length = limiter.EndFrame(20);
    const double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A rate of 20 asks for 0.05 s, and the bound allows 5 ms less for timer error. There is no
    // upper bound, so a busy machine cannot fail the test.
    EXPECT_GE(slept, 0.045);
    EXPECT_GE(length, 0.045);
}

class GameAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Registry& registry = Registry::instance();
        // A sealed registry cannot take the probe type, without which the boot scene could not be
        // loaded.
        if (registry.sealed()) GTEST_SKIP() << "the registry was sealed by another suite in this process";
        RegisterEngineTypes(registry);
        registry.Add<AppProbe>("Test.AppProbe");
        registry.Seal();
    }

    GameAppTest() {
        std::filesystem::create_directories(folder / "package");
        // The temporary stream closes at the end of this statement, so the scene is fully on disk
        // before the app starts.
        std::ofstream(folder / "package" / "boot.scene") << R"({"objects": [
            {"id": 1, "name": "camera", "tag": "MainCamera", "components": [{"id": 2, "type": "Engine.Camera"},
                                                                           {"id": 3, "type": "Test.AppProbe"}]}]})";
        AppOptions options;
        options.package = folder / "package";
        options.data = folder / "data";
        options.settings = options.package / "settings.json";
        options.headless = true;
        options.width = 64;
        options.height = 32;
        app = std::make_unique<GameApp>(options);
        app->Start();
        // Drops what was heard during start-up and in earlier tests, so each test begins with an
        // empty record.
        AppProbe::heard.clear();
    }

    static SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = a;
        event.window.data2 = b;
        return event;
    }

    // Declared before the app, so it is destroyed after it and the files outlast their user.
    Testing::TempFolder folder;
    std::unique_ptr<GameApp> app;
};

TEST_F(GameAppTest, WindowEventsPauseResumeResizeAndQuit) {
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(AppProbe::heard, std::vector<std::string>{"update"});

    app->HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(app->paused());
    ASSERT_TRUE(app->Frame());  // Paused: no step.
    app->HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(AppProbe::heard, (std::vector<std::string>{"update", "pause", "resume", "update"}));
    // Three calls to Frame have returned true, but the one made while minimized ran no step and is
    // not counted.
    EXPECT_EQ(app->framesRun(), 2);

    app->HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 40, 80));
    EXPECT_EQ(app->context().width(), 40);
    EXPECT_EQ(app->context().height(), 80);
    ASSERT_TRUE(Camera::main());
    // 40 by 80 gives 0.5, so the camera follows the new size even before another frame has run.
    EXPECT_FLOAT_EQ(Camera::main()->aspect(), 0.5f);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(app->context().ReadBackBuffer().width, 40);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    app->HandleEvent(quit);
    EXPECT_FALSE(app->Frame());
    EXPECT_EQ(AppProbe::heard.back(), "quit");
}

TEST_F(GameAppTest, MouseAndKeysReachInput) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 2;  // From the top; input counts from the bottom.
    app->HandleEvent(press);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    app->HandleEvent(key);
    key.key.keysym.sym = SDLK_UNKNOWN;  // One input has no name for is passed over.
    app->HandleEvent(key);
    ASSERT_TRUE(app->Frame());
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10);
    // The window is 32 high, so 2 from the top becomes 32 - 2 = 30 from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 30);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
}

}  // namespace
}  // namespace Engine
