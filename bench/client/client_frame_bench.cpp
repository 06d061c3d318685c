// The whole client, booted from the packed sample, running frames with nothing to do but draw and call its scripts.
#include <unistd.h>
#include <filesystem>

#include "bench/support/bench.h"
#include "client/core/app/client_game.h"
#include "client/core/app/game_start.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr const char* samplePackage = "build/release/sample/install";  // ./dev bench packs it.
constexpr int framesToStart = 600;
// After its Start the sample fills its progress bar and loads the city on worker threads, which takes a number of
// frames that varies from run to run (about 75 on a quiet machine); only then are its frames idle.
constexpr int framesToCity = 600;
constexpr const char* cityRoot = "City";
constexpr int warmFrames = 60;  // Caches and pools filled, the city's own assets loaded.

}  // namespace

BENCH(client_frame) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("client-frame-bench-" + std::to_string(getpid()));
    fs::remove_all(data);
    bool started = false;
    GameFrameWork::GameStart::hooks() = {.scriptsStarted = [&started] { started = true; }};
    {
        Engine::GameApp app({.package = samplePackage,
                             .data = data,
                             .settings = fs::path(samplePackage) / "settings.json",
                             .headless = true,
                             .fixedDeltaTime = 1.0f / 30},
                            GameFrameWork::ClientGame());
        app.Start();
        for (int frame = 0; frame < framesToStart && !started; ++frame) app.Frame();
        if (!started)
            throw Engine::Error("the sample did not reach its Start: {}", GameFrameWork::GameStart::bootError());
        for (int frame = 0; frame < framesToCity && !Engine::SceneObject::Find(cityRoot); ++frame) app.Frame();
        if (!Engine::SceneObject::Find(cityRoot))
            throw Engine::Error("the sample's city did not come up in {} frames", framesToCity);
        for (int frame = 0; frame < warmFrames; ++frame) app.Frame();
        Bench::Allocations("an idle frame of the whole client", [&] { app.Frame(); });
    }
    GameFrameWork::GameStart::hooks() = {};
    fs::remove_all(data);
}
