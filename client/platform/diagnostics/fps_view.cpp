/*
 * Draws a frame rate label, logs what the graphics device reports, and keeps sample names and a
 * nesting count for scripts. OnUpdate counts frames and works out the rate when an interval ends;
 * OnGui draws the last rate through text(), so the label holds still in between. The capability
 * log is written in one pass from OnStart, and its GL queries need a current context.
 */
#include "client/platform/diagnostics/fps_view.h"

#include <GLES3/gl3.h>

#include <map>

#include "engine/base/console.h"
#include "engine/graphics/camera.h"
#include "engine/scene/time.h"

namespace {

constexpr int fontDivisor = 20;
constexpr int margin = 2;
// The shader level the engine's OpenGL ES 3.0 renderer offers.
constexpr int shaderLevel = 35;

// Built on first use, so a call made during static initialisation still finds a constructed map.
std::map<std::int32_t, std::string>& ShowNames() {
    static std::map<std::int32_t, std::string> names;
    return names;
}

std::string GlText(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

int GlInteger(GLenum name) {
    // GL leaves the output untouched when a query fails, so a failure reads as 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

void FpsView::OnStart() {
    // Integer division: a width of 1080 gives size 54. It is taken once, at start.
    guiStyleHeader.fontSize = Engine::Camera::screenWidth() / fontDivisor;
    guiStyleHeader.textColor = {1, 0, 0, 1};
    guiStyleHeader.alignment = Engine::TextAnchor::UpperRight;
}

void FpsView::OnUpdate() {
    ++frames;
    // Unscaled time keeps the count going while the game is paused or slowed. The counter starts
    // at 0, so the first update already closes an interval.
    timeleft -= Engine::Time::unscaledDeltaTime();
    if (timeleft <= 0) {
        // With the default 0.5 s, 30 counted frames give 60.
        _fps = float(frames) / UpdateInterval;
        frames = 0;
        timeleft = UpdateInterval;
    }
}

std::string FpsView::text() const { return "FPS:" + std::to_string(static_cast<std::int32_t>(_fps)); }

void FpsView::OnGui() {
    const float width = float(Engine::Camera::screenWidth()), height = float(Engine::Camera::screenHeight());
    guiStyleHeader.Label({margin, margin, width - 2 * margin, height - 2 * margin}, text());
}

std::string CommandBufferCompatibilityChecker::CommandBufferNote(std::string_view api) {
    static const std::map<std::string_view, std::string_view> notes = {
        {"OpenGLES2", "OpenGL ES 2.0 - CommandBuffer支持有限"},
        {"OpenGLES3", "OpenGL ES 3.0 - CommandBuffer基本支持"},
        {"Metal", "Metal - CommandBuffer完全支持"},
        {"Vulkan", "Vulkan - CommandBuffer完全支持"},
    };
    const auto found = notes.find(api);
    return found != notes.end() ? std::string(found->second) : fmt::format("其他API: {}", api);
}

void CommandBufferCompatibilityChecker::OnStart() {
    const std::string api = "OpenGLES3";
    Engine::Console::Log(fmt::format("当前图形API: {}", api));
    Engine::Console::Log("设备名称: " + GlText(GL_RENDERER));
    Engine::Console::Log("图形驱动版本: " + GlText(GL_VERSION));
    Engine::Console::Log(fmt::format("支持的渲染纹理格式: {}", GlInteger(GL_MAX_DRAW_BUFFERS)));
    Engine::Console::Log(CommandBufferNote(api));
    Engine::Console::Log("支持MSAA: False");  // The engine renders without multisampling.
    Engine::Console::Log(fmt::format("最大渲染纹理尺寸: {}", GlInteger(GL_MAX_TEXTURE_SIZE)));
    Engine::Console::Log(fmt::format("着色器支持级别: {}", shaderLevel));
    Engine::Console::Log("支持计算着色器: False");
}

void ClientProfiler::BeginSample(std::int32_t id, const std::string& name) {
    ShowNames()[id] = name;
    ++_sampleDepth;
}

std::string ClientProfiler::ShowName(std::int32_t id) {
    // Uses find because operator[] would add an empty entry for an unknown id.
    const auto found = ShowNames().find(id);
    return found != ShowNames().end() ? found->second : std::string();
}
