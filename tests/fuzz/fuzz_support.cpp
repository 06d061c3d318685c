/*
 * Keeps what the harnesses share within one process: the registry they join during static
 * initialisation, the one-time engine set-up, and a graphics context built only when a harness
 * first asks for one.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/base/console.h"
#include "engine/content/content_importers.h"
#include "engine/device/application.h"
#include "engine/gpu/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/import/graphics_importers.h"
#include "tests/client/client_registry.h"
#include "tests/fuzz/fuzz_target.h"

namespace Fuzz {

std::vector<Target>& Targets() {
    // Built on first call, so a registration in another source file can add to it whatever order
    // static initialisers run in.
    static std::vector<Target> targets;
    return targets;
}

void Setup() {
    static const bool done = [] {
        namespace fs = std::filesystem;
        const fs::path data = fs::temp_directory_path() / ("engine-fuzz-" + std::to_string(getpid()));
        // The process id keeps parallel runs apart; a reused id may find an old folder, so that is
        // emptied first.
        fs::remove_all(data);
        fs::create_directories(data);
        Engine::Application::Configure({.data = data, .package = data / "package"});
        RegisterClientTypesForTests();
        Engine::RegisterContentImporters();
        Engine::RegisterGraphicsImporters();
        Engine::Console::SetEcho(false);
        // The folder goes with the process; libFuzzer ends with exit(), which runs this.
        std::atexit([] {
            // atexit takes a plain function pointer, so nothing can be captured and the path is
            // built again.
            std::error_code ignored;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("engine-fuzz-" + std::to_string(getpid())), ignored);
        });
        return true;
    }();
    (void)done;
}

void RequireGraphics() {
    static const Engine::Gpu::Context* const context = [] {
        auto* made = new Engine::Gpu::Context({.width = 64, .height = 64});
        Engine::Graphics::SetRenderTarget(nullptr);
        return made;
    }();
    (void)context;
}

}  // namespace Fuzz
