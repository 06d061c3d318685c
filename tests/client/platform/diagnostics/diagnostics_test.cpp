/*
 * Runs the diagnostics components through real player frames and checks what they leave behind:
 * overlay text, red pixels in the back buffer, log lines and a sample depth. The fixture gives
 * each of its tests a small GPU context, and its Step clears the back buffer before advancing the
 * player, so a picture read afterwards holds the last frame only. The memory source, the Android
 * bridge pointer and the profiler's counters are static and outlive a test, so whoever changes
 * them has to put them back. The profiler test needs no frame and does without the fixture.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "client/platform/android/android_bright.h"
#include "client/platform/diagnostics/fps_view.h"
#include "client/util/diagnostics/debugger.h"
#include "engine/gpu/context.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;

// The pixel rectangles in the overlay test are laid out for this frame size, so a change here
// moves what they cover.
constexpr int width = 240, height = 160;
// About 30 frames a second, a little longer than 1/30 s, so that 15 frames surely fill half a second.
constexpr float frame = 0.034f;

class DiagnosticsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override {
        Player::Shutdown();
        // The source is static; left alone, the made-up figures of one test would show up in the
        // next.
        GameFrameWork::Debugger::memorySource = &GameFrameWork::Debugger::ProcessMemory;
        Graphics::ReleaseDevice();
    }

    void Step() {
        Graphics::SetRenderTarget(nullptr);
        Graphics::ClearRenderTarget(true, true, {0, 0, 0, 1});
        Player::Step(frame);
    }
    /// Red pixels in a rectangle measured from the top left of the frame.
    int RedIn(const Gpu::Image& image, int x0, int y0, int x1, int y1) const {
        int red = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Image rows count from the bottom, so row y from the top is height - 1 - y: y = 0
                // reads row 159.
                const auto pixel = image.Pixel(x, height - 1 - y);
                // The condition adds 1 or 0. Green and blue must be low as well, so white or grey
                // pixels do not count as red.
                red += pixel[0] > 128 && pixel[1] < 64 && pixel[2] < 64;
            }
        return red;
    }

    // The framework builds a new fixture object for each test, hence a new context. It is
    // destroyed after TearDown, so the device is released while the context still exists.
    std::unique_ptr<Gpu::Context> context =
        std::make_unique<Gpu::Context>(Gpu::ContextOptions{.width = width, .height = height});
};

TEST_F(DiagnosticsTest, FrameRateAndMemoryOverlaysShowInTheFrame) {
    // The figures are in bytes and not in the order of the text: the third one feeds the MAX line
    // and the fourth UnUsedReserved. 123456789 shows as 123M.
    GameFrameWork::Debugger::memorySource = [] {
        return GameFrameWork::Debugger::MemoryFigures{123456789, 456000000, 200000000, 7000000};
    };
    Ref<SceneObject> object = SceneObject::Create("diagnostics");
    auto* fps = object->AddComponent<FpsView>();
    auto* memory = object->AddComponent<GameFrameWork::Debugger>();
    memory->OnMemoryGUI = true;
    Step();  // Starts them.
    Step();  // The first frame completes an interval: 1 frame in 0.5 s.
    EXPECT_EQ(fps->text(), "FPS:2");
    EXPECT_EQ(memory->text(), "ManagedUsed:123M\nAllMemory:456M\nUnUsedReserved:7M\nMAX!!!!:200M\n");
    // 15 frames of 0.034 s last 0.51 s and complete one interval. The count is taken over the
    // nominal half second, 15 / 0.5 = 30; over 0.51 s it would be 29.4.
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_EQ(fps->text(), "FPS:30");

    const Gpu::Image image = context->ReadBackBuffer();
    // The picture is written for people to look at; the checks below use the image in memory.
    std::filesystem::create_directories("build/test-output");
    image.WritePng("build/test-output/diagnostics_overlays.png");
    EXPECT_GT(RedIn(image, width / 2, 0, width, 30), 20);   // The frame rate, top right.
    EXPECT_GT(RedIn(image, 10, 10, 130, 110), 100);         // The memory lines, top left.
    EXPECT_EQ(RedIn(image, 0, 120, width / 2, height), 0);  // Nothing at the bottom left.

    // The largest heap stays the largest.
    GameFrameWork::Debugger::memorySource = [] { return GameFrameWork::Debugger::MemoryFigures{1, 1, 1000000, 0}; };
    memory->OnMemoryGUI = false;
    // The <= gives one step more than the sampling interval, so a new sample is taken wherever the
    // counter stood. The third figure falls from 200000000 to 1000000, yet MAX keeps 200M, and the
    // text is refreshed although the overlay is off.
    for (int i = 0; i <= GameFrameWork::Debugger::sampleEvery; ++i) Player::Step(frame);
    EXPECT_EQ(memory->text(), "ManagedUsed:0M\nAllMemory:0M\nUnUsedReserved:0M\nMAX!!!!:200M\n");
}

TEST_F(DiagnosticsTest, CapabilityCheckerLogsItsNineLines) {
    LogCapture log;
    Ref<SceneObject> object = SceneObject::Create("checker");
    object->AddComponent<CommandBufferCompatibilityChecker>();
    Player::Step(frame);
    const std::vector<std::string> lines = log.messages();
    // An assertion that stops the test, because the lines below are indexed up to 8.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "当前图形API: OpenGLES3");
    // The device name differs between machines, so only its label is compared.
    EXPECT_THAT(lines[1], ::testing::StartsWith("设备名称: "));
    EXPECT_EQ(lines[4], "OpenGL ES 3.0 - CommandBuffer基本支持");
    EXPECT_EQ(lines[8], "支持计算着色器: False");
    // The notes of the APIs this device does not run.
    EXPECT_EQ(CommandBufferCompatibilityChecker::CommandBufferNote("OpenGLES2"),
              "OpenGL ES 2.0 - CommandBuffer支持有限");
    // A name without a note of its own is passed through into the text.
    EXPECT_EQ(CommandBufferCompatibilityChecker::CommandBufferNote("Direct3D11"), "其他API: Direct3D11");
}

TEST(ClientProfilerTest, CountsNestingAndKeepsNames) {
    // Ending a sample when none is open leaves the depth at 0 instead of taking it to -1.
    ClientProfiler::EndSample();
    EXPECT_EQ(ClientProfiler::sampleDepth(), 0);
    ClientProfiler::BeginSample(7, "battle");
    // The second name given for id 7 replaces "battle", while the depth still grows by one.
    ClientProfiler::BeginSample(7, "city");
    ClientProfiler::BeginSample("loose");
    ClientProfiler::BeginSample(3);
    EXPECT_EQ(ClientProfiler::sampleDepth(), 4);
    EXPECT_EQ(ClientProfiler::ShowName(7), "city");
    // Five ends for four open samples: the surplus one is ignored again.
    for (int i = 0; i < 5; ++i) ClientProfiler::EndSample();
    EXPECT_EQ(ClientProfiler::sampleDepth(), 0);

    // Scripts may leave the name out as nil; a name of another kind is their error.
    RegisterClientTypesForTests();
    Engine::LuaVM vm;
    vm.DoString("Client.ClientProfiler.BeginSample(7, nil)");
    EXPECT_EQ(ClientProfiler::ShowName(7), "");
    EXPECT_EQ(ClientProfiler::sampleDepth(), 1);
    EXPECT_THROW(vm.DoString("Client.ClientProfiler.BeginSample(7, {})"), std::exception);
    // Closes the sample opened by the call with nil, since the depth carries over to later tests.
    ClientProfiler::EndSample();
}

}  // namespace

namespace {

TEST_F(DiagnosticsTest, WithTheAndroidBridgeOnlyItsFiguresShow) {
    Ref<SceneObject> bridgeObject = SceneObject::Create("AndroidBright");
    GameFrameWork::AndroidBright::instance = bridgeObject->AddComponent<GameFrameWork::AndroidBright>();
    Ref<SceneObject> object = SceneObject::Create("memory");
    auto* memory = object->AddComponent<GameFrameWork::Debugger>();
    Player::Step(frame);
    Player::Step(frame);
    // This machine's bridge cannot tell, so both figures read -1.
    EXPECT_EQ(memory->text(), "totalpps:-1\ndalvikPss:-1");
    // The pointer is static but the component belongs to this test's object, so it is cleared
    // before the object goes away.
    GameFrameWork::AndroidBright::instance = nullptr;
}

}  // namespace
