// The whole client, booted from the packed sample, running frames with nothing to do but draw and call its scripts.
#include <unistd.h>
#include <lua.hpp>

#include <array>
#include <filesystem>

#include "bench/support/bench.h"
#include "client/core/app/client_game.h"
#include "client/core/app/game_start.h"
#include "client/lua/host/lua_manager.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/script/binding_boxes.h"
#include "engine/script/lua_reference.h"
#include "engine/script/lua_vm.h"
#include "engine/script/vm_state.h"

namespace {

constexpr const char* samplePackage = "build/release/sample/install";  // ./dev bench packs it.
constexpr int framesToStart = 600;
// After its Start the sample fills its progress bar and loads the city on worker threads, which takes a number of
// frames that varies from run to run (about 75 on a quiet machine); only then are its frames idle.
constexpr int framesToCity = 600;
constexpr const char* cityRoot = "City";
constexpr int warmFrames = 60;    // Caches and pools filled, the city's own assets loaded.
constexpr int heapFrames = 300;   // Over which the scripts' Lua heap must not grow.
constexpr int driverLimit = 150;  // The GL driver's own heap calls in a frame: not the client's, but watched.
constexpr int soundLimit = 2;     // The sound library's, as the music's next buffer is queued.

/// KB that the Lua heap grows over `frames` frames, with the collector stopped so that garbage stays counted. Not
/// collected first: a full collection shrinks tables that the next frames would grow again.
double LuaHeapGrowth(Engine::GameApp& app, int frames) {
    lua_State* L = GameFrameWork::LuaManager::luaSvr->state();
    lua_gc(L, LUA_GCSTOP, 0);
    const auto kilobytes = [L] { return lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0) / 1024.0; };
    const double before = kilobytes();
    for (int frame = 0; frame < frames; ++frame) app.Frame();
    const double after = kilobytes();
    lua_gc(L, LUA_GCRESTART, 0);
    return after - before;
}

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
        // The binding's own share, counted apart: what its calls from and into Lua allocate.
        const std::array<const void*, 3> binding = {reinterpret_cast<const void*>(&Engine::Detail::PushStruct),
                                                    reinterpret_cast<const void*>(&Engine::LuaReference::Make),
                                                    reinterpret_cast<const void*>(&Engine::Detail::CollectResults)};
        const Bench::HeapCalls calls = Bench::CountHeapCalls([&] { app.Frame(); }, binding);
        Bench::Report("an idle frame of the whole client with the sample's city open", double(calls.own), 0, "allocs");
        Bench::Report("of it, the binding's (PushStruct, LuaReference::Make, CollectResults)", double(calls.watched), 0,
                      "allocs");
        Bench::Report("an idle frame with the city open: inside the GL driver", double(calls.driver), driverLimit,
                      "allocs");
        Bench::Report("an idle frame with the city open: inside the sound library", double(calls.sound), soundLimit,
                      "allocs");
        Bench::Report(fmt::format("Lua heap grown over {} idle frames with the city open", heapFrames),
                      LuaHeapGrowth(app, heapFrames), 0, "KB");
    }
    GameFrameWork::GameStart::hooks() = {};
    fs::remove_all(data);
}
