#pragma once

#include "engine/gpu/image.h"
#include "engine/gpu/state_cache.h"
#include "engine/gpu/texture.h"

#include <memory>
#include <string>
#include <utility>

struct SDL_Window;

namespace Engine::Gpu {

class RenderTarget;

struct ContextOptions {
    int width = 360;  ///< Of the back buffer, in pixels.
    int height = 640;
    bool window = false;  ///< An SDL window; otherwise headless, with an offscreen back buffer and no display.
    std::string title;    ///< The window's title.
    bool vsync = true;    ///< Whether `Present` waits for the display.
};

/// One OpenGL ES 3.0 context, current on the thread that made it, with its state cache and back buffer.
/// At most one lives at a time; every GL object of the layer belongs to it and must die before it.
///
///     Gpu::Context context({.width = 64, .height = 64});  // headless
///     context.BindBackBuffer();
///     ... draw ...
///     Gpu::Image frame = context.ReadBackBuffer();
class Context {
public:
    /// Throws an Error with a one-line message when no usable GL is found.
    explicit Context(const ContextOptions& options);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// The live context, or null.
    static Context* Current();
    /// The live context; throws when there is none.
    static Context& Require();

    /// The size frames are drawn at: the resolution when one is set, else the window's.
    int width() const { return _width; }
    int height() const { return _height; }
    /// The size of the window (headless: of the offscreen buffer that stands for it).
    int windowWidth() const { return _windowWidth; }
    int windowHeight() const { return _windowHeight; }
    bool headless() const { return _window == nullptr; }
    /// The SDL window, null when headless.
    SDL_Window* window() const { return _window; }
    /// The GL renderer's name, such as the software rasteriser's.
    const std::string& renderer() const { return _renderer; }

    StateCache& state() { return _state; }
    /// Tells contexts apart over the life of the process.
    uint32_t serial() const { return _serial; }

    /// Whether a render target of this format can be drawn into here (asked of the driver once per format).
    bool CanRender(TextureFormat format);

    /// The framebuffer that frames go to: the window's, the offscreen one when headless, or the one of the
    /// resolution when it differs from the window's size.
    GLuint backBuffer() const;
    /// Makes the back buffer the target of drawing, over its whole size.
    void BindBackBuffer();
    /// Takes the window's new size (headless: makes a new offscreen buffer). A resolution that was set stays.
    /// Throws for a size below 1x1.
    void Resize(int width, int height);
    /// Draws frames at `width` x `height` and stretches them over the window when shown, as a phone does below its
    /// screen's own resolution. The window's own size ends the stretch. Throws for a size below 1x1.
    void SetResolution(int width, int height);
    /// A point of the window in the frame's pixels (both from the bottom left), through the stretch.
    std::pair<float, float> FromWindow(float x, float y) const {
        return {x * float(_width) / float(_windowWidth), y * float(_height) / float(_windowHeight)};
    }
    /// Shows the frame in the window, stretched to it when a resolution is set; headless, only flushes.
    void Present();
    /// The pixels the window shows, at its size (RGBA8, bottom row first).
    Image ReadBackBuffer();

private:
    struct Egl;
    void CreateHeadless();
    void CreateWindow(const ContextOptions& options);
    void Finish();
    void Close();

    void Stretch();

    int _width;
    int _height;
    int _windowWidth;
    int _windowHeight;
    uint32_t _serial;
    SDL_Window* _window = nullptr;
    void* _sdlContext = nullptr;
    std::unique_ptr<Egl> _egl;
    std::string _renderer;
    StateCache _state;
    std::unique_ptr<RenderTarget> _offscreen;
    std::unique_ptr<RenderTarget> _scaled;  // Frames at the resolution, while it differs from the window's size.
    std::array<int8_t, 6> _renderable{-1, -1, -1, -1, -1, -1};  // By format: -1 not asked yet.
};

}  // namespace Engine::Gpu
