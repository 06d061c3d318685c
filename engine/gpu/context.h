#pragma once

#include "engine/gpu/image.h"
#include "engine/gpu/state_cache.h"
#include "engine/gpu/texture.h"

#include <memory>
#include <string>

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

    int width() const { return _width; }
    int height() const { return _height; }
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

    /// The framebuffer that frames go to: the window's, or the offscreen one when headless.
    GLuint backBuffer() const;
    /// Makes the back buffer the target of drawing, over its whole size.
    void BindBackBuffer();
    /// Takes a new back buffer size: the window's after it changed size, or a new offscreen buffer when headless.
    /// Throws for a size below 1x1.
    void Resize(int width, int height);
    /// Shows the frame in the window; headless, only flushes.
    void Present();
    /// The back buffer's pixels (RGBA8, bottom row first).
    Image ReadBackBuffer();

private:
    struct Egl;
    void CreateHeadless();
    void CreateWindow(const ContextOptions& options);
    void Finish();
    void Close();

    int _width;
    int _height;
    uint32_t _serial;
    SDL_Window* _window = nullptr;
    void* _sdlContext = nullptr;
    std::unique_ptr<Egl> _egl;
    std::string _renderer;
    StateCache _state;
    std::unique_ptr<RenderTarget> _offscreen;
    std::array<int8_t, 6> _renderable{-1, -1, -1, -1, -1, -1};  // By format: -1 not asked yet.
};

}  // namespace Engine::Gpu
